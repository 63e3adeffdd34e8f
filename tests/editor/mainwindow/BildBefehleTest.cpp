/*
 * Runs the picture editor's commands on small sets of rectangles and checks the result, the undo
 * stack, the changed flag, the object tree and the enabled states. The fixture opens a window with
 * one picture; its helpers build named objects, read their order and save their records for
 * comparison. Commands are started through actions, signals or direct calls, while dialogs and
 * questions are answered by handlers or queued answers set up beforehand. Objects changed directly
 * need UpdateButtons before an action can be triggered, because a disabled action ignores the
 * trigger.
 */
#include "HauptFensterUmgebung.h"
#include "TexteSichtbar.h"

#include "BildBefehle.h"
#include "BildEditor.h"
#include "BilderSeite.h"
#include "ObjListe.h"
#include "THauptFenster.h"

#include "BitmapNutzer.h"         // editor/objects
#include "Fuellmuster.h"          // editor/objects
#include "Gruppieren.h"          // editor/objects
#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects
#include "tObjektRechteck.h"     // editor/objects

#include "TDialogFarbauswahl.h"         // editor/objects/dialogs
#include "TDialogSchalteigenschaften.h" // editor/objects/dialogs
#include "TFarbauswahlBox.h"            // editor/objects/dialogs

#include "TDialogOptionenBearbeitung.h" // editor/model/dialogs

#include "tBMPListe.h"    // editor/model
#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "toptionen.h"    // editor/model

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A rectangle whose kind has a properties dialog.
class FeldRechteck : public tObjektRechteck {
public:
    // The kind is the index into BildBefehle::objektarten(), so a test can hang its own dialog on
    // entry 5.
    uint8_t getkennung() override { return 5; }
};

// A rectangle that shows a bitmap of the project's bitmap list.
class BildRechteck : public tObjektRechteck, public BitmapNutzer {
public:
    BildRechteck(const QString &datei, double x)
        : datei(datei)
    {
        platzieren(x, 0, x + 30, 40);
    }
    QString datei;
    // The number InsertBMP returned. It is handed back on the next registration, so that the list
    // can tell which entry the object used before.
    int32_t HCDNummer = 0;

    void bitmapBelegen(tProjekt &p) override
    {
        // Registers the file with the object's present size, rounded to whole pixels; after a
        // resize this has to run again.
        HCDNummer = p.InsertBMP(datei, runden(width), runden(height), HCDNummer);
    }
    void bitmapFreigeben(tProjekt &p) override { p.RemoveBMP(HCDNummer); }
    uint8_t getkennung() override { return 20; }
    std::unique_ptr<tGrafikobjekt> objcopy() override
    {
        auto k = std::make_unique<BildRechteck>(datei, left);
        // The copy takes over the number but registers no use of its own here. The duplicate
        // command has to count it, which the bitmap test checks.
        k->HCDNummer = HCDNummer;
        return k;
    }
};

// A main window with a new project and one new picture open in the editor.
class BildBefehleTest : public ::testing::Test {
public:
    void SetUp() override
    {
        fenster.Neu1->trigger();
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        // The helpers below reach the objects through AktBild, so a test must not go on without an
        // open picture.
        ASSERT_TRUE(AktBild);
        // Creating project and picture is not part of a test, so the changed flag starts out
        // cleared.
        projekt().veraendert = false;
    }

    tProjekt &projekt() { return *THauptFenster::projekt(); }
    BildEditor &editor() { return *fenster.bildEditor(); }
    BildBefehle &befehle() { return *editor().befehle; }
    // Needs an open picture, since AktBild is dereferenced without a check.
    tGrafikObjektArray &objekte() { return AktBild->bildobjekte; }

    // Rectangles named by the letters of `namen` side by side; capitals are
    // marked. The tree is built anew.
    void anlegen(QStringView namen)
    {
        // Rectangles are 30 wide and 40 high and start at x = 10, 60, 110 and so on, so they do
        // not overlap. They are appended: objects already in the picture stay in front of them.
        int x = 10;
        for (QChar c : namen) {
            auto r = std::make_unique<tObjektRechteck>();
            r->platzieren(x, 20, x + 30, 60);
            // Names are stored in capitals whatever the case, so u"aBc" gives A, B and C with B
            // marked.
            r->Objektname = QString(c.toUpper());
            r->setmarkiert(c.isUpper());
            objekte().push_back(std::move(r));
            x += 50;
        }
        // The tree is rebuilt before the buttons are refreshed, and both are needed because the
        // objects were added behind the editor's back.
        emit editor().objektlisteGeaendert();
        emit editor().UpdateButtons();
    }
    QString namen()
    {
        QStringList n;
        for (const auto &o : objekte())
            n << o->ObjName();
        return n.join(u' ');
    }
    // The project records of the picture's objects: everything undo restores.
    QStringList saetze()
    {
        QStringList zeilen;
        for (const auto &o : objekte())
            o->V7SaveToProjekt([&](const QString &z) { zeilen << z; });
        return zeilen;
    }
    QAction *aktion(const char *name) { return fenster.findChild<QAction *>(QString::fromLatin1(name)); }
    // Finds the tree node that shows the object, or null if there is none. Nodes are rebuilt by
    // commands, so look one up again instead of keeping it.
    QTreeWidgetItem *knoten(tGrafikobjekt &o)
    {
        for (QTreeWidgetItem *k : editor().objListe->alleKnoten())
            if (ObjListe::objekt(k) == &o)
                return k;
        return nullptr;
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
};

TEST_F(BildBefehleTest, EveryChangingCommandPushesOneUndoStepThatUndoReverts)
{
    // One command under test. The optional preparation runs after the standard objects exist and
    // before the state to be restored is recorded.
    struct Fall {
        const char *name;
        std::function<void(BildBefehleTest &)> ausfuehren;
        std::function<void(BildBefehleTest &)> vorbereiten = {};
    };
    // The inner lambda copies the pointer to the name; that is enough, because the names are
    // string literals and outlive the table.
    const auto ausloesen = [](const char *name) {
        return [name](BildBefehleTest &t) { t.aktion(name)->trigger(); };
    };
    const Fall faelle[] = {
        {"rotateLeft", ausloesen("ButDrehLeft90")},
        {"rotateRight", ausloesen("ButDrehRight90")},
        {"mirrorHorizontally", ausloesen("ButMirrorHoriz")},
        {"mirrorVertically", ausloesen("ButMirrorVert")},
        {"toBack", ausloesen("ToolButinback")},
        {"toFront", ausloesen("IndenVordergurund2")},
        {"oneBack", ausloesen("umeinesindenHintergrund2")},
        {"oneForward", ausloesen("ToolButonefront")},
        {"centre", ausloesen("ToolButCenter")},
        {"group", ausloesen("ToolButmakegruppe")},
        {"duplicate", ausloesen("Duplizieren2")},
        {"delete",
         [](BildBefehleTest &t) {
             // The answer is queued first, because the command asks its question while it runs.
             t.umgebung.antworten.push_back(j_bk);
             t.aktion("ToolButDelete")->trigger();
         }},
        {"penColour", [](BildBefehleTest &t) { emit t.befehle().ToolButton15->activated(13); }},
        {"fillColour", [](BildBefehleTest &t) { emit t.befehle().AdvColorSelector1->activated(16); }},
        {"penStyle", ausloesen("SMMenuItem3")},
        {"penWidth", ausloesen("LineWidth7")},
        {"fillPattern", ausloesen("BrushStyle4")},
        {"ungroup", ausloesen("ToolButbreakegruppe"),
         [](BildBefehleTest &t) {
             ASSERT_TRUE(bild_gruppieren(*AktBild));
             // Grouping already pushed a snapshot. It is cleared so that the ungroup command is
             // seen to add exactly one step.
             AktBild->UnDo.clear();
             emit t.editor().objektlisteGeaendert();
             emit t.editor().UpdateButtons();
         }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        objekte().clear();
        AktBild->UnDo.clear();
        // B and D lie between unmarked neighbours. That leaves room to move in both directions and
        // gives the group command its two marked objects.
        anlegen(u"aBcDe");
        if (fall.vorbereiten)
            fall.vorbereiten(*this);
        const QStringList vorher = saetze();
        projekt().veraendert = false;
        fall.ausfuehren(*this);
        const QStringList danach = saetze();
        // The records must differ, or an undo that does nothing would pass the comparison further
        // down.
        EXPECT_NE(danach, vorher);
        EXPECT_TRUE(projekt().veraendert);
        EXPECT_EQ(AktBild->GetUndoCount(), 1);
        EXPECT_TRUE(aktion("ToolButUndo")->isEnabled());

        projekt().veraendert = false;
        aktion("ToolButUndo")->trigger();
        EXPECT_EQ(saetze(), vorher);
        EXPECT_TRUE(projekt().veraendert);
        EXPECT_EQ(AktBild->GetUndoCount(), 0);
        EXPECT_FALSE(aktion("ToolButUndo")->isEnabled());
        // The tree has to follow the undo as well: its root holds one node for each top-level
        // object.
        EXPECT_EQ(editor().objListe->wurzel()->childCount(), int(objekte().size()));
    }
}

TEST_F(BildBefehleTest, ZOrderGroupAndDuplicateGiveTheirOrderAndMarks)
{
    const auto markierungen = [this] {
        QString m;
        for (const auto &o : objekte())
            m += o->getmarkiert() ? u'x' : u'.';
        return m;
    };
    anlegen(u"aBcDe");
    aktion("ToolButinback")->trigger();
    // The marked B and D move to the start of the list and keep their order among themselves.
    EXPECT_EQ(namen(), QStringLiteral("B D A C E"));
    EXPECT_EQ(AktBild->GetUndoCount(), 1);

    objekte().clear();
    anlegen(u"AbCdE");
    aktion("Gruppeerstellen2")->trigger();
    ASSERT_EQ(objekte().size(), 3u);
    // A, C and E leave their places and become one marked group at the end, after B and D.
    EXPECT_TRUE(objekte()[2]->ifgruppenobject());
    EXPECT_EQ(markierungen(), QStringLiteral("..x"));
    EXPECT_EQ(editor().objListe->wurzel()->child(2)->childCount(), 3);
    aktion("Gruppeauflsen2")->trigger();
    // The members take the group's place in their old order, so the result is not the original A B
    // C D E.
    EXPECT_EQ(namen(), QStringLiteral("B D A C E"));
    EXPECT_EQ(markierungen(), QStringLiteral("..xxx"));

    // Two adjacent marked groups are both dissolved by one ungroup.
    objekte().clear();
    anlegen(u"ABcde");
    ASSERT_TRUE(bild_gruppieren(*AktBild));
    // The list is now C, D, E and the group of A and B. Unmarking that group and marking D and E
    // makes a second group right after it.
    objekte()[3]->setmarkiert(false);
    objekte()[1]->setmarkiert(true);
    objekte()[2]->setmarkiert(true);
    ASSERT_TRUE(bild_gruppieren(*AktBild));
    // The second grouping left the first group unmarked, so it is marked again to have both
    // selected side by side.
    objekte()[1]->setmarkiert(true);
    befehle().UpdateButtons();
    EXPECT_TRUE(aktion("ToolButbreakegruppe")->isEnabled());
    aktion("ToolButbreakegruppe")->trigger();
    EXPECT_EQ(namen(), QStringLiteral("C A B D E"));

    objekte().clear();
    optionen.CopyMoveX = 10;
    optionen.CopyMoveY = 10;
    anlegen(u"Ab");
    projekt().veraendert = false;
    aktion("ToolButcopy")->trigger();
    ASSERT_EQ(objekte().size(), 3u);
    EXPECT_EQ(markierungen(), QStringLiteral("..x"));
    // The copy is shifted by CopyMoveX and CopyMoveY: A starts at (10, 20), its copy at (20, 30).
    // The mark moves from the original to the copy.
    EXPECT_EQ(objekte()[2]->left, objekte()[0]->left + 10);
    EXPECT_EQ(objekte()[2]->top, objekte()[0]->top + 10);
    EXPECT_EQ(editor().objListe->wurzel()->childCount(), 3);
    EXPECT_EQ(ObjListe::objekt(editor().objListe->wurzel()->child(2)), objekte()[2].get());
    EXPECT_TRUE(projekt().veraendert);
}

TEST_F(BildBefehleTest, GroupWithFewerThanTwoMarkedOnlyPushesTheSnapshot)
{
    anlegen(u"aBc");
    const QStringList vorher = saetze();
    // Called directly, because the action is disabled while fewer than two objects are marked.
    befehle().ToolButmakegruppeClick();
    EXPECT_EQ(saetze(), vorher);
    // The snapshot is pushed before it is known whether a group can be made; the project still
    // counts as unchanged.
    EXPECT_EQ(AktBild->GetUndoCount(), 1);
    EXPECT_FALSE(projekt().veraendert);
}

TEST_F(BildBefehleTest, DeleteAsksFirstAndTakesEmptiedGroupsAndTheirNodes)
{
    anlegen(u"aBc");
    // No answer is queued, so the question is not confirmed and the objects, the undo stack and
    // the changed flag must stay as they are.
    aktion("ToolButDelete")->trigger();
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_EQ(umgebung.meldungen[0], QStringLiteral("Selektierte Objekte wirklich löschen ?"));
    EXPECT_EQ(umgebung.arten[0], MsgAbfrage);
    EXPECT_EQ(namen(), QStringLiteral("A B C"));
    EXPECT_EQ(AktBild->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);

    // The Delete key of the editor page runs the same command.
    umgebung.antworten.push_back(j_bk);
    emit editor().objekteLoeschen();
    EXPECT_EQ(namen(), QStringLiteral("A C"));

    // The last member of a group, marked through the tree, takes its group along.
    objekte().clear();
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    auto m = std::make_unique<tObjektRechteck>();
    m->platzieren(0, 0, 10, 10);
    gruppe->appendobj(std::move(m));
    objekte().push_back(std::move(gruppe));
    // Appends a plain rectangle behind the group and rebuilds the tree, which then shows the
    // directly inserted group too.
    anlegen(u"a");
    // The member is marked but its group is not. Delete must be enabled for this nested mark as
    // well.
    static_cast<tObjektGrafikGruppe &>(*objekte()[0]).Items[0]->setmarkiert(true);
    befehle().UpdateButtons();
    EXPECT_TRUE(aktion("Lschen3")->isEnabled());
    umgebung.antworten.push_back(j_bk);
    aktion("Lschen3")->trigger();
    EXPECT_EQ(namen(), QStringLiteral("A"));
    // Two nodes remain, the root and the rectangle; the emptied group left none behind.
    EXPECT_EQ(editor().objListe->alleKnoten().size(), 2);
    EXPECT_EQ(ObjListe::objekt(editor().objListe->wurzel()->child(0)), objekte()[0].get());
}

TEST_F(BildBefehleTest, DuplicateAndDeleteCountTheUsesOfBitmaps)
{
    for (auto [datei, x] : {std::pair{QStringLiteral("a.bmp"), 0.0}, std::pair{QStringLiteral("b.bmp"), 50.0}}) {
        auto b = std::make_unique<BildRechteck>(datei, x);
        // Registering by hand stands in for what placing the object would do, so both files start
        // with one use.
        b->bitmapBelegen(projekt());
        objekte().push_back(std::move(b));
    }
    const auto verwendet = [this] {
        QStringList n;
        for (const auto &e : projekt().BMPListe)
            n << e->BMP_File + u':' + QString::number(e->AnzVerwendet);
        return n.join(u' ');
    };
    ASSERT_EQ(verwendet(), QStringLiteral("a.bmp:1 b.bmp:1"));
    objekte()[0]->setmarkiert(true);
    emit editor().UpdateButtons();
    aktion("ToolButcopy")->trigger();
    EXPECT_EQ(verwendet(), QStringLiteral("a.bmp:2 b.bmp:1"));

    // The copy goes again; so does a group holding the other bitmap.
    ASSERT_TRUE(objekte()[2]->getmarkiert());
    // The copy at index 2 is still marked. Together with the second bitmap it forms a group, so
    // one delete has to release uses inside a group.
    objekte()[1]->setmarkiert(true);
    ASSERT_TRUE(bild_gruppieren(*AktBild));
    umgebung.antworten.push_back(j_bk);
    befehle().ToolButDeleteClick();
    EXPECT_EQ(namen(), QStringLiteral("Rechteck"));
    // The copy's use is subtracted from a.bmp, while b.bmp lost its last use and disappears from
    // the list.
    EXPECT_EQ(verwendet(), QStringLiteral("a.bmp:1"));

    // A properties dialog that resizes the object registers the new size.
    auto &arten = BildBefehle::objektarten();
    // The table is shared by the whole program, so its entry is copied and put back after the
    // replacement dialog has run.
    const BildBefehle::Objektart gesichert = arten[20];
    // Returning true stands for OK. The object grows from 30 to 60 in width, which the command has
    // to pass on to the bitmap list.
    arten[20].dialog = [](QWidget *, tGrafikobjekt &o) {
        static_cast<BildRechteck &>(o).platzieren(0, 0, 60, 40);
        return true;
    };
    emit editor().edit_objekt(objekte()[0].get());
    arten[20] = gesichert;
    ASSERT_EQ(projekt().BMPListe.size(), 1u);
    EXPECT_EQ(projekt().BMPListe[0]->GroesseX, 60);
    // The old registration is replaced, not added to: there is still one entry with one use.
    EXPECT_EQ(projekt().BMPListe[0]->AnzVerwendet, 1);
}

TEST_F(BildBefehleTest, PenColourWithNothingMarkedPushesASnapshotAndBecomesTheWorkspaceColour)
{
    anlegen(u"ab");
    emit befehle().ToolButton15->activated(13);
    EXPECT_EQ(Oberflaeche->StiftFarbe, TFarbauswahlBox::standardfarbe(13));
    // A snapshot is pushed although no object is marked; the colour goes to the workspace and
    // leaves the existing rectangles alone.
    EXPECT_EQ(AktBild->GetUndoCount(), 1);
    EXPECT_NE(objekte()[0]->StiftFarbe, TFarbauswahlBox::standardfarbe(13));

    // Transparent is the last item; the fill colour also reaches new objects.
    emit befehle().AdvColorSelector1->activated(TFarbauswahlBox::EigeneFarbe + 1);
    EXPECT_EQ(Oberflaeche->Fuellfarbe, 0x1FFFFFFFu);

    // Pen style, width and pattern items set the workspace and the button image.
    aktion("LineWidth5")->trigger();
    EXPECT_EQ(Oberflaeche->StiftBreite, 5u);
    aktion("SMMenuItem4")->trigger();
    // The item's number is one higher than the stored style, so SMMenuItem4 stands for 3. Width
    // and fill pattern items carry their value directly.
    EXPECT_EQ(Oberflaeche->StiftMuster, 3u);
    aktion("BrushStyle11")->trigger();
    EXPECT_EQ(Oberflaeche->FuellMuster, 11u);
    EXPECT_FALSE(befehle().ToolButton14->icon().isNull());
}

TEST_F(BildBefehleTest, RgbColoursComeFromTheColourDialogAndCancelChangesNothing)
{
    anlegen(u"A");
    const QStringList vorher = saetze();
    // The first run cancels, and neither the object nor the undo stack nor the changed flag may
    // show a trace of it.
    beimDialog<TDialogFarbauswahl>([](TDialogFarbauswahl &d) { d.AbbruchButtom->click(); });
    emit befehle().AdvColorSelector1->activated(TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(saetze(), vorher);
    EXPECT_EQ(AktBild->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);

    beimDialog<TDialogFarbauswahl>([](TDialogFarbauswahl &d) {
        // The chosen value reaches the marked object and the workspace unchanged, so both are
        // compared with the same number.
        d.Set_Farbe(0x00123456);
        d.OKButtom->click();
    });
    emit befehle().AdvColorSelector1->activated(TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(objekte()[0]->FuellFarbe, 0x00123456u);
    EXPECT_EQ(Oberflaeche->Fuellfarbe, 0x00123456u);
    EXPECT_EQ(AktBild->GetUndoCount(), 1);
    EXPECT_TRUE(projekt().veraendert);
}

TEST_F(BildBefehleTest, StyleControlsShowTheClickedObjectOrTheWorkspace)
{
    anlegen(u"a");
    objekte()[0]->StiftFarbe = TFarbauswahlBox::standardfarbe(3);
    objekte()[0]->FuellFarbe = TFarbauswahlBox::standardfarbe(7);
    // Palette positions and list positions agree, so the colours 3 and 7 can be checked by colour
    // or by index.
    emit editor().stilZeigen(objekte()[0].get());
    EXPECT_EQ(befehle().ToolButton15->farbe(), TFarbauswahlBox::standardfarbe(3));
    EXPECT_EQ(befehle().AdvColorSelector1->currentIndex(), 7);
    Oberflaeche->StiftFarbe = TFarbauswahlBox::standardfarbe(9);
    // Null means that no object was clicked; the selectors then show the workspace's pen colour.
    emit editor().stilZeigen(nullptr);
    EXPECT_EQ(befehle().ToolButton15->currentIndex(), 9);
}

TEST_F(BildBefehleTest, ColourSelectorsShowColoursOutsideThePaletteWithTheirWholeText)
{
    fenster.resize(1280, 900);
    // The window must be shown and its layout processed, or neither visibility nor text widths
    // could be checked.
    fenster.show();
    fenster.show_bild(AktBild);
    anlegen(u"a");
    // Pen and fill as a loaded project may hold them: none of the palette.
    objekte()[0]->StiftFarbe = 0x00C08040;
    objekte()[0]->FuellFarbe = 0x00123456;
    emit editor().stilZeigen(objekte()[0].get());
    QApplication::processEvents();
    for (TFarbauswahlBox *box : {befehle().ToolButton15, befehle().AdvColorSelector1}) {
        ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString();
        EXPECT_EQ(box->currentText(), QStringLiteral("RGB-Farben")) << box->objectName().toStdString();
    }
    // Joining the cut-off texts puts them into the failure message, which a check of the count
    // would not do.
    EXPECT_EQ(abgeschnitteneTexte(*befehle().TB_stil).join(u'\n').toStdString(), "");
}

TEST_F(BildBefehleTest, SelectorsOfferThePaletteThenRgbAndTransparent)
{
    // The palette as the system's colour values $00BBGGRR.
    const uint32_t palette[] = {
        0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x353333, 0x333333, 0x000080, 0x0066FF,
        0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, 0x0000FF, 0x0099FF, 0x00CC99, 0x669933,
        0xCCCC33, 0xFF6633, 0x800080, 0x999999, 0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00,
        0x663399, 0xC0C0C0, 0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF};
    // The table lists 40 colours in blue, green, red order, so 0x0000FF is red and 0xFF0000 blue.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(TFarbauswahlBox::standardfarbe(i), palette[i]) << i;
    for (QComboBox *box : {static_cast<QComboBox *>(befehle().ToolButton15),
                           static_cast<QComboBox *>(befehle().AdvColorSelector1)}) {
        // The 40 palette colours are followed by two special entries, at index 40 and 41, which
        // makes 42.
        ASSERT_EQ(box->count(), 42);
        EXPECT_EQ(box->itemText(40), QStringLiteral("RGB-Farben"));
        EXPECT_EQ(box->itemText(41), QStringLiteral("Transparent"));
    }
    EXPECT_EQ(befehle().ToolButton15_Label->text(), QStringLiteral("Stiftfarbe"));
    EXPECT_EQ(aktion("ButDrehLeft90")->toolTip(), QStringLiteral("Objekt(e) vordefinierten Winkel nach Links drehen"));
    EXPECT_EQ(aktion("SMMenuItem3")->text(), QStringLiteral("Strich-Punkt"));
    EXPECT_EQ(befehle().StiftbreiteMenu->actions().last()->text(), QStringLiteral("11 Dots"));
    EXPECT_EQ(befehle().FuellmusterMenu->actions().size(), 12);
}

TEST_F(BildBefehleTest, TheFillPatternImagesShowTheirPatternInBlackOnWhite)
{
    const QList<QAction *> muster = befehle().FuellmusterMenu->actions();
    ASSERT_EQ(muster.size(), Fuellmuster::Anzahl);
    // Starts at 1: pattern 0 is not compared with a mask here.
    for (int m = 1; m < Fuellmuster::Anzahl; ++m) {
        const QImage bild = muster[m]->icon().pixmap(QSize(32, 16)).toImage();
        ASSERT_FALSE(bild.isNull()) << m;
        const auto &maske = Fuellmuster::maske(m);
        // Inside the frame: a set bit black, a clear one white.
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 30; ++x) {
                // The 8 by 8 mask repeats over the image, and the highest bit is the leftmost
                // pixel. At x = 10, y = 9 this reads row 1 with 0x80 >> 2 = 0x20.
                const bool gesetzt = maske[y % 8] & (0x80 >> (x % 8));
                ASSERT_EQ(QColor(bild.pixel(x, y)), gesetzt ? QColor(Qt::black) : QColor(Qt::white))
                    << "pattern " << m << " at " << x << "," << y;
            }
    }
}

TEST_F(BildBefehleTest, EnabledStateFollowsTheMarkedObjectsAndTheUndoStack)
{
    struct Fall {
        const char *name;
        std::function<void(BildBefehleTest &)> bauen;
        // Expected states: commands that need one marked object, grouping, ungrouping and undo.
        bool eins, gruppe, aufloesen, rueckgaengig;
    };
    const Fall faelle[] = {
        {"nothingMarked", [](BildBefehleTest &t) { t.anlegen(u"abc"); }, false, false, false, false},
        {"oneMarked", [](BildBefehleTest &t) { t.anlegen(u"aBc"); }, true, false, false, false},
        {"twoMarked", [](BildBefehleTest &t) { t.anlegen(u"aBC"); }, true, true, false, false},
        {"markedGroup",
         [](BildBefehleTest &t) {
             t.anlegen(u"AB");
             // Grouping pushes a snapshot, hence undo is expected to be enabled. The group is the
             // single marked object, so it can be dissolved but not grouped.
             bild_gruppieren(*AktBild);
         },
         true, false, true, true},
        {"memberOfAnUnmarkedGroup",
         [](BildBefehleTest &t) {
             t.anlegen(u"AB");
             bild_gruppieren(*AktBild);
             auto &g = static_cast<tObjektGrafikGruppe &>(*t.objekte()[0]);
             g.setmarkiert(false);
             // A marked member enables the commands for one object, but ungroup needs the group
             // itself to be marked.
             g.Items[1]->setmarkiert(true);
         },
         true, false, false, true},
    };
    const char *einzeln[] = {"ToolButinback",  "ToolButinfront",  "ToolButoneback", "ToolButonefront",
                             "IndenHintergrund2", "UmEinesindenFordergrund2", "ButNormalMode", "PunkteMode",
                             "ButDrehMode",    "ToolButcopy",     "Duplizieren2",   "ToolButDelete",
                             "Lschen3",        "ButMirrorHoriz",  "ButMirrorVert",  "ButDrehLeft90",
                             "ButDrehRight90", "ToolButCenter",   "ToolButVisible", "Schaltverhalten1",
                             "ToolButton5"};
    // A hidden action reports itself disabled; the kind of the selected
    // object shows it.
    befehle().ToolButton5->setVisible(true);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        objekte().clear();
        AktBild->UnDo.clear();
        fall.bauen(*this);
        // The marks were changed directly in some rows, so the states are computed anew before
        // they are read.
        emit editor().UpdateButtons();
        for (const char *name : einzeln)
            EXPECT_EQ(aktion(name)->isEnabled(), fall.eins) << name;
        EXPECT_EQ(aktion("ToolButmakegruppe")->isEnabled(), fall.gruppe);
        EXPECT_EQ(aktion("Gruppeerstellen2")->isEnabled(), fall.gruppe);
        EXPECT_EQ(aktion("ToolButbreakegruppe")->isEnabled(), fall.aufloesen);
        EXPECT_EQ(aktion("Gruppeauflsen2")->isEnabled(), fall.aufloesen);
        EXPECT_EQ(aktion("ToolButUndo")->isEnabled(), fall.rueckgaengig);
    }
}

TEST_F(BildBefehleTest, PropertiesDialogOfAKindPushesThePictureAsItWasBeforeIt)
{
    auto &arten = BildBefehle::objektarten();
    const BildBefehle::Objektart gesichert = arten[5];
    bool annehmen = false;
    // annehmen is captured by reference, so the same replacement dialog cancels at first and
    // accepts once the variable is set to true.
    arten[5].dialog = [&annehmen](QWidget *, tGrafikobjekt &o) {
        // Like the real dialogs, it changes the object only on OK.
        if (annehmen) {
            o.Objektname = QStringLiteral("neu");
            o.moveobjekt(5, 5);
        }
        return annehmen;
    };
    auto feld = std::make_unique<FeldRechteck>();
    feld->platzieren(100, 100, 150, 150);
    feld->Objektname = QStringLiteral("F");
    tGrafikobjekt &f = *feld;
    objekte().push_back(std::move(feld));
    // The plain rectangle lands at index 1 behind the object with the dialog and serves as the
    // kind without one.
    anlegen(u"a");
    const QStringList vorher = saetze();

    befehle().ToolButton5Zeigen(objekte()[1].get());
    EXPECT_FALSE(aktion("ToolButton5")->isVisible());
    befehle().ToolButton5Zeigen(&f);
    EXPECT_TRUE(aktion("ToolButton5")->isVisible());
    EXPECT_TRUE(aktion("Objekteigenschaften1")->isEnabled());

    // Cancel: nothing pushed, nothing changed.
    emit editor().edit_objekt(&f);
    // The snapshot has to show the picture before the dialog, yet a cancelled dialog may not leave
    // it on the stack.
    EXPECT_EQ(AktBild->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);

    // OK through the tree's selected node; the node shows the new name.
    annehmen = true;
    editor().objListe->setCurrentItem(knoten(f));
    // Any mode other than 0 will do here; the command has to return the editor to 0.
    editor().zustand.work_mode = 3;
    aktion("Objekteigenschaften1")->trigger();
    EXPECT_EQ(f.Objektname, QStringLiteral("neu"));
    // The node is looked up again, and its text must have followed the new name.
    EXPECT_EQ(knoten(f)->text(0), QStringLiteral("neu"));
    EXPECT_EQ(editor().zustand.work_mode, 0);
    EXPECT_TRUE(projekt().veraendert);
    ASSERT_EQ(AktBild->GetUndoCount(), 1);
    aktion("ToolButUndo")->trigger();
    // Undo restores both changes of the dialog, the name and the shift by (5, 5). From here on the
    // object is fetched from the picture, not through f.
    EXPECT_EQ(saetze(), vorher);

    // A kind without a dialog opens nothing.
    emit editor().edit_objekt(objekte()[1].get());
    EXPECT_EQ(AktBild->GetUndoCount(), 0);
    // Puts the shared table entry back, so that later tests do not meet a dialog whose captured
    // variable is gone.
    arten[5] = gesichert;
}

TEST_F(BildBefehleTest, VisibilityPushesItsSnapshotOnlyOnOk)
{
    anlegen(u"A");
    // The command works on the tree's current node, so marking the object alone would not be
    // enough.
    editor().objListe->setCurrentItem(knoten(*objekte()[0]));
    // Cancel runs first and pushes nothing, which is why the count after OK is 1 and not 2.
    for (bool annehmen : {false, true}) {
        SCOPED_TRACE(annehmen);
        beimDialog<TDialogSchalteigenschaften>(
            [annehmen](TDialogSchalteigenschaften &d) { annehmen ? d.ok() : d.reject(); });
        aktion("Schaltverhalten1")->trigger();
        EXPECT_EQ(AktBild->GetUndoCount(), annehmen ? 1 : 0);
        EXPECT_EQ(projekt().veraendert, annehmen);
    }
}

TEST_F(BildBefehleTest, EditingOptionsTakeTheDialogsAngleForTheNextRotation)
{
    anlegen(u"A");
    // A mode other than 0 shows that opening the options returns the editor to 0.
    editor().zustand.work_mode = 2;
    beimDialog<TDialogOptionenBearbeitung>([](TDialogOptionenBearbeitung &d) {
        d.Winkel->setValue(90);
        d.ok();
    });
    aktion("ToolButoptionen")->trigger();
    EXPECT_EQ(optionen.Angle, 90);
    EXPECT_EQ(editor().zustand.work_mode, 0);
    const double breite = objekte()[0]->width, hoehe = objekte()[0]->height;
    aktion("ButDrehRight90")->trigger();
    // The rectangle of 30 by 40 becomes 40 by 30. The tolerance allows for rounding in the
    // rotation.
    EXPECT_NEAR(objekte()[0]->width, hoehe, 1e-6);
    EXPECT_NEAR(objekte()[0]->height, breite, 1e-6);
}

TEST_F(BildBefehleTest, WithoutAPictureTheCommandsDoNothing)
{
    anlegen(u"A");
    // Closing leaves AktBild null, so objekte() and the other helpers that use it must not be
    // called from here on.
    fenster.schliessen2->trigger();
    ASSERT_EQ(AktBild, nullptr);
    for (QAction *a : befehle().TB_bearbeiten->actions()) {
        // The options command needs no picture and would open its dialog, for which no handler is
        // set up.
        if (a == befehle().ToolButoptionen)
            continue;
        // Without a picture the actions may be disabled, and trigger does nothing on a disabled
        // one. Enabling them first makes the command code run.
        a->setEnabled(true);
        a->trigger();
    }
    emit befehle().ToolButton15->activated(2);
    // Choosing a colour still sets the workspace, since that part does not depend on a picture.
    EXPECT_EQ(Oberflaeche->StiftFarbe, TFarbauswahlBox::standardfarbe(2));
    // Delete must not even ask its question when there is nothing to delete from.
    EXPECT_TRUE(umgebung.meldungen.isEmpty());
}

} // namespace
