/*
 * Hashes and checks passwords with libsodium and sorts stored texts into plain, own and foreign.
 * form() is the gate: istHash() and through it pruefen() rely on it, so the costly verification
 * runs only for texts that carry our own cost parameters. The functions keep no state except the
 * one-time library start and the two compiled patterns.
 */
#include "PasswortHash.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

namespace qvx::rt::PasswortHash {

namespace {

void bibliothekStarten()
{
    // A function-local static is initialised once, even with several threads calling; a failed
    // start is remembered and throws on each later call as well.
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("libsodium cannot be initialised");
}

// Our form exactly: the algorithm, version and cost of hashen(), a salt of
// crypto_pwhash_SALTBYTES (16) and a hash of 32 bytes, unpadded base64.
const QRegularExpression &eigeneForm()
{
    // The lengths follow from unpadded base64 at 6 bits a character: 16 bytes are 128 bits, so 22
    // characters, and 32 bytes are 256 bits, so 43. The library's limit is in bytes while m=
    // counts KiB, hence the division by 1024.
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=%1,t=%2,p=1\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}$")
            .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
            .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE));
    return form;
}

// The modular form of stored hashes: "$" name "$" ...
bool siehtAusWieHash(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\$[a-z0-9-]+\\$"));
    return form.match(text).hasMatch();
}

} // namespace

QString hashen(const QString &klartext)
{
    bibliothekStarten();
    QByteArray passwort = klartext.toUtf8();
    char ergebnis[crypto_pwhash_STRBYTES];
    const int fehler = crypto_pwhash_str(ergebnis, passwort.constData(), size_t(passwort.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is looked at, so the UTF-8 copy is also cleared when the throw below
    // leaves the function.
    sodium_memzero(passwort.data(), size_t(passwort.size()));
    if (fehler != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(ergebnis);
}

Form form(const QString &gespeichert)
{
    if (!siehtAusWieHash(gespeichert))
        return Form::Klartext;
    if (!eigeneForm().match(gespeichert).hasMatch())
        return Form::Fremd;
    bibliothekStarten();
    // No character is lost here, as the pattern has already limited the text to ASCII.
    const QByteArray text = gespeichert.toLatin1();
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0
               ? Form::Eigen
               : Form::Fremd;
}

bool istHash(const QString &gespeichert)
{
    return form(gespeichert) == Form::Eigen;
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
