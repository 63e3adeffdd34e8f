/*
 * Runs the picture editing page: it builds the controls, turns mouse and tree events into
 * selection, dragging and zooming, and paints the result. Events of the surface arrive in
 * eventFilter, which hands them to the blattMouse methods; these convert surface points to picture
 * points, keep them in `zustand` and pass them to the objects. Changes set a `changed` flag, and
 * blattPaint then recomposes `vscreen`, which the paint event stretches onto the surface. AktBild,
 * `optionen` and ErsteBewegung are not members but state shared with other code. AktBild may be
 * null, so entry points test it before the private helpers rely on it.
 */
#include "BildEditor.h"

#include "BildBefehle.h"
#include "BildZwischenablage.h"
#include "Symbole.h"
#include "BildWerkzeuge.h"
#include "BildVarList.h"
#include "ObjListe.h"

#include "BitmapNutzer.h"       // editor/objects
#include "MarkierteEntfernen.h" // editor/objects
#include "Mausprotokoll.h" // editor/objects
#include "TCanvas.h"       // editor/objects
#include "tBild.h"         // editor/objects
#include "tGrafikobjekt.h" // editor/objects

#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "tVariable.h"    // editor/model
#include "toptionen.h"    // editor/model
#include "TDialogOptionenDarstellung.h" // editor/model/dialogs

#include "ColorValue.h"
#include "Rounding.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// One rounding rule for surface sizes, picture points, snapping and the zoom label, so that values
// computed in different methods agree.
int rund(double v)
{
    return qvx::Rounding::halfEven32(v);
}

// Null while there is no Oberflaeche or no open project, so callers test the result. The project
// stays owned by Oberflaeche; the pointer is meant for immediate use.
tProjekt *projekt()
{
    return Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr;
}

// The parent owns the new button. Its object name is set before Symbole::ausstatten receives it.
QToolButton *knopf(QWidget *eltern, const char *name, const QString &hinweis)
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setAutoRaise(true);
    Symbole::ausstatten(k);
    return k;
}

// The sign is written apart from the padded absolute value, so the zeros stand after it: -3 gives
// "-0003" and 0 gives "+0000". Four is a minimum width, so 12345 gives "+12345" with no digit cut.
QString vorzeichenZahl(int v)
{
    return (v < 0 ? u'-' : u'+') + QString::number(std::abs(v)).rightJustified(4, u'0');
}

} // namespace

// Builds the page from top to bottom and wires it. The order matters: the surface, the tree, the
// variable grid and the pop-up menu must exist before BildBefehle and BildZwischenablage, which
// receive this editor, and resize_blatt comes last because it needs Panel2 and `blatt`.
BildEditor::BildEditor(QWidget *seite)
    : QWidget(seite)
{
    setObjectName(QStringLiteral("Panel8"));
    if (seite) {
        // A page that already has a vertical layout keeps it and the editor is appended. Any other
        // layout fails the cast and yields null, as does a page without one.
        auto *seitenlayout = qobject_cast<QVBoxLayout *>(seite->layout());
        if (!seitenlayout)
            seitenlayout = new QVBoxLayout(seite);
        seitenlayout->addWidget(this, 1);
    }
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    werkzeuge = new BildWerkzeuge(*this);
    but_pfeil = werkzeuge->but_pfeil;
    spalte->addWidget(werkzeuge->TB_objekte);
    auto *leiste = new QHBoxLayout;
    ToolButzoomin = knopf(this, "ToolButzoomin", QStringLiteral("Ansicht vergrößern"));
    ToolButzoomout = knopf(this, "ToolButzoomout", QStringLiteral("Ansicht verkleinern"));
    toolbutgrid = knopf(this, "toolbutgrid", QStringLiteral("Raster ein-/ausschalten"));
    toolbutgrid->setCheckable(true);
    toolbutgrid->setChecked(true);
    toolbutruler = knopf(this, "toolbutruler", QStringLiteral("Skala ein-/ausschalten"));
    toolbutruler->setCheckable(true);
    toolbutruler->setVisible(false);
    ToolButBildInfo = knopf(this, "ToolButBildInfo", QStringLiteral("Bildeinstellungen"));
    ToolButFuncKey = knopf(this, "ToolButFuncKey", QStringLiteral("Funktionstastenoptionen"));
    Label11 = new QLabel(QStringLiteral("Akt_Pos"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label12 = new QLabel(QStringLiteral("Zoom"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label21 = new QLabel(QStringLiteral("Bildname"), this);
    Label21->setObjectName(QStringLiteral("Label21"));
    for (QWidget *w : {static_cast<QWidget *>(ToolButzoomin),
                       static_cast<QWidget *>(ToolButzoomout), static_cast<QWidget *>(toolbutgrid),
                       static_cast<QWidget *>(toolbutruler), static_cast<QWidget *>(ToolButBildInfo),
                       static_cast<QWidget *>(ToolButFuncKey), static_cast<QWidget *>(Label11),
                       static_cast<QWidget *>(Label12), static_cast<QWidget *>(Label21)})
        leiste->addWidget(w);
    leiste->addStretch();
    spalte->addLayout(leiste);

    Panel2 = new QScrollArea(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->horizontalScrollBar()->setSingleStep(20);
    Panel2->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. The scroll area does not resize it, so blattGroesse alone sets its size.
    blatt = new QWidget;
    blatt->setObjectName(QStringLiteral("blatt"));
    blatt->setToolTip(QStringLiteral("Zeichenfläche"));
    // Without tracking, move events would arrive only while a button is held, and the crosshair,
    // the position label and the tool tip would stand still in between.
    blatt->setMouseTracking(true);
    // Qt no longer clears the background before painting. The paint branch of eventFilter
    // therefore has to fill the whole surface itself.
    blatt->setAttribute(Qt::WA_OpaquePaintEvent);
    blatt->installEventFilter(this);
    Panel2->setWidget(blatt);
    auto *zeile = new QHBoxLayout;
    auto *seitenteil = new QWidget(this);
    auto *seitenspalte = new QVBoxLayout(seitenteil);
    seitenspalte->setContentsMargins(0, 0, 0, 0);
    AdvToolPanel2 = new QGroupBox(QStringLiteral("Objektbaum"), seitenteil);
    AdvToolPanel2->setObjectName(QStringLiteral("AdvToolPanel2"));
    objListe = new ObjListe(AdvToolPanel2);
    (new QVBoxLayout(AdvToolPanel2))->addWidget(objListe);
    AdvPanelGroup14 = new QGroupBox(QStringLiteral("Variable"), seitenteil);
    AdvPanelGroup14->setObjectName(QStringLiteral("AdvPanelGroup14"));
    bildVarList = new BildVarList(AdvPanelGroup14);
    (new QVBoxLayout(AdvPanelGroup14))->addWidget(bildVarList);
    seitenspalte->addWidget(AdvToolPanel2, 3);
    seitenspalte->addWidget(AdvPanelGroup14, 2);
    seitenteil->setFixedWidth(200);
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    objListe->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree reports the point in viewport coordinates, hence the mapping through its viewport
    // and not through the tree itself.
    connect(objListe, &QWidget::customContextMenuRequested, this,
            [this](QPoint p) { popupZeigen(objListe->viewport()->mapToGlobal(p)); });
    zeile->addWidget(seitenteil);
    zeile->addWidget(Panel2, 1);
    spalte->addLayout(zeile, 1);

    // The handler names run opposite to the buttons: ToolButZoomOutClick doubles the zoom factor
    // and belongs to the enlarging button, ToolButZoomInClick halves it.
    connect(ToolButzoomin, &QToolButton::clicked, this, &BildEditor::ToolButZoomOutClick);
    connect(ToolButzoomout, &QToolButton::clicked, this, &BildEditor::ToolButZoomInClick);
    // The clicked signal comes from the left button only, so the right button reaches
    // ToolButgridMouseUp through the event filter installed below.
    connect(toolbutgrid, &QToolButton::clicked, this, [this] { ToolButgridMouseUp(Qt::LeftButton); });
    // The right button is seen by its release; it opens no context menu.
    toolbutgrid->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbutgrid->installEventFilter(this);
    connect(toolbutruler, &QToolButton::clicked, this, &BildEditor::ToolButRulerClick);
    // The editor listens to its own signals here, so commands elsewhere can have the tree and the
    // grid rebuilt by emitting them. AktBild is read when the signal arrives, not when the
    // connection is made.
    connect(this, &BildEditor::objektlisteGeaendert, this, [this] { objListe->generate_objektliste(AktBild); });
    connect(this, &BildEditor::bildvarlisteGeaendert, this, &BildEditor::generate_bildvarliste);
    connect(this, &BildEditor::markierungGeaendert, this, [this] { objListe->markierteWaehlen(AktBild); });
    connect(objListe, &QTreeWidget::currentItemChanged, this, &BildEditor::ObjListeChange);
    connect(objListe, &QTreeWidget::itemClicked, this, &BildEditor::ObjListeClick);
    connect(objListe, &QTreeWidget::itemDoubleClicked, this, &BildEditor::ObjListeDblClick);
    connect(objListe, &ObjListe::knotenBearbeitet, this, &BildEditor::ObjListeEdited);
    connect(bildVarList, &QTableWidget::cellClicked, this, &BildEditor::BildVarListClickCell);
    befehle = new BildBefehle(*this);
    connect(this, &BildEditor::objektartZeigen, befehle, &BildBefehle::ToolButton5Zeigen);
    // Lets the commands ask for the icon of a creation tool without knowing BildWerkzeuge. A mode
    // without a button gives an empty icon.
    befehle->werkzeugbild = [this](int work_mode) {
        QToolButton *k = werkzeuge->knopf(work_mode);
        return k ? k->icon() : QIcon();
    };
    // Command bar, style bar and tools each on a row of their own, so that
    // every control fits beside the project tree at 1280 pixels.
    spalte->insertWidget(0, befehle->TB_bearbeiten);
    spalte->insertWidget(1, befehle->TB_stil);
    zwischenablage = new BildZwischenablage(*this, *befehle->TB_bearbeiten);
    befehle->UpdateButtons();
    resize_blatt();
}

QString BildEditor::positionstext(int x, int y)
{
    return QStringLiteral("X:") + vorzeichenZahl(x) + QStringLiteral("  Y:") + vorzeichenZahl(y);
}

// Divides by the spacing, rounds to a whole step and multiplies back. With a spacing of 10, 13
// becomes 1.3, then 1, then 10, while 17 becomes 20. A spacing below 1 returns the point
// unchanged, which also keeps the division from meeting zero.
QPoint BildEditor::gefangen(QPoint punkt, bool ctrl)
{
    const int abstand = optionen.FangAbstand;
    if (optionen.FangTyp != 1 || abstand < 1 || ctrl)
        return punkt;
    auto fang = [abstand](int c) { return rund(rund(double(c) / abstand) * double(abstand)); };
    return {fang(punkt.x()), fang(punkt.y())};
}

// The inverse of the stretching done when painting: at zoom 4, surface x 103 gives 25.75 and so
// picture x 26. Without an open picture, or with a factor of zero or less, the zoom counts as 1.
QPoint BildEditor::bildpunkt(QPoint flaeche) const
{
    const double zoom = AktBild && AktBild->zoomfaktor > 0 ? AktBild->zoomfaktor : 1.0;
    return {rund(flaeche.x() / zoom), rund(flaeche.y() / zoom)};
}

int BildEditor::werkzeugCursor(int work_mode)
{
    // Indexed by work_mode 0 to 20, so the bound in the next line must change together with the
    // table. The slots do not simply follow the modes: mode 8 gives 12, mode 9 gives 11, and mode
    // 17 jumps to 29.
    static constexpr int tabelle[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15, 16, 17, 18, 19, 29, 30, 31, 32};
    return work_mode >= 0 && work_mode <= 20 ? tabelle[work_mode] : -1;
}

QCursor BildEditor::cursorSlot(int slot)
{
    // Shapes for the slots; the tools share the cross.
    switch (slot) {
    case 3:
        return Qt::ArrowCursor;
    case 20:
    case 24:
        return Qt::SizeAllCursor;
    case 21:
        return Qt::SizeHorCursor;
    case 22:
        return Qt::SizeVerCursor;
    case 23:
        return Qt::SizeBDiagCursor;
    case 25:
        return Qt::SizeFDiagCursor;
    case 30:
        return Qt::ArrowCursor;
    default:
        // Slots outside 4 to 32 fall back to the arrow, among them the -1 that werkzeugCursor
        // returns for an unknown mode.
        return slot >= 4 && slot <= 32 ? Qt::CrossCursor : Qt::ArrowCursor;
    }
}

// The surface takes the terminal resolution times the zoom: 640 x 480 at 0.5 becomes 320 x 240.
// The paint event stretches `vscreen` to this size, so no other scaling is needed when drawing.
void BildEditor::blattGroesse()
{
    const QSize aufloesung = terminal_aufloesung();
    const double zoom = AktBild && AktBild->zoomfaktor > 0 ? AktBild->zoomfaktor : 1.0;
    blatt->setFixedSize(rund(aufloesung.width() * zoom), rund(aufloesung.height() * zoom));
}

void BildEditor::resize_blatt()
{
    blattGroesse();
    Panel2->viewport()->update();
}

void BildEditor::show_bild(tBild *bild)
{
    // The scroll state goes into the picture being left, which must happen before AktBild changes.
    // When the same picture is shown again, its position is saved here and restored below.
    if (AktBild) {
        AktBild->PosX = Panel2->horizontalScrollBar()->value();
        AktBild->PosY = Panel2->verticalScrollBar()->value();
        AktBild->RangeX = Panel2->horizontalScrollBar()->maximum();
        AktBild->RangeY = Panel2->verticalScrollBar()->maximum();
    }
    tProjekt *p = projekt();
    if (!bild && p && !p->Bilder.empty())
        bild = static_cast<tBild *>(p->Bilder.front().get());
    // With neither a picture given nor one in the project, the picture open so far stays open.
    if (!bild)
        return;
    AktBild = bild;
    // Other methods divide by or multiply with this factor, so an unset one becomes 1 here.
    if (bild->zoomfaktor <= 0)
        bild->zoomfaktor = 1.0;
    Panel2->horizontalScrollBar()->setValue(0);
    Panel2->verticalScrollBar()->setValue(0);
    // A scroll bar clamps its value to its range, and the range follows the surface size. The
    // surface is therefore sized for the new picture before the stored position is set.
    blattGroesse();
    Panel2->horizontalScrollBar()->setValue(bild->PosX);
    Panel2->verticalScrollBar()->setValue(bild->PosY);
    // Forces blattPaint to recompose, since `vscreen` still holds the picture shown before.
    bild->changed = true;
    objListe->generate_objektliste(bild);
    generate_bildvarliste();
    blattPaint();
    emit UpdateButtons();
}

void BildEditor::popupZeigen(QPoint global)
{
    if (AktBild && !AdvPopupMenu1->isEmpty())
        AdvPopupMenu1->popup(global);
}

void BildEditor::bild_schliessen()
{
    // Cleared first, so that the rebuilds below see no picture and a later show_bild does not
    // write scroll values into one that is gone. Nothing is saved to the picture here.
    AktBild = nullptr;
    // A tool in progress is dropped as well: the next picture starts in selection mode with no
    // step taken.
    zustand.work_mode = BildEditorZustand::Auswahl;
    zustand.work_step = 0;
    objListe->generate_objektliste(nullptr);
    generate_bildvarliste();
    Label21->clear();
    blatt->update();
    emit UpdateButtons();
}

int BildEditor::markierteEntfernen(bool inGruppen)
{
    if (!AktBild)
        return 0;
    tProjekt *p = projekt();
    // The callback receives each object going away, to give up its bitmap uses and to make the
    // tree forget its pointer. The emptied nodes are dropped afterwards in one pass. Repainting is
    // left to the caller.
    const int weg = markierte_entfernen(AktBild->bildobjekte, inGruppen, [this, p](tGrafikobjekt &o) {
        if (p)
            BitmapNutzer::freigeben(o, *p);
        objListe->objektVergessen(o);
    });
    objListe->knotenOhneObjektEntfernen();
    return weg;
}

void BildEditor::blattPaint()
{
    // paint_locked holds painting back while the state is between two values, as in zoomSetzen.
    // The `changed` flag then stays set, so the next call that gets through still recomposes.
    if (zustand.paint_locked || !projekt() || !AktBild)
        return;
    Label12->setText(QString::number(rund(AktBild->zoomfaktor * 100)) + u'%');
    Label21->setText(AktBild->Bildname);
    // An empty picture has no object that could report a change, so it is recomposed on every
    // call. Otherwise one changed object is enough.
    bool neu = AktBild->changed || AktBild->bildobjekte.empty() || vscreen.isNull();
    for (const auto &o : AktBild->bildobjekte)
        neu = neu || o->changed;
    if (neu)
        zusammensetzen();
    AktBild->changed = false;
    blatt->update();
}

// Draws from back to front: the picture, the grid over it, then the selection rectangle, the
// crosshair and the figure being created. These helpers end up inside `vscreen`, so they move or
// vanish only when the image is composed again. Needs an open picture.
void BildEditor::zusammensetzen()
{
    const QSize aufloesung = terminal_aufloesung();
    // A null image has size 0 x 0, so the first call allocates it. After that it is replaced only
    // when the terminal resolution changes.
    if (vscreen.size() != aufloesung)
        vscreen = QImage(aufloesung, QImage::Format_RGB32);
    QPainter maler(&vscreen);
    TCanvas can(maler);
    AktBild->zeichnen(can);
    AktBild->grid(can, static_cast<int16_t>(optionen.RasterAbstand), static_cast<int16_t>(optionen.RasterAbstand),
                  optionen.RasterTyp == 1);
    if (zustand.rubberband_active)
        gummiband(can);
    fadenkreuz(can);
    if (zustand.work_step >= 1)
        gummifigur(can);
}

// Two passes, a solid black frame and a dotted white one over it, keep the rectangle visible on
// light and dark ground. The clear brush leaves the picture inside it untouched.
void BildEditor::gummiband(TCanvas &can)
{
    can.Brush.Style = TCanvas::bsClear;
    const auto &z = zustand;
    for (auto stil : {TCanvas::psSolid, TCanvas::psDot}) {
        can.Pen = {stil == TCanvas::psSolid ? 0u : 0xFFFFFFu, 1, stil, TCanvas::pmCopy};
        can.Rectangle(z.start_x, z.start_y, z.maus_x + 1, z.maus_y + 1);
    }
}

void BildEditor::fadenkreuz(TCanvas &can)
{
    const int x = zustand.maus_x;
    const int y = zustand.maus_y;
    auto kreuz = [&] {
        can.MoveTo(x, y - 7);
        can.LineTo(x, y + 8);
        can.MoveTo(x - 7, y);
        can.LineTo(x + 8, y);
    };
    // The XOR pass with white inverts the pixels below, so the cross stands out on black and white
    // alike. The dotted black pass then goes over it.
    can.Pen = {0xFFFFFF, 1, TCanvas::psSolid, TCanvas::pmXor};
    kreuz();
    can.Pen = {0, 1, TCanvas::psDot, TCanvas::pmCopy};
    kreuz();
}

// Previews the figure between the start point and the mouse, solid white first and dotted black
// over it. Modes without a case show no preview.
void BildEditor::gummifigur(TCanvas &can)
{
    const auto &z = zustand;
    can.Brush.Style = TCanvas::bsClear;
    for (auto stil : {TCanvas::psSolid, TCanvas::psDot}) {
        can.Pen = {stil == TCanvas::psSolid ? 0xFFFFFFu : 0u, 1, stil, TCanvas::pmCopy};
        switch (z.work_mode) {
        case 1:
            can.MoveTo(z.start_x, z.start_y);
            can.LineTo(z.maus_x, z.maus_y);
            break;
        case 2: case 6: case 7: case 17: case 18: case 19: case 20:
            can.Rectangle(z.start_x, z.start_y, z.maus_x, z.maus_y);
            break;
        case 3:
            // The start point is the centre, so the opposite corner is mirrored through it: with
            // start x 100 and mouse x 130 the ellipse runs from 70 to 130.
            can.Ellipse(2 * z.start_x - z.maus_x, 2 * z.start_y - z.maus_y, z.maus_x, z.maus_y);
            break;
        case 4: {
            const auto &p = z.polygonpunkte;
            // Draws the finished sides: at work_step 3 with three points these are 0 to 1 and 1 to
            // 2. The second bound protects against a point list shorter than the step count. The
            // open side to the mouse follows after the loop.
            for (int i = 0; i + 1 < z.work_step && i + 1 < static_cast<int>(p.size()); ++i) {
                can.MoveTo(p[i].x(), p[i].y());
                can.LineTo(p[i + 1].x(), p[i + 1].y());
            }
            can.MoveTo(z.start_x, z.start_y);
            can.LineTo(z.maus_x, z.maus_y);
            break;
        }
        default:
            break;
        }
    }
}

// Searches from the end of the list, where the top-most object lies, and stops at the first hit.
// Dereferences AktBild, so callers must have tested it.
tGrafikobjekt *BildEditor::oberstesObjekt(QPoint punkt) const
{
    auto &objekte = AktBild->bildobjekte;
    for (auto it = objekte.rbegin(); it != objekte.rend(); ++it)
        if ((*it)->getroffen(punkt.x(), punkt.y()))
            return it->get();
    return nullptr;
}

// Only ever sets the flag to true, so a redraw that the caller already wants is not lost.
void BildEditor::alleDemarkieren(bool &neuzeichnen)
{
    for (auto &o : AktBild->bildobjekte) {
        if (o->getmarkiert()) {
            o->setmarkiert(false);
            neuzeichnen = true;
        }
    }
}

// Shift toggles the object hit and leaves the other marks alone. A plain click on a marked object
// prepares a drag of all marked ones; on an unmarked object it marks that one only. A click that
// hits nothing starts the selection rectangle, and with Shift held the existing marks survive it.
void BildEditor::auswahlKlick(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool &neuzeichnen)
{
    auto &objekte = AktBild->bildobjekte;
    const int x = zustand.maus_x;
    const int y = zustand.maus_y;
    tGrafikobjekt *treffer = nullptr;
    if (shift & Qt::ShiftModifier) {
        for (auto it = objekte.rbegin(); it != objekte.rend() && !treffer; ++it) {
            tGrafikobjekt &o = **it;
            // Each object gets the press before its hit test, from the top down, and the loop ends
            // with the first hit. Objects below that one never see the press.
            o.HMouseDown(button, shift, x, y);
            if (o.getroffen(x, y)) {
                treffer = &o;
                o.setmarkiert(!o.getmarkiert());
                emit stilZeigen(&o);
                neuzeichnen = true;
            }
        }
    } else {
        treffer = oberstesObjekt({x, y});
        if (treffer)
            emit stilZeigen(treffer);
        if (treffer && treffer->getmarkiert()) {
            // The marked objects share the same starting point, so the later HMouseMove calls can
            // move them together.
            for (auto it = objekte.rbegin(); it != objekte.rend(); ++it) {
                if (!(*it)->getmarkiert())
                    continue;
                (*it)->MausL = true;
                (*it)->MausX = x;
                (*it)->MausY = y;
                (*it)->HMouseDown(button, shift, x, y);
            }
            // Remembers that this press may become a drag; blattMouseUp needs it to tell a move
            // from a mere click.
            m_gezogen = true;
        } else {
            alleDemarkieren(neuzeichnen);
            neuzeichnen = true;
            if (treffer) {
                treffer->setmarkiert(true);
                treffer->HMouseDown(button, shift, x, y);
                m_gezogen = true;
            }
        }
    }
    if (!treffer) {
        // Keeps ObjListeChange from marking objects while the rectangle is drawn. blattMouseUp
        // lifts it again when the rectangle ends.
        zustand.updatestop = true;
        zustand.rubberband_active = true;
        emit stilZeigen(nullptr);
    }
    // One corner of the selection rectangle, and the point blattMouseUp compares with to see
    // whether the mouse has moved.
    zustand.start_x = zustand.maus_x;
    zustand.start_y = zustand.maus_y;
}

// The point passed in is not used: the press counts at the position kept by the last move, which
// is already snapped. A right press cancels the current tool, and a left press in any creation
// mode takes the marks off.
void BildEditor::blattMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint)
{
    if (!AktBild)
        return;
    bool neuzeichnen = false;
    m_gezogen = false;
    if (button == Qt::LeftButton) {
        if (zustand.work_mode == BildEditorZustand::Auswahl)
            auswahlKlick(button, shift, neuzeichnen);
        else if (zustand.work_mode != BildEditorZustand::Abgebrochen)
            alleDemarkieren(neuzeichnen);
        emit markierungGeaendert();
    } else if (button == Qt::RightButton) {
        zustand.paint_locked = false;
        // The cancelled state lasts until the next left release, which returns to selection. That
        // one left click therefore neither selects nor creates.
        zustand.work_mode = BildEditorZustand::Abgebrochen;
    }
    if (neuzeichnen)
        blattPaint();
    emit UpdateButtons();
}

void BildEditor::hinweisSetzen(QPoint punkt)
{
    tGrafikobjekt *o = oberstesObjekt(punkt);
    if (!o)
        return;
    const int id = o->GetCursorId(punkt.x(), punkt.y());
    // An id of -1 keeps the arrow that blattMouseMove has just set.
    if (id != -1)
        blatt->setCursor(cursorSlot(id));
    QString hinweis = QStringLiteral("O: ") + o->name() + QChar(13) + QStringLiteral("N: ") + o->ObjName();
    if (tProjekt *p = projekt()) {
        for (const auto &v : p->variablen) {
            if (o->VariableUsed(v->VariablenIndex))
                hinweis += QChar(13) + QStringLiteral("V: ") + v->VariablenName + QStringLiteral(" [ ") +
                           BildVarList::adresstext(*v) + QStringLiteral(" ]");
        }
    }
    blatt->setToolTip(hinweis);
}

void BildEditor::blattMouseMove(Qt::KeyboardModifiers shift, QPoint punkt)
{
    if (!AktBild)
        return;
    // Both points are needed: the tool tip and its hit test follow the true pointer position,
    // while dragging, drawing and the label use the snapped one.
    const QPoint roh = bildpunkt(punkt);
    const QPoint maus = gefangen(roh, shift & Qt::ControlModifier);
    zustand.maus_x = static_cast<int16_t>(maus.x());
    zustand.maus_y = static_cast<int16_t>(maus.y());
    Label11->setText(positionstext(maus.x(), maus.y()));
    // With Shift held the marked objects get no moves, so a Shift click that toggles marks cannot
    // drag them.
    if (!(shift & Qt::ShiftModifier)) {
        auto &objekte = AktBild->bildobjekte;
        for (auto it = objekte.rbegin(); it != objekte.rend(); ++it)
            if ((*it)->getmarkiert())
                (*it)->HMouseMove(shift, maus.x(), maus.y());
    }
    blatt->setToolTip(QString());
    if (zustand.work_mode == BildEditorZustand::Auswahl) {
        blatt->setCursor(cursorSlot(3));
        but_pfeil->setChecked(true);
        hinweisSetzen(roh);
    } else if (zustand.work_mode != BildEditorZustand::Abgebrochen) {
        blatt->setCursor(cursorSlot(werkzeugCursor(zustand.work_mode)));
    }
    zustand.lastmaus_x = zustand.maus_x;
    zustand.lastmaus_y = zustand.maus_y;
    // The crosshair is part of `vscreen`, so each move has to recompose the image even if no
    // object changed.
    AktBild->changed = true;
    blattPaint();
}

void BildEditor::blattMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint punkt)
{
    if (!AktBild)
        return;
    const QPoint p = bildpunkt(punkt);
    // A drag of marked objects has pushed its undo snapshot by now.
    const bool verschoben = m_gezogen && !ErsteBewegung;
    m_gezogen = false;
    bool neuzeichnen = false;
    for (auto &o : AktBild->bildobjekte)
        neuzeichnen = o->HMouseUp(button, shift, p.x(), p.y()) || neuzeichnen;
    if (button == Qt::LeftButton) {
        if (zustand.work_mode == BildEditorZustand::Abgebrochen) {
            zustand.work_mode = BildEditorZustand::Auswahl;
        } else {
            for (auto &o : AktBild->bildobjekte)
                if (o->getmarkiert() && (zustand.maus_x != zustand.start_x || zustand.maus_y != zustand.start_y))
                    neuzeichnen = true;
            if (zustand.rubberband_active) {
                zustand.rubberband_active = false;
                const tpunkt ecke1{double(zustand.start_x), double(zustand.start_y)};
                // The first corner is the snapped start, the second the release point as it is,
                // without snapping. Objects that meet the rectangle are added to the marked ones;
                // none is unmarked here.
                const tpunkt ecke2{double(p.x()), double(p.y())};
                for (auto &o : AktBild->bildobjekte) {
                    if (o->intersect(ecke1, ecke2) && !o->getmarkiert()) {
                        o->setmarkiert(true);
                        neuzeichnen = true;
                    }
                }
                // Lifted before the signal, so that the tree follows the new marks with this block
                // already gone.
                zustand.updatestop = false;
                emit markierungGeaendert();
            }
        }
    }
    if (verschoben) {
        AktBild->changed = true;
        if (tProjekt *pr = projekt()) {
            pr->veraendert = true;
            bitmapsNeuBelegen(*pr);
        }
    }
    if (neuzeichnen)
        blattPaint();
    emit UpdateButtons();
    zustand.rubberband_active = false;
}

// Dragged or resized bitmap objects register their size anew, keeping
// their numbers where they can.
void BildEditor::bitmapsNeuBelegen(tProjekt &projekt)
{
    for (auto &o : AktBild->bildobjekte)
        if (o->getmarkiert()) {
            BitmapNutzer::freigeben(*o, projekt);
            BitmapNutzer::belegen(*o, projekt);
        }
}

// Opens the properties of the top-most object at the last mouse position. On empty ground the real
// release still arrives and ends the cancelled state; after a dialog dialogLoslassen does this
// instead.
void BildEditor::blattDblClick()
{
    emit UpdateButtons();
    zustand.work_mode = BildEditorZustand::Abgebrochen;
    if (!AktBild)
        return;
    tGrafikobjekt *o = oberstesObjekt({zustand.maus_x, zustand.maus_y});
    if (o)
        emit edit_objekt(o);
    // Set again because the handlers of edit_objekt run in between and may have changed the mode.
    zustand.work_mode = BildEditorZustand::Abgebrochen;
    zustand.work_step = 0;
    // AktBild is tested anew, as the handlers may have closed the picture. The object may have
    // been replaced too, so `o` is only compared with null and no longer dereferenced.
    if (o && AktBild)
        dialogLoslassen();
    blattPaint();
}

// The release of the second click went to the dialog: the press ends here,
// so that no object follows the mouse and the next click selects.
void BildEditor::dialogLoslassen()
{
    // blattMouseUp expects surface coordinates and divides by the zoom, so the stored picture
    // point is multiplied first: 50 at zoom 2 goes in as 100 and comes out as 50.
    const double zoom = AktBild->zoomfaktor;
    blattMouseUp(Qt::LeftButton, QGuiApplication::keyboardModifiers(),
                 QPoint(rund(zustand.maus_x * zoom), rund(zustand.maus_y * zoom)));
}

void BildEditor::ObjListeChange()
{
    // Either flag shows that the selection is being changed by code or during a selection
    // rectangle, not by the user, and must not mark anything.
    if (objListe->updatestop || zustand.updatestop || !AktBild)
        return;
    if (tGrafikobjekt *o = objListe->gewaehltesObjekt()) {
        o->setmarkiert(true);
        blattPaint();
        emit objektartZeigen(o);
    }
    emit UpdateButtons();
}

void BildEditor::ObjListeClick()
{
    tGrafikobjekt *gewaehlt = objListe->gewaehltesObjekt();
    if (!gewaehlt || !AktBild)
        return;
    const QList<QTreeWidgetItem *> knoten = objListe->alleKnoten();
    // Starts at 1, leaving out the first node. As the current item changes before the click is
    // reported, ObjListeChange may already have added the object; this loop then takes the other
    // marks away.
    for (qsizetype i = 1; i < knoten.size(); ++i)
        if (tGrafikobjekt *o = ObjListe::objekt(knoten[i]))
            o->setmarkiert(false);
    gewaehlt->setmarkiert(true);
    AktBild->changed = true;
    blattPaint();
    emit stilZeigen(gewaehlt);
    emit objektartZeigen(gewaehlt);
    emit UpdateButtons();
}

void BildEditor::ObjListeDblClick()
{
    if (!objListe->gewaehltesObjekt() || !AktBild)
        return;
    // The dialogs may replace an object; each node is read anew.
    for (qsizetype i = 1; i < objListe->alleKnoten().size(); ++i) {
        tGrafikobjekt *o = ObjListe::objekt(objListe->alleKnoten()[i]);
        if (!o || !o->getmarkiert())
            continue;
        emit edit_objekt(o);
        // The node is looked up again by its index, because the dialog may have replaced the
        // object or shortened the tree. Past the end there is nothing to show.
        if (tGrafikobjekt *danach = i < objListe->alleKnoten().size() ? ObjListe::objekt(objListe->alleKnoten()[i]) : nullptr) {
            const uint8_t art = danach->getkennung();
            if (art == 6 || art == 7 || (art >= 10 && art <= 12))
                emit objektartZeigen(danach);
        }
        blattPaint();
    }
    emit UpdateButtons();
}

void BildEditor::ObjListeEdited(QTreeWidgetItem *knoten, const QString &text)
{
    tGrafikobjekt *o = ObjListe::objekt(knoten);
    if (!o)
        return;
    o->Objektname = text;
    objListe->knotenAktualisieren(*o);
    // A rename is a change of the project that saving must not lose.
    if (tProjekt *p = projekt())
        p->veraendert = true;
}

void BildEditor::generate_bildvarliste()
{
    bildVarList->generate_bildvarliste(AktBild, projekt());
}

void BildEditor::BildVarListClickCell(int zeile, int)
{
    tProjekt *p = projekt();
    if (!AktBild || !p)
        return;
    // A row without a variable leaves the marks as they are; the surface is repainted all the
    // same.
    if (const tVariable *v = bildVarList->variable(zeile, *p)) {
        for (auto &o : AktBild->bildobjekte)
            o->SetMarkiertIfVariableUsed(v->VariablenIndex);
        emit markierungGeaendert();
    }
    AktBild->changed = true;
    blattPaint();
    emit UpdateButtons();
}

// Drops a tool in progress and returns to selection, since its half-drawn figure belongs to the
// old view. Needs an open picture, which both callers check.
void BildEditor::zoomSetzen(double faktor, bool hinein)
{
    zustand.work_step = 0;
    zustand.paint_locked = true;
    AktBild->zoomfaktor = faktor;
    Label12->setText(QString::number(rund(faktor * 100)) + u'%');
    blatt->setCursor(Qt::CrossCursor);
    zustand.work_mode = BildEditorZustand::Auswahl;
    zustand.paint_locked = false;
    QScrollBar *h = Panel2->horizontalScrollBar();
    QScrollBar *v = Panel2->verticalScrollBar();
    // Read before the surface is resized, because a smaller surface would already clamp the bars.
    // Doubling keeps the same picture corner in view: 150 at zoom 1 becomes 300 at zoom 2.
    const int hx = hinein ? h->value() * 2 : h->value() / 2;
    const int vy = hinein ? v->value() * 2 : v->value() / 2;
    blattGroesse();
    h->setValue(hx);
    v->setValue(vy);
    AktBild->changed = true;
    blattPaint();
}

void BildEditor::ToolButZoomOutClick()
{
    if (!AktBild)
        return;
    // From 1 the steps are 2, 4, 8 and 16. At the limit the click returns without resizing, and
    // the tool in progress is kept.
    if (AktBild->zoomfaktor >= 16)
        AktBild->zoomfaktor = 16;
    else
        zoomSetzen(AktBild->zoomfaktor * 2, true);
    ToolButzoomin->setDown(false);
}

void BildEditor::ToolButZoomInClick()
{
    if (!AktBild)
        return;
    if (AktBild->zoomfaktor <= 0.125)
        AktBild->zoomfaktor = 0.125;
    else
        zoomSetzen(AktBild->zoomfaktor / 2, false);
    ToolButzoomout->setDown(false);
}

void BildEditor::ToolButgridMouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        Grid1Click();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    optionen.RasterTyp = optionen.RasterTyp == 0 ? 1 : 0;
    // The checkable button has already toggled itself on the click, so its state is set from the
    // option, which alone decides. This raises no further clicked signal.
    toolbutgrid->setChecked(optionen.RasterTyp == 1);
    // The grid is drawn into `vscreen`, so without the flag blattPaint would only show the old
    // image again.
    if (AktBild)
        AktBild->changed = true;
    blattPaint();
}

void BildEditor::Grid1Click()
{
    {
        // The inner block destroys the dialog before the button and the surface take over the
        // options.
        TDialogOptionenDarstellung dialog(this);
        dialog.exec();
    }
    toolbutgrid->setChecked(optionen.RasterTyp == 1);
    if (AktBild)
        AktBild->changed = true;
    blattPaint();
}

void BildEditor::ToolButRulerClick()
{
    optionen.Scala = !optionen.Scala;
    toolbutruler->setChecked(optionen.Scala);
    resize_blatt();
}

// Returning true ends the handling of an event here, so neither the surface nor the grid button
// processes it again. Events of other objects and types go on to QWidget.
bool BildEditor::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == toolbutgrid && ereignis->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(ereignis)->button() == Qt::RightButton) {
        ToolButgridMouseUp(Qt::RightButton);
        return true;
    }
    if (objekt != blatt)
        return QWidget::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::Paint: {
        QPainter maler(blatt);
        maler.fillRect(blatt->rect(), Qt::white);
        // Without a picture, a project or a composed image the surface stays white. Otherwise the
        // whole image is stretched to the surface size, which is where the zoom takes effect.
        if (AktBild && projekt() && !vscreen.isNull())
            maler.drawImage(QRect(QPoint(0, 0), blatt->size()), vscreen);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(ereignis);
        blattMouseDown(m->button(), m->modifiers(), m->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(ereignis);
        blattMouseMove(m->modifiers(), m->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(ereignis);
        // Emitted before blattMouseUp, so the creation tools act while the mode and the start
        // point are still those of the press.
        if (m->button() == Qt::LeftButton)
            emit blattClick();
        blattMouseUp(m->button(), m->modifiers(), m->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        blattDblClick();
        return true;
    case QEvent::ContextMenu:
        popupZeigen(static_cast<QContextMenuEvent *>(ereignis)->globalPos());
        return true;
    default:
        return QWidget::eventFilter(objekt, ereignis);
    }
}
