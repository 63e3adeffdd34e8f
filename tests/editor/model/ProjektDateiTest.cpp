#include "ProjektDatei.h"

#include "Meldungen.h"
#include "Schreibschutz.h"
#include "TempDir.h"
#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tKopf.h"
#include "tProjekt.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "SafeFile.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::unique_ptr<tProjekt> beispiel(const QString &datei)
{
    auto p = std::make_unique<tProjekt>();
    p->filename = datei;
    p->Kopfdaten = std::make_unique<tKopf>();
    p->Kopfdaten->ProjektName = QStringLiteral("Ελληνικά 中文 -Picture( ;)");
    for (uint16_t n = 1; n <= 3; ++n) {
        p->variablen.push_back(std::make_unique<tVariable>(QStringLiteral("Var %1 \"x\";)").arg(n)));
        p->variablen.back()->VariablenIndex = n;
        p->variablen.back()->adresse = 1000u * n;
    }
    p->tasten.push_back(std::make_unique<tTaste>());
    p->tasten.back()->FunkValue = QStringLiteral("-Variable(9;)");
    return p;
}

class ProjektDateiTest : public ::testing::Test {
protected:
    QString datei(const QString &name = QStringLiteral("Anlage.qvx")) const { return m_dir.file(name); }

    TempDir m_dir;
    Meldungen m_meldungen;
};

TEST_F(ProjektDateiTest, ASavedProjectLoadsAndSavesToTheSameBytes)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray erstes = m_dir.read("Anlage.qvx");
    ASSERT_TRUE(erstes.startsWith("{V7}\r\n"));
    EXPECT_FALSE(erstes.startsWith("\xEF\xBB\xBF"));

    auto q = ProjektDatei::laden(datei());
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->veraendert);
    EXPECT_EQ(q->filename, datei());
    EXPECT_EQ(q->Kopfdaten->ProjektName, p->Kopfdaten->ProjektName);
    q->filename = datei("Kopie.qvx");
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    EXPECT_EQ(m_dir.read("Kopie.qvx"), erstes);
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(ProjektDateiTest, TheReaderAcceptsLineFeedsAndAByteOrderMark)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray crlf = m_dir.read("Anlage.qvx");
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    const std::pair<const char *, QByteArray> faelle[] = {
        {"LF.qvx", lf},
        {"BOM.qvx", "\xEF\xBB\xBF" + crlf},
        {"BOMLF.qvx", "\xEF\xBB\xBF" + lf},
        {"ohneEnde.qvx", crlf.chopped(2)},
    };
    for (const auto &[name, inhalt] : faelle) {
        m_dir.write(name, inhalt);
        auto q = ProjektDatei::laden(datei(name));
        ASSERT_TRUE(q) << name;
        q->filename = datei("neu.qvx");
        ASSERT_TRUE(ProjektDatei::speichern(*q));
        EXPECT_EQ(m_dir.read("neu.qvx"), crlf) << name;
    }
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(ProjektDateiTest, SavingKeepsThePreviousFileAsBackup)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray erstes = m_dir.read("Anlage.qvx");
    EXPECT_FALSE(QFile::exists(datei("Anlage.BAK")));
    EXPECT_TRUE(QFileInfo(datei("Anlage")).isDir());
    EXPECT_EQ(p->BMPVerzeichnis, "Anlage");

    p->variablen.front()->VariablenName = QStringLiteral("zweiter Stand");
    p->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_FALSE(p->veraendert);
    EXPECT_EQ(m_dir.read("Anlage.BAK"), erstes);
    const QByteArray zweites = m_dir.read("Anlage.qvx");
    EXPECT_NE(zweites, erstes);

    ASSERT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_EQ(m_dir.read("Anlage.BAK"), zweites);
    EXPECT_FALSE(QFile::exists(datei("Anlage.$$$")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ProjektDateiTest, NamesBesideTheProjectFile)
{
    EXPECT_EQ(ProjektDatei::tempName("/p/Anlage.qvx"), "/p/Anlage.$$$");
    EXPECT_EQ(ProjektDatei::bakName("/p/Anlage.qvx"), "/p/Anlage.BAK");
    EXPECT_EQ(ProjektDatei::bmpVerzeichnis("/p/Anlage.qvx"), "Anlage");
    EXPECT_EQ(ProjektDatei::tempName("/p.d/Anlage.v2.qvx"), "/p.d/Anlage.v2.$$$");
    EXPECT_EQ(ProjektDatei::bmpVerzeichnis("/p/Anlage.v2.qvx"), "Anlage.v2");
    EXPECT_EQ(ProjektDatei::bakName("Anlage"), "Anlage.BAK");
}

TEST_F(ProjektDateiTest, AFailedWriteKeepsTheOldFileAndTheProjectChanged)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray alt = m_dir.read("Anlage.qvx");

    // The temporary name is taken by a folder, so the new text cannot be written.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Anlage.$$$"));
    p->variablen.front()->VariablenName = QStringLiteral("neu");
    p->veraendert = true;
    EXPECT_FALSE(ProjektDatei::speichern(*p));
    EXPECT_TRUE(p->veraendert);
    EXPECT_EQ(m_dir.read("Anlage.qvx"), alt);
    EXPECT_FALSE(QFile::exists(datei("Anlage.BAK")));
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_EQ(m_meldungen.liste[0].art, MsgFehler);
    EXPECT_TRUE(m_meldungen.liste[0].text.startsWith("Projekt konnte nicht gespeichert werden !#"));
    EXPECT_TRUE(m_meldungen.liste[0].text.contains("Anlage.$$$"));
}

TEST_F(ProjektDateiTest, APictureThatCannotBeCopiedMakesTheSaveIncompleteAndKeepsItsPath)
{
    const QString bild = m_dir.file("Bilder/ventil.bmp");
    QDir().mkpath(m_dir.file("Bilder"));
    QImage rot(4, 4, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(bild, "BMP"));
    auto p = beispiel(datei());
    p->Grafiklisten.push_back(std::make_unique<tGrafikliste>());
    p->Grafiklisten.back()->Items.push_back(std::make_unique<tGrafikItem>());
    p->Grafiklisten.back()->Items.back()->ObjektName = bild;
    QDir().mkpath(m_dir.file("Anlage"));
    {
        const Schreibschutz schutz(m_dir.file("Anlage"));
        EXPECT_FALSE(ProjektDatei::speichern(*p));
    }
    EXPECT_TRUE(p->veraendert);
    ASSERT_EQ(m_meldungen.liste.size(), 1u) << m_meldungen.texte().join('\n').toStdString();
    EXPECT_EQ(m_meldungen.liste[0].art, MsgFehler);
    EXPECT_TRUE(m_meldungen.liste[0].text.startsWith("Projekt unvollständig gesichert")) << m_meldungen.liste[0].text.toStdString();
    EXPECT_TRUE(m_meldungen.liste[0].text.contains(bild));
    // The file is written and names the picture where it is.
    EXPECT_EQ(p->Grafiklisten.back()->Items.back()->ObjektName, bild);
    QFile gespeichert(datei());
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(gespeichert.readAll());
    // (the record text doubles the slash)
    EXPECT_TRUE(text.contains(QString(bild).replace('/', QStringLiteral("//")))) << text.toStdString();
    EXPECT_TRUE(QDir(m_dir.file("Anlage")).isEmpty());

    // With the folder writable again the next save is complete.
    m_meldungen.liste.clear();
    EXPECT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_TRUE(m_meldungen.liste.empty());
    EXPECT_EQ(p->Grafiklisten.back()->Items.back()->ObjektName, "Anlage\\ventil.bmp");
    EXPECT_FALSE(p->veraendert);
}

// A picture missing where the project is is never taken from the folder a
// Save As goes to: with another project's file of that name there the Save
// As stops naming it; elsewhere the path stays and the picture is named.
TEST_F(ProjektDateiTest, SaveAsNeverFillsAMissingPictureFromTheNewFolder)
{
    QDir().mkpath(m_dir.file("alt"));
    QDir().mkpath(m_dir.file("fremd/Anlage"));
    QDir().mkpath(m_dir.file("leer"));
    QImage blau(4, 4, QImage::Format_RGB32);
    blau.fill(Qt::blue);
    ASSERT_TRUE(blau.save(m_dir.file("fremd/Anlage/stoerung.bmp"), "BMP"));
    auto p = beispiel(m_dir.file("alt/Anlage.qvx"));
    p->Grafiklisten.push_back(std::make_unique<tGrafikliste>());
    p->Grafiklisten.back()->Items.push_back(std::make_unique<tGrafikItem>());
    p->Grafiklisten.back()->Items.back()->ObjektName = QStringLiteral("Anlage\\stoerung.bmp");

    EXPECT_FALSE(ProjektDatei::speichernUnter(*p, m_dir.file("fremd/Neu.qvx")));
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_TRUE(m_meldungen.liste[0].text.contains("Anlage\\stoerung.bmp")) << m_meldungen.liste[0].text.toStdString();
    EXPECT_EQ(p->filename, m_dir.file("alt/Anlage.qvx"));
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("fremd/Neu.qvx")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("fremd/Neu")));

    m_meldungen.liste.clear();
    ASSERT_TRUE(ProjektDatei::speichernUnter(*p, m_dir.file("leer/Neu.qvx")));
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_EQ(m_meldungen.liste[0].art, MsgWarnung);
    EXPECT_TRUE(m_meldungen.liste[0].text.contains("\"Anlage\\stoerung.bmp\"")) << m_meldungen.liste[0].text.toStdString();
    EXPECT_EQ(p->Grafiklisten.back()->Items.back()->ObjektName, "Anlage\\stoerung.bmp");
    EXPECT_TRUE(QDir(m_dir.file("leer/Neu")).isEmpty());
}

// A plain save of a project whose pictures are missing (a file deleted, a
// path pasted from elsewhere) writes the file and names them, as the open
// does; a save with every picture there says nothing.
TEST_F(ProjektDateiTest, APlainSaveNamesTheMissingPictures)
{
    auto p = beispiel(datei());
    p->Grafiklisten.push_back(std::make_unique<tGrafikliste>());
    for (const QString &bild : {QStringLiteral("Anlage\\stoerung.bmp"), m_dir.file("weg/ventil.bmp")}) {
        p->Grafiklisten.back()->Items.push_back(std::make_unique<tGrafikItem>());
        p->Grafiklisten.back()->Items.back()->ObjektName = bild;
    }
    p->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_FALSE(p->veraendert);
    ASSERT_EQ(m_meldungen.liste.size(), 1u) << m_meldungen.texte().join('\n').toStdString();
    EXPECT_EQ(m_meldungen.liste[0].art, MsgWarnung);
    const QString text = m_meldungen.liste[0].text;
    EXPECT_TRUE(text.startsWith("Diese Bilddateien des Projekts fehlen")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Anlage\\stoerung.bmp\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("ventil.bmp")) << text.toStdString();
    EXPECT_TRUE(m_dir.read("Anlage.qvx").contains("stoerung.bmp"));

    m_meldungen.liste.clear();
    p->Grafiklisten.back()->Items.clear();
    p->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    EXPECT_TRUE(m_meldungen.liste.empty()) << m_meldungen.texte().join('\n').toStdString();
}

TEST_F(ProjektDateiTest, AFolderThatCannotExistIsReported)
{
    m_dir.write("Datei", "kein Ordner");
    auto p = beispiel(datei("Datei/Anlage.qvx"));
    p->veraendert = false;
    EXPECT_FALSE(ProjektDatei::speichern(*p));
    EXPECT_TRUE(p->veraendert);
    EXPECT_EQ(m_dir.read("Datei"), "kein Ordner");
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_EQ(m_meldungen.liste[0].art, MsgFehler);
}

TEST_F(ProjektDateiTest, AProjectWithoutAFileNameIsNotSaved)
{
    tProjekt p;
    EXPECT_FALSE(ProjektDatei::speichern(p));
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(ProjektDateiTest, AFileInNoKnownFormatGivesNoProject)
{
    m_dir.write("alt.qvx", "; ---\r\n[Head]\r\n");
    m_dir.write("fremd.qvx", "Hallo\r\n-Variable(1;2;\"Word\";2;1;\"x\";False;0;False)\r\n");
    m_dir.write("leer.qvx", "");
    EXPECT_FALSE(ProjektDatei::laden(datei("alt.qvx")));
    EXPECT_FALSE(ProjektDatei::laden(datei("fremd.qvx")));
    EXPECT_FALSE(ProjektDatei::laden(datei("leer.qvx")));
    EXPECT_FALSE(ProjektDatei::laden(datei("fehlt.qvx")));
    EXPECT_EQ(m_meldungen.texte(),
              (QStringList{"Projektdatei fehlerhaft oder kein QVX-Zorv-pro Projekt,#Laden abgebrochen !",
                           "Projektdatei fehlerhaft oder kein QVX-Zorv-pro Projekt,#Laden abgebrochen !",
                           "Projektdatei fehlerhaft oder kein QVX-Zorv-pro Projekt,#Laden abgebrochen !",
                           "Datei kann nicht geöffnet werden - keine QVX-Zorv-pro Projekt-File !"}));
    EXPECT_EQ(ProjektDatei::format(datei("alt.qvx")), ProjektDatei::Format::Abschnitte);
    EXPECT_EQ(ProjektDatei::format(datei("fremd.qvx")), ProjektDatei::Format::Unbekannt);
    EXPECT_EQ(ProjektDatei::format(datei("fehlt.qvx")), ProjektDatei::Format::Unlesbar);
}

TEST_F(ProjektDateiTest, ADamagedLineIsReportedAndTheRestLoads)
{
    m_dir.write("Anlage.qvx", "{V7}\r\n"
                              "; Kommentar\r\n"
                              "-Variable(1;5,x;\"Word\";2;1;\"kaputt\";False;0;False)\r\n"
                              "-Variable(2;5;\"Word\";2;1;\"gut\";False;0;False)\r\n");
    auto q = ProjektDatei::laden(datei());
    ASSERT_TRUE(q);
    ASSERT_EQ(q->variablen.size(), 1u);
    EXPECT_EQ(q->variablen[0]->VariablenName, "gut");
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_TRUE(m_meldungen.liste[0].text.endsWith("#Zeile 3: fehlerhafter Datensatz übersprungen"));
}

// A Windows tool's "Störung" (ö as the byte F6) is named and kept: the
// save writes the letter, never U+FFFD.
TEST_F(ProjektDateiTest, ALineThatIsNoUtf8IsNamedAndItsLettersKept)
{
    m_dir.write("Anlage.qvx", "{V7}\r\n"
                              "-Variable(1;5;\"Word\";2;1;\"gut ä\";False;0;False)\r\n"
                              "-Variable(2;5;\"Word\";2;1;\"St\xF6rung\";False;0;False)\r\n");
    auto q = ProjektDatei::laden(datei());
    ASSERT_TRUE(q);
    ASSERT_EQ(q->variablen.size(), 2u);
    EXPECT_EQ(q->variablen[0]->VariablenName, QStringLiteral("gut ä"));
    EXPECT_EQ(q->variablen[1]->VariablenName, QStringLiteral("Störung"));
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_TRUE(m_meldungen.liste[0].text.endsWith("#Zeile 3: kein UTF-8-Text, als Windows-1252 gelesen"))
        << m_meldungen.liste[0].text.toStdString();
    q->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    const QByteArray neu = m_dir.read("Anlage.qvx");
    EXPECT_TRUE(neu.contains("St\xC3\xB6rung"));
    EXPECT_FALSE(neu.contains("\xEF\xBF\xBD"));
    EXPECT_TRUE(m_dir.read("Anlage.BAK").contains("St\xF6rung"));
}

// A whole file a Windows tool wrote (BOM, CR LF, a letter on every line):
// each letter is kept, UTF-8 beside a Windows-1252 byte on one line stays
// UTF-8, a byte Windows-1252 leaves undefined is kept as its control
// character, and the open names the first lines and counts the rest.
TEST_F(ProjektDateiTest, AWindowsFileKeepsEveryLetterAndTheOpenNamesAFewLines)
{
    QByteArray inhalt("\xEF\xBB\xBF{V7}\r\n");
    inhalt += "-Variable(1;5;\"Word\";2;1;\"gr\xC3\xBC\xDF \xF6\";False;0;False)\r\n";
    inhalt += "-Variable(2;5;\"Word\";2;1;\"a\x81" "b\x8D" "c\";False;0;False)\r\n";
    for (int n = 3; n <= 30; ++n)
        inhalt += "-Variable(" + QByteArray::number(n) + ";5;\"Word\";2;1;\"T\xFCr " + QByteArray::number(n)
                  + "\";False;0;False)\r\n";
    m_dir.write("Anlage.qvx", inhalt);
    auto q = ProjektDatei::laden(datei());
    ASSERT_TRUE(q);
    ASSERT_EQ(q->variablen.size(), 30u);
    EXPECT_EQ(q->variablen[0]->VariablenName, QStringLiteral("grüß ö"));
    EXPECT_EQ(q->variablen[1]->VariablenName, QStringLiteral("a\u0081b\u008Dc"));
    EXPECT_EQ(q->variablen[29]->VariablenName, QStringLiteral("Tür 30"));
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    const QStringList zeilen = m_meldungen.liste[0].text.split('#');
    EXPECT_TRUE(zeilen.contains("Zeile 2: kein UTF-8-Text, als Windows-1252 gelesen")) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen.contains("Zeile 21: kein UTF-8-Text, als Windows-1252 gelesen")) << zeilen.join('\n').toStdString();
    EXPECT_FALSE(zeilen.contains("Zeile 22: kein UTF-8-Text, als Windows-1252 gelesen"));
    EXPECT_TRUE(zeilen.contains("... und 10 weitere Zeilen als Windows-1252 gelesen")) << zeilen.join('\n').toStdString();
    EXPECT_LE(zeilen.size(), 23);
    q->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    const QByteArray neu = m_dir.read("Anlage.qvx");
    EXPECT_TRUE(neu.contains("gr\xC3\xBC\xC3\x9F \xC3\xB6"));
    EXPECT_TRUE(neu.contains("a\xC2\x81" "b\xC2\x8D" "c"));
    EXPECT_FALSE(neu.contains("\xEF\xBF\xBD"));
}

// The saved file keeps the mode of the file it replaces, for Save and for
// Save As over it; a leftover temporary link is replaced, its target
// untouched.
TEST_F(ProjektDateiTest, TheSavedFileKeepsTheModeAndNeverWritesThroughALeftoverLink)
{
    for (const int modus : {0600, 0640}) {
        auto p = beispiel(datei());
        ASSERT_TRUE(ProjektDatei::speichern(*p));
        ASSERT_EQ(::chmod(QFile::encodeName(datei()).constData(), mode_t(modus)), 0);
        m_dir.write("fremd.txt", "fremd");
        QFile::remove(datei("Anlage.$$$"));
        ASSERT_TRUE(QFile::link(datei("fremd.txt"), datei("Anlage.$$$")));
        p->veraendert = true;
        ASSERT_TRUE(ProjektDatei::speichern(*p));
        EXPECT_EQ(qvx::SafeFile::permissionBits(datei()), modus);
        EXPECT_FALSE(QFileInfo(datei()).isSymLink());
        EXPECT_EQ(m_dir.read("fremd.txt"), "fremd");
        EXPECT_FALSE(QFileInfo::exists(datei("Anlage.$$$")) || QFileInfo(datei("Anlage.$$$")).isSymLink());

        // Save As of another project over it.
        m_dir.write("Zweit.qvx", "{V7}\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(datei("Zweit.qvx")).constData(), mode_t(modus)), 0);
        auto q = beispiel(datei("quelle.qvx"));
        ASSERT_TRUE(ProjektDatei::speichernUnter(*q, datei("Zweit.qvx")));
        EXPECT_EQ(qvx::SafeFile::permissionBits(datei("Zweit.qvx")), modus);
        QFile::remove(datei("Zweit.qvx"));
        QFile::remove(datei());
    }
    EXPECT_TRUE(m_meldungen.liste.empty());
}

// A project file that is a link (to a shared folder, a versioned copy) is
// saved where the link leads, as every other file the programs write: the
// link stays, its target gets the new text and its backup beside it.
TEST_F(ProjektDateiTest, SavingThroughALinkWritesItsTargetAndKeepsTheLink)
{
    QDir().mkpath(m_dir.file("ablage"));
    auto p = beispiel(m_dir.file("ablage/Anlage.qvx"));
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray alt = m_dir.read("ablage/Anlage.qvx");
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.file("ablage/Anlage.qvx")).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(m_dir.file("ablage/Anlage.qvx"), datei()));

    auto q = ProjektDatei::laden(datei());
    ASSERT_TRUE(q);
    q->variablen.front()->VariablenName = QStringLiteral("neu");
    q->veraendert = true;
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    EXPECT_TRUE(QFileInfo(datei()).isSymLink());
    EXPECT_TRUE(m_dir.read("ablage/Anlage.qvx").contains("\"neu\""));
    EXPECT_EQ(qvx::SafeFile::permissionBits(m_dir.file("ablage/Anlage.qvx")), 0640);
    EXPECT_EQ(m_dir.read("ablage/Anlage.BAK"), alt);
    EXPECT_FALSE(QFileInfo(m_dir.file("ablage/Anlage.BAK")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(datei("Anlage.BAK")) || QFileInfo(datei("Anlage.BAK")).isSymLink());
    EXPECT_TRUE(m_meldungen.liste.empty()) << m_meldungen.texte().join('\n').toStdString();
}

// A project file made read-only (a released version) is not replaced by a
// save: it fails with the system's reason and the file stays as it was.
TEST_F(ProjektDateiTest, AReadOnlyProjectFileIsNotReplaced)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray alt = m_dir.read("Anlage.qvx");
    p->variablen.front()->VariablenName = QStringLiteral("neu");
    p->veraendert = true;
    {
        const Schreibschutz schutz(datei());
        EXPECT_FALSE(ProjektDatei::speichern(*p));
    }
    EXPECT_EQ(m_dir.read("Anlage.qvx"), alt);
    EXPECT_TRUE(p->veraendert);
    ASSERT_EQ(m_meldungen.liste.size(), 1u);
    EXPECT_TRUE(m_meldungen.liste[0].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))))
        << m_meldungen.liste[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(datei("Anlage.$$$")));
}

TEST_F(ProjektDateiTest, TheCheckReportGoesToTheInstalledTarget)
{
    QStringList bericht;
    const CheckupZiel vorher = setCheckupZiel([&](const QString &zeile) { bericht << zeile; });
    checkup_backinfo(0, "Prüfe Variablen...");
    checkup_backinfo(2, "Taste [F1] x");
    setCheckupZiel(vorher);
    EXPECT_EQ(bericht, (QStringList{"Prüfe Variablen...", "  Taste [F1] x"}));
}

// While it lives, no file of the process may grow beyond `bytes`: a write
// past it fails with EFBIG (the signal it would raise is ignored).
class DateiGrenze {
public:
    explicit DateiGrenze(rlim_t bytes)
        : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_vorher);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~DateiGrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    DateiGrenze(const DateiGrenze &) = delete;
    DateiGrenze &operator=(const DateiGrenze &) = delete;

private:
    rlimit m_vorher {};
    void (*m_signal)(int);
};

TEST_F(ProjektDateiTest, LinesAreWrittenAsUtf8WithCarriageReturnAndLineFeed)
{
    ProjektTextDatei &textdatei = projekt_textdatei();
    ASSERT_TRUE(textdatei.oeffnenSchreiben(datei("zeilen.txt"), QString()));
    save_line_utf8("äö");
    save_line_utf8("");
    ASSERT_TRUE(textdatei.schliessen());
    EXPECT_EQ(m_dir.read("zeilen.txt"), "\xC3\xA4\xC3\xB6\r\n\r\n");
    ASSERT_TRUE(textdatei.oeffnenLesen(datei("zeilen.txt")));
    EXPECT_EQ(lade_line_utf8(), QStringLiteral("äö"));
    EXPECT_EQ(lade_line_utf8(), QString());
    EXPECT_EQ(lade_line_utf8(), std::nullopt);
}

// Long lines, characters of two to four bytes after a run of ASCII, and a
// lone surrogate come out as QString::toUtf8() gives them.
TEST_F(ProjektDateiTest, EveryLineIsWrittenAsToUtf8GivesIt)
{
    const QString ascii = QStringLiteral("-ObjektKreis(\"\";0;0;0;15;1;1;4239424;1;95.5;5;95.20804206;9.24477958)");
    const QString zeilen[] = {ascii, ascii + QStringLiteral("Füllstand € 😀"), QStringLiteral("x") + QChar(0xD800) + ascii,
                              QString(5000, QLatin1Char('7'))};
    ProjektTextDatei &textdatei = projekt_textdatei();
    ASSERT_TRUE(textdatei.oeffnenSchreiben(datei("zeilen.txt"), QString()));
    QByteArray erwartet;
    for (const QString &zeile : zeilen) {
        save_line_utf8(zeile);
        erwartet += zeile.toUtf8() + "\r\n";
    }
    ASSERT_TRUE(textdatei.schliessen());
    EXPECT_EQ(m_dir.read("zeilen.txt"), erwartet);
}

// A write the system refuses is told by the system's reason, whether it
// fails at once or only when the file is closed.
TEST_F(ProjektDateiTest, AFailedWriteIsToldByTheSystemsReason)
{
    ProjektTextDatei &textdatei = projekt_textdatei();
    {
        // Files of this process may hold 4 bytes: the next byte is refused.
        const DateiGrenze grenze(4);
        ASSERT_TRUE(textdatei.oeffnenSchreiben(datei("voll.txt"), QString()));
        save_line_utf8(QStringLiteral("{V7}"));
        EXPECT_FALSE(textdatei.schliessen());
        EXPECT_EQ(textdatei.fehlerText(), QString::fromLocal8Bit(std::strerror(EFBIG)));

        // A long text fails while it is written; the lines after it go nowhere.
        ASSERT_TRUE(textdatei.oeffnenSchreiben(datei("voll.txt"), QString()));
        for (int i = 0; i < 2000; ++i)
            save_line_utf8(QString(100, QLatin1Char('x')));
        EXPECT_FALSE(textdatei.schliessen());
        EXPECT_EQ(textdatei.fehlerText(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    }

    EXPECT_FALSE(textdatei.oeffnenSchreiben(datei("fehlt/zeilen.txt"), QString()));
    EXPECT_EQ(textdatei.fehlerText(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(textdatei.schliessen());

    // A good file after them is written whole, with no error left over.
    ASSERT_TRUE(textdatei.oeffnenSchreiben(datei("zeilen.txt"), QString()));
    save_line_utf8(QStringLiteral("gut"));
    ASSERT_TRUE(textdatei.schliessen());
    EXPECT_TRUE(textdatei.fehlerText().isEmpty());
    EXPECT_EQ(m_dir.read("zeilen.txt"), "gut\r\n");
}

} // namespace

namespace {

// Saves `p` in a child process that is killed before its file operation
// number `halt` (counted from 1); false when the save ended before it.
bool speichernBisAbbruch(tProjekt &p, int halt)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        int schritt = 0;
        qvx::SafeFile::setStepHook([&] {
            if (++schritt == halt)
                ::raise(SIGKILL);
        });
        ::_exit(ProjektDatei::speichern(p) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    return WIFSIGNALED(status);
}

} // namespace

TEST_F(ProjektDateiTest, AKillAtAnyStepOfTheSaveLeavesTheOldOrTheNewFileWholeUnderItsName)
{
    auto p = beispiel(datei());
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray alt = m_dir.read("Anlage.qvx");
    p->variablen.front()->VariablenName = QStringLiteral("neuer Stand");
    p->filename = datei("Vorlage.qvx");
    ASSERT_TRUE(ProjektDatei::speichern(*p));
    const QByteArray neu = m_dir.read("Vorlage.qvx");
    ASSERT_NE(neu, alt);
    p->filename = datei();

    int schritte = 0;
    for (int halt = 1; halt < 20; ++halt) {
        SCOPED_TRACE(halt);
        // Every round starts from the old file and a backup of an older one.
        ASSERT_TRUE(qvx::SafeFile::write(datei(), alt));
        ASSERT_TRUE(qvx::SafeFile::write(datei("Anlage.BAK"), "noch älter"));
        const bool abgebrochen = speichernBisAbbruch(*p, halt);
        const QByteArray jetzt = m_dir.read("Anlage.qvx");
        EXPECT_TRUE(jetzt == alt || jetzt == neu);
        if (!abgebrochen) {
            EXPECT_EQ(jetzt, neu);
            EXPECT_EQ(m_dir.read("Anlage.BAK"), alt);
            schritte = halt - 1;
            break;
        }
    }
    // Making the temporary file new, removing the backup, keeping the old
    // file as backup, the rename, the folder sync.
    EXPECT_EQ(schritte, 5);
}
