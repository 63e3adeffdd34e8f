/*
 * Turns one user record into a user and back, and handles that user's stored password. SetByText
 * hashes a plain password at once, and Satz writes the seven fields back in the order in which
 * SetByText reads them. The two must therefore change together.
 */
#include "tUserItem.h"

#include "CodePage.h"
#include "PasswortHash.h"
#include "TFeldLeser.h"
#include "udeclare.h"

namespace qvx::rt {

QString tUserItem::SetByText(QString text, bool klartext)
{
    TFeldLeser leser(std::move(text));
    const QString name = leser.text("Benutzername");
    const QString passwort = leser.text("Passwort");
    const int32_t ebene = leser.ganzeZahl("Ebene", 0, MaxEbene);
    const int32_t kennung = leser.ganzeZahl("Kennung", 0, MaxWort);
    const bool autoLogout = leser.wahrheit("AutoLogout");
    const int32_t dauer = leser.ganzeZahl("Dauer", 0, MaxDauer);
    const bool admin = leser.wahrheit("Admin");
    leser.schluss();
    // All seven fields are read into locals first, so a fault in the last one still leaves every
    // member untouched.
    if (!leser.fehlerfrei())
        return leser.fehler();
    Benutzername = name;
    PasswortWarKlartext = klartext || PasswortHash::form(passwort) == PasswortHash::Form::Klartext;
    Passwort = PasswortWarKlartext ? PasswortHash::hashen(passwort) : passwort;
    Ebene = ebene;
    Kennung = kennung;
    AutoLogout = autoLogout;
    Dauer = dauer;
    Admin = admin;
    return QString();
}

bool tUserItem::PasswortUnbrauchbar() const
{
    return PasswortHash::form(Passwort) == PasswortHash::Form::Fremd;
}

void tUserItem::PasswortSetzen(const QString &klartext)
{
    Passwort = PasswortHash::hashen(klartext);
}

bool tUserItem::PasswortPasst(const QString &klartext) const
{
    // An empty stored form matches only an empty entry and never reaches the hash check.
    if (Passwort.isEmpty())
        return klartext.isEmpty();
    return PasswortHash::pruefen(Passwort, klartext);
}

QString tUserItem::Satz()
{
    // An empty stored form is hashed here before it is written, so building the record can change
    // the user.
    if (Passwort.isEmpty())
        PasswortSetzen(QString());
    const QChar semi = QLatin1Char(';');
    return QStringLiteral("-(Benutzer;") + text_quoten(Benutzername) + semi + text_quoten(Passwort) + semi +
           QString::number(Ebene) + semi + QString::number(Kennung) + semi + bool_zu_text(AutoLogout) + semi +
           QString::number(Dauer) + semi + bool_zu_text(Admin) + QLatin1Char(')');
}

QString tUserItem::FremdesZeichen(const QString &name)
{
    // Going by whole code points tests a character outside the 16-bit range once, not as two
    // surrogate halves. One that does not survive the round trip is returned.
    for (const char32_t c : name.toUcs4()) {
        const QString zeichen = QString::fromUcs4(&c, 1);
        if (CodePage::fromWindows1252(CodePage::toWindows1252(zeichen)) != zeichen)
            return zeichen;
    }
    return QString();
}

} // namespace qvx::rt
