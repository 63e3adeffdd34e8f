/*
 * Tests the bitmap object against real picture files: reading its records, drawing through a
 * cache, hit testing, resizing, and the way a picture travels from an outside folder into the
 * project's bitmap folder and on to the target. The fixture keeps the project and the source
 * pictures in separate temporary folders, so a copy made by saving can be told from its source.
 * Objects are placed in the project's one picture, where saving and numbering find them. Numbers
 * are shared between objects through the project's BMPListe.
 */
#include "AnkerTextUmgebung.h"
#include "ObjektTestHilfen.h"
#include "TempDir.h"
#include "tBild.h"
#include "tObjektBitmap.h"
#include "tObjektGrafikGruppe.h"

#include "../model/Meldungen.h"

#include "BildLeser.h"
#include "ProjektDatei.h"
#include "ZielSchreiber.h"
#include "tBMPListe.h"
#include "tProjekt.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A picture of w x h: red left half, blue right half, a white pixel at (0, 0).
QImage muster(int w, int h)
{
    // The halves and the single white corner make a shifted, flipped or blended copy show up. For
    // odd widths the blue part is larger: with w = 7, columns 0 to 2 are red and 3 to 6 blue.
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::red);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            bild.setPixelColor(x, y, Qt::blue);
    bild.setPixelColor(0, 0, Qt::white);
    return bild;
}

// A project "demo.qvx" in one folder, its pictures in another.
class tObjektBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bild_satzart_anmelden();
        projekt.filename = dir.file(QStringLiteral("demo.qvx"));
        projekt.BMPVerzeichnis = QStringLiteral("demo");
        auto b = std::make_unique<tBild>();
        b->bildnummer = 1;
        b->Bildname = QStringLiteral("Start");
        projekt.Bilder.push_back(std::move(b));
        aussen.write(QStringLiteral("logo.bmp"), {});
        muster(100, 50).save(aussen.file(QStringLiteral("logo.bmp")), "BMP");
    }

    tBild &bild() { return static_cast<tBild &>(*projekt.Bilder.front()); }

    // The picture takes ownership. The returned reference stays good when further objects are
    // added, since the list holds pointers and the object itself does not move.
    tObjektBitmap &bitmap(const QString &datei, double x1, double y1, double x2, double y2)
    {
        auto o = std::make_unique<tObjektBitmap>();
        o->BMPFileName = datei;
        o->platzieren(x1, y1, x2, y2);
        bild().bildobjekte.push_back(std::move(o));
        return static_cast<tObjektBitmap &>(*bild().bildobjekte.back());
    }

    QImage gezeichnet(tObjektBitmap &o, int w = 200, int h = 120)
    {
        Blatt b(w, h, 0x00FF00);
        o.draw(*b.canvas);
        // The painter must be finished before the image it paints on is handed out.
        b.maler->end();
        return b.bild;
    }

    TempDir dir;
    TempDir aussen;
    tProjekt projekt;
    // Must stay below projekt: members are built in order and destroyed in reverse, so the
    // reference to the project ends before the project does.
    ProjektBezug bezug{&projekt};
};

} // namespace

TEST_F(tObjektBitmapTest, RecordTable)
{
    // The target record leaves out the name, the file and the first flag, and rounds halves to
    // even: 3.5 becomes 4, 110.5 becomes 110. The stored picture numbers 4 and 0 are not carried
    // over but come out as 1 and 2. Mirrored corners stay mirrored in both forms.
    satzTabelle({
        {"placed", R"(-ObjektBitmap("Logo";1;2;3.5;10;20;110.5;70;"demo\logo.bmp";False;True;4;255))",
         R"(-ObjektBitmap("Logo";1;2;3.5;10;20;110.5;70;"demo\logo.bmp";False;True;4;255))",
         R"(-(OBitmap;1;2;4;10;20;110;70;True;1;255))"},
        {"mirroredWithoutFile", R"(-ObjektBitmap("";0;0;0;110;20;10;70;"";True;False;0;0))",
         R"(-ObjektBitmap("";0;0;0;110;20;10;70;"";True;False;0;0))",
         R"(-(OBitmap;0;0;0;110;20;10;70;False;2;0))"},
    });
}

TEST_F(tObjektBitmapTest, AnOldBinaryObjectKeepsItsRectangleAndRuleButNoFile)
{
    // Four corner values, 13 filler bytes the reader has to skip, the rule kind 2, six zero bytes
    // and the variable 7: 31 bytes in all.
    const QByteArray daten = le16(5) + le16(6) + le16(85) + le16(46) + QByteArray(13, 'x') + le16(2) + QByteArray(6, '\0')
        + le16(7);
    std::unique_ptr<tGrafikobjekt> o = objekt_fuer_altkennung(20);
    auto &b = dynamic_cast<tObjektBitmap &>(*o);
    // The extra byte 1 belongs to whatever follows the object. Reading it afterwards proves that
    // oldladen consumed exactly its 31 bytes; one too many or too few would throw off the next
    // object.
    tload leser = byteLeser(daten + QByteArray("\x01", 1));
    ASSERT_TRUE(b.oldladen(leser));
    EXPECT_EQ(b.punkt[0], (tpunkt{5, 6}));
    EXPECT_EQ(b.punkt[1], (tpunkt{85, 46}));
    EXPECT_TRUE(b.BMPFileName.isEmpty());
    EXPECT_EQ(b.width, 80);
    EXPECT_EQ(b.SW_Art, 2);
    EXPECT_EQ(b.SW_VarIdx, 7);
    uint8_t naechstes = 0;
    EXPECT_EQ(leser(&naechstes, 1), 1);
    EXPECT_EQ(naechstes, 1);
    // Ten bytes cover the corners but end within the filler, which must count as failure.
    EXPECT_FALSE(b.oldladen(byteLeser(daten.left(10))));

    // Here the rule comes first and the name fourth, unlike the project record, which begins with
    // the name.
    QString st = R"(1;2;3;"Alt";1;2;31;22;"x.bmp";True;False;3;255)";
    tObjektBitmap s;
    ASSERT_TRUE(s.newladen(st));
    EXPECT_EQ(s.Objektname, "Alt");
    EXPECT_EQ(s.SW_Art, 1);
    EXPECT_EQ(s.width, 30);
    EXPECT_TRUE(s.scaleable);
    EXPECT_EQ(s.HCDNummer, 3);
}

TEST_F(tObjektBitmapTest, DrawsTheStretchedPictureFromItsCacheAndLeavesOutTheTransparentColour)
{
    // The 100 x 50 picture is halved to 50 x 25. Its red half covers x = 10 to 34 and its blue
    // half 35 to 59; x = 60 and y = 45 are already outside. The pure white corner shows that
    // scaling does not mix neighbouring pixels.
    tObjektBitmap &b = bitmap(aussen.file("logo.bmp"), 10, 20, 60, 45);
    const QImage bildchen = gezeichnet(b);
    EXPECT_EQ(bildchen.pixelColor(10, 20), QColor(Qt::white));
    EXPECT_EQ(bildchen.pixelColor(20, 30), QColor(Qt::red));
    EXPECT_EQ(bildchen.pixelColor(59, 44), QColor(Qt::blue));
    EXPECT_EQ(bildchen.pixelColor(60, 45), QColor(Qt::green));
    EXPECT_EQ(b.cachebmp().size(), QSize(50, 25));
    // Without a change the cache stays: a removed file still shows.
    QFile::remove(aussen.file("logo.bmp"));
    EXPECT_EQ(gezeichnet(b), bildchen);
    // Transparent blue: the sheet shows through, and a click there misses.
    b.Transparent = true;
    // Colour values are $00BBGGRR, so this is blue. The file is gone by now, so the transparent
    // drawing also has to come from the cached picture.
    b.TFarbe = 0xFF0000;
    const QImage durch = gezeichnet(b);
    EXPECT_EQ(durch.pixelColor(50, 30), QColor(Qt::green));
    EXPECT_EQ(durch.pixelColor(20, 30), QColor(Qt::red));
    EXPECT_FALSE(b.getroffen(50, 30));
    EXPECT_TRUE(b.getroffen(20, 30));
    // The point lies on the top edge, where the picture is red. It counts as a miss while
    // Transparent is set and as a hit once it is cleared.
    EXPECT_FALSE(b.getroffen(20, 20));
    b.Transparent = false;
    EXPECT_TRUE(b.getroffen(50, 30));
    EXPECT_TRUE(b.getroffen(20, 20));
    EXPECT_EQ(b.getsize(), 70);
}

TEST_F(tObjektBitmapTest, AMissingOrUndecodableFileShowsThePlaceholderAndFailsTheCheck)
{
    dir.write("demo/kaputt.bmp", "BM kein Bild");
    // The first name has no file in the project's folder, as logo.bmp lies in the other one; the
    // second file exists but cannot be decoded. Both must give the same placeholder, an empty
    // cache and the same "nicht gefunden" message.
    for (const QString &name : {QStringLiteral("demo\\logo.bmp"), QStringLiteral("demo\\kaputt.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        tObjektBitmap &b = bitmap(name, 10, 10, 110, 60);
        const QImage platzhalter = gezeichnet(b);
        EXPECT_EQ(platzhalter.pixelColor(60, 50), QColor(Qt::red));
        EXPECT_EQ(platzhalter.pixelColor(10, 10), QColor(Qt::yellow));
        EXPECT_EQ(platzhalter.pixelColor(109, 59), QColor(Qt::yellow));
        EXPECT_EQ(platzhalter.pixelColor(110, 60), QColor(Qt::green));
        EXPECT_EQ(platzhalter.pixelColor(59, 34), QColor(Qt::yellow));
        EXPECT_TRUE(b.cachebmp().isNull());
        QStringList gemeldet;
        EXPECT_FALSE(b.ValidCheck(2, [&](int32_t, const QString &z) { gemeldet << z; }));
        EXPECT_EQ(gemeldet, QStringList{"Objekt [Bitmap] Datei \"" + name + "\" nicht gefunden."});
    }
    // No file named: nothing but the sheet.
    tObjektBitmap &leer = bitmap({}, 10, 10, 110, 60);
    // An object without a file name leaves the sheet untouched, without even the placeholder.
    EXPECT_EQ(gezeichnet(leer), Blatt(200, 120, 0x00FF00).bild);
}

TEST_F(tObjektBitmapTest, KeepingThePictureSizeSwitchesTheResizeHandlesOff)
{
    tObjektBitmap &b = bitmap(aussen.file("logo.bmp"), 10, 10, 110, 60);
    // A true value here keeps the picture's size: dragging a resize handle then has no effect,
    // while moving the whole object still works.
    b.scaleable = true;
    b.setmarkiert(true);
    b.setpoint(7, 150, 100);
    EXPECT_EQ(b.punkt[1], (tpunkt{110, 60}));
    b.MausX = 10;
    b.MausY = 10;
    // Index -1 moves the object by the distance from the last mouse position: from (10, 10) to
    // (15, 12) is 5 across and 2 down.
    b.setpoint(-1, 15, 12);
    EXPECT_EQ(b.punkt[0], (tpunkt{15, 12}));
    b.scaleable = false;
    b.setpoint(7, 150, 100);
    EXPECT_EQ(b.punkt[1], (tpunkt{150, 100}));
    // Handle 0 beyond the right edge changes nothing.
    b.setpoint(0, 200, 20);
    EXPECT_EQ(b.punkt[0], (tpunkt{15, 12}));
}

TEST_F(tObjektBitmapTest, SavingCopiesThePictureIntoTheBitmapFolderAndTheTargetHoldsItsBitmap)
{
    tObjektBitmap &b = bitmap(aussen.file("logo.bmp"), 10, 20, 110, 70);
    tObjektBitmap &gleich = bitmap(aussen.file("logo.bmp"), 200, 20, 300, 70);
    tObjektBitmap &gespiegelt = bitmap(aussen.file("logo.bmp"), 110, 100, 10, 150);
    tObjektBitmap &ohne = bitmap({}, 0, 0, 10, 10);
    ASSERT_TRUE(ProjektDatei::speichern(projekt));
    // Saving rewrites the object's path to the copy in the bitmap folder, with a backslash as
    // separator. Objects that share a source end up sharing one copy.
    EXPECT_EQ(b.BMPFileName, "demo\\logo.bmp");
    EXPECT_EQ(gleich.BMPFileName, "demo\\logo.bmp");
    EXPECT_EQ(gespiegelt.BMPFileName, "demo\\logo.bmp");
    EXPECT_TRUE(ohne.BMPFileName.isEmpty());
    EXPECT_EQ(QImage(dir.file("demo/logo.bmp")).size(), QSize(100, 50));
    // The save registers every picture and the objects keep their numbers.
    EXPECT_TRUE(dir.read("demo.qvx").contains(R"(-ObjektBitmap("";0;0;0;10;20;110;70;"demo\logo.bmp";False;False;1;0))"));
    // Number 1, used twice, 100 x 50. The mirrored object is not counted here: its width is
    // negative, which makes it an entry of its own with number 2.
    EXPECT_TRUE(dir.read("demo.qvx").contains(R"(-BMPDatei("demo\logo.bmp";1;2;100;50))"));

    const QString ziel = dir.file("download.$$$");
    ZielSchreiber schreiber(projekt, ziel);
    ASSERT_TRUE(schreiber.schreiben()) << schreiber.fehler().toStdString();
    const QString pic = dir.read("download.$$$/1.pic");
    EXPECT_TRUE(pic.contains("-(OBitmap;0;0;0;10;20;110;70;False;1;0)")) << pic.toStdString();
    EXPECT_TRUE(pic.contains("-(OBitmap;0;0;0;200;20;300;70;False;1;0)"));
    EXPECT_TRUE(pic.contains("-(OBitmap;0;0;0;110;100;10;150;False;2;0)"));
    // The object without a file still takes number 3, and a PIC3.bmp is expected for it.
    EXPECT_EQ(QDir(ziel).entryList({"PIC*"}, QDir::Files), (QStringList{"PIC1.bmp", "PIC2.bmp", "PIC3.bmp"}));
    const QByteArray bmp = dir.read("download.$$$/PIC1.bmp");
    // Byte 28 of a BMP file is the low byte of its bits per pixel, so the target picture must have
    // 24-bit colour.
    EXPECT_EQ(uchar(bmp[28]), 24);
    const QImage pic1(ziel + "/PIC1.bmp");
    EXPECT_EQ(pic1.size(), QSize(100, 50));
    EXPECT_EQ(pic1.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(pic1.pixelColor(99, 49), QColor(Qt::blue));
    EXPECT_EQ(gespiegelt.HCDNummer, 2);
    EXPECT_EQ(ohne.HCDNummer, 3);
}

TEST_F(tObjektBitmapTest, ADifferentFileOfTheNameIsKeptAndAFailedCopyIsReportedWithThePathKept)
{
    // QImage::save makes no folders, so demo has to exist first; the save then replaces the empty
    // file.
    dir.write("demo/logo.bmp", {});
    muster(7, 7).save(dir.file("demo/logo.bmp"), "BMP");
    tObjektBitmap &b = bitmap(aussen.file("logo.bmp"), 0, 0, 100, 50);
    ASSERT_TRUE(ProjektDatei::speichern(projekt));
    // The 7 x 7 picture already there must survive. The object's own picture goes under another
    // name that still starts with logo, and the object points to that one.
    EXPECT_EQ(QImage(dir.file("demo/logo.bmp")).size(), QSize(7, 7));
    EXPECT_NE(b.BMPFileName, "demo\\logo.bmp");
    EXPECT_TRUE(b.BMPFileName.startsWith("demo\\logo"));
    EXPECT_EQ(QImage(dir.file(QString(b.BMPFileName).replace('\\', '/'))).size(), QSize(100, 50));

    // A bitmap folder that cannot be made: a file lies where it belongs.
    dir.write("blockiert", "kein Ordner");
    projekt.BMPVerzeichnis = QStringLiteral("blockiert");
    tObjektBitmap &zweites = bitmap(aussen.file("logo.bmp"), 0, 0, 4, 4);
    Meldungen meldungen;
    const QStringList satz = zeilen([&](const SaveProcedure &s) { zweites.V7SaveToProjekt(s); });
    // When the copy fails, the object keeps its outside path, so the picture is still found. One
    // message names the file, and the record is written all the same.
    EXPECT_EQ(zweites.BMPFileName, aussen.file("logo.bmp"));
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_TRUE(meldungen.liste[0].text.contains(aussen.file("logo.bmp")));
    EXPECT_TRUE(satz.first().contains("logo.bmp"));
}

TEST_F(tObjektBitmapTest, AJpegFileIsDecodedWhateverTheCaseOfItsExtension)
{
    aussen.write("photo.JPeG", {});
    ASSERT_TRUE(muster(40, 20).save(aussen.file("photo.JPeG"), "JPG"));
    tObjektBitmap &b = bitmap(aussen.file("photo.JPeG"), 0, 0, 40, 20);
    const QImage bildchen = gezeichnet(b);
    EXPECT_FALSE(b.cachebmp().isNull());
    // JPEG is lossy, so the colours are tested with a threshold, and at points well away from the
    // border between the halves at x = 20.
    EXPECT_GT(bildchen.pixelColor(5, 10).red(), 200);
    EXPECT_GT(bildchen.pixelColor(35, 10).blue(), 200);
}

TEST_F(tObjektBitmapTest, CheckForBmpsKeepsTheNumbersAndGivesTheRestFreeOnes)
{
    tObjektBitmap &ohne1 = bitmap("a.bmp", 0, 0, 10, 10);
    tObjektBitmap &mit3 = bitmap("b.bmp", 0, 0, 10, 10);
    mit3.HCDNummer = 3;
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    auto innen = std::make_unique<tObjektGrafikGruppe>();
    auto tief = std::make_unique<tObjektBitmap>();
    tief->BMPFileName = QStringLiteral("c.bmp");
    tief->platzieren(0, 0, 20, 20);
    tief->HCDNummer = 1;
    // Taken before the move: the pointer changes owner, but the object stays where it is.
    tObjektBitmap &tiefRef = *tief;
    innen->appendobj(std::move(tief));
    auto flach = std::make_unique<tObjektBitmap>();
    flach->BMPFileName = QStringLiteral("d.bmp");
    flach->platzieren(0, 0, -5, 5);
    tObjektBitmap &flachRef = *flach;
    gruppe->appendobj(std::move(flach));
    gruppe->appendobj(std::move(innen));
    bild().bildobjekte.push_back(std::move(gruppe));
    tObjektBitmap &ohne2 = bitmap("a.bmp", 5, 5, 15, 15);

    // Numbers already given must be reserved before free ones are handed out. The first object has
    // none, and a single pass would give it 1, which belongs to the bitmap two groups deep. With 1
    // and 3 taken, a.bmp gets 2 and d.bmp gets 4; the second a.bmp, also 10 x 10, shares the 2.
    projekt.check_for_bmps();
    EXPECT_EQ(mit3.HCDNummer, 3);
    EXPECT_EQ(tiefRef.HCDNummer, 1);
    EXPECT_EQ(ohne1.HCDNummer, 2);
    EXPECT_EQ(flachRef.HCDNummer, 4);
    EXPECT_EQ(ohne2.HCDNummer, 2);
    // The list runs in the order of the numbers.
    ASSERT_EQ(projekt.BMPListe.size(), 4u);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(projekt.BMPListe[size_t(i)]->HCD_Nummer, i + 1);
    // The size keeps its sign, so a mirrored picture is listed with a width of -5.
    EXPECT_EQ(projekt.BMPListe[3]->GroesseX, -5);
    EXPECT_EQ(projekt.BMPListe[1]->AnzVerwendet, 2);
}

TEST_F(tObjektBitmapTest, TheClipboardRecordCopiesNoFileAlsoInsideAGroup)
{
    tObjektGrafikGruppe g;
    auto b = std::make_unique<tObjektBitmap>();
    b->BMPFileName = aussen.file("logo.bmp");
    g.appendobj(std::move(b));
    QStringList ablage;
    g.V7SaveToClpbrd(ablage);
    // The group contributes an opening and a closing line around its bitmap, whose record is
    // therefore at index 1.
    ASSERT_EQ(ablage.size(), 3);
    EXPECT_TRUE(ablage[1].contains("logo.bmp"));
    // Unlike saving the project, filling the clipboard must leave the bitmap folder alone, even
    // when the source lies outside it.
    EXPECT_FALSE(QFile::exists(dir.file("demo/logo.bmp")));
}
