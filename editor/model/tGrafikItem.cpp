/*
 * Turns one picture entry into its project or target line and reads the project form back. The
 * target line carries the value and HCDNummer but no path, so the number has to be settled before
 * that line is written.
 */
#include "tGrafikItem.h"

#include "GrafikBezug.h"
#include "RecordFields.h"
#include "tProjekt.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-GrafikItem(";
}

tGrafikItem::tGrafikItem() = default;

QString tGrafikItem::projektSatz() const
{
    return QString::fromUtf16(Tag) + setpara_int(vergleichswert) + QLatin1Char(';') + Setpara_string(ObjektName)
        + QLatin1Char(';') + setpara_int(HCDNummer) + QLatin1Char(')');
}

QString tGrafikItem::targetSatz() const
{
    return QStringLiteral("-(GrafikItem;") + setpara_int(vergleichswert) + QLatin1Char(';') + setpara_int(HCDNummer)
        + QLatin1Char(')');
}

void tGrafikItem::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    // Saving can change the object: uebernehmen() may point ObjektName at the copy in the bitmap
    // folder, so the line is built only afterwards.
    GrafikBezug bezug = grafik_bezug();
    bezug.uebernehmen(ObjektName);
    bezug.fehlerMelden();
    SaveProc(projektSatz());
}

void tGrafikItem::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(targetSatz());
}

bool tGrafikItem::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    const int32_t wert = f.nextInt();
    const QString name = f.nextPfad();
    const int32_t nummer = f.nextInt(0, tProjekt::MaxBMPNummer);
    // The value is read without bounds and checked here, because the cast below would turn 65536
    // into 0. The members are assigned only after this check, so a refused line leaves the entry
    // as it was.
    if (!f.ok() || wert < 0 || wert > std::numeric_limits<uint16_t>::max())
        return false;
    vergleichswert = static_cast<uint16_t>(wert);
    ObjektName = name;
    HCDNummer = nummer;
    return true;
}

bool tGrafikItem::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    return tGrundObjekt::ValidCheck(level, BackInfo) && pruefen(level, BackInfo, grafik_bezug().ordner);
}

bool tGrafikItem::pruefen(int32_t level, const BackinfoProcedure &BackInfo, const BitmapOrdner &ordner) const
{
    if (!ordner.datei(ObjektName).isEmpty())
        return true;
    if (BackInfo)
        BackInfo(level, QStringLiteral("GrafikItem [") + QString::number(vergleichswert) + QStringLiteral("] Datei \"")
                            + ObjektName + QStringLiteral("\" nicht gefunden!"));
    return false;
}
