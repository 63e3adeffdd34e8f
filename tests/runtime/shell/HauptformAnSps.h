#pragma once

// The real main form in a runtime's temporary folders, with a libmodbus
// server as its PLC and the keyboard hook; the settings are put back after
// each test. `Basis` is ::testing::Test or a ::testing::TestWithParam.
#include "KeyboardHook.h"
#include "ModbusPeer.h"
#include "ShellTestHilfen.h"
#include "TRTMain.h"
#include "TSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

template <class Basis = ::testing::Test>
class HauptformAnSps : public Basis {
protected:
    // The server made for each test; a Modbus TCP one unless overridden.
    virtual ModbusPeer *neueSps() { return ModbusPeer::tcp(); }

    // The server, the history folder and the project folder with the system font.
    void SetUp() override
    {
        sps.reset(neueSps());
        ASSERT_TRUE(sps);
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QDir().mkpath(u.root.file(QStringLiteral("projekt")));
        QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/SYST_008.FON"), u.root.file(QStringLiteral("projekt/SYST_008.FON")));
    }
    // The server goes here, before any line a derived fixture holds for it.
    void TearDown() override
    {
        haken.remove();
        form.reset();
        sps.reset();
        qvx::rt::Settings = m_settings;
    }

    testhilfe::Laufzeitumgebung u;
    std::unique_ptr<ModbusPeer> sps;
    std::unique_ptr<qvx::rt::TRTMain> form;
    qvx::KeyboardHook haken;

private:
    qvx::rt::TSettings m_settings = qvx::rt::Settings;
};
