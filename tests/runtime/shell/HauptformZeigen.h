#pragma once

// The real main form on the runtime root a test has written, started with
// the developer word, shown and on the screen.
#include "TRTMain.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace testhilfe {

inline void hauptformZeigen(std::unique_ptr<qvx::rt::TRTMain> &form)
{
    form = std::make_unique<qvx::rt::TRTMain>(QStringList{QStringLiteral("Rerozo")});
    ASSERT_FALSE(form->abgebrochen());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

} // namespace testhilfe
