#pragma once

#include <QTemporaryDir>

// A home folder of the test program's own: HOME and the XDG configuration,
// cache and data folders point into a temporary folder while it lives, so
// nothing the program or what it starts (file dialogs' history, a window
// manager's cache) writes lands in the user's home. Made before the
// application object.
class TestHome {
public:
    TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

private:
    QTemporaryDir m_dir;
};
