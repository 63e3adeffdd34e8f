#pragma once

#include "tGrafikobjekt.h"

#include <QStringView>
#include <memory>
#include <span>

// The object kinds of a picture by the tag of their project and clipboard
// record. The picture reader and the clipboard paste create objects through
// this one table; a new kind joins it with one row in ObjektTabelle.cpp.
// A row may give an older tag that is read only inside a group, and the
// kind byte that introduces the kind in the old binary picture format.
struct ObjektArt {
    QStringView tag;
    std::unique_ptr<tGrafikobjekt> (*erzeugen)();
    bool nurInGruppe = false;
    int altKennung = -1;
};

// Every kind, in the order the readers test the tags.
std::span<const ObjektArt> objekt_arten();
// The kind whose tag begins the line (after leading blanks); nullptr when
// none. Older tags count only `inGruppe`.
const ObjektArt *objekt_art_fuer(QStringView zeile, bool inGruppe = false);
// A new, empty object of the line's kind; nullptr for a line of no kind.
std::unique_ptr<tGrafikobjekt> objekt_fuer_zeile(QStringView zeile, bool inGruppe = false);
// A new, empty object for a kind byte of the old binary format, the byte
// kept as its kennung; nullptr for a byte of no kind.
std::unique_ptr<tGrafikobjekt> objekt_fuer_altkennung(uint8_t kennung);
