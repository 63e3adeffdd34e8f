#pragma once

#include <QString>

// Passwords of the runtime's user file: Argon2id through libsodium, kept in
// the library's own text form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"),
// which a reader tells apart from a plain password. Only the form hashen()
// writes counts as a stored password: a stored text names its own cost, so a
// foreign one could make a log-on take any time and memory.
namespace qvx::rt::PasswortHash {

enum class Form {
    Klartext,  // a plain password
    Eigen,     // the form hashen() writes, with its cost parameters
    Fremd,     // looks like a stored hash ("$name$..."), but is none of ours
};

// The stored form of a plain password; a fresh salt each time.
QString hashen(const QString &klartext);
Form form(const QString &gespeichert);
// Whether the text is a stored form of ours (not a plain password).
bool istHash(const QString &gespeichert);
// Whether the plain password matches a stored form of ours (constant time);
// false for every other text.
bool pruefen(const QString &gespeichert, const QString &klartext);

} // namespace qvx::rt::PasswortHash
