/*
 * Tests an object that shows a picture from a graphic list of the project, covering its records,
 * size, drawing, validity check and copying. The fixture builds a project with one list, "Pumpen",
 * whose single entry is a small bitmap in a temporary folder. The objects refer to a list only by
 * its name, so size, picture and validity depend on what the project holds under that name when
 * the object is used. Some tests therefore empty or extend the lists before they use the object.
 */
#include "ObjektTestHilfen.h"
#include "TempDir.h"
#include "tObjektGrafikListe.h"

#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tProjekt.h"
#include "tVariable.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

class tObjektGrafikListeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        projekt.filename = dir.file(QStringLiteral("demo.qvx"));
        projekt.BMPVerzeichnis = QStringLiteral("demo");
        QImage bild(8, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        // The left half stays red and the right half turns blue, so a single pixel tells which
        // side of the picture was drawn there.
        for (int y = 0; y < 4; ++y)
            for (int x = 4; x < 8; ++x)
                bild.setPixelColor(x, y, Qt::blue);
        // QImage::save creates no folders, so demo/ has to exist before the save, which then
        // replaces this empty file with the bitmap.
        dir.write(QStringLiteral("demo/pumpe.bmp"), {});
        bild.save(dir.file(QStringLiteral("demo/pumpe.bmp")), "BMP");
        liste(QStringLiteral("Pumpen"), 80, 40, {QStringLiteral("demo\\pumpe.bmp")});
    }

    // The reference points to a heap object owned by projekt, so it survives further calls that
    // grow the vector but not a clear of Grafiklisten.
    tGrafikliste &liste(const QString &name, int b, int h, const QStringList &dateien)
    {
        auto l = std::make_unique<tGrafikliste>();
        l->Name = name;
        l->breite = b;
        l->hoehe = h;
        for (const QString &d : dateien) {
            auto item = std::make_unique<tGrafikItem>();
            item->ObjektName = d;
            l->Items.push_back(std::move(item));
        }
        projekt.Grafiklisten.push_back(std::move(l));
        return *projekt.Grafiklisten.back();
    }

    TempDir dir;
    tProjekt projekt;
    // Declared after projekt, so it is destroyed first and its pointer to the project never
    // outlives the project.
    ProjektBezug bezug{&projekt};
};

} // namespace

// Each row holds the line read, the line saved back and the target line. In "saved" the last field
// is True, the fixed size, so the corner 74;52 becomes 10 + 80 = 90 and 20 + 40 = 60 from the list
// "Pumpen". The other rows have False there and keep their corners, even in reversed order. The
// target line drops the name and that last field.
TEST_F(tObjektGrafikListeTest, RecordTable)
{
    satzTabelle({
        {"saved", R"(-ObjektGrafikListe("";0;0;0;10;20;74;52;"Pumpen";False;True;3;4;True;16777215;True;10;True))",
         R"(-ObjektGrafikListe("";0;0;0;10;20;90;60;"Pumpen";False;True;3;4;True;16777215;True;10;True))",
         R"(-(OGrafikList;0;0;0;10;20;90;60;"Pumpen";False;True;3;4;True;16777215;True;10))"},
        {"withoutName", R"(-ObjektGrafikListe(1;2;3;100;50;10;20;"Lampen";True;False;5;0;False;0;False;0;False))",
         R"(-ObjektGrafikListe("";1;2;3;100;50;10;20;"Lampen";True;False;5;0;False;0;False;0;False))",
         R"(-(OGrafikList;1;2;3;100;50;10;20;"Lampen";True;False;5;0;False;0;False;0))"},
        {"named", R"(-ObjektGrafikListe("G";0;0;0;1;2;3;4;"X";False;False;0;0;False;0;False;0;False))",
         R"(-ObjektGrafikListe("G";0;0;0;1;2;3;4;"X";False;False;0;0;False;0;False;0;False))",
         R"(-(OGrafikList;0;0;0;1;2;3;4;"X";False;False;0;0;False;0;False;0))"},
    });
}

TEST_F(tObjektGrafikListeTest, TheRowOfTheIssueSavesBackUnchangedWithoutAFixedSizeList)
{
    const QString zeile = R"(-ObjektGrafikListe("";0;0;0;10;20;74;52;"Pumpen";False;True;3;4;True;16777215;True;10;True))";
    // Without the list there is no size to take, so 74;52 must come back as it was read instead of
    // collapsing or turning into 90;60.
    projekt.Grafiklisten.clear();
    tObjektGrafikListe g;
    ASSERT_TRUE(g.V7LoadFromProjekt(zeile, {}));
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { g.V7SaveToProjekt(s); }), QStringList{zeile});
}

TEST_F(tObjektGrafikListeTest, AFixedSizeTakesTheListsSizeAlsoAfterAMirror)
{
    tObjektGrafikListe g;
    g.NameGrafikliste = QStringLiteral("Pumpen");
    g.fixedsize = true;
    // The second corner given here is overruled: 50 + 80 = 130 and 60 + 40 = 100.
    g.platzieren(50, 60, 51, 61);
    EXPECT_EQ(g.punkt[0], (tpunkt{50, 60}));
    EXPECT_EQ(g.punkt[1], (tpunkt{130, 100}));
    // The axis x = 90 is the middle of 50 to 130, so the mirrored box covers the same place and
    // the corners must come out in the same order.
    g.mirror(true, false, {90, 0});
    EXPECT_EQ(g.punkt[0], (tpunkt{50, 60}));
    EXPECT_EQ(g.punkt[1], (tpunkt{130, 100}));
    // The resize handles do nothing, moving still works.
    g.setmarkiert(true);
    g.setpoint(7, 300, 300);
    EXPECT_EQ(g.punkt[1], (tpunkt{130, 100}));
    // Index -1 moves the whole object by the distance from MausX/MausY, here (60 - 50, 70 - 60) =
    // (10, 10), so both have to be set before the call.
    g.MausX = 50;
    g.MausY = 60;
    g.setpoint(-1, 60, 70);
    EXPECT_EQ(g.punkt[0], (tpunkt{60, 70}));
    EXPECT_EQ(g.width, 80);
}

TEST_F(tObjektGrafikListeTest, DrawsTheFirstPictureStretchedAndNothingWithoutOne)
{
    tObjektGrafikListe g;
    g.NameGrafikliste = QStringLiteral("Pumpen");
    // The box is 16 x 4 for an 8 x 4 picture, so red fills x = 10 to 17 and blue 18 to 25. Colours
    // are compared with red in the low byte. The pixel (26, 14) keeps the background because the
    // right and bottom edges are not drawn.
    g.platzieren(10, 10, 26, 14);
    Blatt b(40, 20, 0x00FF00);
    g.draw(*b.canvas);
    EXPECT_EQ(b.pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(b.pixel(25, 13), 0xFF0000u);
    EXPECT_EQ(b.pixel(26, 14), 0x00FF00u);
    // With blue as the transparent colour, the right half lets the green sheet through while the
    // red half is still drawn.
    g.Transparent = true;
    g.TFarbe = 0xFF0000;
    Blatt d(40, 20, 0x00FF00);
    g.draw(*d.canvas);
    EXPECT_EQ(d.pixel(25, 13), 0x00FF00u);
    EXPECT_EQ(d.pixel(10, 10), 0x0000FFu);

    liste(QStringLiteral("Leer"), 10, 10, {});
    for (const QString &name : {QStringLiteral("Leer"), QStringLiteral("Fehlt")}) {
        g.NameGrafikliste = name;
        Blatt leer(40, 20, 0x00FF00);
        g.draw(*leer.canvas);
        // Painting is ended before the image is compared with that of an untouched sheet.
        leer.maler->end();
        EXPECT_EQ(leer.bild, Blatt(40, 20, 0x00FF00).bild) << name.toStdString();
    }
}

// Only a variable with index 2 exists. With separate addresses both are checked, otherwise one
// check covers the read address, which is why "deletedList" gets past a write address of 0. The
// variables come before the list and the first failure ends the check: "writeMissing" also names
// an unknown list but reports one message.
TEST_F(tObjektGrafikListeTest, TheCheckWantsTheVariablesAndTheList)
{
    auto v = std::make_unique<tVariable>(QStringLiteral("V"));
    v->VariablenIndex = 2;
    projekt.variablen.push_back(std::move(v));
    struct Fall {
        const char *name;
        bool sep;
        uint16_t lesen, schreiben;
        const char *liste;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"fine", true, 2, 2, "Pumpen", nullptr},
        {"deletedList", false, 2, 0, "Weg", "keine gültige Grafikliste angegeben."},
        {"listNameCaseCounts", false, 2, 0, "pumpen", "keine gültige Grafikliste angegeben."},
        {"readMissing", true, 1, 2, "Pumpen", "keine gültige Lese-Variable angegeben."},
        {"writeMissing", true, 2, 1, "Weg", "keine gültige Schreibe-Variable angegeben."},
        {"singleMissing", false, 1, 1, "Pumpen", "keine gültige Schreibe/Lese-Variable angegeben."},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektGrafikListe g;
        g.SepWriteAdr = fall.sep;
        g.AdrRead = fall.lesen;
        g.AdrWrite = fall.schreiben;
        g.NameGrafikliste = QString::fromUtf8(fall.liste);
        QStringList gemeldet;
        EXPECT_EQ(g.ValidCheck(0, [&](int32_t, const QString &z) { gemeldet << z; }), fall.meldung == nullptr);
        if (fall.meldung) {
            EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Objekt [Grafikliste] ") + QString::fromUtf8(fall.meldung)});
        }
    }
}

// List names match by exact case, and renumbering changes both addresses when both hold the old
// index. A copy keeps the list name and the geometry (30 - 1 = 29 wide) but takes over neither the
// object name nor the pen colour.
TEST_F(tObjektGrafikListeTest, ReferencesAndCopies)
{
    tObjektGrafikListe g;
    g.NameGrafikliste = QStringLiteral("Pumpen");
    g.AdrRead = 3;
    g.AdrWrite = 3;
    g.Objektname = QStringLiteral("N");
    g.StiftFarbe = 77;
    EXPECT_TRUE(g.GrafikListUsed("Pumpen"));
    EXPECT_FALSE(g.GrafikListUsed("pumpen"));
    EXPECT_TRUE(g.VariableUsed(3));
    g.ChangeVarIdx(3, 8);
    EXPECT_EQ(g.AdrRead, 8);
    EXPECT_EQ(g.AdrWrite, 8);
    g.platzieren(1, 2, 30, 40);
    std::unique_ptr<tGrafikobjekt> kopie = g.objcopy();
    EXPECT_TRUE(kopie->Objektname.isEmpty());
    EXPECT_NE(kopie->StiftFarbe, 77u);
    EXPECT_EQ(kopie->width, 29);
    EXPECT_TRUE(kopie->GrafikListUsed("Pumpen"));
}
