#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// One runtime user. The password is kept only in its stored form, a salted
// one-way hash (see PasswortHash); an empty stored form stands for the empty
// password until the user is saved.
struct tUserItem {
    static constexpr int32_t MaxDauer = 35791; // Dauer x 60000 fits 32 bits

    QString Benutzername;
    int32_t Kennung = 0;
    QString Passwort;
    int32_t Ebene = 0;
    bool AutoLogout = false;
    int32_t Dauer = 1;
    bool Admin = false;
    uint64_t LogoutTicker = 0;
    // The last SetByText found the password in plain form.
    bool PasswortWarKlartext = false;

    // Fills the user from the seven fields that follow the record tag; a
    // plain password is hashed. The first damage found, empty when none.
    QString SetByText(QString text);
    // Stores the hash of a plain password.
    void PasswortSetzen(const QString &klartext);
    // Whether the plain password is this user's (constant time).
    bool PasswortPasst(const QString &klartext) const;
    // The record line without its line end; the password in its stored form.
    QString Satz();
};

} // namespace qvx::rt
