/*
 * Turns single record lines into drawing objects with objekt_aus_satz, paints them into small
 * images and compares pixels, bounds and load messages with fixed expectations. The fixture keeps
 * the created objects in a list and paints them in the order they were created, so a later record
 * covers an earlier one. Files a record refers to have to be in the test folder before the record
 * is parsed, because their messages are checked before any painting. Messages gather in the shared
 * test environment, where a test counts them or expects none. One test goes through a whole sheet
 * instead, and another compares two paintings of the same shape.
 */
#include "objekt_aus_satz.h"
#include "tbar.h"
#include "tcircle.h"
#include "tline.h"
#include "tpoly.h"
#include "tqvxbitmap.h"
#include "ttext.h"
#include "TZeichenblatt.h"

#include "BildTestUmgebung.h"
#include "FontTestOrdner.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace qvx::rt;

namespace {

// Colour values as records carry them ($00BBGGRR, decimal).
const QString Rot = QStringLiteral("255");
const QString Gruen = QStringLiteral("65280");
// 16711680 is 0xFF0000: blue sits in the high byte and red in the low one, the reverse of Qt's
// QRgb order.
const QString Blau = QStringLiteral("16711680");
const QString Gelb = QStringLiteral("65535");
const QString Schwarz = QStringLiteral("0");
const QString Weiss = QStringLiteral("16777215");
// Stands for no colour: as the pen colour it leaves the outline out, as the fill colour it leaves
// the inside unpainted.
const QString Keine = QStringLiteral("536870911");

// Joins the coordinates the way the records list them: (1,2) and (3,4) become "1;2;3;4". No
// semicolon follows the last number, so the caller's pattern has to supply what comes next.
QString punkte(const std::vector<QPoint> &liste)
{
    QStringList felder;
    for (const QPoint &p : liste)
        felder << QString::number(p.x()) << QString::number(p.y());
    return felder.join(QLatin1Char(';'));
}

// 46 points on an ellipse and the first again.
std::vector<QPoint> ellipse(QPoint mitte, int rx, int ry)
{
    std::vector<QPoint> p;
    for (int i = 0; i < 46; ++i) {
        const double w = 2 * M_PI * i / 46;
        // Rounding to the nearest pixel keeps the extremes exact. With centre (60,40) and radii 20
        // and 15, i = 0 gives (80,40) and i = 23 gives (40,40), from which the circle test's left
        // edge of 40 and width of 41 follow.
        p.emplace_back(mitte.x() + int(std::lround(rx * std::cos(w))), mitte.y() + int(std::lround(ry * std::sin(w))));
    }
    p.push_back(p.front());
    return p;
}

class StatischeObjekte : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner.laden();
        // A new QImage of a given size holds undefined pixels, so without this fill the checks for
        // white would have no basis.
        leinwand.fill(Qt::white);
    }
    // Parses a record and keeps the object for zeichnen(). The returned pointer is owned by the
    // list and stays valid when the list grows, since only the unique_ptrs move. Null means either
    // that the line gave no object or that it gave one of another type; in the second case the
    // object is still in the list and gets painted.
    template <class T = TzObj>
    T *objekt(const QString &zeile)
    {
        // The second argument names the place of the record; it comes back at the front of the
        // messages about damaged records.
        std::unique_ptr<TzObj> o = objekt_aus_satz(zeile, QStringLiteral("1.PIC line 2"));
        if (!o)
            return nullptr;
        // The cast has to come before the move, after which o is empty.
        T *t = dynamic_cast<T *>(o.get());
        objekte.push_back(std::move(o));
        return t;
    }
    // Paints all objects in list order onto the one canvas, without clearing it first. The painter
    // exists just for this call, so every object gets its canvas anew, and painting has ended by
    // the time the caller reads pixels.
    QImage &zeichnen()
    {
        QPainter p(&leinwand);
        for (const auto &o : objekte) {
            o->SetCanvas(&p);
            o->Zeigen();
        }
        return leinwand;
    }
    QColor bei(int x, int y) { return farbeBei(leinwand, x, y); }
    // Encodes the picture as BMP in memory and stores it under the name that a bitmap record with
    // this number leads to. Call it before objekt(), as the picture is looked for before painting
    // starts.
    void bitmapAblegen(int nummer, const QImage &bild)
    {
        QByteArray bytes;
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "BMP");
        ordner.dir.write(QStringLiteral("projekt/PIC%1.BMP").arg(nummer), bytes);
    }

    // Members are destroyed in reverse order, so the objects go before the font folder and the
    // environment they were created in.
    BildTestUmgebung umgebung;
    FontTestOrdner ordner;
    std::vector<std::unique_ptr<TzObj>> objekte;
    QImage leinwand{160, 120, QImage::Format_RGB32};
};

TEST_F(StatischeObjekte, LineBoundsAndEndPoint)
{
    // After the three switching fields come colour, width and pen style, then both end points.
    tline *dick = objekt<tline>(QStringLiteral("-(OLine;0;0;0;%1;3;0;10;20;50;20)").arg(Rot));
    ASSERT_TRUE(dick);
    EXPECT_EQ(dick->getkennung(), 1);
    EXPECT_EQ(dick->Name(), QStringLiteral("TLine"));
    // For a pen of width 3 the box reaches one pixel before the start and two past the end: x from
    // 9 to 52, y from 19 to 22. The painted line is narrower and covers rows 19 to 21.
    EXPECT_EQ((QRect(dick->Left(), dick->Top(), dick->Width(), dick->Height())), QRect(9, 19, 44, 4));
    objekt(QStringLiteral("-(OLine;0;0;0;%1;1;2;10;40;50;40)").arg(Blau));
    objekt(QStringLiteral("-(OLine;0;0;0;%1;1;0;10;60;50;60)").arg(Keine));
    zeichnen();
    EXPECT_EQ(bei(30, 19), QColor(Qt::red));
    EXPECT_EQ(bei(30, 21), QColor(Qt::red));
    EXPECT_EQ(bei(30, 22), QColor(Qt::white));
    // A thin line leaves out its end pixel; the pen pattern is not used for lines.
    EXPECT_EQ(bei(10, 40), QColor(Qt::blue));
    EXPECT_EQ(bei(11, 40), QColor(Qt::blue));
    EXPECT_EQ(bei(49, 40), QColor(Qt::blue));
    EXPECT_EQ(bei(50, 40), QColor(Qt::white));
    EXPECT_EQ(bei(30, 60), QColor(Qt::white));
}

TEST_F(StatischeObjekte, RectangleFillAndOutline)
{
    tbar *r = objekt<tbar>(QStringLiteral("-(OBar;0;0;0;%1;1;0;%2;1;10;10;20;10;20;30;10;30)").arg(Schwarz, Rot));
    ASSERT_TRUE(r);
    EXPECT_EQ((QRect(r->Left(), r->Top(), r->Width(), r->Height())), QRect(10, 10, 11, 21));
    // The record holds four corners; the fifth point repeats the first, so that a polyline through
    // all five closes the outline.
    EXPECT_EQ(r->punkt[4], r->punkt[0]);
    // A missing fill colour leaves the inside as it was, even though the pattern field asks for a
    // fill.
    objekt(QStringLiteral("-(OBar;0;0;0;%1;1;0;%2;1;40;10;50;10;50;30;40;30)").arg(Gruen, Keine));
    objekt(QStringLiteral("-(OBar;0;0;0;%1;1;0;%2;1;70;10;80;10;80;30;70;30)").arg(Keine, Blau));
    zeichnen();
    EXPECT_EQ(bei(15, 20), QColor(Qt::red));
    EXPECT_EQ(bei(10, 20), QColor(Qt::black));
    EXPECT_EQ(bei(20, 30), QColor(Qt::black));
    EXPECT_EQ(bei(40, 20), QColor(Qt::green));
    EXPECT_EQ(bei(45, 20), QColor(Qt::white));
    EXPECT_EQ(bei(75, 20), QColor(Qt::blue));
    // Without a pen the fill covers the left edge at x = 70 but stops short of the right one at x
    // = 80. With a pen, as in the first bar, the far corner (20,30) is painted too.
    EXPECT_EQ(bei(70, 20), QColor(Qt::blue));
    EXPECT_EQ(bei(80, 20), QColor(Qt::white));
}

TEST_F(StatischeObjekte, RectangleWithPatternAndDashedOutline)
{
    objekt(QStringLiteral("-(OBar;0;0;0;%1;1;3;%2;2;8;8;40;8;40;40;8;40)").arg(Blau, Rot));
    zeichnen();
    // Pattern 2: rows 0, 3, 4, 7 of every 8 black, the others red.
    EXPECT_EQ(bei(20, 16), QColor(Qt::black));
    // Row 17 is row 1 of its group of eight and row 19 is row 3. The bar starts at y = 8, so
    // counting from the canvas or from the bar gives the same row.
    EXPECT_EQ(bei(20, 17), QColor(Qt::red));
    EXPECT_EQ(bei(20, 19), QColor(Qt::black));
    // The filler outlines in black, the dashed pen draws over it.
    EXPECT_EQ(bei(8, 20), QColor(Qt::blue));
}

TEST_F(StatischeObjekte, CircleFilledWithoutOutline)
{
    tcircle *c = objekt<tcircle>(QStringLiteral("-(OKreis;0;0;0;%1;1;0;%2;1;%3)")
                                     .arg(Keine, Gruen, punkte(ellipse(QPoint(60, 40), 20, 15))));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getkennung(), 3);
    EXPECT_EQ(c->Left(), 40);
    EXPECT_EQ(c->Width(), 41);
    EXPECT_EQ(c->Height(), 31);
    // Pattern 0 means hollow: the fill colour is given but not used.
    objekt(QStringLiteral("-(OKreis;0;0;0;%1;1;0;%2;0;%3)").arg(Rot, Gruen, punkte(ellipse(QPoint(120, 40), 20, 15))));
    zeichnen();
    EXPECT_EQ(bei(60, 40), QColor(Qt::green));
    EXPECT_EQ(bei(59, 54), QColor(Qt::green));
    // This point lies inside the bounding box, which starts at (40,25), but outside the curve, so
    // the fill has to follow the points and not the box.
    EXPECT_EQ(bei(41, 26), QColor(Qt::white));
    // Hollow: the outline only.
    EXPECT_EQ(bei(120, 40), QColor(Qt::white));
    EXPECT_EQ(bei(140, 40), QColor(Qt::red));
}

TEST_F(StatischeObjekte, PolygonWidthsAndPointLimit)
{
    tpoly *p = objekt<tpoly>(QStringLiteral("-(OPoly;0;0;0;%1;2;0;%2;1;3;10;10;50;10;30;50)").arg(Schwarz, Gelb));
    ASSERT_TRUE(p);
    // The record asks for width 2 and the object holds 3; the two records further down show that 0
    // also becomes 3 while 1 stays 1. Unlike a line's box, the polygon's box does not grow with
    // the pen.
    EXPECT_EQ(p->stiftbreite, 3);
    EXPECT_EQ((QRect(p->Left(), p->Top(), p->Width(), p->Height())), QRect(10, 10, 41, 41));
    EXPECT_EQ(objekt<tpoly>(QStringLiteral("-(OPoly;0;0;0;0;0;0;0;1;0)"))->stiftbreite, 3);
    EXPECT_EQ(objekt<tpoly>(QStringLiteral("-(OPoly;0;0;0;0;1;0;0;1;0)"))->stiftbreite, 1);
    std::vector<QPoint> viele;
    for (int i = 0; i < 60; ++i)
        viele.emplace_back(100 + i % 10, 60 + i);
    // The count of 60 matches the points given, but the object keeps the first 51, index 0 to 50.
    // Their y values run from 60 to 110, hence the height of 51, and cutting the rest is not
    // reported as an error.
    tpoly *lang = objekt<tpoly>(QStringLiteral("-(OPoly;0;0;0;%1;1;0;%1;1;60;%2)").arg(Blau, punkte(viele)));
    EXPECT_EQ(lang->anzpunkte, 51);
    EXPECT_EQ(lang->punkt[50], viele[50]);
    EXPECT_EQ(lang->Height(), 51);
    EXPECT_TRUE(lang->Ladefehler().isEmpty());
    // A polygon without points is valid. It stays in the list, so the painting below also has to
    // cope with it.
    tpoly *leer = objekt<tpoly>(QStringLiteral("-(OPoly;0;0;0;0;1;0;0;1;0)"));
    EXPECT_EQ(leer->anzpunkte, 0);
    zeichnen();
    EXPECT_EQ(bei(30, 25), QColor(Qt::yellow));
    // The pen of width 3 on the edge at y = 10 covers rows 9 to 11, so row 8 stays white.
    EXPECT_EQ(bei(30, 9), QColor(Qt::black));
    EXPECT_EQ(bei(30, 8), QColor(Qt::white));
}

TEST_F(StatischeObjekte, PolygonWithoutPenShowsTheFillOnly)
{
    objekt(QStringLiteral("-(OPoly;0;0;0;%1;1;0;%2;1;4;10;10;50;10;50;50;10;50)").arg(Keine, Rot));
    zeichnen();
    EXPECT_EQ(bei(10, 10), QColor(Qt::red));
    EXPECT_EQ(bei(30, 30), QColor(Qt::red));
    // As with the bar, a fill without a pen includes the top left corner but not the right edge at
    // x = 50.
    EXPECT_EQ(bei(50, 30), QColor(Qt::white));
}

TEST_F(StatischeObjekte, TextInABitmapFont)
{
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" is one. The font name is in lower case here while the file is S008X016.FON; the
    // lookup has to find it all the same.
    ttext *t = objekt<ttext>(
        QStringLiteral("-(OText;0;0;0;%1;1;0;%2;1;5;7;\"Gr\xF6\xDF" "e\";\"s008x016.fon\")").arg(Schwarz, Gelb));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getkennung(), 5);
    // Five characters of 8 by 16 pixels make a box of 40 by 16.
    EXPECT_EQ((QRect(t->Left(), t->Top(), t->Width(), t->Height())), QRect(5, 7, 40, 16));
    EXPECT_EQ(t->fontbreite, 8);
    EXPECT_EQ(t->fonthoehe, 16);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << qPrintable(umgebung.meldungen.join('\n'));
    zeichnen();
    EXPECT_TRUE(t->fcashed);
    // Glyph by glyph as in the font file, "ö" and "ß" in their code page 437 places.
    const QString datei = ordner.dir.file(QStringLiteral("projekt/S008X016.FON"));
    const uint8_t codes[] = {'G', 'r', 0x94, 0xE1, 'e'};
    for (int k = 0; k < 5; ++k) {
        const auto bits = FontTestOrdner::glyphBits(datei, codes[k]);
        for (int r = 0; r < 16; ++r) {
            // Each font bit is compared with one pixel: character 2, row 3, column 4 lands at (5 +
            // 16 + 4, 7 + 3) = (25,10). Set bits show the pen colour, clear ones the fill colour.
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(bei(5 + 8 * k + i, 7 + r), bits[size_t(r)][size_t(i)] ? QColor(Qt::black) : QColor(Qt::yellow))
                    << "character " << k << " row " << r << " column " << i;
        }
    }
    EXPECT_EQ(bei(45, 7), QColor(Qt::white));
}

TEST_F(StatischeObjekte, TextWithoutFillShowsThePictureBetweenGlyphs)
{
    objekt(QStringLiteral("-(OBar;0;0;0;%1;1;0;%1;1;0;0;159;0;159;119;0;119)").arg(Blau));
    // The fill colour is red but the pattern is 0, so the clear bits of the glyph must leave the
    // blue bar below untouched. The bar has to be created first for that.
    objekt(QStringLiteral("-(OText;0;0;0;%1;1;0;%2;0;0;0;\"H\";\"S008X016.FON\")").arg(Weiss, Rot));
    zeichnen();
    const auto bits = FontTestOrdner::glyphBits(ordner.dir.file(QStringLiteral("projekt/S008X016.FON")), 'H');
    for (int r = 0; r < 16; ++r) {
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(bei(i, r), bits[size_t(r)][size_t(i)] ? QColor(Qt::white) : QColor(Qt::blue));
    }
}

TEST_F(StatischeObjekte, TextInAFontThatIsNotLoaded)
{
    ttext *t = objekt<ttext>(QStringLiteral("-(OText;0;0;0;%1;1;0;%2;1;0;0;\"ab\";\"FEHLT.FON\")").arg(Schwarz, Rot));
    // Without its font the text still gets a size, 8 by 16 for each character, so two characters
    // are 16 wide. The box is filled as usual and the missing font is reported once.
    EXPECT_EQ(t->Width(), 16);
    EXPECT_EQ(t->Height(), 16);
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains(QStringLiteral("FEHLT.FON")));
    zeichnen();
    EXPECT_EQ(bei(0, 0), QColor(Qt::red));
    EXPECT_EQ(bei(16, 0), QColor(Qt::white));
}

TEST_F(StatischeObjekte, BitmapStretchedAndTransparent)
{
    QImage quelle(4, 2, QImage::Format_RGB32);
    quelle.fill(Qt::red);
    quelle.setPixel(0, 0, qRgb(0, 255, 0));
    bitmapAblegen(3, quelle);
    // A bitmap record has no pen or fill fields: the two corners follow the switching fields, then
    // the transparency flag, the picture number and the transparent colour.
    tqvxbitmap *b = objekt<tqvxbitmap>(QStringLiteral("-(OBitmap;0;0;0;0;0;100;50;False;3;0)"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bmpfile, QStringLiteral("PIC3.BMP"));
    EXPECT_EQ((QRect(b->Left(), b->Top(), b->Width(), b->Height())), QRect(0, 0, 100, 50));
    objekt(QStringLiteral("-(OBitmap;0;0;0;110;60;150;100;True;3;%1)").arg(Gruen));
    zeichnen();
    // Stretched from 4 by 2 to 100 by 50, each source pixel covers 25 by 25. (5,5) falls in the
    // green source pixel and (30,5) in the red one beside it.
    EXPECT_EQ(bei(5, 5), QColor(Qt::green));
    EXPECT_EQ(bei(30, 5), QColor(Qt::red));
    EXPECT_EQ(bei(99, 49), QColor(Qt::red));
    // The second corner of the record lies just outside the picture: 0 to 100 covers the pixels 0
    // to 99.
    EXPECT_EQ(bei(100, 50), QColor(Qt::white));
    // The second copy is 40 by 40, so a source pixel covers 10 by 20. (112,62) falls in the green
    // one, which is the transparent colour and leaves the canvas white.
    EXPECT_EQ(bei(112, 62), QColor(Qt::white));
    EXPECT_EQ(bei(140, 90), QColor(Qt::red));
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << qPrintable(umgebung.meldungen.join('\n'));
}

struct Bitmapfall {
    // Also becomes the suffix of the test name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char *name;
    const char *satz;
    QByteArray datei;  // PIC4.BMP; empty: no file
    const char *meldung;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the struct's raw bytes.
void PrintTo(const Bitmapfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class BitmapFehler : public StatischeObjekte, public ::testing::WithParamInterface<Bitmapfall> {};

TEST_P(BitmapFehler, ReportedAndDrawnAsNothing)
{
    const Bitmapfall &fall = GetParam();
    if (!fall.datei.isEmpty())
        ordner.dir.write(QStringLiteral("projekt/PIC4.BMP"), fall.datei);
    tqvxbitmap *b = objekt<tqvxbitmap>(QLatin1String(fall.satz));
    ASSERT_TRUE(b);
    // An unusable picture does not cost the object: the record is sound, just the image stays
    // empty, and painting it has to change nothing.
    EXPECT_TRUE(b->grafikbitmap.isNull());
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains(QLatin1String(fall.meldung))) << qPrintable(umgebung.meldungen[0]);
    zeichnen();
    EXPECT_EQ(bei(10, 10), QColor(Qt::white));
}

// The garbage case begins with the BMP signature, so looking at the first two bytes is not enough
// to detect it. The cut header gives its length of 6 because the zero bytes would otherwise end
// the string early. The path in the number field must be refused as a number, before it can lead
// to a file elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Files, BitmapFehler,
    ::testing::Values(Bitmapfall{"missing", "-(OBitmap;0;0;0;0;0;50;50;False;4;0)", {}, "PIC4.BMP\" is missing"},
                      Bitmapfall{"garbage", "-(OBitmap;0;0;0;0;0;50;50;False;4;0)", "BM this is not a picture",
                                 "PIC4.BMP\" cannot be read"},
                      Bitmapfall{"cutHeader", "-(OBitmap;0;0;0;0;0;50;50;False;4;0)",
                                 QByteArray("BM\x46\x00\x00\x00", 6), "PIC4.BMP\" cannot be read"},
                      Bitmapfall{"pathInNumber", "-(OBitmap;0;0;0;0;0;50;50;False;../4;0)", {}, "bitmap number"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatischeObjekte, OneOfEachKindOnASheet)
{
    QImage quelle(2, 2, QImage::Format_RGB32);
    quelle.fill(Qt::magenta);
    bitmapAblegen(1, quelle);
    TZeichenblatt blatt;
    blatt.setWidth(160);
    blatt.setHeight(120);
    QImage ausgabe(160, 120, QImage::Format_RGB32);
    blatt.setPaintbox(&ausgabe);
    // The order matters: the white bar goes first and gives the whole sheet a defined background,
    // the rest is painted over it. The switched line is indented, which the parser has to accept,
    // and the Key record at the end yields no object.
    const QStringList saetze = {
        QStringLiteral("-(OBar;0;0;0;%1;1;0;%1;1;0;0;160;0;160;120;0;120)").arg(Weiss),
        QStringLiteral("-(OLine;0;0;0;%1;1;0;0;2;100;2)").arg(Rot),
        QStringLiteral("-(OBar;0;0;0;%1;1;0;%2;1;5;10;25;10;25;30;5;30)").arg(Schwarz, Gruen),
        QStringLiteral("-(OKreis;0;0;0;%1;1;0;%2;1;%3)").arg(Schwarz, Blau, punkte(ellipse(QPoint(50, 20), 10, 10))),
        QStringLiteral("-(OPoly;0;0;0;%1;1;0;%2;1;3;70;10;90;10;80;30)").arg(Schwarz, Gelb),
        QStringLiteral("-(OText;0;0;0;%1;1;0;%2;1;5;40;\"X\";\"S008X016.FON\")").arg(Schwarz, Rot),
        QStringLiteral("-(OBitmap;0;0;0;100;40;140;80;False;1;0)"),
        QStringLiteral("  -(OLine;7;1;4;%1;1;0;0;100;150;100)").arg(Blau),
        QStringLiteral("-(Key;12;False;0;0;0;False;0;0;False;False;0)"),
    };
    for (const QString &satz : saetze) {
        if (std::unique_ptr<TzObj> o = objekt_aus_satz(satz))
            blatt.AddGrafik(std::move(o));
    }
    // Nine records but eight objects. The switched line is the eighth, hence index 7 below.
    EXPECT_EQ(blatt.count(), 8);
    blatt.Zeigen();
    EXPECT_EQ(farbeBei(ausgabe, 50, 2), QColor(Qt::red));
    EXPECT_EQ(farbeBei(ausgabe, 15, 20), QColor(Qt::green));
    EXPECT_EQ(farbeBei(ausgabe, 50, 20), QColor(Qt::blue));
    EXPECT_EQ(farbeBei(ausgabe, 80, 18), QColor(Qt::yellow));
    EXPECT_EQ(farbeBei(ausgabe, 5, 40), QColor(Qt::red));
    EXPECT_EQ(farbeBei(ausgabe, 120, 60), QColor(Qt::magenta));
    EXPECT_EQ(farbeBei(ausgabe, 150, 110), QColor(Qt::white));
    // The switched line: bit 2 of variable 1; no value yet, so it is drawn.
    auto *geschaltet = static_cast<TzObj *>(blatt.objekt(7));
    EXPECT_EQ(geschaltet->schaltart, 7);
    // The record names variable 1 while the object counts from zero.
    EXPECT_EQ(geschaltet->sadresse, 0);
    EXPECT_EQ(farbeBei(ausgabe, 20, 100), QColor(Qt::blue));
    // 4 has just bit 2 set, which switches the line off. The next painting starts with the white
    // bar, which wipes out the line drawn before.
    geschaltet->setschaltvariable(4);
    blatt.Zeigen();
    EXPECT_EQ(farbeBei(ausgabe, 20, 100), QColor(Qt::white));
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << qPrintable(umgebung.meldungen.join('\n'));
}

struct Schadensfall {
    const char *name;
    QString satz;
    const char *fehler;
};

void PrintTo(const Schadensfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class BeschaedigterSatz : public StatischeObjekte, public ::testing::WithParamInterface<Schadensfall> {};

TEST_P(BeschaedigterSatz, IsReportedAndDrawnAsRead)
{
    const Schadensfall &fall = GetParam();
    TzObj *o = objekt(fall.satz);
    ASSERT_TRUE(o);
    // A damaged record still gives an object with the fields read so far, and the object carries
    // the description of the damage itself.
    EXPECT_TRUE(o->Ladefehler().contains(QLatin1String(fall.fehler))) << qPrintable(o->Ladefehler());
    ASSERT_GE(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen.last().startsWith(QStringLiteral("1.PIC line 2: damaged record")))
        << qPrintable(umgebung.meldungen.last());
    // No pixel is checked here; a partly read object just has to get through painting.
    zeichnen();
}

// Fields are counted from 1 after the tag: in the bar, "0;0;0;0;1;0;255;1" are fields 1 to 8, so
// the "a" is field 9. The two big polygon counts fail differently: 4000000000 is refused as a
// number, while 70000 is accepted and then runs out of points.
INSTANTIATE_TEST_SUITE_P(
    Records, BeschaedigterSatz,
    ::testing::Values(
        Schadensfall{"lineCutShort", QStringLiteral("-(OLine;0;0;0;255;1;0;10;20)"), "field 9 (x) is missing"},
        Schadensfall{"lineWithoutParenthesis", QStringLiteral("-(OLine;0;0;0;255;1;0;10;20;30;40"), "closing parenthesis"},
        Schadensfall{"barWithWord", QStringLiteral("-(OBar;0;0;0;0;1;0;255;1;a;0;9;0;9;9;0;9)"), "field 9 (x) is not a number"},
        Schadensfall{"circleWithoutPoints", QStringLiteral("-(OKreis;0;0;0;0;1;0;255;1)"), "is missing"},
        Schadensfall{"polygonNegativeCount", QStringLiteral("-(OPoly;0;0;0;0;1;0;255;1;-5)"), "is negative"},
        Schadensfall{"polygonFewerPoints", QStringLiteral("-(OPoly;0;0;0;0;1;0;255;1;9;1;1;5;5)"), "is missing"},
        Schadensfall{"polygonHugeCount", QStringLiteral("-(OPoly;0;0;0;0;1;0;255;1;4000000000;1;1)"), "is out of range"},
        Schadensfall{"polygonLargeCount", QStringLiteral("-(OPoly;0;0;0;0;1;0;255;1;70000;1;1)"), "is missing"},
        Schadensfall{"textUnquoted", QStringLiteral("-(OText;0;0;0;0;1;0;255;1;5;5;Hallo;\"S008X016.FON\")"),
                     "is not a quoted text"},
        Schadensfall{"bitmapFlag", QStringLiteral("-(OBitmap;0;0;0;0;0;9;9;Ja;1;0)"), "is not True or False"},
        Schadensfall{"headOnly", QStringLiteral("-(OLine;)"), "field 1 (switching kind) is not a number"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatischeObjekte, ExtremeValuesAreReportedAndDrawNothing)
{
    objekt(QStringLiteral("-(OBar;0;0;0;0;65535;2;255;7;-2000000000;-2000000000;2000000000;0;2000000000;"
                          "2000000000;0;2000000000)"));
    objekt(QStringLiteral("-(OLine;0;0;0;255;65535;0;-2000000000;5;2000000000;5)"));
    objekt(QStringLiteral("-(OText;0;0;0;0;1;0;255;1;2000000000;-2000000000;\"x\";\"S008X016.FON\")"));
    objekt(QStringLiteral("-(OBitmap;0;0;0;-2000000000;-2000000000;2000000000;2000000000;True;1;0)"));
    zeichnen();
    // Unlike a damaged record, one whose coordinates are out of range gives no object at all, and
    // each of the four is reported once.
    EXPECT_TRUE(objekte.empty());
    EXPECT_EQ(umgebung.meldungen.filter(QStringLiteral("out of range")).size(), 4);
    EXPECT_EQ(bei(5, 5), QColor(Qt::white));
}

TEST_F(StatischeObjekte, LinesWithoutObjectTags)
{
    EXPECT_EQ(objekt_aus_satz(QStringLiteral("-(PictureEnd)")), nullptr);
    // This tag starts like that of a text object, so tags have to be compared whole.
    EXPECT_EQ(objekt_aus_satz(QStringLiteral("-(OTextListen;0;0;0)")), nullptr);
    // A record quoted inside another record's text is just text and must not become an object.
    EXPECT_EQ(objekt_aus_satz(QStringLiteral("-(Meldung;1;\"-(OLine;0;0;0;0;1;0;0;0;1;1)\")")), nullptr);
    EXPECT_EQ(objekt_aus_satz(QString()), nullptr);
    EXPECT_TRUE(umgebung.meldungen.isEmpty());
}

} // namespace

namespace {

// The styled outline is left out where the filler's outline covers it; drawing
// it over the shape anyway must change no pixel.
TEST(Umrisse, LeftOutOnlyWhereItChangesNothing)
{
    BildTestUmgebung umgebung;
    // The placeholders are pen width, pen style and fill pattern. Chained arg() calls fill the
    // lowest number left, so the loops below have to pass the values in this order.
    const QString formen[] = {
        QStringLiteral("-(OBar;0;0;0;255;%1;%2;65280;%3;10;10;60;12;58;50;8;45)"),
        QStringLiteral("-(OKreis;0;0;0;255;%1;%2;65280;%3;") + punkte(ellipse(QPoint(40, 30), 25, 18)) + QStringLiteral(")"),
        QStringLiteral("-(OPoly;0;0;0;255;%1;%2;65280;%3;5;10;10;70;15;60;50;30;55;5;30)"),
    };
    // Four widths, four styles and three patterns make 48 combinations for each shape.
    for (const QString &form : formen) {
        for (int breite = 0; breite <= 3; ++breite) {
            for (int stil = 0; stil <= 3; ++stil) {
                for (int muster = 0; muster <= 2; ++muster) {
                    std::unique_ptr<TzObj> o = objekt_aus_satz(form.arg(breite).arg(stil).arg(muster));
                    ASSERT_TRUE(o);
                    QImage mit(90, 70, QImage::Format_RGB32), ohne(90, 70, QImage::Format_RGB32);
                    mit.fill(Qt::white);
                    ohne.fill(Qt::white);
                    {
                        // The inner blocks end each painter before the images are compared.
                        QPainter p(&ohne);
                        o->SetCanvas(&p);
                        o->Zeigen();
                    }
                    {
                        QPainter p(&mit);
                        o->SetCanvas(&p);
                        o->Zeigen();
                        // Draws the outline once more with the pen this call leaves on the
                        // painter. The brush is switched off because drawPolygon would otherwise
                        // fill the shape again.
                        o->set_PenStyle();
                        p.setBrush(Qt::NoBrush);
                        // Bar and circle hold their closing point, so a polyline through 5 or 47
                        // points is closed. The polygon does not repeat its first point and relies
                        // on drawPolygon to close it.
                        if (auto *b = dynamic_cast<tbar *>(o.get()))
                            p.drawPolyline(b->punkt.data(), 5);
                        else if (auto *c = dynamic_cast<tcircle *>(o.get()))
                            p.drawPolyline(c->punkt.data(), 47);
                        else if (auto *g = dynamic_cast<tpoly *>(o.get()))
                            p.drawPolygon(g->punkt.data(), g->anzpunkte);
                    }
                    ASSERT_EQ(mit, ohne) << qPrintable(form.arg(breite).arg(stil).arg(muster));
                }
            }
        }
    }
}

} // namespace

TEST_F(StatischeObjekte, CoordinatesOutOfRangeAreReportedAndDrawNothing)
{
    const QString zeilen[] = {
        QStringLiteral("-(OBar;0;0;0;%1;1;0;%1;1;0;0;2147483647;0;2147483647;30;0;30)").arg(Rot),
        QStringLiteral("-(OLine;0;0;0;%1;3;0;-2147483648;20;2147483647;20)").arg(Rot),
        QStringLiteral("-(OKreis;0;0;0;%1;1;0;%1;1;0;0;40000;0;40000;40000;0;40000)").arg(Rot),
        QStringLiteral("-(OText;0;0;0;%1;1;0;%1;1;99999;10;\"Hallo\";\"\")").arg(Rot),
    };
    for (const QString &zeile : zeilen) {
        SCOPED_TRACE(zeile.toStdString());
        // Messages add up over the loop, so each record is judged by what it adds.
        const qsizetype vorher = umgebung.meldungen.size();
        EXPECT_EQ(objekt(zeile), nullptr);
        ASSERT_GT(umgebung.meldungen.size(), vorher);
        EXPECT_TRUE(umgebung.meldungen.back().contains(QStringLiteral("out of range")));
    }
    // The limit itself still counts.
    EXPECT_NE(objekt(QStringLiteral("-(OBar;0;0;0;%1;1;0;%1;1;-32767;0;32767;0;32767;30;-32767;30)").arg(Rot)), nullptr);
    zeichnen();
    // The bar reaches from -32767 to 32767 and still has to paint the small visible part
    // correctly. Nothing from the refused records is in the list.
    EXPECT_EQ(bei(5, 5), QColor(Qt::red));
}
