// Picture files "<number>.PIC" read into the runtime project: head,
// background, soft keys and objects, and what a damaged file does.
#include "BildDateiLeser.h"
#include "EinAusgabeSatz.h"
#include "Ladebericht.h"
#include "ShellTestHilfen.h"
#include "TempDir.h"
#include "tProjekt.h"
#include "TBildUmgebung.h"
#include "tBitmapListe.h"
#include "tbar.h"
#include "plotliste.h"
#include "tline.h"
#include "tplotobj.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

using namespace qvx::rt;
using testhilfe::zieldatei;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own project and
// report, and the first picture read lands at position 0.
class BildDatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        // The reader takes the size of sheet and background from here; the first test expects both
        // to be 320 by 240, the same as the output image.
        projekt.displaydimx = 320;
        projekt.displaydimy = 240;
    }

    // Writes the lines as a picture file and reads it with a new reader; what outlasts the call is
    // in projekt and bericht. The result is the position in projekt.Bilder, not the picture
    // number, or -1 if the picture could not be read.
    int laden(int nummer, const QStringList &zeilen)
    {
        zieldatei(root, QStringLiteral("%1.pic").arg(nummer), zeilen);
        return BildDateiLeser(projekt, bericht, nullptr, &ausgabe).BildLaden(nummer);
    }

    // Takes the position that laden() returned. A -1 becomes a huge index, for which at() throws,
    // so the tests assert the position first.
    tBildItem &bild(int position) { return *projekt.Bilder.at(size_t(position)); }

    TempDir root;
    tProjekt projekt;
    Ladebericht bericht;
    QImage ausgabe{320, 240, QImage::Format_RGB32};
};

// A project with users while nobody is logged on.
class OhneAnmeldung : public TBildUmgebung {
public:
    // The environment is shared beyond this object, so the destructor takes it out again before
    // the pointer goes stale. The instance has to live as long as the test relies on it.
    OhneAnmeldung() { installieren(this); }
    ~OhneAnmeldung() override { installieren(nullptr); }
    bool projektHatBenutzer() const override { return true; }
};

// The step brings its own semicolon, so an empty string drops the whole field instead of leaving
// an empty one. taste(4, 5, 7) gives "-(Key;4;True;2;5;7;True;0;9;False;True;3)".
QString taste(int code, int funkCode, int bezug, const QString &schritt = QStringLiteral(";3"))
{
    return QStringLiteral("-(Key;%1;True;2;%2;%3;True;0;9;False;True%4)").arg(code).arg(funkCode).arg(bezug).arg(schritt);
}

} // namespace

TEST_F(BildDatei, AnEmptyPictureHasItsBackgroundAndNoKeys)
{
    const int position = laden(3, {QStringLiteral("-(Picture;3;255;True;4)"), QStringLiteral("-(PictureEnd)")});
    ASSERT_EQ(position, 0);
    EXPECT_TRUE(bericht.leer()) << bericht.text().toStdString();
    const tBildItem &b = bild(position);
    EXPECT_EQ(b.Bildnummer, 3);
    EXPECT_EQ(b.hgfarbe, 255u);
    EXPECT_TRUE(b.BildUserAccess);
    EXPECT_EQ(b.BildUserLevel, 4);
    ASSERT_EQ(b.blatt->count(), 1);
    EXPECT_EQ(b.blatt->Width(), 320);
    EXPECT_EQ(b.blatt->Height(), 240);
    auto *hintergrund = dynamic_cast<tbar *>(b.blatt->objekt(0));
    ASSERT_NE(hintergrund, nullptr);
    EXPECT_TRUE(hintergrund->visible());
    EXPECT_EQ(hintergrund->fuellfarbe, 255u);
    EXPECT_EQ(hintergrund->stiftfarbe, 255u);
    EXPECT_EQ(hintergrund->fuellmuster, 1);
    // The far corner is the display size itself, not 319, 239.
    EXPECT_EQ(hintergrund->punkt[2], QPoint(320, 240));
    for (const Ttaste &t : b.FuSTasten)
        EXPECT_EQ(t.FunkCode, 0);
    // The sheet draws the background into the output image.
    b.blatt->setVisible(true);
    b.blatt->Zeigen();
    // Colours in the file keep red in the lowest byte: 255 is 0x0000FF and comes out as pure red.
    EXPECT_EQ(ausgabe.pixel(100, 100), qRgb(255, 0, 0));
}

TEST_F(BildDatei, SoftKeysAreStoredByTheirCode)
{
    const int position = laden(1, {
        QStringLiteral("-(Picture;1;0;False;0)"),
        taste(4, 1, 2),
        taste(4, 5, 7),                          // the same code again: this one stays
        taste(5, 9, 7),
        taste(256, 3, 1),
        taste(257, 3, 1),                        // no such key
        taste(6, 6, 10, QString()),              // written without the step
        taste(7, 3, std::numeric_limits<int32_t>::min()),  // no variable, and no overflow
        taste(8, 4, 0),
        QStringLiteral("-(PictureEnd)"),
    });
    ASSERT_EQ(position, 0);
    // The repeated code, the code 257 and the record without its step are all accepted silently.
    EXPECT_TRUE(bericht.leer()) << bericht.text().toStdString();
    const ttasten &t = bild(position).FuSTasten;
    // The later record replaces the earlier one: function 5 instead of 1, and below it value 6
    // instead of 1.
    EXPECT_EQ(t[4].FunkCode, 5);
    EXPECT_EQ(t[4].FunkValue, 6);  // variable 7 is the 0-based 6
    EXPECT_EQ(t[4].TastenIndex, 4);
    EXPECT_TRUE(t[4].PWEbeneEnabled);
    EXPECT_EQ(t[4].PasswortEbene, 2);
    EXPECT_TRUE(t[4].FunkMinMaxEnabled);
    EXPECT_EQ(t[4].FunkCountMax, 9);
    EXPECT_TRUE(t[4].FunkEinrast);
    EXPECT_EQ(t[4].FunkCountStep, 3);
    EXPECT_EQ(t[5].FunkValue, 7);  // a runtime function keeps its number
    EXPECT_EQ(t[256].FunkCode, 3);
    EXPECT_EQ(t[6].FunkValue, 9);
    // A missing step reads as 0, and the record still counts.
    EXPECT_EQ(t[6].FunkCountStep, 0);
    // Taking 1 from the smallest int would overflow, which is undefined in C++; the expected value
    // is the same -1 that reference 0 gives below.
    EXPECT_EQ(t[7].FunkValue, -1);
    EXPECT_EQ(t[8].FunkValue, -1);
}

TEST_F(BildDatei, ObjectsFollowTheBackgroundInFileOrder)
{
    const int position = laden(2, {
        QStringLiteral("-(Picture;2;0;False;0)"),
        QStringLiteral(""),
        QStringLiteral("-EOL-"),
        QStringLiteral("-(OLine;0;0;0;255;1;0;10;10;100;10)"),
        QStringLiteral("-(OGrafikList;0;0;0;10;10;50;50;\"Liste\";False;False;1;0;False;0;False;0)"),
        QStringLiteral("-(OBar;0;0;0;0;1;0;65280;1;20;20;60;20;60;60;20;60)"),
        QStringLiteral("-(PictureEnd)"),
        QStringLiteral("-(OLine;0;0;0;255;1;0;1;1;2;2)"),  // behind the end line
    });
    ASSERT_EQ(position, 0);
    EXPECT_TRUE(bericht.leer()) << bericht.text().toStdString();
    const TZeichenblatt &blatt = *bild(position).blatt;
    // The background and three objects. The blank line and "-EOL-" add nothing and are not
    // reported, and the line behind the end line would have made it five.
    ASSERT_EQ(blatt.count(), 4);
    EXPECT_NE(dynamic_cast<tline *>(blatt.objekt(1)), nullptr);
    EXPECT_NE(dynamic_cast<tBitmapListe *>(blatt.objekt(2)), nullptr);
    EXPECT_NE(dynamic_cast<tbar *>(blatt.objekt(3)), nullptr);
    EXPECT_TRUE(blatt.objekt(3)->visible());
}

// Read with nobody logged on, a field of level 2 is locked, yet it gets its
// number in file order and so do the fields behind it; objects that never
// take input get none.
TEST_F(BildDatei, InputObjectsAreNumberedInFileOrderWhoeverIsLoggedOn)
{
    OhneAnmeldung umgebung;
    // The local ausgabe hides the fixture's image of that name; laden() still uses the image.
    EinAusgabeSatz frei, geschuetzt, ausgabe;
    geschuetzt.ebeneAn = true, geschuetzt.ebene = 2;
    ausgabe.ausgabe = true;
    const int position = laden(4, {
        QStringLiteral("-(Picture;4;0;False;0)"),
        frei.zeile(),
        QStringLiteral("-(OLine;0;0;0;255;1;0;10;10;100;10)"),
        geschuetzt.zeile(),
        ausgabe.zeile(),
        frei.zeile(),
        geschuetzt.zeile(),
        QStringLiteral("-(PictureEnd)"),
    });
    ASSERT_EQ(position, 0);
    EXPECT_TRUE(bericht.leer()) << bericht.text().toStdString();
    const TZeichenblatt &blatt = *bild(position).blatt;
    ASSERT_EQ(blatt.count(), 7);
    const int erwartet[] = {0, 1, 0, 2, 0, 3, 4};
    auto objekt = [&](int i) { return dynamic_cast<const TzObj *>(blatt.objekt(i)); };
    for (int i = 0; i < blatt.count(); ++i) {
        ASSERT_NE(objekt(i), nullptr) << "object " << i;
        EXPECT_EQ(objekt(i)->EingabeFeldNummer, erwartet[i]) << "object " << i;
    }
    EXPECT_FALSE(objekt(3)->bin_eingabeobj());  // locked for nobody
    EXPECT_TRUE(objekt(5)->bin_eingabeobj());
}

TEST_F(BildDatei, UnreadablePicturesCountAsAbsent)
{
    EXPECT_EQ(BildDateiLeser(projekt, bericht).BildLaden(9), -1);  // no file
    EXPECT_EQ(laden(8, {QStringLiteral("-(OLine;0;0;0;255;1;0;10;10;100;10)")}), -1);
    // A failed read leaves no half-filled picture behind in the project.
    EXPECT_TRUE(projekt.Bilder.empty());
    EXPECT_EQ(bericht.anzahl(), 2);
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("9.PIC")));
    EXPECT_TRUE(bericht.zeilen()[1].contains(QStringLiteral("8.PIC")));
}

TEST_F(BildDatei, APictureWithoutItsEndLineEndsAtTheEndOfTheFile)
{
    const int position = laden(4, {
        QStringLiteral("-(Picture;4;0;False;0)"),
        QStringLiteral("-(OLine;0;0;0;255;1;0;10;10;100;10)"),
        QStringLiteral("no record"),
        QStringLiteral("-(OLine;0;0;0;255;1;0;10;10)"),  // damaged: two points missing
    });
    ASSERT_EQ(position, 0);
    // The background and two lines: the damaged one still becomes an object and is not reported.
    EXPECT_EQ(bild(position).blatt->count(), 3);
    EXPECT_EQ(bericht.anzahl(), 2);  // the unknown line and the missing end line
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("4.PIC, Zeile 3")));
}

TEST_F(BildDatei, TrendsJoinTheRegistryAndOneBeyondItsSlotsIsReported)
{
    // The registry is shared by the whole process; it has to be empty for its front to be this
    // picture's first trend.
    plotliste_loeschen();
    QStringList zeilen{QStringLiteral("-(Picture;4;0;False;0)")};
    for (int i = 0; i < PlotlisteSlots + 1; ++i)
        zeilen << QStringLiteral("-(OPlotgraf;0;0;0;0;1;0;0;0;%1;10;%2;50;0;0;100;1;1;255;1;2)").arg(10 + i).arg(60 + i);
    zeilen << QStringLiteral("-(PictureEnd)");
    const int position = laden(4, zeilen);
    ASSERT_EQ(position, 0);
    const TZeichenblatt &blatt = *bild(position).blatt;
    // The surplus trend still gets its place on the sheet, hence 52 objects with the background;
    // only the registry ends at the fiftieth.
    ASSERT_EQ(blatt.count(), PlotlisteSlots + 2);
    EXPECT_EQ(plotliste().front(), blatt.objekt(1));
    EXPECT_EQ(plotliste().back(), blatt.objekt(PlotlisteSlots));
    ASSERT_EQ(bericht.anzahl(), 1);
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("52"))) << bericht.text().toStdString();  // its line
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("50 Kurven"))) << bericht.text().toStdString();
    plotliste_loeschen();
}
