// The graphic-list page of a shown main window previews the selected list's
// pictures side by side at the list's size.
#include "HauptFensterUmgebung.h"

#include "GrafiklistenSeite.h"
#include "TabellenSeiten.h"
#include "THauptFenster.h"

#include "tGrafikItem.h"  // editor/model
#include "tGrafikliste.h" // editor/model
#include "tProjekt.h"     // editor/model

#include <QAction>
#include <QImage>
#include <QTest>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class GrafiklistenVorschau : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster.resize(1280, 900);
        fenster.show();
        fenster.Neu1->trigger();
        // Only the name is set and nothing is saved. It gives the project a folder, from which the
        // stored form \"Anlage\\ein.bmp\" is resolved.
        projekt().filename = umgebung.projekte.file(QStringLiteral("Anlage.qvx"));
    }

    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    // Writes a picture of 10 x 10 pixels in one colour and returns its absolute path. It is
    // smaller than the lists' symbol sizes, so the preview has to scale it up to fill a place.
    QString picture(const QString &relativ, QColor farbe, const char *format = "BMP")
    {
        QImage b(10, 10, QImage::Format_RGB888);
        b.fill(farbe);
        const QString pfad = umgebung.projekte.file(relativ);
        // QImage::save creates no folders, so those of a relative name such as \"quellen/aus.bmp\"
        // are made first.
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        EXPECT_TRUE(b.save(pfad, format));
        return pfad;
    }
    // Adds the list to the project only; the page learns of it when the test calls show_projekt.
    // The project owns the list.
    tGrafikliste &liste(const QString &name, int breite, int hoehe, const QStringList &dateien)
    {
        auto g = std::make_unique<tGrafikliste>();
        g->Name = name;
        g->breite = breite;
        g->hoehe = hoehe;
        for (const QString &d : dateien) {
            g->Items.push_back(std::make_unique<tGrafikItem>());
            g->Items.back()->ObjektName = d;
        }
        projekt().Grafiklisten.push_back(std::move(g));
        return *projekt().Grafiklisten.back();
    }
    GrafiklistenSeite &seite() { return *fenster.tabellen()->grafiklisten; }
    // A real click on the list's row.
    void zeileKlicken(int zeile)
    {
        QTreeView *ansicht = seite().liste;
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view itself.
        const QRect r = ansicht->visualRect(seite().modell->index(zeile, 0));
        QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The preview as it is painted on the screen.
    QImage gemalt()
    {
        // Lets pending layout and paint events run first, so that the picture shows the row just
        // clicked.
        QApplication::processEvents();
        return seite().BL_PreView->grab().toImage();
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
};

TEST_F(GrafiklistenVorschau, TheSelectedListsSymbolsStandSideBySide)
{
    liste(QStringLiteral("Leer"), 20, 20, {});
    // Absolute, relative to the project folder in the stored form, and PNG.
    liste(QStringLiteral("Pumpe"), 40, 30,
          {picture(QStringLiteral("quellen/aus.bmp"), Qt::red),
           (picture(QStringLiteral("Anlage/ein.bmp"), Qt::green), QStringLiteral("Anlage\\ein.bmp")),
           picture(QStringLiteral("quellen/stoerung.png"), Qt::blue, "PNG")});
    fenster.Grafiklisten2->trigger();
    fenster.tabellen()->show_projekt();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

    zeileKlicken(1);
    const QImage bild = gemalt();
    // The preview is as high as the list's symbols plus 25.
    ASSERT_EQ(bild.height(), 30 + 25);
    // A left margin of 4, then 42 for each symbol: 40 of width and a gap of 2. Three symbols need
    // 130.
    ASSERT_GE(bild.width(), 4 + 3 * 42);
    const QColor grund(0xDA, 0xEA, 0xFD);
    EXPECT_EQ(QColor(bild.pixel(2, 15)), grund);
    // The left edges are 4, 46 and 88.
    const std::pair<int, QColor> symbole[] = {{4, Qt::red}, {4 + 42, Qt::green}, {4 + 84, Qt::blue}};
    for (const auto &[links, farbe] : symbole) {
        EXPECT_EQ(QColor(bild.pixel(links, 2)), farbe) << links;
        // With the pixel before, this checks opposite corners: the first symbol fills (4,2) to
        // (43,31), so a picture left at 10 x 10 would fail here.
        EXPECT_EQ(QColor(bild.pixel(links + 39, 2 + 29)), farbe) << links;
        EXPECT_EQ(QColor(bild.pixel(links + 40, 15)), grund) << links; // the gap
        EXPECT_EQ(QColor(bild.pixel(links + 20, 2 + 30)), grund) << links;
    }
    // x = 135 lies behind the third place, which ends at 130, so no fourth symbol was painted.
    EXPECT_EQ(QColor(bild.pixel(4 + 126 + 5, 15)), grund);

    zeileKlicken(0);
    const QImage leer = gemalt();
    EXPECT_EQ(leer.height(), 20 + 25);
    // This point was red for the list before, so the old symbols must be gone.
    EXPECT_EQ(QColor(leer.pixel(10, 10)), grund);
}

TEST_F(GrafiklistenVorschau, AMissingPictureLeavesItsPlaceEmpty)
{
    liste(QStringLiteral("Pumpe"), 20, 20,
          {umgebung.projekte.file(QStringLiteral("fehlt.bmp")), picture(QStringLiteral("da.bmp"), Qt::red)});
    fenster.Grafiklisten2->trigger();
    fenster.tabellen()->show_projekt();
    zeileKlicken(0);
    const QImage bild = gemalt();
    ASSERT_EQ(bild.height(), 45);
    EXPECT_EQ(QColor(bild.pixel(10, 10)), QColor(0xDA, 0xEA, 0xFD));
    // The second place starts at 4 + 22 = 26 and x = 36 is its middle. The picture stays there and
    // does not move up into the empty first place.
    EXPECT_EQ(QColor(bild.pixel(4 + 22 + 10, 10)), QColor(Qt::red));
}

} // namespace
