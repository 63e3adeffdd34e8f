#include "Schreibschutz.h"
#include "TForm1.h"
#include "TNewImageButton.h"
#include "TempDir.h"
#include "tOberflaeche.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using qvx::inst::TForm1;

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QByteArray datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its content, relative paths.
QMap<QString, QByteArray> baum(const QString &wurzel)
{
    QMap<QString, QByteArray> dateien;
    QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        dateien.insert(QDir(wurzel).relativeFilePath(pfad), datei(pfad));
    }
    return dateien;
}

// The current folder ("basis") and an installation tree as the build lays it out.
struct InstallerFixture : ::testing::Test {
    InstallerFixture()
    {
        for (const char *ordner : {"fonts", "Resource/QLRuntime", "system/kopplungen", "system/Terminals"})
            QDir().mkpath(ziel.file(ordner));
        ziel.write("fonts/Alt.fon", "old font");
    }
    void vollstaendigesUpdate()
    {
        for (const char *ordner : {"Update/FONTS", "Update/Resource/QLRuntime", "Update/system/KOPPLUNGEN",
                                   "Update/system/Terminals"})
            QDir().mkpath(basis.file(ordner));
    }
    void installieren()
    {
        form.NewImageButton1Click();
    }
    QStringList verlauf() const { return form.statusVerlauf(); }

    TempDir basis;
    TempDir ziel;
    TForm1 form{basis.path(), ziel.path(), TForm1::Pausen{1, 1}};
};

} // namespace

TEST_F(InstallerFixture, WithoutUpdateFolderNothingIsCopiedAndFinishCoversExit)
{
    form.show();
    EXPECT_TRUE(form.NewImageButton2->isHidden());
    const auto vorher = baum(ziel.path());
    installieren();
    EXPECT_EQ(verlauf(), (QStringList{"Check Update Structur...", "Update Folder not found",
                                      "Error occurred, Update installation not possible"}));
    EXPECT_EQ(form.Label1->text(), "Error occurred, Update installation not possible");
    EXPECT_EQ(baum(ziel.path()), vorher);
    EXPECT_TRUE(form.NewImageButton1->isHidden());
    EXPECT_EQ(form.childAt(form.NewImageButton3->geometry().center()), form.NewImageButton2);
    QTest::mouseClick(form.NewImageButton2, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(InstallerFixture, CopiesOnlyTheFilesLyingDirectlyInTheFiveFolders)
{
    vollstaendigesUpdate();
    basis.write("Update/liesmich.txt", "top");
    basis.write("Update/FONTS/ALT.FON", "new font");
    basis.write("Update/FONTS/sub/inner.fon", "inner");
    basis.write("Update/Resource/res.txt", "res");
    basis.write("Update/system/sys.txt", "sys");
    basis.write("Update/Resource/QLRuntime/QLRT", "runtime");
    basis.write("Update/system/KOPPLUNGEN/099_Neu.def", "def");
    basis.write("Update/system/Terminals/ZEP999.def", "terminal");
    installieren();
    EXPECT_EQ(verlauf().first(), "Check Update Structur...");
    EXPECT_TRUE(verlauf().contains("copy new files..."));
    EXPECT_TRUE(verlauf().contains(" copy File \"ALT.FON\"..."));
    EXPECT_EQ(verlauf().last(), "Update installed successfully");
    const QMap<QString, QByteArray> erwartet = {
        {"liesmich.txt", "top"},           {"fonts/Alt.fon", "new font"},
        {"Resource/QLRuntime/QLRT", "runtime"}, {"system/kopplungen/099_Neu.def", "def"},
        {"system/Terminals/ZEP999.def", "terminal"},
    };
    EXPECT_EQ(baum(ziel.path()), erwartet);
}

// An updated runtime program stays executable, a plain file keeps its mode.
TEST_F(InstallerFixture, CopiedFilesKeepTheirPermissionBits)
{
    vollstaendigesUpdate();
    basis.write("Update/Resource/QLRuntime/QLRT", "runtime");
    basis.write("Update/Resource/QLRuntime/Deutsch.RLF", "texts");
    const auto lesbar = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto ausfuehrbar = lesbar | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(basis.file("Update/Resource/QLRuntime/QLRT"), ausfuehrbar));
    ASSERT_TRUE(QFile::setPermissions(basis.file("Update/Resource/QLRuntime/Deutsch.RLF"), lesbar));
    installieren();
    EXPECT_EQ(verlauf().last(), "Update installed successfully");
    const auto bits = [&](const char *pfad) {
        return QFile::permissions(ziel.file(pfad)) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    EXPECT_EQ(bits("Resource/QLRuntime/QLRT"), ausfuehrbar);
    EXPECT_EQ(bits("Resource/QLRuntime/Deutsch.RLF"), lesbar);
}

TEST_F(InstallerFixture, ARefusedFileEndsWithTheErrorNamingItAndKeepsTheOldFile)
{
    vollstaendigesUpdate();
    basis.write("Update/FONTS/Alt.fon", "new font");
    basis.write("Update/system/Terminals/ZEP999.def", "terminal");
    {
        Schreibschutz schutz(ziel.file("fonts"));
        installieren();
    }
    EXPECT_EQ(verlauf().last(), "Error occurred, not copied: \"Alt.fon\"");
    EXPECT_EQ(datei(ziel.file("fonts/Alt.fon")), "old font");
    EXPECT_EQ(QDir(ziel.file("fonts")).entryList(QDir::Files), QStringList{"Alt.fon"}) << "no temporary file left";
    EXPECT_EQ(datei(ziel.file("system/Terminals/ZEP999.def")), "terminal") << "the other files are copied";
}

TEST_F(InstallerFixture, MissingFoldersAreReportedAndStopTheCopy)
{
    struct Fall {
        const char *name;
        QStringList ordner;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"no Resource: its sub-folder is not tested",
         {"Update/fonts", "Update/System/Kopplungen", "Update/System/Terminals"},
         {"Update Resource-Folder not found"}},
        {"no Kopplungen and no Terminals",
         {"Update/fonts", "Update/Resource/QLRuntime", "Update/System"},
         {"Update Kopplungen-Folder not found", "Update Terminals-Folder not found"}},
        {"no fonts", {"Update/Resource/QLRuntime", "Update/System/Kopplungen", "Update/System/Terminals"},
         {"Update Font-Folder not found"}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir b;
        for (const QString &ordner : fall.ordner)
            QDir().mkpath(b.file(ordner));
        b.write("Update/a.txt", "a");
        TForm1 f(b.path(), ziel.path(), TForm1::Pausen{1, 1});
        f.NewImageButton1Click();
        QStringList erwartet = QStringList{"Check Update Structur..."} + fall.erwartet;
        erwartet << "Error occurred, Update installation not possible";
        EXPECT_EQ(f.statusVerlauf(), erwartet);
        EXPECT_FALSE(QFile::exists(ziel.file("a.txt")));
    }
}

TEST_F(InstallerFixture, InstallationTreeChecks)
{
    vollstaendigesUpdate();
    QDir(ziel.file("system/Terminals")).removeRecursively();
    installieren();
    EXPECT_EQ(verlauf().mid(1), (QStringList{"QVX-Zorv-pro V7 Terminals-Folder not found",
                                             "Error occurred, Update installation not possible"}));

    TForm1 ohneZiel(basis.path(), ziel.file("fehlt"), TForm1::Pausen{1, 1});
    ohneZiel.NewImageButton1Click();
    EXPECT_EQ(ohneZiel.statusVerlauf().last(), "QVX-Zorv-pro V7 folder not found");
    EXPECT_FALSE(ohneZiel.NewImageButton2->isHidden());
}

TEST_F(InstallerFixture, ALinkIsNoFolder)
{
    vollstaendigesUpdate();
    QDir(basis.file("Update/FONTS")).removeRecursively();
    QDir().mkpath(basis.file("echt"));
    QFile::link(basis.file("echt"), basis.file("Update/fonts"));
    installieren();
    EXPECT_EQ(verlauf().mid(1, 1), QStringList{"Update Font-Folder not found"});
}

TEST_F(InstallerFixture, TheEditorFindsTheInstalledFontCouplingAndTerminal)
{
    for (const char *ordner : {"system/kopplungen", "system/Terminals"})
        for (const QString &name : QDir(QStringLiteral(QVX_DATA_DIR "/") + ordner).entryList(QDir::Files))
            QFile::copy(QStringLiteral(QVX_DATA_DIR "/%1/%2").arg(ordner, name), ziel.file(QStringLiteral("%1/%2").arg(ordner, name)));
    vollstaendigesUpdate();
    QFile::copy(QVX_DATA_DIR "/fonts/S008X016.FON", basis.file("Update/FONTS/NEU8X16.FON"));
    QByteArray kopplung = datei(QVX_DATA_DIR "/system/kopplungen/000_Demo.def");
    basis.write("Update/system/KOPPLUNGEN/099_Neu.def", kopplung.replace("-SPSKennung(\"Demo\")", "-SPSKennung(\"NeuDemo\")"));
    QByteArray terminal = datei(QVX_DATA_DIR "/system/Terminals/ZEP302.def");
    basis.write("Update/system/Terminals/ZEP999.def", terminal.replace("ZEP302", "ZEP999"));
    installieren();
    ASSERT_EQ(verlauf().last(), "Update installed successfully");

    ziel.useAsProgramDir();
    tOberflaeche oberflaeche;
    oberflaeche.generieren();
    EXPECT_NE(oberflaeche.ZeichensatzSuchen("NEU8X16.FON"), nullptr);
    EXPECT_NE(oberflaeche.SteuerungSuchen("NeuDemo"), nullptr);
    EXPECT_NE(oberflaeche.TerminalSuchen("ZEP999"), nullptr);
}
