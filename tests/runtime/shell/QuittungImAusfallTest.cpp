// Alarm acknowledgements on the alarm panel (Return: the selected entry,
// Delete: all) while the PLC does not answer, in the running main form
// against a libmodbus server through the Modbus TCP client and the Modbus
// RTU master: once the server answers again, the block to the PLC carries
// the acknowledgement bit, whatever became of the entry meanwhile.
#include "HauptformAnSps.h"
#include "HauptformZeigen.h"
#include "KeyboardHookProc.h"
#include "ListenPanels.h"
#include "PlcExchange.h"
#include "PtyPair.h"
#include "ShellTestHilfen.h"
#include "TKommunikation.h"
#include "Warten.h"
#include "tActiveAlarmList.h"
#include "tProjekt.h"

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// The block from the PLC at 100 (alarm bits from 103), the block to it at
// 200 (acknowledgement bits from 206). Alarm 3 is bit 3 of both first words.
constexpr int VonSps = 100, AnSps = 200, Alarmwort = VonSps + 3, Quittung = AnSps + 6;
constexpr uint16_t Alarmbit = 1 << 3;
constexpr int SerielleSchnittstelle = 1, Station = 1;

enum class Kopplung { Tcp, Rtu };

struct Fall {
    const char *name;
    Kopplung kopplung;
    Qt::Key taste;         // Return or Delete on the alarm panel
    bool nochDa;           // the alarm is still present when acknowledged
    bool ausfall;          // the PLC does not answer meanwhile
    bool dabei = false;    // it stops answering as the key is pressed, before the runtime noticed
};

void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.name;
}

class QuittungImAusfall : public HauptformAnSps<::testing::TestWithParam<Fall>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        HauptformAnSps::SetUp();
    }
    ModbusPeer *neueSps() override
    {
        return GetParam().kopplung == Kopplung::Rtu ? ModbusPeer::rtu(pty.controller(), Station) : ModbusPeer::tcp();
    }

    QString kopplung() const
    {
        if (GetParam().kopplung == Kopplung::Rtu)
            return QStringLiteral("-(Steuerung;\"012\";0;\"COM%1\";\"19200\";\"8\";\"1\";0;300;50;%2;False;False;\"\";\"\")")
                .arg(SerielleSchnittstelle)
                .arg(Station);
        return QStringLiteral("-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;300;50;1;True;False;\"127.0.0.1\";\"%1\")")
            .arg(sps->port());
    }

    void starten()
    {
        testhilfe::zieldatei(
            u.root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"),
             QStringLiteral("-(ProjektSettings;True;%1;0;True;%2;True;False;0;False;0;True)").arg(VonSps).arg(AnSps),
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"), kopplung(),
             QStringLiteral("-(Alarm;3;\"SYST_008.FON\";4;\"Pumpe\")"), QStringLiteral("-(AlarmSettings;0)"),
             QStringLiteral("-(Picture;1)")});
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
        ASSERT_TRUE(haken.install([](const QKeyEvent &key) { return KeyboardHookProc(key); }));
        ASSERT_TRUE(warten([&] { return verbunden() && sps->requests() > 2; }, 20000)) << "the runtime reads nothing";
    }

    tActiveAlarmList &liste() const { return *form->projekt()->ActiveAlarme; }
    bool verbunden() const { return form->exchange().health().Verbunden; }
    void tippen(Qt::Key k)
    {
        QTest::keyPress(form->windowHandle(), k);
        QTest::keyRelease(form->windowHandle(), k);
    }
    int journalZahl(const QString &teil) const
    {
        const auto &eintraege = form->projekt()->BetriebsMeldungen->eintraege();
        return int(std::count_if(eintraege.begin(), eintraege.end(),
                                 [&](const tMeldungItem &e) { return e.Meldung.contains(teil); }));
    }
    // The server stops answering; true once the runtime has journalled the
    // loss and given up the link.
    bool ausfall()
    {
        sps->setDeaf(true);
        if (!warten([&] { return journalZahl(QStringLiteral("Verbindung zur Steuerung gestört")) >= 1; }, 20000))
            return false;
        const int fehler = form->exchange().health().FehlerGesamt;
        return warten([&] { return form->exchange().health().FehlerGesamt > fehler + TKommunikation::FailuresBeforeReconnect; },
                      20000) &&
               !verbunden() && !form->exchange().acceptsOrders();
    }
    // Some writes of the block to the PLC brought the bit to the register.
    bool quittungGesehen() const
    {
        const auto werte = sps->changesAt(Quittung);
        return std::any_of(werte.begin(), werte.end(), [](uint16_t w) { return (w & Alarmbit) != 0; });
    }

    PtyPair pty{SerielleSchnittstelle};
};

} // namespace

// The alarm came (and, unless it is to be present, went); the operator
// acknowledges it on the alarm panel, with the PLC away or not; a present
// alarm the PLC clears meanwhile. Once the PLC answers, the register holds
// the bit, and the entry is gone only then.
TEST_P(QuittungImAusfall, TheAcknowledgementReachesThePlcWhenItAnswersAgain)
{
    const Fall &f = GetParam();
    starten();
    if (HasFatalFailure())
        return;
    sps->setRegister(Alarmwort, Alarmbit);
    ASSERT_TRUE(warten([&] { return liste().ExistsActiveAlarmNumber(3); }, 20000));
    if (!f.nochDa) {
        sps->setRegister(Alarmwort, 0);
        ASSERT_TRUE(warten([&] { return !liste().ExistsActiveAlarmNumber(3); }, 20000));
        ASSERT_EQ(liste().Count(), 1) << "gone but not acknowledged";
    }
    form->panels()->ShowAlarmPanel();
    if (f.dabei) {
        // The block is queued while the link still counts as up, and goes with it.
        sps->setDeaf(true);
        ASSERT_TRUE(form->exchange().acceptsOrders());
        tippen(f.taste);
        ASSERT_TRUE(ausfall()) << "the runtime did not notice the outage";
        EXPECT_FALSE(quittungGesehen()) << "sent while the PLC is away";
        sps->setDeaf(false);
        EXPECT_TRUE(warten([&] { return quittungGesehen(); }, 20000))
            << "the acknowledgement went with the link; the register holds " << sps->reg(Quittung);
        EXPECT_TRUE(warten([&] { return liste().Count() == 0; }, 20000)) << "the entry stayed";
        return;
    }
    if (f.ausfall) {
        ASSERT_TRUE(ausfall()) << "the runtime did not notice the outage";
    }
    tippen(f.taste);
    ASSERT_TRUE(warten([&] { return liste().Count() == 0 || liste().Items(0)->Quittiert(); }, 20000));
    if (f.ausfall) {
        EXPECT_FALSE(quittungGesehen()) << "sent while the PLC is away";
        if (f.nochDa)
            sps->setRegister(Alarmwort, 0);  // cleared at the PLC during the outage
        sps->setDeaf(false);
    }
    EXPECT_TRUE(warten([&] { return quittungGesehen(); }, 20000))
        << "the register never carried the acknowledgement; it holds " << sps->reg(Quittung);
    EXPECT_TRUE(warten([&] { return liste().Count() == 0; }, 20000)) << "the entry stayed";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, QuittungImAusfall,
    ::testing::Values(Fall{"TcpReturnOnAGoneAlarmWithTheLinkUp", Kopplung::Tcp, Qt::Key_Return, false, false},
                      Fall{"TcpDeleteOnAGoneAlarmWithTheLinkUp", Kopplung::Tcp, Qt::Key_Delete, false, false},
                      Fall{"TcpReturnOnAGoneAlarmDuringTheOutage", Kopplung::Tcp, Qt::Key_Return, false, true},
                      Fall{"TcpDeleteOnAGoneAlarmDuringTheOutage", Kopplung::Tcp, Qt::Key_Delete, false, true},
                      Fall{"TcpReturnOnAPresentAlarmClearedDuringTheOutage", Kopplung::Tcp, Qt::Key_Return, true, true},
                      Fall{"TcpDeleteOnAPresentAlarmClearedDuringTheOutage", Kopplung::Tcp, Qt::Key_Delete, true, true},
                      Fall{"TcpReturnOnAGoneAlarmAsTheOutageBegins", Kopplung::Tcp, Qt::Key_Return, false, true, true},
                      Fall{"TcpDeleteOnAGoneAlarmAsTheOutageBegins", Kopplung::Tcp, Qt::Key_Delete, false, true, true},
                      Fall{"RtuReturnOnAGoneAlarmAsTheOutageBegins", Kopplung::Rtu, Qt::Key_Return, false, true, true},
                      Fall{"RtuReturnOnAGoneAlarmWithTheLinkUp", Kopplung::Rtu, Qt::Key_Return, false, false},
                      Fall{"RtuReturnOnAGoneAlarmDuringTheOutage", Kopplung::Rtu, Qt::Key_Return, false, true},
                      Fall{"RtuDeleteOnAGoneAlarmDuringTheOutage", Kopplung::Rtu, Qt::Key_Delete, false, true},
                      Fall{"RtuReturnOnAPresentAlarmClearedDuringTheOutage", Kopplung::Rtu, Qt::Key_Return, true, true},
                      Fall{"RtuDeleteOnAPresentAlarmClearedDuringTheOutage", Kopplung::Rtu, Qt::Key_Delete, true, true}),
    [](const ::testing::TestParamInfo<Fall> &i) { return std::string(i.param.name); });
