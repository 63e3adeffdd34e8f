/*
 * Checks what keys set off in the main window: Enter opens the selected record, Delete removes it
 * or edits text, and arrows with Shift or Ctrl move marked objects in the picture editor. The
 * fixture fills a new project with one record per kind and selects row 0 on every page. The
 * parameter tables name a page twice, by its view constant and by its index into seiten(), and the
 * two must agree. Answers to questions are queued before the key is sent, while modal dialogs are
 * noted and closed by a timer that runs alongside.
 */
#include "HauptFensterUmgebung.h"

#include "AlarmSeite.h"
#include "BildEditor.h"
#include "BilderSeite.h"
#include "BenutzerSeite.h"
#include "GrafiklistenSeite.h"
#include "MeldungenSeite.h"
#include "THauptFenster.h"
#include "Tastenanschlag.h"
#include "TabellenSeiten.h"
#include "TextlistenSeite.h"
#include "VariablenSeite.h"

#include "tBild.h"           // editor/objects
#include "tObjektRechteck.h" // editor/objects

#include "tAlarm.h"       // editor/model
#include "tBenutzer.h"    // editor/model
#include "tGrafikliste.h" // editor/model
#include "tMeldung.h"     // editor/model
#include "tProjekt.h"     // editor/model
#include "tTextliste.h"   // editor/model
#include "tVariable.h"    // editor/model
#include "toptionen.h"    // editor/model

#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Watches for modal dialogs while it lives: notes each one's class and
// closes it.
class DialogWaechter {
public:
    DialogWaechter()
    {
        // The timer also fires inside a dialog's own event loop, so a dialog that blocks the key
        // call is still closed and the test goes on.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                // Noted before the dialog is rejected, because it may no longer exist afterwards.
                gesehen << QString::fromLatin1(d->metaObject()->className());
                d->reject();
            }
        });
        m_timer.start(5);
    }
    QStringList gesehen;

private:
    // Declared after `gesehen` and so destroyed first: no tick can write into a list that is
    // already gone.
    QTimer m_timer;
};

// A main window with a new project holding one record of each kind, each
// selected on its page.
class FensterTastenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: projekt() dereferences the project, and the records below are pushed
        // straight into it.
        fenster.Neu1->trigger();
        tProjekt &p = projekt();
        auto alarm = std::make_unique<tAlarm>();
        alarm->AlarmText = QStringLiteral("Motor");
        p.alarme.push_back(std::move(alarm));
        auto meldung = std::make_unique<tMeldung>();
        meldung->MeldeNummer = 1;
        meldung->MeldeText = QStringLiteral("Start");
        p.meldungen.push_back(std::move(meldung));
        auto variable = std::make_unique<tVariable>();
        variable->VariablenName = QStringLiteral("Drehzahl");
        variable->VariablenIndex = 1;
        p.variablen.push_back(std::move(variable));
        auto liste = std::make_unique<tTextliste>();
        liste->ListenName = QStringLiteral("Zustand");
        p.TextListen.push_back(std::move(liste));
        auto benutzer = std::make_unique<tBenutzer>();
        benutzer->Benutzername = QStringLiteral("Meier");
        p.Benutzer.push_back(std::move(benutzer));
        auto grafik = std::make_unique<tGrafikliste>();
        grafik->Name = QStringLiteral("Lampen");
        p.Grafiklisten.push_back(std::move(grafik));
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        // Comes after the records, which went into the model behind the window's back; the pages
        // need their rows before row 0 can be selected.
        fenster.show_projekt();
        for (ListenSeite *s : seiten())
            s->auswaehlen(0);
        fenster.show();
    }

    // Dereferences without a check, so use it only while a project is open.
    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    TabellenSeiten &t() { return *fenster.tabellen(); }
    // The order is a contract with the `seite` numbers of the parameter tables, 0 for alarms up to
    // 6 for pictures. A page inserted in the middle shifts every later index.
    std::vector<ListenSeite *> seiten()
    {
        return {t().alarme, t().meldungen, t().variablen, t().textlisten, t().benutzer, t().grafiklisten,
                fenster.bilderSeite()};
    }
    // A key pressed in `ziel` as the keyboard sends it.
    static void taste(QWidget *ziel, int key, Qt::KeyboardModifiers shift = Qt::NoModifier, bool wiederholt = false)
    {
        tasteAnschlagen(ziel, key, shift, wiederholt);
    }
    // A marked 10 x 10 rectangle in the open picture.
    tGrafikobjekt &rechteck(double links, double oben)
    {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(links, oben, links + 10, oben + 10);
        r->setmarkiert(true);
        AktBild->bildobjekte.push_back(std::move(r));
        // Taken from the list because `r` is empty after the move. The reference holds only as
        // long as the list keeps this very object; after an undo, read the object from the list
        // again.
        return *AktBild->bildobjekte.back();
    }
    void imEditor()
    {
        fenster.viewstate(THauptFenster::Bildeditor);
        ASSERT_NE(AktBild, nullptr);
        // Building the project may leave undo steps and a changed flag behind; both are reset so
        // that the tests can count from zero.
        AktBild->UnDo.clear();
        projekt().veraendert = false;
    }

    // Declared before the window, so it is set up before the window is built and outlives it.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
};

struct EnterFall {
    const char *name;
    uint16_t ansicht;
    int seite; // index into seiten()
    const char *dialog; // empty: none opens
};

class EnterTest : public FensterTastenTest, public ::testing::WithParamInterface<EnterFall> {};

TEST_P(EnterTest, OpensTheSelectedEntryOfItsPage)
{
    const EnterFall &f = GetParam();
    fenster.viewstate(f.ansicht);
    // Has to be running before the key is sent, since the dialog may open while the key is still
    // being handled.
    DialogWaechter waechter;
    taste(seiten()[size_t(f.seite)]->liste, Qt::Key_Return);
    // Leaves time for several 5 ms ticks, also in the cases where no dialog may turn up.
    QTest::qWait(30);
    // Joining catches surplus dialogs too: a second one would give "A,B", and any at all fails a
    // case that expects the empty text.
    EXPECT_EQ(waechter.gesehen.join(u','), QString::fromLatin1(f.dialog));
}

INSTANTIATE_TEST_SUITE_P(
    Seiten, EnterTest,
    ::testing::Values(EnterFall{"Alarms", THauptFenster::Alarme, 0, "TDialogAlarm"},
                      EnterFall{"Messages", THauptFenster::Meldungen, 1, "TDialogMeldung"},
                      EnterFall{"Variables", THauptFenster::Variablen, 2, "TDialogVariable"},
                      EnterFall{"TextLists", THauptFenster::Textlisten, 3, "TDialogTextliste"},
                      EnterFall{"Users", THauptFenster::Benutzer, 4, ""},
                      EnterFall{"GraphicLists", THauptFenster::Grafiklisten, 5, ""}),
    [](const ::testing::TestParamInfo<EnterFall> &info) { return std::string(info.param.name); });

TEST_F(FensterTastenTest, EnterOnThePicturePageOpensThePictureInTheEditor)
{
    fenster.viewstate(THauptFenster::Bilder);
    // Cleared so that the check below proves that Enter set the picture, not the setup.
    AktBild = nullptr;
    taste(fenster.bilderSeite()->liste, Qt::Key_Return);
    EXPECT_EQ(AktBild, projekt().Bilder.front().get());
    EXPECT_EQ(fenster.pagecontrol1->currentWidget(), fenster.TabBildedit);
}

struct LoeschFall {
    const char *name;
    uint16_t ansicht;
    int seite;
    // Also decides the expected number of questions: one if the row goes, none if it stays.
    bool geloescht;
};

class LoeschTest : public FensterTastenTest, public ::testing::WithParamInterface<LoeschFall> {};

TEST_P(LoeschTest, DeletesTheSelectedEntriesOfItsPage)
{
    const LoeschFall &f = GetParam();
    fenster.viewstate(f.ansicht);
    ListenSeite *seite = seiten()[size_t(f.seite)];
    // Cases that delete nothing leave this answer unused.
    umgebung.antworten.push_back(j_bk);
    taste(seite->liste, Qt::Key_Delete);
    EXPECT_EQ(seite->zeilen(), f.geloescht ? 0 : 1);
    EXPECT_EQ(umgebung.meldungen.size(), f.geloescht ? 1 : 0) << umgebung.meldungen.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Seiten, LoeschTest,
    ::testing::Values(LoeschFall{"Alarms", THauptFenster::Alarme, 0, true},
                      LoeschFall{"Messages", THauptFenster::Meldungen, 1, true},
                      LoeschFall{"Variables", THauptFenster::Variablen, 2, true},
                      LoeschFall{"TextLists", THauptFenster::Textlisten, 3, true},
                      LoeschFall{"UsersOnlyByTheirButton", THauptFenster::Benutzer, 4, false},
                      LoeschFall{"GraphicListsOnlyByTheirButton", THauptFenster::Grafiklisten, 5, false},
                      LoeschFall{"Pictures", THauptFenster::Bilder, 6, true}),
    [](const ::testing::TestParamInfo<LoeschFall> &info) { return std::string(info.param.name); });

TEST_F(FensterTastenTest, DeleteWhileAVariableNameIsEditedEditsTheText)
{
    fenster.viewstate(THauptFenster::Variablen);
    VariablenSeite &seite = *t().variablen;
    const QModelIndex zelle = seite.modell->index(0, 0);
    seite.liste->setCurrentIndex(zelle);
    seite.liste->edit(zelle);
    auto *editor = seite.liste->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(fenster.listedit);
    // With the cursor in front, Delete takes the "D" of "Drehzahl" and leaves "rehzahl".
    editor->setCursorPosition(0);
    // Queued although no question is expected: if the key did reach the record deletion, it would
    // be confirmed and the checks below would notice.
    umgebung.antworten.push_back(j_bk);
    taste(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QStringLiteral("rehzahl"));
    taste(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the list takes the text after the key
    EXPECT_FALSE(fenster.listedit);
    ASSERT_EQ(projekt().variablen.size(), 1u);
    EXPECT_EQ(projekt().variablen[0]->VariablenName, QStringLiteral("rehzahl"));
    EXPECT_TRUE(umgebung.meldungen.isEmpty());
}

TEST_F(FensterTastenTest, DeleteOnTheEditorPageHandsOverToTheDeleteCommand)
{
    imEditor();
    int befehle = 0;
    QObject::connect(fenster.bildEditor(), &BildEditor::objekteLoeschen, [&] { ++befehle; });
    taste(fenster.bildEditor()->blatt, Qt::Key_Delete);
    EXPECT_EQ(befehle, 1);
    // Without an open picture the key must not reach the command, so the count stays at 1.
    AktBild = nullptr;
    taste(fenster.bildEditor()->blatt, Qt::Key_Delete);
    EXPECT_EQ(befehle, 1);
}

// `danach` equal to `links` means that the object stays, and then neither an undo step nor a
// changed project is expected.
struct SchiebeFall {
    const char *name;
    double links;
    int key;
    Qt::KeyboardModifiers shift;
    double danach;
};

class SchiebeTest : public FensterTastenTest, public ::testing::WithParamInterface<SchiebeFall> {};

TEST_P(SchiebeTest, ArrowsMoveTheMarkedObjectsWithOneUndoStep)
{
    const SchiebeFall &f = GetParam();
    // The step of the Ctrl cases: a square at 619 moves to 629, its right edge then at 639. From
    // 620 it would reach 640, so it stays. Shift moves by 1 and stops at 1, not at 0.
    optionen.RasterAbstand = 10;
    imEditor();
    tGrafikobjekt &objekt = rechteck(f.links, 100);
    const bool bewegt = f.danach != f.links;
    taste(fenster.bildEditor()->blatt, f.key, f.shift);
    EXPECT_EQ(objekt.left, f.danach);
    EXPECT_EQ(AktBild->GetUndoCount(), bewegt ? 1 : 0);
    EXPECT_EQ(projekt().veraendert, bewegt);
}

// The terminal of a new project is 640 pixels wide; the squares are 10 wide.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchiebeTest,
    ::testing::Values(SchiebeFall{"ShiftLeftAtOneStays", 1, Qt::Key_Left, Qt::ShiftModifier, 1},
                      SchiebeFall{"ShiftLeftAtTwoMovesToOne", 2, Qt::Key_Left, Qt::ShiftModifier, 1},
                      SchiebeFall{"CtrlRightElevenFromTheEdgeMovesByTheGrid", 640 - 11 - 10, Qt::Key_Right,
                                  Qt::ControlModifier, 640 - 11},
                      SchiebeFall{"CtrlRightTenFromTheEdgeStays", 640 - 10 - 10, Qt::Key_Right, Qt::ControlModifier,
                                  640 - 10 - 10},
                      SchiebeFall{"ShiftAloneDoesNothing", 50, Qt::Key_Shift, Qt::ShiftModifier, 50},
                      SchiebeFall{"CtrlWithAnotherKeyDoesNothing", 50, Qt::Key_A, Qt::ControlModifier, 50},
                      SchiebeFall{"ArrowWithoutShiftOrCtrlDoesNothing", 50, Qt::Key_Left, Qt::NoModifier, 50}),
    [](const ::testing::TestParamInfo<SchiebeFall> &info) { return std::string(info.param.name); });

TEST_F(FensterTastenTest, AHeldArrowMovesUnderOneUndoStepAndEachPressAddsOne)
{
    imEditor();
    tGrafikobjekt &objekt = rechteck(50, 100);
    QWidget *blatt = fenster.bildEditor()->blatt;
    // Shift on its own, pressed and then repeating, must not open an undo step; the count of 1
    // below belongs to the arrow.
    taste(blatt, Qt::Key_Shift, Qt::ShiftModifier);
    taste(blatt, Qt::Key_Shift, Qt::ShiftModifier, true);
    taste(blatt, Qt::Key_Right, Qt::ShiftModifier);
    taste(blatt, Qt::Key_Right, Qt::ShiftModifier, true);
    taste(blatt, Qt::Key_Right, Qt::ShiftModifier, true);
    // One press and two repeats of one pixel each: 50 + 3.
    EXPECT_EQ(objekt.left, 53);
    EXPECT_EQ(AktBild->GetUndoCount(), 1);
    // A new press, not a repeat, so it gets an undo step of its own.
    taste(blatt, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(objekt.top, 101);
    EXPECT_EQ(AktBild->GetUndoCount(), 2);
    AktBild->UnDoPop();
    // Only the Down step is taken back: top returns from 101 to 100, while left keeps the 53 of
    // the held arrow. Read through the list, as the undo may have replaced the object.
    EXPECT_EQ(AktBild->bildobjekte.front()->top, 100);
    EXPECT_EQ(AktBild->bildobjekte.front()->left, 53);
}

TEST_F(FensterTastenTest, KeysDoNothingWithoutAProject)
{
    fenster.viewstate(THauptFenster::Alarme);
    ASSERT_TRUE(fenster.close_projekt());
    for (ListenSeite *s : seiten())
        EXPECT_EQ(s->zeilen(), 0) << s->liste->objectName().toStdString(); // no row outlives its record
    DialogWaechter waechter;
    // The handlers are called directly here, and the key has to come back unchanged from both,
    // which shows that they left it alone.
    int key = Qt::Key_Return;
    fenster.FormKeyPress(key);
    EXPECT_EQ(key, int(Qt::Key_Return));
    key = Qt::Key_Delete;
    fenster.FormKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, int(Qt::Key_Delete));
    // Gives a dialog opened late the chance to appear and be noted before the list is checked.
    QTest::qWait(20);
    EXPECT_TRUE(waechter.gesehen.isEmpty());
}

} // namespace
