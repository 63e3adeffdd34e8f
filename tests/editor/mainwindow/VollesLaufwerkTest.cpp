// Saving onto a file system that is full or read-only: a small tmpfs of its
// own, mounted in a mount namespace of the test's child process. The box
// names the system's reason, the old file stays whole, nothing of the failed
// save is left, and the next save after space is freed goes through.
#include "HauptFensterUmgebung.h"

#include "tBild.h"         // editor/objects
#include "tObjektBitmap.h" // editor/objects

#include "ProjektDatei.h" // editor/model
#include "tKopf.h"        // editor/model
#include "tProjekt.h"     // editor/model

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

const char *const OrdnerVariable = "QVX_VOLLES_LAUFWERK";

QString systemtext(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Every file and folder below `ordner`, by its path there.
QStringList alles(const QString &ordner)
{
    QStringList namen;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        namen << QDir(ordner).relativeFilePath(it.next());
    namen.sort();
    return namen;
}

// Runs in the child, on the tmpfs mounted at QVX_VOLLES_LAUFWERK: a project
// "Alt/Anlage.qvx" with a picture from outside, saved once while there is room.
class VollesLaufwerk : public ::testing::Test {
protected:
    void SetUp() override
    {
        laufwerk = qEnvironmentVariable(OrdnerVariable);
        if (laufwerk.isEmpty())
            GTEST_SKIP() << "runs only in the namespace of SavingOntoAFullOrReadOnlyFileSystem";
        QImage bild(12, 8, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(aussen.file(QStringLiteral("ventil.bmp")), "BMP"));
        fenster.Neu1->trigger();
        auto b = std::make_unique<tBild>();
        b->bildnummer = 1;
        b->Bildname = QStringLiteral("Start");
        auto bitmap = std::make_unique<tObjektBitmap>();
        bitmap->BMPFileName = aussen.file(QStringLiteral("ventil.bmp"));
        bitmap->platzieren(10, 10, 40, 30);
        b->bildobjekte.push_back(std::move(bitmap));
        projekt().Bilder.push_back(std::move(b));
        for (const char *ordner : {"Alt", "Neu", "Fremd/Kopie"})
            ASSERT_TRUE(QDir().mkpath(pfad(ordner)));
        // Another project's bitmap folder, holding a different picture of that name.
        QFile fremd(pfad("Fremd/Kopie/ventil.bmp"));
        ASSERT_TRUE(fremd.open(QIODevice::WriteOnly) && fremd.write("das Bild eines anderen Projekts") > 0);
        fremd.close();
        projekt().filename = pfad("Alt/Anlage.qvx");
        ASSERT_TRUE(fenster.TB_SaveClick());
        ASSERT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
        alteDatei = lesen(pfad("Alt/Anlage.qvx"));
        vorher = alles(laufwerk);
        projekt().Kopfdaten->ProjektName = QStringLiteral("Geändert");
        projekt().veraendert = true;
    }

    // The cases share the file system: each leaves it empty and writable.
    void TearDown() override
    {
        if (laufwerk.isEmpty())
            return;
        const QByteArray ordner = QFile::encodeName(laufwerk);
        ::mount(nullptr, ordner.constData(), nullptr, MS_REMOUNT, nullptr);
        for (const QFileInfo &eintrag : QDir(laufwerk).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (eintrag.isDir())
                QDir(eintrag.filePath()).removeRecursively();
            else
                QFile::remove(eintrag.filePath());
    }

    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    QString pfad(const char *name) const { return laufwerk + u'/' + QString::fromUtf8(name); }
    static QByteArray lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Fills the file system up to its last byte, but for `frei` pages.
    void fuellen(int frei = 0)
    {
        QFile f(pfad("Fueller"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size()) {
        }
        f.close();
        for (int i = 0; i < frei; ++i)
            ASSERT_TRUE(f.resize(f.size() - 4096));
    }
    // The one message of the last step, then forgotten.
    QString meldung()
    {
        EXPECT_EQ(umgebung.meldungen.size(), 1) << umgebung.meldungen.join('\n').toStdString();
        const QString text = umgebung.meldungen.value(0);
        umgebung.meldungen.clear();
        return text;
    }
    // The old file is whole, the project still names it and is marked changed,
    // and nothing but the filler was added to the file system.
    void nichtsGeschehen(const char *schritt)
    {
        SCOPED_TRACE(schritt);
        EXPECT_EQ(lesen(pfad("Alt/Anlage.qvx")), alteDatei);
        EXPECT_EQ(projekt().filename, pfad("Alt/Anlage.qvx"));
        EXPECT_TRUE(projekt().veraendert);
        QStringList jetzt = alles(laufwerk);
        jetzt.removeAll(QStringLiteral("Fueller"));
        EXPECT_EQ(jetzt, vorher);
    }
    void saveAsNach(const char *datei)
    {
        dateiWaehlen(pfad(datei));
        EXPECT_FALSE(fenster.Speichernunter2Click());
    }

    QString laufwerk;
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    TempDir aussen;
    QByteArray alteDatei;
    QStringList vorher;
};

void grundGenannt(const QString &meldung, const QString &datei, int code)
{
    EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(datei) + QStringLiteral(": ") + systemtext(code)))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("Unbekannter Fehler"))) << meldung.toStdString();
}

// What a Save As that wrote nothing says of the project.
void saveAsGemeldet(const QString &meldung)
{
    EXPECT_TRUE(meldung.contains(QStringLiteral("bleibt nichts zurück."))) << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Das Projekt behält seinen bisherigen Namen und seine Datei.")))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("bisherige Datei bleibt"))) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("unvollständig gesichert"))) << meldung.toStdString();
}

} // namespace

TEST_F(VollesLaufwerk, SaveSaveAsAndQuitNameTheLackOfSpaceAndLeaveNothingBehind)
{
    fuellen();
    // Plain save.
    EXPECT_FALSE(fenster.TB_SaveClick());
    QString text = meldung();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Projekt konnte nicht gespeichert werden !#"))) << text.toStdString();
    grundGenannt(text, pfad("Alt/Anlage.$$$"), ENOSPC);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Die bisherige Datei bleibt unverändert."))) << text.toStdString();
    nichtsGeschehen("save");

    // Save As: the picture does not fit into the new bitmap folder.
    saveAsNach("Neu/Kopie.qvx");
    text = meldung();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Projekt nicht gespeichert: nicht jedes Bild"))) << text.toStdString();
    EXPECT_TRUE(text.contains(systemtext(ENOSPC))) << text.toStdString();
    saveAsGemeldet(text);
    nichtsGeschehen("save as, picture");

    // Quit with save (both questions answered Ja): the box of the plain save,
    // and the editor stays open with the work.
    umgebung.antworten = {j_bk, j_bk};
    fenster.show();
    EXPECT_FALSE(fenster.close());
    EXPECT_TRUE(fenster.isVisible());
    ASSERT_EQ(umgebung.meldungen.size(), 3) << umgebung.meldungen.join('\n').toStdString();
    text = umgebung.meldungen.back();
    umgebung.meldungen.clear();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Projekt konnte nicht gespeichert werden !#"))) << text.toStdString();
    grundGenannt(text, pfad("Alt/Anlage.$$$"), ENOSPC);
    nichtsGeschehen("quit");
}

TEST_F(VollesLaufwerk, ASaveAsWhosePicturesFitButNotItsFileTakesItsCopiesAway)
{
    // One page free: the picture copy takes it, the project file finds none.
    for (const char *ziel : {"Neu/Kopie.qvx", "Fremd/Kopie.qvx"}) {
        SCOPED_TRACE(ziel);
        QFile::remove(pfad("Fueller"));
        fuellen(1);
        saveAsNach(ziel);
        const QString text = meldung();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Projekt konnte nicht gespeichert werden !#"))) << text.toStdString();
        grundGenannt(text, ProjektDatei::tempName(pfad(ziel)), ENOSPC);
        saveAsGemeldet(text);
        nichtsGeschehen(ziel);
    }
    // The other project's picture is as it was; the copy "ventil_1.bmp" is gone.
    EXPECT_EQ(lesen(pfad("Fremd/Kopie/ventil.bmp")), QByteArray("das Bild eines anderen Projekts"));
    EXPECT_FALSE(QFileInfo::exists(pfad("Fremd/Kopie/ventil_1.bmp")));
}

TEST_F(VollesLaufwerk, TheNextSaveAfterSpaceIsFreedSucceeds)
{
    fuellen();
    EXPECT_FALSE(fenster.TB_SaveClick());
    saveAsNach("Neu/Kopie.qvx");
    umgebung.meldungen.clear();
    ASSERT_TRUE(QFile::remove(pfad("Fueller")));

    EXPECT_TRUE(fenster.TB_SaveClick());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_FALSE(projekt().veraendert);
    EXPECT_TRUE(QString::fromUtf8(lesen(pfad("Alt/Anlage.qvx"))).contains(QStringLiteral("\"Geändert\"")));
    EXPECT_EQ(lesen(pfad("Alt/Anlage.BAK")), alteDatei);
    dateiWaehlen(pfad("Neu/Kopie.qvx"));
    EXPECT_TRUE(fenster.Speichernunter2Click());
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(alles(pfad("Neu")), (QStringList{"Kopie", "Kopie.qvx", "Kopie/ventil.bmp"}));
    EXPECT_EQ(projekt().filename, pfad("Neu/Kopie.qvx"));
}

TEST_F(VollesLaufwerk, ASaveOntoAReadOnlyFileSystemNamesIt)
{
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(laufwerk).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    EXPECT_FALSE(fenster.TB_SaveClick());
    QString text = meldung();
    grundGenannt(text, pfad("Alt/Anlage.$$$"), EROFS);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Die bisherige Datei bleibt unverändert."))) << text.toStdString();
    saveAsNach("Neu/Kopie.qvx");
    text = meldung();
    EXPECT_TRUE(text.contains(systemtext(EROFS))) << text.toStdString();
    saveAsGemeldet(text);
    nichtsGeschehen("read-only");
}

// The cases above, each in a child process of its own that has a mount
// namespace with a tmpfs of 256 KiB; skipped where no namespace can be had.
TEST(VollesLaufwerkImNamensraum, SavingOntoAFullOrReadOnlyFileSystem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "unshare is not installed";
    TempDir mount;
    // As root a mount namespace is enough; otherwise one as root of a new
    // user namespace. 77: no namespace or no mount here.
    const QString skript = QStringLiteral(
        "for art in -m -rm; do"
        "  if unshare $art true 2>/dev/null; then"
        "    exec unshare $art sh -c 'mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 77; exec \"$@\"' \"$@\";"
        "  fi;"
        "done; exit 77");
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(OrdnerVariable), mount.path());
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QStringLiteral("sh"), {QStringLiteral("-c"), skript, QStringLiteral("sh"), mount.path(),
                                      QCoreApplication::applicationFilePath(),
                                      QStringLiteral("--gtest_filter=VollesLaufwerk.*")});
    ASSERT_TRUE(kind.waitForFinished(240000));
    const QByteArray ausgabe = kind.readAll();
    if (kind.exitCode() == 77)
        GTEST_SKIP() << "no mount namespace of our own here: " << ausgabe.toStdString();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 4 tests.")) << ausgabe.toStdString();
    // Nothing reached the folder outside the namespace.
    EXPECT_TRUE(alles(mount.path()).isEmpty());
}
