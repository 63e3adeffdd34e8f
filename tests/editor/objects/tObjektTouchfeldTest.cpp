// The touch area: record, references, handles, copies and its faces on the
// sheet and in the target image.
#include "../model/Meldungen.h"
#include "MarkierteObjekte.h"
#include "ObjektTestHilfen.h"
#include "DownloadVorbereitung.h"
#include "TouchfeldZeichnung.h"
#include "ZielSchreiber.h"
#include "ZielabbildProjekt.h"
#include "tObjektTouchfeld.h"

#include "Bilddatei.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// As a fill it leaves pixels uncovered; a face of the target image then shows the transcolor of
// its area there.
constexpr uint32_t Keine = qvx::ColorValue::None;

// Gives an empty string unless exactly one line was written, so a wrong line count fails the
// comparison instead of indexing past the list. Saving is more than reading: it can also change
// the object, for instance its picture paths.
QString satz(tGrafikobjekt &o)
{
    const QStringList z = zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); });
    return z.size() == 1 ? z[0] : QString();
}

// The fields of a record line between its tag and ")" (no ";" in its texts).
QStringList felder(const QString &zeile, QStringView tag)
{
    // Splitting at every ";" would also cut quoted texts that contain one, so records with such
    // captions have to be compared as whole lines.
    return zeile.mid(tag.size()).chopped(1).split(u';');
}

// The record of a new area placed at (10, 20), with its random name and colour.
QString neuerSatz(const tObjektTouchfeld &t)
{
    // The raw strings join without a separator, so the pieces before the last end in ";". Name and
    // colour are taken from the object because they differ from one new area to the next.
    return QStringLiteral(
               R"(-ObjektTouchfeld("";0;0;0;10;20;64;40;"FrmNo";3;8421504;12632256;0;"UP";"Down";"Tahoma";10;0;0;)"
               R"("HPCenter";"VPCenter";"Tahoma";10;0;12632256;"HPCenter";"VPCenter";8421504;8421504;"";-1;"";-1;)"
               R"(False;536870911;"HPCenter";"VPCenter";False;False;536870911;"HPCenter";"VPCenter";False;False;)"
               R"(65535;8421504;"HPRight";"VPTop";16;"";False;0;True;0;"";"";"";"";False;0;65535;False;False;"%1";%2;1))")
        .arg(t.bmpname)
        .arg(t.transcolor);
}

// The target image project, saved as "Anlage.v2.qvx", with a second picture
// and the variables "Ventil" (7, and 9 of the same name) and "Lampe" (8); it is the project in work.
class Touchfelder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Works on state outside this fixture, as it takes no argument. It is emptied before and
        // after each test so that downloads of one test cannot show up in another.
        downloaddateien_leeren();
        fixture.projekt.filename = dir.file(QStringLiteral("Anlage.v2.qvx"));
        // As after loading: the bitmap folder is known once the project is saved.
        fixture.projekt.BMPVerzeichnis.clear();
        // Its number 11 differs from its place in the picture list. A picture call is written to
        // the target as 1, so the tests can tell the two apart.
        auto zweites = std::make_unique<tBild>();
        zweites->Bildname = QStringLiteral("Zweites");
        zweites->bildnummer = 11;
        fixture.projekt.Bilder.push_back(std::move(zweites));
        // "Ventil" occurs twice on purpose: looking it up by name has to give 7, the first match,
        // and not 9.
        for (auto [name, index] : {std::pair{"Ventil", 7}, std::pair{"Lampe", 8}, std::pair{"Ventil", 9}}) {
            fixture.projekt.variablen.push_back(std::make_unique<tVariable>(QString::fromLatin1(name)));
            fixture.projekt.variablen.back()->VariablenIndex = uint16_t(index);
        }
    }
    void TearDown() override { downloaddateien_leeren(); }

    tBild &start() { return static_cast<tBild &>(*fixture.projekt.Bilder.front()); }

    // A new area at (0, 0) in the start picture.
    tObjektTouchfeld &neu()
    {
        start().bildobjekte.push_back(std::make_unique<tObjektTouchfeld>());
        return static_cast<tObjektTouchfeld &>(*start().bildobjekte.back());
    }

    // The counterpart of satz for the target record, with the same empty result for a wrong line
    // count. This call can change the object too: LEDSize may be overwritten by the frame width.
    QString zielsatz(tObjektTouchfeld &t)
    {
        const QStringList z = zeilen([&](const SaveProcedure &s) { t.V7SaveToTarget(s); });
        return z.size() == 1 ? z[0] : QString();
    }

    // A new target image; an older one is removed first.
    bool bauen(QString *fehler = nullptr)
    {
        QDir(dir.file(QStringLiteral("download.$$$"))).removeRecursively();
        ZielSchreiber schreiber(fixture.projekt, dir.file(QStringLiteral("download.$$$")));
        const bool ok = schreiber.schreiben();
        if (fehler)
            *fehler = schreiber.fehler();
        return ok;
    }

    // The PIC file of a bitmap number in the built image.
    QImage pic(int32_t nummer) const
    {
        // A missing or unreadable file gives a null image of size 0 by 0, so callers check the
        // size before they look at pixels.
        return QImage(dir.file(QStringLiteral("download.$$$/PIC%1.bmp").arg(nummer)));
    }

    // The order of these members matters: the fixture is built from dir, and bezug takes the
    // address of the fixture's project. Destruction runs backwards, so the folder outlasts the
    // project that uses it.
    TempDir dir;
    ZielabbildProjekt fixture{dir};
    ProjektBezug bezug{&fixture.projekt};
    Meldungen meldungen;
};

// The smallest rectangle holding every pixel of `farbe`.
QRect umfang(const QImage &bild, uint32_t farbe)
{
    // Starts as a null rectangle, which the first match replaces. If the colour does not occur it
    // stays null, so it can be united with another extent without widening it.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qvx::ColorValue::fromQColor(bild.pixelColor(x, y)) == farbe)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Returns the colour in the project's own order, $00BBGGRR, so pure red reads as 0x0000FF and pure
// blue as 0xFF0000.
uint32_t farbe(const QImage &bild, int x, int y)
{
    return qvx::ColorValue::fromQColor(bild.pixelColor(x, y));
}

} // namespace

TEST(tObjektTouchfeldTest, ANewAreaHasTheConstructorValues)
{
    tObjektTouchfeld t;
    EXPECT_EQ(QRectF(t.left, t.top, t.width, t.height), QRectF(0, 0, 64, 40));
    EXPECT_EQ(t.kennung, 23);
    EXPECT_EQ(t.symbolindex, 22);
    EXPECT_EQ(t.CaptionNormal, "UP");
    EXPECT_EQ(t.CaptionPressed, "Down");
    EXPECT_EQ(t.Frame, frmNo);
    EXPECT_EQ(t.FrameWidth, 3);
    EXPECT_FALSE(t.LEDEnable);
    EXPECT_EQ(t.FunkCode, 0);
    // Name and colour are random, so a test can only check that they lie in the permitted range.
    EXPECT_TRUE(tObjektTouchfeld::bmpnameGueltig(t.bmpname));
    EXPECT_LT(t.transcolor, 0xFFFFFFu);
    EXPECT_EQ(t.name(), "Touchfeld");
    EXPECT_EQ(t.getsize(), 0);
    EXPECT_TRUE(t.getzsatz().isEmpty());
}

TEST_F(Touchfelder, ANewAreaWritesItsSixtySixFieldsAndReadsThemBack)
{
    tObjektTouchfeld &t = neu();
    t.moveobjekt(10, 20);
    const QString zeile = satz(t);
    EXPECT_EQ(zeile, neuerSatz(t));
    // Holds for this new area because none of its texts contains a ";".
    EXPECT_EQ(felder(zeile, tObjektTouchfeld::Tag).size(), tObjektTouchfeld::Feldanzahl);
    auto gelesen = objekt_fuer_zeile(zeile);
    ASSERT_TRUE(gelesen);
    ASSERT_TRUE(gelesen->V7LoadFromProjekt(zeile, {}));
    EXPECT_EQ(satz(*gelesen), zeile);
    // Every field away from its constructor value survives the round trip.
    t.Frame = frm3D, t.FrameWidth = 5, t.CaptionNormal = QStringLiteral("Zeile 1\nZeile \"2\"; Ende");
    t.CaptionPHorzPos = HPRight, t.BMPNVertPos = VPBottom, t.LEDEnable = true, t.PasswortEbene = 25;
    t.FunkCode = 7, t.FunkVarValue = QStringLiteral("Ventil"), t.FunkCountStep = -3, t.FunkEinrast = true;
    t.SW_Grenzwert = 2.5, t.Objektname = QStringLiteral("Taste 1");
    // The caption now contains a line break, quotes and a semicolon, which have to survive inside
    // one record line. The object read earlier is used again, so loading must also replace values
    // that are already set.
    const QString bunt = satz(t);
    ASSERT_TRUE(gelesen->V7LoadFromProjekt(bunt, {}));
    EXPECT_EQ(satz(*gelesen), bunt);
}

TEST_F(Touchfelder, TheProjectReaderDrawsANewNameOnlyForAnEmptyOrUnsafeNameAndANewColourFor0)
{
    tObjektTouchfeld t;
    const QString zeile = satz(t);
    // Builds a record that differs from the saved one in name and colour alone. The search text
    // includes the final ";1)", which ties the replacement to the end of the line.
    const auto mit = [&](const QString &name, uint32_t farbe) {
        QString s = zeile;
        s.replace(QStringLiteral(";\"%1\";%2;1)").arg(t.bmpname).arg(t.transcolor),
                  QStringLiteral(";\"%1\";%2;1)").arg(name).arg(farbe));
        tObjektTouchfeld o;
        EXPECT_TRUE(o.V7LoadFromProjekt(s, {}));
        return std::pair{o.bmpname, o.transcolor};
    };
    // A name of digits and a colour other than 0 are taken over unchanged.
    EXPECT_EQ(mit("4711", 99), std::pair(QStringLiteral("4711"), 99u));
    // Empty, with path parts, with a slash, with a letter and with a leading blank: all five must
    // be replaced by a valid name, while the colour 99 stays. The name becomes part of a file
    // name, so it may not carry path characters.
    for (const char *name : {"", "..\\..\\boot", "12/34", "12a", " 12"}) {
        SCOPED_TRACE(name);
        const auto [neuerName, farbe] = mit(QString::fromLatin1(name), 99);
        EXPECT_TRUE(tObjektTouchfeld::bmpnameGueltig(neuerName)) << neuerName.toStdString();
        EXPECT_EQ(farbe, 99u);
    }
    EXPECT_NE(mit("4711", 0).second, 0u);
}

TEST_F(Touchfelder, PasteObjcopyAndUndo)
{
    tObjektTouchfeld &t = neu();
    t.Objektname = QStringLiteral("Start");
    t.CaptionNormal = QStringLiteral("Los");
    QStringList ablage;
    t.V7SaveToClpbrd(ablage);
    tObjektTouchfeld eingefuegt;
    ASSERT_TRUE(eingefuegt.V7LoadFromClpbrd(ablage));
    // Loading takes its lines out of the clipboard list, so nothing may remain for a following
    // object.
    EXPECT_TRUE(ablage.isEmpty());
    // The faces are stored as N and P plus this name. A pasted area that kept it would overwrite
    // the faces of its source, so it needs a new one, while Objektname and captions stay.
    EXPECT_NE(eingefuegt.bmpname, t.bmpname);
    EXPECT_EQ(eingefuegt.Objektname, "Start");
    EXPECT_EQ(eingefuegt.CaptionNormal, "Los");

    auto kopie = t.objcopy();
    auto &k = static_cast<tObjektTouchfeld &>(*kopie);
    // objcopy draws a new file name as well and, unlike pasting, also clears Objektname.
    EXPECT_NE(k.bmpname, t.bmpname);
    EXPECT_TRUE(k.Objektname.isEmpty());
    EXPECT_EQ(k.CaptionNormal, "Los");

    start().UnDoPush();
    // Taken before duplicating, so that the checks below show the undo copy unaffected by it.
    auto &u = static_cast<tObjektTouchfeld &>(*start().UnDo.back().back());
    t.setmarkiert(true);
    ASSERT_EQ(markierte_duplizieren(start().bildobjekte, 10, 10, {}), 1);
    EXPECT_NE(static_cast<tObjektTouchfeld &>(*start().bildobjekte.back()).bmpname, t.bmpname);
    // Undo brings back the same area, not a second one. Its copy therefore keeps file name, colour
    // and object name, and its whole record equals that of the original.
    EXPECT_EQ(u.bmpname, t.bmpname);
    EXPECT_EQ(u.transcolor, t.transcolor);
    EXPECT_EQ(u.Objektname, "Start");
    EXPECT_EQ(satz(u), satz(t));
}

TEST_F(Touchfelder, TargetRecordHas21FieldsAndEachFunctionAddsItsTail)
{
    struct Fall {
        const char *name;
        std::function<void(tObjektTouchfeld &)> setzen;
        QString schwanz;
    };
    // The tail depends on FunkCode. Keys are written as indexes counted from 0, so F10 gives 9 and
    // S1 gives 16. Counting adds minimum, maximum and the stop flag only when limits are enabled:
    // ";7;False;1" without them, ";7;True;0;100;True;5" with them. An empty runtime function gives
    // -1, and code 42 adds no tail.
    const std::vector<Fall> faelle = {
        {"none", [](tObjektTouchfeld &) {}, ""},
        {"picture", [](tObjektTouchfeld &t) { t.FunkCode = 1, t.FunkPicValue = "Zweites"; }, ";1"},
        {"key F10", [](tObjektTouchfeld &t) { t.FunkCode = 2, t.FunkKeyValue = "F10-Taste"; }, ";9"},
        {"key S1", [](tObjektTouchfeld &t) { t.FunkCode = 2, t.FunkKeyValue = "S1 -Taste"; }, ";16"},
        {"set, first of the name", [](tObjektTouchfeld &t) { t.FunkCode = 3, t.FunkVarValue = "Ventil"; }, ";7"},
        {"reset", [](tObjektTouchfeld &t) { t.FunkCode = 4, t.FunkVarValue = "Lampe"; }, ";8"},
        {"toggle", [](tObjektTouchfeld &t) { t.FunkCode = 5, t.FunkVarValue = "Lampe"; }, ";8"},
        {"count up", [](tObjektTouchfeld &t) { t.FunkCode = 6, t.FunkVarValue = "Ventil"; }, ";7;False;1"},
        {"count down, limits",
         [](tObjektTouchfeld &t) {
             t.FunkCode = 7, t.FunkVarValue = "Ventil", t.FunkMinMaxEnabled = true, t.FunkCountMax = 100;
             t.FunkCountStop = true, t.FunkCountStep = 5;
         },
         ";7;True;0;100;True;5"},
        {"status", [](tObjektTouchfeld &t) { t.FunkCode = 8, t.FunkVarValue = "Ventil", t.FunkEinrast = true; }, ";7;True"},
        {"runtime function", [](tObjektTouchfeld &t) { t.FunkCode = 9, t.FunkFCValue = "3"; }, ";3"},
        {"runtime function empty", [](tObjektTouchfeld &t) { t.FunkCode = 9; }, ";-1"},
        {"code out of range", [](tObjektTouchfeld &t) { t.FunkCode = 42; }, ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektTouchfeld &t = neu();
        t.moveobjekt(10, 20);
        fall.setzen(t);
        const QString zeile = zielsatz(t);
        // These are the 21 fixed fields, the last being the function code. It is written as it
        // stands, even when it is 42 and has no tail.
        const QString kopf = QStringLiteral("-(OTouchfeld;0;0;0;10;20;64;40;%1;%2;%3;False;65535;8421504;\"HPRight\";"
                                            "\"VPTop\";0;\"0\";False;0;True;%4")
                                 .arg(t.BMPHCDNumNormal)
                                 .arg(t.BMPHCDNumPressed)
                                 .arg(t.transcolor)
                                 .arg(t.FunkCode);
        EXPECT_EQ(zeile, kopf + fall.schwanz + u')');
        // A tail starts with ";" for its first value, so its semicolons equal the number of added
        // fields.
        EXPECT_EQ(felder(zeile, tObjektTouchfeld::Zieltag).size(), 21 + fall.schwanz.count(u';'));
        EXPECT_TRUE(meldungen.liste.empty());
    }
}

TEST_F(Touchfelder, UnresolvedReferencesShowTheirMessageAndWriteMinus1)
{
    struct Fall {
        const char *name;
        std::function<void(tObjektTouchfeld &)> setzen;
        QString meldung;
        QString ende;
    };
    const QString bitte = QStringLiteral(" !!!# Bitte Korrigieren und Übertagung wiederholen !!!");
    // An unresolved reference does not shorten the record. The status function still writes its
    // latch flag after -1, and the LED reference becomes "-1" in its fixed place while the
    // function field stays 0. Readers of the record can rely on the field count.
    const std::vector<Fall> faelle = {
        {"picture", [](tObjektTouchfeld &t) { t.FunkCode = 1, t.FunkPicValue = "Fehlt"; },
         "Touchfeld [T1] hat ungültigen Bildaufruf" + bitte, "\"0\";False;0;True;1;-1)"},
        {"key", [](tObjektTouchfeld &t) { t.FunkCode = 2, t.FunkKeyValue = "F1"; },
         "Touchfeld [T1] hat ungültige Tastenzuweisung" + bitte, "\"0\";False;0;True;2;-1)"},
        {"variable", [](tObjektTouchfeld &t) { t.FunkCode = 8, t.FunkVarValue = "Fehlt"; },
         "Touchfeld [T1] hat ungültige Variablenzuweisung" + bitte, "\"0\";False;0;True;8;-1;False)"},
        {"LED variable", [](tObjektTouchfeld &t) { t.LEDEnable = true, t.LEDVariable = "Fehlt"; },
         "Touchfeld [T1] hat ungültige LED-Variablenzuweisung" + bitte, "\"-1\";False;0;True;0)"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Messages collect over the cases; without clearing, the count of one below would fail
        // from the second case on.
        meldungen.leeren();
        tObjektTouchfeld &t = neu();
        t.Objektname = QStringLiteral("T1");
        fall.setzen(t);
        const QString zeile = zielsatz(t);
        EXPECT_TRUE(zeile.endsWith(fall.ende)) << zeile.toStdString();
        EXPECT_EQ(meldungen.texte(), QStringList{fall.meldung});
        ASSERT_EQ(meldungen.liste.size(), 1u);
        EXPECT_EQ(meldungen.liste[0].art, MsgFehler);
        EXPECT_EQ(meldungen.liste[0].knoepfe, KnoepfeWeiter);
    }
}

TEST_F(Touchfelder, LedReferenceAndLedSizeFollowLedAndFrame)
{
    tObjektTouchfeld &t = neu();
    t.LEDEnable = true;
    t.LEDVariable = QStringLiteral("Lampe");
    // Without a frame the field before the LED variable is 0. The variable itself is written as a
    // quoted number, here 8 for "Lampe".
    EXPECT_TRUE(zielsatz(t).contains(";\"HPRight\";\"VPTop\";0;\"8\";"));
    for (auto rahmen : {frm2D, frm3D}) {
        t.Frame = rahmen;
        t.FrameWidth = 5;
        t.LEDSize = 77;
        EXPECT_TRUE(zielsatz(t).contains(";\"HPRight\";\"VPTop\";5;\"8\";"));
        // The frame width replaces the LED size not just in the record but in the object: the 77
        // set before is gone after writing.
        EXPECT_EQ(t.LEDSize, 5);
    }
}

TEST_F(Touchfelder, TheCheckReportsTheFirstFailureOnlyInItsWords)
{
    struct Fall {
        const char *name;
        std::function<void(tObjektTouchfeld &)> setzen;
        const char *meldung;
    };
    // The second case has a wrong LED variable and a wrong picture call. One message is expected,
    // which fixes the order: LED first, then the function. "F17-" has the right form but names no
    // key.
    const std::vector<Fall> faelle = {
        {"fine", [](tObjektTouchfeld &t) { t.FunkCode = 9; }, nullptr},
        {"LED first",
         [](tObjektTouchfeld &t) { t.LEDEnable = true, t.FunkCode = 1, t.FunkPicValue = "Fehlt"; },
         "Objekt [Touchfeld] keine gültige LED-Variable angegeben."},
        {"picture", [](tObjektTouchfeld &t) { t.FunkCode = 1, t.FunkPicValue = "Fehlt"; },
         "Objekt [Touchfeld] ungültiger Bildaufruf angegeben."},
        {"key", [](tObjektTouchfeld &t) { t.FunkCode = 2, t.FunkKeyValue = "F17-"; },
         "Objekt [Touchfeld] ungültige Tastenzuweisung angebegen."},
        {"variable", [](tObjektTouchfeld &t) { t.FunkCode = 6, t.FunkVarValue = "Fehlt"; },
         "Objekt [Touchfeld] keine gültige Lese-Variable angegeben."},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektTouchfeld t;
        fall.setzen(t);
        QStringList bericht;
        // The level passed in must come back with the message, so it is put in front of the text:
        // level 3 gives "3Objekt ...".
        EXPECT_EQ(t.ValidCheck(3, [&](int32_t level, const QString &text) { bericht << QString::number(level) + text; }),
                  fall.meldung == nullptr);
        EXPECT_EQ(bericht, fall.meldung ? QStringList{"3" + QString::fromUtf8(fall.meldung)} : QStringList{});
    }
}

TEST_F(Touchfelder, VariableUsedByNameForFunctionAndLed)
{
    tObjektTouchfeld t;
    t.FunkCode = 3;
    t.FunkVarValue = QStringLiteral("Ventil");
    // The area stores variable names while the question is asked by number, so the answer depends
    // on the project's variable list: 7 is "Ventil", 8 is "Lampe".
    EXPECT_TRUE(t.VariableUsed(7));
    EXPECT_FALSE(t.VariableUsed(8));
    // Function 9 uses no variable. The name left over in FunkVarValue must then not count as a
    // use.
    t.FunkCode = 9;
    EXPECT_FALSE(t.VariableUsed(7));
    t.LEDEnable = true;
    t.LEDVariable = QStringLiteral("Lampe");
    EXPECT_TRUE(t.VariableUsed(8));
}

// F1 to F16 take indexes 0 to 15 and the S keys follow from 16, so S12 is 16 + 11 = 27. Text after
// the fourth character is ignored, but "F1 " is one character short, and case matters.
TEST(tObjektTouchfeldTest, KeyNamesResolveByTheirFirstFourCharacters)
{
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("F10-Taste"), 9);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("S1 -Taste"), 16);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("F1 -"), 0);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("S12-beliebig"), 27);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("F1 "), -1);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex("f1 -"), -1);
    EXPECT_EQ(tObjektTouchfeld::tastenIndex(""), -1);
}

TEST(tObjektTouchfeldTest, HandlesNeverTurnTheRectangleInsideOut)
{
    struct Fall {
        const char *name;
        int griff, x, y;
        QRectF danach;
    };
    // The box runs from (10, 20) to (74, 60). Handles 0, 2, 5 and 7 are corners and move two
    // edges; 1, 3, 4 and 6 are side middles and ignore the other coordinate. Handle 0 at (5, 6)
    // gives 74 - 5 = 69 by 60 - 6 = 54. A move that would leave no width or height is refused as a
    // whole: at (74, 15) the top edge could move, yet nothing changes.
    const Fall faelle[] = {
        {"0 up-left", 0, 5, 6, QRectF(5, 6, 69, 54)},
        {"0 onto the right edge", 0, 74, 15, QRectF(10, 20, 64, 40)},
        {"0 below the bottom", 0, 15, 70, QRectF(10, 20, 64, 40)},
        {"1 up", 1, 0, 10, QRectF(10, 10, 64, 50)},
        {"2 right and up", 2, 100, 0, QRectF(10, 0, 90, 60)},
        {"3 onto the right edge", 3, 74, 0, QRectF(10, 20, 64, 40)},
        {"4 left of the left edge", 4, 9, 0, QRectF(10, 20, 64, 40)},
        {"5 left and down", 5, 0, 100, QRectF(0, 20, 74, 80)},
        {"6 onto the top", 6, 0, 20, QRectF(10, 20, 64, 40)},
        {"7 grows", 7, 80, 70, QRectF(10, 20, 70, 50)},
        {"8 is no handle", 8, 80, 70, QRectF(10, 20, 64, 40)},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektTouchfeld t;
        t.moveobjekt(10, 20);
        t.setpoint(fall.griff, fall.x, fall.y);
        EXPECT_EQ(QRectF(t.left, t.top, t.width, t.height), fall.danach);
    }
}

TEST(tObjektTouchfeldTest, HitMirrorTurnAndDrag)
{
    tObjektTouchfeld t;
    t.moveobjekt(10, 20);
    // Right and bottom edges count as hit: 10 + 64 = 74 and 20 + 40 = 60.
    EXPECT_TRUE(t.getroffen(74, 60));
    EXPECT_TRUE(t.getroffen(10, 20));
    EXPECT_FALSE(t.getroffen(75, 60));
    // (42, 40) is the centre of the box, so mirroring both ways leaves it in place. About x = 0
    // the box from 10 to 74 becomes -74 to -10, and mirroring again restores it.
    t.mirror(true, true, {42, 40});
    EXPECT_EQ(QPointF(t.left, t.top), QPointF(10, 20));
    t.mirror(true, false, {0, 0});
    EXPECT_EQ(QPointF(t.left, t.top), QPointF(-74, 20));
    t.mirror(true, false, {0, 0});
    t.objdreh({0, 0}, 0);
    EXPECT_NEAR(t.left, 10, 1e-9);
    EXPECT_NEAR(t.top, 20, 1e-9);
    // A quarter turn about its own centre changes neither position nor size: only the centre is
    // turned, and width and height are not exchanged.
    t.objdreh({42, 40}, 90);
    EXPECT_NEAR(t.left, 10, 1e-9);
    EXPECT_EQ(t.width, 64);
    t.MausX = 20;
    t.MausY = 30;
    // Index -1 moves the whole area by the way from the last mouse position: 25 - 20 = 5, so the
    // left edge goes from 10 to 15.
    t.setpoint(-1, 25, 40);
    EXPECT_NEAR(t.left, 15, 1e-9);
}

TEST(tObjektTouchfeldTest, OnTheSheetANewAreaIsAGreyBoxWithUpCentredAndADottedOutline)
{
    Blatt b(80, 60, 0xFFFFFF);
    tObjektTouchfeld t;
    t.moveobjekt(5, 5);
    t.draw(*b.canvas);
    EXPECT_EQ(b.pixel(4, 4), 0xFFFFFFu);
    // The area covers columns 5 to 68 and rows 5 to 44, so (69, 45) is the first pixel beyond its
    // lower right corner.
    EXPECT_EQ(b.pixel(69, 45), 0xFFFFFFu);
    EXPECT_EQ(b.pixel(8, 8), 0x808080u);
    EXPECT_EQ(b.pixel(66, 41), 0x808080u);
    // Outline: black and white dots along the top edge.
    const QString oben = b.zeile(5, 0x000000, 5, 68);
    EXPECT_TRUE(oben.contains(u'#'));
    EXPECT_TRUE(b.zeile(5, 0xFFFFFF, 5, 68).contains(u'#'));
    // The caption in black, centred.
    QRect text;
    // The search stays two pixels inside the area, because the outline has black dots too and
    // would be taken for text.
    for (int y = 7; y < 43; ++y)
        for (int x = 7; x < 67; ++x)
            if (b.pixel(x, y) == 0)
                text |= QRect(x, y, 1, 1);
    ASSERT_FALSE(text.isEmpty());
    // Compares the gaps on opposite sides: they may differ by 2 pixels across and by 3 down.
    EXPECT_LE(std::abs((text.left() - 5) - (68 - text.right())), 2) << text.left() << " " << text.right();
    EXPECT_LE(std::abs((text.top() - 5) - (44 - text.bottom())), 3) << text.top() << " " << text.bottom();
}

TEST(tObjektTouchfeldTest, ACaptionAtAnEdgeKeepsTheFrameAndTwoPixelsFreeAndIsWhole)
{
    constexpr uint32_t Rot = 0x0000FF;
    // The caption's extent in red on a key of w x 50 with a 3D frame 3 wide.
    const auto beschriftung = [](int w, tQVXHorzPosTyp h, tQVXVertPosTyp v) {
        Blatt b(w + 10, 60, 0xFFFFFF);
        tObjektTouchfeld t;
        t.width = w, t.height = 50;
        t.Frame = frm3D, t.FrameWidth = 3;
        t.CaptionNormal = QStringLiteral("Pumpen");
        t.CaptionNColor = Rot;
        t.CaptionNHorzPos = h, t.CaptionNVertPos = v;
        t.draw(*b.canvas);
        QRect text;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < w + 10; ++x)
                if (b.pixel(x, y) == Rot)
                    text |= QRect(x, y, 1, 1);
        return text;
    };
    // A key 400 wide leaves the caption plenty of room. Its size here is the measure for the
    // narrower keys: a smaller extent there would mean that part of the text was cut off.
    const QRect mitte = beschriftung(400, HPCenter, VPCenter);
    ASSERT_FALSE(mitte.isEmpty());
    // Frame 3 plus 2 free pixels is 5. On a key of 160 by 50 the caption may thus reach from
    // column 5 to 154 and from row 5 to 44.
    const int frei = 3 + 2;
    struct Fall { tQVXHorzPosTyp h; tQVXVertPosTyp v; };
    for (const Fall f : {Fall{HPLeft, VPTop}, Fall{HPRight, VPBottom}, Fall{HPRight, VPCenter}}) {
        SCOPED_TRACE(testing::Message() << int(f.h) << " " << int(f.v));
        const QRect text = beschriftung(160, f.h, f.v);
        EXPECT_EQ(text.size(), mitte.size()) << "the caption is cut";
        EXPECT_GE(text.left(), frei);
        EXPECT_LE(text.right(), 160 - frei - 1);
        EXPECT_GE(text.top(), frei);
        EXPECT_LE(text.bottom(), 50 - frei - 1);
        // Keeping clear of the edge is not enough, as a centred caption would do so too. The text
        // must also come within 2 pixels of the limit on its own side; right-aligned text needs
        // column 152 or more.
        if (f.h == HPLeft) {
            EXPECT_LE(text.left(), frei + 2);
        } else {
            EXPECT_GE(text.right(), 160 - frei - 1 - 2);
        }
    }
}

TEST(tObjektTouchfeldTest, AMissingOrUndecodablePictureLeavesItsLayerOut)
{
    TempDir dir;
    dir.write("kaputt.bmp", "BM kein Bild");
    dir.write("kaputt.jpg", "kein JPEG");
    for (const char *datei : {"fehlt.bmp", "kaputt.bmp", "kaputt.jpg"}) {
        SCOPED_TRACE(datei);
        tObjektTouchfeld t;
        t.CaptionNormal.clear();
        t.BMPFileNormal = dir.file(QString::fromLatin1(datei));
        const QImage f = TouchfeldZeichnung::flaeche(t);
        // The fill reaches over everything but the outermost line of pixels, so the file that
        // could not be loaded left no trace on the face. The caption was cleared to keep it out of
        // the result.
        EXPECT_EQ(umfang(f, 0x808080), QRect(1, 1, 62, 38));
    }
}

TEST_F(Touchfelder, PicturesArePlacedStretchedAndKeyedOut)
{
    // One blue pixel in the upper left corner shows where the picture begins, and later serves as
    // the colour to be keyed out.
    QImage bild(10, 6, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bild.setPixelColor(0, 0, Qt::blue);
    QDir().mkpath(dir.file("Anlage.v2"));
    bild.save(dir.file("Anlage.v2/rot.bmp"), "BMP");
    bild.save(dir.file("Anlage.v2/rot.JPeg"), "JPEG", 100);
    tObjektTouchfeld t;
    t.CaptionNormal.clear();
    // The stored path uses a backslash and is relative to the folder of the project file.
    t.BMPFileNormal = QStringLiteral("Anlage.v2\\rot.bmp");
    t.BMPNHorzPos = HPRight;
    t.BMPNVertPos = VPTop;
    t.Frame = frm2D;
    t.FrameWidth = 2;
    // Colours are $00BBGGRR: the picture is red with one blue pixel.
    EXPECT_EQ(umfang(TouchfeldZeichnung::flaeche(t), 0x0000FF), QRect(52, 2, 10, 6));
    EXPECT_EQ(farbe(TouchfeldZeichnung::flaeche(t), 52, 2), 0xFF0000u);
    t.BMPNTransparent = true;
    t.BMPNTColor = 0xFF0000;
    // The extent is unchanged although one pixel is gone, since the remaining red still touches
    // all four sides. At (52, 2) the fill must now show through.
    EXPECT_EQ(umfang(TouchfeldZeichnung::flaeche(t), 0x0000FF), QRect(52, 2, 10, 6));
    EXPECT_EQ(farbe(TouchfeldZeichnung::flaeche(t), 52, 2), 0x808080u);
    t.BMPNStretch = true;
    // Stretching fills the space within the frame: 64 - 4 = 60 by 40 - 4 = 36.
    EXPECT_EQ(umfang(TouchfeldZeichnung::flaeche(t), 0x0000FF), QRect(2, 2, 60, 36));
    t.BMPNTransparent = false;
    t.BMPFileNormal = QStringLiteral("Anlage.v2\\rot.JPeg");
    const QImage jpeg = TouchfeldZeichnung::flaeche(t);
    // JPEG is lossy, so thresholds stand in place of exact colours. The file ending in mixed case
    // must be recognised as well.
    EXPECT_GT(qRed(jpeg.pixel(30, 20)), 200);
    EXPECT_LT(qGreen(jpeg.pixel(30, 20)), 60);
}

TEST_F(Touchfelder, FacesOfTheTargetImage)
{
    struct Fall {
        const char *name;
        std::function<void(tObjektTouchfeld &)> setzen;
        std::function<void(const QImage &normal, const QImage &gedrueckt, const tObjektTouchfeld &)> pruefen;
    };
    // Captions would cover some of the pixels that the cases look at, so the cases call this
    // first.
    const auto ohneText = [](tObjektTouchfeld &t) {
        t.CaptionNormal.clear();
        t.CaptionPressed.clear();
    };
    const std::vector<Fall> faelle = {
        {"LED centred",
         [&](tObjektTouchfeld &t) {
             ohneText(t);
             t.LEDEnable = true, t.LEDVariable = "Lampe", t.LEDHorzPos = HPCenter, t.LEDVertPos = VPCenter;
             t.LEDColorOn = 0x00FF00, t.LEDColorOff = 0x0000FF;
         },
         [](const QImage &n, const QImage &g, const tObjektTouchfeld &) {
             // The LED has a black edge, so its extent is lit colour and black together: columns
             // 22 to 41 and rows 10 to 29, 20 by 20, with 22 pixels free on both sides and 10
             // above and below. The normal face shows the on colour, the pressed face the off
             // colour.
             EXPECT_EQ(umfang(n, 0x00FF00) | umfang(n, 0), QRect(QPoint(22, 10), QPoint(41, 29)));
             EXPECT_EQ(farbe(n, 32, 20), 0x00FF00u);
             EXPECT_EQ(farbe(g, 32, 20), 0x0000FFu);
             EXPECT_EQ(umfang(g, 0x0000FF) | umfang(g, 0), QRect(QPoint(22, 10), QPoint(41, 29)));
         }},
        {"LED top right",
         [&](tObjektTouchfeld &t) {
             ohneText(t);
             t.LEDEnable = true, t.LEDVariable = "Lampe", t.LEDColorOn = 0x00FF00;
         },
         [](const QImage &n, const QImage &, const tObjektTouchfeld &) {
             // Placed at its preset corner, the LED is 18 by 18 and leaves 2 pixels free at the
             // top and at the right: 63 - 61 = 2.
             EXPECT_EQ(umfang(n, 0x00FF00) | umfang(n, 0), QRect(QPoint(44, 2), QPoint(61, 19)));
         }},
        {"uncovered pixels",
         [&](tObjektTouchfeld &t) {
             ohneText(t);
             t.FillColorNormal = t.FillColorPressed = Keine;
         },
         [](const QImage &n, const QImage &g, const tObjektTouchfeld &t) {
             // Without a fill, the key colour reaches all four edges of both faces.
             EXPECT_EQ(umfang(n, t.transcolor), QRect(0, 0, 64, 40));
             EXPECT_EQ(umfang(g, t.transcolor), QRect(0, 0, 64, 40));
         }},
        {"3D frame",
         [&](tObjektTouchfeld &t) {
             ohneText(t);
             t.Frame = frm3D, t.FrameWidth = 3, t.Frame3DLightColor = 0xFFFFFF, t.Frame3DDarkColor = 0x000080;
             t.FillColorNormal = t.FillColorPressed = 0x00FF00;
         },
         [](const QImage &n, const QImage &g, const tObjektTouchfeld &) {
             // A black line comes first, then three columns of frame, so column 4 is the first
             // with the fill. The left side is light and the right side dark. The pressed face has
             // no such frame: its fill starts right after the black line.
             EXPECT_EQ(farbe(n, 0, 20), 0u);
             EXPECT_EQ(farbe(n, 1, 20), 0xFFFFFFu);
             EXPECT_NE(farbe(n, 3, 20), 0x00FF00u);
             EXPECT_EQ(farbe(n, 4, 20), 0x00FF00u);
             EXPECT_EQ(farbe(n, 62, 20), 0x000080u);
             EXPECT_EQ(farbe(g, 0, 20), 0u);
             EXPECT_EQ(umfang(g, 0x00FF00), QRect(1, 1, 62, 38));
         }},
        {"2D frame without colour",
         [&](tObjektTouchfeld &t) {
             ohneText(t);
             t.Frame = frm2D, t.FrameWidth = 4, t.Frame2DColor = Keine, t.FillColorNormal = 0x00FF00;
             t.LEDEnable = true, t.LEDVariable = "Lampe", t.LEDHorzPos = HPLeft, t.LEDColorOn = 0x0000FF;
         },
         [](const QImage &n, const QImage &, const tObjektTouchfeld &) {
             // A frame without colour is not drawn and the fill runs into the corners. Its width
             // still counts for placing, so the LED starts at 4 + 2 = 6.
             EXPECT_EQ(farbe(n, 0, 0), 0x00FF00u);
             EXPECT_EQ(farbe(n, 63, 39), 0x00FF00u);
             EXPECT_EQ(umfang(n, 0x0000FF) | umfang(n, 0), QRect(QPoint(6, 6), QPoint(23, 23)));
         }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Removes the area of the previous case, so the image holds the current one alone.
        start().bildobjekte.clear();
        tObjektTouchfeld &t = neu();
        fall.setzen(t);
        QString fehler;
        ASSERT_TRUE(bauen(&fehler)) << fehler.toStdString();
        // Read after the build, when the PIC files carrying these numbers exist. The pressed face
        // needs a number of its own, or both states would show one picture.
        const QImage normal = pic(t.BMPHCDNumNormal), gedrueckt = pic(t.BMPHCDNumPressed);
        ASSERT_EQ(normal.size(), QSize(64, 40));
        ASSERT_EQ(gedrueckt.size(), QSize(64, 40));
        EXPECT_NE(t.BMPHCDNumNormal, t.BMPHCDNumPressed);
        fall.pruefen(normal, gedrueckt, t);
        // The faces lie in the bitmap folder named like the project file.
        EXPECT_TRUE(QFileInfo::exists(dir.file("Anlage.v2/N" + t.bmpname + ".bmp")));
        EXPECT_TRUE(QFileInfo::exists(dir.file("Anlage.v2/P" + t.bmpname + ".bmp")));
    }
}

TEST_F(Touchfelder, AFaceThatCannotBeWrittenStopsTheTargetAndNamesTheFile)
{
    tObjektTouchfeld &t = neu();
    const QString n = dir.file("Anlage.v2/N" + t.bmpname + ".bmp");
    // Puts a folder, with another inside it, where the face file belongs, so the file cannot be
    // created there.
    QDir().mkpath(n + "/besetzt");
    QString fehler;
    EXPECT_FALSE(bauen(&fehler));
    EXPECT_TRUE(fehler.contains(n)) << fehler.toStdString();
    // The build must stop before the picture and run files are written; otherwise an image with a
    // missing face would look complete.
    EXPECT_FALSE(QFileInfo::exists(dir.file("download.$$$/10.pic")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("download.$$$/Project.run")));
    // The next build without the obstacle goes through.
    QDir(n).removeRecursively();
    EXPECT_TRUE(bauen(&fehler)) << fehler.toStdString();
}

TEST_F(Touchfelder, SavingBringsBothPicturesIntoTheBitmapFolder)
{
    // QImage::save does not create folders, so the empty file is written first to have Bilder in
    // place.
    dir.write("Bilder/taste.bmp", {});
    QImage(4, 4, QImage::Format_RGB32).save(dir.file("Bilder/taste.bmp"), "BMP");
    // SetUp cleared the bitmap folder; it is set here because saving copies the pictures into it.
    fixture.projekt.BMPVerzeichnis = QStringLiteral("Anlage.v2");
    tObjektTouchfeld &t = neu();
    t.BMPFileNormal = dir.file("Bilder/taste.bmp");
    // Called for its side effect: saving copies the picture and changes the stored path to a
    // relative one with a backslash. An empty path for the pressed state must stay empty.
    satz(t);
    EXPECT_EQ(t.BMPFileNormal, "Anlage.v2\\taste.bmp");
    EXPECT_TRUE(t.BMPFilePressed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.file("Anlage.v2/taste.bmp")));
}


TEST_F(Touchfelder, ADownloadWhoseCheckFailsStopsBeforeAnyFaceIsWritten)
{
    fixture.projekt.veraendert = false;
    fixture.projekt.TextListen.pop_back();  // the check refuses an empty text list
    dir.write("fonts/SYS_0816.FON", "alarmfont");
    dir.write("fonts/3_______.fon", "achsenfont");
    tObjektTouchfeld &t = neu();
    t.FunkCode = tObjektTouchfeld::FunkBild;
    t.FunkPicValue = QStringLiteral("Fehlt");
    DownloadVorbereitung vorbereitung(fixture.projekt, dir.path());
    QStringList bericht;
    // The check runs before any drawing, so a wrong picture call is found while the bitmap folder
    // still holds no faces.
    EXPECT_FALSE(vorbereitung.projektPruefen({}, [&](int32_t, const QString &text) { bericht << text; }));
    EXPECT_TRUE(bericht.contains("Objekt [Touchfeld] ungültiger Bildaufruf angegeben.")) << bericht.join('\n').toStdString();
    EXPECT_TRUE(QDir(dir.file("Anlage.v2")).entryList({"*.bmp"}, QDir::Files).isEmpty());
    t.FunkPicValue = QStringLiteral("Zweites");
    // The callback only appends, so the report of the failed check has to be removed before the
    // second one.
    bericht.clear();
    ASSERT_TRUE(vorbereitung.projektPruefen({}, [&](int32_t, const QString &text) { bericht << text; }))
        << bericht.join('\n').toStdString();
    // Called once the check has passed; this is the step that writes the two faces, N and P, and
    // they are the only bitmaps in the folder afterwards.
    ASSERT_TRUE(vorbereitung.zielErzeugen()) << vorbereitung.fehler().toStdString();
    EXPECT_EQ(QDir(dir.file("Anlage.v2")).entryList({"*.bmp"}, QDir::Files),
              (QStringList{"N" + t.bmpname + ".bmp", "P" + t.bmpname + ".bmp"}));
}
