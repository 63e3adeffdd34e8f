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
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor Dialoggrund(0xE8, 0xE6, 0xE3);
const QColor Kopfleiste(0x5B, 0x67, 0x6F);

} // namespace

class DialogMalen : public ::testing::TestWithParam<bool> {};

TEST_P(DialogMalen, DialogsOpenedFromTheMenuAreOnTheScreenWhole)
{
    const bool fensterverwaltung = GetParam();
    if (!XServer::vorhanden(fensterverwaltung))
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    TempDir root, sperren, bilder;
    QDir().mkpath(root.file(QStringLiteral("history")));
    testhilfe::demobildKopieren(root);
    testhilfe::schriftenKopieren(root);
    auto x = std::make_unique<XServer>();
    ASSERT_TRUE(x->starten(bilder.path(), fensterverwaltung)) << "no X server";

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
            bild = x->bildschirm(r);
            return bild.width() > 200 && farbanteil(bild, Qt::black) < 0.2 && farbanteil(bild, Dialoggrund) > 0.2
                   && farbanteil(bild, Kopfleiste) > 0.02;
        };
        testhilfe::warten(ganz, 10000);
        ASSERT_FALSE(bild.isNull()) << d.name << " at " << text.constData();
        bild.save(datei(d.name, "png"));
        EXPECT_GT(bild.width(), 200) << d.name << " at " << text.constData();
        EXPECT_LT(farbanteil(bild, Qt::black), 0.2) << d.name << " is black";
        EXPECT_GT(farbanteil(bild, Dialoggrund), 0.2) << d.name << " lacks its background";
        EXPECT_GT(farbanteil(bild, Kopfleiste), 0.02) << d.name << " lacks its header";
        QFile(datei(d.name, "weiter")).open(QIODevice::WriteOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(Fensterverwaltung, DialogMalen, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });
