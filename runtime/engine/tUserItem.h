#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// One runtime user. The password is kept only in its stored form, a salted
// one-way hash (see PasswortHash); an empty stored form stands for the empty
// password until the user is saved.
struct tUserItem {
    // The ranges of the record's level and of its number and minutes.
    static constexpr int32_t MaxEbene = 25;
    static constexpr int32_t MaxWort = 65535;
    // The log-off minutes as the record holds them; the ticker counts their
    // milliseconds in 64 bits.
    static constexpr int32_t MaxDauer = MaxWort;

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
    // plain password is hashed. The first damage found, empty when none: a
    // record with damage (a field missing or not of its kind, a number that
    // is not whole or out of range, no closing parenthesis, a field or text
    // after the seventh) leaves the user as it was, so it
    // never makes a user. `klartext`: the password is a plain one whatever
    // it looks like (the editor's file holds only plain passwords).
    QString SetByText(QString text, bool klartext = false);
    // The stored password is a hash of a form this runtime does not write
    // (see PasswortHash): kept as it stands, but nobody can log on with it
    // until a new password is set.
    bool PasswortUnbrauchbar() const;
    // Stores the hash of a plain password.
    void PasswortSetzen(const QString &klartext);
    // Whether the plain password is this user's (constant time).
    bool PasswortPasst(const QString &klartext) const;
    // The record line without its line end; the password in its stored form.
    QString Satz();
    // The first character of `name` that the user files (Windows-1252)
    // cannot hold, as it was typed; empty when they hold every one.
    static QString FremdesZeichen(const QString &name);
};

} // namespace qvx::rt
