// The bar graph and the trend plot in the picture editor: their tools with
// dialog and two clicks, and their properties command with cancel and undo.
#include "BeimDialog.h"
#include "BildEditorUmgebung.h"
#include "BildBefehle.h"
#include "BildWerkzeuge.h"

#include "tObjektBargraf.h"  // editor/objects
#include "tObjektPlotgraf.h" // editor/objects

#include "TDialogObjektBargraf.h"  // editor/objects/dialogs
#include "TDialogObjektPlotgraf.h" // editor/objects/dialogs
#include "TFarbauswahlBox.h"       // editor/objects/dialogs

#include "tVariable.h" // editor/model

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Adds two variables to the editor's project and reads the picture back as its stored records.
// Comparing whole records makes a change in any stored field show, not just in the fields a test
// thinks of.
class GrafenWerkzeuge : public BildEditorUmgebung {
public:
    void SetUp() override
    {
        BildEditorUmgebung::SetUp();
        werkzeugstil();
        // The indexes 4 and 9 differ from the list positions 0 and 1, so a record that stored the
        // selected row in place of the variable's index would be found out.
        for (auto [name, index] : {std::pair{"Pegel", 4}, {"Druck", 9}}) {
            auto v = std::make_unique<tVariable>(QString::fromLatin1(name));
            v->VariablenIndex = uint16_t(index);
            projekt().variablen.push_back(std::move(v));
        }
    }
    // The records come in the order of bildobjekte, so the list also fixes the number and order of
    // the objects.
    QStringList saetze()
    {
        QStringList zeilen;
        for (const auto &o : bild->bildobjekte)
            o->V7SaveToProjekt([&](const QString &z) { zeilen << z; });
        return zeilen;
    }
    // The click opens the tool's dialog, so the answer has to be set up before this is called.
    void werkzeug(int work_mode) { editor->werkzeuge->knopf(work_mode)->click(); }
};

// The dialog of each kind, answered with OK after choosing the variables
// and a new upper bound, or with Cancel after changing everything.
void bargrafAntwort(bool ok)
{
    // `ok` is captured by value because the handler runs after this function has returned.
    beimDialog<TDialogObjektBargraf>([ok](TDialogObjektBargraf &d) {
        d.Varibox->setCurrentIndex(1);
        d.Edit1->setText("80");
        d.Laufrichtung->setCurrentIndex(0);
        ok ? d.okKnopf()->click() : d.abbruchKnopf()->click();
    });
}

void plotgrafAntwort(bool ok)
{
    beimDialog<TDialogObjektPlotgraf>([ok](TDialogObjektPlotgraf &d) {
        // The two boxes get different rows: row 1 is \"Druck\" with index 9, row 0 is \"Pegel\"
        // with index 4. The expected record ends in 9;4 accordingly.
        d.Varibox->setCurrentIndex(1);
        d.Varibox1->setCurrentIndex(0);
        d.Edit1->setText("80");
        d.Scalebox->setCurrentIndex(1);
        // The signal is emitted directly, standing in for a user's pick in the colour box.
        emit d.SpeedButton1->activated(TFarbauswahlBox::EigeneFarbe + 1);
        ok ? d.okKnopf()->click() : d.abbruchKnopf()->click();
    });
}

} // namespace

TEST_F(GrafenWerkzeuge, ToolsOpenTheDialogThenPlaceByTwoClicksInClickOrder)
{
    bargrafAntwort(true);
    werkzeug(6);
    ASSERT_NE(editor->werkzeuge->wartendesObjekt(), nullptr);
    klicken({110, 100});
    // The second click lies to the left of the first. The record must keep 110;100;40;300 as
    // clicked, without sorting the corners.
    klicken({40, 300});
    plotgrafAntwort(true);
    werkzeug(7);
    EXPECT_EQ(editor->zustand.work_mode, 7);
    klicken({200, 100});
    // The first click only fixes a corner: the one object is still the bar graph, and the plot
    // joins it with the second click.
    EXPECT_EQ(bild->bildobjekte.size(), 1u);
    klicken({400, 220});
    EXPECT_EQ(saetze(),
              (QStringList{R"(-ObjektBargraf("";0;0;0;1193046;3;2;6636321;0;110;100;40;300;0;0;80;9))",
                           R"(-ObjektPlotgraf("";0;0;0;1193046;3;2;6636321;0;200;100;400;220;0;80;0;1;2;536870911;9;4))"}));
    // One undo step for each placed object; the dialog and the single clicks add none.
    EXPECT_EQ(bild->GetUndoCount(), 2);
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Auswahl);

    // Cancel: nothing waits to be placed.
    plotgrafAntwort(false);
    werkzeug(7);
    EXPECT_EQ(editor->werkzeuge->wartendesObjekt(), nullptr);
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Auswahl);
}

TEST_F(GrafenWerkzeuge, PropertiesCancelKeepsTheObjectAndOneUndoRevertsAnOk)
{
    auto bargraf = std::make_unique<tObjektBargraf>();
    bargraf->platzieren(10, 10, 40, 200);
    bargraf->werkzeugvorgaben();
    // The object starts with \"Pegel\" (4) while the answer chooses row 1, \"Druck\" (9), so OK
    // has something to change and Cancel something to leave alone.
    bargraf->badresse = 4;
    auto plotgraf = std::make_unique<tObjektPlotgraf>();
    plotgraf->platzieren(100, 10, 300, 150);
    plotgraf->werkzeugvorgaben();
    plotgraf->wadr = 4;
    plotgraf->sadr = 9;
    plotgraf->zfarbe = 0x00FF00;
    // Put into the picture directly and not by a tool, so the undo count is still 0 when the loop
    // begins.
    bild->bildobjekte.push_back(std::move(bargraf));
    bild->bildobjekte.push_back(std::move(plotgraf));
    const QStringList vorher = saetze();

    const std::pair<int, void (*)(bool)> arten[] = {{0, bargrafAntwort}, {1, plotgrafAntwort}};
    for (auto [nummer, antwort] : arten) {
        SCOPED_TRACE(nummer);
        // The picture keeps ownership. The pointer serves both edits of this round and is not used
        // after the undo; the next round fetches its own.
        tGrafikobjekt *objekt = bild->bildobjekte[size_t(nummer)].get();
        ASSERT_NE(BildBefehle::objektarten()[objekt->getkennung()].dialog, nullptr);
        antwort(false);
        editor->befehle->edit_objekt(objekt);
        EXPECT_EQ(saetze(), vorher);
        EXPECT_EQ(bild->GetUndoCount(), 0);

        antwort(true);
        editor->befehle->edit_objekt(objekt);
        EXPECT_NE(saetze(), vorher);
        EXPECT_EQ(bild->GetUndoCount(), 1);
        befehlAusloesen(editor.get(), "ToolButUndo");
        // Back to the starting records with an empty undo list, which the next round relies on.
        EXPECT_EQ(saetze(), vorher);
        EXPECT_EQ(bild->GetUndoCount(), 0);
    }
}
