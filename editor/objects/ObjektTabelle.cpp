/*
 * Turns record lines and old kind bytes into new picture objects through one constant table of
 * factories. A line is tested against the tags row by row and the first match decides, while a
 * kind byte is looked up in the last column of the same rows. Both ways end in the row's erzeugen,
 * which hands ownership to the caller, and answer null when no row matches.
 */
#include "ObjektTabelle.h"

#include "RecordFields.h" // editor/model
#include "tObjektGrafikGruppe.h"
#include "tObjektBargraf.h"
#include "tObjektDatum.h"
#include "tObjektEinAusgabe.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPlotgraf.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"
#include "tObjektText.h"
#include "tObjektZeit.h"
#include "tObjektBitmap.h"
#include "tObjektGrafikListe.h"
#include "tObjektTextliste.h"

#include "tObjektBenutzer.h"

#include "tObjektTouchfeld.h"

namespace {

// Each instantiation has the same signature, so a table row can hold it as a plain function
// pointer.
template <typename T>
std::unique_ptr<tGrafikobjekt> neu()
{
    return std::make_unique<T>();
}

// A row without a fourth value keeps altKennung at -1, which no uint8_t equals, so no kind byte
// reaches it. Several rows may create the same class, as the three for tObjektTextliste do.
const ObjektArt arten[] = {
    {tObjektGrafikGruppe::Tag, neu<tObjektGrafikGruppe>, false, 0},
    {tObjektLinie::Tag, neu<tObjektLinie>, false, 1},
    {tObjektRechteck::Tag, neu<tObjektRechteck>, false, 2},
    {tObjektKreis::Tag, neu<tObjektKreis>, false, 3},
    {tObjektPolygon::Tag, neu<tObjektPolygon>, false, 4},
    {tObjektText::Tag, neu<tObjektText>, false, 5},
    {tObjektBargraf::Tag, neu<tObjektBargraf>, false, 8},
    {tObjektPlotgraf::Tag, neu<tObjektPlotgraf>, false, 9},
    {tObjektDatum::Tag, neu<tObjektDatum>, false, 13},
    {tObjektZeit::Tag, neu<tObjektZeit>, false, 14},
    {tObjektTextliste::Tag, neu<tObjektTextliste>},
    {tObjektTextliste::AusgabeTag, neu<tObjektTextliste>, true, 15},
    {tObjektTextliste::EingabeTag, neu<tObjektTextliste>, true, 16},
    {tObjektBitmap::Tag, neu<tObjektBitmap>, false, 20},
    {tObjektGrafikListe::Tag, neu<tObjektGrafikListe>},
    // Input/output field; its older tags only inside groups, with the old
    // kind bytes that choose its old layouts.
    {tObjektEinAusgabe::Tag, neu<tObjektEinAusgabe>, false, 6},
    {tObjektEinAusgabe::AlteTags[0], neu<tObjektEinAusgabe>, true},
    {tObjektEinAusgabe::AlteTags[1], neu<tObjektEinAusgabe>, true, 7},
    {tObjektEinAusgabe::AlteTags[2], neu<tObjektEinAusgabe>, true, 10},
    {tObjektEinAusgabe::AlteTags[3], neu<tObjektEinAusgabe>, true, 11},
    {tObjektEinAusgabe::AlteTags[4], neu<tObjektEinAusgabe>, true, 12},

    // User panel; no older formats.
    {tObjektBenutzer::Tag, neu<tObjektBenutzer>},

    // Touch area; no older formats.
    {tObjektTouchfeld::Tag, neu<tObjektTouchfeld>},
};

} // namespace

std::span<const ObjektArt> objekt_arten()
{
    return arten;
}

const ObjektArt *objekt_art_fuer(QStringView zeile, bool inGruppe)
{
    // inGruppe only adds rows: outside a group those with nurInGruppe are passed over, the others
    // count in both places.
    for (const ObjektArt &art : arten)
        if ((inGruppe || !art.nurInGruppe) && RecordFields::isRecord(zeile, art.tag))
            return &art;
    return nullptr;
}

std::unique_ptr<tGrafikobjekt> objekt_fuer_zeile(QStringView zeile, bool inGruppe)
{
    const ObjektArt *art = objekt_art_fuer(zeile, inGruppe);
    return art ? art->erzeugen() : nullptr;
}

std::unique_ptr<tGrafikobjekt> objekt_fuer_altkennung(uint8_t kennung)
{
    // nurInGruppe plays no part here: byte 15 creates a tObjektTextliste anywhere, although the
    // tag of that row counts only inside a group.
    for (const ObjektArt &art : arten)
        if (art.altKennung == kennung) {
            std::unique_ptr<tGrafikobjekt> objekt = art.erzeugen();
            // Bytes 6, 7, 10, 11 and 12 all create a tObjektEinAusgabe, so the byte kept here is
            // what still tells them apart.
            objekt->kennung = kennung;
            return objekt;
        }
    return nullptr;
}
