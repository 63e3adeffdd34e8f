#pragma once

#include "tGrafikobjekt.h"
#include "tObjektLinie.h"
#include "tObjektRechteck.h"

#include <QPoint>

#include <initializer_list>
#include <memory>
#include <vector>

// A line from (x1, y1) to (x2, y2), its frame worked out.
inline std::unique_ptr<tObjektLinie> linie(double x1, double y1, double x2, double y2)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{x1, y1}, tpunkt{x2, y2}};
    l->NeuBerechnen();
    return l;
}

// A rectangle placed from corner (x1, y1) to corner (x2, y2).
inline std::unique_ptr<tObjektRechteck> rechteck(double x1, double y1, double x2, double y2)
{
    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(x1, y1, x2, y2);
    return r;
}

// The indexes of the handles of `o` that are shown.
inline std::vector<int> sichtbareGriffe(tGrafikobjekt &o)
{
    std::vector<int> ergebnis;
    for (const auto &b : o.Boebel())
        if (b->GetVisible())
            ergebnis.push_back(b->findex);
    return ergebnis;
}

// A drag on `o` with the left button and no key held: pressed at the first
// point of `weg`, moved through the others, released at the last.
inline void ziehen(tGrafikobjekt &o, std::initializer_list<QPoint> weg)
{
    const QPoint *punkt = weg.begin();
    o.HMouseDown(Qt::LeftButton, Qt::NoModifier, punkt->x(), punkt->y());
    while (++punkt != weg.end())
        o.HMouseMove(Qt::NoModifier, punkt->x(), punkt->y());
    o.HMouseUp(Qt::LeftButton, Qt::NoModifier, (weg.end() - 1)->x(), (weg.end() - 1)->y());
}
