#pragma once

#include "FtpClient.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <cstdint>

class DownloadProgress;

// The upload of a target image into the terminal's folder "/projekt". The
// new files arrive under temporary names first; only when all of them are
// there do they replace the old files, and old files the image no longer has
// are deleted. A failed upload therefore leaves the old project in place. A
// server that refuses renames gets the old order instead: old files deleted,
// new ones uploaded under their names (the result says so). Each file gets
// its permission bits here ("SITE CHMOD") where the server offers that.
class FtpTransfer {
public:
    enum class Outcome { Success, NotReached, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        bool withoutRename = false;  // the server refused renames
        QString detail;              // what failed
        QStringList stayed;          // old files the server would not delete
    };

    static constexpr const char *Folder = "/projekt";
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
    // "Up speed 50.00 KB/s": the average since the start; `speed` keeps the
    // last value for a time of 0.
    static QString speedText(bool upload, int64_t bytes, int64_t elapsedMs, double &speed);

private:
    struct Session;
    Result listOld(Session &s, QStringList &old);
    Result uploadAll(Session &s, bool temporary);
    Result replaceOld(Session &s, const QStringList &old, bool &renamesRefused);
    Result deleteOld(Session &s, const QStringList &old, bool keepNew);
    Result withoutRenames(Session &s, const QStringList &old);
    Result failure(Session &s, FtpClient::Status status) const;

    QString m_address;
    FtpClient::Account m_account;
    QFileInfoList m_files;
};
