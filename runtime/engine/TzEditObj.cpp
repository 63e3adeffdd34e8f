#include "TzEditObj.h"

#include "TBildUmgebung.h"
#include "TSettings.h"

#include <QPainter>

namespace qvx::rt {

TzEditObj *FokusObjekt = nullptr;
QObject *TastaturDialog = nullptr;

namespace {
// Word 1 of the transfer block from the PLC: the user level when the project has no users.
} // namespace

TzEditObj::TzEditObj()
{
    setName(QStringLiteral("TZEditObj"));
}

void TzEditObj::EditfeldZeigen()
{
    if (!fvisible)
        return;
    // FokusRahmen off: "Always on"; on: "On Inputs fields only", no frame on touch keys.
    if (focus && (!BinTouchInput() || !Settings.FokusRahmen))
        DrawFocus();
    if (editing)
        drawcursor();
}

void TzEditObj::drawcursor()
{
    if (!cursor_on || !Canvas || cx2 < cx1 || cy2 < cy1)
        return;
    Canvas->save();
    Canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Canvas->fillRect(QRect(QPoint(fleft + cx1, ftop + cy1), QPoint(fleft + cx2, ftop + cy2)), Qt::white);
    Canvas->restore();
}

void TzEditObj::flipCursor()
{
    cursor_on = editing && !cursor_on;
}

void TzEditObj::setfocus(bool an)
{
    if (an != focus) {
        focus = an;
        focuschange = 0;
    }
}

void TzEditObj::DrawFocus()
{
    if (!focus || !Canvas)
        return;
    const bool schwarz = editing || focuschange == 0;
    QPen stift(schwarz ? Qt::black : Qt::white, 3);
    stift.setJoinStyle(Qt::MiterJoin);
    Canvas->setPen(stift);
    Canvas->setBrush(Qt::NoBrush);
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->drawRect(QRect(fleft, ftop, fwidth, fheight));
}

bool TzEditObj::BenutzerEingabeFreigabe() const
{
    if (!PWEbeneEnabled)
        return true;
    const TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    if (!umgebung.projektHatBenutzer())
        return PasswortEbene >= umgebung.plcEbene();
    const std::optional<int> ebene = umgebung.angemeldeteEbene();
    return ebene && PasswortEbene >= *ebene;
}

} // namespace qvx::rt
