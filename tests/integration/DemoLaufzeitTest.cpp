// The demo project's operating picture, written by the editor's target writer
// and read by the runtime: its list objects, user panel and touch keys arrive
// with their functions and faces.
#include "Laufzeitleser.h"
#include "ProjektDatei.h" // editor/model
#include "TempDir.h"
#include "ZielGeschrieben.h"
#include "qvxtypes.h"
#include "BildLeser.h" // editor/objects
#include "tBild.h"
#include "tProjekt.h" // editor/model

#include "Paths.h" // platform

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(DemoLaufzeit, TheOperatingPictureReachesTheRuntimeWithItsKeys)
{
    TempDir root;
    root.useAsRoot();
    downloaddateien_leeren();
    const QString quelle = QStringLiteral(QVX_DATA_DIR "/demos");
    // The project is loaded from a copy inside the root, with its folder Demo beside it as in the
    // source.
    ASSERT_TRUE(QFile::copy(quelle + QStringLiteral("/Demo.qvx"), root.file(QStringLiteral("Demo.qvx"))));
    // QFile::copy creates no folders, so the target folder must exist first.
    QDir().mkpath(root.file(QStringLiteral("Demo")));
    for (const QString &name : QDir(quelle + QStringLiteral("/Demo")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(quelle + QStringLiteral("/Demo/") + name, root.file(QStringLiteral("Demo/") + name)));
    bild_satzart_anmelden();
    std::unique_ptr<tProjekt> projekt = ProjektDatei::laden(root.file(QStringLiteral("Demo.qvx")));
    ASSERT_TRUE(projekt);
    ProjektBezug bezug{projekt.get()};
    ASSERT_TRUE(zielGeschrieben(*projekt));

    const auto &bild = static_cast<const tBild &>(*projekt->Bilder.back());
    ASSERT_EQ(bild.Bildname, QStringLiteral("Bedienung"));
    QStringList bericht;
    const QVariantMap w = laufzeitBildLesen(bild.bildnummer, bericht, true);
    EXPECT_TRUE(w["ProjektGelesen"].toBool());
    // Lines about .FON files are tolerated in the report; any other line fails the test.
    for (const QString &zeile : bericht)
        EXPECT_TRUE(zeile.contains(".FON", Qt::CaseInsensitive)) << zeile.toStdString();
    // The background is Objekt0, the next three are checked for their Kennung, and Objekt4 to
    // Objekt11 are the keys; the remaining five enter this test through the count alone.
    ASSERT_EQ(w["Objekte"].toInt(), 17);  // the background first
    const std::pair<int, int> kennungen[] = {{1, 16}, {2, 19}, {3, 22}};
    for (const auto &[nummer, kennung] : kennungen)
        EXPECT_EQ(w[QStringLiteral("Objekt%1.Kennung").arg(nummer)].toInt(), kennung) << nummer;
    EXPECT_EQ(w["Objekt1.Liste"].toInt(), 1);
    EXPECT_EQ(w["Objekt2.Liste"].toString(), QStringLiteral("Pumpenbild"));
    // Picture call, set, reset, toggle, up, down, status, runtime function.
    const int funktionen[] = {1, 3, 4, 5, 6, 7, 8, 9};
    // The keys follow the three objects above, so i = 0 is Objekt4 with function 1 and i = 7 is
    // Objekt11 with function 9. The table must keep the order in which the picture holds its keys.
    for (int i = 0; i < 8; ++i) {
        const QString o = QStringLiteral("Objekt%1.").arg(i + 4);
        EXPECT_EQ(w[o + "Kennung"].toInt(), 23) << i;
        EXPECT_EQ(w[o + "Funktion"].toInt(), funktionen[i]) << i;
        EXPECT_GE(w[o + "Wert"].toInt(), 0) << i;
        // Both faces must have arrived; a missing one would give a null image of size 0 by 0.
        for (const char *feld : {"BitmapN", "BitmapP"})
            EXPECT_EQ(w[o + feld].value<QImage>().size(), QSize(160, 50)) << i << feld;
    }
    downloaddateien_leeren();
}
