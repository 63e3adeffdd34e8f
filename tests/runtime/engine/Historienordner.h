#pragma once

#include "TSettings.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

// A runtime root in a temporary folder with its "history" folder, and the
// history files switched on, before and after each test.
class Historienordner : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        qvx::rt::Settings.AccessHistory = true;
    }
    void TearDown() override { qvx::rt::Settings.AccessHistory = true; }

    TempDir root;
};
