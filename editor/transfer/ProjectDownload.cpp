/*
 * Runs a download command from the first question to the closing message. usb(), ftp() and com()
 * share one path: prepare() has the project saved and checked, a dialog asks for the target,
 * build() fills the image folder and a transport sends it. Each makes its DownloadVorbereitung as
 * a local, and m_built points to it from the start of build() until finish() or notReached()
 * removes the image. Once build() has been called, a command must leave through one of these two;
 * returning directly would keep the image on disk, busy on and m_built dangling.
 */
#include "ProjectDownload.h"

#include "DownloadDialogs.h"
#include "DownloadPreparation.h"
#include "DownloadProgress.h"
#include "DownloadScript.h"
#include "DownloadVorbereitung.h"
#include "FtpTransfer.h"
#include "MsgInfo.h"
#include "TransferText.h"
#include "UsbTransfer.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tTerminal.h"
#include "toptionen.h"

#include <QDir>

namespace {

// Positions of the total gauge for USB and FTP; build() itself moves it from 0 to 6.
constexpr int UsbFtpSteps = 8;

// The check's last line when it found no error.
const QString CheckOk = QStringLiteral("beendet ohne Fehler.");

// The result is false in every case, so that build() can pass on the message and leave in one
// statement.
bool failed(const DownloadVorbereitung &vorbereitung, QString *error)
{
    if (error)
        *error = vorbereitung.fehler();
    return false;
}

} // namespace

// m_image is made from m_programpfad, which works because the header declares m_programpfad first;
// members are initialised in that order, not in the order written here.
ProjectDownload::ProjectDownload(DownloadProgress &progress, DownloadDialogs &dialogs,
                                 DownloadPreparation &preparation, const QString &programpfad)
    : m_progress(progress), m_dialogs(dialogs), m_preparation(preparation),
      m_programpfad(QDir::cleanPath(programpfad)), m_image(m_programpfad)
{
}

// On false, `result` is what the command has to return; on true it is left untouched.
bool ProjectDownload::prepare(DownloadVorbereitung &vorbereitung, Result &result)
{
    bool windowShown = false, checkOk = false;
    const auto bericht = [&](int32_t level, const QString &text) {
        // The check window opens with the first reported line, so a check that reports nothing
        // shows no window, and checkEnd() is called only after a checkStart().
        if (!windowShown)
            m_preparation.checkStart();
        windowShown = true;
        m_preparation.checkup_backinfo(level, text);
        // Overwritten by each line, so only the last one decides: a success line followed by
        // another report counts as not passed.
        checkOk = level == 0 && text == CheckOk;
    };
    const bool ok = vorbereitung.projektPruefen([this] { return m_preparation.TB_SaveClick(); }, bericht);
    if (windowShown)
        m_preparation.checkEnd(checkOk);
    if (!ok) {
        // Neither a declined save nor a failed check is mended by trying again.
        switch (vorbereitung.grund()) {
        case DownloadVorbereitung::Grund::NichtGesichert:
            result = stopped(SprachTexte::Download::ENichtGesichert);
            break;
        case DownloadVorbereitung::Grund::PruefungFehler:
            result = stopped(SprachTexte::Download::EPruefung);
            break;
        default:
            result = finish(false, vorbereitung.fehler());
        }
        return false;
    }
    // An installation without its resource folder ends the command silently.
    if (!m_image.resourceExists()) {
        // An empty message tells the caller that nothing was shown.
        result = {};
        return false;
    }
    return true;
}

void ProjectDownload::step(const SprachText &text)
{
    m_progress.setprogresstext(false, tSprachObjekt::getsprachtext(text));
}

void ProjectDownload::gauge(Medium medium, int position)
{
    if (medium != Medium::Serial)
        m_progress.totalProgress(position);
}

bool ProjectDownload::build(Medium medium, DownloadVorbereitung &vorbereitung, const tProjekt &projekt,
                            QString *error)
{
    using namespace SprachTexte;
    // Set before the first step, so that a build that fails halfway is removed by finish() as
    // well.
    m_built = &vorbereitung;
    if (medium != Medium::Serial)
        m_progress.totalMaximum(UsbFtpSteps);
    gauge(medium, 0);
    m_progress.fileProgress(0, 0);
    step(Download::Vorbereiten);
    m_progress.busy(true);

    step(Download::DeleteTemp);
    if (!vorbereitung.leeren())
        return failed(vorbereitung, error);
    gauge(medium, 1);

    step(Download::CreateFiles);
    if (!vorbereitung.create_targetfiles([this](const QString &text) { m_progress.setprogresstext(false, text); }))
        return failed(vorbereitung, error);
    gauge(medium, 2);
    if (!vorbereitung.copy_fonts())
        return failed(vorbereitung, error);
    gauge(medium, 3);

    step(Download::CopyFiles);
    if (!m_image.copy_runtimefiles(error))
        return false;
    gauge(medium, 4);

    // The serial way gets no cfg file and needs no platform; for the others a project without one
    // ends here, before the pointer is used.
    if (medium != Medium::Serial) {
        if (projekt.Plattform == nullptr) {
            if (error)
                *error = tSprachObjekt::getsprachtext(Download::ETerminal);
            return false;
        }
        if (!m_image.writeKennungCfg(projekt.Plattform->Kennung, error))
            return false;
        gauge(medium, 5);
    }

    step(Download::CalcVolume);
    gauge(medium, 6);
    return true;
}

void ProjectDownload::removeImage()
{
    // Does nothing when no build has started, which lets finish() serve failures from prepare()
    // too. Clearing the pointer keeps it from outliving the command's local object.
    if (m_built)
        m_built->entfernen();
    m_built = nullptr;
}

// Called from prepare() only, before build() has made an image or switched busy on, so there is
// nothing to undo here.
ProjectDownload::Result ProjectDownload::stopped(const SprachText &text)
{
    const QString message = tSprachObjekt::getsprachtext(text);
    show_msginfo(MsgFehler, KnoepfeWeiter, message);
    return {false, message};
}

ProjectDownload::Result ProjectDownload::finish(bool ok, const QString &detail, const QString &note)
{
    using namespace SprachTexte;
    removeImage();
    m_progress.busy(false);
    QString text = tSprachObjekt::getsprachtext(ok ? Download::TransferOK : Download::TransferFail);
    // Each part that is not empty is added behind a "#": detail "A" and note "B" give "text#A#B",
    // the note alone "text#B".
    for (const QString &extra : {detail, note}) {
        if (!extra.isEmpty())
            text += QLatin1Char('#') + extra;
    }
    show_msginfo(ok ? MsgInformation : MsgFehler, KnoepfeWeiter, text);
    return {ok, text};
}

// Cleans up as finish() does but shows an information instead of an error, although the result is
// still not ok.
ProjectDownload::Result ProjectDownload::notReached(const QString &address)
{
    removeImage();
    m_progress.busy(false);
    const QString text = transferText(SprachTexte::Download::FTPDeviceNotFound, address);
    show_msginfo(MsgInformation, KnoepfeWeiter, text);
    return {false, text};
}

ProjectDownload::Result ProjectDownload::usb(tProjekt &projekt)
{
    DownloadVorbereitung vorbereitung(projekt, m_programpfad);
    Result result;
    if (!prepare(vorbereitung, result))
        return result;
    QString verzeichnis = optionen.USBStickLaufwerk;
    if (!m_dialogs.chooseStick(verzeichnis))
        return {};
    // Stored only after the dialog was confirmed, but before the build, so the choice is kept even
    // when the transfer fails.
    optionen.USBStickLaufwerk = verzeichnis;

    QString error;
    if (!build(Medium::Usb, vorbereitung, projekt, &error))
        return finish(false, error);
    if (!UsbTransfer::transfer(m_image.files(), verzeichnis, m_progress, &error))
        return finish(false, error);
    return finish(true, {});
}

ProjectDownload::Result ProjectDownload::ftp(tProjekt &projekt)
{
    DownloadVorbereitung vorbereitung(projekt, m_programpfad);
    Result result;
    if (!prepare(vorbereitung, result))
        return result;
    QString address = optionen.lastusedFTP_IP;
    if (!m_dialogs.chooseFtpAddress(address))
        return {};

    QString error;
    if (!build(Medium::Ftp, vorbereitung, projekt, &error))
        return finish(false, error);
    FtpTransfer transfer(address, {optionen.FTPBenutzer, optionen.FTPPasswort}, m_image.files());
    const FtpTransfer::Result sent = transfer.run(m_progress);
    QString note =
        sent.withoutRename ? tSprachObjekt::getsprachtext(SprachTexte::Download::FTPNoRename) : QString();
    // Files that stayed take the place of the note on refused renames; when both apply, only the
    // file names are shown, such as "a.dat, b.dat".
    if (!sent.stayed.isEmpty())
        note = transferText(SprachTexte::Download::FTPNichtGeloescht, sent.stayed.join(QStringLiteral(", ")));
    // A success can still carry a note. An address that was not reached has its own message,
    // without detail or note.
    switch (sent.outcome) {
    case FtpTransfer::Outcome::Success:
        return finish(true, {}, note);
    case FtpTransfer::Outcome::NotReached:
        return notReached(address);
    case FtpTransfer::Outcome::Failed:
        break;
    }
    return finish(false, sent.detail, note);
}

ProjectDownload::Result ProjectDownload::com(tProjekt &projekt, DownloadScript &script)
{
    DownloadVorbereitung vorbereitung(projekt, m_programpfad);
    Result result;
    if (!prepare(vorbereitung, result))
        return result;
    // The dialog works on copies, so cancelling it leaves the options as they were.
    int port = optionen.c_port, speed = optionen.b_rate;
    uint8_t station = optionen.u_st_num;
    if (!m_dialogs.chooseSerial(port, speed, station))
        return {};
    optionen.c_port = port;
    optionen.b_rate = speed;
    optionen.u_st_num = station;

    QString error;
    if (!build(Medium::Serial, vorbereitung, projekt, &error))
        return finish(false, error);
    // The argument is evaluated before finish() runs, so the image is still there while the script
    // sends it and is removed afterwards.
    return finish(script.serialDownload(port, speed, station, m_image.folder()), {});
}
