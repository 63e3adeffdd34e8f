// The user-panel tool in a shown main window (dialog, two clicks) and the
// properties dialogs of user panels and touch areas with undo.
#include "HauptFensterUmgebung.h"

#include "BildBefehle.h"
#include "BildEditor.h"
#include "BildWerkzeuge.h"
#include "BilderSeite.h"
#include "BlattMaus.h"
#include "THauptFenster.h"

#include "TFarbauswahlBox.h"       // editor/objects/dialogs
#include "tDialogObjektBenutzer.h" // editor/objects/dialogs
#include "TDialogObjektTouchfeld.h" // editor/objects/dialogs
#include "tBild.h"                 // editor/objects
#include "tObjektBenutzer.h"       // editor/objects
#include "tObjektTouchfeld.h"      // editor/objects

#include "tProjekt.h"  // editor/model
#include "toptionen.h" // editor/model

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Fixture with a shown picture in which the tests place objects by clicks or insert them directly.
// It changes the global options and puts them back afterwards.
class BenutzerWerkzeug : public ::testing::Test {
protected:
    BenutzerWerkzeug()
    {
        // Set before the window is built. The tests rely on corners landing exactly on the clicked
        // coordinates.
        optionen.FangTyp = 0;
        fenster = std::make_unique<THauptFenster>();
        bild = neuesBildZeigen(*fenster);
    }
    ~BenutzerWerkzeug() override
    {
        // The window goes before the options are restored, so nothing its destruction writes to
        // the global can outlast the test.
        fenster.reset();
        optionen = m_optionen;
    }

    BildEditor &editor() { return *fenster->bildEditor(); }

    // Returns the object's project record as one string, which makes a full comparison of its
    // state possible. The callback overwrites z, so the helper suits objects that write a single
    // record.
    QString satz(tGrafikobjekt &o)
    {
        QString z;
        o.V7SaveToProjekt([&](const QString &s) { z = s; });
        return z;
    }

    // Declared first, so the copy is taken before the environment and the constructor body can
    // change the global.
    toptionen m_optionen = optionen;
    HauptFensterUmgebung umgebung;
    std::unique_ptr<THauptFenster> fenster;
    tBild *bild = nullptr;
};

} // namespace

TEST_F(BenutzerWerkzeug, APanelFromTheToolWritesTheToolsDefaultsAndItsTwoCorners)
{
    // The handler is set up before the command that opens the dialog, because it has to operate
    // the dialog while the command is still running.
    beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) {
        EXPECT_TRUE(d.AdvOfficeCheckBox1->isChecked());
        d.okKnopf()->click();
    });
    befehlAusloesen(&editor(), "AdvToolBarButton6");
    EXPECT_EQ(editor().zustand.work_mode, 19);
    blattKlicken(editor().blatt, {10, 10});
    // The first click fixes one corner and adds nothing yet; the second click completes the panel.
    EXPECT_TRUE(bild->bildobjekte.empty());
    blattKlicken(editor().blatt, {250, 40});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    // The clicked corners appear in the record as 10;10;250;40, and the remaining values come from
    // the dialog accepted without changes.
    EXPECT_EQ(satz(*bild->bildobjekte[0]),
              R"(-ObjektBenutzerPanel("";0;0;0;10;10;250;40;15780518;0;16777215;0;0;"Tahoma";True;15780518;15780518;8388608;"Tahoma"))");
    EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
    // Dialog and both clicks together make one undo step.
    EXPECT_EQ(bild->GetUndoCount(), 1);
}

TEST_F(BenutzerWerkzeug, ACancelledDialogPlacesNothing)
{
    beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) { d.abbruchKnopf()->click(); });
    befehlAusloesen(&editor(), "AdvToolBarButton6");
    EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
    // Besides leaving the placing mode, cancel has to drop the prepared object, or a later click
    // could still place it.
    EXPECT_EQ(editor().werkzeuge->wartendesObjekt(), nullptr);
}

TEST_F(BenutzerWerkzeug, ThePropertiesDialogChangesThePanelAndOneUndoTakesItBack)
{
    beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) { d.okKnopf()->click(); });
    befehlAusloesen(&editor(), "AdvToolBarButton6");
    blattKlicken(editor().blatt, {20, 100});
    blattKlicken(editor().blatt, {200, 130});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    // The name is set directly and adds no undo step, so the record and the count taken next are
    // the baseline for both dialog runs.
    bild->bildobjekte[0]->Objektname = QStringLiteral("Anzeige");
    const QString vorher = satz(*bild->bildobjekte[0]);
    const int undo = bild->GetUndoCount();

    beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) {
        // The box is changed before cancelling, so the test would notice a dialog that writes to
        // the object at once.
        d.AdvOfficeCheckBox1->click();
        d.abbruchKnopf()->click();
    });
    editor().befehle->edit_objekt(bild->bildobjekte[0].get());
    EXPECT_EQ(satz(*bild->bildobjekte[0]), vorher);
    EXPECT_EQ(bild->GetUndoCount(), undo);

    beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) {
        d.AdvOfficeCheckBox1->click();
        // The signal is emitted by hand because QComboBox sends activated for a user's choice, not
        // for a changed index. The entry after EigeneFarbe is the transparent one, expected below
        // as 0x1FFFFFFF.
        emit d.AdvColorSelector7->activated(TFarbauswahlBox::EigeneFarbe + 1);
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(bild->bildobjekte[0].get());
    auto &panel = dynamic_cast<tObjektBenutzer &>(*bild->bildobjekte[0]);
    EXPECT_FALSE(panel.ZeigeEbene);
    EXPECT_EQ(panel.FillColor, 0x1FFFFFFFu);
    EXPECT_EQ(bild->GetUndoCount(), undo + 1);
    befehlAusloesen(&editor(), "ToolButUndo");
    // The object is fetched from the picture again, since undo need not keep the instance that
    // panel refers to.
    EXPECT_EQ(satz(*bild->bildobjekte[0]), vorher);
}

TEST_F(BenutzerWerkzeug, TheTouchAreaDialogChangesNothingOnCancelAndOneUndoTakesBackItsOk)
{
    auto neu = std::make_unique<tObjektTouchfeld>();
    neu->left = 100;
    neu->top = 80;
    neu->Objektname = QStringLiteral("Start");
    neu->NeuBerechnen();
    auto &feld = *neu;
    // Inserted without the tool, so the undo count read below does not include the area's
    // creation.
    bild->bildobjekte.push_back(std::move(neu));
    const QString vorher = satz(feld);
    const int undo = bild->GetUndoCount();

    beimDialog<TDialogObjektTouchfeld>([](TDialogObjektTouchfeld &d) {
        d.AdvEdit1->setText(QStringLiteral("Weg"));
        d.AdvSpinEdit2->setValue(90);
        d.abbruchKnopf()->click();
    });
    editor().befehle->edit_objekt(&feld);
    EXPECT_EQ(satz(feld), vorher);
    EXPECT_EQ(bild->GetUndoCount(), undo);

    beimDialog<TDialogObjektTouchfeld>([](TDialogObjektTouchfeld &d) {
        d.AdvEdit1->setText(QStringLiteral("Stopp"));
        d.AdvSpinEdit2->setValue(90);
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(&feld);
    EXPECT_EQ(feld.Objektname, "Stopp");
    // The 90 entered in AdvSpinEdit2 arrives as the width; the cancelled run above entered the
    // same 90 without effect.
    EXPECT_EQ(feld.width, 90);
    EXPECT_EQ(bild->GetUndoCount(), undo + 1);
    befehlAusloesen(&editor(), "ToolButUndo");
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(satz(*bild->bildobjekte[0]), vorher);
}

TEST_F(BenutzerWerkzeug, TheTouchAreaToolPlacesTheAreaAsItsDialogSizedIt)
{
    beimDialog<TDialogObjektTouchfeld>([](TDialogObjektTouchfeld &d) {
        EXPECT_TRUE(d.FuncOhne->isChecked());
        d.AdvSpinEdit2->setValue(100);
        d.okKnopf()->click();
    });
    befehlAusloesen(&editor(), "AdvToolBarButton7");
    EXPECT_EQ(editor().zustand.work_mode, 20);
    // One click is enough here, because the size is already known from the dialog.
    blattKlicken(editor().blatt, {30, 50});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    const tGrafikobjekt &feld = *bild->bildobjekte[0];
    // The click gives the corner (30, 50) and the dialog the width 100. The height 40 was not
    // touched in the dialog.
    EXPECT_EQ(QRectF(feld.left, feld.top, feld.width, feld.height), QRectF(30, 50, 100, 40));

    // The second use of the tool is cancelled and must return to selection with no object waiting,
    // even though the first use placed one.
    beimDialog<TDialogObjektTouchfeld>([](TDialogObjektTouchfeld &d) { d.abbruchKnopf()->click(); });
    befehlAusloesen(&editor(), "AdvToolBarButton7");
    EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
    EXPECT_EQ(editor().werkzeuge->wartendesObjekt(), nullptr);
}
