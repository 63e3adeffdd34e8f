// A bitmap object as the editor writes it for the target, read by the
// runtime's picture reader into the same rectangle and pixels.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h" // tests/editor/objects
#include "tObjektBitmap.h"     // editor/objects

#include "Paths.h" // platform

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

TEST(BitmapLaufzeit, TheRuntimeReadsTheRecordAndItsPictureFile)
{
    TempDir root;
    root.useAsRoot();
    // Cleared here as well as at the end, because a failed ASSERT returns from the test before the
    // last call is reached.
    downloaddateien_leeren();
    ZielabbildProjekt fixture{root};
    // The picture has no symmetry: white at (0, 0), blue from x = 50 to 99 in row 10, red
    // elsewhere. Read upside down, (60, 10) would come from row 39 and be red.
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (int x = 50; x < 100; ++x)
        logo.setPixelColor(x, 10, Qt::blue);
    logo.setPixelColor(0, 0, Qt::white);
    root.write("Anlage/logo.bmp", {});
    ASSERT_TRUE(logo.save(root.file("Anlage/logo.bmp"), "BMP"));
    auto &bild = static_cast<tBild &>(*fixture.projekt.Bilder[0]);
    auto b = std::make_unique<tObjektBitmap>();
    b->BMPFileName = QStringLiteral("Anlage\\logo.bmp");
    b->Transparent = true;
    b->TFarbe = 0xFF0000;
    // The half pixels must end up as 20 and 120 in the record; 120.5 - 20.5 by 80 - 30 is 100 by
    // 50, the picture's own size.
    b->platzieren(20.5, 30, 120.5, 80);
    bild.bildobjekte.push_back(std::move(b));
    ASSERT_TRUE(zielGeschrieben(fixture.projekt));

    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht);
    EXPECT_TRUE(bericht.isEmpty()) << bericht.join('\n').toStdString();
    // Objects count from 0, so the bitmap added last is Objekt2.
    ASSERT_EQ(w["Objekte"].toInt(), 3);
    EXPECT_EQ(w["Objekt2.P0"].toPoint(), QPoint(20, 30));
    EXPECT_EQ(w["Objekt2.P1"].toPoint(), QPoint(120, 80));
    EXPECT_TRUE(w["Objekt2.Transparent"].toBool());
    EXPECT_EQ(w["Objekt2.TransFarbe"].toUInt(), 0xFF0000u);
    const QImage gelesen = w["Objekt2.Bitmap"].value<QImage>();
    ASSERT_EQ(gelesen.size(), QSize(100, 50));
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(60, 10), QPoint(99, 49)})
        EXPECT_EQ(QColor(gelesen.pixel(p)), logo.pixelColor(p)) << p.x() << "," << p.y();
    downloaddateien_leeren();
}
