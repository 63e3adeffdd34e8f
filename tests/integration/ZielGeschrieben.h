#pragma once

#include "ZielSchreiber.h" // editor/model
#include "tProjekt.h"      // editor/model

#include "Paths.h" // platform

#include <gtest/gtest.h>

// The target image of `projekt` written into the runtime's folder
// "projekt"; a failure names the writer's error.
inline ::testing::AssertionResult zielGeschrieben(tProjekt &projekt)
{
    ZielSchreiber schreiber(projekt, qvx::Paths::runtimeFolder(QStringLiteral("projekt")));
    if (schreiber.schreiben())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << schreiber.fehler().toStdString();
}
