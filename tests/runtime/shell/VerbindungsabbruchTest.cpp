// Entries while the PLC link is down, in the running main form against a
// libmodbus server through the Modbus TCP client and the Modbus RTU master
// (on a pseudo-terminal, whose port opens whether a server answers or not):
// the server stops, an entry is refused with a message and queues nothing,
// and when the server returns it keeps what it holds.
#include "Auftragsstau.h"
#include "BeimDialog.h"
#include "EinAusgabeSatz.h"
#include "HauptformZeigen.h"
#include "Hauptzyklus.h"
#include "ModbusPeer.h"
#include "PlcExchange.h"
#include "PtyPair.h"
#include "TKommunikation.h"
#include "ShellTestHilfen.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "TZeichenblatt.h"
#include "Warten.h"
#include "dialogs/TDialog_Keyboard.h"
#include "dialogs/TMessagedialog.h"
#include "tBildItem.h"
#include "tProjekt.h"
#include "TzEditObj.h"
#include "teinausobj.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

constexpr int Sollwert = 300, Zaehler = 301;
constexpr int Spaet = 9000;  // the server answers late there
constexpr uint16_t Enter = teinausobj::TasteEnter;
constexpr int SerielleSchnittstelle = 1, Station = 1;

enum class Kopplung { Tcp, Rtu };

QString taste(int code, int funktion, int wert)
{
    return QStringLiteral("-(Key;%1;False;0;%2;%3;False;0;0;False;False;1)").arg(code).arg(funktion).arg(wert);
}

// F2: a momentary status key on the counter.
const QString MomentStatus = QStringLiteral("-(Key;2;False;0;8;2;False;0;0;False;False;1)");
// A momentary status touch key on the counter, 60 x 40 at (200, 200).
const QString Statusfeld = QStringLiteral(
    "-(OTouchfeld;0;0;0;200;200;60;40;0;0;16777215;False;65535;8421504;\"HPRight\";\"VPTop\";4;\"1\";False;0;True;8;2;False)");
const QPoint AufDemStatusfeld(230, 220);

class Verbindungsabbruch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        sps.reset(neuerServer(0));
        ASSERT_TRUE(sps);
        port = sps->port();
        sps->setRegister(Sollwert, 5);
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QDir().mkpath(u.root.file(QStringLiteral("projekt")));
        QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/SYST_008.FON"), u.root.file(QStringLiteral("projekt/SYST_008.FON")));
    }
    void TearDown() override
    {
        form.reset();
        Settings = m_settings;
    }

    // The main form on a picture with a field on the set point and F1
    // counting up the counter, once the field shows the PLC's value.
    virtual Kopplung kopplungsart() const { return Kopplung::Tcp; }
    bool rtu() const { return kopplungsart() == Kopplung::Rtu; }
    ModbusPeer *neuerServer(uint16_t tcpPort) const
    {
        return rtu() ? ModbusPeer::rtu(pty.controller(), Station) : ModbusPeer::tcp(tcpPort);
    }
    QString kopplung() const
    {
        if (rtu())
            return QStringLiteral("-(Steuerung;\"012\";0;\"COM%1\";\"19200\";\"8\";\"1\";0;300;50;%2;False;False;\"\";\"\")")
                .arg(SerielleSchnittstelle)
                .arg(Station);
        return QStringLiteral("-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;300;50;1;True;False;\"127.0.0.1\";\"%1\")")
            .arg(port);
    }
    QString abgelehnt() const
    {
        return QStringLiteral("Keine Verbindung zur Steuerung (%1), die Eingabe wurde nicht geschrieben.")
            .arg(rtu() ? QStringLiteral("Modbus RTU Master") : QStringLiteral("ModbusTCP Client"));
    }

    void starten()
    {
        EinAusgabeSatz feld;
        feld.y = 30, feld.variable = 1, feld.format = QStringLiteral("####");
        testhilfe::zieldatei(
            u.root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"),
             QStringLiteral("-(ProjektSettings;False;0;0;False;0;False;False;0;False;0;True)"),
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             kopplung(),
             QStringLiteral("-(Variable;1;%1;3;2;0;False;0;False)").arg(Sollwert),
             QStringLiteral("-(Variable;2;%1;3;2;0;False;0;False)").arg(Zaehler), QStringLiteral("-(Picture;1)")});
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), feld.zeile(), taste(1, 6, 1),
                              MomentStatus, Statusfeld, QStringLiteral("-(PictureEnd)")});
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
        ASSERT_TRUE(warten([&] { return angezeigt() == 5; }, 20000)) << "the runtime reads nothing";
    }

    teinausobj &feld() const
    {
        if (auto *f = testhilfe::ntesObjekt<teinausobj>(*form->zyklus()->aktuellesBild()->blatt, 0))
            return *f;
        throw std::logic_error("no input field");
    }
    // The value the field shows.
    int angezeigt() const { return feld().txtstring.trimmed().toInt(); }
    static bool tippen(teinausobj &f, std::initializer_list<uint16_t> tasten)
    {
        bool fertig = false;
        for (uint16_t t : tasten) {
            uint16_t taste = t;
            fertig = f.edit(taste);
        }
        return fertig;
    }
    bool verbunden() { return form->exchange().health().Verbunden; }
    bool ringLeer()
    {
        const auto ring = form->exchange().ringEntries();
        return form->exchange().deferredOrders() == 0 &&
               std::none_of(ring.begin(), ring.end(), [](const WriteOrder &o) { return o.aktiv != 0; });
    }
    int journalZahl(const QString &teil) const
    {
        int n = 0;
        for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege())
            n += e.Meldung.contains(teil) ? 1 : 0;
        return n;
    }
    // The server stops; true once the runtime has journalled the loss and
    // tried the link once more (a serial port opens again without a server).
    bool serverWeg()
    {
        sps.reset();
        if (!warten([&] { return journalZahl(QStringLiteral("Verbindung zur Steuerung gestört")) >= 1; }, 20000))
            return false;
        const int fehler = form->exchange().health().FehlerGesamt;
        return warten([&] { return form->exchange().health().FehlerGesamt > fehler + TKommunikation::FailuresBeforeReconnect; },
                      20000) &&
               !verbunden();
    }
    // The server returns on its port holding `sollwert`; true once the field shows it.
    bool serverZurueck(uint16_t sollwert)
    {
        sps.reset(neuerServer(port));
        if (!sps)
            return false;
        sps->setRegister(Sollwert, sollwert);
        return warten([&] { return verbunden() && angezeigt() == sollwert; }, 20000);
    }
    // The message box that is shown next: its text, closed with its button.
    void meldungMerken(QString &text)
    {
        beimDialog<TMessagedialog>([&text](TMessagedialog &box) {
            text = box.Textfeld->text();
            box.Button1->Click();
        });
    }

    testhilfe::Laufzeitumgebung u;
    PtyPair pty{SerielleSchnittstelle};
    std::unique_ptr<ModbusPeer> sps;
    uint16_t port = 0;
    std::unique_ptr<TRTMain> form;

private:
    TSettings m_settings = Settings;
};

// The same on each coupling: the TCP client, and the RTU master whose port
// opens again with no server behind it.
class VerbindungsabbruchJeKopplung : public Verbindungsabbruch, public ::testing::WithParamInterface<Kopplung> {
protected:
    Kopplung kopplungsart() const override { return GetParam(); }
};

} // namespace

TEST_P(VerbindungsabbruchJeKopplung, AnEntryWithoutLinkIsRefusedQueuesNothingAndThePlcKeepsItsValue)
{
    starten();
    ASSERT_TRUE(serverWeg());

    QString meldung;
    meldungMerken(meldung);
    EXPECT_FALSE(tippen(feld(), {'7', '7', Enter})) << "not shown as done";
    EXPECT_EQ(meldung, abgelehnt());
    EXPECT_TRUE(ringLeer());
    EXPECT_EQ(journalZahl(abgelehnt()), 1);
    EXPECT_EQ(journalZahl(QStringLiteral("[77]")), 0) << "not journalled as an input";
    EXPECT_FALSE(feld().bin_active());
    EXPECT_EQ(angezeigt(), 5) << "the field shows the PLC's value again";

    // Meanwhile the PLC set 12; it stays when the link is back.
    ASSERT_TRUE(serverZurueck(12));
    warten([] { return false; }, 1500);
    EXPECT_EQ(sps->reg(Sollwert), 12);
    EXPECT_EQ(angezeigt(), 12);

    // With the link an entry is written again.
    EXPECT_TRUE(tippen(feld(), {'3', '3', Enter}));
    EXPECT_TRUE(warten([&] { return sps->reg(Sollwert) == 33; })) << sps->reg(Sollwert);
    EXPECT_EQ(journalZahl(QStringLiteral("[33] -> Adr. 300")), 1);
}

TEST_P(VerbindungsabbruchJeKopplung, ASoftKeyWithoutLinkIsRefusedAndNothingIsSentLater)
{
    starten();
    ASSERT_TRUE(serverWeg());

    QString meldung;
    meldungMerken(meldung);
    QTest::keyPress(form->windowHandle(), Qt::Key_F1);
    QTest::keyRelease(form->windowHandle(), Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return !meldung.isEmpty(); }, 5000));
    EXPECT_EQ(meldung, abgelehnt());
    EXPECT_TRUE(ringLeer());

    ASSERT_TRUE(serverZurueck(5));
    warten([] { return false; }, 1500);
    EXPECT_EQ(sps->reg(Zaehler), 0) << "the count was not sent later";
}

// The press is refused aloud; the status going off on release is refused without a second message.
TEST_P(VerbindungsabbruchJeKopplung, ATouchKeyWithoutLinkIsRefusedOnce)
{
    starten();
    ASSERT_TRUE(serverWeg());

    QString meldung;
    meldungMerken(meldung);
    QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    EXPECT_TRUE(warten([&] { return !meldung.isEmpty(); }, 5000));
    QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    EXPECT_EQ(meldung, abgelehnt());
    warten([] { return false; }, 500);
    EXPECT_EQ(journalZahl(abgelehnt()), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no second message";
    EXPECT_TRUE(ringLeer());

    ASSERT_TRUE(serverZurueck(5));
    warten([] { return false; }, 1500);
    EXPECT_EQ(sps->reg(Zaehler), 0);
}

// F2 held when the PLC goes, released and pressed again while it is away:
// no box, and a PLC that comes back holding nothing gets F2 on as it is
// held, then off with its release.
TEST_P(VerbindungsabbruchJeKopplung, ASoftKeyPressedAgainWhileThePlcIsAwayIsOnThereWhenItReturns)
{
    starten();
    QTest::keyPress(form->windowHandle(), Qt::Key_F2);
    ASSERT_TRUE(warten([&] { return sps->reg(Zaehler) == 0xFFFF; }));
    ASSERT_TRUE(serverWeg());
    QTest::keyRelease(form->windowHandle(), Qt::Key_F2);
    QTest::keyPress(form->windowHandle(), Qt::Key_F2);
    warten([] { return false; }, 300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(ringLeer());

    ASSERT_TRUE(serverZurueck(5));
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 0xFFFF; })) << sps->reg(Zaehler);
    QTest::keyRelease(form->windowHandle(), Qt::Key_F2);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 0; })) << sps->reg(Zaehler);
    EXPECT_EQ(sps->singleWrites(Zaehler), (std::vector<uint16_t>{0xFFFF, 0}));
    EXPECT_EQ(journalZahl(abgelehnt()), 0);
}

// F2 pressed only while the PLC is away: refused aloud on its release, not
// on its press (a box would take the key from the operator's finger), and
// nothing reaches the PLC when it returns.
TEST_P(VerbindungsabbruchJeKopplung, ASoftKeyTappedWhileThePlcIsAwayIsRefusedOnItsRelease)
{
    starten();
    ASSERT_TRUE(serverWeg());
    QString meldung;
    meldungMerken(meldung);
    QTest::keyPress(form->windowHandle(), Qt::Key_F2);
    warten([] { return false; }, 300);
    EXPECT_TRUE(meldung.isEmpty());
    QTest::keyRelease(form->windowHandle(), Qt::Key_F2);
    EXPECT_TRUE(warten([&] { return !meldung.isEmpty(); }, 5000));
    EXPECT_EQ(meldung, abgelehnt());
    EXPECT_EQ(journalZahl(abgelehnt()), 1);

    ASSERT_TRUE(serverZurueck(5));
    warten([] { return false; }, 1500);
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
}

// The momentary status touch key held when the PLC goes and released while
// it is away: the PLC that comes back (holding the key on) gets it off, quietly.
TEST_P(VerbindungsabbruchJeKopplung, ATouchKeyReleasedWhileThePlcIsAwayIsReleasedThereWhenItReturns)
{
    starten();
    QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    ASSERT_TRUE(warten([&] { return sps->reg(Zaehler) == 0xFFFF; }));
    ASSERT_TRUE(serverWeg());
    QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    warten([] { return false; }, 300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "its press went through";
    EXPECT_TRUE(ringLeer());

    sps.reset(neuerServer(port));
    ASSERT_TRUE(sps);
    sps->setRegister(Zaehler, 0xFFFF);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 0; })) << sps->reg(Zaehler);
    EXPECT_TRUE(warten([&] { return verbunden(); }));
    warten([] { return false; }, 1000);
    EXPECT_EQ(sps->singleWrites(Zaehler), std::vector<uint16_t>{0});
    EXPECT_EQ(journalZahl(abgelehnt()), 0);
}

// A tap on the status key while the driver is busy with a full ring: the
// release waits for the press's order; when the link goes meanwhile, both are
// dropped with the other orders and neither is sent on the next link.
TEST_F(Verbindungsabbruch, ATapWaitingForTheDriverIsDroppedWithTheLink)
{
    sps->setLateMs(200);
    starten();
    testhilfe::ringFuellen(form->exchange(), {testhilfe::auftrag(WriteOrder::Fetch, Spaet)});
    QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, AufDemStatusfeld);
    EXPECT_EQ(form->exchange().heldOrders(), 1) << "the release waits for the press";

    ASSERT_TRUE(serverWeg());
    EXPECT_TRUE(warten([&] { return ringLeer() && form->exchange().heldOrders() == 0; }));

    ASSERT_TRUE(serverZurueck(5));
    warten([] { return false; }, 1500);
    const std::vector<ModbusPeer::Write> writes = sps->writes();
    EXPECT_TRUE(std::none_of(writes.begin(), writes.end(), [](const ModbusPeer::Write &w) { return w.start == Zaehler; }));
    EXPECT_EQ(sps->reg(Zaehler), 0);
}

namespace {

// Closes every message box that comes with "Weiter" and counts them, until it goes.
class Boxenzaehler {
public:
    Boxenzaehler()
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<TMessagedialog *>(QApplication::activeModalWidget())) {
                ++boxen;
                box->Button1->Click();
            }
        });
        m_takt.start(5);
    }
    int boxen = 0;

private:
    QTimer m_takt;
};

} // namespace

// With the on-screen keyboard, an entry on it and a soft key while the link
// is down give one box each; the Returns an operator presses to close them
// reach the field that has the focus with no entry under way and neither
// bring a box back nor, once the link is back, write the shown value.
TEST_P(VerbindungsabbruchJeKopplung, EachRefusedActionGivesOneBoxAndAReturnAfterItNoneMore)
{
    Settings.OnScreenKeyboard = true;
    starten();
    ASSERT_EQ(FokusObjekt, &feld()) << "the first field has the focus by itself";
    ASSERT_TRUE(serverWeg());

    Boxenzaehler zaehler;
    beimDialog<TDialog_Keyboard>([](TDialog_Keyboard &k) {
        k.Eingabefeld->setText(QStringLiteral("77"));
        k.BtnOK->Click();
    });
    QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(23, 33));
    EXPECT_TRUE(warten([&] { return zaehler.boxen == 1; }, 5000)) << zaehler.boxen;
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return zaehler.boxen == 2; }, 5000)) << zaehler.boxen;
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    warten([] { return false; }, 500);
    EXPECT_EQ(zaehler.boxen, 2) << "a Return brought a box back";
    EXPECT_EQ(journalZahl(abgelehnt()), 2);
    EXPECT_EQ(journalZahl(QStringLiteral("-> Adr.")), 0) << "journalled as written";

    ASSERT_TRUE(serverZurueck(5));
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    warten([] { return false; }, 1500);
    EXPECT_EQ(zaehler.boxen, 2);
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
    EXPECT_EQ(journalZahl(QStringLiteral("[5]")), 0) << "no entry journalled";
    EXPECT_EQ(journalZahl(QStringLiteral("nicht geschrieben, keine Verbindung")), 0) << "taken, then dropped";
}

INSTANTIATE_TEST_SUITE_P(Kopplungen, VerbindungsabbruchJeKopplung, ::testing::Values(Kopplung::Tcp, Kopplung::Rtu),
                         [](const ::testing::TestParamInfo<Kopplung> &i) {
                             return i.param == Kopplung::Rtu ? "ModbusRtuMaster" : "ModbusTcp";
                         });
