// The question of shutting down (runtime function 10) in the running main
// form against a libmodbus server through the Modbus TCP client and the
// Modbus RTU master, the power-off recorded: the administrator who asked it
// is logged off by the PLC or by his log-off time, and the question goes
// with him; nothing is shut down and the runtime runs on.
#include "BeimDialog.h"
#include "HauptformZeigen.h"
#include "ModbusPeer.h"
#include "PtyPair.h"
#include "QlrtAufX.h"
#include "RecordingPowerControl.h"
#include "ScopedService.h"
#include "ShellTestHilfen.h"
#include "TBetriebsMeldungen.h"
#include "TNewImageButton.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "Warten.h"
#include "dialogs/TMessagedialog.h"
#include "tProjekt.h"
#include "tUserList.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// starten() writes these register addresses into PROJECT.RUN. The block to the PLC is 21 words
// long, so from 40 it ends at 60 and leaves the user register at 90 to itself.
constexpr int VonSps = 0, AnSps = 40, Benutzerregister = 90;
constexpr int Steuerwort = VonSps + 2;
constexpr int SerielleSchnittstelle = 1, Station = 1;

struct Fall {
    const char *name;
    bool rtu;
    bool zeit;  // the log-off time runs out; otherwise the PLC logs off
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall;
// failures then show the case's name.
void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.name;
}

class Abschaltfrage : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        // Checked in the TCP cases too, as the pseudo-terminal is a member and is built for each
        // case.
        ASSERT_TRUE(pty.ok());
        sps.reset(GetParam().rtu ? ModbusPeer::rtu(pty.controller(), Station) : ModbusPeer::tcp());
        ASSERT_TRUE(sps);
        testhilfe::laufzeitordner(u.root);
        u.root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;7;True;1;True)\r\n");
    }
    void TearDown() override
    {
        // The form ends while the PLC, the recorded power control and the test's settings are
        // still in place; only then is the global Settings put back.
        form.reset();
        Settings = m_settings;
    }

    // An ASSERT in here leaves only this function, so the caller has to look at HasFatalFailure()
    // before it uses the form.
    void starten()
    {
        testhilfe::zieldatei(
            u.root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"),
             QStringLiteral("-(ProjektSettings;True;%1;0;True;%2;False;False;0;False;0;True)").arg(VonSps).arg(AnSps),
             QStringLiteral("-(BenutzerSettings;True;%1;False;\"\";0)").arg(Benutzerregister),
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             testhilfe::modbusKopplung(GetParam().rtu, GetParam().rtu ? SerielleSchnittstelle : sps->port(), Station),
             QStringLiteral("-(Picture;1)")});
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
        ASSERT_TRUE(warten([&] { return sps->requests() > 3; }, 20000)) << "the runtime reads nothing";
    }
    tUserList &benutzer() const { return *form->projekt()->Benutzer; }

    testhilfe::Laufzeitumgebung u;
    PtyPair pty{SerielleSchnittstelle};
    std::unique_ptr<ModbusPeer> sps;
    std::unique_ptr<TRTMain> form;
    qvx::RecordingPowerControl strom;
    // Declared after strom, so the registration ends before the object it refers to.
    ScopedService<qvx::PowerControl> stromDienst{strom};

private:
    TSettings m_settings = Settings;
};

} // namespace

TEST_P(Abschaltfrage, TheLogOffTakesAwayTheQuestionAndNothingIsShutDown)
{
    starten();
    if (HasFatalFailure())
        return;
    // The user list takes its time from this variable, so the log-off time passes without real
    // waiting. It is installed before the log-on so that both ends of the span are read from one
    // clock.
    uint64_t tick = 1'000'000;
    benutzer().Tick = [&tick] { return tick; };
    benutzer().Anmelden(benutzer().GetUser(QStringLiteral("Admin")));
    benutzer().TriggerLogoutTicker();
    bool gefragt = false, abgemeldet = false, offen = true;
    // The handler has to be set up before the question is opened, because the question is modal
    // and the rest of the test waits beneath it.
    beimDialog<TMessagedialog>([&](TMessagedialog &frage) {
        gefragt = frage.Textfeld->text() == QStringLiteral("System wirklich herunterfahren ?");
        if (GetParam().zeit)
            tick += 61'000;
        else
            sps->setRegister(Steuerwort, 0x4000);
        abgemeldet = warten([&] { return !benutzer().CurrentUser; }, 20000);
        // Read as soon as the user is gone, with no further wait: the question must have closed
        // with the log-off.
        offen = frage.isVisible();
        // A question that stayed is answered with yes, so that a power-off it leads to is recorded
        // and no dialog is left to block the test.
        if (offen) {
            frage.Button2->Click();  // "Ja"
            beimDialog<TMessagedialog>([](TMessagedialog &box) { box.Button1->Click(); });  // a refusal
        }
    });
    // Called from the event loop, since a direct call would hold the test inside the question.
    QTimer::singleShot(0, form.get(), [&] { form->Laufzeitfunktion(10); });
    ASSERT_TRUE(warten([&] { return gefragt && abgemeldet; }, 30000)) << "no question or no log-off";
    EXPECT_FALSE(offen) << "the question stayed";
    ASSERT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 0 && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_TRUE(strom.calls.isEmpty()) << strom.calls.join(", ").toStdString();
    EXPECT_TRUE(form->isVisible());
    const auto &eintraege = form->projekt()->BetriebsMeldungen->eintraege();
    EXPECT_TRUE(std::none_of(eintraege.begin(), eintraege.end(),
                             [](const tMeldungItem &e) { return e.Meldung == QStringLiteral("Runtime gestoppt"); }));
    // Reading must go on after the log-off: at least six more requests have to arrive.
    const int vorher = sps->requests();
    EXPECT_TRUE(warten([&] { return sps->requests() > vorher + 5; }, 20000)) << "the runtime stopped reading";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Abschaltfrage,
                         ::testing::Values(Fall{"TcpThePlcLogsOff", false, false}, Fall{"TcpTheLogOffTimeRunsOut", false, true},
                                           Fall{"RtuThePlcLogsOff", true, false}, Fall{"RtuTheLogOffTimeRunsOut", true, true}),
                         [](const ::testing::TestParamInfo<Fall> &i) { return std::string(i.param.name); });
