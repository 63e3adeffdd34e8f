// The list panels on the real main form: the alarm header, switching between
// panels and the picture, the scroll indicators, the picture number the PLC
// sees, and the error panel dragged by its title.
#include "Hauptzyklus.h"
#include "ListenPanels.h"
#include "ShellTestHilfen.h"
#include "SpsBereiche.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TZeichenblatt.h"
#include "tActiveAlarmList.h"
#include "tBildItem.h"
#include "tProjekt.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace qvx::rt;
using testhilfe::zieldatei;

namespace {

// Builds the whole main form on a small project with one empty picture and twelve alarms. The raw
// pointers panels and zyklus come from the form and are good only until TearDown resets it.
class Panels : public ::testing::Test {
protected:
    void SetUp() override
    {
        u.shell.running = false;
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QStringList zeilen{QStringLiteral("-(Startbild;1)"), QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
                           QStringLiteral("-(Picture;1)")};
        // arg(n) fills both places marked %1, so alarm 0 has the text "Alarm 0" and the last one
        // is "Alarm 11".
        for (int n = 0; n < 12; ++n)
            zeilen << QStringLiteral("-(Alarm;%1;\"SYS_0816.FON\";12;\"Alarm %1\")").arg(n);
        zieldatei(u.root, QStringLiteral("PROJECT.RUN"), zeilen);
        zieldatei(u.root, QStringLiteral("1.pic"),
                  {QStringLiteral("-(Picture;1;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});
        // The project files have to be on disk before the form is built from them. The events
        // queued by its construction are worked off before the tests look at it.
        form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
        QCoreApplication::processEvents();
        panels = form->panels();
        zyklus = form->zyklus();
    }
    void TearDown() override { form.reset(); }

    bool bildSichtbar() const { return zyklus->aktuellesBild()->blatt->visible(); }

    testhilfe::Laufzeitumgebung u;
    std::unique_ptr<TRTMain> form;
    ListenPanels *panels = nullptr;
    Hauptzyklus *zyklus = nullptr;
};

// Sends one mouse event straight to the widget; sendEvent returns only after it is handled, so the
// result can be checked at once. As Qt does it, a move names no causing button but lists the held
// one, and a release lists none as held. The point is in the widget's own coordinates at the
// moment of sending.
void maus(QWidget *w, QEvent::Type art, QPoint p, Qt::MouseButton knopf)
{
    const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf);
    QMouseEvent e(art, QPointF(p), w->mapToGlobal(QPointF(p)), art == QEvent::MouseMove ? Qt::NoButton : knopf,
                  gedrueckt, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(Panels, TheAlarmHeaderCountsTheSelectedEntryAndAll)
{
    for (int n = 0; n < 12; ++n)
        form->bereiche()->AlarmEnable(n);
    tActiveAlarmList &liste = *form->projekt()->ActiveAlarme;
    ASSERT_EQ(liste.Count(), 12);
    // The index counts from 0 and the header from 1, so index 2 of 12 entries reads "3/12".
    liste.SelectedAlarm = 2;
    panels->ShowAlarmPanel();
    EXPECT_EQ(panels->AlarmKopf->text(), QStringLiteral(" aktive Alarme (3/12)"));
    EXPECT_EQ(liste.Width(), panels->AlarmBox->width());
    // The buttons beside the list hand their key codes to it.
    panels->ButtonListDown->click();
    EXPECT_EQ(panels->AlarmKopf->text(), QStringLiteral(" aktive Alarme (4/12)"));
    // From index 3, which the header shows as 4, two clicks up lead to index 1.
    panels->ButtonListUp->click();
    panels->ButtonListUp->click();
    EXPECT_EQ(liste.SelectedAlarm, 1);
}

TEST_F(Panels, OnePanelAtATimeAndThePictureHiddenBehindIt)
{
    panels->ShowAlarmPanel();
    // The state is 1 for the alarms, 2 for the history, 3 for the operating messages and 0 for the
    // picture, as the checks below show.
    EXPECT_EQ(zyklus->PanelZustand, 1);
    // isHidden asks about the panel's own flag, so the answer does not depend on whether the form
    // itself is on the screen.
    EXPECT_FALSE(panels->Alarmpanel->isHidden());
    EXPECT_FALSE(bildSichtbar());
    panels->ShowHistoryPanel();
    EXPECT_EQ(zyklus->PanelZustand, 2);
    EXPECT_TRUE(panels->Alarmpanel->isHidden());
    EXPECT_FALSE(panels->HistoryPanel->isHidden());
    EXPECT_EQ(panels->Panel2->text(), QStringLiteral(" Alarmhistorie (0)"));
    EXPECT_EQ(panels->Label12->text(), QStringLiteral("Alarmtext"));
    EXPECT_TRUE(form->listenpanelSichtbar());
    form->Laufzeitfunktion(4);
    EXPECT_EQ(zyklus->PanelZustand, 3);
    EXPECT_TRUE(panels->HistoryPanel->isHidden());
    EXPECT_FALSE(panels->MeldungsPanel->isHidden());
    // Only the start is compared, which leaves the number of messages open.
    EXPECT_TRUE(panels->Panel1->text().startsWith(QStringLiteral(" Betriebsmeldungen (")));
    panels->ShowNormalPicture();
    EXPECT_EQ(zyklus->PanelZustand, 0);
    EXPECT_FALSE(form->listenpanelSichtbar());
    EXPECT_TRUE(bildSichtbar());
}

TEST_F(Panels, ThePlcSeesPictureZeroWhileAPanelIsUp)
{
    form->Laufzeitfunktion(3);
    // The timer's slot is called directly, so the number is up to date without waiting for a tick.
    form->Timer1Timer();
    EXPECT_EQ(zyklus->PLCBildIst, 0);
    panels->ShowNormalPicture();
    form->Timer1Timer();
    // Back on the start picture, the number is 1 again.
    EXPECT_EQ(zyklus->PLCBildIst, 1);
}

TEST_F(Panels, TheScrollIndicatorMovesInItsTrack)
{
    QFrame *spur = panels->Panel15;
    // With a track 100 pixels high, top and height read as percentages of the list: an offset of
    // -100 and a view of 100 in a list of 400 give 25 and 25.
    spur->resize(16, 100);
    const struct {
        const char *name;
        int gesamt, versatz, sicht;
        int top, hoehe;
    } faelle[] = {
        {"no higher than its view: the whole track", 300, 0, 300, 0, 100},
        {"an empty list", 0, 0, 100, 0, 100},
        {"halves to even, down", 400, -2, 2, 0, 0},   // 0.5 and 0.5
        {"halves to even, up", 400, -6, 6, 2, 2},     // 1.5 and 1.5
        {"a quarter down", 400, -100, 100, 25, 25},
    };
    for (const auto &f : faelle) {
        // The same indicator is used for every row, so each call has to set both its position and
        // its height, whatever the row before left.
        ListenPanels::scrollPos(panels->Shape9, spur, f.gesamt, f.versatz, f.sicht);
        EXPECT_EQ(panels->Shape9->geometry(), QRect(0, f.top, 16, f.hoehe)) << f.name;
    }
}

TEST_F(Panels, TheErrorPanelFollowsADragOfItsTitle)
{
    form->fehlerpanelZeigen(QStringLiteral("keine Verbindung"));
    QWidget *titel = form->Panel11;
    // Read after the panel is shown, so that showing it cannot count as part of the drag.
    const QPoint vorher = form->ErrorPanel->pos();
    maus(titel, QEvent::MouseButtonPress, {10, 5}, Qt::RightButton);
    maus(titel, QEvent::MouseMove, {30, 5}, Qt::RightButton);
    maus(titel, QEvent::MouseButtonRelease, {30, 5}, Qt::RightButton);
    EXPECT_EQ(form->ErrorPanel->pos(), vorher);  // another button does nothing
    maus(titel, QEvent::MouseButtonPress, {10, 5}, Qt::LeftButton);
    maus(titel, QEvent::MouseMove, {40, 25}, Qt::LeftButton);
    // The panel has followed by (30, 20), so (10, 5) in the title is now the same point on the
    // screen as (40, 25) was before the move.
    maus(titel, QEvent::MouseButtonRelease, {10, 5}, Qt::LeftButton);
    // The shift is the move less the press: 40 - 10 and 25 - 5.
    EXPECT_EQ(form->ErrorPanel->pos(), vorher + QPoint(30, 20));
    // A move after the release must find no drag still going on.
    maus(titel, QEvent::MouseMove, {50, 50}, Qt::NoButton);
    EXPECT_EQ(form->ErrorPanel->pos(), vorher + QPoint(30, 20));
}

namespace {

// Pixels of the painted button that differ clearly from its face colour.
int bildpunkte(TNewImageButton *b)
{
    const QImage bild = b->Bild();
    const QColor gesicht = TNewImageButton::farbe(b->Color());
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // The comparison binds tighter than +=, so each pixel adds 1 or 0. The three channel
            // differences are summed: against a face of 192, 192, 192, black differs by 576 and
            // counts, while white with 189 and a grey of 128 with 192 do not, which keeps light
            // and shaded edges of that kind out.
            anzahl += std::abs(c.red() - gesicht.red()) + std::abs(c.green() - gesicht.green()) +
                          std::abs(c.blue() - gesicht.blue()) > 200;
        }
    return anzahl;
}

} // namespace

TEST_F(Panels, EveryButtonOfThePanelsShowsThePictureOfItsFunction)
{
    // Gives the panels their layout first, as the geometry checks below need it.
    panels->platzieren(QRect(0, 0, 800, 480));
    const struct {
        const char *panel;
        std::vector<TNewImageButton *> knoepfe;  // up, down, then the actions
    } faelle[] = {
        {"alarms",
         {panels->ButtonListUp, panels->ButtonListDown, panels->ImageButton4, panels->ImageButton10, panels->ImageButton7,
          panels->ImageButton3}},
        {"history",
         {panels->BtnHistoryUp, panels->BtnHistoryDown, panels->ImageButton15, panels->ImageButton14,
          panels->ImageButton13}},
        {"messages",
         {panels->BtnMeldungUp, panels->BtnMeldungDown, panels->ImageButton9, panels->ImageButton6,
          panels->ImageButton2}},
    };
    for (const auto &f : faelle) {
        QWidget *panel = f.knoepfe.front()->parentWidget();
        // A button added to a panel but not to the table above makes this fail, so none escapes
        // the checks.
        EXPECT_EQ(panel->findChildren<TNewImageButton *>().size(), f.knoepfe.size()) << f.panel;
        for (size_t i = 0; i < f.knoepfe.size(); ++i) {
            TNewImageButton *b = f.knoepfe[i];
            const QString name = b->objectName();
            EXPECT_FALSE(b->Picture().isNull()) << f.panel << " " << name.toStdString();
            // A button painted in its face colour alone would give 0.
            EXPECT_GT(bildpunkte(b), 80) << "the picture stands out from the face: " << name.toStdString();
            // A button's geometry is relative to its parent, the panel, so it can be held against
            // the panel's own rectangle; contains asks for the whole button to lie inside.
            EXPECT_TRUE(panel->rect().contains(b->geometry())) << name.toStdString();
            // Comparing with the earlier buttons only takes each pair once: 15 pairs for six
            // buttons, 10 for five.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(b->Picture(), f.knoepfe[j]->Picture())
                    << f.panel << ": " << name.toStdString() << " looks like " << f.knoepfe[j]->objectName().toStdString();
        }
    }
    // The same key has the same picture on every panel; Delete acknowledges
    // every alarm on the alarm panel and deletes the list on the others.
    EXPECT_EQ(panels->ImageButton3->Picture(), panels->ImageButton13->Picture());
    // Together with the line above, this makes the pictures of all three Delete buttons equal.
    EXPECT_EQ(panels->ImageButton13->Picture(), panels->ImageButton2->Picture());
    EXPECT_EQ(panels->ImageButton7->Picture(), panels->ImageButton6->Picture());
    EXPECT_EQ(panels->ImageButton15->Picture(), panels->ImageButton9->Picture());
    // These two must differ although both stand third in their panel's row of the table.
    EXPECT_NE(panels->ImageButton10->Picture(), panels->ImageButton15->Picture());
}
