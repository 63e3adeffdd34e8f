#include "BildLeser.h"

#include "tBild.h"

#include "MsgInfo.h"
#include "ProjektDatei.h"
#include "TempDir.h"
#include "tProjekt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records the messages while it lives.
struct Meldungen {
    QStringList texte;
    // The handler captures this, so the object must stay where it was built. texte is declared
    // first and therefore exists before the handler can append to it.
    MsgInfoHandler vorher = setMsgInfoHandler([this](uint8_t, uint8_t knoepfe, const QString &text) {
        texte << text;
        return msginfoCancelAnswer(knoepfe);
    });
    // Puts back the handler that was there before, so later tests do not call into a destroyed
    // object.
    ~Meldungen() { setMsgInfoHandler(std::move(vorher)); }
};

TEST(BildLeser, PicturesOfAProjectFileAreReadWithTheirObjects)
{
    bild_satzart_anmelden();
    TempDir dir;
    Meldungen meldungen;
    dir.write("Anlage.qvx", "{V7}\r\n"
                            "-Variable(1;0;\"Word\";2;1;\"v\";False;0;False)\r\n"
                            "-Picture(1;5;\"Start -PictureEnd\";255;False;0)\r\n"
                            "-ObjektLine(\"a\";0;0;0;0;1;0;1;2;3;4)\r\n"
                            "-ObjektKreis(\"c\";x;0)\r\n"
                            "-PictureEnd\r\n"
                            "-Picture(2;6;\"Zwei\";0;True;3)\r\n"
                            "-PictureEnd\r\n"
                            "-Picture(kaputt)\r\n");
    auto p = ProjektDatei::laden(dir.file("Anlage.qvx"));
    ASSERT_TRUE(p);
    // A picture with a damaged head is skipped.
    ASSERT_EQ(p->Bilder.size(), 2u);
    EXPECT_EQ(p->Bilder[0]->Bildname, "Start -PictureEnd");
    EXPECT_EQ(p->Bilder[1]->bildnummer, 6);
    const auto *start = dynamic_cast<const tBild *>(p->Bilder[0].get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->bildobjekte.size(), 1u);
    EXPECT_EQ(p->variablen.size(), 1u);
    // Both damaged lines arrive in one message, each as its own part after a "#".
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_TRUE(meldungen.texte[0].endsWith("#Zeile 5: fehlerhafter Datensatz übersprungen#Zeile 9: fehlerhafter Datensatz übersprungen"))
        << meldungen.texte[0].toStdString();

    // The copy is compared with a second copy made from it, not with the source, whose damaged
    // records are gone. Equal bytes show that saving and loading again changes nothing more.
    p->filename = dir.file("Kopie.qvx");
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    auto q = ProjektDatei::laden(dir.file("Kopie.qvx"));
    ASSERT_TRUE(q);
    q->filename = dir.file("Kopie2.qvx");
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    EXPECT_EQ(dir.read("Kopie2.qvx"), dir.read("Kopie.qvx"));
    EXPECT_TRUE(dir.read("Kopie.qvx").contains("-Picture(2;6;\"Zwei\";0;True;3)\r\n-PictureEnd\r\n"));
}

TEST(BildLeser, AnUnknownObjectTagInsideAPictureIsReportedAndSkipped)
{
    bild_satzart_anmelden();
    TempDir dir;
    Meldungen meldungen;
    dir.write("Anlage.qvx", "{V7}\r\n"
                            "-Picture(1;5;\"Start\";255;False;0)\r\n"
                            "-ObjektLine(\"a\";0;0;0;0;1;0;1;2;3;4)\r\n"
                            "-ObjektZauber(\"z\";0;0;0)\r\n"
                            "-KeyNew(500;\"F99\";False;0;9;\"1\";False;0;-1;False;False;0;1)\r\n"
                            "-ObjektRechteck(\"b\";0;0;0;0;1;0;255;1;10;10;50;10;50;30;10;30)\r\n"
                            "-PictureEnd\r\n"
                            "-Picture(2;6;\"Zwei\";0;False;0)\r\n"
                            "-PictureEnd\r\n");
    auto p = ProjektDatei::laden(dir.file("Anlage.qvx"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Bilder.size(), 2u);
    const auto *start = dynamic_cast<const tBild *>(p->Bilder[0].get());
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->bildobjekte.size(), 2u);
    EXPECT_EQ(start->bildobjekte[0]->Objektname, "a");
    EXPECT_EQ(start->bildobjekte[1]->Objektname, "b");
    EXPECT_EQ(p->Bilder[1]->Bildname, "Zwei");
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_TRUE(meldungen.texte[0].endsWith("#Zeile 4: unbekannter Datensatz übersprungen#Zeile 5: unbekannter Datensatz übersprungen"))
        << meldungen.texte[0].toStdString();
}

TEST(BildLeser, TheProjectCheckRefusesTwoPicturesWithOneNumber)
{
    bild_satzart_anmelden();
    TempDir dir;
    Meldungen meldungen;
    // The pictures differ in their first field, 1 and 2, but share the number 5 in the second,
    // which is the one that has to be unique.
    dir.write("Anlage.qvx", "{V7}\r\n"
                            "-Picture(1;5;\"Start\";255;False;0)\r\n"
                            "-PictureEnd\r\n"
                            "-Picture(2;5;\"Zwei\";0;False;0)\r\n"
                            "-PictureEnd\r\n");
    auto p = ProjektDatei::laden(dir.file("Anlage.qvx"));
    ASSERT_TRUE(p);
    QStringList bericht;
    // The level becomes leading spaces, so the expected texts also check the nesting: four spaces
    // for the detail, two for the picture's result.
    const BackinfoProcedure info = [&](int32_t level, const QString &text) { bericht << QString(level, u' ') + text; };
    EXPECT_FALSE(p->ValidCheck(0, info));
    EXPECT_TRUE(bericht.contains("    Bild [Start] Bildnummer 5 hat auch das Bild [Zwei]."));
    EXPECT_EQ(bericht.last(), "  Bild [Start] mit Fehler");
    // Changing only this number makes the same check pass, so the duplicate was the sole reason
    // for the refusal.
    p->Bilder[1]->bildnummer = 6;
    bericht.clear();
    EXPECT_TRUE(p->ValidCheck(0, info));
}

} // namespace
