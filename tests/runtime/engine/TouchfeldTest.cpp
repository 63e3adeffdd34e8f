// The touch key and the user panel: records with each function's tail, the
// pictures of the project folder, LED, hiding and hatching by level, what a
// press and a release do by function, and the user panel's texts.
#include "tBenutzerPanel.h"
#include "tObjektTouchfeld.h"

#include "EingabeUmgebung.h"
#include "TempDir.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// White is also 16777215, the transparent colour in the record that satz builds.
const QColor Hintergrund(Qt::white);
// The two pictures are filled with different colours, so a single pixel in the middle of the key
// tells which one was drawn.
const QColor Normal(0, 128, 0), Gedrueckt(0, 0, 200);

// Records what a touch key asks of the program besides writes.
class TouchUmgebung : public EingabeUmgebung {
public:
    void bildAufrufen(int position) override { bilder.push_back(position); }
    void laufzeitfunktion(int nummer) override { funktionen.push_back(nummer); }
    void tasteEmulieren(Qt::Key taste, bool gedrueckt) override { tasten.push_back({taste, gedrueckt}); }
    std::optional<QString> angemeldeterName() const override { return name; }

    std::vector<int> bilder, funktionen;
    std::vector<std::pair<Qt::Key, bool>> tasten;
    std::optional<QString> name;
};

// The record of a key at (100, 100), 64 x 40, pictures 1 and 2, with `tail`
// after the function code.
QString satz(const QString &ende, const QString &ebene = QStringLiteral("False;0;True"))
{
    // Arg with two strings fills both places in one pass. The first takes three fields of the
    // level protection, the second the function code with its parameters, so its number of fields
    // varies with the function.
    return QStringLiteral("-(OTouchfeld;0;0;0;100;100;64;40;1;2;16777215;True;65535;8421504;\"HPRight\";\"VPTop\";4;"
                          "\"3\";%1;%2)")
        .arg(ebene, ende);
}

// Each test gets its own folder, environment and image. The usual course is to read a key with
// taste, send it mouse events or draw it, then check the lists in umgebung or the pixels in bild.
class Touchfeld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures have to be on disk before a test reads its first record, because the
        // bitmaps are expected to be loaded as soon as taste returns.
        ordner.useAsRoot();
        bitmap(QStringLiteral("projekt/pic1.bmp"), Normal);
        bitmap(QStringLiteral("projekt/PIC2.BMP"), Gedrueckt);
        umgebung.schreibweise = 0;
        // Variable 0 (record 1) and variable 4 (record 5) exist.
        umgebung.adressen = {{0, {0, 100}}, {4, {0, 104}}};
    }
    // FokusObjekt is global and may still point to a key of this test. The keys die with the
    // fixture right after this, so the next test would otherwise start with a dangling pointer.
    void TearDown() override { FokusObjekt = nullptr; }

    void bitmap(const QString &name, const QColor &farbe) const
    {
        QImage b(64, 40, QImage::Format_RGB32);
        b.fill(farbe);
        b.setPixel(0, 0, qRgb(255, 255, 255));  // the transparent colour
        // The format is named explicitly, so saving does not depend on the suffix or its case.
        b.save(ordner.write(name, {}), "BMP");
    }
    // The fixture owns the key and the caller gets a reference. It stays valid when later calls
    // make the vector grow, since only the pointers move.
    tObjektTouchfeld &taste(const QString &zeile)
    {
        std::unique_ptr<tObjektTouchfeld> t = objektLesen<tObjektTouchfeld>(zeile);
        EXPECT_TRUE(t) << zeile.toStdString();
        tasten.push_back(std::move(t));
        return *tasten.back();
    }
    // Has to run before bei is used, as the pixels of a fresh QImage are undefined. After a change
    // of state the test must draw again to see it.
    void zeichnen(TzObj &o) { beideDurchgaenge(bild, o, Hintergrund); }
    QColor bei(int x, int y) const { return QColor(bild.pixel(x, y)); }
    // The default point lies inside the key, which covers x 100 to 163 and y 100 to 139. Tests
    // pass 10, 10 for a point outside.
    static bool druck(tObjektTouchfeld &t, int x = 130, int y = 120) { return t.HMouseDown(Qt::LeftButton, {}, x, y); }
    static bool los(tObjektTouchfeld &t, int x = 130, int y = 120) { return t.HMouseUp(Qt::LeftButton, {}, x, y); }
    static void tippen(tObjektTouchfeld &t)
    {
        druck(t);
        los(t);
    }
    // Each write reads as variable:value, with the variable counted from 0, for example "4:0".
    QStringList geschrieben() const { return umgebung.plc.texte(); }

    TempDir ordner;
    TouchUmgebung umgebung;
    QImage bild{320, 240, QImage::Format_RGB32};
    // Declared last and therefore destroyed first, while the environment and the folder still
    // exist.
    std::vector<std::unique_ptr<tObjektTouchfeld>> tasten;
};

} // namespace

TEST_F(Touchfeld, RecordTailsByFunction)
{
    struct Fall {
        const char *name;
        const char *ende;
        // Variables are numbered from 1 in the record and from 0 in the object: "3;5" gives 4, and
        // "4;0" gives -1 for no variable. Picture, key and function numbers stay as they are, so
        // "1;4" gives 4.
        int code, wert;
        // With limits the tail goes on with minimum, maximum, stop and step. Without them only the
        // step follows: "7;1;False;5" has step 5 and keeps the range 0 to 65535.
        bool grenzen;
        int min, max, schritt;
        bool stopp, einrast;
    } faelle[] = {
        {"none", "0", 0, -1, false, 0, 65535, 1, false, false},
        {"picture", "1;4", 1, 4, false, 0, 65535, 1, false, false},
        {"key", "2;12", 2, 12, false, 0, 65535, 1, false, false},
        {"setBit", "3;5", 3, 4, false, 0, 65535, 1, false, false},
        {"noVariable", "4;0", 4, -1, false, 0, 65535, 1, false, false},
        {"countUpLimits", "6;1;True;2;10;True;3", 6, 0, true, 2, 10, 3, true, false},
        {"countDownFree", "7;1;False;5", 7, 0, false, 0, 65535, 5, false, false},
        {"status", "8;5;True", 8, 4, false, 0, 65535, 1, false, true},
        {"function", "9;11", 9, 11, false, 0, 65535, 1, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        tObjektTouchfeld &t = taste(satz(QString::fromLatin1(f.ende)));
        EXPECT_EQ(t.FunkCode, f.code);
        EXPECT_EQ(t.FunkValue, f.wert);
        EXPECT_EQ(t.FunkMinMaxEnabled, f.grenzen);
        EXPECT_EQ(t.FunkCountMin, f.min);
        EXPECT_EQ(t.FunkCountMax, f.max);
        EXPECT_EQ(t.FunkCountStep, f.schritt);
        EXPECT_EQ(t.FunkCountStop, f.stopp);
        EXPECT_EQ(t.FunkEinrast, f.einrast);
        // Only codes 3 to 8 work on a variable. For the others the value is a picture, key or
        // function number and must not be returned as an address.
        EXPECT_EQ(t.get_eaadresse(false), f.code >= 3 && f.code <= 8 ? f.wert : -1);
    }
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join(u'\n').toStdString();

    // The first case already left a plain key in front. The other branch reads a fresh one should
    // the order of the table change.
    tObjektTouchfeld &t = tasten.front()->FunkCode == 0 ? *tasten.front() : taste(satz(QStringLiteral("0")));
    EXPECT_EQ(QRect(t.Left(), t.Top(), t.Width(), t.Height()), QRect(100, 100, 64, 40));
    // The record holds just the number 1; the name is built from it in capitals, although the file
    // on disk is pic1.bmp.
    EXPECT_EQ(t.BMPFileNormal, QStringLiteral("PIC1.BMP"));
    EXPECT_TRUE(t.LEDEnable);
    EXPECT_EQ(t.LEDHorzPos, HPRight);
    EXPECT_EQ(t.LEDVertPos, VPTop);
    EXPECT_EQ(t.LEDSize, 4);
    // The LED's variable is counted from 1 in the record too, so "3" becomes 2.
    EXPECT_EQ(t.ledvariable(), 2);
    EXPECT_TRUE(t.PWViewEnabled);
    EXPECT_FALSE(t.bin_eingabeobj());
}

TEST_F(Touchfeld, PicturesFromTheProjectFolderInAnyCase)
{
    tObjektTouchfeld &t = taste(satz(QStringLiteral("9;2")));
    ASSERT_FALSE(t.NormalBitmap.isNull());
    ASSERT_FALSE(t.PressedBitmap.isNull());
    // With the LED off, only the bitmaps decide the colours checked below.
    t.LEDEnable = false;
    zeichnen(t);
    EXPECT_EQ(bei(130, 120), Normal);
    EXPECT_EQ(bei(100, 100), Hintergrund);  // transparent
    druck(t);
    zeichnen(t);
    EXPECT_EQ(bei(130, 120), Gedrueckt);
    los(t);

    // A missing picture leaves the key empty quietly; a folder part is refused and reported.
    tObjektTouchfeld &ohne = taste(QString(satz(QStringLiteral("0"))).replace(QStringLiteral(";1;2;"),
                                                                            QStringLiteral(";7;\"/../1\";")));
    EXPECT_TRUE(ohne.NormalBitmap.isNull());
    EXPECT_TRUE(ohne.PressedBitmap.isNull());
    // The single message belongs to the refused folder part; picture 7, which does not exist, adds
    // none.
    EXPECT_EQ(umgebung.meldungen.size(), 1);
}

TEST_F(Touchfeld, LedFollowsItsVariable)
{
    tObjektTouchfeld &t = taste(satz(QStringLiteral("0")));
    // Right and top: 4 + 2 from the edges, 18 across.
    const QPoint mitte(100 + 64 - 4 - 2 - 9, 100 + 4 + 2 + 9);
    // The centre works out as x = 164 - 15 = 149 and y = 100 + 15 = 115.
    zeichnen(t);
    EXPECT_EQ(bei(mitte.x(), mitte.y()), QColor(128, 128, 128));
    t.setLEDwertvariable(1);
    EXPECT_TRUE(t.Changed());
    zeichnen(t);
    // Colours in the record carry red in the lowest byte: 65535 is 0x00FFFF, so red and green are
    // full and the LED is yellow. The grey above is 8421504, or 0x808080.
    EXPECT_EQ(bei(mitte.x(), mitte.y()), QColor(255, 255, 0));
}

TEST_F(Touchfeld, CountingAndBitKeys)
{
    struct Fall {
        const char *name;
        const char *ende;
        // The value the variable has before the press. Counting starts from it: 9 + 3 = 12 passes
        // the maximum 10, so the key writes 10 with stop and the minimum 0 without. Downwards 4 -
        // 3 = 1 falls below 2 and gives 2 or 10.
        uint32_t vorher;
        // Setting writes 0x7FFFFFFF whatever was there before. Toggling inverts the lower 31 bits,
        // so 0x30 becomes 0x7FFFFFCF and the sign bit stays clear.
        int32_t nachher;
    } faelle[] = {
        {"upStopBelow", "6;1;True;0;10;True;3", 9, 10},
        {"upStopAtMax", "6;1;True;0;10;True;3", 10, 10},
        {"upWraps", "6;1;True;0;10;False;3", 9, 0},
        {"upFree", "6;1;False;3", 9, 12},
        {"downStop", "7;1;True;2;10;True;3", 4, 2},
        {"downWraps", "7;1;True;2;10;False;3", 4, 10},
        {"downInside", "7;1;True;2;10;False;3", 8, 5},
        {"set", "3;1", 0x30, 0x7FFFFFFF},
        {"reset", "4;1", 0x30, 0},
        {"toggle", "5;1", 0x30, int32_t(0x7FFFFFCF)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The list of writes is shared by the cases, so it is emptied before each one for the
        // counts to hold.
        umgebung.plc.geschrieben.clear();
        tObjektTouchfeld &t = taste(satz(QString::fromLatin1(f.ende)));
        t.setwertvariable(f.vorher);
        EXPECT_TRUE(druck(t));
        EXPECT_TRUE(t.Down);
        // The write comes with the press, not the release. A key already at its maximum still
        // writes that value again.
        EXPECT_EQ(geschrieben(), QStringList{QStringLiteral("0:%1").arg(f.nachher)});
        druck(t);  // a second press while held does nothing
        EXPECT_EQ(geschrieben().size(), 1);
        EXPECT_TRUE(los(t));
        EXPECT_FALSE(t.Pressed);
        EXPECT_EQ(geschrieben().size(), 1);
    }
    // Without its variable a key writes nothing.
    umgebung.plc.geschrieben.clear();
    // Record number 2 means variable 1, which has no entry in the addresses set up above.
    tippen(taste(satz(QStringLiteral("3;2"))));
    EXPECT_TRUE(geschrieben().isEmpty());
}

TEST_F(Touchfeld, StatusKeys)
{
    tObjektTouchfeld &tast = taste(satz(QStringLiteral("8;5;False")));
    druck(tast);
    EXPECT_EQ(geschrieben(), QStringList{QStringLiteral("4:2147483647")});
    los(tast);
    EXPECT_EQ(geschrieben().last(), QStringLiteral("4:0"));
    EXPECT_FALSE(tast.State);

    // Sliding off while held.
    umgebung.plc.geschrieben.clear();
    druck(tast);
    // Leaving the key ends the status at once, so the release that follows outside must not write
    // a second 0.
    tast.HMouseMove({}, 10, 10);
    EXPECT_EQ(geschrieben(), (QStringList{QStringLiteral("4:2147483647"), QStringLiteral("4:0")}));
    los(tast, 10, 10);
    EXPECT_EQ(geschrieben().size(), 2);

    // The picture is left while it is held.
    umgebung.plc.geschrieben.clear();
    druck(tast);
    tast.ResetBotton();
    EXPECT_EQ(geschrieben(), (QStringList{QStringLiteral("4:2147483647"), QStringLiteral("4:0")}));
    EXPECT_FALSE(tast.State);

    // Hidden while held: the release it ignores still ends the status.
    umgebung.plc.geschrieben.clear();
    druck(tast);
    tast.setVisible(false);
    los(tast);
    EXPECT_EQ(geschrieben().last(), QStringLiteral("4:0"));
    tast.setVisible(true);

    // Latching: toggles on each press, nothing on release; the PLC's value shows.
    umgebung.plc.geschrieben.clear();
    tObjektTouchfeld &rast = taste(satz(QStringLiteral("8;5;True")));
    tippen(rast);
    tippen(rast);
    // Two taps give two writes; a key that does not latch would have made four.
    EXPECT_EQ(geschrieben(), (QStringList{QStringLiteral("4:2147483647"), QStringLiteral("4:0")}));
    // The key itself wrote 0 last, so the state seen here can only come from the value handed in.
    rast.setwertvariable(1);
    EXPECT_TRUE(rast.State);
}

TEST_F(Touchfeld, PictureCallAndRuntimeFunctionOnReleaseInside)
{
    tObjektTouchfeld &bildTaste = taste(satz(QStringLiteral("1;3")));
    druck(bildTaste);
    bildTaste.HMouseMove({}, 10, 10);
    EXPECT_FALSE(bildTaste.Down);
    los(bildTaste, 10, 10);
    EXPECT_TRUE(umgebung.bilder.empty());
    tippen(bildTaste);
    EXPECT_EQ(umgebung.bilder, std::vector<int>{3});

    tObjektTouchfeld &funktion = taste(satz(QStringLiteral("9;2")));
    druck(funktion);
    // There is no move before this release, so the position of the release alone has to prevent
    // the call.
    los(funktion, 10, 10);
    EXPECT_TRUE(umgebung.funktionen.empty());
    tippen(funktion);
    EXPECT_EQ(umgebung.funktionen, std::vector<int>{2});
    tippen(taste(satz(QStringLiteral("9;12"))));
    // Function number 12 leads to no call, so the count stays at the one from before.
    EXPECT_EQ(umgebung.funktionen.size(), 1u);
}

TEST_F(Touchfeld, EnterActsLikeOneTap)
{
    tObjektTouchfeld &t = taste(satz(QStringLiteral("9;4")));
    uint16_t enter = tObjektTouchfeld::TasteEnter;
    EXPECT_TRUE(t.edit(enter));
    // The code is passed by reference and set to 0 once the key has used it. A code it does not
    // use makes edit return false.
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(umgebung.funktionen, std::vector<int>{4});
    EXPECT_EQ(FokusObjekt, &t);
    uint16_t andere = 'A';
    EXPECT_FALSE(t.edit(andere));
    EXPECT_EQ(umgebung.funktionen.size(), 1u);
}

TEST_F(Touchfeld, EmulatedKeysGoUpWhenReleasedOrLeft)
{
    tObjektTouchfeld &f3 = taste(satz(QStringLiteral("2;2")));
    tippen(f3);
    tObjektTouchfeld &m = taste(satz(QStringLiteral("2;12")));
    druck(m);
    m.ResetBotton();
    // The second call finds nothing held and must not send another key up.
    m.ResetBotton();
    using T = std::pair<Qt::Key, bool>;
    EXPECT_EQ(umgebung.tasten, (std::vector<T>{{Qt::Key_F3, true}, {Qt::Key_F3, false}, {Qt::Key_M, true},
                                               {Qt::Key_M, false}}));
    // The letters do not start at A: 12 gives M and 15 gives P, then 16 starts again at A and 27
    // reaches L.
    EXPECT_EQ(tObjektTouchfeld::emulierteTaste(16), Qt::Key_A);
    EXPECT_EQ(tObjektTouchfeld::emulierteTaste(27), Qt::Key_L);
    EXPECT_EQ(tObjektTouchfeld::emulierteTaste(15), Qt::Key_P);
}

TEST_F(Touchfeld, ProtectedKeysHideOrShowHatched)
{
    umgebung.benutzer = true;
    // A lower number means more rights: level 2 is not enough for a key that asks for level 1.
    umgebung.ebene = 2;
    tObjektTouchfeld &versteckt = taste(satz(QStringLiteral("3;1"), QStringLiteral("True;1;True")));
    zeichnen(versteckt);
    EXPECT_FALSE(versteckt.Uservisible);
    EXPECT_EQ(bei(130, 120), Hintergrund);
    EXPECT_FALSE(druck(versteckt));
    EXPECT_TRUE(geschrieben().isEmpty());

    // The third field chooses how a locked key looks: True hides it, False leaves it visible but
    // hatched.
    tObjektTouchfeld &schraffiert = taste(satz(QStringLiteral("3;1"), QStringLiteral("True;1;False")));
    // The LED when off has the same grey as the hatching and crosses row 120, so it would be
    // counted below.
    schraffiert.LEDEnable = false;
    zeichnen(schraffiert);
    EXPECT_TRUE(bild.copy(100, 100, 64, 40).pixelColor(0, 20) == QColor(Qt::red));  // the locked frame
    int grau = 0;
    // The columns 100 and 163 are left out because the frame runs there; its red would otherwise
    // count in the second loop.
    for (int x = 101; x < 163; ++x)
        grau += bei(x, 120) == QColor(128, 128, 128);
    EXPECT_GT(grau, 3);
    // A visible locked key does take the press, unlike the hidden one, but only sets WrongFlag.
    // That turns the hatching red until the release.
    EXPECT_TRUE(druck(schraffiert));
    EXPECT_TRUE(schraffiert.WrongFlag);
    EXPECT_TRUE(geschrieben().isEmpty());
    zeichnen(schraffiert);
    int rot = 0;
    for (int x = 101; x < 163; ++x)
        rot += bei(x, 120) == QColor(Qt::red);
    EXPECT_GT(rot, 3);
    los(schraffiert);
    EXPECT_FALSE(schraffiert.WrongFlag);

    // Level 1 logged on: released.
    umgebung.ebene = 1;
    zeichnen(versteckt);
    EXPECT_TRUE(versteckt.Uservisible);
    EXPECT_EQ(bei(130, 120), Normal);
    tippen(versteckt);
    EXPECT_EQ(geschrieben().size(), 1);
    // Without users the PLC's level decides.
    umgebung.benutzer = false;
    // The qualified name reaches the level in the base class, which is hidden by the write
    // recorder of the same name. The user level is still 1 here, so only this value can hide the
    // key.
    umgebung.BildTestUmgebung::plc = 2;
    zeichnen(versteckt);
    EXPECT_FALSE(versteckt.Uservisible);
}

TEST_F(Touchfeld, UserPanelShowsWhoIsLoggedOn)
{
    auto panel = objektLesen<tBenutzerPanel>(QStringLiteral(
        "-(OBenutzerPanel;\"Anzeige\";0;0;0;10;10;250;40;15780518;0;16777215;0;0;\"Tahoma\";True;15780518;"
        "15780518;8388608;\"Tahoma\")"));
    ASSERT_TRUE(panel);
    // The panel comes out 9 smaller than the record in both directions: 250 x 40 becomes 241 x 31.
    EXPECT_EQ(QRect(panel->Left(), panel->Top(), panel->Width(), panel->Height()), QRect(10, 10, 241, 31));
    EXPECT_EQ(panel->NameFontName, QStringLiteral("Tahoma"));
    EXPECT_TRUE(panel->ZeigeEbene);
    EXPECT_EQ(panel->EbeneFontColor, 8388608u);
    EXPECT_FALSE(panel->HMouseDown(Qt::LeftButton, {}, 20, 20));

    zeichnen(*panel);
    const QImage niemand = bild.copy();
    // Nobody logged on reads "--" as the name.
    panel->ZeigeEbene = false;
    zeichnen(*panel);
    const QImage niemandOhneEbene = bild.copy();
    umgebung.name = QStringLiteral("--");
    zeichnen(*panel);
    EXPECT_EQ(bild, niemandOhneEbene);
    panel->ZeigeEbene = true;
    umgebung.name = QStringLiteral("Meier");
    umgebung.ebene = 3;
    // The flag is cleared by hand so that it shows what Update_Values does: it is set after the
    // new name and level, and stays clear when nothing has changed since.
    panel->setChanged(false);
    panel->Update_Values();
    EXPECT_TRUE(panel->Changed());
    panel->setChanged(false);
    panel->Update_Values();
    EXPECT_FALSE(panel->Changed());
    zeichnen(*panel);
    EXPECT_NE(bild, niemand);
    // The person, drawn transparent round it, on the panel's sky blue.
    EXPECT_EQ(bei(13, 36), QColor(0xA6, 0xCA, 0xF0));
}
