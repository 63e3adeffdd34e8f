/*
 * Turns an alarm into its project and target records and reads the project record back.
 * projektSatz and targetSatz build the lines that the two save methods hand to SaveProc, and
 * V7LoadFromProjekt takes its fields in the order projektSatz writes them, so those two have to
 * change together. adresse_in and adresse_out go into neither record.
 */
#include "tAlarm.h"

#include "FreieNummer.h"
#include "RecordFields.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-Alarm(";
}

tAlarm::tAlarm()
    : tAlarm(tSprachObjekt::getsprachtext(SprachTexte::Alarm::NoName))
{
}

tAlarm::tAlarm(const QString &text)
    : AlarmText(text)
{
    datatype = SatzAlarme;
}

void tAlarm::neuerAlarm(uint16_t index)
{
    AlarmIndex = index;
    adresse_in = 3;
    adresse_out = 6;
    // One bit within a 16-bit group: index 18 gives 18 % 16 = 2 and so the mask 4.
    bitmaske = 1u << (index % 16);
    alarmtyp = 0;
    zeichensatz = QStringLiteral("S008X016.FON");
}

QString tAlarm::projektSatz() const
{
    return QString::fromUtf16(Tag) + setpara_int(AlarmIndex) + QLatin1Char(';') + Setpara_string(zeichensatz)
        + QLatin1Char(';') + setpara_int(int32_t(bitmaske)) + QLatin1Char(';') + setpara_int(alarmtyp)
        + QLatin1Char(';') + Setpara_string(AlarmText) + QLatin1Char(')');
}

QString tAlarm::targetSatz() const
{
    return QStringLiteral("-(Alarm;") + setpara_int(AlarmIndex) + QLatin1Char(';') + Setpara_string(zeichensatz)
        + QLatin1Char(';') + setpara_int(alarmtyp) + QLatin1Char(';') + Setpara_string(ansi_nach_oem(AlarmText))
        + QLatin1Char(')');
}

void tAlarm::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz());
}

void tAlarm::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    download_datei_merken(zeichensatz);
    SaveProc(targetSatz());
}

bool tAlarm::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    const int32_t index = f.nextInt();
    const QString font = f.nextString();
    const int32_t maske = f.nextInt();
    const int32_t typ = f.nextInt();
    const QString text = f.nextString();
    // The ranges are tested before the casts, which would wrap: 65536 would become index 0. The
    // upper limit is that of the field, not MaxIndex, so an alarm numbered 240 still loads.
    if (!f.ok() || index < 0 || index > std::numeric_limits<uint16_t>::max() || typ < 0
        || typ > std::numeric_limits<uint8_t>::max())
        return false;
    AlarmIndex = static_cast<uint16_t>(index);
    zeichensatz = font;
    // The mask is saved as a signed number, so one with bit 31 set is negative in the record; the
    // cast restores its bits.
    bitmaske = static_cast<uint32_t>(maske);
    alarmtyp = static_cast<uint8_t>(typ);
    AlarmText = text;
    return true;
}

int32_t GetFreeAlarmIndex(const tAlarme &alarme)
{
    return freie_nummer(vergebene_nummern(alarme, [](const tAlarm &a) { return a.AlarmIndex; }), 0,
                        tAlarm::MaxFreiIndex);
}
