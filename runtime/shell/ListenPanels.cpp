/*
 * Builds the three list panels and connects them with the project's alarm, history and message
 * lists. A list is given the size of its paint box and hands its finished image to its Owner
 * callback, which stores it in the box through bildZeigen(). Pointer events and the arrow buttons'
 * key codes go the other way, from panel to list. zeigen() switches between the picture and the
 * panels. alarmeVerbinden() or journalVerbinden() has to run before verbinden(), which can hook up
 * the acknowledgements only with a project; until then keys and redraws do nothing.
 */
#include "ListenPanels.h"

#include "Hauptzyklus.h"
#include "Knopfbilder.h"
#include "LaufzeitText.h"
#include "Rounding.h"
#include "SpsBereiche.h"
#include "SyntheticKeys.h"
#include "TAlarmHistory.h"
#include "TBetriebsMeldungen.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TZeichenblatt.h"
#include "tActiveAlarmList.h"
#include "tBildItem.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

#include <cstdlib>

namespace qvx::rt {

namespace {

// All in pixels. A panel consists of a header, an optional row of column titles, the box and the
// button column; Rand is the gap between neighbouring parts.
constexpr int KopfHoehe = 32;
constexpr int TitelHoehe = 24;
constexpr int Spalte = 100;  // the button column at the right
constexpr int Rand = 4;
constexpr int PfeilHoehe = 60;
constexpr int AktionHoehe = 52;
constexpr int SpurBreite = 16;
// Codes for the lists' key handlers. The arrow buttons and the acknowledge button pass them
// straight to a list, without a key event.
constexpr uint16_t Hoch = 324, Runter = 327, Enter = 329;
// The buttons' faces ($00BBGGRR) and their white pictures.
constexpr uint32_t Knopffarbe = 0x6F675B, KnopffarbeHot = 0x938D84, KnopffarbeGedrueckt = 0x4096EB;
const QColor Bildfarbe(Qt::white);

} // namespace

ListenPanels::ListenPanels(QWidget *form, const tSprache *sprache)
    : m_sprache(sprache)
{
    // Enter acknowledges the selected alarm, Delete every alarm on the alarm
    // panel and the whole list on the others; Print goes on to the next
    // panel, Esc back to the picture.
    const QImage quittieren = Knopfbilder::quittieren(Bildfarbe);
    const QImage alle = Knopfbilder::alleQuittieren(Bildfarbe);
    const QImage loeschen = Knopfbilder::loeschen(Bildfarbe);
    const QImage weiter = Knopfbilder::naechsteListe(Bildfarbe);
    const QImage zurueck = Knopfbilder::schliessen(Bildfarbe);
    // The order of the entries in a button list counts twice: anordnen() stacks the buttons from
    // top to bottom in it, and the assignments below pick them by index.
    m_alarm = panelAnlegen(form, {"Alarmpanel", "AlarmBox", "AlarmKopf", {}, "ButtonListUp", "ButtonListDown",
                                  {{"ImageButton4", quittieren}, {"ImageButton10", alle}, {"ImageButton7", weiter},
                                   {"ImageButton3", zurueck}},
                                  "Shape1", "Panel13"});
    m_historie = panelAnlegen(form, {"HistoryPanel", "HistoryBox", "Panel2",
                                     {{"Label9", 3}, {"Label10", 86}, {"Label11", 156}, {"Label12", 192}},
                                     "BtnHistoryUp", "BtnHistoryDown",
                                     {{"ImageButton15", loeschen}, {"ImageButton14", weiter}, {"ImageButton13", zurueck}},
                                     "Shape9", "Panel15"});
    m_meldung = panelAnlegen(form, {"MeldungsPanel", "MeldungBox", "Panel1",
                                    {{"Label13", 3}, {"Label14", 86}, {"Label15", 156}, {"Label16", 246}, {"Label17", 396}},
                                    "BtnMeldungUp", "BtnMeldungDown",
                                    {{"ImageButton9", loeschen}, {"ImageButton6", weiter}, {"ImageButton2", zurueck}},
                                    "Shape12", "Panel19"});
    // The public controls are aliases of the parts, picked by position. aktionen[0] of the alarm
    // panel is ImageButton4 because that is named first above; a button inserted in front of it
    // would shift the indexes that follow.
    Alarmpanel = m_alarm.panel, AlarmBox = m_alarm.box, AlarmKopf = m_alarm.kopf;
    ButtonListUp = m_alarm.hoch, ButtonListDown = m_alarm.runter;
    ImageButton4 = m_alarm.aktionen[0], ImageButton10 = m_alarm.aktionen[1];
    ImageButton7 = m_alarm.aktionen[2], ImageButton3 = m_alarm.aktionen[3];
    Shape1 = m_alarm.shape, Panel13 = m_alarm.track;
    HistoryPanel = m_historie.panel, HistoryBox = m_historie.box, Panel2 = m_historie.kopf;
    Label9 = m_historie.titel[0].first, Label10 = m_historie.titel[1].first;
    Label11 = m_historie.titel[2].first, Label12 = m_historie.titel[3].first;
    BtnHistoryUp = m_historie.hoch, BtnHistoryDown = m_historie.runter;
    ImageButton15 = m_historie.aktionen[0], ImageButton14 = m_historie.aktionen[1];
    ImageButton13 = m_historie.aktionen[2];
    Shape9 = m_historie.shape, Panel15 = m_historie.track;
    MeldungsPanel = m_meldung.panel, MeldungBox = m_meldung.box, Panel1 = m_meldung.kopf;
    Label13 = m_meldung.titel[0].first, Label14 = m_meldung.titel[1].first, Label15 = m_meldung.titel[2].first;
    Label16 = m_meldung.titel[3].first, Label17 = m_meldung.titel[4].first;
    BtnMeldungUp = m_meldung.hoch, BtnMeldungDown = m_meldung.runter;
    ImageButton9 = m_meldung.aktionen[0], ImageButton6 = m_meldung.aktionen[1];
    ImageButton2 = m_meldung.aktionen[2];
    Shape12 = m_meldung.shape, Panel19 = m_meldung.track;

    Panel2->setText(QStringLiteral(" Alarmhistorie"));
    Panel1->setText(QStringLiteral(" Betriebsmeldungen"));
    // The boxes' Enter and Leave events reach the lists through eventFilter().
    for (const Teile *t : {&m_alarm, &m_historie, &m_meldung})
        t->box->installEventFilter(this);
    // The Delete, Esc and Print buttons act as the keys; the others hand key codes to their list.
    for (TNewImageButton *b : {ImageButton10, ImageButton15, ImageButton9})
        connect(b, &QAbstractButton::clicked, this, [] { SyntheticKeys::click(Qt::Key_Delete); });
    for (TNewImageButton *b : {ImageButton3, ImageButton13, ImageButton2})
        connect(b, &QAbstractButton::clicked, this, [] { SyntheticKeys::click(Qt::Key_Escape); });
    for (TNewImageButton *b : {ImageButton7, ImageButton14, ImageButton6})
        connect(b, &QAbstractButton::clicked, this, [] { SyntheticKeys::click(Qt::Key_Print); });
    connect(ImageButton4, &QAbstractButton::clicked, this, [this] { listeTaste(Enter); });
    connect(ButtonListUp, &QAbstractButton::clicked, this, [this] { listeTaste(Hoch); });
    connect(ButtonListDown, &QAbstractButton::clicked, this, [this] { listeTaste(Runter); });
    connect(BtnHistoryUp, &QAbstractButton::clicked, this, [this] { historieTaste(Hoch); });
    connect(BtnHistoryDown, &QAbstractButton::clicked, this, [this] { historieTaste(Runter); });
    connect(BtnMeldungUp, &QAbstractButton::clicked, this, [this] { meldungTaste(Hoch); });
    connect(BtnMeldungDown, &QAbstractButton::clicked, this, [this] { meldungTaste(Runter); });
    // Needs Label9 to Label17, so it comes after the assignments above.
    texteSetzen();
}

// No widget is deleted by hand: the panels are children of the form, and Qt deletes children with
// their parent.
ListenPanels::~ListenPanels() = default;

// Creates one panel with its parts but without positions, which come from anordnen(). The parts
// are children of the panel, and the indicator is a child of the track, so hiding or showing the
// panel covers them all.
ListenPanels::Teile ListenPanels::panelAnlegen(QWidget *form, const Namen &n)
{
    Teile t;
    t.panel = new QFrame(form);
    t.panel->setObjectName(QString::fromLatin1(n.panel));
    t.panel->setAutoFillBackground(true);
    // The #name selector keeps the grey to the panel itself. A plain QFrame rule would reach the
    // child frames too, and the labels with them, since QLabel is a QFrame.
    t.panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: #C0C0C0; }").arg(QString::fromLatin1(n.panel)));
    // Hidden explicitly, so that the panel does not appear together with the form when that is
    // shown.
    t.panel->hide();
    t.box = new TPaintBox(QString::fromLatin1(n.box), t.panel);
    t.kopf = new QLabel(t.panel);
    t.kopf->setObjectName(QString::fromLatin1(n.kopf));
    t.kopf->setStyleSheet(QStringLiteral("background: #000080; color: white; font-weight: bold; font-size: 14pt;"));
    t.kopf->setAutoFillBackground(true);
    // The x goes into the pair with the label, because the title is placed later, in anordnen().
    for (const auto &[name, x] : n.titel) {
        auto *label = new QLabel(t.panel);
        label->setObjectName(QString::fromLatin1(name));
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        t.titel.emplace_back(label, x);
    }
    auto knopf = [&t](const char *name, const QImage &bild) {
        auto *b = new TNewImageButton(t.panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setColor(Knopffarbe);
        b->setColorHot(KnopffarbeHot);
        b->setColorDown(KnopffarbeGedrueckt);
        b->setPictureVertPos(TNewImageButton::gvpCenter);
        b->setPicture(bild);
        return b;
    };
    t.hoch = knopf(n.hoch, Knopfbilder::pfeil(Knopfbilder::Richtung::Hoch, Bildfarbe));
    t.runter = knopf(n.runter, Knopfbilder::pfeil(Knopfbilder::Richtung::Runter, Bildfarbe));
    for (const auto &[name, bild] : n.aktionen)
        t.aktionen.push_back(knopf(name, bild));
    t.track = new QFrame(t.panel);
    t.track->setObjectName(QString::fromLatin1(n.track));
    t.track->setFrameShape(QFrame::Panel);
    t.track->setFrameShadow(QFrame::Sunken);
    // A child of the track, so scrollPos() can count its position from the track's top edge.
    t.shape = new QFrame(t.track);
    t.shape->setObjectName(QString::fromLatin1(n.shape));
    t.shape->setAutoFillBackground(true);
    t.shape->setStyleSheet(QStringLiteral("background: #0072E5;"));
    return t;
}

// Lays out one panel in flaeche; the parts use the panel's own coordinates. An alarm panel of 800
// x 600 gets its box at 0, 32 with 696 x 568, the up button at 700, 32, the down button at 700,
// 332, the track at 742, 92 with 16 x 236, and four action buttons from y = 392.
void ListenPanels::anordnen(const Teile &t, const QRect &flaeche)
{
    t.panel->setGeometry(flaeche);
    const int w = flaeche.width();
    const int h = flaeche.height();
    t.kopf->setGeometry(0, 0, w, KopfHoehe);
    // Without column titles, as on the alarm panel, the box moves up into their row and starts at
    // 32 instead of 56.
    const int oben = KopfHoehe + (t.titel.empty() ? 0 : TitelHoehe);
    for (const auto &[label, x] : t.titel)
        label->setGeometry(x, KopfHoehe, std::max(0, w - x), TitelHoehe);
    const int spalte = w - Spalte;
    // The lower bounds of 1 keep the size from becoming zero or negative when the area is smaller
    // than the header and the button column.
    t.box->setGeometry(0, oben, std::max(1, spalte - Rand), std::max(1, h - oben));
    t.box->bildAnpassen();
    t.hoch->setGeometry(spalte, oben, Spalte, PfeilHoehe);
    // The action buttons are stacked up to the bottom edge: four need 4 * 52 = 208 pixels, so with
    // h = 600 they start at 392, 444, 496 and 548.
    int y = h - int(t.aktionen.size()) * AktionHoehe;
    for (TNewImageButton *b : t.aktionen) {
        b->setGeometry(spalte, y, Spalte, AktionHoehe - Rand);
        y += AktionHoehe;
    }
    // Worked out from h again, because y has reached the bottom edge after the loop. The down
    // button sits directly above the action buttons: 600 - 208 - 60 = 332.
    const int runterY = h - int(t.aktionen.size()) * AktionHoehe - PfeilHoehe;
    t.runter->setGeometry(spalte, runterY, Spalte, PfeilHoehe - Rand);
    // The track takes what is left between the arrow buttons, centred in the column, and ends Rand
    // pixels above the down button: 332 - 4 - 92 = 236 high.
    const int spurOben = oben + PfeilHoehe;
    t.track->setGeometry(spalte + (Spalte - SpurBreite) / 2, spurOben, SpurBreite,
                         std::max(1, runterY - Rand - spurOben));
}

// Without a language object the built-in standard text is used.
QString ListenPanels::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

// History and messages share the texts of their first two columns; the alarm panel has no column
// titles to set.
void ListenPanels::texteSetzen()
{
    Label9->setText(text(LaufzeitTexte::T10801));
    Label10->setText(text(LaufzeitTexte::T10802));
    Label11->setText(text(LaufzeitTexte::T10803));
    Label12->setText(text(LaufzeitTexte::T10804));
    Label13->setText(text(LaufzeitTexte::T10801));
    Label14->setText(text(LaufzeitTexte::T10802));
    Label15->setText(text(LaufzeitTexte::T10806));
    Label16->setText(text(LaufzeitTexte::T10807));
    Label17->setText(text(LaufzeitTexte::T10808));
}

// The Owner callbacks of the three lists end here. While m_malen is set, the image comes from a
// draw inside the box's own OnPaint; an update() then would schedule another paint from within the
// current one, and the box would go on repainting without end.
void ListenPanels::bildZeigen(TPaintBox *box, const QImage &bild)
{
    *box->bild() = bild;
    if (!m_malen)
        box->update();
}

// ---------------------------------------------------------------- hooking up the lists

void ListenPanels::alarmeVerbinden(tProjekt &projekt)
{
    // Set first, since the callbacks below use m_projekt without a null check. Only the address is
    // kept, so the project has to stay alive as long as they can be called.
    m_projekt = &projekt;
    tActiveAlarmList &liste = *projekt.ActiveAlarme;
    liste.Owner = [this](const QImage &bild) {
        bildZeigen(AlarmBox, bild);
        const tActiveAlarmList &l = *m_projekt->ActiveAlarme;
        // SelectedAlarm counts from 0 and the header from 1: index 2 in a list of five gives 3 and
        // 5.
        const QString kopf = prozent_zahl_einsetzen(text(LaufzeitTexte::T10810), 1, 0, l.SelectedAlarm + 1);
        AlarmKopf->setText(prozent_zahl_einsetzen(kopf, 1, 0, l.Count()));
    };
    liste.OnScrollPos = [this](int m, int s, int v) { scrollPos(Shape1, Panel13, m, s, v); };
    // A repaint has the list draw afresh for the box's current size. m_malen is set just for that
    // call, so the image coming back is stored without a request for another paint.
    AlarmBox->OnPaint = [this] {
        m_malen = true;
        AlarmDraw();
        m_malen = false;
    };
    AlarmBox->OnMouseDown = [this](auto, auto, int x, int y) { m_projekt->ActiveAlarme->MouseDown(x, y); };
    // m_malen is not set here, so an image delivered by this redraw also requests a repaint of the
    // box.
    AlarmBox->OnMouseMove = [this](auto, auto, int x, int y) {
        m_projekt->ActiveAlarme->MouseMove(x, y);
        AlarmDraw();
    };
    AlarmBox->OnMouseUp = [this](auto, auto, int x, int y) {
        m_projekt->ActiveAlarme->MouseUp(x, y);
        AlarmDraw();
    };

    // Wired like the alarm list, except that the callback for the title in Panel2 is set in
    // SetAlarmMessage().
    TAlarmHistory &historie = *projekt.AlarmHistory;
    historie.setSprache(m_sprache);
    historie.Owner = [this](const QImage &bild) { bildZeigen(HistoryBox, bild); };
    historie.OnScrollPos = [this](int m, int s, int v) { scrollPos(Shape9, Panel15, m, s, v); };
    HistoryBox->OnPaint = [this] {
        m_malen = true;
        SetAlarmMessage();
        m_malen = false;
    };
    HistoryBox->OnMouseDown = [this](auto, auto, int x, int y) { m_projekt->AlarmHistory->MouseDown(x, y); };
    HistoryBox->OnMouseMove = [this](auto, auto, int x, int y) {
        m_projekt->AlarmHistory->MouseMove(x, y);
        m_projekt->AlarmHistory->UpdateDisplay();
    };
    HistoryBox->OnMouseUp = [this](auto, auto, int x, int y) { m_projekt->AlarmHistory->MouseUp(x, y); };
}

void ListenPanels::journalVerbinden(tProjekt &projekt)
{
    m_projekt = &projekt;
    // Repeats the column titles from the constructor, so that they follow the texts m_sprache
    // gives by now.
    texteSetzen();
    TBetriebsMeldungen &journal = *projekt.BetriebsMeldungen;
    journal.Panel = [this](const QString &titel) { Panel1->setText(titel); };
    journal.Owner = [this](const QImage &bild) { bildZeigen(MeldungBox, bild); };
    journal.OnScrollPos = [this](int m, int s, int v) { scrollPos(Shape12, Panel19, m, s, v); };
    MeldungBox->OnPaint = [this] {
        m_malen = true;
        TBetriebsMeldungen &j = *m_projekt->BetriebsMeldungen;
        j.setWidth(MeldungBox->width());
        j.setHeight(MeldungBox->height());
        j.UpdateDisplay();
        m_malen = false;
    };
    MeldungBox->OnMouseDown = [this](auto, auto, int x, int y) { m_projekt->BetriebsMeldungen->MouseDown(x, y); };
    MeldungBox->OnMouseMove = [this](auto, auto, int x, int y) { m_projekt->BetriebsMeldungen->MouseMove(x, y); };
    MeldungBox->OnMouseUp = [this](auto, auto, int x, int y) { m_projekt->BetriebsMeldungen->MouseUp(x, y); };
}

void ListenPanels::verbinden(Hauptzyklus &zyklus, SpsBereiche &bereiche)
{
    // With m_projekt still null only the cycle is taken over and no acknowledgement callback is
    // set. The callback holds a reference to bereiche, which therefore has to live as long as the
    // list can call it.
    m_zyklus = &zyklus;
    if (m_projekt)
        m_projekt->ActiveAlarme->OnQuittierung = [&bereiche](int index) { bereiche.AlarmQuitierung(index); };
}

// Tells a list when the pointer enters or leaves its box. Other event types are ignored, as is
// everything before a project is connected.
bool ListenPanels::eventFilter(QObject *objekt, QEvent *event)
{
    const bool hinein = event->type() == QEvent::Enter;
    if (!m_projekt || (!hinein && event->type() != QEvent::Leave))
        return false;
    auto melden = [hinein](auto &liste) { hinein ? liste.MouseEnter() : liste.MouseLeave(); };
    if (objekt == AlarmBox)
        melden(*m_projekt->ActiveAlarme);
    else if (objekt == HistoryBox)
        melden(*m_projekt->AlarmHistory);
    else if (objekt == MeldungBox)
        melden(*m_projekt->BetriebsMeldungen);
    // false lets the box handle the event itself as well.
    return false;
}

// ---------------------------------------------------------------- showing

void ListenPanels::platzieren(const QRect &flaeche)
{
    for (const Teile *t : {&m_alarm, &m_historie, &m_meldung})
        anordnen(*t, flaeche);
}

// Children that set no cursor of their own show the panel's, so it is enough to set it there.
void ListenPanels::cursorZeigen(bool an)
{
    for (const Teile *t : {&m_alarm, &m_historie, &m_meldung})
        t->panel->setCursor(an ? Qt::ArrowCursor : Qt::BlankCursor);
}

bool ListenPanels::sichtbar() const
{
    // isHidden() tells the panel's own state. isVisible() would also be false for a switched-on
    // panel while the form itself is not shown.
    return !Alarmpanel->isHidden() || !HistoryPanel->isHidden() || !MeldungsPanel->isHidden();
}

void ListenPanels::nachVorne()
{
    for (const Teile *t : {&m_alarm, &m_historie, &m_meldung}) {
        if (!t->panel->isHidden())
            t->panel->raise();
    }
}

// The panels are compared with one and the same state, so at most one is shown, and Bild hides all
// three. Without a cycle the panels still switch, but neither the state nor the picture's sheet
// follows.
void ListenPanels::zeigen(Zustand zustand)
{
    if (m_zyklus) {
        m_zyklus->PanelZustand = zustand;
        if (tBildItem *bild = m_zyklus->aktuellesBild())
            bild->blatt->setVisible(zustand == Bild);
    }
    Alarmpanel->setVisible(zustand == Alarme);
    HistoryPanel->setVisible(zustand == Historie);
    MeldungsPanel->setVisible(zustand == Meldungen);
    nachVorne();
}

void ListenPanels::alarmpanelZeigen(bool an)
{
    if (an)
        ShowAlarmPanel();
    else
        ShowNormalPicture();
}

void ListenPanels::ShowNormalPicture()
{
    zeigen(Bild);
}

void ListenPanels::ShowAlarmPanel()
{
    zeigen(Alarme);
    AlarmDraw();
}

void ListenPanels::ShowHistoryPanel()
{
    zeigen(Historie);
    SetAlarmMessage();
}

void ListenPanels::ShowMeldungPanel()
{
    zeigen(Meldungen);
    if (m_projekt) {
        TBetriebsMeldungen &j = *m_projekt->BetriebsMeldungen;
        j.setWidth(MeldungBox->width());
        j.setHeight(MeldungBox->height());
        j.UpdateDisplay();
    }
}

// The size is handed over before each draw, since platzieren() may have changed the box since the
// last one.
void ListenPanels::AlarmDraw()
{
    if (!m_projekt)
        return;
    tActiveAlarmList &liste = *m_projekt->ActiveAlarme;
    liste.setWidth(AlarmBox->width());
    liste.setHeight(AlarmBox->height());
    liste.AlarmDraw();
}

void ListenPanels::SetAlarmMessage()
{
    if (!m_projekt)
        return;
    TAlarmHistory &historie = *m_projekt->AlarmHistory;
    historie.Panel = [this](const QString &titel) { Panel2->setText(titel); };
    historie.setWidth(HistoryBox->width());
    historie.setHeight(HistoryBox->height());
    historie.UpdateDisplay();
}

// ---------------------------------------------------------------- keys and indicators

void ListenPanels::AlarmHandle(uint16_t &action)
{
    if (m_projekt)
        m_projekt->ActiveAlarme->AlarmHandle(action);
}

// Takes the code by value: AlarmHandle() wants a reference it may write to, which the constants
// cannot give, and a change made there ends with this copy.
void ListenPanels::listeTaste(uint16_t code)
{
    AlarmHandle(code);
}

void ListenPanels::historieTaste(uint16_t code)
{
    if (m_projekt)
        m_projekt->AlarmHistory->AlarmHandle(code);
}

void ListenPanels::meldungTaste(uint16_t code)
{
    if (m_projekt)
        m_projekt->BetriebsMeldungen->MeldungenHandle(code);
}

// Scales the list's pixels to the track. With a track of 200, MaxHeight 1000, StartViewPos -250
// and ViewHeight 500 the factor is 0.2, which puts the indicator at y = 50 with a height of 100.
// The sign of StartViewPos does not matter, and an empty list with MaxHeight 0 uses the factor 1
// instead of dividing by zero.
void ListenPanels::scrollPos(QFrame *shape, QFrame *track, int MaxHeight, int StartViewPos, int ViewHeight)
{
    const double faktor = MaxHeight == 0 ? 1.0 : double(track->height()) / MaxHeight;
    shape->setGeometry(0, Rounding::halfEven32(std::abs(StartViewPos) * faktor), track->width(),
                       Rounding::halfEven32(faktor * ViewHeight));
}

} // namespace qvx::rt
