/*
 * Shows the entry of a project text list that belongs to a PLC value. laden() turns the list's
 * number into an index, setwertvariable() looks up the entry for a value and keeps it in texte,
 * and Zeigen() draws it. While the operator edits, edtext is shown instead; otherwise it follows
 * texte. Both are -1 or an index into the list's Texte.
 */
#include "TTextListenObjekt.h"

#include "TFeldLeser.h"
#include "Zeichenstift.h"
#include "tProjekt.h"
#include "tfonts.h"
#include "uvideo.h"

#include <QPainter>

namespace qvx::rt {

namespace {

constexpr int Rand = 3;
constexpr int MaxFontname = 12;
const QString Listenfont = QStringLiteral("S016X024.FON");

} // namespace

TTextListenObjekt::TTextListenObjekt()
{
    setName(QStringLiteral("TTextListObj"));
}

// Looks the list up anew at each call and keeps no pointer. The result is null without a project
// or when textliste is outside its lists, so callers have to test it.
const tTxList *TTextListenObjekt::liste() const
{
    const tProjekt *p = tProjekt::instance();
    if (!p || textliste < 0 || size_t(textliste) >= p->Textlisten.size())
        return nullptr;
    return &p->Textlisten[size_t(textliste)];
}

int TTextListenObjekt::anzahl() const
{
    const tTxList *l = liste();
    return l ? int(l->Texte.size()) : 0;
}

uint16_t TTextListenObjekt::refwert(int eintrag) const
{
    // Needs an existing list and an `eintrag` from 0 to anzahl() - 1, as neither is tested here.
    return liste()->Texte[size_t(eintrag)].refwert;
}

bool TTextListenObjekt::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    // The fields are read one after another from the record, so the order of these calls is the
    // file format.
    stiftfarbe = uint32_t(leser.ganzzahl("text colour"));
    fuellfarbe = uint32_t(leser.ganzzahl("background colour"));
    x = leser.koordinate("x");
    y = leser.koordinate("y");
    font = leser.text("font name").left(MaxFontname);
    const int32_t nummer = leser.ganzzahl("text list");
    ausgabefeld = leser.wahrheit("output only");
    PWEbeneEnabled = leser.wahrheit("user level enabled");
    PasswortEbene = uint16_t(leser.ganzzahl("user level"));
    OutVarEnable = leser.wahrheit("write variable enabled");
    InVarIdx = variable_aus_feld(leser.ganzzahl("variable"));
    OutVarIdx = variable_aus_feld(leser.ganzzahl("write variable"));

    stiftbreite = 1;
    stiftmuster = 1;
    fuellmuster = 1;
    const QSize glyphe = glyphengroesse(font, QStringLiteral("a text list"));
    fonthoehe = uint8_t(glyphe.height());
    fontbreite = uint8_t(glyphe.width());
    // The record names the list by its Nummer, while textliste holds its index in the project. The
    // first match wins, and -1 remains when there is none.
    textliste = -1;
    if (const tProjekt *p = tProjekt::instance()) {
        for (size_t i = 0; i < p->Textlisten.size(); ++i) {
            if (p->Textlisten[i].Nummer == nummer) {
                textliste = int32_t(i);
                break;
            }
        }
    }
    stpos = 1;
    const int n = liste() ? liste()->textlen : 0;
    setLeft(x - Rand);
    setTop(y - Rand);
    setWidth(n * fontbreite + 4);
    setHeight(fonthoehe + 4);
    cx1 = Rand;
    cy1 = Rand;
    cx2 = int16_t(fwidth - 4);
    cy2 = int16_t(fheight - 4);
    return geladen(leser);
}

int32_t TTextListenObjekt::get_eaadresse(bool schreiben) const
{
    return schreiben && OutVarEnable ? OutVarIdx : InVarIdx;
}

void TTextListenObjekt::setwertvariable(double wert)
{
    // A repeated value ends here, which spares the search and the redraw that setChanged() asks
    // for.
    if (wert == merkwert)
        return;
    merkwert = wert;
    const tTxList *l = liste();
    if (!l)
        return;
    // A value without an entry leaves -1, and Zeigen() then draws no text. The comparison is
    // exact: 2.5 matches neither 2 nor 3.
    texte = -1;
    for (size_t i = 0; i < l->Texte.size(); ++i) {
        if (l->Texte[i].refwert == wert) {
            texte = int32_t(i);
            break;
        }
    }
    setChanged(true);
}

void TTextListenObjekt::Zeigen()
{
    const tTxList *l = liste();
    if (!fvisible || DropVisible || !l)
        return;
    const int gezeigt = editing ? edtext : texte;
    if (gezeigt < 0 || gezeigt >= int(l->Texte.size())) {
        edtext = texte;
        return;
    }
    // Set before the test for a canvas, so the selection follows the PLC value even when nothing
    // can be drawn.
    edtext = gezeigt;
    if (!Canvas)
        return;
    // Pads or cuts to the list's text length: with textlen 6, "ON" gets four blanks. Each entry
    // thus takes the same number of characters.
    const QString text = l->Texte[size_t(gezeigt)].text.leftJustified(l->textlen, QLatin1Char(' '), true);
    setzeausrichtung(0, 2);
    zeigetext(*Canvas, fleft + Rand, ftop + Rand, fuellfarbe, stiftfarbe, font, text, Textkodierung::Oem);
}

int TTextListenObjekt::dropBreite() const
{
    const tTxList *l = liste();
    return (l ? l->textlen : 0) * Listenglyphe + 46;
}

void TTextListenObjekt::zeileZeichnen(int eintrag, int oben)
{
    setzeausrichtung(0, 2);
    zeigetext(*Canvas, dropleft + Rand, oben + Rand, fuellfarbe, stiftfarbe, Listenfont,
              liste()->Texte[size_t(eintrag)].text, Textkodierung::Oem);
}

void TTextListenObjekt::EditfeldZeigen()
{
    tListenObjekt::EditfeldZeigen();
    if (!fvisible || !DropVisible || !Canvas)
        return;
    // The row under the pointer (or of the chosen entry) is marked.
    const int zeile = edtext - ItemStart;
    // With ItemStart 5 and edtext 7 the row is 2, and its frame starts at droptop + 2 + 48. An
    // entry scrolled out of view gets no frame.
    if (zeile < 0 || zeile >= SichtbareZeilen || edtext >= anzahl())
        return;
    Canvas->save();
    Canvas->setPen(Zeichenstift::gemustert(0, 1, 1));
    Canvas->setBrush(Qt::NoBrush);
    Canvas->drawRect(QRect(dropleft + 1, droptop + 2 + zeile * Zeilenhoehe, dropwidth - Streifenbreite - 3,
                           Zeilenhoehe - 1));
    Canvas->restore();
}

} // namespace qvx::rt
