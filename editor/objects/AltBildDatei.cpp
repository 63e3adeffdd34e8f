/*
 * Decodes one binary picture file strictly from front to back: signature, picture block, key
 * table, then objects until the file ends. Each fixed part must arrive whole before the picture
 * takes anything from it, and what earlier parts set stays when a later one fails. The objects
 * fetch their own bytes through block_lesen, so the loop only reads the kind byte, creates the
 * object and decides whether to keep it.
 */
#include "AltBildDatei.h"

#include "ObjektTabelle.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"

#include "OldProjectFile.h" // editor/model
#include "qvxtypes.h"
#include "tTaste.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr int TasteFunktion = 0;
constexpr int TasteZiel = 33;
constexpr int FunktionBildwechsel = 3;

} // namespace

AltBildDatei::Ergebnis AltBildDatei::lesen(QIODevice &datei, tBild &bild, const Fortschritt &fortschritt)
{
    // A file shorter than the signature yields fewer bytes, compares unequal and so also ends as
    // OhneSignatur.
    if (datei.read(SignaturLaenge) != QByteArrayView(Signatur, SignaturLaenge))
        return Ergebnis::OhneSignatur;
    const QByteArray block = datei.read(BlockLaenge);
    if (block.size() < BlockLaenge)
        return Ergebnis::Abgeschnitten;
    bild.hgfarbe = vga_farbe(uint8_t(block[BlockLaenge - 1]));
    const QByteArray tabelle = datei.read(Tasteneintraege * Eintraglaenge);
    if (tabelle.size() < Tasteneintraege * Eintraglaenge)
        return Ergebnis::Abgeschnitten;
    tastenSetzen(bild, tabelle);
    bild.anz_objekte = 0;
    bild.mem_belegt = 0;
    return objekteLesen(datei, bild, fortschritt);
}

void AltBildDatei::tastenSetzen(tBild &bild, const QByteArray &tabelle)
{
    for (int eintrag = 0; eintrag < Tasteneintraege; ++eintrag) {
        tTaste *taste = bild.taste(eintrag + 1);
        if (!taste)
            continue;
        // Table entries count from 0 and keys from 1: entry 2 starts at byte 70 and belongs to key
        // 3.
        const char *daten = tabelle.constData() + eintrag * Eintraglaenge;
        taste->FunkCode = tTaste::FunkOhne;
        if (qFromLittleEndian<quint16>(daten + TasteFunktion) == FunktionBildwechsel) {
            taste->FunkCode = tTaste::FunkBildaufruf;
            taste->FunkValue = QString::fromUtf16(tTaste::Platzhalter);
            taste->OldBildNum = qFromLittleEndian<qint16>(daten + TasteZiel);
        }
    }
}

AltBildDatei::Ergebnis AltBildDatei::objekteLesen(QIODevice &datei, tBild &bild, const Fortschritt &fortschritt)
{
    OldProjectFile::Scope geraet(&datei);
    const tload ldprg = [](void *daten, uint16_t anzahl) { return block_lesen(daten, anzahl); };
    for (;;) {
        if (fortschritt)
            fortschritt(datei.pos(), datei.size());
        uint8_t art = 0;
        // No further kind byte is the regular end of the file; running out inside an object is
        // reported further down.
        if (block_lesen(&art, 1) != 1)
            return Ergebnis::Gelesen;
        std::unique_ptr<tGrafikobjekt> objekt = objekt_fuer_altkennung(art);
        if (!objekt)
            return Ergebnis::UnbekannteArt;
        bool unbekannt = false;
        auto *gruppe = dynamic_cast<tObjektGrafikGruppe *>(objekt.get());
        if (gruppe)
            gruppe->Melder = [&unbekannt](tObjektGrafikGruppe::Ladegrund grund) {
                unbekannt = unbekannt || grund == tObjektGrafikGruppe::Ladegrund::Unbekannt;
            };
        const bool gelesen = objekt->oldladen(ldprg);
        // The callback refers to the local `unbekannt`, so it must be gone before the group moves
        // into the picture and outlives this pass.
        if (gruppe)
            gruppe->Melder = nullptr;
        // A group that failed part way is kept if it has members; any other failed object is
        // dropped.
        if (gelesen || (gruppe && !gruppe->Items.empty())) {
            objekt->NeuBerechnen();
            ++bild.anz_objekte;
            bild.mem_belegt += objekt->getsize();
            bild.bildobjekte.push_back(std::move(objekt));
        }
        if (!gelesen)
            return unbekannt ? Ergebnis::UnbekannteArt : Ergebnis::Abgeschnitten;
    }
}
