#include "BitmapOrdner.h"

#include "GrafikBezug.h"
#include "MsgInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

class BitmapOrdnerTest : public ::testing::Test {
protected:
    BitmapOrdnerTest() { m_dir.write(QStringLiteral("Projekt/Anlage.qvx"), "{V7}\r\n"); }

    QString projekt() const { return m_dir.path() + QStringLiteral("/Projekt"); }
    BitmapOrdner ordner() const { return BitmapOrdner(projekt(), QStringLiteral("Anlage")); }

    TempDir m_dir;
};

TEST_F(BitmapOrdnerTest, CopiesAPictureAndPointsAtTheCopy)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), "BM-eins");
    QString pfad = quelle;
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Anlage\\pumpe.bmp");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/pumpe.bmp")), "BM-eins");
    EXPECT_EQ(o.datei(pfad), projekt() + QStringLiteral("/Anlage/pumpe.bmp"));
}

TEST_F(BitmapOrdnerTest, AnIdenticalFileIsUsedAndADifferentOneIsLeftAlone)
{
    m_dir.write(QStringLiteral("Projekt/Anlage/PUMPE.bmp"), "BM-eins");
    m_dir.write(QStringLiteral("Projekt/Anlage/motor.bmp"), "BM-alt");
    m_dir.write(QStringLiteral("Projekt/Anlage/motor_1.bmp"), "BM-auch-alt");
    QString gleich = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), "BM-eins");
    QString anders = m_dir.write(QStringLiteral("Bilder/motor.bmp"), "BM-neu");
    BitmapOrdner o = ordner();
    EXPECT_EQ(o.uebernehmen(gleich), BitmapOrdner::Uebernommen);
    EXPECT_EQ(gleich, "Anlage\\PUMPE.bmp");
    EXPECT_EQ(o.uebernehmen(anders), BitmapOrdner::Uebernommen);
    EXPECT_EQ(anders, "Anlage\\motor_2.bmp");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor.bmp")), "BM-alt");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor_1.bmp")), "BM-auch-alt");
    EXPECT_EQ(m_dir.read(QStringLiteral("Projekt/Anlage/motor_2.bmp")), "BM-neu");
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
    m_dir.write(QStringLiteral("Projekt/Anlage/ventil.jpg"), "JPEG");
    QString pfad = QStringLiteral("anlage/VENTIL.JPG");
    EXPECT_EQ(ordner().uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, "Anlage\\ventil.jpg");
}

TEST_F(BitmapOrdnerTest, AFailedCopyIsReportedAndKeepsThePath)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), "BM-eins");
    m_dir.write(QStringLiteral("Projekt/Anlage"), "a file where the folder belongs");
    QStringList meldungen;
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

TEST_F(BitmapOrdnerTest, WithoutAProjectFolderNothingMoves)
{
    const QString quelle = m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), "BM");
    QString pfad = quelle;
    EXPECT_EQ(BitmapOrdner(QString(), QString()).uebernehmen(pfad), BitmapOrdner::Uebernommen);
    EXPECT_EQ(pfad, quelle);
}

} // namespace
