// "£", "×", "ø", "µ", "²", "ì" and "÷" are drawn as themselves in the sheet,
// in the static text's preview and in the alarm preview, in both 8 x 16 fonts.
#include "../AnkerTextUmgebung.h"

#include "TDialogObjektText.h"
#include "tObjektText.h"

#include "AlarmVorschau.h"
#include "qvxtypes.h"

#include "CodePage.h"
#include "Sonderzeichen.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using sonderzeichen::Zeichen;

// A case pairs one font with one sign. The font name is a borrowed pointer, so the string it
// points to must live as long as the tests.
struct Fall {
    const char *font;
    Zeichen zeichen;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Fall.
// Without it a failing case is printed as raw bytes.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.font << " " << f.zeichen.name;
}

std::vector<Fall> faelle()
{
    std::vector<Fall> alle;
    for (const char *font : sonderzeichen::Fonts)
        for (const Zeichen &z : sonderzeichen::Tabelle)
            alle.push_back({font, z});
    return alle;
}

constexpr QRgb Weiss = 0xFFFFFFFF;

class Sonderzeichen : public AnkerTextUmgebung, public ::testing::WithParamInterface<Fall> {
protected:
    Sonderzeichen() { m_fonts.push_back("SYS_0816.FON"); }

    QString fontPfad() const { return programm.file(QStringLiteral("fonts/") + QLatin1String(GetParam().font)); }
    // The brackets fix the cells on both sides, so a sign that is dropped or drawn too wide moves
    // the "]" and fails the comparison.
    QString text() const { return QStringLiteral("[%1]").arg(QString::fromUtf8(GetParam().zeichen.text)); }
};

TEST_P(Sonderzeichen, TheSheetAndThePreviewDrawTheCharactersGlyph)
{
    tObjektText t;
    t.font = QLatin1String(GetParam().font);
    t.TextString = text();
    t.FuellMuster = 0;
    t.StiftFarbe = 0xFFFFFF;
    t.platzieren(1, 1);
    // Three characters of 8 pixels give 24. If a sign's two UTF-8 bytes came through as two
    // characters, the width would be 32.
    EXPECT_EQ(t.width, 3 * 8);
    const QImage blatt = gezeichnet(t, 60, 30, 0);
    EXPECT_EQ(sonderzeichen::klammerGezeichnet(blatt, 1, 1, Weiss, fontPfad(), GetParam().zeichen), "");

    TDialogObjektText dialog(t);
    dialog.Edit1->setText(text());
    const QImage vorschau = dialog.vorschau();
    EXPECT_EQ(sonderzeichen::klammerGezeichnet(vorschau, 1, 1, Weiss, fontPfad(), GetParam().zeichen), "");
}

TEST_P(Sonderzeichen, TheAlarmPreviewDrawsTheCharactersGlyph)
{
    AlarmVorschau v;
    v.text = text();
    v.font = QLatin1String(GetParam().font);
    const QImage bild = v.textbild();
    EXPECT_EQ(sonderzeichen::klammerGezeichnet(bild, 1, 2, Weiss, fontPfad(), GetParam().zeichen), "");
    // The target record carries the same code, and reads back as the character.
    const QString oem = ansi_nach_oem(text());
    // The sign must come out as the single byte zeichen.code between the brackets, and the way
    // back must give the same text again.
    EXPECT_EQ(qvx::CodePage::toWindows1252(oem), QByteArray("[") + char(GetParam().zeichen.code) + ']');
    EXPECT_EQ(oem_nach_ansi(oem), text());
}

INSTANTIATE_TEST_SUITE_P(Schriften, Sonderzeichen, ::testing::ValuesIn(faelle()), [](const auto &info) {
    // Test names may hold only letters, digits and underscores, so the name is cut at the first
    // dot: "S008X016.FON" becomes "S008X016".
    return QString::fromLatin1(info.param.font).section(u'.', 0, 0).toStdString() + "_" + info.param.zeichen.name;
});

class SonderzeichenAlarm : public AnkerTextUmgebung {};

// "…øø×£" previews as "...", two "ø", "×" and "£".
TEST_F(SonderzeichenAlarm, AnAlarmWithSignsPreviewsEachAsItself)
{
    AlarmVorschau v;
    v.text = QString::fromUtf8("…øø×£");
    v.font = QStringLiteral("S008X016.FON");
    const QImage bild = v.textbild();
    const QString pfad = programm.file(QStringLiteral("fonts/S008X016.FON"));
    // The ellipsis is one character in the text but fills three cells, so five characters give
    // seven codes. The first "ø" is k = 3 and starts at x = 1 + 8 * 3 = 25.
    const uint8_t codes[] = {'.', '.', '.', 0xED, 0xED, 0x9E, 0x9B};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(sonderzeichen::ausBild(bild, 1 + 8 * k, 2, 8, 16, Weiss), sonderzeichen::ausDatei(pfad, codes[k]))
            << k;
}

} // namespace
