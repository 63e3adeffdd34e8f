/*
 * Draws the logged-on user's name and level beside a picture, taking both from TBildUmgebung at
 * each paint instead of storing them. laden reads the record and sets the frame; Update_Values
 * notices logging on and off, while Zeichenstand condenses name and level into one number, so that
 * a change from one user to another counts too. Zeigen derives its sizes from the object's height.
 */
#include "tBenutzerPanel.h"

#include "BenutzerZeichnung.h"
#include "ColorValue.h"
#include "TBildUmgebung.h"
#include "TFeldLeser.h"
#include "uGraphicsUtility.h"

#include <QHashFunctions>
#include <QPainter>

namespace qvx::rt {

namespace bz = BenutzerZeichnung;

namespace {

const QString Niemand = QStringLiteral("--");

// "benutzerbitmap": its bottom-left pixel colour is drawn transparent.
const QImage &person()
{
    static const QImage bild = [] {
        const QImage quelle(QStringLiteral(":/laufzeit/benutzerbitmap.png"));
        // A picture that failed to load is returned as it is, since it has no pixel to take the
        // colour from.
        if (quelle.isNull())
            return quelle;
        const QRgb grund = quelle.pixel(0, quelle.height() - 1);
        return FarbeTransparent(quelle, ColorValue::fromRgb(qRed(grund), qGreen(grund), qBlue(grund)));
    }();
    return bild;
}

} // namespace

tBenutzerPanel::tBenutzerPanel()
{
    setName(QStringLiteral("TUserPanelObj"));
}

bool tBenutzerPanel::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    // The object name is read only to move on to the next field.
    leser.text("object name");
    kopf_lesen(leser);
    punkte_lesen(leser, punkt);
    for (uint32_t *farbe : {&FillColor, &BorderColor, &NameFillColor, &NameBorderColor, &NameFontColor})
        *farbe = uint32_t(leser.ganzzahl("colour"));
    NameFontName = leser.text("name font");
    ZeigeEbene = leser.wahrheit("show level");
    for (uint32_t *farbe : {&EbeneFillColor, &EbeneBorderColor, &EbeneFontColor})
        *farbe = uint32_t(leser.ganzzahl("colour"));
    EbeneFontName = leser.text("level font");
    rahmen_setzen(punkt);
    return geladen(leser);
}

void tBenutzerPanel::Update_Values()
{
    const bool angemeldet = TBildUmgebung::aktuell().angemeldeterName().has_value();
    if (angemeldet != logged_in) {
        logged_in = angemeldet;
        setChanged(true);
    }
}

size_t tBenutzerPanel::Zeichenstand()
{
    const TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    const std::optional<QString> name = umgebung.angemeldeterName();
    // -2 stands for nobody and -1 for a user without a level, so the two enter the hash as
    // different values.
    const int ebene = name ? umgebung.angemeldeteEbene().value_or(-1) : -2;
    return qHashMulti(0, name.value_or(QString()), ebene);
}

void tBenutzerPanel::personZeichnen()
{
    const int x1 = fleft + 2, y1 = ftop + 5, x2 = fleft + fheight - 2, y2 = ftop + fheight - 2;
    // At a height of 40 the picture gets 36 x 33 pixels; at 7 or less no room is left and nothing
    // is drawn.
    if (x2 <= x1 || y2 <= y1 || person().isNull())
        return;
    Canvas->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), person());
}

void tBenutzerPanel::Zeigen()
{
    if (!fvisible || !Canvas)
        return;
    const TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    const std::optional<QString> name = umgebung.angemeldeterName();
    const std::optional<int> ebene = name ? umgebung.angemeldeteEbene() : std::nullopt;
    const int r = fheight / 8;
    const int h = fheight - 8;
    const int rechts = fleft + fwidth, unten = ftop + fheight;
    Canvas->save();
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    bz::rundKasten(*Canvas, fleft, ftop, rechts, unten, FillColor, BorderColor, r);
    personZeichnen();
    // With nobody logged on the level is -1, shown as "--".
    const QString ebeneText = QString::number(name ? ebene.value_or(-1) : -1);
    // "-1" has as many characters as the "--" drawn for nobody, so the width suits both. Without
    // the level, w is 0 and the name box reaches to 2 pixels before the right edge.
    const int w = ZeigeEbene ? bz::ebenenBreite(EbeneFontName, h, int(ebeneText.size())) : 0;
    const int nameRechts = ZeigeEbene ? rechts - w - 4 : rechts - 2;
    bz::rundKasten(*Canvas, fleft + fheight, ftop + 2, nameRechts, unten - 2, NameFillColor, NameBorderColor, r);
    bz::text(*Canvas, name.value_or(Niemand), bz::schrift(NameFontName, h), NameFontColor, fleft + fheight + 3,
             ftop + 3);
    if (ZeigeEbene) {
        bz::rundKasten(*Canvas, rechts - w - 3, ftop + 2, rechts - 2, unten - 2, EbeneFillColor, EbeneBorderColor, r);
        bz::text(*Canvas, name ? ebeneText : Niemand, bz::schrift(EbeneFontName, h), EbeneFontColor, rechts - w - 1,
                 ftop + 3);
    }
    Canvas->restore();
}

} // namespace qvx::rt
