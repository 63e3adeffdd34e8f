#include "DownloadFixture.h"
#include "ProjectDownload.h"
#include "UsbTransfer.h"

namespace {

class UsbDownload : public DownloadFixture {
public:
    UsbDownload()
    {
        stick.write("QZQL2005/alt.pic", "old");
        stick.write("QZQL2005/Project.run", "old project");
        stick.write("QZQL2005/Unterordner/bleibt", "kept");
        stick.write("anderes/datei", "kept");
        dialogs.answer = stick.path() + "/QZQL2005/";
    }

public:
    ProjectDownload::Result run() { return download.usb(offen); }
    void removeProgramFile(const QString &name) { QFile::remove(program.file(name)); }
    void programFolderInPlaceOf(const QString &name)
    {
        removeProgramFile(name);
        QDir().mkpath(program.file(name));
    }

    TempDir stick;
    ProjectDownload download{window, dialogs, projekt, program.path() + "/"};
};

TEST_F(UsbDownload, TheStickFolderEndsUpHoldingExactlyTheNewImage)
{
    const ProjectDownload::Result result = run();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    EXPECT_EQ(kinds, QList<uint8_t>({MsgInformation}));
    const auto onStick = contents(stick.file("QZQL2005"));
    EXPECT_EQ(onStick.keys(), imageNames());
    EXPECT_EQ(onStick, contents(imageFolder()));
    EXPECT_EQ(onStick["Project.run"], muster(3000, 5));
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
                           QString::fromUtf8("Benötigte Dateien kopieren"), QString::fromUtf8("Übertragungsmenge berechnen"),
                           QString::fromUtf8("Löschen der alten Daten auf VENNIK USB-Stick"),
                           QString::fromUtf8("Übertragen der neuen Daten auf VENNIK USB-Stick")}));
    EXPECT_EQ(window.maximum, 8);
    EXPECT_EQ(window.gauge, QList<int64_t>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(window.shown, QList<bool>({true, false}));
    qint64 volume = 0;
    for (const QByteArray &bytes : contents(imageFolder()))
        volume += bytes.size();
    EXPECT_EQ(window.filePosition, volume);
    EXPECT_EQ(window.fileSize, volume);
}

TEST_F(UsbDownload, ASecondDownloadReplacesThePreviousImage)
{
    run();
    projekt.files.remove("1.pic");
    projekt.files["2.pic"] = "zwei";
    run();
    EXPECT_FALSE(contents(imageFolder()).contains("1.pic"));
    EXPECT_EQ(contents(stick.file("QZQL2005")), contents(imageFolder()));
}

TEST_F(UsbDownload, ADeclinedSaveOrFailedCheckWritesNothing)
{
    projekt.checkPasses = false;
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.")}));
    EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(projekt.writes, 0);
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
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
    EXPECT_EQ(projekt.writes, 0);
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
}

struct Damage {
    const char *name;
    std::function<void(UsbDownload &)> apply;
    const char *named;
};

class UsbDamage : public UsbDownload, public ::testing::WithParamInterface<Damage> {};

const Damage damages[] = {
    {"FontMissing", [](UsbDownload &t) { t.removeProgramFile("fonts/S008X016.FON"); }, "S008X016.FON"},
    {"RuntimeFileUnreadable", [](UsbDownload &t) { t.programFolderInPlaceOf("Resource/QLRuntime/QLRT"); }, "QLRT"},
    {"TargetWriterFails", [](UsbDownload &t) { t.projekt.files["sub/x.pic"] = "x"; }, "sub/x.pic"},
    {"StickFileCannotBeReplaced", [](UsbDownload &t) { QDir().mkpath(t.stick.file("QZQL2005/1.pic")); }, "1.pic"},
};

TEST_P(UsbDamage, AFileThatCannotBeCopiedEndsTheTransferWithAnError)
{
    GetParam().apply(*this);
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.#")));
    EXPECT_TRUE(messages[0].contains(GetParam().named)) << messages[0].toStdString();
    EXPECT_EQ(kinds, QList<uint8_t>({MsgFehler}));
    EXPECT_EQ(window.shown.last(), false);
}

INSTANTIATE_TEST_SUITE_P(Files, UsbDamage, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

TEST_F(UsbDownload, OnlyAnExistingStickFolderIsFoundAndNothingIsDeletedWithoutOne)
{
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path()), stick.path() + "/QZQL2005/");
    EXPECT_EQ(UsbTransfer::stickFolder(stick.path() + "/"), stick.path() + "/QZQL2005/");
    TempDir klein;
    klein.write("qzql2005/x", "x");
    EXPECT_EQ(UsbTransfer::stickFolder(klein.path()), klein.path() + "/qzql2005/");
    EXPECT_EQ(UsbTransfer::stickFolder(stick.file("anderes")), QString());
    EXPECT_EQ(UsbTransfer::stickFolder(""), QString());
    EXPECT_EQ(UsbTransfer::stickFolder("  "), QString());

    // A dialog that hands back no folder: the transfer deletes nothing.
    dialogs.answer.clear();
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
    EXPECT_TRUE(QFileInfo(program.file("download.$$$/Project.run")).exists());
    EXPECT_TRUE(messages.value(0).contains("USB-Stick nicht gefunden")) << messages.value(0).toStdString();
}

} // namespace
