/*
 * Checks that the object tree, the variable grid and the drawing surface of a picture editor agree
 * on which objects are marked. The fixture builds a small project in a workspace of its own,
 * points the global Oberflaeche at it and shows the picture in a real editor. The tests then
 * click, type or call the editor's handlers and compare marks, nodes and grid rows. Marks live in
 * the objects themselves, so a rebuilt tree finds them again. Changes made directly to the objects
 * appear in the tree or grid after a call that rebuilds or refreshes it.
 */
#include "BildBefehle.h"
#include "BildEditor.h"
#include "BildVarList.h"
#include "ObjListe.h"

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects
#include "tObjektRechteck.h"     // editor/objects

#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "tSteuerung.h"   // editor/model
#include "tTaste.h"       // editor/model
#include "tTerminal.h"    // editor/model
#include "tVariable.h"    // editor/model

#include <QApplication>
#include <QScrollBar>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown editor on a picture with A, a group G of M1 and M2, and B, in
// this order; the project has the variables Pumpe (1) and Motor (2).
class ObjListeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The workspace pointer is global; it is kept here so that TearDown can put it back.
        m_vorher = Oberflaeche;
        Oberflaeche = &m_arbeitsbereich;
        m_arbeitsbereich.OpenProjekt = std::make_unique<tProjekt>();
        // Terminal and controller are members of the fixture, so they outlive the project that
        // points to them.
        projekt().Plattform = &m_terminal;
        projekt().Steuerung = &m_steuerung;
        // 0x0A05 has different high and low bytes, which lets the address tests tell them apart.
        for (auto [name, index, adresse] : {std::tuple{"Pumpe", 1, 0x0A05}, std::tuple{"Motor", 2, 7}}) {
            auto v = std::make_unique<tVariable>(QString::fromLatin1(name));
            v->VariablenIndex = uint16_t(index);
            v->adresse = uint32_t(adresse);
            projekt().variablen.push_back(std::move(v));
        }
        auto b = std::make_unique<tBild>();
        b->zoomfaktor = 1.0;
        bild = b.get();
        projekt().Bilder.push_back(std::move(b));
        A = &rechteck(bild->bildobjekte, "A", 10, 10, 50, 50);
        auto g = std::make_unique<tObjektGrafikGruppe>();
        G = g.get();
        M1 = &rechteck(g->Items, "M1", 100, 10, 150, 50);
        M2 = &rechteck(g->Items, "M2", 160, 10, 200, 50);
        g->Objektname = QStringLiteral("G");
        // The members went straight into Items, so the group has to recalculate itself from them
        // before it is shown.
        g->NeuBerechnen();
        // Moving the owner does not move the object, so G, M1 and M2 stay valid.
        bild->bildobjekte.push_back(std::move(g));
        B = &rechteck(bild->bildobjekte, "B", 10, 100, 50, 150);
        // Building the picture must not count as a change, since the rename test reads this flag.
        projekt().veraendert = false;
        editor = std::make_unique<BildEditor>();
        editor->resize(900, 600);
        editor->show();
        editor->show_bild(bild);
    }
    void TearDown() override
    {
        // The editor goes before the project whose picture it shows. AktBild is cleared because it
        // could otherwise still point to that picture, and the global workspace is restored last.
        editor.reset();
        AktBild = nullptr;
        m_arbeitsbereich.OpenProjekt.reset();
        Oberflaeche = m_vorher;
    }

    static tGrafikobjekt &rechteck(tGrafikObjektArray &ziel, const char *name, double x1, double y1, double x2,
                                   double y2)
    {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(x1, y1, x2, y2);
        r->Objektname = QString::fromLatin1(name);
        ziel.push_back(std::move(r));
        // Refers to the object on the heap, not to the array slot, so it stays valid when the
        // array grows.
        return *ziel.back();
    }
    tProjekt &projekt() { return *m_arbeitsbereich.OpenProjekt; }
    ObjListe &baum() { return *editor->objListe; }
    QTreeWidgetItem *knoten(tGrafikobjekt *o) { return baum().knotenVon(o); }
    void knotenKlicken(tGrafikobjekt *o, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTreeWidgetItem *k = knoten(o);
        // The click goes to viewport coordinates, so the node has to be scrolled into view before
        // its rectangle is taken. A group member also needs its group expanded first.
        baum().scrollToItem(k);
        QTest::mouseClick(baum().viewport(), knopf, Qt::NoModifier, baum().visualItemRect(k).center());
    }
    // Gives the marks in the order of the objects passed in, so one comparison covers marked and
    // unmarked objects alike.
    std::vector<bool> markierungen(std::initializer_list<tGrafikobjekt *> objekte)
    {
        std::vector<bool> m;
        for (tGrafikobjekt *o : objekte)
            m.push_back(o->getmarkiert());
        return m;
    }
    // A visibility rule on the variable with this index.
    static void regel(tGrafikobjekt *o, uint16_t variable) { o->setswitchdata(1, 0, variable); }

    tBild *bild = nullptr;
    tGrafikobjekt *A = nullptr, *G = nullptr, *M1 = nullptr, *M2 = nullptr, *B = nullptr;
    std::unique_ptr<BildEditor> editor;
    // Open to derived fixtures, because the address tests switch the controller type.
    tSteuerung m_steuerung;

private:
    tOberflaeche *m_vorher = nullptr;
    tOberflaeche m_arbeitsbereich;
    tTerminal m_terminal;
};

// Flattens a branch depth first, with one leading space per level: the root has none, A has one
// and M1, inside G, has two.
QStringList texte(QTreeWidgetItem *k, int tiefe = 0)
{
    QStringList t{QString(tiefe, u' ') + k->text(0)};
    for (int i = 0; i < k->childCount(); ++i)
        t << texte(k->child(i), tiefe + 1);
    return t;
}

TEST_F(ObjListeTest, TreeShowsGroupsAsCollapsedBranchesUnderTheRoot)
{
    ASSERT_EQ(baum().topLevelItemCount(), 1);
    QTreeWidgetItem *wurzel = baum().topLevelItem(0);
    EXPECT_EQ(texte(wurzel), (QStringList{"Objektliste", " A", " G", "  M1", "  M2", " B"}));
    EXPECT_TRUE(wurzel->isExpanded());
    EXPECT_FALSE(knoten(G)->isExpanded());
    // The root stands for no object, so callers have to expect null.
    EXPECT_EQ(ObjListe::objekt(wurzel), nullptr);
    EXPECT_EQ(ObjListe::objekt(knoten(M2)), M2);
    EXPECT_FALSE(baum().rootIsDecorated());
}

TEST_F(ObjListeTest, NodeImageIsTwiceTheSymbolPlusOneWithAVisibilityRule)
{
    regel(B, 2);
    // The rule was added after the tree was built, so the tree is built again to pick up the new
    // icon.
    editor->show_bild(bild);
    const auto &bilder = ObjListe::objekticons();
    // A rectangle has symbol 3, hence 6 without a rule and 7 with one; the group has symbol 1,
    // hence 2.
    EXPECT_EQ(ObjListe::bildnummer(*A), 6);
    EXPECT_EQ(ObjListe::bildnummer(*G), 2);
    EXPECT_EQ(ObjListe::bildnummer(*B), 7);
    // Equal cache keys show that the node uses the shared icon from the list, not one that merely
    // looks alike.
    EXPECT_EQ(knoten(A)->icon(0).cacheKey(), bilder[6].cacheKey());
    EXPECT_EQ(knoten(B)->icon(0).cacheKey(), bilder[7].cacheKey());
    EXPECT_EQ(baum().topLevelItem(0)->icon(0).cacheKey(), bilder[0].cacheKey());
    EXPECT_NE(bilder[6].pixmap(16).toImage(), bilder[7].pixmap(16).toImage());
}

TEST_F(ObjListeTest, ClickOnAMemberMarksExactlyThatMember)
{
    // Marked beforehand, so the click has to clear an old mark as well as set the new one.
    A->setmarkiert(true);
    tGrObjekt *stil = nullptr;
    tGrafikobjekt *art = nullptr;
    QObject::connect(editor.get(), &BildEditor::stilZeigen, [&](tGrObjekt *o) { stil = o; });
    QObject::connect(editor.get(), &BildEditor::objektartZeigen, [&](tGrafikobjekt *o) { art = o; });
    knoten(G)->setExpanded(true);
    knotenKlicken(M1);
    // The group itself stays unmarked when one of its members is clicked.
    EXPECT_EQ(markierungen({A, G, M1, M2, B}), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(stil, static_cast<tGrObjekt *>(M1));
    EXPECT_EQ(art, M1);
}

TEST_F(ObjListeTest, PenColourAfterAClickOnAMemberReachesOnlyThatMember)
{
    const uint32_t vorher = M2->StiftFarbe;
    knoten(G)->setExpanded(true);
    knotenKlicken(M1);
    // The colour goes to the marked objects. M1 alone is marked, so a colour reaching M2 would
    // mean the whole group was treated as marked.
    editor->befehle->ToolButton15Select(0x0000FF);
    EXPECT_EQ(M1->StiftFarbe, 0x0000FFu);
    EXPECT_EQ(M2->StiftFarbe, vorher);
}

TEST_F(ObjListeTest, KeyboardMovesInTheTreeOnlyAddMarks)
{
    knotenKlicken(A);
    QTest::keyClick(baum().viewport(), Qt::Key_Down);
    EXPECT_EQ(baum().currentItem(), knoten(G));
    EXPECT_EQ(markierungen({A, G, B}), (std::vector<bool>{true, true, false}));
    // G is collapsed, so the next node down is B and the members are skipped. The marks of A and G
    // remain.
    QTest::keyClick(baum().viewport(), Qt::Key_Down);
    EXPECT_EQ(markierungen({A, G, B}), (std::vector<bool>{true, true, true}));
}

TEST_F(ObjListeTest, RootAndRebuildMarkNothing)
{
    knotenKlicken(A);
    // Selecting the root changes the current node but has no object to mark, and it leaves the
    // mark on A alone.
    baum().setCurrentItem(baum().topLevelItem(0));
    EXPECT_EQ(markierungen({A, G, B}), (std::vector<bool>{true, false, false}));
    editor->show_bild(bild);
    EXPECT_EQ(markierungen({A, G, B}), (std::vector<bool>{true, false, false}));
}

TEST_F(ObjListeTest, DoubleClickOpensTheDialogOfEveryMarkedObjectInTreeOrder)
{
    // B is marked before M2, so the expected order M2, B can come only from the tree.
    B->setmarkiert(true);
    M2->setmarkiert(true);
    knoten(G)->setExpanded(true);
    std::vector<tGrafikobjekt *> geoeffnet;
    QObject::connect(editor.get(), &BildEditor::edit_objekt, [&](tGrafikobjekt *o) { geoeffnet.push_back(o); });
    baum().setCurrentItem(knoten(M2));
    editor->ObjListeDblClick();
    EXPECT_EQ(geoeffnet, (std::vector<tGrafikobjekt *>{M2, B}));
    geoeffnet.clear();
    // B and M2 are still marked, yet with the root as current node the double click opens nothing.
    baum().setCurrentItem(baum().topLevelItem(0));
    editor->ObjListeDblClick();
    EXPECT_TRUE(geoeffnet.empty());
}

TEST_F(ObjListeTest, EditingANodeRenamesItsObjectAndMarksTheProjectChanged)
{
    baum().setCurrentItem(knoten(B));
    baum().editItem(knoten(B));
    // The open cell editor is a child of the viewport; without the assert, a missing one would
    // crash the test.
    auto *feld = baum().viewport()->findChild<QLineEdit *>();
    ASSERT_NE(feld, nullptr);
    feld->setText(QStringLiteral("Pumpe 1"));
    QTest::keyClick(feld, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the edit queued
    EXPECT_EQ(B->Objektname, QStringLiteral("Pumpe 1"));
    EXPECT_EQ(knoten(B)->text(0), QStringLiteral("Pumpe 1"));
    EXPECT_TRUE(projekt().veraendert);
    // A rename marks the project as changed but leaves no undo step.
    EXPECT_EQ(bild->GetUndoCount(), 0);

    projekt().veraendert = false;
    // The root's caption can be passed in as an edit too. With no object behind it, nothing is
    // renamed and the project stays unchanged.
    editor->ObjListeEdited(baum().topLevelItem(0), QStringLiteral("Anders"));
    EXPECT_FALSE(projekt().veraendert);
}

TEST_F(ObjListeTest, ALongNameIsShownWholeWithASidewaysScrollAndItsTooltip)
{
    const QString lang = QStringLiteral("Rechteck der Förderpumpe im Kesselhaus Nord mit Ventil 12");
    // Set on the object directly, past the tree, so the node has to be refreshed by hand.
    B->Objektname = lang;
    baum().knotenAktualisieren(*B);
    // Lets pending layout work finish before sizes and the scroll range are measured.
    QApplication::processEvents();
    QTreeWidgetItem *k = knoten(B);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->toolTip(0), lang);
    // The text has its whole width in the node.
    const QRect r = baum().visualItemRect(k);
    const int textbreite = baum().fontMetrics().horizontalAdvance(lang);
    // Takes off the icon and 8 pixels for spacing; what is left must hold the full text without
    // cutting it.
    EXPECT_GE(r.width() - baum().iconSize().width() - 8, textbreite);
    // The tree is narrower than the name: it scrolls sideways to it.
    ASSERT_LT(baum().viewport()->width(), textbreite);
    EXPECT_GT(baum().horizontalScrollBar()->maximum(), 0);

    // A rename through the tree gives the tooltip the new name.
    editor->ObjListeEdited(k, QStringLiteral("Kurz"));
    EXPECT_EQ(knoten(B)->toolTip(0), QStringLiteral("Kurz"));
}

TEST_F(ObjListeTest, MarkingOnTheSurfaceSelectsTheNode)
{
    // The handler takes the pointer position from zustand, so it is set before the call. (20,120)
    // lies inside B, which spans (10,100) to (50,150).
    editor->zustand.maus_x = 20;
    editor->zustand.maus_y = 120;
    editor->blattMouseDown(Qt::LeftButton, Qt::NoModifier, {});
    EXPECT_EQ(baum().currentItem(), knoten(B));
    EXPECT_EQ(markierungen({A, G, B}), (std::vector<bool>{false, false, true}));
    // A point outside all objects. Press and release there must leave the tree without a current
    // node.
    editor->zustand.maus_x = 400;
    editor->zustand.maus_y = 400;
    editor->blattMouseDown(Qt::LeftButton, Qt::NoModifier, {});
    editor->blattMouseUp(Qt::LeftButton, Qt::NoModifier, {400, 400});
    EXPECT_EQ(baum().currentItem(), nullptr);
}

TEST_F(ObjListeTest, VariableGridListsEachVariableOnceKeysFirst)
{
    // Three objects use Pumpe, one of them inside the group, and still it may appear just once.
    regel(A, 1);
    regel(M1, 1);
    regel(B, 1);
    tTaste &f1 = *bild->tasten[0];
    f1.FunkCode = tTaste::FunkBitSetzen;
    // A key refers to its variable by name, while a visibility rule uses the index. Both have to
    // lead to the same kind of grid entry.
    f1.FunkValue = QStringLiteral("Motor");
    editor->generate_bildvarliste();
    // Pumpe comes first in the project, so Motor in front shows that keys are gathered before
    // objects. The title row is not among the names.
    EXPECT_EQ(editor->bildVarList->namen(), (QStringList{"Motor", "Pumpe"}));
    EXPECT_EQ(editor->bildVarList->columnCount(), 2);
    EXPECT_EQ(editor->bildVarList->item(0, 0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(editor->bildVarList->item(0, 1)->text(), QStringLiteral("Adresse"));

    editor->bild_schliessen();
    // Closing the picture empties the grid down to its title row.
    EXPECT_EQ(editor->bildVarList->rowCount(), 1);
}

TEST_F(ObjListeTest, GridListsAVariableNamedLikeAColumnTitle)
{
    // The title row holds the same text, so a check for duplicates that looked through the titles
    // too would drop this variable.
    projekt().variablen[0]->VariablenName = QStringLiteral("Adresse");
    regel(A, 1);
    editor->generate_bildvarliste();
    EXPECT_EQ(editor->bildVarList->namen(), (QStringList{"Adresse"}));
}

struct AdressFall {
    const char *name;
    uint8_t typ;
    uint32_t adresse;
    const char *text;
};

// The base fixture is already a test class, so only the parameter interface is added and its SetUp
// still runs for each case.
class AdressTest : public ObjListeTest, public ::testing::WithParamInterface<AdressFall> {};

TEST_P(AdressTest, AddressFollowsTheControllerType)
{
    // Type and address are set before the grid is generated, because its cells are filled then.
    m_steuerung.steuerungstyp = GetParam().typ;
    projekt().variablen[0]->adresse = GetParam().adresse;
    regel(A, 1);
    editor->generate_bildvarliste();
    // The title row and one variable, whose address therefore stands in row 1.
    ASSERT_EQ(editor->bildVarList->rowCount(), 2);
    EXPECT_EQ(editor->bildVarList->item(1, 1)->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(BildVarList::adresstext(GetParam().adresse, GetParam().typ), QString::fromUtf8(GetParam().text));
}

// Types 0 and 3 show the plain decimal value, 0x0A05 = 2565. Types 1 and 2 split it into high and
// low byte: 0x0A and 0x05 give DB10 DW5, and 0xFF00 gives DB255 DW0.
INSTANTIATE_TEST_SUITE_P(
    Steuerungen, AdressTest,
    ::testing::Values(AdressFall{"Intel", 0, 0x0A05, "2565"}, AdressFall{"Siemens", 1, 0x0A05, "DB10 DW5"},
                      AdressFall{"Typ2", 2, 0xFF00, "DB255 DW0"}, AdressFall{"Typ3", 3, 0x0A05, "2565"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ObjListeTest, ClickOnAVariableMarksExactlyItsUsers)
{
    regel(A, 1);
    regel(M2, 1);
    regel(B, 2);
    // B uses the other variable and is marked beforehand, so the click has to take this mark away.
    B->setmarkiert(true);
    editor->generate_bildvarliste();
    ASSERT_EQ(editor->bildVarList->namen(), (QStringList{"Pumpe", "Motor"}));
    // Row 1 is Pumpe, as row 0 holds the titles. Its users are A and the group member M2; the
    // group around M2 is not marked.
    editor->BildVarListClickCell(1, 0);
    EXPECT_EQ(markierungen({A, G, M1, M2, B}), (std::vector<bool>{true, false, false, true, false}));
    editor->BildVarListClickCell(0, 0); // the title row names no variable
    // The earlier marks must survive a click on the title row.
    EXPECT_EQ(markierungen({A, M2, B}), (std::vector<bool>{true, true, false}));
}

} // namespace
