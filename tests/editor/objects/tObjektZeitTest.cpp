/*
 * Checks how a time object is read from text, old binary and section records, formatted and drawn.
 * zeittext is called statically with given times, while box and picture depend on the object's
 * fields, so NeuBerechnen follows each change to them before the size is compared.
 */
#include "AnkerTextUmgebung.h"
#include "tObjektZeit.h"

#include "qvxtypes.h"

#include <gtest/gtest.h>

namespace {

class tObjektZeitTest : public AnkerTextUmgebung {};

// Pen and fill, anchor, 12 bytes of font name, cell height and width,
// status, the markers with their length bytes, separator, rule word 0.
QByteArray altSatz()
{
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The whole
    // record is 34 bytes long.
    return QByteArray("\x00\x01\x00\x0F\x00", 5) + le16(8) + le16(9) + QByteArray("SYST_008.FON")
        + QByteArray("\x08\x08\x00", 3) + QByteArray("\x02vm\x03nm\x81", 7) + QByteArray("h") + le16(0);
}

} // namespace

TEST_F(tObjektZeitTest, RecordTable)
{
    // Rows give the input, the full record and the OZeit form, which drops the object name and the
    // sixth number. Its coordinates round halves to even: 10.5 gives 10, 11.5 gives 12.
    satzTabelle({
        {"twelveHours", R"(-ObjektZeit("Uhr";0;0;0;255;16777215;1;10.5;20.5;"S008X016.FON";0;"AM";"PM";":"))",
         R"(-ObjektZeit("Uhr";0;0;0;255;16777215;1;10.5;20.5;"S008X016.FON";0;"AM";"PM";":"))",
         R"(-(OZeit;0;0;0;255;16777215;10;20;"S008X016.FON";0;"AM";"PM";":"))"},
        // ü is 0x81 in code page 437.
        {"markersInCodePage437", R"(-ObjektZeit("";1;2;3;0;0;0;11.5;0;"SYST_008.FON";2;"vü";"nü";"h"))",
         R"(-ObjektZeit("";1;2;3;0;0;0;11.5;0;"SYST_008.FON";2;"vü";"nü";"h"))",
         QStringLiteral("-(OZeit;1;2;3;0;0;12;0;\"SYST_008.FON\";2;\"v") + QChar(0x81) + "\";\"n" + QChar(0x81)
             + "\";\"h\")"},
        {"missingTrailingFields", R"(-ObjektZeit("z"))",
         R"(-ObjektZeit("z";0;0;0;0;0;0;0;0;"SYST_008.FON";0;"";"";""))",
         R"(-(OZeit;0;0;0;0;0;0;0;"SYST_008.FON";0;"";"";""))"},
    });
}

TEST_F(tObjektZeitTest, TimeTextByModeAndZero)
{
    struct Fall {
        const char *name;
        uint8_t status;
        QTime zeit;
        QString text;
    };
    // Bit 0 of status selects 24 hours, bit 1 a leading zero instead of the blank. Without bit 0,
    // hours 0 and 12 both show as 12.
    const Fall faelle[] = {
        {"midnightIsTwelveAM", 0, QTime(0, 30), "12:30AM"},
        {"noonIsTwelvePM", 0, QTime(12, 30), "12:30PM"},
        {"afternoonWithBlank", 0, QTime(13, 0), " 1:00PM"},
        {"afternoonWithZero", 2, QTime(13, 0), "01:00PM"},
        {"morning", 0, QTime(9, 5), " 9:05AM"},
        {"twentyFourHours", 1, QTime(21, 5), "21:05"},
        {"twentyFourHoursWithZero", 3, QTime(7, 5), "07:05"},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(tObjektZeit::zeittext(fall.status, "AM", "PM", ":", fall.zeit), fall.text) << fall.name;
    // The text is cut at 20 characters: 12 and 18 separators fill it. Below, 2 + 8 + 2 leaves room
    // for 8 letters of the marker.
    const QString lang = tObjektZeit::zeittext(0, "AM", "PM", QString(18, u':'), QTime(12, 30));
    EXPECT_EQ(lang, "12" + QString(18, u':'));
    EXPECT_EQ(tObjektZeit::zeittext(0, "AM", "Nachmittag", "::::::::", QTime(12, 30)), "12::::::::30Nachmitt");
}

TEST_F(tObjektZeitTest, BoxCountsTheModelTextAndDrawsTheTime)
{
    tObjektZeit z;
    z.platzieren(3, 4);
    // Four digits, separator and two-letter marker make 7 cells of 8; 24-hour mode has no marker,
    // so 5 * 8 = 40.
    EXPECT_EQ(z.width, 56);
    EXPECT_EQ(z.height, 8);
    z.status = tObjektZeit::Std24;
    z.NeuBerechnen();
    EXPECT_EQ(z.width, 40);
    z.font = QStringLiteral("S008X016.FON");
    z.status = 0;
    z.stPM = QStringLiteral("nü");
    z.FuellMuster = 0;
    z.NeuBerechnen();
    EXPECT_EQ(z.height, 16);
    // The marker is set as ü but must be drawn as character 0x81.
    EXPECT_EQ(gezeichnet(z, 80, 30, 0xFFFFFF),
              erwartetesBild(80, 30, 0xFFFFFF, 3, 4, z.StiftFarbe, z.font, " 1:00n" + QString(QChar(0x81))));
    EXPECT_EQ(z.getsize(), 105);
    EXPECT_EQ(z.name(), "ZeitAusgabe");
    EXPECT_EQ(z.getkennung(), 14);
    EXPECT_EQ(z.getsymbolindex(), 12);
}

TEST_F(tObjektZeitTest, OlderFormatsRead)
{
    tObjektZeit alt;
    ASSERT_TRUE(alt.oldladen(byteLeser(altSatz())));
    EXPECT_EQ(alt.punkt, (tpunkt{8, 9}));
    EXPECT_EQ(alt.stAM, "vm");
    EXPECT_EQ(alt.stPM, "nm" + QString(QChar(0x81)));
    EXPECT_EQ(alt.Tz, "h");
    EXPECT_EQ(alt.FuellMuster, 0);
    EXPECT_EQ(alt.width, 8 * 8);

    tObjektZeit sektion;
    QString st = R"(0;0;0;0;1;0;15;0;"Z";1;2;"S008X016.FON";1;"a";"p";".")";
    ASSERT_TRUE(sektion.newladen(st));
    EXPECT_EQ(sektion.Objektname, "Z");
    EXPECT_EQ(sektion.status, 1);
    EXPECT_EQ(sektion.stAM, "a");
    EXPECT_EQ(sektion.stPM, "p");
    EXPECT_EQ(sektion.Tz, ".");
    EXPECT_EQ(sektion.width, 40);

    const QByteArray ganz = altSatz();
    // Each shorter prefix, 0 to 33 bytes, must fail. A failed read keeps what it has stored, so
    // every pass needs a fresh object.
    for (qsizetype laenge = 0; laenge < ganz.size(); ++laenge) {
        tObjektZeit kurz;
        EXPECT_FALSE(kurz.oldladen(byteLeser(ganz.left(laenge)))) << laenge;
        // The markers come only once everything before the rule is read.
        EXPECT_EQ(kurz.stAM, laenge < ganz.size() - 2 ? "AM" : "vm") << laenge;
    }
}
