// The runtime on a real X server (Xvfb), with and without a window manager:
// dialogs opened from the runtime menu, itself a dialog, are on the screen
// with their own colours, not black. What the screen shows is read from the
// server's frame buffer file, not asked of the program or the server (a
// root-window image from the server leaves such dialogs black). Skipped where
// Xvfb (or, for the second case, openbox) is not installed.
#include "QlrtProzess.h"
#include "ShellTestHilfen.h"
#include "TempDir.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An Xvfb of its own on a display number the server picks, its screen kept
// in a frame buffer file, and optionally openbox on it; both ended with the object.
class XServer {
public:
    bool starten(const TempDir &ordner, bool fensterverwaltung)
    {
        m_puffer = ordner.file(QStringLiteral("Xvfb_screen0"));
        m_xvfb.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-fbdir"), ordner.path()});
        if (!m_xvfb.waitForStarted()
            || !testhilfe::warten([this] { return m_xvfb.canReadLine(); }, 20000))
            return false;
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
        if (!fensterverwaltung)
            return true;
        const QString bereit = ordner.file(QStringLiteral("wm-bereit"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                   {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + bereit});
        return m_wm.waitForStarted() && testhilfe::warten([&] { return QFile::exists(bereit); }, 20000);
    }
    ~XServer()
    {
        for (QProcess *p : {&m_wm, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    const QString &display() const { return m_display; }

    // The screen as the frame buffer file holds it now (XWD, 32 bits a pixel).
    QImage bildschirm() const
    {
        QFile f(m_puffer);
        if (!f.open(QIODevice::ReadOnly))
            return QImage();
        const QByteArray d = f.readAll();
        auto feld = [&d](int i) { return d.size() >= 4 * (i + 1) ? qFromBigEndian<quint32>(d.constData() + 4 * i) : 0u; };
        const quint32 kopf = feld(0), breite = feld(4), hoehe = feld(5), bits = feld(11), zeile = feld(12);
        const quint32 farben = feld(19);
        const qint64 anfang = qint64(kopf) + 12 * qint64(farben);
        if (bits != 32 || breite == 0 || hoehe == 0 || d.size() < anfang + qint64(zeile) * hoehe)
            return QImage();
        const bool msbFirst = feld(7) == 1;
        QImage bild(int(breite), int(hoehe), QImage::Format_RGB32);
        for (quint32 y = 0; y < hoehe; ++y)
            for (quint32 x = 0; x < breite; ++x) {
                const char *p = d.constData() + anfang + qint64(y) * zeile + 4 * x;
                const quint32 wert = msbFirst ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
                bild.setPixel(int(x), int(y), wert | 0xFF000000u);
            }
        return bild;
    }

private:
    QProcess m_xvfb, m_wm;
    QString m_display, m_puffer;
};

// Share of the picture's pixels within 12 of the colour in every channel.
double anteil(const QImage &bild, QColor farbe)
{
    qint64 treffer = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            treffer += std::abs(c.red() - farbe.red()) <= 12 && std::abs(c.green() - farbe.green()) <= 12
                       && std::abs(c.blue() - farbe.blue()) <= 12;
        }
    return bild.isNull() ? 0.0 : double(treffer) / (qint64(bild.width()) * bild.height());
}

const QColor Dialoggrund(0xE8, 0xE6, 0xE3);
const QColor Kopfleiste(0x5B, 0x67, 0x6F);

} // namespace

class DialogMalen : public ::testing::TestWithParam<bool> {};

TEST_P(DialogMalen, DialogsOpenedFromTheMenuAreOnTheScreenWhole)
{
    const bool fensterverwaltung = GetParam();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    if (fensterverwaltung && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed";
    TempDir root, sperren, bilder;
    QDir().mkpath(root.file(QStringLiteral("history")));
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    auto x = std::make_unique<XServer>();
    ASSERT_TRUE(x->starten(bilder, fensterverwaltung)) << "no X server";

    // The menu (the project has no users), then from it the settings, the
    // date and time and the language dialog and the question box of leaving.
    // Each is looked at on the screen while the program waits.
    const struct {
        const char *name, *dialog;
        const char *oeffnen, *schliessen;
    } dialoge[] = {
        {"menu", "EinstellungForm", "", ""},
        {"settings", "ProgSettings", "ButtonEinstellung", "Cancel_Button"},
        {"date and time", "ZeitDatum", "ButtonDatum", "Cancel_Button"},
        {"language", "Dia_Sprache", "ButtonSprache", "Cancel_Button"},
        {"question", "Messagedialog", "ButtonBeenden", "Button1"},
    };
    auto datei = [&](const char *name, const char *art) {
        return bilder.file(QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('.')
                           + QLatin1String(art));
    };
    QStringList schritte{QStringLiteral("funktion 5")};
    for (const auto &d : dialoge) {
        if (*d.oeffnen)
            schritte << QStringLiteral("klick %1").arg(QLatin1String(d.oeffnen));
        schritte << QStringLiteral("lage %1 %2").arg(QLatin1String(d.dialog), datei(d.name, "lage"))
                 << QStringLiteral("warte %1").arg(datei(d.name, "weiter"));
        if (*d.schliessen)
            schritte << QStringLiteral("klick %1").arg(QLatin1String(d.schliessen));
    }
    schritte << QStringLiteral("klick ButtonZuruek");

    QProcess qlrt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVX_ROOT"), root.path());
    env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x->display());
    fernsteuerungLaden(env, schritte.join(QLatin1Char('|')));
    env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
    qlrt.setProcessEnvironment(env);
    qlrt.start(QStringLiteral(QVX_QLRT), {QStringLiteral("Rerozo")});
    ASSERT_TRUE(qlrt.waitForStarted());
    auto ende = qScopeGuard([&] {
        qlrt.terminate();
        if (!qlrt.waitForFinished(20000))
            qlrt.kill();
        qlrt.waitForFinished();
    });

    for (const auto &d : dialoge) {
        QFile lage(datei(d.name, "lage"));
        ASSERT_TRUE(testhilfe::warten([&] { return lage.exists() && lage.size() > 0; }, 30000))
            << d.name << " not opened: " << qlrt.readAllStandardError().constData();
        // The dialog may still be placed or painted: look again until it is
        // whole on the screen or the time is up, then judge the last look.
        QByteArray text;
        QImage bild;
        auto ganz = [&] {
            if (!lage.open(QIODevice::ReadOnly))
                return false;
            text = lage.readAll();
            lage.close();
            const QList<QByteArray> zahlen = text.split(' ');
            if (zahlen.size() != 4)
                return false;
            const QRect r = QRect(zahlen[0].toInt(), zahlen[1].toInt(), zahlen[2].toInt(), zahlen[3].toInt())
                                .intersected(QRect(0, 0, 1024, 768));
            bild = x->bildschirm().copy(r);
            return bild.width() > 200 && anteil(bild, Qt::black) < 0.2 && anteil(bild, Dialoggrund) > 0.2
                   && anteil(bild, Kopfleiste) > 0.02;
        };
        testhilfe::warten(ganz, 10000);
        ASSERT_FALSE(bild.isNull()) << d.name << " at " << text.constData();
        bild.save(datei(d.name, "png"));
        EXPECT_GT(bild.width(), 200) << d.name << " at " << text.constData();
        EXPECT_LT(anteil(bild, Qt::black), 0.2) << d.name << " is black";
        EXPECT_GT(anteil(bild, Dialoggrund), 0.2) << d.name << " lacks its background";
        EXPECT_GT(anteil(bild, Kopfleiste), 0.02) << d.name << " lacks its header";
        QFile(datei(d.name, "weiter")).open(QIODevice::WriteOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Fensterverwaltung, DialogMalen, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });
