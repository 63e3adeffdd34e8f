// The target image built from a project whose picture is a link out of the
// project folder: the build refuses the link as a download does, names its
// line, and no pixel of the outside picture reaches the image.
#include "BitmapOrdner.h"
#include "TempDir.h"
#include "ZielabbildBau.h" // tools/zielabbild

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QString DemoOrdner = QStringLiteral(QVX_DATA_DIR "/demos");

bool hatRot(const QString &datei)
{
    const QImage bild(datei);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == Qt::red)
                return true;
    return false;
}

TEST(ZielabbildLink, ALinkedPictureIsRefusedNamedAndNoneOfItsPixelsReachTheImage)
{
    TempDir dir;
    QImage rot(96, 40, QImage::Format_RGB32);
    rot.fill(Qt::red);
    dir.write(QStringLiteral("draussen/geheim.bmp"), {});
    ASSERT_TRUE(rot.save(dir.file(QStringLiteral("draussen/geheim.bmp")), "BMP"));
    QDir().mkpath(dir.file(QStringLiteral("projekt/Demo")));
    ASSERT_TRUE(QFile::copy(DemoOrdner + QStringLiteral("/Demo.qvx"), dir.file(QStringLiteral("projekt/Demo.qvx"))));
    for (const char *name : {"pumpe0.bmp", "pumpe1.bmp"})
        ASSERT_TRUE(QFile::copy(DemoOrdner + QStringLiteral("/Demo/") + QLatin1String(name),
                                dir.file(QStringLiteral("projekt/Demo/") + QLatin1String(name))));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("draussen/geheim.bmp")), dir.file(QStringLiteral("projekt/Demo/logo.bmp"))));

    ZielabbildBau bau(QStringLiteral(QVX_DATA_DIR));
    const QString ziel = dir.file(QStringLiteral("ziel"));
    bau.bauen(dir.file(QStringLiteral("projekt/Demo.qvx")), ziel);
    const QString bericht = bau.bericht().join(u'\n');
    EXPECT_TRUE(bericht.contains(QStringLiteral("Zeile 88: die Bilddatei \"Demo\\logo.bmp\" liegt außerhalb")))
        << bericht.toStdString();
    for (QDirIterator it(ziel, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString datei = it.next();
        EXPECT_FALSE(hatRot(datei)) << datei.toStdString();
    }
}

// A link that stays inside the project is followed as the editor follows
// it: a linked picture reaches the image, and a linked bitmap folder is read
// from a copy, so the build writes nothing into the folder it names.
TEST(ZielabbildLink, LinksInsideTheProjectAreReadAndTheirFolderIsLeftAlone)
{
    TempDir dir;
    QImage rot(96, 40, QImage::Format_RGB32);
    rot.fill(Qt::red);
    QDir().mkpath(dir.file(QStringLiteral("projekt/echt")));
    ASSERT_TRUE(rot.save(dir.file(QStringLiteral("projekt/echt/rot.bmp")), "BMP"));
    ASSERT_TRUE(QFile::copy(DemoOrdner + QStringLiteral("/Demo.qvx"), dir.file(QStringLiteral("projekt/Demo.qvx"))));
    for (const char *name : {"pumpe0.bmp", "pumpe1.bmp"})
        ASSERT_TRUE(QFile::copy(DemoOrdner + QStringLiteral("/Demo/") + QLatin1String(name),
                                dir.file(QStringLiteral("projekt/echt/") + QLatin1String(name))));
    ASSERT_TRUE(QFile::link(QStringLiteral("rot.bmp"), dir.file(QStringLiteral("projekt/echt/logo.bmp"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("echt"), dir.file(QStringLiteral("projekt/Demo"))));
    const QStringList vorher = QDir(dir.file(QStringLiteral("projekt/echt"))).entryList(QDir::Files | QDir::System);
    // A path refused earlier in this process stays refused: this one is free.
    BitmapOrdner::freigeben(QStringLiteral("Demo\\logo.bmp"));

    ZielabbildBau bau(QStringLiteral(QVX_DATA_DIR));
    const QString ziel = dir.file(QStringLiteral("ziel"));
    ASSERT_TRUE(bau.bauen(dir.file(QStringLiteral("projekt/Demo.qvx")), ziel)) << bau.bericht().join(u'\n').toStdString();
    EXPECT_FALSE(bau.bericht().join(u'\n').contains(QStringLiteral("außerhalb")));
    bool rotImBild = false;
    for (QDirIterator it(ziel, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        rotImBild = hatRot(it.next()) || rotImBild;
    EXPECT_TRUE(rotImBild) << "the linked picture inside the project is in the image";
    EXPECT_EQ(QDir(dir.file(QStringLiteral("projekt/echt"))).entryList(QDir::Files | QDir::System), vorher);
}

} // namespace
