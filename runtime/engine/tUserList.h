#pragma once

namespace qvx::rt {

// The runtime's users and the logged-on user. Stand-in until the user list
// with its files exists.
class tUserList {
public:
    tUserList() = default;
    tUserList(const tUserList &) = delete;
    tUserList &operator=(const tUserList &) = delete;
    virtual ~tUserList();

    virtual int Count() const { return 0; }
};

} // namespace qvx::rt
