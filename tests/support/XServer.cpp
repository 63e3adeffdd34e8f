/*
 * Runs an Xvfb, with openbox on request, and reads its screen straight from the frame buffer file.
 * starten() tries up to three times to bring up a server that takes a client, and only then starts
 * the window manager on the display number learnt from it. bildschirm() decodes the file without
 * asking the server, and farbanteil() measures how much of such a picture has a given colour. Both
 * processes append to log files, which zustand() puts into its report.
 */
#include "XServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtEndian>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int Geduld = 20000;

// Polls `bedingung` for up to 20 s. Events are processed in between, because a QProcess takes in
// output and state changes through the event loop.
template <class F>
bool bisDann(F &&bedingung)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > Geduld)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

QString programm(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

bool XServer::vorhanden(bool fensterverwaltung)
{
    return !programm("Xvfb").isEmpty() && (!fensterverwaltung || !programm("openbox").isEmpty());
}

bool XServer::starten(const QString &ordner, bool fensterverwaltung, QSize groesse)
{
    if (!vorhanden(fensterverwaltung))
        return false;
    // With -fbdir, Xvfb keeps screen 0 in a file of this name.
    m_puffer = ordner + QStringLiteral("/Xvfb_screen0");
    // A server that names its display but takes no client there (it died, or
    // another server's going took its socket) is ended; a new one picks anew.
    bool bereit = false;
    for (int versuch = 0; versuch < 3 && !bereit; ++versuch) {
        // Does nothing in the first round; later it ends the failed server, since a QProcess
        // cannot be started again while it runs.
        beenden(m_xvfb);
        bereit = xvfbStarten(ordner, groesse) && nimmtVerbindungAn();
    }
    if (!bereit || !fensterverwaltung)
        return bereit;
    const QString wmBereit = ordner + QStringLiteral("/wm-bereit");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_wm.setProcessEnvironment(env);
    m_wm.setProcessChannelMode(QProcess::MergedChannels);
    m_wmProtokoll = ordner + QStringLiteral("/openbox.log");
    m_wm.setStandardOutputFile(m_wmProtokoll, QIODevice::Append);
    // openbox runs the --startup command once it manages the display, so the file's appearance is
    // the sign that it is ready.
    m_wm.start(programm("openbox"),
               {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + wmBereit});
    return m_wm.waitForStarted() && bisDann([&] { return QFile::exists(wmBereit); });
}

bool XServer::xvfbStarten(const QString &ordner, QSize groesse)
{
    const QString bildschirm = QStringLiteral("%1x%2x24").arg(groesse.width()).arg(groesse.height());
    m_protokoll = ordner + QStringLiteral("/Xvfb.log");
    // Appending keeps what earlier attempts wrote, for zustand() to show.
    m_xvfb.setStandardErrorFile(m_protokoll, QIODevice::Append);
    // -noreset: a server whose last client left resets, and a client that
    // connects meanwhile is turned away.
    m_xvfb.start(programm("Xvfb"), {QStringLiteral("-noreset"), QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), bildschirm,
                                    QStringLiteral("-fbdir"), ordner});
    // -displayfd 1 makes the server write its display number to standard output when it is ready,
    // so a whole line means both are there.
    if (!m_xvfb.waitForStarted() || !bisDann([this] { return m_xvfb.canReadLine(); }))
        return false;
    // The line "7" with its line break becomes ":7".
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
    return true;
}

// A client gets through to the display (xdpyinfo, where it is installed),
// while the server still runs.
bool XServer::nimmtVerbindungAn()
{
    const QString xdpyinfo = programm("xdpyinfo");
    // Without the probe program, a running process is the only evidence left.
    if (xdpyinfo.isEmpty())
        return m_xvfb.state() == QProcess::Running;
    QElapsedTimer uhr;
    uhr.start();
    while (m_xvfb.state() == QProcess::Running && uhr.elapsed() < Geduld) {
        QProcess probe;
        probe.start(xdpyinfo, {QStringLiteral("-display"), m_display});
        // The state is read again, as the server may have ended while the probe ran.
        if (probe.waitForFinished(Geduld) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return m_xvfb.state() == QProcess::Running;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

QString XServer::zustand()
{
    const bool laeuft = m_xvfb.state() == QProcess::Running;
    QString z = QStringLiteral("Xvfb on %1 ").arg(m_display);
    z += laeuft ? QStringLiteral("runs, ") : QStringLiteral("ended with %1, ").arg(m_xvfb.exitCode());
    // This can take a while: a running server that refuses clients is probed for about 20 s.
    if (laeuft)
        z += nimmtVerbindungAn() ? QStringLiteral("takes a client now; ") : QStringLiteral("takes no client; ");
    QFile log(m_protokoll);
    if (log.open(QIODevice::ReadOnly))
        z += QStringLiteral("it wrote: ") + QString::fromLocal8Bit(log.readAll());
    // The name is set only just before openbox is started, so an empty one means there is no
    // window manager to report on.
    if (m_wmProtokoll.isEmpty())
        return z;
    z += m_wm.state() == QProcess::Running ? QStringLiteral("\nopenbox runs")
                                           : QStringLiteral("\nopenbox ended with %1").arg(m_wm.exitCode());
    QFile wm(m_wmProtokoll);
    if (wm.open(QIODevice::ReadOnly))
        z += QStringLiteral(", it wrote: ") + QString::fromLocal8Bit(wm.readAll());
    return z;
}

void XServer::beenden(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    // A polite request first, with 5 s to comply, then a kill. The last wait collects the process,
    // so that it is not still running when its QProcess is started again or destroyed.
    p.terminate();
    if (!p.waitForFinished(5000))
        p.kill();
    p.waitForFinished(5000);
}

XServer::~XServer()
{
    // The window manager is a client of the server and so goes first; otherwise it would lose its
    // connection.
    beenden(m_wm);
    beenden(m_xvfb);
}

QImage XServer::bildschirm(QRect bereich) const
{
    // The file is an XWD image: a header of 32-bit big-endian fields, the
    // colour table, then the pixels with 32 bits each.
    QFile f(m_puffer);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    const qint64 groesse = f.size();
    // The mapping lasts only as long as `f`, so the pixels are copied into an image of their own
    // below.
    const uchar *d = f.map(0, groesse);
    if (!d)
        return QImage();
    // A field beyond the end of the file reads as 0, so a file too short for its header is turned
    // down by the checks below.
    auto feld = [&](int i) { return groesse >= 4 * (i + 1) ? qFromBigEndian<quint32>(d + 4 * i) : 0u; };
    const quint32 kopf = feld(0), breite = feld(4), hoehe = feld(5), bits = feld(11), zeile = feld(12);
    // Each colour entry takes 12 bytes: a header of 160 bytes and 256 colours put the first pixel
    // at 160 + 3072 = 3232.
    const qint64 anfang = qint64(kopf) + 12 * qint64(feld(19));
    // Only 32 bits per pixel are decoded, and the last row has to lie within the file, or the loop
    // would read past the mapping.
    if (bits != 32 || breite == 0 || hoehe == 0 || groesse < anfang + qint64(zeile) * hoehe)
        return QImage();
    const QRect schirm(0, 0, int(breite), int(hoehe));
    // Clipping to the screen keeps the rows and columns read below inside the pixel data.
    const QRect r = bereich.isEmpty() ? schirm : bereich.intersected(schirm);
    if (r.isEmpty())
        return QImage();
    // Field 7 is the byte order of the pixels, which may differ from the header's; 1 stands for
    // the most significant byte first.
    const bool msbFirst = feld(7) == 1;
    QImage bild(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto *ziel = reinterpret_cast<quint32 *>(bild.scanLine(y));
        // Rows are `zeile` bytes apart, which may be more than the width needs. With anfang 3232,
        // zeile 4096 and the area at (10, 2), row 0 starts at 3232 + 8192 + 40 = 11464.
        const uchar *p = d + anfang + qint64(r.y() + y) * zeile + 4 * qint64(r.x());
        for (int x = 0; x < r.width(); ++x, p += 4)
            ziel[x] = (msbFirst ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p)) | 0xFF000000u;
    }
    return bild;
}

double farbanteil(const QImage &bild, QColor farbe, int toleranz)
{
    // A null image has no pixels, and the division at the end would be by zero.
    if (bild.isNull())
        return 0.0;
    // After the conversion each pixel can be read as one 32-bit value, whatever format came in.
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    qint64 treffer = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *z = reinterpret_cast<const quint32 *>(rgb.constScanLine(y));
        // All three channels have to match: with a tolerance of 12, a red of 100 accepts 88 to
        // 112. Two hits in a picture of 4x2 give 0.25.
        for (int x = 0; x < rgb.width(); ++x)
            treffer += std::abs(qRed(z[x]) - farbe.red()) <= toleranz && std::abs(qGreen(z[x]) - farbe.green()) <= toleranz
                       && std::abs(qBlue(z[x]) - farbe.blue()) <= toleranz;
    }
    return double(treffer) / (qint64(rgb.width()) * rgb.height());
}
