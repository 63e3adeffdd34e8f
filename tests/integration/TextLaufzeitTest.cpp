// A static text as the editor writes it into the picture file, read by the
// runtime's static-text reader into the same place, font, text and colours.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h" // tests/editor/objects
#include "qvxtypes.h"          // editor/model
#include "tObjektText.h"       // editor/objects

#include "CodePage.h" // platform
#include "Paths.h"    // platform

#include <QDirIterator>

#include <gtest/gtest.h>

TEST(TextLaufzeit, TheRuntimeReadsTheEditorsStaticText)
{
    TempDir root;
    root.useAsRoot();
    ZielabbildProjekt fixture{root};
    auto &bild = static_cast<tBild &>(*fixture.projekt.Bilder[0]);
    auto text = std::make_unique<tObjektText>();
    text->font = QStringLiteral("S008X016.FON");
    text->TextString = QStringLiteral("Kessel \"1\" läuft");
    text->StiftFarbe = 0x123456;
    text->FuellFarbe = 0x654321;
    text->FuellMuster = 1;
    text->platzieren(10.5, 21.5);
    bild.bildobjekte.push_back(std::move(text));
    downloaddateien_leeren();
    ASSERT_TRUE(zielGeschrieben(fixture.projekt));

    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht);
    ASSERT_EQ(w["Objekte"].toInt(), 3);  // the background, the line and the text
    EXPECT_EQ(w["Objekt2.Kennung"].toInt(), 5);
    EXPECT_EQ(w["Objekt2.Punkt"].toPoint(), QPoint(10, 22));  // halves to even
    EXPECT_EQ(w["Objekt2.Font"].toString(), "S008X016.FON");
    EXPECT_EQ(w["Objekt2.Text"].toString(), "Kessel \"1\" läuft");
    EXPECT_EQ(w["Objekt2.Stiftfarbe"].toUInt(), 0x123456u);
    EXPECT_EQ(w["Objekt2.Fuellfarbe"].toUInt(), 0x654321u);
    EXPECT_EQ(w["Objekt2.Fuellmuster"].toUInt(), 1u);
    // The runtime here has no fonts loaded and says so; nothing else.
    for (const QString &zeile : bericht)
        EXPECT_TRUE(zeile.contains("S008X016.FON")) << zeile.toStdString();
    downloaddateien_leeren();
}

// Dashes, quotes and the euro sign, which code page 437 lacks, reach the
// picture file as look-alikes, so no glyph of another letter stands in
// their place; umlauts and "ß" stay. The runtime draws the glyphs that the
// editor's preview draws.
TEST(TextLaufzeit, WhatCodePage437LacksReachesThePanelAsALookAlike)
{
    TempDir root;
    root.useAsRoot();
    ZielabbildProjekt fixture{root};
    auto &bild = static_cast<tBild &>(*fixture.projekt.Bilder[0]);
    auto text = std::make_unique<tObjektText>();
    text->font = QStringLiteral("S008X016.FON");
    text->TextString = QStringLiteral("Kläranlage – Straße „Süd“ 5 € ‚a‘ … — ä ß");
    text->platzieren(10, 20);
    const QString editorText = text->TextString;
    const int editorBreite = text->width;
    bild.bildobjekte.push_back(std::move(text));
    downloaddateien_leeren();
    ASSERT_TRUE(zielGeschrieben(fixture.projekt));

    const QString gezeigt = QStringLiteral("Kläranlage - Straße \"Süd\" 5 ? 'a' ... - ä ß");
    QByteArray satz;
    for (QDirIterator it(qvx::Paths::runtimeFolder(QStringLiteral("projekt")), QDir::Files); it.hasNext();) {
        QFile datei(it.next());
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        for (const QByteArray &zeile : datei.readAll().split('\n'))
            if (zeile.contains("Kl\xE4ranlage"))
                satz = zeile;
    }
    ASSERT_FALSE(satz.isEmpty());
    // Beyond ASCII only "ä", "ß" and "ü" of the text, in Windows-1252.
    for (const char c : satz)
        EXPECT_TRUE(uchar(c) < 0x80 || QByteArray("\xE4\xDF\xFC").contains(c)) << std::hex << int(uchar(c));
    // Quoted as every text field is: its quotes doubled.
    EXPECT_TRUE(satz.contains(qvx::CodePage::toWindows1252(QString(gezeigt).replace("\"", "\"\""))))
        << satz.constData();

    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht);
    ASSERT_EQ(w["Objekte"].toInt(), 3);
    EXPECT_EQ(w["Objekt2.Text"].toString(), gezeigt);
    // The glyphs the runtime draws are those of the editor's preview, cell for cell.
    const QByteArray glyphen = w["Objekt2.Glyphen"].toByteArray();
    EXPECT_EQ(glyphen, qvx::CodePage::toWindows1252(ansi_nach_oem(editorText)));
    EXPECT_EQ(glyphen, QByteArray("Kl\x84ranlage - Stra\xE1" "e \"S\x81" "d\" 5 ? 'a' ... - \x84 \xE1"));
    EXPECT_EQ(editorBreite, 8 * glyphen.size());
    EXPECT_EQ(w["Objekt2.Breite"].toInt(), editorBreite);
    downloaddateien_leeren();
}
