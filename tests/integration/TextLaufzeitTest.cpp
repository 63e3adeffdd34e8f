// A static text as the editor writes it into the picture file, read by the
// runtime's static-text reader into the same place, font, text and colours.
#include "Laufzeitleser.h"
#include "ZielSchreiber.h"     // editor/model
#include "ZielabbildProjekt.h" // tests/editor/objects
#include "tObjektText.h"       // editor/objects

#include "Paths.h" // platform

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
    ZielSchreiber schreiber(fixture.projekt, qvx::Paths::runtimeFolder(QStringLiteral("projekt")));
    ASSERT_TRUE(schreiber.schreiben()) << schreiber.fehler().toStdString();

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
