// The text and graphic list objects, the user panel and a touch key of each
// function as the editor writes them into the picture file, read by the
// runtime into objects with the same values; the touch keys' faces reach the
// runtime with the editor's pixels.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h"   // tests/editor/objects
#include "tObjektBenutzer.h"     // editor/objects
#include "tObjektGrafikListe.h"
#include "tObjektTextliste.h"
#include "tObjektTouchfeld.h"

#include "Paths.h" // platform

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds the editor's project and the way to the runtime and back. A test adds its objects with
// neu(), calls schreibenUndLesen() when all their fields are set, and compares the map with the
// objects, which stay alive in the project.
class ListenTastenLaufzeit : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        // Called here and again in TearDown, so a test neither starts with what an earlier one
        // left nor leaves something for the next.
        downloaddateien_leeren();
        auto zweites = std::make_unique<tBild>();
        // The touch key with function code 1 refers to the picture by this name.
        zweites->Bildname = QStringLiteral("Zweites");
        zweites->bildnummer = 11;
        fixture.projekt.Bilder.push_back(std::move(zweites));
        fixture.projekt.variablen.push_back(std::make_unique<tVariable>(QStringLiteral("Ventil")));
        // The editor's number counts from 1 and the runtime's from 0, so the tests expect 6
        // wherever an object uses this variable.
        fixture.projekt.variablen.back()->VariablenIndex = 7;
    }
    void TearDown() override { downloaddateien_leeren(); }

    tBild &start() { return static_cast<tBild &>(*fixture.projekt.Bilder.front()); }

    // Appends an object to the start picture; the order of the calls gives the objects their
    // numbers. The picture owns the object through a unique_ptr, so the reference stays valid when
    // later calls make the list grow.
    template <class T>
    T &neu()
    {
        start().bildobjekte.push_back(std::make_unique<T>());
        return static_cast<T &>(*start().bildobjekte.back());
    }

    // Writes the target image and reads the start picture with the runtime.
    QVariantMap schreibenUndLesen()
    {
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a failed write the read still runs and adds failures of its own.
        EXPECT_TRUE(zielGeschrieben(fixture.projekt));
        QStringList bericht;
        QVariantMap w = laufzeitBildLesen(start().bildnummer, bericht, true);
        EXPECT_TRUE(w["ProjektGelesen"].toBool());
        // The runtime here has no fonts loaded and says so; nothing else.
        for (const QString &zeile : bericht)
            EXPECT_TRUE(zeile.contains(".FON", Qt::CaseInsensitive)) << zeile.toStdString();
        return w;
    }

    // The order of the members matters: `fixture` is built from `root`, and `bezug` points into
    // `fixture`. They are destroyed backwards, so each goes before the one it depends on.
    TempDir root;
    ZielabbildProjekt fixture{root};
    ProjektBezug bezug{&fixture.projekt};
};

// Builds a key of the reader's map: objekt(2, "Liste") gives "Objekt2.Liste". The first object a
// test adds has number 2.
QString objekt(int nummer, const char *feld)
{
    return QStringLiteral("Objekt%1.%2").arg(nummer).arg(QLatin1String(feld));
}

// The function value the runtime keeps: bit and counter functions hold the
// variable's place in the list, counted from 0.
int laufzeitwert(const tObjektTouchfeld &t)
{
    const int32_t bezug = t.funktionsbezug();
    // Relies on the codes from FunkSetzen to FunkStatus lying next to each other and all working
    // on a variable. For these a reference of 7 becomes 6, for the others it stays as it is.
    const bool variable = t.FunkCode >= tObjektTouchfeld::FunkSetzen && t.FunkCode <= tObjektTouchfeld::FunkStatus;
    if (t.FunkCode == tObjektTouchfeld::FunkOhne)
        return -1;
    return variable ? bezug - 1 : bezug;
}

} // namespace

TEST_F(ListenTastenLaufzeit, TextAndGraphicListsAndTheUserPanelKeepTheirValues)
{
    auto &text = neu<tObjektTextliste>();
    text.platzieren(30, 40);
    text.font = QStringLiteral("S008X016.FON");
    // The three bytes differ, so a swap of the outer two would show: 0x123456 would come back as
    // 0x563412.
    text.StiftFarbe = 0x123456;
    text.FuellFarbe = 0x654321;
    text.ListeIndex = 1;
    text.PWEbeneEnabled = true;
    text.PasswortEbene = 3;
    text.OutVarEnable = true;
    // Reads variable 1 and writes variable 7, expected as 0 and 6. The graphic list below has the
    // two the other way round, so mixed-up fields show in both objects.
    text.InVarIdx = 1;
    text.OutVarIdx = 7;

    auto &grafik = neu<tObjektGrafikListe>();
    grafik.platzieren(100, 110, 140, 150);
    grafik.NameGrafikliste = QStringLiteral("Lampen");
    grafik.AdrRead = 7;
    grafik.SepWriteAdr = true;
    grafik.AdrWrite = 1;
    // Set here but left alone on the text list, so "Ausgabe" is checked once as true and once as
    // false.
    grafik.NurAusgabefeld = true;
    grafik.Transparent = true;
    grafik.TFarbe = 0xFF00FF;

    auto &panel = neu<tObjektBenutzer>();
    // Comes before the fields are set, so the colours and the font chosen here stand whatever it
    // fills in.
    panel.werkzeugWerte();
    panel.platzieren(200, 300, 380, 330);
    panel.FillColor = 0x010203;
    panel.NameFontColor = 0x0000FF;
    panel.EbeneFontName = QStringLiteral("Arial");

    const QVariantMap w = schreibenUndLesen();
    ASSERT_EQ(w["Objekte"].toInt(), 5);  // the background and the line before them
    const std::pair<QString, QVariant> werte[] = {
        {objekt(2, "Kennung"), 16},
        {objekt(2, "Punkt"), QPoint(30, 40)},
        {objekt(2, "Font"), text.font},
        {objekt(2, "Stiftfarbe"), text.StiftFarbe},
        {objekt(2, "Fuellfarbe"), text.FuellFarbe},
        {objekt(2, "Liste"), 1},
        {objekt(2, "Ausgabe"), false},
        {objekt(2, "Ebene"), 3},
        {objekt(2, "Variable"), 0},
        {objekt(2, "Schreibvariable"), 6},
        {objekt(3, "Kennung"), 19},
        {objekt(3, "P0"), QPoint(100, 110)},
        {objekt(3, "P1"), QPoint(140, 150)},
        {objekt(3, "Liste"), QStringLiteral("Lampen")},
        {objekt(3, "Ausgabe"), true},
        {objekt(3, "Ebene"), -1},
        {objekt(3, "Variable"), 6},
        {objekt(3, "Schreibvariable"), 0},
        {objekt(3, "Transparent"), true},
        {objekt(3, "TransFarbe"), 0xFF00FFu},
        {objekt(4, "Kennung"), 22},
        {objekt(4, "P0"), QPoint(200, 300)},
        {objekt(4, "P1"), QPoint(380, 330)},
        {objekt(4, "Namensfont"), panel.NameFontName},
        {objekt(4, "Ebenenfont"), QStringLiteral("Arial")},
        {objekt(4, "ZeigeEbene"), panel.ZeigeEbene},
    };
    for (const auto &[name, wert] : werte) {
        // A QPoint has no text form in QVariant: toString() would be empty on both sides and the
        // check would pass for different points. The rest is compared as text, which evens out int
        // and unsigned, as both give "6" for 6.
        const int art = wert.typeId();
        if (art == QMetaType::QPoint) {
            EXPECT_EQ(w[name].toPoint(), wert.toPoint()) << name.toStdString();
        } else {
            EXPECT_EQ(w[name].toString(), wert.toString()) << name.toStdString();
        }
    }
    const QVariantList farben{panel.FillColor,     panel.BorderColor,    panel.NameFillColor,
                              panel.NameBorderColor, panel.NameFontColor, panel.EbeneFillColor,
                              panel.EbeneBorderColor, panel.EbeneFontColor};
    EXPECT_EQ(w[objekt(4, "Farben")].toList(), farben);
}

TEST_F(ListenTastenLaufzeit, ATouchKeyOfEachFunctionKeepsItsValuesAndFaces)
{
    // The place in this array is the function code, and the checks below rely on it: 5 has the
    // LED, 6 the limits, 6 and 7 the step, 8 the latch. An entry can't be moved without them.
    const std::function<void(tObjektTouchfeld &)> funktionen[] = {
        [](tObjektTouchfeld &) {},
        [](tObjektTouchfeld &t) { t.FunkPicValue = QStringLiteral("Zweites"); },
        [](tObjektTouchfeld &t) { t.FunkKeyValue = QStringLiteral("F10-Taste"); },
        [](tObjektTouchfeld &t) { t.FunkVarValue = QStringLiteral("Ventil"); },
        [](tObjektTouchfeld &t) { t.FunkVarValue = QStringLiteral("Druck"); },
        [](tObjektTouchfeld &t) {
            t.FunkVarValue = QStringLiteral("Ventil");
            t.LEDEnable = true;
            t.LEDVariable = QStringLiteral("Ventil");
            t.LEDHorzPos = HPLeft;
            t.LEDVertPos = VPBottom;
        },
        [](tObjektTouchfeld &t) {
            t.FunkVarValue = QStringLiteral("Ventil");
            t.FunkMinMaxEnabled = true;
            t.FunkCountMin = 2;
            t.FunkCountMax = 10;
            t.FunkCountStop = true;
            t.FunkCountStep = 3;
        },
        [](tObjektTouchfeld &t) {
            t.FunkVarValue = QStringLiteral("Druck");
            t.FunkCountStep = 4;
        },
        [](tObjektTouchfeld &t) {
            t.FunkVarValue = QStringLiteral("Ventil");
            t.FunkEinrast = true;
        },
        [](tObjektTouchfeld &t) { t.FunkFCValue = QStringLiteral("11"); },
    };
    std::vector<tObjektTouchfeld *> tasten;
    for (int code = 0; code < 10; ++code) {
        auto &t = neu<tObjektTouchfeld>();
        // Two rows of five keys, 120 apart across and 80 down: code 7 lands at 10 + 2 * 120 = 250
        // and 100 + 80 = 180. The widest key is 109 and each is 60 high, so none overlap.
        t.moveobjekt(int16_t(10 + (code % 5) * 120), int16_t(100 + (code / 5) * 80));
        // Width, frame, caption and pressed colour vary with the code, so the values or faces of
        // one key don't pass for those of its neighbour.
        t.width = 100 + code;
        t.height = 60;
        t.FunkCode = code;
        t.Frame = code % 2 ? frm3D : frm2D;
        t.FrameWidth = 2 + code % 3;
        t.CaptionNormal = QStringLiteral("K%1").arg(code);
        t.FillColorNormal = 0x00C000;
        t.FillColorPressed = 0xC00000 + uint32_t(code);
        // Each key has level 4 but just code 3 has it switched on, so the -1 expected for the
        // others shows that the flag decides and not the level.
        t.PWEbeneEnabled = code == 3;
        t.PasswortEbene = 4;
        t.PWViewEnabled = code != 4;
        funktionen[code](t);
        // Called last, when the fields of the function are set too, so it works on the finished
        // key.
        t.NeuBerechnen();
        tasten.push_back(&t);
    }

    const QVariantMap w = schreibenUndLesen();
    ASSERT_EQ(w["Objekte"].toInt(), 12);
    const QString bmpOrdner = root.file(QStringLiteral("Anlage"));
    for (int code = 0; code < 10; ++code) {
        SCOPED_TRACE(code);
        const tObjektTouchfeld &t = *tasten[size_t(code)];
        // The background and the line take 0 and 1, so the keys run from Objekt2 to Objekt11,
        // which makes the 12 objects above.
        const int o = code + 2;
        EXPECT_EQ(w[objekt(o, "Kennung")].toInt(), 23);
        EXPECT_EQ(w[objekt(o, "Rechteck")].toRect(), QRect(10 + (code % 5) * 120, 100 + (code / 5) * 80, 100 + code, 60));
        EXPECT_EQ(w[objekt(o, "Funktion")].toInt(), code);
        EXPECT_EQ(w[objekt(o, "Wert")].toInt(), laufzeitwert(t));
        EXPECT_EQ(w[objekt(o, "Ebene")].toInt(), code == 3 ? 4 : -1);
        EXPECT_EQ(w[objekt(o, "Verborgen")].toBool(), code != 4);
        EXPECT_EQ(w[objekt(o, "TransFarbe")].toUInt(), t.transcolor);
        EXPECT_EQ(w[objekt(o, "DateiN")].toString(), QStringLiteral("PIC%1.BMP").arg(t.BMPHCDNumNormal));
        EXPECT_EQ(w[objekt(o, "DateiP")].toString(), QStringLiteral("PIC%1.BMP").arg(t.BMPHCDNumPressed));
        // 0 and 2 are HPLeft and VPBottom as numbers and 6 is "Ventil" counted from 0. The size is
        // expected to be the frame width, here 2 + 5 % 3 = 4.
        const QVariantList led = code == 5 ? QVariantList{t.LEDColorOn, t.LEDColorOff, 0, 2, t.FrameWidth, 6}
                                           : QVariantList{};
        EXPECT_EQ(w[objekt(o, "LED")].toList(), led);
        const bool zaehler = code == 6 || code == 7;
        EXPECT_EQ(w[objekt(o, "Grenzen")].toList(),
                  code == 6 ? (QVariantList{2, 10, true}) : QVariantList{});
        // The counter functions bring their own step, 3 for code 6 and 4 for code 7; the other
        // keys are expected to read 1.
        EXPECT_EQ(w[objekt(o, "Schritt")].toInt(), zaehler ? t.FunkCountStep : 1);
        EXPECT_EQ(w[objekt(o, "Einrast")].toBool(), code == 8);
        // The faces the editor rendered, probed at corners, frame and middle.
        for (const auto &[feld, gedrueckt] : {std::pair{"BitmapN", false}, std::pair{"BitmapP", true}}) {
            const QImage editor(t.gesichtsdatei(bmpOrdner, gedrueckt));
            const QImage laufzeit = w[objekt(o, feld)].value<QImage>();
            // Has to hold before the pixels are read: a null image has width and height 0, which
            // would put the last probe at (-1, -1).
            ASSERT_FALSE(editor.isNull()) << feld;
            ASSERT_EQ(laufzeit.size(), editor.size()) << feld;
            const int b = editor.width() - 1, h = editor.height() - 1;
            // For a face of 100 x 60 the middle probe is (49, 29) and the last one (24, 19).
            // QColor drops the alpha, so a picture with an alpha channel and one without compare
            // by colour alone.
            for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(b / 2, h / 2), QPoint(b, h), QPoint(b / 4, h / 3)})
                EXPECT_EQ(QColor(laufzeit.pixel(p)).rgb(), QColor(editor.pixel(p)).rgb())
                    << feld << " at " << p.x() << "," << p.y();
        }
    }
}
