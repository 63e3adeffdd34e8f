/*
 * Checks how a picture path in a project is turned into a file inside the project's bitmap folder.
 * uebernehmen() takes the path by reference: it copies the picture when needed and rewrites the
 * path to the form folder\file, while a missing or refused picture leaves the path alone and shows
 * in the result. datei() and verankern() go the other way, from a stored path to the absolute
 * file. GrafikBezug wraps the same step and gathers error texts until fehlerMelden() shows them.
 * Each test works in the fresh temporary tree of its fixture.
 */
#include "BitmapOrdner.h"

#include "Bilddatei.h"

#include "GrafikBezug.h"
#include "MsgInfo.h"
#include "TempDir.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A real bitmap file, different for each `n`.
QByteArray bmp(int n)
{
    // The red value is n * 40, so bmp(3) holds red 120; comparing whole files then shows which
    // source a copy came from.
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(QColor(n * 40, 0, 0));
    return Bilddatei::alsBmp24(bild);
}

class BitmapOrdnerTest : public ::testing::Test {
protected:
    // Only the project file exists at first. The bitmap folder Projekt/Anlage is absent until a
    // test or uebernehmen() creates it, which lets one test put a plain file in its place.
    BitmapOrdnerTest() { m_dir.write(QStringLiteral("Projekt/Anlage.qvx"), "{V7}\r\n"); }

    QString projekt() const { return m_dir.path() + QStringLiteral("/Projekt"); }
    BitmapOrdner ordner() const { return BitmapOrdner(projekt(), QStringLiteral("Anlage")); }

    TempDir m_dir;
};

TEST_F(BitmapOrdnerTest, CopiesAPictureAndPointsAtTheCopy)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), bmp(1));
    QString pfad = quelle;
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Anlage\\pumpe.bmp");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/pumpe.bmp")), bmp(1));
    // The stored path uses a backslash and is relative to the project; datei() resolves it to an
    // absolute path with slashes.
    EXPECT_EQ(o.datei(pfad), projekt() + QStringLiteral("/Anlage/pumpe.bmp"));
}

TEST_F(BitmapOrdnerTest, APngPictureIsCopiedAndOneNamedLikeABitmapIsNot)
{
    QImage bild(2, 2, QImage::Format_RGB888);
    bild.fill(Qt::green);
    const QString png = m_dir.file(QStringLiteral("Bilder/ein.png"));
    // QImage::save() creates no folders, so Bilder has to exist first.
    QDir().mkpath(QFileInfo(png).absolutePath());
    ASSERT_TRUE(bild.save(png, "PNG"));
    QString pfad = png;
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Anlage\\ein.png");
    const QString falsch = m_dir.file(QStringLiteral("Bilder/aus.bmp"));
    ASSERT_TRUE(bild.save(falsch, "PNG"));
    pfad = falsch;
    // The extension decides how the file is read, so PNG data named .bmp counts as no picture even
    // though it is intact.
    EXPECT_EQ(o.uebernehmen(pfad), BitmapOrdner::Fehler);
    EXPECT_EQ(pfad, falsch);
}

TEST_F(BitmapOrdnerTest, AnIdenticalFileIsUsedAndADifferentOneIsLeftAlone)
{
    // PUMPE.bmp has the bytes of its source and a name equal but for case, so it is reused under
    // its spelling on disk. motor.bmp and motor_1.bmp both differ from their source, so the copy
    // takes the next free number, motor_2.bmp, and neither is overwritten.
    m_dir.write(QStringLiteral("Projekt/Anlage/PUMPE.bmp"), bmp(1));
    m_dir.write(QStringLiteral("Projekt/Anlage/motor.bmp"), bmp(2));
    m_dir.write(QStringLiteral("Projekt/Anlage/motor_1.bmp"), bmp(3));
    QString gleich = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), bmp(1));
    QString anders = m_dir.write(QStringLiteral("Bilder/motor.bmp"), bmp(4));
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(gleich), BitmapOrdner::Uebernommen);
    EXPECT_EQ(gleich, "Anlage\\PUMPE.bmp");
    EXPECT_EQ(o.uebernehmen(anders), BitmapOrdner::Uebernommen);
    EXPECT_EQ(anders, "Anlage\\motor_2.bmp");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor.bmp")), bmp(2));
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor_1.bmp")), bmp(3));
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor_2.bmp")), bmp(4));
}

TEST_F(BitmapOrdnerTest, AMissingPictureKeepsItsPath)
{
    QString pfad = QStringLiteral("Bilder\\fehlt.bmp");
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(pfad), BitmapOrdner::Fehlt);
    EXPECT_EQ(pfad, "Bilder\\fehlt.bmp");
    EXPECT_TRUE(o.datei(pfad).isEmpty());
}

TEST_F(BitmapOrdnerTest, APictureInsideTheFolderStaysWhereItIs)
{
    // These four bytes are no picture, yet the result is Uebernommen: a file already in the folder
    // is not checked again. Only the path changes, to a backslash and the spelling found on disk.
    m_dir.write(QStringLiteral("Projekt/Anlage/ventil.jpg"), "JPEG");
    QString pfad = QStringLiteral("anlage/VENTIL.JPG");
    EXPECT_EQ(ordner().uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Anlage\\ventil.jpg");
}

TEST_F(BitmapOrdnerTest, AFailedCopyIsReportedAndKeepsThePath)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), bmp(1));
    // With a plain file of this name the folder cannot be created, so the copy fails whatever
    // rights the user has.
    m_dir.write(QStringLiteral("Projekt/Anlage"), "a file where the folder belongs");
    QStringList meldungen;
    // The handler captures the local list by reference, so the earlier handler must be back in
    // place before the test ends.
    const MsgInfoHandler vorher = setMsgInfoHandler([&](uint8_t, uint8_t, const QString &text) {
        meldungen << text;
        return w_bk;
    });
    GrafikBezug bezug(ordner(), {});
    QString pfad = quelle;
    bezug.uebernehmen(pfad);
    EXPECT_EQ(pfad, quelle);
    ASSERT_EQ(bezug.fehler().size(), 1);
    EXPECT_TRUE(bezug.fehler().first().startsWith(
        QStringLiteral("Die Bilddatei [") + quelle + QStringLiteral("] kann nicht in den Bitmapordner")));
    bezug.fehlerMelden();
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(bezug.fehler().isEmpty());
    setMsgInfoHandler(vorher);
}

TEST_F(BitmapOrdnerTest, AFileThatIsNoPictureIsReportedAndNotCopied)
{
    for (const char *name : {"Bilder/passwd", "Bilder/falsch.jpg", "Bilder/leer.bmp"}) {
        SCOPED_TRACE(name);
        // Only Bilder/leer.bmp matches this prefix and gets no bytes; the other two hold plain
        // text.
        const QString quelle = m_dir.write(QLatin1String(name), QByteArray(name).startsWith("Bilder/l") ? QByteArray() : "root:x:0:0");
        GrafikBezug bezug(ordner(), {});
        QString pfad = quelle;
        bezug.uebernehmen(pfad);
        EXPECT_EQ(pfad, quelle);
        ASSERT_EQ(bezug.fehler().size(), 1);
        EXPECT_TRUE(bezug.fehler().first().endsWith(QStringLiteral("sie ist kein lesbares Bild")));
    }
    // Two outcomes pass: no bitmap folder at all, or an empty one.
    EXPECT_FALSE(QFileInfo::exists(projekt() + QStringLiteral("/Anlage")) && !QDir(projekt() + QStringLiteral("/Anlage")).isEmpty());
}

TEST_F(BitmapOrdnerTest, WithoutAProjectFolderNothingMoves)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), bmp(5));
    QString pfad = quelle;
    // An empty project path leaves no folder to copy into; that counts as success and the path
    // stays absolute.
    EXPECT_EQ(BitmapOrdner(QString(), QString()).uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, quelle);
}

TEST_F(BitmapOrdnerTest, AnchoringMakesOnlyARelativePathToAnExistingFileAbsolute)
{
    m_dir.write(QStringLiteral("Projekt/Anlage/pumpe.bmp"), bmp(6));
    const QString aussen = m_dir.write(QStringLiteral("Bilder/ventil.bmp"), bmp(7));
    const QString pumpe = projekt() + QStringLiteral("/Anlage/pumpe.bmp");
    struct Fall {
        const char *name;
        QString pfad, danach;
    };
    // A hit takes the spelling on disk, so anlage\PUMPE.BMP ends in Anlage/pumpe.bmp; a path with
    // no file behind it stays relative.
    const Fall faelle[] = {
        {"relative", QStringLiteral("Anlage\\pumpe.bmp"), pumpe},
        {"otherCase", QStringLiteral("anlage\\PUMPE.BMP"), pumpe},
        {"absolute", aussen, aussen},
        {"missing", QStringLiteral("Anlage\\fehlt.bmp"), QStringLiteral("Anlage\\fehlt.bmp")},
        {"empty", QString(), QString()},
    };
    for (const Fall &fall : faelle) {
        QString pfad = fall.pfad;
        ordner().verankern(pfad);
        EXPECT_EQ(pfad, fall.danach) << fall.name;
    }
    // An anchored path is copied into another project's bitmap folder.
    QString pfad = QStringLiteral("Anlage\\pumpe.bmp");
    ordner().verankern(pfad);
    BitmapOrdner neu(m_dir.path() + QStringLiteral("/Neu"), QStringLiteral("Kopie"));
    // Neither Neu nor Neu/Kopie exists beforehand; taking over the picture creates both.
    EXPECT_EQ(neu.uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Kopie\\pumpe.bmp");
    EXPECT_EQ(m_dir.read(QStringLiteral("Neu/Kopie/pumpe.bmp")), bmp(6));
}

} // namespace
