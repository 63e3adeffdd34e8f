#pragma once

#include "srrec.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class DownloadProtocol;
class TComm;

// The download command language: one line names a command word and its
// arguments ("send(folder,*.*);"), run partly as requests of the downloader
// protocol and partly on the editor's own files. Only the command word is
// case-insensitive; arguments keep their case.
class DownloadScript {
public:
    // Result of a line that was not run: unknown word, or the abort flag set.
    static constexpr uint8_t NotRun = 255;

    explicit DownloadScript(DownloadProtocol &protocol);
    ~DownloadScript();

    // Runs one line; 0 on success, otherwise the failing result code.
    uint8_t get_bef_line(const QString &st);
    // Splits a line into the command word and the arguments it takes.
    void splitbefehl(const QString &befehl, QString &bef, QString &ordname, QString &qpfad, QString &qdatei);
    // Takes the next word off the front of `line`.
    static QString getwort(QString &line);

    uint8_t befehl_kennung();
    uint8_t befehl_version();
    uint8_t befehl_getlw();
    uint8_t befehl_setlw(const QString &ordname);
    uint8_t befehl_getdir();
    uint8_t befehl_setdir(const QString &ordname);
    uint8_t befehl_makedir(const QString &ordname);
    uint8_t befehl_deldir(const QString &ordname);
    uint8_t befehl_firstdir(const QString &ordname);
    uint8_t befehl_nextdir();
    uint8_t befehl_delfile(const QString &ordname);
    // Sends every plain file of `folder` that matches `mask`.
    uint8_t befehl_sende_files(const QString &folder, const QString &mask);
    uint8_t befehl_send(const QFileInfo &file);
    // Fetches every file of the terminal that matches `mask` into `folder`.
    uint8_t befehl_receive(const QString &folder, const QString &mask);
    uint8_t befehl_speed();
    uint8_t befehl_quit();
    uint8_t befehl_mode(const QString &ordname);
    uint8_t befehl_format(const QString &ordname);
    uint8_t befehl_disksize();
    uint8_t befehl_cd(const QString &ordname);
    uint8_t befehl_md(const QString &ordname);
    uint8_t getsearchrecs(const QString &ordname, srrec &sr);

    // Runs a job list line by line, emptying it; the last line's result.
    uint8_t getbefehl(QStringList &aliste);
    // Turns jobs (four lines each: source folder, name or mask, target
    // folder, job code) into script lines, records and runs them.
    uint8_t befehlsliste(QStringList &jobs);
    static QStringList scriptOfJobs(const QStringList &jobs);
    // Appends the list to "Bp_<date>.txt" in the current folder, or in the
    // folder "Befehlsliste" at the runtime root when it has none.
    void listespeichern(const QStringList &liste);

    // The first two bytes of the last answer as decimal numbers, each with ";".
    QString Bef_err() const;
    static bool vergleich(const QString &path, const QString &str);
    // Opens the port when closed and sends the single byte 0xAA.
    void start_connect();

    // The serial transfer of a target image folder: opens port `port` at
    // 14400 Bd, switches terminal and editor to speed number `speed`, sends
    // every file of `folder`, switches back to 14400 Bd and ends the
    // loader. True when every step succeeded.
    bool serialDownload(int port, int speed, uint8_t station, const QString &folder);

    // Path rule of "cd", "setdir" and the send folder: "c:" gets its
    // backslash, a longer path loses one trailing separator.
    static QString normalisePath(const QString &path);
    // A path of the editor's side: separators become "/", relative paths
    // lead from the current folder.
    QString localPath(const QString &path) const;

    QString antwort;
    srrec temp_sr;
    int32_t ssize = 0;
    QStringList liste;
    TComm *comm1() const;

private:
    uint8_t withEntry(uint8_t result);
    void clearLabel();
    void showCommand(const QString &bef, const QString &ordname);

    DownloadProtocol &m_protocol;
    std::unique_ptr<TComm> m_ownPort;
};
