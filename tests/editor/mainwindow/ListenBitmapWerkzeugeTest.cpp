// The text-list, bitmap and graphic-list tools in a shown main window:
// dialog, placing, bitmap registration, properties with undo, use of lists.
#include "HauptFensterUmgebung.h"

#include "BildBefehle.h"
#include "BildEditor.h"
#include "BildWerkzeuge.h"
#include "BilderSeite.h"
#include "BlattMaus.h"
#include "ObjListe.h"
#include "THauptFenster.h"
#include "Verwendung.h"

#include "TDialogObjektBitmap.h"      // editor/objects/dialogs
#include "TDialogObjektGrafikListe.h" // editor/objects/dialogs
#include "tDialogObjektTextListe.h"   // editor/objects/dialogs
#include "tBild.h"                    // editor/objects
#include "tObjektBitmap.h"            // editor/objects
#include "tObjektGrafikGruppe.h"      // editor/objects
#include "tObjektGrafikListe.h"       // editor/objects
#include "tObjektTextliste.h"         // editor/objects

#include "tBMPListe.h"        // editor/model
#include "tGrafikItem.h"      // editor/model
#include "tGrafikliste.h"     // editor/model
#include "tProjekt.h"         // editor/model
#include "tTextListenItem.h"  // editor/model
#include "tTextliste.h"       // editor/model
#include "tVariable.h"        // editor/model
#include "toptionen.h"        // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class ListenBitmapWerkzeuge : public ::testing::Test {
protected:
    ListenBitmapWerkzeuge()
    {
        // optionen is global, so this change would leak into other tests if the destructor did not
        // put the saved copy back.
        optionen.FangTyp = 0;
        fenster = std::make_unique<THauptFenster>();
        bild = neuesBildZeigen(*fenster);
        auto v = std::make_unique<tVariable>(QStringLiteral("Pegel"));
        v->VariablenIndex = 3;
        projekt().variablen.push_back(std::move(v));
        auto t = std::make_unique<tTextliste>();
        t->ListenName = QStringLiteral("Zustand");
        // The list's index differs on purpose from its position 0 in the combo box, so a test can
        // tell which of the two an object stores.
        t->ListenIndex = 6;
        auto item = std::make_unique<tTextListenItem>();
        // Ten characters; at 8 pixels each in the font S008X016.FON they give the width of 80 that
        // the text-list test expects.
        item->TextString = QStringLiteral("Stillstand");
        t->TextItems.push_back(std::move(item));
        projekt().TextListen.push_back(std::move(t));
        auto g = std::make_unique<tGrafikliste>();
        g->Name = QStringLiteral("Pumpen");
        // An object of this fixed size placed at (50,60) must end at (130,100).
        g->breite = 80;
        g->hoehe = 40;
        projekt().Grafiklisten.push_back(std::move(g));
        // At its own size the image spans 30 by 20, so a click at (50,60) puts the opposite corner
        // at (80,80).
        QImage logo(30, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        umgebung.projekte.write("logo.bmp", {});
        logo.save(umgebung.projekte.file("logo.bmp"), "BMP");
        projekt().veraendert = false;
    }
    ~ListenBitmapWerkzeuge() override
    {
        // The window goes first, so it never runs with the restored options and is gone before
        // umgebung is torn down.
        fenster.reset();
        optionen = m_optionen;
    }

    tProjekt &projekt() { return *THauptFenster::projekt(); }
    BildEditor &editor() { return *fenster->bildEditor(); }

    // Copied by the member initializer, before the constructor body changes the global. It has to
    // stay a copy, not a reference.
    toptionen m_optionen = optionen;
    HauptFensterUmgebung umgebung;
    std::unique_ptr<THauptFenster> fenster;
    // Points to the page that neuesBildZeigen returned; the fixture does not own it.
    tBild *bild = nullptr;
};

} // namespace

TEST_F(ListenBitmapWerkzeuge, TheTextListToolsPlaceAnInputAndAnOutput)
{
    for (auto [knopf, ausgabe] : {std::pair{"but_editlist", false}, {"but_textlist", true}}) {
        SCOPED_TRACE(knopf);
        // The page is shared by both rounds. Emptying it keeps the count at one and the new object
        // at index 0.
        bild->bildobjekte.clear();
        // The callback is set up before the tool is used, because it has to be waiting when the
        // dialog opens; it fills in the fields and presses OK.
        beimDialog<tDialogObjektTextListe>([](tDialogObjektTextListe &d) {
            // A new object starts with no list chosen, so the user has to pick one.
            EXPECT_EQ(d.Textbox->currentIndex(), -1);
            d.Textbox->setCurrentIndex(0);
            d.VariboxR->setCurrentIndex(0);
            d.okKnopf()->click();
        });
        befehlAusloesen(&editor(), knopf);
        blattKlicken(editor().blatt, {40, 30});
        ASSERT_EQ(bild->bildobjekte.size(), 1u);
        auto &t = dynamic_cast<tObjektTextliste &>(*bild->bildobjekte[0]);
        EXPECT_EQ(t.ausgabefeld, ausgabe);
        EXPECT_EQ(t.punkt, (tpunkt{40, 30}));
        // The object keeps the ListenIndex 6 of the chosen list, not the combo box row 0.
        EXPECT_EQ(t.ListeIndex, 6);
        EXPECT_EQ(t.font, "S008X016.FON");
        EXPECT_EQ(t.width, 80);
        // Placing one object ends the tool and returns the editor to selection, so a further click
        // would not place a second.
        EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
    }
}

TEST_F(ListenBitmapWerkzeuge, ABitmapAtItsOwnSizeIsPlacedByOneClickAndRegisteredAnewWhenResized)
{
    beimDialog<TDialogObjektBitmap>([this](TDialogObjektBitmap &d) {
        d.bildWaehlen(umgebung.projekte.file("logo.bmp"));
        // Checked means the bitmap keeps its own size. One click is then enough, as the second
        // corner follows from the image.
        d.CheckBox1->setChecked(true);
        d.okKnopf()->click();
    });
    befehlAusloesen(&editor(), "but_bitmap");
    blattKlicken(editor().blatt, {50, 60});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    auto &b = dynamic_cast<tObjektBitmap &>(*bild->bildobjekte[0]);
    EXPECT_EQ(b.punkt[0], (tpunkt{50, 60}));
    EXPECT_EQ(b.punkt[1], (tpunkt{80, 80}));
    // Placing registers the bitmap in the project's list, and the object carries the number of
    // that entry.
    EXPECT_EQ(b.HCDNummer, 1);
    ASSERT_EQ(projekt().BMPListe.size(), 1u);

    // Stretched now: the resize handle works and the size registers anew.
    beimDialog<TDialogObjektBitmap>([](TDialogObjektBitmap &d) {
        d.CheckBox1->setChecked(false);
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(&b);
    // Two steps by now: the placing and the OK in the properties dialog.
    EXPECT_EQ(bild->GetUndoCount(), 2);
    // The middle of the object, away from the corners, so this click marks it and does not grab a
    // handle. The drag needs the mark.
    blattKlicken(editor().blatt, {65, 70});
    ASSERT_TRUE(b.getmarkiert());
    // Starts on the lower right corner and ends at (100,90). Measured from (50,60), that is 50 by
    // 30, the size checked in the bitmap list below.
    blattZiehen(editor().blatt, {80, 80}, {{90, 85}, {100, 90}});
    EXPECT_EQ(b.punkt[1], (tpunkt{100, 90}));
    // The entry for the old size must not linger: the list still holds one bitmap, used once, and
    // the number stays 1.
    ASSERT_EQ(projekt().BMPListe.size(), 1u);
    EXPECT_EQ(b.HCDNummer, 1);
    EXPECT_EQ(projekt().BMPListe[0]->GroesseX, 50);
    EXPECT_EQ(projekt().BMPListe[0]->GroesseY, 30);
    EXPECT_EQ(projekt().BMPListe[0]->AnzVerwendet, 1);

    // One undo gives back the object as it was before the drag.
    befehlAusloesen(&editor(), "ToolButUndo");
    // Read from the page again instead of through b, so the check does not rely on the undo
    // keeping the same object alive.
    EXPECT_EQ(static_cast<tObjektBitmap &>(*bild->bildobjekte[0]).punkt[1], (tpunkt{80, 80}));
}

TEST_F(ListenBitmapWerkzeuge, AFixedSizeGraphicListObjectTakesOneClickAndItsHandlesDoNothing)
{
    beimDialog<TDialogObjektGrafikListe>([](TDialogObjektGrafikListe &d) {
        d.GrafiklistBox->setCurrentIndex(0);
        d.VariboxR->setCurrentIndex(0);
        d.CheckBox1->setChecked(true);
        d.okKnopf()->click();
    });
    befehlAusloesen(&editor(), "AdvToolBarButton3");
    blattKlicken(editor().blatt, {50, 60});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    auto &g = dynamic_cast<tObjektGrafikListe &>(*bild->bildobjekte[0]);
    EXPECT_EQ(g.punkt[0], (tpunkt{50, 60}));
    // The corner comes from the list's size: 50 + 80 = 130 and 60 + 40 = 100.
    EXPECT_EQ(g.punkt[1], (tpunkt{130, 100}));
    blattKlicken(editor().blatt, {90, 80});
    ASSERT_TRUE(g.getmarkiert());
    // The same kind of corner drag that stretches a bitmap. With fixedsize set, the corner must
    // stay where it is.
    blattZiehen(editor().blatt, {130, 100}, {{150, 120}, {170, 130}});
    EXPECT_EQ(g.punkt[1], (tpunkt{130, 100}));
    // The variable's VariablenIndex, not its row 0 in the combo box.
    EXPECT_EQ(g.AdrRead, 3);

    // Cancel in the properties dialog changes nothing and pushes no snapshot.
    const int vorher = bild->GetUndoCount();
    beimDialog<TDialogObjektGrafikListe>([](TDialogObjektGrafikListe &d) {
        // The box is changed before Cancel, so a dialog that wrote straight into the object would
        // be caught by the fixedsize check.
        d.CheckBox1->setChecked(false);
        d.abbruchKnopf()->click();
    });
    editor().befehle->edit_objekt(&g);
    EXPECT_TRUE(g.fixedsize);
    EXPECT_EQ(bild->GetUndoCount(), vorher);

    // OK pushes one snapshot; one undo gives the object back as it was.
    beimDialog<TDialogObjektGrafikListe>([](TDialogObjektGrafikListe &d) {
        d.CheckBox2->setChecked(true);
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(&g);
    EXPECT_TRUE(g.Transparent);
    EXPECT_EQ(bild->GetUndoCount(), vorher + 1);
    befehlAusloesen(&editor(), "ToolButUndo");
    // The object is fetched anew because g may no longer be the page's object after an undo.
    auto &zurueck = dynamic_cast<tObjektGrafikListe &>(*bild->bildobjekte[0]);
    EXPECT_FALSE(zurueck.Transparent);
    EXPECT_TRUE(zurueck.fixedsize);
    EXPECT_EQ(zurueck.punkt[1], (tpunkt{130, 100}));
}

TEST_F(ListenBitmapWerkzeuge, AListShownByAnObjectAlsoInAGroupCountsAsUsedOnItsPage)
{
    // Null means that no page uses the list. Checked first, so the later hits can come only from
    // the objects added below.
    EXPECT_EQ(Verwendung::textliste(projekt(), 6), nullptr);
    EXPECT_EQ(Verwendung::grafikliste(projekt(), "Pumpen"), nullptr);
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    auto t = std::make_unique<tObjektTextliste>();
    t->ListeIndex = 6;
    // The text list is used only by this group member, so the search has to descend into groups to
    // find it.
    gruppe->appendobj(std::move(t));
    bild->bildobjekte.push_back(std::move(gruppe));
    auto g = std::make_unique<tObjektGrafikListe>();
    g->NameGrafikliste = QStringLiteral("Pumpen");
    bild->bildobjekte.push_back(std::move(g));
    EXPECT_EQ(Verwendung::textliste(projekt(), 6), bild);
    EXPECT_EQ(Verwendung::grafikliste(projekt(), "Pumpen"), bild);
    // List names are compared with regard to case, so a different spelling counts as another,
    // unused list.
    EXPECT_EQ(Verwendung::grafikliste(projekt(), "pumpen"), nullptr);
}
