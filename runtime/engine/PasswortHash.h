#pragma once

#include <QString>

// Passwords of the runtime's user file: Argon2id through libsodium, kept in
// the library's own text form ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"),
// which a reader tells apart from a plain password.
namespace qvx::rt::PasswortHash {

// The stored form of a plain password; a fresh salt each time.
QString hashen(const QString &klartext);
// Whether the text is a stored form (not a plain password).
bool istHash(const QString &gespeichert);
// Whether the plain password matches the stored form (constant time).
bool pruefen(const QString &gespeichert, const QString &klartext);

} // namespace qvx::rt::PasswortHash
