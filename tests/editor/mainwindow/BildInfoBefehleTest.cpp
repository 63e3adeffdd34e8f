/*
 * Drives the picture settings dialog and the function key dialog through a real main window and
 * checks what reaches the picture, the project, the tree and the lists. Each dialog test first
 * registers its answer with beimDialog and then clicks the button that opens the dialog, so the
 * results can be read right after the click. A refused entry brings the dialog back, which is why
 * an answer can carry a second one for the next showing. The fixture clears the project's changed
 * flag last, so that flag tells whether a test's own action altered anything.
 */
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "BildInfoBefehle.h"
#include "BildVarList.h"
#include "BilderSeite.h"
#include "THauptFenster.h"

#include "TDialogFunktionsTasten.h" // editor/model/dialogs
#include "tBild.h"                  // editor/objects
#include "tKopf.h"                  // editor/model
#include "tProjekt.h"               // editor/model
#include "tTaste.h"                 // editor/model
#include "tVariable.h"              // editor/model

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// A new project with the pictures "Start" (1) and "Anlage" (2); "Anlage"
// is open in the editor.
class BildInfoBefehleTest : public ::testing::Test {
protected:
    // Runs after the member initialisers below, so the window and its project already exist here.
    BildInfoBefehleTest()
    {
        for (auto [name, nummer] : {std::pair{"Start", 1}, std::pair{"Anlage", 2}}) {
            bildAnlegen(fenster.bilderSeite()->TBbildNeu);
            projekt.Bilder.back()->Bildname = QString::fromLatin1(name);
            projekt.Bilder.back()->bildnummer = uint16_t(nummer);
        }
        // Names and numbers were written straight into the pictures, so the tree and the picture
        // list have to be rebuilt to show them.
        fenster.create_tree();
        fenster.bilderSeite()->generate_bildliste();
        anlage = static_cast<tBild *>(projekt.Bilder[1].get());
        fenster.show_bild(anlage);
        // Has to come last, since the steps above change the project and the tests read this flag.
        projekt.veraendert = false;
    }

    // Enters name and number in the settings dialog and presses OK; then,
    // when it is to come back, `danach`.
    static void einstellen(const QString &name, int nummer, std::function<void(TDialogOptionenBild &)> danach = {})
    {
        // Captures by value, because the handler runs after this function has returned and its
        // parameters are gone.
        beimDialog<TDialogOptionenBild>([name, nummer, danach](TDialogOptionenBild &d) {
            d.bildname->setText(name);
            d.Bildnummer->setValue(nummer);
            // The second answer is registered before OK is clicked, since a refused OK shows the
            // dialog again.
            if (danach)
                beimDialog<TDialogOptionenBild>(danach);
            d.AdvToolBarButton1->click();
        });
    }
    // Has the signature of a dialog handler, so it can be passed on by name as well as called.
    static void abbrechen(TDialogOptionenBild &d) { d.AdvToolBarButton2->click(); }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // Members are initialised in the order of their declaration. This one creates the project
    // through the menu action and so must stay between the window and the reference below, which
    // dereferences the project pointer.
    bool angelegt = (fenster.Neu1->trigger(), true);
    tProjekt &projekt = *THauptFenster::projekt();
    tBild *anlage = nullptr;
};

TEST_F(BildInfoBefehleTest, NameOfAnotherPictureIsReportedAndTheDialogComesBack)
{
    QString zweiterName;
    // Capturing locals by reference works here because the click below runs both handlers before
    // the test ends.
    einstellen(QStringLiteral("Start"), 2, [&](TDialogOptionenBild &d) {
        zweiterName = d.bildname->text();
        abbrechen(d);
    });
    fenster.bildEditor()->ToolButBildInfo->click();
    EXPECT_EQ(umgebung.meldungen, QStringList{"Bildname [Start] bereits vorhanden !"});
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(umgebung.arten.size(), 1u);
    EXPECT_EQ(umgebung.arten[0], MsgWarnung);
    EXPECT_EQ(zweiterName, QStringLiteral("Start")); // the user's entry stays
    EXPECT_EQ(anlage->Bildname, QStringLiteral("Anlage"));
    EXPECT_FALSE(projekt.veraendert);
    EXPECT_EQ(TDialogOptionenBild::DlgBild, nullptr);
}

TEST_F(BildInfoBefehleTest, NumberOfAnotherPictureIsReportedWithItsNumberAndTheDialogComesBack)
{
    int zweiteNummer = 0;
    einstellen(QStringLiteral("Anlage"), 1, [&](TDialogOptionenBild &d) {
        zweiteNummer = d.Bildnummer->value();
        abbrechen(d);
    });
    fenster.bildEditor()->ToolButBildInfo->click();
    EXPECT_EQ(umgebung.meldungen, QStringList{"Bildnummer [1] bereits vorhanden !"});
    ASSERT_EQ(umgebung.arten.size(), 1u);
    EXPECT_EQ(umgebung.arten[0], MsgWarnung);
    EXPECT_EQ(zweiteNummer, 1); // the user's entry stays
    EXPECT_EQ(anlage->bildnummer, 2);
    EXPECT_FALSE(projekt.veraendert);
}

TEST_F(BildInfoBefehleTest, ItsOwnNameAndNumberMayStay)
{
    // The picture is left out of its own comparison, so keeping "Anlage" and 2 is no clash. OK
    // marks the project as changed even though both values stay the same.
    einstellen(QStringLiteral("Anlage"), 2);
    fenster.bildEditor()->ToolButBildInfo->click();
    EXPECT_TRUE(umgebung.meldungen.isEmpty());
    EXPECT_TRUE(projekt.veraendert);
}

TEST_F(BildInfoBefehleTest, RenameReachesTheTreeThePictureListAndMarksTheProjectChanged)
{
    einstellen(QStringLiteral("Kessel"), 7);
    // Opens the settings from the pictures page instead of the editor's button; the picture open
    // in the editor is changed this way too.
    fenster.bilderSeite()->TBBildInfo->trigger();
    EXPECT_EQ(anlage->Bildname, QStringLiteral("Kessel"));
    EXPECT_EQ(anlage->bildnummer, 7);
    EXPECT_TRUE(projekt.veraendert);
    ASSERT_NE(fenster.baumKnoten(anlage), nullptr);
    EXPECT_EQ(fenster.baumKnoten(anlage)->text(0), QStringLiteral("Kessel"));
    QStringList zeilen;
    for (int z = 0; z < fenster.bilderSeite()->zeilen(); ++z)
        zeilen << fenster.bilderSeite()->modell->item(z, 0)->text();
    EXPECT_EQ(zeilen, (QStringList{"Start", "Kessel"}));
}

TEST_F(BildInfoBefehleTest, CancelledSettingsKeepThePictureAndTheStartPicture)
{
    // The first OK is refused because "Start" is taken, and the second showing is cancelled. The
    // box ticked in between must not reach the project, so the start picture stays 1.
    projekt.Kopfdaten->startbild = 1;
    beimDialog<TDialogOptionenBild>([](TDialogOptionenBild &d) {
        d.bildname->setText(QStringLiteral("Start"));
        d.CheckBox1->setChecked(true);
        beimDialog<TDialogOptionenBild>(abbrechen);
        d.AdvToolBarButton1->click();
    });
    fenster.bildEditor()->ToolButBildInfo->click();
    EXPECT_EQ(projekt.Kopfdaten->startbild, 1);
    EXPECT_EQ(anlage->Bildname, QStringLiteral("Anlage"));
    EXPECT_FALSE(projekt.veraendert);
}

TEST_F(BildInfoBefehleTest, NumberClashIsReported)
{
    // The candidate is checked against the other pictures, with "Anlage" left out. Number 1
    // belongs to "Start" and gives the message; number 2 is the one "Anlage" has itself and gives
    // an empty string.
    tBild neu;
    neu.Bildname = QStringLiteral("Neu");
    neu.bildnummer = 1;
    EXPECT_EQ(BildInfoBefehle::konflikt(projekt, *anlage, neu), QStringLiteral("Bildnummer [1] bereits vorhanden !"));
    neu.bildnummer = 2;
    EXPECT_EQ(BildInfoBefehle::konflikt(projekt, *anlage, neu), QString());
    neu.Bildname = QStringLiteral("start"); // names differ in case
    EXPECT_EQ(BildInfoBefehle::konflikt(projekt, *anlage, neu), QString());
}

TEST_F(BildInfoBefehleTest, CancelledFunctionKeysLeaveTheKeysUnchanged)
{
    // The dialog edits its own static list, not the keys of the picture. The handler changes that
    // list and cancels, so the picture keeps its empty key and the list is cleared on closing.
    beimDialog<TDialogFunktionsTasten>([](TDialogFunktionsTasten &d) {
        TDialogFunktionsTasten::Funktionstasten[0]->FunkCode = tTaste::FunkBildaufruf;
        TDialogFunktionsTasten::Funktionstasten[0]->FunkValue = QStringLiteral("Start");
        d.Button_Cancel->click();
    });
    fenster.bildEditor()->ToolButFuncKey->click();
    EXPECT_EQ(anlage->tasten[0]->FunkCode, tTaste::FunkOhne);
    EXPECT_EQ(anlage->tasten[0]->FunkValue, QString());
    EXPECT_FALSE(projekt.veraendert);
    EXPECT_TRUE(TDialogFunktionsTasten::Funktionstasten.empty());
}

TEST_F(BildInfoBefehleTest, AcceptedFunctionKeysAreCopiedBackAndRebuildTheGrid)
{
    projekt.variablen.push_back(std::make_unique<tVariable>(QStringLiteral("Motor")));
    projekt.variablen.back()->VariablenIndex = 1;
    size_t anzahl = 0;
    beimDialog<TDialogFunktionsTasten>([&anzahl](TDialogFunktionsTasten &d) {
        auto &liste = TDialogFunktionsTasten::Funktionstasten;
        // The size is taken while the dialog is open, because the list belongs to the running
        // dialog.
        anzahl = liste.size();
        liste[5]->FunkCode = tTaste::FunkWertErhoehen;
        liste[5]->FunkValue = QStringLiteral("Motor");
        liste[5]->FunkMinMaxEnabled = true;
        liste[5]->FunkCountMin = -3;
        liste[5]->FunkCountMax = 30;
        liste[5]->FunkCountStep = 3;
        liste[5]->FunkCountStop = true;
        liste[5]->FunkEinrast = true;
        liste[5]->PWEbeneEnabled = true;
        liste[5]->PasswortEbene = 4;
        d.Button_OK->click();
    });
    fenster.bildEditor()->ToolButFuncKey->click();
    EXPECT_EQ(anzahl, size_t(tBild::Tastenanzahl));
    const tTaste &t = *anlage->tasten[5];
    EXPECT_EQ(t.FunkCode, tTaste::FunkWertErhoehen);
    EXPECT_EQ(t.FunkValue, QStringLiteral("Motor"));
    EXPECT_TRUE(t.FunkMinMaxEnabled && t.FunkCountStop && t.FunkEinrast && t.PWEbeneEnabled);
    EXPECT_EQ((std::tuple{t.FunkCountMin, t.FunkCountMax, t.FunkCountStep, t.PasswortEbene}), (std::tuple{-3, 30, 3, 4}));
    // The key keeps its fixed name; the copy back brings over the function settings.
    EXPECT_EQ(t.TastenName, tBild::tastenname(5));
    EXPECT_TRUE(projekt.veraendert);
    // The grid lists the variables the picture uses, and key 5 now uses "Motor".
    EXPECT_EQ(fenster.bildEditor()->bildVarList->namen(), QStringList{"Motor"});
}

TEST_F(BildInfoBefehleTest, SidePanelsTakeTheirCaptionsFromTheLanguageFile)
{
    BildEditor &e = *fenster.bildEditor();
    EXPECT_EQ(qobject_cast<QGroupBox *>(e.AdvToolPanel2)->title(), QStringLiteral("Objektbaum"));
    EXPECT_EQ(qobject_cast<QGroupBox *>(e.AdvPanelGroup14)->title(), QStringLiteral("Variable"));
    EXPECT_EQ(e.bildVarList->item(0, 0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(e.bildVarList->item(0, 1)->text(), QStringLiteral("Adresse"));
    EXPECT_EQ(e.ToolButFuncKey->toolTip(), QStringLiteral("Funktionstastenoptionen"));
    EXPECT_TRUE(fenster.bilderSeite()->TBBildInfo->isEnabled());
}

} // namespace
