/*
 * Writes, reads, checks and copies a list of pictures together with its entries. The list drives
 * its entries: it brings their paths up to date, has them numbered in the bitmap list at its own
 * size and then lets them write their lines. The V7 methods fetch the project context or wrap the
 * line source, and pass it to variants that take it as a parameter.
 */
#include "tGrafikliste.h"

#include "FreieNummer.h"
#include "RecordFields.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-GrafikItemList(";
constexpr char16_t ItemTag[] = u"-GrafikItem(";
} // namespace

tGrafikliste::tGrafikliste() = default;
tGrafikliste::~tGrafikliste() = default;

tGrafikliste::tGrafikliste(const tGrafikliste &other)
    : tGrundObjekt(other)
    , Name(other.Name)
    , Index(other.Index)
    , breite(other.breite)
    , hoehe(other.hoehe)
{
    // The entries are held by unique_ptr and have to be cloned one by one; a later change of a
    // path or number in the copy does not reach the original.
    for (const auto &item : other.Items)
        Items.push_back(std::make_unique<tGrafikItem>(*item));
}

tGrafikliste &tGrafikliste::operator=(const tGrafikliste &other)
{
    if (this != &other) {
        // The copy is completed before a member changes, so an exception while cloning leaves this
        // list as it was.
        tGrafikliste kopie(other);
        tGrundObjekt::operator=(kopie);
        Name = kopie.Name;
        Index = kopie.Index;
        breite = kopie.breite;
        hoehe = kopie.hoehe;
        Items = std::move(kopie.Items);
    }
    return *this;
}

QStringList tGrafikliste::endeZeilen()
{
    return {QStringLiteral("-GrafikItemListEnd"), QStringLiteral("EOF")};
}

void tGrafikliste::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    // One GrafikBezug serves the whole list, so that failed copies are gathered and reported once
    // after the last entry.
    GrafikBezug bezug = grafik_bezug();
    speichern(SaveProc, bezug);
    bezug.fehlerMelden();
}

void tGrafikliste::speichern(const SaveProcedure &SaveProc, GrafikBezug &bezug)
{
    SaveProc(QString::fromUtf16(Tag) + setpara_int(breite) + QLatin1Char(';') + setpara_int(hoehe) + QLatin1Char(';')
             + Setpara_string(Name) + QLatin1Char(')'));
    for (const auto &item : Items) {
        // The order matters: uebernehmen() may change the path, InsertBMP() registers the picture
        // under that path, and the line then carries both the new path and the number.
        bezug.uebernehmen(item->ObjektName);
        item->HCDNummer = bezug.InsertBMP(item->ObjektName, breite, hoehe, item->HCDNummer);
        SaveProc(item->projektSatz());
    }
    SaveProc(QStringLiteral("-GrafikItemListEnd"));
}

void tGrafikliste::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    zielSchreiben(SaveProc, grafik_bezug());
}

void tGrafikliste::zielSchreiben(const SaveProcedure &SaveProc, const GrafikBezug &bezug)
{
    SaveProc(QStringLiteral("-(GrafikItemList;") + setpara_int(breite) + QLatin1Char(';') + setpara_int(hoehe)
             + QLatin1Char(';') + Setpara_string(Name) + QLatin1Char(')'));
    for (const auto &item : Items) {
        // The target line holds only the number, so it is fetched just before the entry writes
        // itself. Paths are not brought over here.
        item->HCDNummer = bezug.InsertBMP(item->ObjektName, breite, hoehe, item->HCDNummer);
        item->V7SaveToTarget(SaveProc);
    }
    SaveProc(QStringLiteral("-(GrafikItemListEnd)"));
}

bool tGrafikliste::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc)
{
    ListenLeser leser(LadeProc, endeZeilen());
    return lesen(StIn, leser);
}

bool tGrafikliste::lesen(const QString &StIn, ListenLeser &leser)
{
    // listeLesen() has to run first, since fehlerfrei() judges the lines it has read. With one
    // damaged entry the others are stored and the result is still false.
    return listeLesen(StIn, leser) && leser.fehlerfrei();
}

bool tGrafikliste::listeLesen(const QString &StIn, ListenLeser &leser)
{
    RecordFields f(StIn, Tag);
    const int32_t b = f.nextInt(0, MaxKoordinate);
    const int32_t h = f.nextInt(0, MaxKoordinate);
    const QString name = f.nextString();
    std::vector<std::unique_ptr<tGrafikItem>> items;
    // The entries are read even when the list line is damaged, so that its lines are used up and
    // the next reader does not meet them. They gather in a local vector, which is dropped in that
    // case.
    while (const std::optional<QString> zeile = leser.naechstes(ItemTag)) {
        auto item = std::make_unique<tGrafikItem>();
        if (item->V7LoadFromProjekt(*zeile, {}))
            items.push_back(std::move(item));
        else
            leser.beschaedigt();
    }
    if (!f.ok())
        return false;
    breite = b;
    hoehe = h;
    Name = name;
    Items = std::move(items);
    return true;
}

bool tGrafikliste::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    return tGrundObjekt::ValidCheck(level, BackInfo) && pruefen(level, BackInfo, grafik_bezug().ordner);
}

bool tGrafikliste::pruefen(int32_t level, const BackinfoProcedure &BackInfo, const BitmapOrdner &ordner) const
{
    QString meldung;
    if (Items.empty()) {
        meldung = tSprachObjekt::getsprachtext(SprachTexte::ValidCheck::Error09);
    } else {
        for (const auto &item : Items) {
            // The check stops at the first missing picture. That entry reports itself at level +
            // 2, before the list's own line at level.
            if (!item->pruefen(level + 2, BackInfo, ordner)) {
                meldung = tSprachObjekt::getsprachtext(SprachTexte::ValidCheck::Error11);
                break;
            }
        }
    }
    if (meldung.isEmpty())
        return true;
    if (BackInfo)
        BackInfo(level, QStringLiteral("Grafikiste [") + Name + QStringLiteral("] ") + meldung);
    return false;
}

void tGrafikliste::bitmapsBelegen(tProjekt &projekt, bool nummerierte)
{
    // One call handles one group: with numbers 3, 0 and 5, true takes the first and third entry,
    // false the second.
    for (const auto &item : Items)
        if ((item->HCDNummer != 0) == nummerierte)
            item->HCDNummer = projekt.InsertBMP(item->ObjektName, breite, hoehe, item->HCDNummer);
}

void tGrafikliste::bitmapsUebernehmen(GrafikBezug &bezug)
{
    for (const auto &item : Items)
        bezug.uebernehmen(item->ObjektName);
}

uint16_t tGrafikliste::freier_grafikwert() const
{
    // The values 0, 1 and 3 give 2. A negative answer means that the range is used up and becomes
    // 0, so a result of 0 alone does not prove that 0 is free.
    const int32_t wert = freie_nummer(vergebene_nummern(Items, [](const tGrafikItem &i) { return i.vergleichswert; }),
                                      0, std::numeric_limits<uint16_t>::max());
    return static_cast<uint16_t>(wert < 0 ? 0 : wert);
}
