#include "TestHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets an application object; widget tests run on the
// offscreen platform unless the caller chose another one, and a home
// folder of its own.
int main(int argc, char **argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
