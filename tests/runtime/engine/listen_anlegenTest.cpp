/*
 * Checks how text lists and graphic lists are created in a project. Creating a list appends it to
 * the project and returns its index. That index, not the list's number, is what the append
 * functions take to find the list again. Graphic items read their bitmap from the project folder
 * while they are appended, so the folder must be filled first.
 */
#include "listen_anlegen.h"

#include "BildTestUmgebung.h"
#include "TempDir.h"
#include "tProjekt.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

TEST(ListenAnlegen, TextListsInOrder)
{
    tProjekt projekt;
    EXPECT_EQ(textliste_anlegen(projekt, 1, 7), 0);
    EXPECT_EQ(textliste_anlegen(projekt, 2, 3), 1);
    textliste_text_anfuegen(projekt, 1, 5, QStringLiteral("Pumpe"));
    // 300 characters go in and 255 are kept: the text is cut, not refused.
    textliste_text_anfuegen(projekt, 1, 6, QString(300, QLatin1Char('x')));
    // Only the indexes 0 and 1 exist, so the text for index 4 is dropped without creating a list.
    textliste_text_anfuegen(projekt, 4, 1, QStringLiteral("nowhere"));
    ASSERT_EQ(projekt.Textlisten.size(), 2u);
    EXPECT_EQ(projekt.Textlisten[0].Nummer, 7);
    EXPECT_TRUE(projekt.Textlisten[0].Texte.empty());
    const tTxList &liste = projekt.Textlisten[1];
    EXPECT_EQ(liste.Nummer, 3);
    EXPECT_EQ(liste.status, 2);
    EXPECT_EQ(liste.textlen, 0);
    ASSERT_EQ(liste.Texte.size(), 2u);
    EXPECT_EQ(liste.Texte[0].refwert, 5);
    EXPECT_EQ(liste.Texte[0].text, QStringLiteral("Pumpe"));
    EXPECT_EQ(liste.Texte[1].text.size(), 255);
}

TEST(ListenAnlegen, GraphicListItemsLoadTheirBitmaps)
{
    BildTestUmgebung umgebung;
    TempDir dir;
    dir.useAsRoot();
    QImage bild(3, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    dir.write(QStringLiteral("projekt/pic12.bmp"), bytes);
    tProjekt projekt;
    const int liste = grafikliste_anlegen(projekt, 40, 30, QStringLiteral("Ventile"));
    EXPECT_EQ(liste, 0);
    grafikliste_item_anfuegen(projekt, liste, 1, 12);
    // No pic13.bmp was written, so this is the item that has to survive without its picture.
    grafikliste_item_anfuegen(projekt, liste, 2, 13);
    const tGrList &g = projekt.Grafiklisten[0];
    EXPECT_EQ(g.Name, QStringLiteral("Ventile"));
    EXPECT_EQ(g.breite, 40);
    EXPECT_EQ(g.hoehe, 30);
    ASSERT_EQ(g.Items.size(), 2u);
    EXPECT_EQ(g.Items[0].BMPNummer, 12);
    EXPECT_EQ(g.Items[0].bitmap.size(), QSize(3, 2));
    EXPECT_EQ(g.Items[0].bitmap.pixel(0, 0), qRgb(255, 0, 0));
    // A missing bitmap leaves the item with an empty one, reported.
    EXPECT_EQ(g.Items[1].refwert, 2);
    EXPECT_TRUE(g.Items[1].bitmap.isNull());
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains(QStringLiteral("PIC13.BMP")));
}

} // namespace
