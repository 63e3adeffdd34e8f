#include "PasswortHash.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace qvx::rt::PasswortHash {

namespace {

void bibliothekStarten()
{
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace

QString hashen(const QString &klartext)
{
    bibliothekStarten();
    QByteArray passwort = klartext.toUtf8();
    char ergebnis[crypto_pwhash_STRBYTES];
    const int fehler = crypto_pwhash_str(ergebnis, passwort.constData(), size_t(passwort.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(passwort.data(), size_t(passwort.size()));
    if (fehler != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(ergebnis);
}

bool istHash(const QString &gespeichert)
{
    if (!gespeichert.startsWith(QLatin1String("$argon2id$")))
        return false;
    bibliothekStarten();
    const QByteArray text = gespeichert.toLatin1();
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool pruefen(const QString &gespeichert, const QString &klartext)
{
    if (!istHash(gespeichert))
        return false;
    QByteArray passwort = klartext.toUtf8();
    const bool passt = crypto_pwhash_str_verify(gespeichert.toLatin1().constData(), passwort.constData(),
                                                size_t(passwort.size())) == 0;
    sodium_memzero(passwort.data(), size_t(passwort.size()));
    return passt;
}

} // namespace qvx::rt::PasswortHash
