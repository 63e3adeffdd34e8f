/*
 * Runs the USB download from the project check to the finished stick in temporary folders and
 * compares the resulting files, messages, gauge values and permissions. The fixture puts an older
 * image on a stick and lets the folder dialog answer with it; a test then alters the project,
 * program folder, stick or answers and calls run(). The parameterised suites keep that alteration
 * as a function in a table row, so one test body covers several causes. Alterations have to be
 * applied before run(), which carries the whole download through to its result.
 */
#include "DownloadFixture.h"
#include "ProjectDownload.h"
#include "UsbTransfer.h"
#include "tBild.h"
#include "tObjektBitmap.h"
#include "tObjektTouchfeld.h"
#include "tTextliste.h"

#include <QDirIterator>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class UsbDownload : public DownloadFixture {
public:
    UsbDownload()
    {
        // alt.pic has no counterpart in the new image, so it disappears only if old files are
        // deleted, whereas Project.run has to be replaced. The sub-folder and the folder beside
        // QZQL2005 must both survive.
        stick.write("QZQL2005/alt.pic", "old");
        stick.write("QZQL2005/Project.run", "old project");
        stick.write("QZQL2005/Unterordner/bleibt", "kept");
        stick.write("anderes/datei", "kept");
        dialogs.answer = stick.path() + "/QZQL2005/";
    }

public:
    ProjectDownload::Result run() { return download.usb(offen); }
    void removeProgramFile(const QString &name) { QFile::remove(program.file(name)); }
    // A folder under the file's name exists but cannot be read as a file. This fails for root as
    // well, where taking away the read permission would have no effect.
    void programFolderInPlaceOf(const QString &name)
    {
        removeProgramFile(name);
        QDir().mkpath(program.file(name));
    }

    TempDir stick;
    // Its arguments are inherited from the base fixture and so exist before this member is built.
    // The program folder is passed with its closing slash.
    ProjectDownload download{window, dialogs, mainWindow, program.path() + "/"};
};

TEST_F(UsbDownload, TheStickFolderEndsUpHoldingExactlyTheNewImage)
{
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    EXPECT_EQ(kinds, QList<uint8_t>({MsgInformation}));
    const auto onStick = contents(stick.file("QZQL2005"));
    // Comparing the whole list of names proves both directions at once: no new file is lacking and
    // alt.pic is gone.
    EXPECT_EQ(onStick.keys(), imageNames());
    EXPECT_EQ(onStick, sent);
    EXPECT_TRUE(onStick["Project.run"].startsWith("-(Version;")) << onStick["Project.run"].left(40).toStdString();
    EXPECT_TRUE(mainWindow.report.contains("Prüfe Benutzer..."));
    EXPECT_EQ(mainWindow.report.last(), "beendet ohne Fehler.");
    EXPECT_FALSE(mainWindow.checkShown);
    EXPECT_EQ(mainWindow.saves, 0);
    EXPECT_EQ(stick.read("QZQL2005/Unterordner/bleibt"), "kept");
    EXPECT_EQ(stick.read("anderes/datei"), "kept");
    EXPECT_EQ(optionen.USBStickLaufwerk, dialogs.answer);
}

TEST_F(UsbDownload, TheWindowShowsEachStepWithItsGauge)
{
    optionen.USBStickLaufwerk = "/media/alt/QZQL2005/";
    run();
    EXPECT_EQ(dialogs.offered, "/media/alt/QZQL2005/");
    EXPECT_EQ(window.labels,
              QStringList({"Download vorbereiten", QString::fromUtf8("Temporärverzeichnis löschen"), "Neue Dateien erzeugen",
                           "erzeuge PIC1", QString::fromUtf8("Benötigte Dateien kopieren"), QString::fromUtf8("Übertragungsmenge berechnen"),
                           QString::fromUtf8("Übertragen der neuen Daten auf VENNIK USB-Stick"),
                           QString::fromUtf8("Löschen der alten Daten auf VENNIK USB-Stick")}));
    // Each label is one step: eight labels give the maximum of 8, and the gauge takes nine values
    // because it starts at 0 and ends at the maximum.
    EXPECT_EQ(window.maximum, 8);
    EXPECT_EQ(window.gauge, QList<int64_t>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(window.shown, QList<bool>({true, false}));
    // The file gauge counts bytes over the whole image and not per file, so position and size must
    // both end at the sum of all file sizes.
    qint64 volume = 0;
    for (const QByteArray &bytes : sent)
        volume += bytes.size();
    EXPECT_EQ(window.filePosition, volume);
    EXPECT_EQ(window.fileSize, volume);
}

TEST_F(UsbDownload, ASecondDownloadReplacesThePreviousImage)
{
    run();
    // The picture file is named after bildnummer, so the new number turns 10.pic from the first
    // run into a stale file that the second run has to clear from the stick.
    offen.Bilder.front()->bildnummer = 2;
    run();
    EXPECT_FALSE(sent.contains("10.pic"));
    EXPECT_TRUE(sent.contains("2.pic"));
    EXPECT_EQ(contents(stick.file("QZQL2005")), sent);
}

// One cause that ends the download during preparation; apply changes the finished fixture just
// before run().
struct Refusal {
    const char *name;
    std::function<void(UsbDownload &)> apply;
    QStringList messages;   // shown, in this order
    bool checkWindowOpen;   // with the check's report ending in "beendet mit Fehler."
};

class UsbRefusal : public UsbDownload, public ::testing::WithParamInterface<Refusal> {};

const QString Frage = QString::fromUtf8("Projekt noch nicht gesichert, nun sichern ?");
// Trying again would not help, so neither is the transfer failure message.
const QString NichtGesichert = QString::fromUtf8(
    "Das Projekt ist nicht gesichert: es wurde nichts übertragen.#Bitte das Projekt sichern und die Übertragung neu "
    "starten.");
const QString PruefungFehler = QString::fromUtf8(
    "Die Projektprüfung hat Fehler gefunden: es wurde nichts übertragen.#Bitte die Fehler im Prüfbericht beheben und "
    "die Übertragung neu starten.");

// The two save rows expect the question first and the refusal second. In the last row a
// default-constructed tTextliste is enough to fail the project check, and only there does the
// report window stay open.
const Refusal refusals[] = {
    {"SaveDeclined", [](UsbDownload &t) { t.offen.veraendert = true; t.antwort = n_bk; }, {Frage, NichtGesichert},
     false},
    {"SaveDidNotHappen",
     [](UsbDownload &t) {
         // The user agrees to save, but the saving does not succeed. The answer alone must not let
         // the download continue; the outcome decides.
         t.offen.veraendert = true;
         t.antwort = j_bk;
         t.mainWindow.saveWorks = false;
     },
     {Frage, NichtGesichert}, false},
    {"CheckFails", [](UsbDownload &t) { t.offen.TextListen.push_back(std::make_unique<tTextliste>()); },
     {PruefungFehler}, true},
};

TEST_P(UsbRefusal, EndsWithItsOwnMessageBeforeAnythingIsWritten)
{
    // A leftover image shows whether the refusal came early enough: it must still read "old image"
    // afterwards, so the image folder may not be emptied before the checks have passed.
    program.write("download.$$$/alt.pic", "old image");
    GetParam().apply(*this);
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(kinds.last(), MsgFehler);
    // The stick is asked for only after preparation has succeeded, so a refusal may not have
    // opened the dialog.
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(program.read("download.$$$/alt.pic"), "old image");
    EXPECT_FALSE(QFileInfo::exists(imageFolder() + "/Project.run"));
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
    EXPECT_EQ(mainWindow.checkShown, GetParam().checkWindowOpen);
    if (GetParam().checkWindowOpen) {
        // For an empty report the index is -1 and value() returns an empty string, so the test
        // fails cleanly where last() would be invalid.
        EXPECT_EQ(mainWindow.report.value(mainWindow.report.size() - 1), "beendet mit Fehler.");
    }
}

INSTANTIATE_TEST_SUITE_P(Preparation, UsbRefusal, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST_F(UsbDownload, AChangedProjectIsSavedAfterAskingAndThenSent)
{
    offen.veraendert = true;
    antwort = j_bk;
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(mainWindow.saves, 1);
    EXPECT_EQ(messages.value(0), Frage);
    EXPECT_EQ(contents(stick.file("QZQL2005")).keys(), imageNames());
}

TEST_F(UsbDownload, WithoutTheResourceFolderTheCommandEndsSilently)
{
    QDir(program.file("Resource")).removeRecursively();
    EXPECT_FALSE(run().ok);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dialogs.asked, 0);
}

TEST_F(UsbDownload, CancellingTheDialogEndsWithoutMessageOrChange)
{
    dialogs.confirm = false;
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    // The dialog comes before the image is built, so a cancelled command leaves no new Project.run
    // in the image folder.
    EXPECT_FALSE(QFileInfo::exists(imageFolder() + "/Project.run"));
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
}

struct Damage {
    const char *name;
    std::function<void(UsbDownload &)> apply;
    // Part of the file name that the error text must contain, so that the user learns which file
    // stopped the transfer.
    const char *named;
};

class UsbDamage : public UsbDownload, public ::testing::WithParamInterface<Damage> {};

const Damage damages[] = {
    {"FontMissing", [](UsbDownload &t) { t.removeProgramFile("fonts/SYS_0816.FON"); }, "SYS_0816.FON"},
    {"RuntimeFileUnreadable", [](UsbDownload &t) { t.programFolderInPlaceOf("Resource/QLRuntime/QLRT"); }, "QLRT"},
    {"TargetWriterFails", [](UsbDownload &t) { t.offen.alarme.front()->AlarmText = QString::fromUtf8("Kessel ✓"); },
     "Project.run"},
    {"StickFileCannotBeReplaced", [](UsbDownload &t) { QDir().mkpath(t.stick.file("QZQL2005/10.pic")); }, "10.pic"},
};

TEST_P(UsbDamage, AFileThatCannotBeCopiedEndsTheTransferWithAnError)
{
    GetParam().apply(*this);
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(messages.size(), 1);
    // The opening is the same for every row; the detail after it varies, and only the file name in
    // it is checked.
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.#")));
    EXPECT_TRUE(messages[0].contains(GetParam().named)) << messages[0].toStdString();
    EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
    // The progress window has to be hidden on the error path too, or it would stay open after the
    // command has ended.
    EXPECT_EQ(window.shown.last(), false);
}

INSTANTIATE_TEST_SUITE_P(Files, UsbDamage, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

TEST_F(UsbDownload, OnlyAnExistingStickFolderIsFoundAndNothingIsDeletedWithoutOne)
{
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), stick.path() + "/QZQL2005/");
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path() + "/"), stick.path() + "/QZQL2005/");
    TempDir klein;
    // The lookup ignores case but returns the name as it is spelled on the stick, which keeps the
    // path valid on a case-sensitive file system.
    klein.write("qzql2005/x", "x");
    EXPECT_EQ(UsbTransfer::stickFolder(klein.path()), klein.path() + "/qzql2005/");
    EXPECT_EQ(UsbTransfer::stickFolder(stick.file("anderes")), QString());
    // QDir takes an empty path as the working directory, so empty and blank input must be turned
    // away before any lookup.
    EXPECT_EQ(UsbTransfer::stickFolder(""), QString());
    EXPECT_EQ(UsbTransfer::stickFolder("  "), QString());

    // A dialog that hands back no folder: the transfer deletes nothing.
    dialogs.answer.clear();
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
    // The image was complete before the missing stick folder ended the transfer; its folder is
    // removed all the same.
    EXPECT_TRUE(sent.contains("Project.run"));
    EXPECT_FALSE(QFileInfo::exists(imageFolder()));
    EXPECT_TRUE(messages.value(0).contains("USB-Stick nicht gefunden")) << messages.value(0).toStdString();
}

// Every file below a folder, by its path there, with its contents.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Without FollowSymlinks the iterator does not descend into linked sub-folders. Hidden files
    // are included, so a stray dot file would also show up as a difference.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

// A link in the place of the stick folder or of a leftover beside it is
// never followed: the folder it leads to stays as it was, and the user is
// told which link stopped the download.
TEST_F(UsbDownload, ALinkInThePlaceOfTheStickFolderOrALeftoverIsRefused)
{
    for (const char *name : {"QZQL2005", "QZQL2005.alt", "QZQL2005.tmp", "QZQL2005.neu"}) {
        SCOPED_TRACE(name);
        TempDir draussen, stick2;
        draussen.write("Project.run", "outside");
        draussen.write("fremd.pic", "outside picture");
        draussen.write("Unter/datei", "outside sub-folder");
        const auto vorher = tree(draussen.path());
        // For the three leftover names a real stick folder stands beside the link, so the link is
        // the only reason to refuse. For QZQL2005 the link itself takes the folder's place.
        if (QLatin1String(name) != QLatin1String("QZQL2005"))
            stick2.write("QZQL2005/alt.pic", "old");
        ASSERT_TRUE(QFile::link(draussen.path(), stick2.file(name)));

        QString error;
        EXPECT_EQ(UsbTransfer::stickFolder(stick2.path(), &error), QString());
        EXPECT_TRUE(error.contains(QString::fromUtf8("Verknüpfung")) && error.contains(name)) << error.toStdString();

        dialogs.answer = stick2.path() + "/QZQL2005/";
        // Messages from the previous name would otherwise count towards the single message
        // expected below.
        messages.clear();
        kinds.clear();
        EXPECT_FALSE(run().ok);
        EXPECT_EQ(tree(draussen.path()), vorher);
        EXPECT_TRUE(QFileInfo(stick2.file(name)).isSymLink());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("Verknüpfung")) && messages[0].contains(name))
            << messages[0].toStdString();
        EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
        if (QLatin1String(name) != QLatin1String("QZQL2005")) {
            EXPECT_EQ(tree(stick2.file("QZQL2005")), (QMap<QString, QByteArray>{{"alt.pic", "old"}}));
        }
    }
}

// A panel that starts the runtime from the stick needs it executable; the
// users' passwords stay with the owner.
TEST_F(UsbDownload, TheRuntimeProgramOnTheStickStaysExecutable)
{
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(modeOf(stick.file("QZQL2005/QLRT")), 0755);
    EXPECT_EQ(modeOf(stick.file("QZQL2005/user.dat")), 0600);
    // 0111 masks the execute bits of owner, group and others: 0644 & 0111 is 0, while 0755 & 0111
    // is 0111. The read and write bits are left open here.
    EXPECT_EQ(modeOf(stick.file("QZQL2005/Deutsch.RLF")) & 0111, 0);
}

struct Ending {
    const char *name;
    std::function<void(UsbDownload &)> apply;
    bool ok;
};

class UsbEnding : public UsbDownload, public ::testing::WithParamInterface<Ending> {};

// One completed transfer and two that break off, either on the stick or while the image is still
// being built. In all three the new user.dat has been written by then, which the test relies on.
const Ending endings[] = {
    {"Sent", [](UsbDownload &) {}, true},
    {"StickRefusesAFile", [](UsbDownload &t) { QDir().mkpath(t.stick.file("QZQL2005/10.pic")); }, false},
    {"RuntimeFileUnreadableAfterTheUsersWereWritten",
     [](UsbDownload &t) { t.programFolderInPlaceOf("Resource/QLRuntime/QLRT"); }, false},
};

// user.dat holds the users' passwords in plain text.
TEST_P(UsbEnding, ThePasswordsStayWithTheOwnerAndNoImageFolderIsLeft)
{
    program.write("download.$$$/user.dat", "from an older download");
    // These flags add up to 0755. Starting from an existing, widely readable folder shows that the
    // download tightens the permissions itself and does not depend on creating the folder anew.
    QFile::setPermissions(imageFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QList<int> folderModes, userModes;
    // The image folder is gone when run() returns, so its permissions are sampled at each label
    // during the run. The "-(" prefix tells the newly written user.dat from the older text planted
    // above.
    window.onLabel = [&](const QString &) {
        folderModes << modeOf(imageFolder());
        if (program.read("download.$$$/user.dat").startsWith("-("))
            userModes << modeOf(imageFolder() + "/user.dat");
    };
    GetParam().apply(*this);
    EXPECT_EQ(run().ok, GetParam().ok);
    EXPECT_FALSE(QFileInfo::exists(imageFolder()));
    // Proves that the callback saw the new user.dat at all, and guards last() against an empty
    // list.
    ASSERT_FALSE(userModes.isEmpty());
    EXPECT_EQ(userModes.last(), 0600);
    EXPECT_EQ(folderModes.last(), 0700);
    if (GetParam().ok) {
        EXPECT_EQ(modeOf(stick.file("QZQL2005/user.dat")), 0600);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, UsbEnding, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

// The most memory this process held since the last reset, in MB.
long peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The prefix is six characters long; stol() skips the blanks after it and stops before the
        // unit. "VmHWM: 204800 kB" gives 204800 / 1024 = 200. Without such a line the function
        // returns -1.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

// Reads the virtual size, because that is what RLIMIT_AS restricts; the smaller resident size
// would make the limit too tight.
long usedMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) / 1024;
    }
    return -1;
}

// Keeps the address space of the process within `megabytes` more than now,
// so a size that slipped through fails its allocation instead of taking
// the machine's memory.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(long megabytes)
    {
        ::getrlimit(RLIMIT_AS, &m_old);
#if !defined(__SANITIZE_ADDRESS__)
        // Left out under the address sanitizer, whose shadow memory reserves far more address
        // space than such a limit would allow.
        rlimit limit = m_old;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        // With 500 MB in use and 1024 allowed on top, it becomes 1524 MB, converted to bytes.
        limit.rlim_cur = rlim_t(usedMegabytes() + megabytes) * 1024 * 1024;
        ::setrlimit(RLIMIT_AS, &limit);
#endif
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_old); }

private:
    rlimit m_old {};
};

TEST_F(UsbDownload, PicturesLargerThanTheScreenAreNamedAndNothingIsSent)
{
    auto touch = std::make_unique<tObjektTouchfeld>();
    touch->Objektname = QStringLiteral("Riesentaste");
    // 60000 × 60000 is 3,600,000,000, more than a signed 32-bit integer holds, so a check on the
    // product could overflow and let it through.
    touch->width = 60000;
    touch->height = 60000;
    auto bitmap = std::make_unique<tObjektBitmap>();
    bitmap->Objektname = QStringLiteral("Langes Bild");
    bitmap->BMPFileName = QStringLiteral("Anlage\\lampe.bmp");
    // 100000 × 1 has fewer pixels than the 640 × 480 = 307200 of the screen, so only a check of
    // each side catches it. The same goes for the 5000 × 2 list below.
    bitmap->platzieren(0, 0, 100000, 1);
    auto liste = std::make_unique<tGrafikliste>();
    liste->Name = QStringLiteral("Breite Liste");
    liste->breite = 5000;
    liste->hoehe = 2;
    liste->Items.push_back(std::make_unique<tGrafikItem>());
    liste->Items.back()->ObjektName = QStringLiteral("Anlage\\lampe.bmp");
    offen.Grafiklisten.push_back(std::move(liste));
    // The cast is unchecked and relies on the fixture's first picture being a tBild.
    auto &bild = static_cast<tBild &>(*offen.Bilder.front());
    bild.bildobjekte.push_back(std::move(touch));
    bild.bildobjekte.push_back(std::move(bitmap));

    // Writing 5 resets the peak to the current resident size, so memory used by earlier tests does
    // not count. The temporary stream is closed at the end of the statement, before the peak is
    // read.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = peakMegabytes();
    ProjectDownload::Result result;
    {
        // The inner block restores the old limit before the checks run.
        AddressSpaceLimit limit(1024);
        result = run();
    }
    const long peak = peakMegabytes();
    EXPECT_FALSE(result.ok);
    // A single message names all three objects with their sizes, so the check may not stop at the
    // first one it finds.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("[Riesentaste]")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("60000 × 60000")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("[Langes Bild]")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("100000 × 1")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("[Breite Liste]")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("5000 × 2")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("640 × 480")) << messages[0].toStdString();
    EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
    EXPECT_TRUE(sent.isEmpty()) << "the image was never complete";
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
    EXPECT_EQ(stick.read("QZQL2005/Project.run"), "old project");
    EXPECT_FALSE(QFileInfo::exists(imageFolder()));
    // max() covers the -1 of an unreadable peak. From 120 MB before, the peak must stay below 420
    // MB; the touch field alone would take about 3433 MB at one byte per pixel.
    EXPECT_LT(peak, std::max(before, 0L) + 300) << "MB at the peak of the build";
}

} // namespace
