// Static texts with "£", "×", "ø", "µ", "²", "ì" and "÷" in a picture of the
// demo project: the editor saves it, the target image tool builds the image
// as a download does, and the runtime shows the picture: each character is
// drawn with the glyph that shows it, in both 8 x 16 fonts.
#include "Laufzeitlauf.h"
#include "Laufzeitleser.h"
#include "Sonderzeichen.h"
#include "TempDir.h"
#include "ZielabbildBau.h" // tools/zielabbild

#include "BildLeser.h"    // editor/objects
#include "ProjektDatei.h" // editor/model
#include "tAlarm.h"
#include "tBild.h"
#include "tObjektText.h"
#include "tOberflaeche.h"
#include "toptionen.h"
#include "tProjekt.h"
#include "tTextliste.h"

#include "CodePage.h" // platform

#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

const QString DemoProjekt = QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx");
constexpr int Bildnummer = 60;
constexpr QRgb Weiss = 0xFFFFFFFF;

// One cell for each pair of font and character: character 2 in font 1 stands at (90, 40). A
// bracketed character is 3 * 8 = 24 wide and 16 high, so it fits the step of 40 by 30 without
// touching its neighbours.
QPoint ort(int font, int zeichen)
{
    return {10 + 40 * zeichen, 10 + 30 * font};
}

std::unique_ptr<tObjektText> text(const QString &font, const QString &inhalt, QPoint p)
{
    auto t = std::make_unique<tObjektText>();
    t->font = font;
    t->TextString = inhalt;
    // The same white as `Weiss` without its alpha, on the picture's background of 0, so the tests
    // can pick out the drawn pixels by colour.
    t->StiftFarbe = 0xFFFFFF;
    t->FuellMuster = 0;
    t->platzieren(p.x(), p.y());
    return t;
}

// SetUp goes the whole way from the demo project to a finished target image, so each test starts
// with its own one. If an ASSERT fails there, GoogleTest doesn't run the test body.
class SonderzeichenLaufzeit : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        // The editor's workspace of the program folder, so the project keeps its terminal.
        const QString programmpfad = std::exchange(optionen.programpfad, QStringLiteral(QVX_DATA_DIR));
        tOberflaeche arbeitsbereich;
        arbeitsbereich.generieren();
        tOberflaeche *const vorher = std::exchange(Oberflaeche, &arbeitsbereich);
        // Puts the global pointer and the path back on each way out, also when a failed ASSERT
        // returns early. It is declared after `arbeitsbereich` and so runs before that is
        // destroyed, which keeps `Oberflaeche` from pointing at a dead object.
        const auto zurueck = qScopeGuard([&] {
            Oberflaeche = vorher;
            optionen.programpfad = programmpfad;
        });
        bild_satzart_anmelden();
        std::unique_ptr<tProjekt> projekt = ProjektDatei::laden(DemoProjekt);
        ASSERT_TRUE(projekt);
        ASSERT_TRUE(projekt->Plattform);
        auto bild = std::make_unique<tBild>();
        bild->Bildname = QStringLiteral("Zeichen");
        // The index counts from 1 and is taken before the picture is added: after 5 pictures the
        // new one gets 6.
        bild->Bildindex = int(projekt->Bilder.size()) + 1;
        bild->bildnummer = Bildnummer;
        bild->hgfarbe = 0;
        for (int f = 0; f < 2; ++f)
            for (int z = 0; z < int(std::size(sonderzeichen::Tabelle)); ++z)
                bild->bildobjekte.push_back(text(QLatin1String(sonderzeichen::Fonts[f]),
                                                 QStringLiteral("[%1]").arg(QString::fromUtf8(sonderzeichen::Tabelle[z].text)),
                                                 ort(f, z)));
        // The second row of the grid ends at 40 + 16 = 56, so this line at 80 stands clear of it.
        bild->bildobjekte.push_back(text(QStringLiteral("S008X016.FON"), QString::fromUtf8("Ø-Rohr 3×4, Søren"), {10, 80}));
        projekt->Bilder.push_back(std::move(bild));
        // The second test finds this text again by "Rohr". The "…" is in it because it has to
        // arrive as three dots.
        projekt->alarme.front()->AlarmText = QString::fromUtf8("Rohr …øø×£ 5 µm²");
        projekt->TextListen.front()->TextItems.front()->TextString = QString::fromUtf8("ì÷µ²");
        const QString datei = root.file(QStringLiteral("werk/Zeichen.qvx"));
        QDir().mkpath(root.file(QStringLiteral("werk")));
        ASSERT_TRUE(ProjektDatei::speichernUnter(*projekt, datei));
        ZielabbildBau bau(QStringLiteral(QVX_DATA_DIR));
        ASSERT_TRUE(bau.bauen(datei, root.file(QStringLiteral("projekt"))))
            << bau.fehler().toStdString() << "\n" << bau.bericht().join(u'\n').toStdString();
    }

    QString font(int f) const { return root.file(QStringLiteral("projekt/") + QLatin1String(sonderzeichen::Fonts[f])); }

    TempDir root;
};

} // namespace

TEST_F(SonderzeichenLaufzeit, ThePanelDrawsEachCharacterAsItself)
{
    Laufzeitlauf lauf;
    ASSERT_TRUE(lauf.gestartet()) << lauf.meldungen().join(u'\n').toStdString();
    lauf.bildZeigen(Bildnummer);
    ASSERT_EQ(lauf.bildnummer(), Bildnummer);
    const QImage bild = lauf.prozessbild();
    for (int f = 0; f < 2; ++f)
        for (int z = 0; z < int(std::size(sonderzeichen::Tabelle)); ++z) {
            const QPoint p = ort(f, z);
            EXPECT_EQ(sonderzeichen::klammerGezeichnet(bild, p.x(), p.y(), Weiss, font(f), sonderzeichen::Tabelle[z]), "")
                << sonderzeichen::Fonts[f];
        }
    // "Ø" as "O", then "×" and "ø" themselves.
    const QByteArray codes("O-Rohr 3\x9E" "4, S\xED" "ren");
    // Each byte is one cell of 8 x 16, so the 0x9E for "×" at k = 8 is looked for at x = 10 + 64 =
    // 74. The literal is split behind \x9E, as the "4" would otherwise count as a further hex
    // digit. The cast to uint8_t keeps codes above 0x7F from turning negative where char is
    // signed.
    for (int k = 0; k < int(codes.size()); ++k)
        EXPECT_EQ(sonderzeichen::ausBild(bild, 10 + 8 * k, 80, 8, 16, Weiss),
                  sonderzeichen::ausDatei(font(0), uint8_t(codes[k])))
            << k;
}

// The alarm and text-list texts reach the panel in the codes the fonts draw
// them with, and the journals read them back as the characters.
TEST_F(SonderzeichenLaufzeit, AlarmAndTextListTextsCarryTheCodes)
{
    QStringList bericht;
    const QVariantMap w = laufzeitProjektLesen(bericht);
    QStringList texte;
    // The search for ".Text" also picks up the counts under "Texte"; they are plain digits and
    // match neither of the texts looked for.
    for (auto it = w.begin(); it != w.end(); ++it)
        if (it.key().contains(QStringLiteral(".Text")))
            texte << it.value().toString();
    // value(0) gives an empty string when nothing matches, so a lost alarm text fails the
    // comparison below and doesn't read past the end.
    const QString alarm = texte.filter(QStringLiteral("Rohr")).value(0);
    // Turns the text back into its bytes: "ø" is 0xED, "×" 0x9E, "£" 0x9B, "µ" 0xE6 and "²" 0xFD.
    // The way back in the next check restores these characters, but the three dots stay three
    // dots.
    EXPECT_EQ(qvx::CodePage::toWindows1252(alarm), QByteArray("Rohr ...\xED\xED\x9E\x9B 5 \xE6m\xFD")) << alarm.toStdString();
    EXPECT_EQ(qvx::CodePage::oemToAnsi(alarm), QString::fromUtf8("Rohr ...øø×£ 5 µm²"));
    const QByteArray liste("\x8D\xF6\xE6\xFD");
    // Exactly one, as the text was put into a single entry of the first list; a second match would
    // mean that it reached another one too.
    EXPECT_EQ(std::count_if(texte.begin(), texte.end(),
                            [&](const QString &t) { return qvx::CodePage::toWindows1252(t) == liste; }),
              1)
        << texte.join(u'|').toStdString();
    // The bytes are first taken as Windows-1252 characters, the form in which the texts above come
    // out of the runtime, and then converted.
    EXPECT_EQ(qvx::CodePage::oemToAnsi(qvx::CodePage::fromWindows1252(liste)), QString::fromUtf8("ì÷µ²"));
}
