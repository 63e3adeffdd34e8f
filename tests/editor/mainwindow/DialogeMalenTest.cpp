// The editor on a real X server (Xvfb), with and without a window manager:
// its main dialogs, opened and closed a few hundred times by two runs of the
// program one after the other on the same server, are on the screen with
// their own background, not black. What the screen shows is read from the
// server's frame buffer file. Skipped where Xvfb (or, for the second case,
// openbox) is not installed.
#include "QleLauf.h"
#include "TempDir.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The dialogs and the commands of the main window that open them.
struct Dialog {
    const char *aktion, *name;
};
const Dialog Dialoge[] = {
    {"Optionen1", "DialogOptionenProgramm"},   {"AdvToolBarButton4", "tDialogTerminal"},
    {"AdvToolBarButton5", "TDialogSteuerung"}, {"TBBildInfo", "DialogOptionenBild"},
    {"ToolButFuncKey", "DialogFunktionsTasten"},
};
constexpr int Runden = 30;
constexpr int Laeufe = 2;

QString schrittname(int runde, const Dialog &d)
{
    return QStringLiteral("%1_%2").arg(runde).arg(QLatin1String(d.name));
}

// The steps of one run: every dialog opened, looked at and cancelled, round
// after round, then the editor closed and its question answered.
QStringList schritte()
{
    // The start window stays on top of everything until it goes.
    QStringList s{QStringLiteral("ohne FirstQVXWin")};
    for (int runde = 0; runde < Runden; ++runde)
        for (const Dialog &d : Dialoge) {
            const QString n = schrittname(runde, d);
            s << QStringLiteral("aktion %1").arg(QLatin1String(d.aktion))
              << QStringLiteral("lage %1 %2").arg(QLatin1String(d.name), n)
              << QStringLiteral("warte %1.weiter").arg(n)
              << QStringLiteral("schliessen %1").arg(QLatin1String(d.name));
        }
    s << QStringLiteral("beenden") << QStringLiteral("antwort Ja");
    return s;
}

// What a dialog's place on the screen looks like once it is painted.
struct Befund {
    double schwarz = 1.0, grund = 0.0;
    bool gemalt() const { return schwarz < 0.2 && grund > 0.2; }
};

Befund ansehen(const XServer &x, const QList<QByteArray> &lage)
{
    const QRect r(lage[0].toInt(), lage[1].toInt(), lage[2].toInt(), lage[3].toInt());
    const QImage bild = x.bildschirm(r);
    return {farbanteil(bild, Qt::black, 4), farbanteil(bild, QColor(lage[4].toInt(), lage[5].toInt(), lage[6].toInt()))};
}

} // namespace

class DialogeMalen : public ::testing::TestWithParam<bool> {};

TEST_P(DialogeMalen, MainDialogsOpenedAgainAndAgainAreOnTheScreenWhole)
{
    const bool fensterverwaltung = GetParam();
    if (!XServer::vorhanden(false))
        GTEST_SKIP() << "Xvfb is not installed";
    if (!XServer::vorhanden(fensterverwaltung))
        GTEST_SKIP() << "openbox is not installed";
    TempDir puffer;
    XServer x;
    ASSERT_TRUE(x.starten(puffer.path(), fensterverwaltung, QSize(1280, 1024))) << "no X server";

    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        SCOPED_TRACE(lauf);
        QleLauf editor(x, schritte());
        ASSERT_TRUE(editor.gestartet());
        QProcess &qle = editor.prozess();

        int schwarz = 0;
        for (int runde = 0; runde < Runden; ++runde)
            for (const Dialog &d : Dialoge) {
                const QString n = schrittname(runde, d);
                QFile lage(editor.datei(n));
                // The first one comes after the editor's start and its start window.
                const bool erster = runde == 0 && &d == &Dialoge[0];
                ASSERT_TRUE(bisDann([&] { return lage.exists(); }, erster ? 120000 : 30000))
                    << d.name << " not opened in round " << runde << ": " << editor.fehler().constData();
                ASSERT_TRUE(lage.open(QIODevice::ReadOnly));
                const QList<QByteArray> zahlen = lage.readAll().split(' ');
                ASSERT_EQ(zahlen.size(), 7) << d.name;
                // A dialog that is shown gets painted, on a busy machine later.
                Befund befund;
                bisDann([&] { return (befund = ansehen(x, zahlen)).gemalt(); }, 20000);
                if (!befund.gemalt() && schwarz++ < 5) {
                    // The screen as it was, kept for a look.
                    const QString bild = QDir::temp().filePath(QStringLiteral("DialogeMalen-%1-%2-%3.png")
                                                                   .arg(fensterverwaltung).arg(lauf).arg(n));
                    x.bildschirm().save(bild);
                    ADD_FAILURE() << d.name << " in round " << runde << " at " << zahlen.join(' ').constData() << ": "
                                  << befund.schwarz * 100 << "% black, " << befund.grund * 100
                                  << "% background; the screen is in " << bild.toStdString();
                }
                QFile(editor.datei(n + QStringLiteral(".weiter"))).open(QIODevice::WriteOnly);
            }
        EXPECT_EQ(schwarz, 0) << "dialogs not painted";
        ASSERT_TRUE(qle.waitForFinished(30000)) << editor.fehler().constData();
        EXPECT_EQ(qle.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qle.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fensterverwaltung, DialogeMalen, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });
