#pragma once

#include "FtpClient.h"

#include <QFileInfoList>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class DownloadProgress;

// The upload of a target image into the terminal's folder "/projekt". The
// new files arrive under temporary names first, each checked with "SIZE"
// where the server answers it. Only when all of them are there are the old
// files they replace moved aside and the new ones renamed into place, the
// runtime's "Project.run" moved aside first and put in place last; old files
// the image no longer has are deleted then. A failure before the new
// "Project.run" is in place takes back every step: the files of this
// download are removed and the old ones renamed back, so the folder holds the
// old image whole (or, where that fails, no "Project.run" at all). The result
// says which. A server that refuses renames gets the old order instead: old
// files deleted, new ones uploaded under their names (the result says so).
// Each file gets its permission bits here ("SITE CHMOD") where the server
// offers that.
class FtpTransfer {
public:
    enum class Outcome { Success, NotReached, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        bool withoutRename = false;  // the server refused renames
        QString detail;              // what failed, what the device holds now
        QStringList stayed;          // old files the server would not delete
    };

    static constexpr const char *Folder = "/projekt";
    // The file the runtime reads first: replaced last.
    static constexpr const char *RunFile = "Project.run";
    // Listings of an empty folder are repeated, up to this many in all.
    static constexpr int Listings = 6;

    FtpTransfer(const QString &address, const FtpClient::Account &account, const QFileInfoList &files);

    // Runs the transfer in a worker thread. The calling thread hands the
    // worker's progress to `progress` and calls its idle() while it waits.
    Result run(DownloadProgress &progress);
    // The transfer itself, in the calling thread.
    Result work(DownloadProgress &progress);

    // The name a file travels under until every file has arrived.
    static QString temporaryName(const QString &name);
    // The name an old file has while the new one takes its place.
    static QString asideName(const QString &name);
    // Both get a number appended where the folder holds that name already
    // (a left-over or a user's file), which is kept on failure.
    // "Up speed 50.00 KB/s": the average since the start; `speed` keeps the
    // last value for a time of 0.
    static QString speedText(bool upload, int64_t bytes, int64_t elapsedMs, double &speed);

private:
    struct Session;
    Result listOld(Session &s);
    Result uploadAll(Session &s, bool temporary);
    Result uploadOne(Session &s, int i, const QString &name);
    Result probeRenames(Session &s, bool &renamesRefused);
    Result replaceOld(Session &s);
    Result moveAside(Session &s, int i);
    Result deleteOld(Session &s, bool keepNew);
    Result withoutRenames(Session &s);
    Result failure(Session &s, FtpClient::Status status) const;
    static QString freeName(const Session &s, const QString &name);
    Result failed(Session &s, Result r) const;
    bool takeBack(Session &s, QStringList &left) const;
    void removeOurs(Session &s, const QStringList &now, QStringList &left, QStringList &stuck) const;
    bool moveBack(Session &s, const QStringList &now) const;

    QString m_address;
    FtpClient::Account m_account;
    QFileInfoList m_files;
    QList<int> m_order;  // the files in the order they go in place
};
