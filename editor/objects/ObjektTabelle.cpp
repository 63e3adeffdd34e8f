#include "ObjektTabelle.h"

#include "RecordFields.h" // editor/model
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"

namespace {

template <typename T>
std::unique_ptr<tGrafikobjekt> neu()
{
    return std::make_unique<T>();
}

const ObjektArt arten[] = {
    {tObjektLinie::Tag, neu<tObjektLinie>},
    {tObjektRechteck::Tag, neu<tObjektRechteck>},
    {tObjektKreis::Tag, neu<tObjektKreis>},
    {tObjektPolygon::Tag, neu<tObjektPolygon>},
};

} // namespace

std::span<const ObjektArt> objekt_arten()
{
    return arten;
}

const ObjektArt *objekt_art_fuer(QStringView zeile)
{
    for (const ObjektArt &art : arten)
        if (RecordFields::isRecord(zeile, art.tag))
            return &art;
    return nullptr;
}

std::unique_ptr<tGrafikobjekt> objekt_fuer_zeile(QStringView zeile)
{
    const ObjektArt *art = objekt_art_fuer(zeile);
    return art ? art->erzeugen() : nullptr;
}
