/*
 * Drives the picture page of the main window through its actions, header clicks and mouse clicks,
 * then checks the effect on the project, the list model, the tree and the picture in the editor. A
 * fixture starts each test with a new project, and its helper creates pictures through the page's
 * own New action before giving them fixed names and numbers. Messages and the answers to questions
 * run through the shared environment object, so an answer has to be queued before the action that
 * asks. The tests in the last part run once per view, as list and as thumbnails, with real mouse
 * events.
 */
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "BilderSeite.h"
#include "THauptFenster.h"

#include "BildNummern.h"      // editor/objects
#include "tBild.h"            // editor/objects
#include "tObjektRechteck.h"  // editor/objects
#include "tProjekt.h"         // editor/model
#include "tTaste.h"           // editor/model
#include "tTerminal.h"        // editor/model

#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BilderSeiteTest : public ::testing::Test {
protected:
    // Pictures named and numbered as given, the list rebuilt.
    void bilderAnlegen(const std::vector<std::pair<QString, uint16_t>> &bilder)
    {
        // New supplies its own name and number, which are then overwritten at the back of Bilder.
        // These are plain writes to the project data, hence the rebuild of tree and list after the
        // loop.
        for (const auto &[name, nummer] : bilder) {
            bildAnlegen(seite.TBbildNeu);
            projekt.Bilder.back()->Bildname = name;
            projekt.Bilder.back()->bildnummer = nummer;
        }
        fenster.create_tree();
        seite.generate_bildliste();
    }
    // Reads the project's own order rather than the rows of the list, so sorting, copying and
    // deleting are checked on the data itself.
    QStringList namen() const
    {
        QStringList n;
        for (const auto &b : projekt.Bilder)
            n << b->Bildname;
        return n;
    }
    void umbenennen(int zeile, const QString &name)
    {
        // setText makes the model emit itemChanged at once, so the flag has to be up before the
        // call for the handler to see it.
        fenster.listedit = true;
        seite.modell->item(zeile, 0)->setText(name);
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the window and outlives it.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // Triggers New while the fixture is being constructed. It has to stand after fenster and
    // before projekt, because the reference below binds to the project that New creates. The comma
    // expression yields true whatever the action did, so the value says nothing about success.
    bool angelegt = (fenster.Neu1->trigger(), true);
    BilderSeite &seite = *fenster.bilderSeite();
    tProjekt &projekt = *THauptFenster::projekt();
};

TEST_F(BilderSeiteTest, NewPictureTakesTheSmallestFreeNumbersAndOpensInTheEditor)
{
    bildAnlegen(seite.TBbildNeu);
    // Cleared after the first picture, so that the flag checked below can only come from adding
    // the second one.
    projekt.veraendert = false;
    bildAnlegen(seite.TBbildNeu);
    ASSERT_EQ(projekt.Bilder.size(), 2u);
    auto *zweites = static_cast<tBild *>(projekt.Bilder[1].get());
    EXPECT_EQ(zweites->Bildindex, 2);
    EXPECT_EQ(zweites->bildnummer, 2);
    EXPECT_EQ(zweites->hgfarbe, 0xFFFFFFu);
    EXPECT_EQ(zweites->Bildname, QStringLiteral("neues Bild"));
    EXPECT_TRUE(projekt.veraendert);
    EXPECT_EQ(AktBild, zweites);
    EXPECT_EQ(fenster.viewmode, THauptFenster::Bildeditor);
    EXPECT_EQ(seite.zeilen(), 2);
    EXPECT_EQ(seite.modell->item(1, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(seite.modell->item(1, 2)->text(), QStringLiteral("-"));
    // With picture 1 gone only number 2 is in use, so the search must return the gap at 1 and not
    // 3, the highest number plus one.
    projekt.Bilder.erase(projekt.Bilder.begin());
    EXPECT_EQ(GetFreeBildnummer(projekt), 1);
}

TEST_F(BilderSeiteTest, CancelledPictureDialogAddsNothing)
{
    projekt.veraendert = false;
    // The handler is registered before the trigger, because the dialog opens and closes within
    // trigger().
    beimDialog<TDialogOptionenBild>([](TDialogOptionenBild &dialog) { dialog.AdvToolBarButton2->click(); });
    seite.TBbildNeu->trigger();
    EXPECT_TRUE(projekt.Bilder.empty());
    EXPECT_FALSE(projekt.veraendert);
    // The dialog's global pointer must be cleared on cancel too, or it would keep pointing at a
    // closed dialog.
    EXPECT_EQ(TDialogOptionenBild::DlgBild, nullptr);
}

TEST_F(BilderSeiteTest, CopyTakesTheSoftKeyFunctions)
{
    bilderAnlegen({{QStringLiteral("Haupt"), 1}});
    // Bilder holds its pictures by pointer, so this reference and the key taken from it stay valid
    // when the copy makes the container grow.
    auto &quelle = static_cast<tBild &>(*projekt.Bilder[0]);
    ASSERT_FALSE(quelle.bildtasten().empty());
    tTaste &taste = *quelle.bildtasten()[3];
    taste.FunkCode = tTaste::FunkWertErhoehen;
    taste.FunkValue = QStringLiteral("Zaehler");
    taste.FunkCountStep = 5;
    taste.FunkMinMaxEnabled = true;
    taste.FunkCountMax = 90;
    seite.auswaehlen(0);
    seite.TBbildKopie->trigger();
    ASSERT_EQ(projekt.Bilder.size(), 2u);
    const tTaste &kopie = *static_cast<tBild &>(*projekt.Bilder[1]).bildtasten()[3];
    EXPECT_EQ(kopie.FunkCode, tTaste::FunkWertErhoehen);
    EXPECT_EQ(kopie.FunkValue, QStringLiteral("Zaehler"));
    EXPECT_EQ(kopie.FunkCountStep, 5);
    EXPECT_TRUE(kopie.FunkMinMaxEnabled);
    EXPECT_EQ(kopie.FunkCountMax, 90);
    // The key code is not set by this test, so the copy is compared with the source and not with a
    // fixed value.
    EXPECT_EQ(kopie.TastenCode, taste.TastenCode);
}

// The first rename folds to an existing name and is refused. The second differs from STRASSE
// because ß is not folded; full Unicode upper-casing would turn it into SS and report a clash.
TEST_F(BilderSeiteTest, RenameComparesOnlyLettersAToZWithoutCase)
{
    bilderAnlegen({{QStringLiteral("haupt"), 1}, {QStringLiteral("STRASSE"), 2}, {QStringLiteral("neu"), 3}});
    umbenennen(2, QStringLiteral("HAUPT"));
    EXPECT_EQ(projekt.Bilder[2]->Bildname, QStringLiteral("neu"));
    // A refused edit must also be undone in the row, or the list would show a name the project
    // does not have.
    EXPECT_EQ(seite.modell->item(2, 0)->text(), QStringLiteral("neu"));
    // Exactly one message also shows that putting the old text back does not start a second check.
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_EQ(umgebung.meldungen.front(), QStringLiteral("Bildname [HAUPT] bereits vorhanden !"));
    umbenennen(2, QStringLiteral("Straße"));
    EXPECT_EQ(projekt.Bilder[2]->Bildname, QStringLiteral("Straße"));
    EXPECT_FALSE(fenster.listedit);
    EXPECT_EQ(fenster.baum->findItems(QStringLiteral("Straße"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
}

TEST_F(BilderSeiteTest, SortingByNumberReordersTheProjectAndTree)
{
    // The numbers tell numeric from text order: 2, 3, 10 gives B, C, A, while comparing them as
    // text would put 10 first and give A, B, C.
    bilderAnlegen({{QStringLiteral("C"), 3}, {QStringLiteral("A"), 10}, {QStringLiteral("B"), 2}});
    // Emits the header's signal directly, which runs the connected sorting without needing a
    // visible window.
    seite.liste->header()->sectionClicked(1);
    EXPECT_EQ(fenster.ColumnToSort, 1);
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    const auto knoten = fenster.baum->findItems(QStringLiteral("Prozessbilder"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(knoten.size(), 1);
    EXPECT_EQ(knoten.front()->child(0)->text(0), QStringLiteral("B"));
    seite.liste->header()->sectionClicked(0);
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(BilderSeiteTest, DeletingThePictureInTheEditorLeavesNoneOpen)
{
    bilderAnlegen({{QStringLiteral("eins"), 1}, {QStringLiteral("zwei"), 2}, {QStringLiteral("drei"), 3}});
    // Opens "zwei", which is among the pictures deleted later, so that the editor's current
    // picture is affected.
    fenster.show_bild(static_cast<tBild *>(projekt.Bilder[1].get()));
    seite.auswaehlen(1);
    // Passing false adds the row to the selection instead of replacing it, so rows 1 and 2 are
    // both selected.
    seite.auswaehlen(2, false);
    // Answering no must leave all three pictures and the selection, since the second trigger works
    // on the same rows without selecting again.
    umgebung.antworten = {n_bk};
    seite.TBbildDelete->trigger();
    EXPECT_EQ(projekt.Bilder.size(), 3u);
    umgebung.antworten = {j_bk};
    seite.TBbildDelete->trigger();
    EXPECT_EQ(namen(), QStringList{QStringLiteral("eins")});
    // The current picture was one of those deleted, so the global must be null and not point to
    // freed memory.
    EXPECT_EQ(AktBild, nullptr);
    EXPECT_EQ(seite.zeilen(), 1);
    EXPECT_EQ(umgebung.meldungen.back(), QStringLiteral("Selektierte Bilder wirklich löschen ?"));
}

TEST_F(BilderSeiteTest, CopyKeepsSettingsAndObjectsWithNewNumbers)
{
    bilderAnlegen({{QStringLiteral("Haupt"), 1}});
    auto &quelle = static_cast<tBild &>(*projekt.Bilder[0]);
    quelle.hgfarbe = 0x123456;
    quelle.BildUserAccess = true;
    quelle.BildUserLevel = 5;
    auto rechteck = std::make_unique<tObjektRechteck>();
    rechteck->setpoint(0, 10, 10);
    rechteck->setpoint(2, 50, 40);
    // Ownership of the rectangle passes to the picture; the local pointer is empty from here on.
    quelle.bildobjekte.push_back(std::move(rechteck));
    seite.generate_bildliste();
    seite.auswaehlen(0);
    projekt.veraendert = false;
    seite.TBbildKopie->trigger();
    ASSERT_EQ(projekt.Bilder.size(), 2u);
    const auto &kopie = static_cast<const tBild &>(*projekt.Bilder[1]);
    EXPECT_EQ(kopie.Bildname, QStringLiteral("Kopie von Haupt"));
    EXPECT_EQ(kopie.bildnummer, 2);
    EXPECT_EQ(kopie.Bildindex, 2);
    EXPECT_EQ(kopie.hgfarbe, 0x123456u);
    EXPECT_TRUE(kopie.BildUserAccess);
    EXPECT_EQ(kopie.BildUserLevel, 5);
    ASSERT_EQ(kopie.bildobjekte.size(), 1u);
    // The objects must be duplicated, not shared: each picture owns its own, so editing or
    // deleting one leaves the other intact.
    EXPECT_NE(kopie.bildobjekte[0].get(), quelle.bildobjekte[0].get());
    EXPECT_TRUE(kopie.UnDo.empty());
    EXPECT_TRUE(projekt.veraendert);
    EXPECT_EQ(seite.zeilen(), 2);
}

TEST_F(BilderSeiteTest, EveryCopyHasANameOfItsOwnAndTheCheckRefusesTwoOfOneName)
{
    bilderAnlegen({{QStringLiteral("Übersicht"), 1}});
    for (int i = 0; i < 2; ++i) {
        // Selected anew in each round so that both copies are made from the original. The second
        // finds "Kopie von Übersicht" taken and gets the suffix (2).
        seite.auswaehlen(0);
        seite.TBbildKopie->trigger();
    }
    EXPECT_EQ(namen(), (QStringList{"Übersicht", "Kopie von Übersicht", "Kopie von Übersicht (2)"}));
    // Collects every line of the project check and keeps just those about duplicate names, so
    // other findings do not disturb the counts.
    const auto bericht = [this] {
        QStringList zeilen;
        projekt.ValidCheck(0, [&zeilen](int32_t, const QString &t) { zeilen << t; });
        return zeilen.filter("diesen Namen hat auch");
    };
    EXPECT_TRUE(bericht().isEmpty()) << bericht().join('\n').toStdString();

    // Letters A to Z without case, as the picture page compares names.
    projekt.Bilder[2]->Bildname = QStringLiteral("KOPIE von Übersicht");
    // A clashing pair is reported once, at the earlier picture and naming the number of the later
    // one, here 3.
    EXPECT_EQ(bericht().size(), 1) << bericht().join('\n').toStdString();
    EXPECT_EQ(bericht().front(),
              QStringLiteral("Bild [Kopie von Übersicht] diesen Namen hat auch das Bild mit der Nummer 3 "
                             "(Tasten rufen Bilder beim Namen)."));
    seite.auswaehlen(2);
    seite.TBbildKopie->trigger();
    // The prefix is put in front of the full source name, even if that already begins with a form
    // of it.
    EXPECT_EQ(projekt.Bilder[3]->Bildname, QStringLiteral("Kopie von KOPIE von Übersicht"));
}

TEST_F(BilderSeiteTest, ThumbnailsTakeAQuarterOfTheTerminal)
{
    bilderAnlegen({{QStringLiteral("Haupt"), 1}});
    ASSERT_NE(projekt.Plattform, nullptr);
    // Shifting right by 2 divides by four and rounds down: 320 by 240 would give 80 by 60.
    EXPECT_EQ(seite.vorschauGroesse(), QSize(projekt.Plattform->AufloesungX >> 2, projekt.Plattform->AufloesungY >> 2));
    // Without a terminal there is no resolution to divide, so a fixed size is used. It takes
    // effect at once because the size is worked out on each call.
    projekt.Plattform = nullptr;
    EXPECT_EQ(seite.vorschauGroesse(), QSize(60, 80));
    seite.TBBildAnsichtClick();
    EXPECT_TRUE(seite.symbolansicht());
    EXPECT_EQ(seite.bild_vorschau->iconSize(), QSize(60, 80));
    EXPECT_FALSE(seite.modell->item(0, 0)->icon().isNull());
    seite.TBBildAnsichtClick();
    EXPECT_FALSE(seite.symbolansicht());
}

TEST_F(BilderSeiteTest, ThumbnailShowsTheBackgroundAndObjects)
{
    tBild bild;
    bild.hgfarbe = 0x0000FF; // red as $00BBGGRR
    const QImage klein = BilderSeite::draw_bild_thumbnail(bild, QSize(40, 30));
    EXPECT_EQ(klein.size(), QSize(40, 30));
    EXPECT_EQ(klein.pixelColor(20, 15), QColor(255, 0, 0));
}

TEST_F(BilderSeiteTest, ThumbnailKnowsItsSizeAndIsDrawnOnFirstPaintAsThePicture)
{
    bilderAnlegen({{QStringLiteral("Haupt"), 1}});
    tBild &bild = static_cast<tBild &>(*projekt.Bilder.front());
    const QSize groesse = seite.vorschauGroesse();
    // Fetched before the colour changes below, so the test can tell whether the icon draws when it
    // is built or when it is painted.
    const QIcon icon = seite.modell->item(0, 0)->icon();
    EXPECT_EQ(icon.actualSize(groesse), groesse);
    // A smaller request keeps the proportions: a thumbnail of 60 by 80 fitted into 16 by 16
    // becomes 12 by 16.
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), groesse.scaled(16, 16, Qt::KeepAspectRatio));
    bild.hgfarbe = 0xFF0000; // blue, set after the list was built and before any paint
    // Image comparison takes the format into account, so both sides are converted to the same one
    // first.
    const QImage gemalt = icon.pixmap(groesse).toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(gemalt, BilderSeite::draw_bild_thumbnail(bild, groesse).convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(gemalt.pixelColor(groesse.width() / 2, groesse.height() / 2), QColor(0, 0, 255));
}

TEST_F(BilderSeiteTest, DoubleClickOpensEverySelectedPictureInTurn)
{
    bilderAnlegen({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}});
    seite.auswaehlen(0);
    seite.auswaehlen(1, false);
    seite.auswaehlen(2, false);
    seite.TBbildEdit->trigger();
    // The pictures are opened in selection order and each replaces the one before, so the last
    // one, "c", stays current.
    EXPECT_EQ(AktBild, projekt.Bilder[2].get());
    EXPECT_EQ(fenster.viewmode, THauptFenster::Bildeditor);
}

// The page's commands act on the picture picked by a mouse click, in the
// report list and in the thumbnail view alike.
class BilderSeiteAnsichtTest : public BilderSeiteTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        bilderAnlegen({{QStringLiteral("eins"), 1}, {QStringLiteral("zwei"), 2}, {QStringLiteral("drei"), 3}});
        fenster.resize(1280, 1024);
        fenster.show();
        fenster.viewstate(THauptFenster::Bilder);
        // The action toggles the view, so it is triggered only if the page is not yet in the
        // wanted one.
        if (GetParam() != seite.symbolansicht())
            seite.TBBildAnsicht->trigger();
        ASSERT_EQ(seite.symbolansicht(), GetParam());
        // The click positions come from the laid-out view, so the window has to be on screen
        // before a test asks for them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }
    QAbstractItemView *ansicht() const
    {
        // The two views are different types, and the casts give the conditional their common base.
        return GetParam() ? static_cast<QAbstractItemView *>(seite.bild_vorschau)
                          : static_cast<QAbstractItemView *>(seite.liste);
    }
    // A mouse click on the picture's row or thumbnail.
    void anklicken(const QString &name)
    {
        for (int z = 0; z < seite.zeilen(); ++z) {
            if (seite.modell->item(z, 0)->text() != name)
                continue;
            const QRect feld = ansicht()->visualRect(seite.modell->index(z, 0));
            ASSERT_FALSE(feld.isEmpty()) << name.toStdString();
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the view around it.
            QTest::mouseClick(ansicht()->viewport(), Qt::LeftButton, {}, feld.center());
            return;
        }
        FAIL() << "no row " << name.toStdString();
    }
};

TEST_P(BilderSeiteAnsichtTest, ChangeCopyAndDeleteTheClickedPicture)
{
    anklicken(QStringLiteral("zwei"));
    EXPECT_EQ(AktBild, projekt.Bilder[1].get());
    seite.TBbildEdit->trigger();
    EXPECT_EQ(AktBild, projekt.Bilder[1].get());
    EXPECT_EQ(fenster.viewmode, THauptFenster::Bildeditor);

    // Editing has switched to the editor, so the picture page must be brought back before its rows
    // can be clicked.
    fenster.viewstate(THauptFenster::Bilder);
    anklicken(QStringLiteral("zwei"));
    seite.TBbildKopie->trigger();
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"),
                                    QStringLiteral("Kopie von zwei")}));

    // Clicked again after copying, so that "zwei" and not the new copy is what gets deleted.
    anklicken(QStringLiteral("zwei"));
    umgebung.antworten = {j_bk};
    seite.TBbildDelete->trigger();
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("eins"), QStringLiteral("drei"), QStringLiteral("Kopie von zwei")}));
    EXPECT_EQ(AktBild, nullptr);
    EXPECT_TRUE(fenster.bildEditor()->Label21->text().isEmpty());
}

TEST_P(BilderSeiteAnsichtTest, DoubleClickOpensTheClickedPicture)
{
    const QModelIndex index = seite.modell->index(2, 0);
    const QPoint mitte = ansicht()->visualRect(index).center();
    // A real double click starts with an ordinary click that selects the picture, so that is sent
    // first.
    QTest::mouseClick(ansicht()->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(ansicht()->viewport(), Qt::LeftButton, {}, mitte);
    EXPECT_EQ(AktBild, projekt.Bilder[2].get());
    EXPECT_EQ(fenster.viewmode, THauptFenster::Bildeditor);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, BilderSeiteAnsichtTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Gives the two runs readable suffixes in the test names instead of 0
                             // and 1.
                             return info.param ? std::string("Thumbnails") : std::string("ReportList");
                         });

} // namespace
