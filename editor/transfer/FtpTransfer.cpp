#include "FtpTransfer.h"

#include "DownloadProgress.h"
#include "ProgressRelay.h"
#include "SafeFile.h"
#include "TransferText.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using Status = FtpClient::Status;

struct FtpTransfer::Session {
    FtpClient client;
    DownloadProgress &progress;
    QStringList old;         // the names in the folder before the download
    QStringList existing;    // per file: the old name it replaces, or empty
    QStringList temporary;   // per file: the name it was uploaded under
    QStringList asideAs;     // per file: the name its old file was moved to
    QList<bool> wrote;       // per file: this download wrote under `temporary`
    QList<bool> uploaded;    // per file: arrived whole under `temporary`
    QList<bool> aside;       // per file: its old file was moved aside
    QStringList removedOld;  // old names this download deleted
    QSet<QString> ours;      // names this transfer put on the server or replaced
    QString probe;           // the name of the rename that shows whether the server renames
    bool listed = false;     // `old` holds the folder's listing
    bool touched = false;    // an old file of the image was renamed
    bool fallback = false;   // old files deleted before the upload
    bool lostOld = false;    // an old file of the image was deleted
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

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

FtpTransfer::FtpTransfer(const QString &address, const FtpClient::Account &account, const QFileInfoList &files)
    : m_address(address), m_account(account), m_files(files)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m_files.size(); ++i) {
            if (sameName(m_files[i].fileName(), QLatin1String(RunFile)) == (pass == 1))
                m_order << i;
        }
    }
}

QString FtpTransfer::temporaryName(const QString &name)
{
    return name + QStringLiteral(".$$$");
}

QString FtpTransfer::asideName(const QString &name)
{
    return name + QStringLiteral(".alt.$$$");
}

QString FtpTransfer::freeName(const Session &s, const QString &name)
{
    QString free = name;
    for (int k = 1; s.old.contains(free, Qt::CaseInsensitive) || s.ours.contains(free); ++k)
        free = name + QString::number(k);
    return free;
}

QString FtpTransfer::speedText(bool upload, int64_t bytes, int64_t elapsedMs, double &speed)
{
    if (elapsedMs > 0)
        speed = double(bytes) / 1024.0 / (double(elapsedMs) / 1000.0);
    return QLatin1String(upload ? "Up speed " : "Dn speed ") + QString::number(speed, 'f', 2) + QStringLiteral(" KB/s");
}

FtpTransfer::Result FtpTransfer::failure(Session &s, Status status) const
{
    const Outcome outcome = status == Status::NotReached ? Outcome::NotReached : Outcome::Failed;
    if (status == Status::LoginDenied)
        return {outcome, false, tSprachObjekt::getsprachtext(SprachTexte::Download::FTPLoginDenied), {}};
    return {outcome, false, transferText(SprachTexte::Download::FTPError, s.client.errorText()), {}};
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
    const qsizetype n = m_files.size();
    Session s{FtpClient(m_address, m_account), progress, {}, QStringList(n), QStringList(n), QStringList(n),
              QList<bool>(n, false), QList<bool>(n, false), QList<bool>(n, false), {}, {}, {}};
    s.label(SprachTexte::Download::FTPSearchDevice);
    if (!s.client.addressValid())
        return {Outcome::NotReached, false, {}, {}};
    if (const Status status = s.client.connect(); status != Status::Ok)
        return status == Status::NotReached ? failure(s, status) : failed(s, failure(s, status));

    s.label(SprachTexte::Download::FTPLogin);
    if (Result r = listOld(s); r.outcome != Outcome::Success)
        return failed(s, r);
    if (Result r = uploadAll(s, true); r.outcome != Outcome::Success)
        return failed(s, r);
    bool refused = false;
    Result r = probeRenames(s, refused);
    if (r.outcome == Outcome::Success)
        r = refused ? withoutRenames(s) : replaceOld(s);
    if (r.outcome != Outcome::Success)
        return failed(s, r);
    s.client.command("CWD ..");
    s.label(SprachTexte::Download::FTPLogout);
    return r;
}

FtpTransfer::Result FtpTransfer::listOld(Session &s)
{
    for (int i = 0; i < Listings && s.old.isEmpty(); ++i) {
        if (const Status status = s.client.list(QLatin1String(Folder), s.old); status != Status::Ok)
            return failure(s, status);
        s.old.removeIf(isDots);
    }
    s.listed = true;
    for (int i = 0; i < m_files.size(); ++i) {
        for (const QString &o : std::as_const(s.old)) {
            if (sameName(o, m_files[i].fileName()))
                s.existing[i] = o;
        }
    }
    return success();
}

FtpTransfer::Result FtpTransfer::uploadAll(Session &s, bool temporary)
{
    s.label(SprachTexte::Download::FTPCopyNewFiles);
    for (const int i : std::as_const(m_order)) {
        const QString name = m_files[i].fileName();
        if (Result r = uploadOne(s, i, temporary ? freeName(s, temporaryName(name)) : name); r.outcome != Outcome::Success)
            return r;
    }
    return success();
}

FtpTransfer::Result FtpTransfer::uploadOne(Session &s, int i, const QString &name)
{
    const QFileInfo &file = m_files[i];
    s.temporary[i] = name;
    s.progress.setprogresstext(false, transferText(SprachTexte::Download::FTPTransmit, file.fileName()));
    s.progress.fileProgress(0, file.size());
    const auto start = std::chrono::steady_clock::now();
    const auto sent = [&](int64_t bytes, int64_t) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (bytes > 0)
            s.wrote[i] = true;
        s.progress.fileProgress(bytes, file.size());
        s.progress.statusText(speedText(true, bytes, ms.count(), s.speed));
    };
    // The file's bits go to the terminal too (the runtime program's
    // execute bits); -1 when they cannot be read.
    const int bits = qvx::SafeFile::permissionBits(file.filePath()).value_or(-1);
    Status status = s.client.upload(file.filePath(), QLatin1String(Folder), name, sent, bits);
    if (status != Status::Ok)
        return failure(s, status);
    s.wrote[i] = true;
    int64_t size = -1;
    if (status = s.client.size(QLatin1String(Folder), name, size); status != Status::Ok)
        return failure(s, status);
    if (size >= 0 && size != file.size())
        return {Outcome::Failed, false, transferText(SprachTexte::Download::FTPUnvollstaendig, file.fileName()), {}};
    s.uploaded[i] = true;
    s.ours << name;
    return success();
}

FtpTransfer::Result FtpTransfer::probeRenames(Session &s, bool &renamesRefused)
{
    s.label(SprachTexte::Download::FTPReplace);
    if (m_order.isEmpty())
        return success();
    // A rename that touches nothing of the old project shows whether the
    // server renames at all; to a free name, as a name an earlier download
    // left would stop a server that does not rename onto an existing file.
    const QString first = s.temporary[m_order.first()];
    const QString probe = freeName(s, first + QLatin1Char('1'));
    s.probe = probe;  // it may have been renamed even when the answer is lost
    const Status status = s.client.rename(QLatin1String(Folder), first, probe);
    if (status == Status::Refused) {
        s.probe.clear();
        renamesRefused = true;
        return success();
    }
    if (status != Status::Ok)
        return failure(s, status);
    s.ours << probe;
    return success();
}

FtpTransfer::Result FtpTransfer::replaceOld(Session &s)
{
    // The runtime file goes aside first and comes in place last: until the
    // new one is there the runtime finds no mixed image under its names.
    for (auto i = m_order.crbegin(); i != m_order.crend(); ++i) {
        if (Result r = moveAside(s, *i); r.outcome != Outcome::Success)
            return r;
    }
    for (const int i : std::as_const(m_order)) {
        const QString name = m_files[i].fileName();
        s.ours << name;
        const QString from = i == m_order.first() ? s.probe : s.temporary[i];
        if (const Status status = s.client.rename(QLatin1String(Folder), from, name); status != Status::Ok)
            return failure(s, status);
    }
    return deleteOld(s, true);
}

FtpTransfer::Result FtpTransfer::moveAside(Session &s, int i)
{
    const QString &existing = s.existing[i];
    if (existing.isEmpty())
        return success();
    const QString aside = s.asideAs[i] = freeName(s, asideName(existing));
    s.touched = true;
    s.aside[i] = true;
    s.ours << existing << aside;
    if (const Status status = s.client.rename(QLatin1String(Folder), existing, aside); status != Status::Ok)
        return failure(s, status);
    return success();
}

FtpTransfer::Result FtpTransfer::deleteOld(Session &s, bool keepNew)
{
    s.label(SprachTexte::Download::FTPDeleteOldFiles);
    QStringList doomed;
    for (const QString &o : std::as_const(s.old)) {
        if (!s.removedOld.contains(o) && (keepNew ? !s.ours.contains(o) : !s.temporary.contains(o)))
            doomed << o;
    }
    for (int i = 0; keepNew && i < m_files.size(); ++i) {
        if (s.aside[i])
            doomed << s.asideAs[i];
    }
    Result result = success();
    for (int i = 0; i < doomed.size(); ++i) {
        s.progress.fileProgress(i, doomed.size());
        const Status status = s.client.remove(QLatin1String(Folder), doomed[i]);
        if (status == Status::Ok) {
            s.removedOld << doomed[i];
            s.lostOld = s.lostOld || !keepNew;
            continue;
        }
        // Before the new image is in place a failure ends the transfer;
        // after it, the rest is still cleaned up and the file named.
        if (!keepNew)
            return failure(s, status);
        result.stayed << doomed[i];
    }
    return result;
}

FtpTransfer::Result FtpTransfer::withoutRenames(Session &s)
{
    s.fallback = true;
    for (int i = 0; i < m_files.size(); ++i) {
        if (s.wrote[i] && s.client.remove(QLatin1String(Folder), s.temporary[i]) == Status::Ok)
            s.wrote[i] = s.uploaded[i] = false;
    }
    Result r = deleteOld(s, false);
    if (r.outcome == Outcome::Success)
        r = uploadAll(s, false);
    r.withoutRename = true;
    return r;
}

FtpTransfer::Result FtpTransfer::failed(Session &s, Result r) const
{
    QStringList left;
    // A folder without the runtime file held no whole image before either.
    const bool hadImage = !s.listed || std::any_of(s.old.cbegin(), s.old.cend(), [](const QString &o) {
        return sameName(o, QLatin1String(RunFile));
    });
    const bool old = takeBack(s, left) && hadImage;
    r.outcome = Outcome::Failed;
    r.detail += QLatin1Char('#')
                + tSprachObjekt::getsprachtext(old ? SprachTexte::Download::FTPAltesProjekt
                                                   : SprachTexte::Download::FTPKeinProjekt);
    if (!left.isEmpty())
        r.detail += QLatin1Char('#') + transferText(SprachTexte::Download::FTPRestBlieb, left.join(QStringLiteral(", ")));
    return r;
}

// Removes what this download put on the server and renames the old files
// back. True when the folder holds the old names again, and only those.
bool FtpTransfer::takeBack(Session &s, QStringList &left) const
{
    if (!s.touched && !s.lostOld && !s.wrote.contains(true))
        return true;
    QStringList now;
    if (s.client.list(QLatin1String(Folder), now) != Status::Ok) {
        for (int i = 0; i < m_files.size(); ++i) {
            if (s.wrote[i])
                left << (i == m_order.value(0) && !s.probe.isEmpty() ? s.probe : s.temporary[i]);
        }
        return !s.touched && !s.lostOld;
    }
    now.removeIf(isDots);
    // Upload names that would not go away do not keep the old files aside:
    // the runtime reads only the real names.
    QStringList stuck;
    removeOurs(s, now, left, stuck);
    if (!moveBack(s, now))
        return false;
    QStringList after;
    if (s.client.list(QLatin1String(Folder), after) != Status::Ok)
        return false;
    after.removeIf(isDots);
    QSet<QString> expected(s.old.cbegin(), s.old.cend());
    for (const QString &gone : std::as_const(s.removedOld))
        expected.remove(gone);
    QSet<QString> found(after.cbegin(), after.cend());
    for (const QString &t : std::as_const(stuck))
        found.remove(t);
    return !s.lostOld && found == expected;
}

void FtpTransfer::removeOurs(Session &s, const QStringList &now, QStringList &left, QStringList &stuck) const
{
    for (int i = 0; i < m_files.size(); ++i) {
        const QString name = m_files[i].fileName();
        QStringList doomed;
        if (s.fallback) {
            if (s.wrote[i] && now.contains(name))
                doomed << name;
        } else {
            // The upload's name, and the name of the rename that shows
            // whether the server renames.
            bool travelling = false;
            for (const QString &t : {s.temporary[i], i == m_order.value(0) ? s.probe : QString()}) {
                if (t.isEmpty() || !now.contains(t))
                    continue;
                travelling = true;
                if (s.wrote[i] || !s.old.contains(t))
                    doomed << t;
            }
            // Arrived whole and no longer under its upload name: renamed in place.
            if (s.uploaded[i] && !travelling && now.contains(name))
                doomed << name;
        }
        for (const QString &d : std::as_const(doomed)) {
            if (s.client.remove(QLatin1String(Folder), d) != Status::Ok) {
                left << d;
                if (d != name)
                    stuck << d;
            } else if (d != name && s.old.contains(d)) {
                s.removedOld << d;
            }
        }
    }
}

bool FtpTransfer::moveBack(Session &s, const QStringList &now) const
{
    // The pictures first; the runtime file only when all the rest is back.
    bool ok = true;
    for (const int i : m_order) {
        const QString aside = s.aside[i] ? s.asideAs[i] : QString();
        if (aside.isEmpty() || !now.contains(aside))
            continue;
        if (sameName(m_files[i].fileName(), QLatin1String(RunFile)) && !ok)
            return false;
        if (s.client.rename(QLatin1String(Folder), aside, s.existing[i]) != Status::Ok)
            ok = false;
    }
    return ok;
}
