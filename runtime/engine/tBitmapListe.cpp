/*
 * Shows the picture of a project graphic list whose reference value matches the PLC value. laden
 * resolves the list's name to an index, and liste turns that index into the list on each access.
 * setwertvariable moves GLItems, the PLC's entry, and GLEdit, the operator's, together; while
 * editing, GLEdit decides what is shown. The object and the drop-down rows share bildZeichnen,
 * which takes converted pictures from a cache kept per entry.
 */
#include "tBitmapListe.h"

#include "TFeldLeser.h"
#include "tProjekt.h"
#include "uGraphicsUtility.h"
#include "udeclare.h"

#include <QPainter>

#include <algorithm>

namespace qvx::rt {

namespace {
constexpr int Rand = 3;
constexpr int Streifenabstand = 51;  // from the list's right edge to a row picture's
} // namespace

tBitmapListe::tBitmapListe()
{
    setName(QStringLiteral("TBitmapListObj"));
}

const tGrList *tBitmapListe::liste() const
{
    const tProjekt *p = tProjekt::instance();
    if (!p || GLListe < 0 || size_t(GLListe) >= p->Grafiklisten.size())
        return nullptr;
    return &p->Grafiklisten[size_t(GLListe)];
}

int tBitmapListe::anzahl() const
{
    const tGrList *l = liste();
    return l ? int(l->Items.size()) : 0;
}

uint16_t tBitmapListe::refwert(int eintrag) const
{
    // No range check: eintrag must be from 0 to anzahl() - 1, which also ensures that liste() is
    // not null.
    return liste()->Items[size_t(eintrag)].refwert;
}

bool tBitmapListe::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    punkte_lesen(leser, punkt);
    Grafikliste = leser.text("graphic list");
    Ausgabefeld = leser.wahrheit("output only");
    SepWriteAdr = leser.wahrheit("separate write variable");
    AdrRead = variable_aus_feld(leser.ganzzahl("variable"));
    AdrWrite = variable_aus_feld(leser.ganzzahl("write variable"));
    Transparent = leser.wahrheit("transparent");
    TFarbe = uint32_t(leser.ganzzahl("transparent colour"));
    PWEbeneEnabled = leser.wahrheit("user level enabled");
    PasswortEbene = uint16_t(leser.ganzzahl("user level"));

    GLListe = -1;
    GLItems = -1;
    if (const tProjekt *p = tProjekt::instance()) {
        // The first list with the name wins. A list found starts at entry 0, so its first picture
        // shows until a value matches; otherwise both indexes stay -1 and nothing is drawn.
        const auto gefunden = std::find_if(p->Grafiklisten.begin(), p->Grafiklisten.end(),
                                           [this](const tGrList &l) { return l.Name == Grafikliste; });
        if (gefunden != p->Grafiklisten.end()) {
            GLListe = int32_t(gefunden - p->Grafiklisten.begin());
            GLItems = 0;
        }
    }
    // The two corners may come in either order. With x 50 and 10, left is 10 - 3 = 7 and the width
    // 50 - 10 + 1 + 5 = 46.
    const int32_t links = std::min(punkt[0].x(), punkt[1].x());
    const int32_t oben = std::min(punkt[0].y(), punkt[1].y());
    setLeft(links - Rand);
    setTop(oben - Rand);
    setWidth(std::max(punkt[0].x(), punkt[1].x()) - links + 1 + 5);
    setHeight(std::max(punkt[0].y(), punkt[1].y()) - oben + 1 + 5);
    cx1 = Rand;
    cy1 = Rand;
    cx2 = int16_t(fwidth - 2);
    cy2 = int16_t(fheight - 2);
    // The cache is keyed by entry number, so pictures of a list loaded before would otherwise be
    // served again.
    m_bilder.clear();
    return geladen(leser);
}

int32_t tBitmapListe::get_eaadresse(bool schreiben) const
{
    return schreiben && SepWriteAdr ? AdrWrite : AdrRead;
}

void tBitmapListe::setwertvariable(double wert)
{
    if (wert == merkwert)
        return;
    merkwert = wert;
    const tGrList *l = liste();
    // A value arriving during editing does not move the operator's choice.
    if (editing || !l)
        return;
    for (size_t i = 0; i < l->Items.size(); ++i) {
        if (l->Items[i].refwert == wert) {
            GLEdit = GLItems = int32_t(i);
            edstring = real_zu_text(wert, 5, 0);
            setChanged(true);
            return;
        }
    }
}

const QImage &tBitmapListe::bild(int eintrag)
{
    auto gefunden = m_bilder.find(eintrag);
    if (gefunden == m_bilder.end()) {
        const QImage &quelle = liste()->Items[size_t(eintrag)].bitmap;
        gefunden = m_bilder.emplace(eintrag, Transparent ? FarbeTransparent(quelle, TFarbe)
                                                         : quelle.convertToFormat(QImage::Format_RGB32)).first;
    }
    return gefunden->second;
}

void tBitmapListe::bildZeichnen(int eintrag, int x1, int y1, int x2, int y2)
{
    if (!Canvas || x2 <= x1 || y2 <= y1)
        return;
    const QImage &b = bild(eintrag);
    if (b.isNull())
        return;
    Canvas->save();
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), b);
    Canvas->restore();
}

void tBitmapListe::Zeigen()
{
    if (!fvisible || DropVisible)
        return;
    const int gezeigt = editing ? GLEdit : GLItems;
    if (gezeigt < 0 || gezeigt >= anzahl())
        return;
    bildZeichnen(gezeigt, fleft + Rand, ftop + Rand, fleft + fwidth - Rand, ftop + fheight - Rand);
}

void tBitmapListe::zeileZeichnen(int eintrag, int oben)
{
    // A list of full width is the object's width plus 48, so ending 51 before its right edge gives
    // the picture the same size as in the object: for width 100, from 3 to 97.
    bildZeichnen(eintrag, dropleft + Rand, oben + Rand, dropleft + dropwidth - Streifenabstand,
                 oben + zeilenhoehe() - Rand);
}

} // namespace qvx::rt
