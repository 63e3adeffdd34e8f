// The communication debug panel offscreen: its listings, rows, user block,
// picture stepping, trace memo, closing and dragging.
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "TBildUmgebung.h"
#include "TDebugPanel.h"
#include "TSettings.h"
#include "Transferbloecke.h"
#include "tProjekt.h"
#include "tadrmaster.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace qvx::rt;

namespace {

// The PLC's user level as the transfer block gives it, in a project without users.
class Umgebung : public TBildUmgebung {
public:
    // Word 1 carries the level and other words read as 0, so a test changes the user's rights by
    // setting plcEbene between two clicks.
    uint16_t TransferblockLesen(int wort) const override { return wort == 1 ? plcEbene : 0; }
    uint16_t plcEbene = 0;
};

// Wires the panel to objects held in memory, with no communication thread: a test changes the
// project, exchange, cycle or settings directly, refreshes with DebugUpdate() or clicks a button,
// and reads the result back from the child widgets by their object names.
class DebugPanelTest : public ::testing::Test {
protected:
    DebugPanelTest()
    {
        TBildUmgebung::installieren(&umgebung);
        settings.DebugMode = true;
        // Pictures 1 to 3 land at places 0 to 2 of the index, which is the order the stepping
        // buttons walk through.
        for (uint16_t nummer : {1, 2, 3})
            bild(nummer);
        // The lambda captures the fixture and reads hb at the time of the call, so a test can set
        // hb after the panel has been connected.
        panel.verbinden({&exchange, &projekt, &zyklus, &settings, nullptr, [this] { return hb; }, {}});
        panel.schalten(true);
    }
    // The installed environment is a plain pointer to a member. It is taken out here because the
    // destructor body still runs before the members are destroyed.
    ~DebugPanelTest() override { TBildUmgebung::installieren(nullptr); }

    tBildItem &bild(uint16_t nummer)
    {
        auto b = std::make_unique<tBildItem>();
        b->Bildnummer = nummer;
        b->blatt = std::make_unique<TZeichenblatt>();
        // The index entry holds the place the picture is about to take, so it must be added before
        // the picture itself. Picture 3 gets {3, 2}; with the two lines swapped it would point one
        // past the end.
        projekt.BilderIdx.push_back({nummer, int(projekt.Bilder.size())});
        projekt.Bilder.push_back(std::move(b));
        return *projekt.Bilder.back();
    }
    QString zeilen(const char *memo) const
    {
        // The name must be that of an existing child, since the pointer from findChild is used
        // unchecked; a renamed widget crashes the test instead of failing an expectation.
        return panel.findChild<QPlainTextEdit *>(QString::fromLatin1(memo))->toPlainText();
    }
    QString label(const char *name) const { return panel.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    void klick(const char *knopf) { panel.findChild<QToolButton *>(QString::fromLatin1(knopf))->click(); }

    Umgebung umgebung;
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    // The declaration order matters: master and zyklus bind references to the members above them,
    // and the panel comes last so that it is destroyed before the objects it was given pointers
    // to.
    tadrmaster master{projekt, exchange, settings};
    testhilfe::Hauptform form;
    Transferbloecke transfer;
    Hauptzyklus zyklus{projekt, master, exchange, form, transfer, settings};
    int32_t hb = 0;
    TDebugPanel panel;
};

} // namespace

TEST_F(DebugPanelTest, ListsPendingOrdersAndStagedBlocksInTheControllersNotation)
{
    // Type 1 writes an address as two numbers of three digits, high part first: 10 and 5 become
    // 010,005. Type 0 below writes one number of five digits.
    projekt.SPSSteuerungsTyp = 1;
    exchange.queue(WriteOrder::Send, 10, 5, 1);
    PlcBlockTable tabelle{};
    tabelle[1] = PlcBlock{1, 0, 0, 3, 32};
    // Staged blocks show up in Memo3, apart from the pending orders in Memo1. The entry's 3 comes
    // out as the high address and its 32 as the length.
    exchange.stageBlocks(tabelle);
    panel.DebugUpdate();
    EXPECT_EQ(zeilen("Memo1"), "> A=010,005 [ 1]");
    EXPECT_EQ(zeilen("Memo3"), "<= A=003,000 L= 32");

    projekt.SPSSteuerungsTyp = 0;
    exchange.queue(WriteOrder::Send, 0, 40001 % 65536, 2);
    panel.DebugUpdate();
    // Nothing takes orders from the queue here, so the first one is still listed. In the flat
    // notation its high part 10 is dropped and only 00005 remains.
    EXPECT_EQ(zeilen("Memo1"), "> A=00005 [ 1]\n> A=40001 [ 2]");
    EXPECT_EQ(panel.findChild<QGroupBox *>("GroupBox2")->title(), " Dynamic Blocks ");
    EXPECT_EQ(panel.findChild<QGroupBox *>("GroupBox3")->title(), " Static Blocks ");
}

TEST_F(DebugPanelTest, ShowsTheLinksFiguresAndTheProcesssOwn)
{
    // The link's figures go in through updateHealth(), the visualisation's own through zyklus, and
    // one DebugUpdate() has to bring both into the rows. Numbers are right-aligned to eight places
    // after the colon.
    exchange.updateHealth([](PlcLinkHealth &h) {
        h.ThreadLaeuft = true;
        h.Zykluszeit = 420;
        h.Schrittzeit = 51;
        h.Schrittzaehler = 1234567;
        h.FehlerInFolge = 3;
        h.FehlerGesamt = 17;
    });
    zyklus.Hauptzykluszeit = 60;
    zyklus.FokusFeldNummer = 12;
    zyklus.AktBildNummer = 2;
    panel.DebugUpdate();
    EXPECT_EQ(label("L1"), "Data circle time     :     420 ms");
    EXPECT_EQ(label("L2"), "Protocol time        :      51 ms");
    EXPECT_EQ(label("L3"), "Visu circle time     :      60 ms");
    EXPECT_EQ(label("Label6"), "Protocol cycles      : 1234567");
    EXPECT_EQ(label("Label4"), "Error in a Row       :       3");
    EXPECT_EQ(label("Label5"), "Tatal error          :      17");
    EXPECT_EQ(label("AktEingabefeld"), "Input field Number   :      12 ");
    EXPECT_EQ(label("Label7"), "2");
    EXPECT_TRUE(panel.Shape3->property("gruen").toBool());
    EXPECT_TRUE(label("Label18").startsWith("Threads              : "));
    // The heading with its colon and blank is 23 characters long, so mid(23) leaves the number.
    // These figures depend on the machine and the moment, hence lower bounds instead of exact
    // values.
    EXPECT_GE(label("Label18").mid(23).trimmed().toInt(), 1);
    EXPECT_GE(label("Label19").mid(23).trimmed().toInt(), 3);
    EXPECT_GT(label("Label21").mid(23).remove(" kB").trimmed().toInt(), 0);
    EXPECT_EQ(panel.findChild<QLabel *>("Titel")->text(), " Statusanzeige");
    EXPECT_EQ(panel.Label1->font().family(), "Courier New");
}

TEST_F(DebugPanelTest, TheUserBlockWithoutUserCountsTheScreenOffTimeInSeconds)
{
    // The counter runs in tenths of a second and the row drops the remainder: 1234 is shown as 123
    // s.
    hb = 1234;
    panel.DebugUpdate();
    EXPECT_EQ(label("Label2"), "Logged in User       : \"---\"\nLevel of user        : ---\n"
                               "Auto Logout time     : --- s\nMonitor off in       :   123 s");
}

TEST_F(DebugPanelTest, PictureSteppingGoesRoundAndSkipsPicturesAboveTheUsersLevel)
{
    zyklus.AktBildNummer = 3;
    klick("ImageButton12");
    EXPECT_EQ(zyklus.AktBildNummer, 1) << "next on the last shows the first";
    klick("ImageButton11");
    EXPECT_EQ(zyklus.AktBildNummer, 3) << "previous on the first shows the last";
    EXPECT_EQ(label("Label7"), "3");

    // As the first place is index 0, the next picture is the one at index 1, which is number 2.
    zyklus.AktBildNummer = 99;  // not in the index: counts as the first place
    klick("ImageButton12");
    EXPECT_EQ(zyklus.AktBildNummer, 2);

    // Bilder[1] is picture 2. A smaller number means more rights here: with picture level 3, a
    // user at level 5 is led past it in both directions, while a user at level 2 gets to see it.
    projekt.Bilder[1]->BildUserAccess = true;
    projekt.Bilder[1]->BildUserLevel = 3;
    umgebung.plcEbene = 5;
    zyklus.AktBildNummer = 1;
    klick("ImageButton12");
    EXPECT_EQ(zyklus.AktBildNummer, 3) << "picture 2 is above the user's level";
    klick("ImageButton11");
    EXPECT_EQ(zyklus.AktBildNummer, 1);
    umgebung.plcEbene = 2;
    klick("ImageButton12");
    EXPECT_EQ(zyklus.AktBildNummer, 2);
}

TEST_F(DebugPanelTest, WithDebugModeOffNoRowChangesButTracesCollect)
{
    // This first refresh fills the rows, so that the comparison below is made against a real
    // listing and not an empty label.
    panel.DebugUpdate();
    const QString vorher = label("Label6");
    settings.DebugMode = false;
    exchange.updateHealth([](PlcLinkHealth &h) { h.Schrittzaehler = 99; });
    exchange.queue(WriteOrder::Send, 0, 7, 1);
    panel.DebugUpdate();
    EXPECT_EQ(label("Label6"), vorher);
    EXPECT_TRUE(zeilen("Memo1").isEmpty());
    // Trace lines go straight into the memo and do not depend on DebugMode, unlike the rows that
    // DebugUpdate() writes.
    panel.ComTaskDebug("Fetch Data OK");
    EXPECT_EQ(zeilen("DebugMemo"), "Fetch Data OK");
}

TEST_F(DebugPanelTest, TheTraceMemoKeepsTheLastThousandLines)
{
    // Lines are collected even while the panel is switched off. Of 1500 lines the oldest 500 fall
    // out, which leaves 501 to 1500.
    panel.schalten(false);
    for (int k = 1; k <= 1500; ++k)
        panel.ComTaskDebug(QStringLiteral("line %1").arg(k));
    const QStringList lines = zeilen("DebugMemo").split('\n');
    EXPECT_EQ(lines.size(), TDebugPanel::MaxTraceZeilen);
    EXPECT_EQ(lines.front(), "line 501");
    EXPECT_EQ(lines.back(), "line 1500");
}

TEST_F(DebugPanelTest, ClosingClearsDebugModeInMemoryOnly)
{
    testhilfe::Laufzeitumgebung u;
    QDir().mkpath(u.root.file(QStringLiteral("history")));
    TSettings gespeichert;
    // The stored file says DebugMode is on, so if closing the panel saved the settings, the bytes
    // compared at the end would differ.
    gespeichert.DebugMode = true;
    ASSERT_TRUE(settings_speichern(gespeichert));
    QFile datei(settings_datei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray vorher = datei.readAll();
    // Closed so that the same QFile can be opened again below and read from the start.
    datei.close();

    klick("ImageButton1");
    EXPECT_FALSE(settings.DebugMode);
    EXPECT_FALSE(panel.eingeschaltet());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(panel.isEnabled());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), vorher);
}

TEST_F(DebugPanelTest, TheLedBoxesShowTheLedWord)
{
    // 0x10003 has bits 0, 1 and 16 set: F1, F2 and the I LED light up, while bit 15, F16, stays
    // dark.
    panel.LEDsSetzen(0x10003);
    EXPECT_TRUE(panel.findChild<QCheckBox *>("f1led")->isChecked());
    EXPECT_TRUE(panel.findChild<QCheckBox *>("F2Led")->isChecked());
    EXPECT_FALSE(panel.findChild<QCheckBox *>("F16Led")->isChecked());
    EXPECT_TRUE(panel.findChild<QCheckBox *>("Iled")->isChecked());
}

TEST_F(DebugPanelTest, EitherBarDragsThePanelWithTheLeftButton)
{
    QWidget eltern;
    eltern.resize(1000, 800);
    // With a parent, pos() counts from the parent's corner, so the moves can be checked without a
    // window manager having a say.
    panel.setParent(&eltern);
    panel.move(100, 100);
    // The second bar starts where the first left the panel: from (100,100) to (130,120), then to
    // (160,140).
    for (QFrame *leiste : {panel.Panel5, panel.Panel9}) {
        const QPoint start = panel.pos();
        // The distance comes from the local points, (40,30) less (10,10); the global position is
        // left at zero in all of these events. sendEvent() delivers at once, so the position can
        // be checked straight afterwards.
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent zug(QEvent::MouseMove, QPointF(40, 30), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(40, 30), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(leiste, &druck);
        QCoreApplication::sendEvent(leiste, &zug);
        QCoreApplication::sendEvent(leiste, &los);
        EXPECT_EQ(panel.pos(), start + QPoint(30, 20));
        EXPECT_FALSE(panel.DebugMausState);
    }
    QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    // A press with the right button must not begin a drag, so the drag state stays false.
    QCoreApplication::sendEvent(panel.Panel5, &rechts);
    EXPECT_FALSE(panel.DebugMausState);
    // A QWidget deletes its children when it is destroyed. The panel is a member of the fixture,
    // so it has to leave the local parent before that parent goes out of scope.
    panel.setParent(nullptr);
}
