/*
 * Holds one numbered message, writes it as a project or target line and reads it from the new or
 * the old text form. Both readers end in felderLesen(), which changes the message only when the
 * whole line is good. ValidCheck() compares the number with the other messages of the current
 * project, and GetFreeMeldeNummer() finds an unused one.
 */
#include "tMeldung.h"

#include "FreieNummer.h"
#include "RecordFields.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

namespace {
constexpr char16_t Tag[] = u"-Meldung(";
constexpr char16_t AlterTag[] = u"(";
} // namespace

tMeldung::tMeldung()
    : tMeldung(tSprachObjekt::getsprachtext(SprachTexte::Betriebsmeldung::NoName))
{
}

tMeldung::tMeldung(const QString &text)
    : MeldeText(text)
{
    datatype = SatzMeldung;
}

QString tMeldung::projektSatz() const
{
    return QString::fromUtf16(Tag) + setpara_int(MeldeNummer) + QLatin1Char(';') + Setpara_string(MeldeText)
        + QLatin1Char(')');
}

QString tMeldung::targetSatz() const
{
    return QStringLiteral("-(Meldung;") + setpara_int(MeldeNummer) + QLatin1Char(';') + Setpara_string(MeldeText)
        + QLatin1Char(')');
}

void tMeldung::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz());
}

void tMeldung::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(targetSatz());
}

bool tMeldung::felderLesen(const QString &zeile, QStringView tag)
{
    RecordFields f(zeile, tag);
    const int32_t nummer = f.nextInt();
    const QString text = f.nextString();
    // Numbers from 0 are accepted here although MinNummer may be higher; a number that is too low
    // still loads and is reported by ValidCheck().
    if (!f.ok() || nummer < 0 || nummer > MaxNummer)
        return false;
    MeldeNummer = static_cast<uint16_t>(nummer);
    MeldeText = text;
    return true;
}

bool tMeldung::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return felderLesen(StIn, Tag);
}

bool tMeldung::load_satz(QString &st)
{
    // The key is already gone from an old line, so a bracket is put in front as a tag: "5;"
    // becomes "(5;" and the shared reader can take it.
    return felderLesen(QString::fromUtf16(AlterTag) + st, AlterTag);
}

bool tMeldung::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    const SprachText *fehler = nullptr;
    // A number that is too low is reported without looking for duplicates. Without a current
    // project that search is left out. The message itself is skipped by its address, as it would
    // otherwise count as its own duplicate; of two messages with number 7, each is refused.
    if (MeldeNummer < MinNummer)
        fehler = &SprachTexte::ValidCheck::EMeldeNummer;
    else if (const tProjekt *projekt = aktuelles_projekt())
        for (const auto &andere : projekt->meldungen)
            if (andere.get() != this && andere->MeldeNummer == MeldeNummer)
                fehler = &SprachTexte::ValidCheck::EMeldeDoppelt;
    if (!fehler)
        return true;
    if (BackInfo)
        BackInfo(level, QStringLiteral("Meldung [") + MeldeText + QStringLiteral("] ")
                            + prozent_durch_text(tSprachObjekt::getsprachtext(*fehler), QString::number(MeldeNummer)));
    return false;
}

uint16_t GetFreeMeldeNummer(const tMeldungen &meldungen)
{
    const int32_t nummer = freie_nummer(vergebene_nummern(meldungen, [](const tMeldung &m) { return m.MeldeNummer; }),
                                        tMeldung::MinNummer, tMeldung::MaxNummer);
    // A negative answer means that no number from MinNummer to MaxNummer is left; callers get 0
    // for it.
    return static_cast<uint16_t>(nummer < 0 ? 0 : nummer);
}
