#pragma once

#include "tGrafikobjekt.h"

#include <QStringView>
#include <memory>
#include <span>

// The object kinds of a picture by the tag of their project and clipboard
// record. The picture reader and the clipboard paste create objects through
// this one table; a new kind joins it with one row in ObjektTabelle.cpp.
struct ObjektArt {
    QStringView tag;
    std::unique_ptr<tGrafikobjekt> (*erzeugen)();
};

// Every kind, in the order the readers test the tags.
std::span<const ObjektArt> objekt_arten();
// The kind whose tag begins the line (after leading blanks); nullptr when none.
const ObjektArt *objekt_art_fuer(QStringView zeile);
// A new, empty object of the line's kind; nullptr for a line of no kind.
std::unique_ptr<tGrafikobjekt> objekt_fuer_zeile(QStringView zeile);
