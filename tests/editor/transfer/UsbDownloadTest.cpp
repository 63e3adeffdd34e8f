#include "DownloadFixture.h"
#include "ProjectDownload.h"
#include "UsbTransfer.h"
#include "tTextliste.h"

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
    ProjectDownload download{window, dialogs, mainWindow, program.path() + "/"};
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
    offen.Bilder.front()->bildnummer = 2;
    run();
    EXPECT_FALSE(contents(imageFolder()).contains("10.pic"));
    EXPECT_TRUE(contents(imageFolder()).contains("2.pic"));
    EXPECT_EQ(contents(stick.file("QZQL2005")), contents(imageFolder()));
}

struct Refusal {
    const char *name;
    std::function<void(UsbDownload &)> apply;
    QStringList messages;   // shown, in this order
    bool checkWindowOpen;   // with the check's report ending in "beendet mit Fehler."
};

class UsbRefusal : public UsbDownload, public ::testing::WithParamInterface<Refusal> {};

const QString Frage = QString::fromUtf8("Projekt noch nicht gesichert, nun sichern ?");
const QString Fehlschlag = QString::fromUtf8("Übertragung fehlgeschlagen !#Bitte wiederholen.");

const Refusal refusals[] = {
    {"SaveDeclined", [](UsbDownload &t) { t.offen.veraendert = true; t.antwort = n_bk; }, {Frage, Fehlschlag}, false},
    {"SaveDidNotHappen",
     [](UsbDownload &t) {
         t.offen.veraendert = true;
         t.antwort = j_bk;
         t.mainWindow.saveWorks = false;
     },
     {Frage, Fehlschlag}, false},
    {"CheckFails", [](UsbDownload &t) { t.offen.TextListen.push_back(std::make_unique<tTextliste>()); }, {Fehlschlag},
     true},
};

TEST_P(UsbRefusal, EndsWithTheFailureMessageBeforeAnythingIsWritten)
{
    program.write("download.$$$/alt.pic", "old image");
    GetParam().apply(*this);
    const ProjectDownload::Result result = run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(kinds.last(), MsgFehler);
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(program.read("download.$$$/alt.pic"), "old image");
    EXPECT_FALSE(QFileInfo::exists(imageFolder() + "/Project.run"));
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
    EXPECT_EQ(mainWindow.checkShown, GetParam().checkWindowOpen);
    if (GetParam().checkWindowOpen) {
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
    EXPECT_FALSE(QFileInfo::exists(imageFolder() + "/Project.run"));
    EXPECT_EQ(stick.read("QZQL2005/alt.pic"), "old");
}

struct Damage {
    const char *name;
    std::function<void(UsbDownload &)> apply;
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
