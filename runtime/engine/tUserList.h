#pragma once

#include "tUserItem.h"

namespace qvx::rt {

// The runtime's users and the logged-on user. Stand-in until the user list
// with its files exists: it holds no user, so nobody is logged on unless a
// caller sets CurrentUser.
class tUserList {
public:
    tUserList() = default;
    tUserList(const tUserList &) = delete;
    tUserList &operator=(const tUserList &) = delete;
    virtual ~tUserList();

    virtual int Count() const { return 0; }
    // Merges "\projekt\user.dat" into the runtime's own user file and loads it.
    virtual void LoadUserList() {}
    // Restarts the logged-on user's automatic log-off time.
    virtual void TriggerLogoutTicker() {}

    // The logged-on user, none when nobody is logged on.
    tUserItem *CurrentUser = nullptr;
};

} // namespace qvx::rt
