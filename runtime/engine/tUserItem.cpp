#include "tUserItem.h"

#include "PasswortHash.h"
#include "TFeldLeser.h"
#include "udeclare.h"

#include <algorithm>

namespace qvx::rt {

QString tUserItem::SetByText(QString text)
{
    TFeldLeser leser(std::move(text));
    Benutzername = leser.text("Benutzername");
    const QString passwort = leser.text("Passwort");
    PasswortWarKlartext = !PasswortHash::istHash(passwort);
    Passwort = PasswortWarKlartext ? PasswortHash::hashen(passwort) : passwort;
    Ebene = leser.ganzzahl("Ebene");
    Kennung = leser.ganzzahl("Kennung");
    AutoLogout = leser.wahrheit("AutoLogout");
    Dauer = std::clamp(leser.ganzzahl("Dauer"), 0, MaxDauer);
    Admin = leser.wahrheit("Admin");
    return leser.fehler();
}

void tUserItem::PasswortSetzen(const QString &klartext)
{
    Passwort = PasswortHash::hashen(klartext);
}

bool tUserItem::PasswortPasst(const QString &klartext) const
{
    if (Passwort.isEmpty())
        return klartext.isEmpty();
    return PasswortHash::pruefen(Passwort, klartext);
}

QString tUserItem::Satz()
{
    if (Passwort.isEmpty())
        PasswortSetzen(QString());
    const QChar semi = QLatin1Char(';');
    return QStringLiteral("-(Benutzer;") + text_quoten(Benutzername) + semi + text_quoten(Passwort) + semi +
           QString::number(Ebene) + semi + QString::number(Kennung) + semi + bool_zu_text(AutoLogout) + semi +
           QString::number(Dauer) + semi + bool_zu_text(Admin) + QLatin1Char(')');
}

} // namespace qvx::rt
