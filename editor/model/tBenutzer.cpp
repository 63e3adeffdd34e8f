/*
 * Writes and reads the user record, whose forms differ only in the text before the first field.
 * felder supplies the seven fields for the project and target lines, and felderLesen reads them
 * for the project record and the old project text, so both must keep the same order. A load
 * touches the user only after the whole record has passed.
 */
#include "tBenutzer.h"

#include "FreieNummer.h"
#include "RecordFields.h"
#include "tSprachObjekt.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-Benutzer(";
constexpr char16_t AlterTag[] = u"(";
constexpr int32_t Wort = std::numeric_limits<uint16_t>::max();
// Has to grow with felder, because felderLesen expects the closing bracket after this many fields.
constexpr int Felder = 7;
} // namespace

tBenutzer::tBenutzer()
    : tBenutzer(tSprachObjekt::getsprachtext(SprachTexte::Benutzer::NoName))
{
}

tBenutzer::tBenutzer(const QString &name)
    : Benutzername(name)
{
    datatype = SatzBenutzer;
}

QString tBenutzer::felder() const
{
    return Setpara_string(Benutzername) + QLatin1Char(';') + Setpara_string(Passwort) + QLatin1Char(';')
        + setpara_int(Ebene) + QLatin1Char(';') + setpara_int(Kennung) + QLatin1Char(';') + setpara_bool(AutoLogout)
        + QLatin1Char(';') + setpara_int(Dauer) + QLatin1Char(';') + setpara_bool(Admin) + QLatin1Char(')');
}

QString tBenutzer::projektSatz() const
{
    return QString::fromUtf16(Tag) + felder();
}

QString tBenutzer::targetSatz() const
{
    return QStringLiteral("-(Benutzer;") + felder();
}

void tBenutzer::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz());
}

void tBenutzer::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(targetSatz());
}

bool tBenutzer::felderLesen(const QString &zeile, QStringView tag)
{
    RecordFields f(zeile, tag);
    const QString name = f.nextString();
    const QString passwort = f.nextString();
    // Whole numbers in range only, as the runtime reads them: "0.5" is no level 0.
    const int32_t ebene = f.nextGanzeZahl(0, MaxEbene);
    const int32_t kennung = f.nextGanzeZahl(0, Wort);
    const bool autoLogout = f.nextBool();
    const int32_t dauer = f.nextGanzeZahl(0, Wort);
    const bool admin = f.nextBool();
    if (!f.ok() || !f.closedAfter(Felder))
        return false;
    Benutzername = name;
    Passwort = passwort;
    // The reads above were limited to 0..25 and 0..65535, so the casts to 16 bits cut nothing off.
    Ebene = static_cast<uint16_t>(ebene);
    Kennung = static_cast<uint16_t>(kennung);
    AutoLogout = autoLogout;
    Dauer = static_cast<uint16_t>(dauer);
    Admin = admin;
    return true;
}

bool tBenutzer::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return felderLesen(StIn, Tag);
}

bool tBenutzer::load_satz(QString &st)
{
    // st begins behind the bracket, so one is put in front to give the reader a tag to match; st
    // itself stays unchanged.
    return felderLesen(QString::fromUtf16(AlterTag) + st, AlterTag);
}

uint16_t GetFreeBenutzerKennung(const tBenutzerListe &benutzer)
{
    // The search starts at 1, which leaves 0 to mean that no number is free. Cast directly to the
    // unsigned result, -1 would come out as 65535, a number that looks usable.
    const int32_t nummer =
        freie_nummer(vergebene_nummern(benutzer, [](const tBenutzer &b) { return b.Kennung; }), 1, Wort);
    return static_cast<uint16_t>(nummer < 0 ? 0 : nummer);
}

int anzahl_administratoren(const tBenutzerListe &benutzer)
{
    int anzahl = 0;
    for (const auto &b : benutzer)
        anzahl += b->Admin ? 1 : 0;
    return anzahl;
}
