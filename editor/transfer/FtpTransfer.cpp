#include "FtpTransfer.h"

#include "DownloadProgress.h"
#include "ProgressRelay.h"
#include "SafeFile.h"
#include "TransferText.h"

#include <QFile>
#include <QSet>

#include <atomic>
#include <chrono>
#include <thread>

using Status = FtpClient::Status;

struct FtpTransfer::Session {
    FtpClient client;
    DownloadProgress &progress;
    QStringList temporary;  // the name each file has on the server now
    QSet<QString> ours;     // names this transfer put on the server or replaced
    double speed = 0;

    void label(const SprachText &text) { progress.setprogresstext(false, tSprachObjekt::getsprachtext(text)); }
};

namespace {

FtpTransfer::Result success(bool withoutRename = false)
{
    return {FtpTransfer::Outcome::Success, withoutRename, {}, {}};
}

bool isDots(const QString &name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}
} // namespace

FtpTransfer::FtpTransfer(const QString &address, const FtpClient::Account &account, const QFileInfoList &files)
    : m_address(address), m_account(account), m_files(files)
{
}

QString FtpTransfer::temporaryName(const QString &name)
{
    return name + QStringLiteral(".$$$");
}

QString FtpTransfer::speedText(bool upload, int64_t bytes, int64_t elapsedMs, double &speed)
{
    if (elapsedMs > 0)
        speed = double(bytes) / 1024.0 / (double(elapsedMs) / 1000.0);
    return QLatin1String(upload ? "Up speed " : "Dn speed ") + QString::number(speed, 'f', 2) + QStringLiteral(" KB/s");
}

FtpTransfer::Result FtpTransfer::failure(Session &s, Status status) const
{
    if (status == Status::NotReached)
        return {Outcome::NotReached, false, s.client.errorText(), {}};
    if (status == Status::LoginDenied)
        return {Outcome::Failed, false, tSprachObjekt::getsprachtext(SprachTexte::Download::FTPLoginDenied), {}};
    return {Outcome::Failed, false, transferText(SprachTexte::Download::FTPError, s.client.errorText()), {}};
}

FtpTransfer::Result FtpTransfer::run(DownloadProgress &progress)
{
    ProgressRelay relay;
    Result result;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        result = work(relay);
        done = true;
    });
    while (!done) {
        relay.forward(progress);
        progress.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    worker.join();
    relay.forward(progress);
    return result;
}

FtpTransfer::Result FtpTransfer::work(DownloadProgress &progress)
{
    Session s{FtpClient(m_address, m_account), progress, {}, {}};
    s.label(SprachTexte::Download::FTPSearchDevice);
    if (!s.client.addressValid())
        return {Outcome::NotReached, false, {}, {}};
    if (const Status status = s.client.connect(); status != Status::Ok)
        return failure(s, status);

    s.label(SprachTexte::Download::FTPLogin);
    QStringList old;
    if (Result r = listOld(s, old); r.outcome != Outcome::Success)
        return r;
    if (Result r = uploadAll(s, true); r.outcome != Outcome::Success)
        return r;
    bool refused = false;
    Result r = replaceOld(s, old, refused);
    if (refused)
        r = withoutRenames(s, old);
    if (r.outcome != Outcome::Success)
        return r;
    s.client.command("CWD ..");
    s.label(SprachTexte::Download::FTPLogout);
    return r;
}

FtpTransfer::Result FtpTransfer::listOld(Session &s, QStringList &old)
{
    for (int i = 0; i < Listings && old.isEmpty(); ++i) {
        if (const Status status = s.client.list(QLatin1String(Folder), old); status != Status::Ok)
            return failure(s, status);
        old.removeIf(isDots);
    }
    return success();
}

FtpTransfer::Result FtpTransfer::uploadAll(Session &s, bool temporary)
{
    s.label(SprachTexte::Download::FTPCopyNewFiles);
    s.temporary.clear();
    for (const QFileInfo &file : m_files) {
        const QString name = temporary ? temporaryName(file.fileName()) : file.fileName();
        s.progress.setprogresstext(false, transferText(SprachTexte::Download::FTPTransmit, file.fileName()));
        s.progress.fileProgress(0, file.size());
        const auto start = std::chrono::steady_clock::now();
        const auto sent = [&](int64_t bytes, int64_t) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            s.progress.fileProgress(bytes, file.size());
            s.progress.statusText(speedText(true, bytes, ms.count(), s.speed));
        };
        // The file's bits go to the terminal too (the runtime program's
        // execute bits); -1 when they cannot be read.
        const int bits = qvx::SafeFile::permissionBits(file.filePath()).value_or(-1);
        if (const Status status = s.client.upload(file.filePath(), QLatin1String(Folder), name, sent, bits);
            status != Status::Ok)
            return failure(s, status);
        s.temporary << name;
        s.ours << name;
    }
    return success();
}

FtpTransfer::Result FtpTransfer::replaceOld(Session &s, const QStringList &old, bool &renamesRefused)
{
    s.label(SprachTexte::Download::FTPReplace);
    const QString folder = QLatin1String(Folder);
    if (!s.temporary.isEmpty()) {
        // A rename that touches nothing of the old project shows whether the
        // server renames at all.
        const QString probe = s.temporary.first() + QLatin1Char('1');
        const Status status = s.client.rename(folder, s.temporary.first(), probe);
        if (status == Status::Refused) {
            renamesRefused = true;
            return success();
        }
        if (status != Status::Ok)
            return failure(s, status);
        s.temporary.first() = probe;
        s.ours << probe;
    }
    for (int i = 0; i < m_files.size(); ++i) {
        const QString name = m_files[i].fileName();
        s.ours << name;
        QString existing;
        for (const QString &o : old) {
            if (o.compare(name, Qt::CaseInsensitive) == 0)
                existing = o;
        }
        if (!existing.isEmpty() && existing != name) {
            // The same file in another case: on a server that tells cases
            // apart it would stay beside the new one.
            if (const Status status = s.client.remove(folder, existing); status != Status::Ok)
                return failure(s, status);
            s.ours << existing;
        }
        Status status = s.client.rename(folder, s.temporary[i], name);
        if (status == Status::Refused && !existing.isEmpty()) {
            // A server that renames but does not replace.
            s.client.remove(folder, name);
            status = s.client.rename(folder, s.temporary[i], name);
        }
        if (status != Status::Ok)
            return failure(s, status);
    }
    return deleteOld(s, old, true);
}

FtpTransfer::Result FtpTransfer::deleteOld(Session &s, const QStringList &old, bool keepNew)
{
    s.label(SprachTexte::Download::FTPDeleteOldFiles);
    Result result = success();
    for (int i = 0; i < old.size(); ++i) {
        s.progress.fileProgress(i, old.size());
        if (keepNew && s.ours.contains(old[i]))
            continue;
        if (!keepNew && s.temporary.contains(old[i]))
            continue;
        const Status status = s.client.remove(QLatin1String(Folder), old[i]);
        if (status == Status::Ok)
            continue;
        // Before the new image is in place a failure ends the transfer;
        // after it, the rest is still cleaned up and the file named.
        if (!keepNew || status == Status::NotReached)
            return failure(s, status);
        result.stayed << old[i];
    }
    return result;
}

FtpTransfer::Result FtpTransfer::withoutRenames(Session &s, const QStringList &old)
{
    for (const QString &name : std::as_const(s.temporary))
        s.client.remove(QLatin1String(Folder), name);
    Result r = deleteOld(s, old, false);
    if (r.outcome == Outcome::Success)
        r = uploadAll(s, false);
    r.withoutRename = true;
    return r;
}
