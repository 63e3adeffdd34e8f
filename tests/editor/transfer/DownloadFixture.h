#pragma once

#include "DownloadDialogs.h"
#include "DownloadPreparation.h"
#include "DownloadProgress.h"
#include "MsgInfo.h"
#include "TempDir.h"
#include "qvxtypes.h"
#include "ZielabbildProjekt.h"
#include "tAlarm.h"
#include "tProjekt.h"
#include "tTerminal.h"
#include "toptionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// Records what a download shows in its window.
class RecordingWindow : public DownloadProgress {
public:
    void setprogresstext(bool wo, const QString &st) override
    {
        (wo ? overall : labels) << st;
        if (onLabel)
            onLabel(st);
    }
    void fileProgress(int64_t position, int64_t size) override
    {
        filePosition = position;
        fileSize = size;
        if (onFile)
            onFile(position, size);
    }
    void totalMaximum(int64_t bytes) override { maximum = bytes; }
    void totalProgress(int64_t bytes) override { gauge << bytes; }
    void statusText(const QString &text) override { status = text; }
    void busy(bool on) override { shown << on; }
    void idle() override { ++idles; }

    QStringList overall, labels;
    QList<int64_t> gauge;
    QList<bool> shown;
    int64_t maximum = -1, filePosition = -1, fileSize = -1;
    QString status;
    int idles = 0;
    std::function<void(int64_t, int64_t)> onFile;
    std::function<void(const QString &)> onLabel;
};

// The main window's side of the preparation: its save command and its
// check window.
class MainWindowSide : public DownloadPreparation {
public:
    explicit MainWindowSide(tProjekt &projekt) : m_projekt(projekt) {}

    bool TB_SaveClick() override
    {
        ++saves;
        if (saveWorks)
            m_projekt.veraendert = false;
        return saveWorks;
    }
    void checkStart() override
    {
        checkShown = true;
        report.clear();
    }
    void checkup_backinfo(int32_t, const QString &text) override { report << text; }
    void checkEnd(bool ok) override
    {
        if (ok)
            checkShown = false;
    }

    bool saveWorks = true;
    int saves = 0;
    bool checkShown = false;
    QStringList report;

private:
    tProjekt &m_projekt;
};

// Answers the download dialogs.
class ScriptedDialogs : public DownloadDialogs {
public:
    bool chooseStick(QString &verzeichnis) override
    {
        offered = verzeichnis;
        ++asked;
        if (!confirm)
            return false;
        verzeichnis = answer;
        return true;
    }
    bool chooseFtpAddress(QString &address) override
    {
        offered = address;
        ++asked;
        address = answer;
        return confirm;
    }
    bool chooseSerial(int &port, int &speed, uint8_t &station) override
    {
        ++asked;
        port = serialPort;
        speed = 6;
        station = 1;
        return confirm;
    }

    QString answer, offered;
    bool confirm = true;
    int asked = 0, serialPort = 1;
};

// The runtime program's mode as installed: 0755.
constexpr QFileDevice::Permissions Programm = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// The permission bits of a file; -1 when it is missing.
inline int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

inline QByteArray muster(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed + i / 253) & 0xFF);
    return bytes;
}

// A program folder with fonts, the runtime folder and its "files.inf", a
// saved project with one record of each kind and the terminal type "QVX10",
// and the messages shown.
class DownloadFixture : public ::testing::Test {
public:
    DownloadFixture() : m_alt(optionen), m_altCopyright(ProgCopyright)
    {
        optionen = toptionen::standard(program.path() + "/");
        ProgCopyright = QString::fromUtf8("© 2024 VENNIK");
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t, const QString &text) {
            messages << text;
            kinds << art;
            return antwort;
        });
        downloaddateien_leeren();
        program.write("fonts/SYS_0816.FON", muster(900, 1));
        program.write("fonts/3_______.FON", muster(400, 2));
        program.write("fonts/s006x008.fon", muster(300, 3));
        program.write("Resource/QLRuntime/files.inf", "QLRT\r\n*.RLF\r\n\r\n");
        program.write("Resource/QLRuntime/QLRT", muster(5000, 4));
        QFile::setPermissions(program.file("Resource/QLRuntime/QLRT"), Programm);
        program.write("Resource/QLRuntime/Deutsch.RLF", "Deutsch\r\n");
        program.write("Resource/QLRuntime/English.rlf", "English\r\n");
        program.write("Resource/QLRuntime/notes.txt", "not listed");
        anlage.terminal.Kennung = "QVX10";
        offen.TextListen.pop_back();  // the check refuses an empty text list
        auto alarm = std::make_unique<tAlarm>(QStringLiteral("Tür offen"));
        alarm->AlarmIndex = 6;
        alarm->zeichensatz = QStringLiteral("s006x008.fon");
        offen.alarme.push_back(std::move(alarm));
        offen.veraendert = false;
        // The image folder is gone once a download ends: what it held is
        // taken when its volume is counted, the last step before sending.
        window.onLabel = [this](const QString &label) {
            if (label == QString::fromUtf8("Übertragungsmenge berechnen"))
                sent = contents(imageFolder());
        };
    }
    ~DownloadFixture() override
    {
        setMsgInfoHandler(m_vorher);
        optionen = m_alt;
        ProgCopyright = m_altCopyright;
        downloaddateien_leeren();
    }

    QString imageFolder() const { return program.path() + "/download.$$$"; }

    // Names and contents of the plain files of a folder.
    static QMap<QString, QByteArray> contents(const QString &folder)
    {
        QMap<QString, QByteArray> result;
        for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile f(info.filePath());
            f.open(QIODevice::ReadOnly);
            result.insert(info.fileName(), f.readAll());
        }
        return result;
    }
    // The files a complete image of the fixture holds.
    static QStringList imageNames()
    {
        return {"10.pic", "3_______.FON", "Deutsch.RLF", "English.rlf", "PIC1.bmp", "Project.run", "QLRT", "QVX10.cfg",
                "S006X008.FON", "SYS_0816.FON", "user.dat"};
    }

    TempDir program;
    TempDir projektOrdner;
    ZielabbildProjekt anlage{projektOrdner};
    tProjekt &offen = anlage.projekt;
    RecordingWindow window;
    MainWindowSide mainWindow{offen};
    ScriptedDialogs dialogs;
    QStringList messages;
    QList<uint8_t> kinds;
    QMap<QString, QByteArray> sent;  // the image as it was sent
    backinfo antwort = w_bk;

private:
    toptionen m_alt;
    QString m_altCopyright;
    MsgInfoHandler m_vorher;
};
