// QLRT's main form with couplings that connect but exchange no data: after
// connecting, the operator sees the coupling's text in the error panel and
// in the debug panel's trace, and an entry is never sent.
#include "AS511Skript.h"
#include "PtyPair.h"
#include "SerialScriptPeer.h"
#include "ShellTestHilfen.h"
#include "TDebugPanel.h"
#include "TRTMain.h"
#include "Warten.h"
#include "tadrmaster.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// The PLC port is the settings' (COM1 without a settings file).
constexpr int kPort = 1;
const QString KeineDaten = QStringLiteral("Diese Kopplung tauscht keine Daten mit der Steuerung aus");

class OhneDaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        testhilfe::demobildKopieren(u.root);
        ASSERT_TRUE(pty.ok());
    }

    // The demo image with coupling `kennung`.
    void kopplung(const char *kennung)
    {
        QFile datei(u.root.file(QStringLiteral("projekt/Project.run")));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        QByteArray inhalt = datei.readAll();
        datei.close();
        const QByteArray alt = "-(Steuerung;\"000\";0;\"COM1\"";
        ASSERT_TRUE(inhalt.contains(alt));
        inhalt.replace(alt, "-(Steuerung;\"" + QByteArray(kennung) + "\";0;\"COM1\"");
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
    }

    // The error panel and the debug panel's trace show the text; an entry is dropped.
    void zeigtKeineDaten(TRTMain &form)
    {
        ASSERT_FALSE(form.abgebrochen());
        EXPECT_TRUE(testhilfe::warten([&] {
            return form.fehlerpanelSichtbar() && form.Panel12->text().contains(KeineDaten);
        }));
        EXPECT_TRUE(form.DebugPanel->DebugMemo->toPlainText().contains(KeineDaten));
        form.adrmaster()->setvardata(0, QStringLiteral("3"));
        EXPECT_TRUE(testhilfe::warten([&] { return form.exchange().health().AuftraegeVerworfen == 1; }));
        EXPECT_TRUE(form.exchange().health().Verbunden);
        EXPECT_EQ(form.exchange().health().FehlerInFolge, 0);
    }

    testhilfe::Laufzeitumgebung u;
    PtyPair pty{kPort};
};

} // namespace

TEST_F(OhneDaten, AS511ConnectsThroughItsHandshakeThenShowsThatItExchangesNoData)
{
    SerialScriptPeer steuerung(pty);
    as511::verbinden(steuerung);
    steuerung.setRequestWaitMs(15000);
    steuerung.start();
    kopplung("001");
    TRTMain form({QStringLiteral("Rerozo")});
    zeigtKeineDaten(form);
    EXPECT_TRUE(steuerung.finish());
}

TEST_F(OhneDaten, Id30OpensThePortThenShowsThatItExchangesNoData)
{
    kopplung("030");
    TRTMain form({QStringLiteral("Rerozo")});
    zeigtKeineDaten(form);
    EXPECT_TRUE(pty.readAll(100).isEmpty());
}
