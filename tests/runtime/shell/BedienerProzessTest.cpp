// QLRT as its own process on an X server (Xvfb with openbox), worked with
// xdotool as an operator works the panel: touches, keys and typing go
// through the window system between the runtime's main cycles. A libmodbus
// server is the PLC; what it holds and what the journal on disk says are the
// proof. Skipped where Xvfb, openbox or xdotool is not installed.
#include "EinAusgabeSatz.h"
#include "GetakteteLeitung.h"
#include "ModbusPeer.h"
#include "PtyPair.h"
#include "QlrtAufX.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "TempDir.h"
#include "Warten.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using testhilfe::warten;

constexpr int Frei = 100, Temperatur = 122, Zaehler = 101, Text = 110;
constexpr int SerielleSchnittstelle = 1, Station = 1;
const QColor Boxrot(0xC8, 0x1E, 0x1E);
const QString Verweigert = QStringLiteral("wurde öffnen das Runtimemenü verweigert");

QString taste(int code, int funktion, int wert)
{
    return QStringLiteral("-(Key;%1;False;0;%2;%3;False;0;0;False;False;1)").arg(code).arg(funktion).arg(wert);
}

EinAusgabeSatz feld(int y, int variable, int ebene = -1)
{
    EinAusgabeSatz f;
    f.y = y, f.variable = variable, f.format = QStringLiteral("####");
    f.ebeneAn = ebene >= 0, f.ebene = ebene;
    return f;
}

class Bedienerprozess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testhilfe::xBedienbar())
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        sps.reset(ModbusPeer::tcp());
        ASSERT_TRUE(sps);
        testhilfe::laufzeitordner(root);
        // Bediener (level 5) is the log-on dialog's first name.
        root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n"
                                                       "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n");
    }
    void TearDown() override
    {
        if (HasFailure() && !x.display().isEmpty() && qEnvironmentVariableIsSet("QVX_TEST_BILDER"))
            x.bildschirm().save(qEnvironmentVariable("QVX_TEST_BILDER") + QLatin1Char('/') +
                                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                QStringLiteral(".png"));
        testhilfe::qlrtBeenden(qlrt);
    }

    // QLRT on a picture of these lines (PLC request word at 0 with `transfer`),
    // once its window is there and the PLC was read.
    void starten(const QStringList &bild, bool tastatur = false, const QStringList &bild2 = {})
    {
        testhilfe::zieldatei(
            root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"), projektEinstellungen,
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             kopplung(),
             QStringLiteral("-(Variable;1;%1;3;2;0;False;0;False)").arg(Frei),
             QStringLiteral("-(Variable;2;%1;3;2;0;False;0;False)").arg(Temperatur),
             QStringLiteral("-(Variable;3;%1;3;2;0;False;0;False)").arg(Zaehler),
             QStringLiteral("-(Variable;4;512;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;5;%1;6;8;0;False;0;False)").arg(Text), QStringLiteral("-(Picture;1)"),
             QStringLiteral("-(Picture;2)")});
        auto bilddatei = [this](int nummer, const QStringList &zeilen) {
            testhilfe::zieldatei(root, QStringLiteral("%1.pic").arg(nummer),
                                 QStringList{QStringLiteral("-(Picture;%1;12632256;False;0)").arg(nummer)} + zeilen
                                     + QStringList{QStringLiteral("-(PictureEnd)")});
        };
        bilddatei(1, bild);
        bilddatei(2, bild2);
        einstellungen(tastatur);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(x.starten(bilder.path(), true)) << "no X server";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QVX_ROOT"), root.path());
        env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
        qlrt.setProcessEnvironment(env);
        qlrt.start(QStringLiteral(QVX_QLRT), {QStringLiteral("Rerozo")});
        ASSERT_TRUE(qlrt.waitForStarted());
        ASSERT_TRUE(warten([&] { return !(fenster = xdotool({"search", "--onlyvisible", "--name", "Bildnummer"})
                                              .section(QLatin1Char('\n'), 0, 0)).isEmpty(); }, 30000))
            << "no window: " << qlrt.readAllStandardError().constData();
        ASSERT_TRUE(warten([&] { return sps->requests() > 3; }, 20000)) << "the runtime reads nothing";
    }
    // The Modbus TCP client on the server's port, or with `leitung` the Modbus
    // RTU master on its pseudo-terminal.
    QString kopplung() const
    {
        return testhilfe::modbusKopplung(leitung != nullptr, leitung ? SerielleSchnittstelle : sps->port(), Station);
    }
    // From here on the PLC is a libmodbus RTU server on a pseudo-terminal.
    bool ueberRtu()
    {
        leitung = std::make_unique<PtyPair>(SerielleSchnittstelle);
        if (!leitung->ok())
            return false;
        sps.reset(ModbusPeer::rtu(leitung->controller(), Station));
        return sps != nullptr;
    }
    // The settings file: key presses journalled, the on-screen keyboard on or off.
    void einstellungen(bool tastatur)
    {
        qvx::rt::TSettings s;
        s.KeyPressLogging = true;
        s.OnScreenKeyboard = tastatur;
        root.useAsRoot();
        ASSERT_TRUE(qvx::rt::settings_speichern(s));
    }

    QString xdotool(const QStringList &argumente) { return testhilfe::xdotool(x.display(), argumente); }
    // A touch at (x, y) of the picture.
    void tippen(int px, int py)
    {
        xdotool({"mousemove", "--window", fenster, QString::number(px), QString::number(py)});
        xdotool({"click", "1"});
    }
    void tasten(const QStringList &namen)
    {
        for (const QString &name : namen)
            xdotool({"key", "--delay", "50", name});
    }
    // The journal on disk, every entry's text.
    QString journal() const { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); }
    int journalZahl(const QString &teil) const { return int(journal().count(teil)); }
    // Waits for `n` more journalled presses of `name` ("CR-Key") than `vorher`.
    bool tastenJournalisiert(const QString &name, int vorher, int n)
    {
        const QString eintrag = QStringLiteral("Tastendruck [%1]").arg(name);
        return warten([&] { return journalZahl(eintrag) >= vorher + n; }, 20000);
    }
    // A key pressed while a dialog is up and released once `weg` holds (the
    // dialog closed on the press), as an operator's finger leaves the key
    // after the box went: the release reaches the main form.
    bool druckBis(const QString &name, const std::function<bool()> &weg)
    {
        xdotool({"keydown", name});
        const bool ok = warten(weg, 20000) && warten([&] { return xdotool({"getwindowfocus"}) == fenster; }, 20000);
        xdotool({"keyup", name});
        return ok;
    }
    // A key held down for `ms` as an operator holds it: the X server repeats
    // it meanwhile (its auto-repeat is on from the start).
    void halten(const QString &name, int ms)
    {
        xdotool({"keydown", name});
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        xdotool({"keyup", name});
    }
    // The place of the active window's client area on the screen.
    QRect aktivesFenster()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), xdotool({"getactivewindow"})});
        p.waitForFinished(10000);
        const QString info = QString::fromLocal8Bit(p.readAllStandardOutput());
        auto wert = [&](const char *name) {
            return QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)")).match(info).captured(1).toInt();
        };
        return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
    }
    bool boxSichtbar() const { return farbanteil(x.bildschirm(), Boxrot, 8) > 0.01; }
    // Some read passes of the runtime, and with them main cycles.
    bool zyklen(int anfragen = 40)
    {
        const int bis = sps->requests() + anfragen;
        return warten([&] { return sps->requests() >= bis; }, 30000);
    }
    void bildMerken(const QString &name) const { x.bildschirm().save(bilder.file(name + QStringLiteral(".png"))); }

    // The PLC's picture request at 0; no block to the PLC.
    QString projektEinstellungen = QStringLiteral("-(ProjektSettings;True;0;0;False;0;False;False;0;False;0;True)");
    TempDir root, sperren, bilder;
    XServer x;
    std::unique_ptr<PtyPair> leitung;
    std::unique_ptr<ModbusPeer> sps;
    QProcess qlrt;
    QString fenster;
};

} // namespace

// Nobody logged on, a touch on "Temperatur" (level 3) offers the log-on; the
// operator of level 5 who logs on is refused in a box. "33" and Enter typed
// then, and again after main cycles have run, reach no field: the PLC gets
// nothing, though the first field of the picture would take keys.
TEST_F(Bedienerprozess, ARefusedTouchShowsTheRefusalAndTheDigitsTypedNextReachNoField)
{
    sps->setRegister(Frei, 5);
    sps->setRegister(Temperatur, 20);
    starten({feld(30, 1).zeile(), feld(60, 2, 3).zeile()});
    tippen(23, 63);
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), QColor(0x5B, 0x67, 0x6F)) > 0.01; }, 20000))
        << "no log-on dialog";
    xdotool({"key", "Return"});  // from the name list to the password
    xdotool({"type", "--delay", "50", "bedienen"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "no refusal shown";
    bildMerken(QStringLiteral("verweigert"));
    EXPECT_EQ(journalZahl(QStringLiteral("Benutzer [Bediener] hat sich angemeldet")), 1);

    const int vorher = journalZahl(QStringLiteral("Tastendruck [CR-Key]"));
    tasten({"3", "3", "Return"});  // the box takes them; Return closes it
    ASSERT_TRUE(warten([&] { return !boxSichtbar(); }, 20000));
    ASSERT_TRUE(zyklen());
    tasten({"3", "3", "Return"});
    ASSERT_TRUE(tastenJournalisiert(QStringLiteral("CR-Key"), vorher, 1)) << journal().toStdString();
    ASSERT_TRUE(zyklen());
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
    EXPECT_EQ(sps->reg(Frei), 5);
    EXPECT_EQ(sps->reg(Temperatur), 20);
    EXPECT_FALSE(journal().contains(QStringLiteral("\"Eingabe\""))) << journal().toStdString();
}

// With the on-screen keyboard: the link goes, an entry on the keyboard and
// two soft-key presses give one box each, and one Return closes each for
// good, also when the link is back; nothing reaches the PLC later.
TEST_F(Bedienerprozess, AfterAnOutageOneReturnClosesEachBox)
{
    sps->setRegister(Frei, 5);
    starten({feld(30, 1).zeile(), taste(1, 6, 3)}, true);
    sps->setRefusing(true);
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung gest")); }, 30000));

    tippen(23, 33);
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), QColor(0x3C, 0x3F, 0x44)) > 0.05; }, 20000))
        << "no on-screen keyboard";
    xdotool({"type", "--delay", "50", "77"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "the entry was not refused";
    bildMerken(QStringLiteral("abgelehnt"));
    int cr = journalZahl(QStringLiteral("Tastendruck [CR-Key]"));
    for (int k = 0; k < 2; ++k) {
        xdotool({"key", "Return"});
        ASSERT_TRUE(warten([&] { return !boxSichtbar(); }, 20000)) << "press " << k;
        xdotool({"key", "F1"});
        ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "the soft key was not refused, press " << k;
    }
    xdotool({"key", "Return"});
    ASSERT_TRUE(warten([&] { return !boxSichtbar(); }, 20000));
    // Returns more, each journalled as a key of the main form: no box comes back.
    cr = journalZahl(QStringLiteral("Tastendruck [CR-Key]"));
    tasten({"Return", "Return", "Return"});
    ASSERT_TRUE(tastenJournalisiert(QStringLiteral("CR-Key"), cr, 3)) << journal().toStdString();
    EXPECT_FALSE(boxSichtbar());
    EXPECT_EQ(journalZahl(QStringLiteral("die Eingabe wurde nicht geschrieben")), 3);

    sps->setRefusing(false);
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung wiederhergestellt")); },
                       30000));
    cr = journalZahl(QStringLiteral("Tastendruck [CR-Key]"));
    tasten({"Return", "Return", "Return"});
    ASSERT_TRUE(tastenJournalisiert(QStringLiteral("CR-Key"), cr, 3));
    ASSERT_TRUE(zyklen());
    EXPECT_FALSE(boxSichtbar());
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
    EXPECT_EQ(sps->reg(Zaehler), 0);
}

// Soft keys calling runtime functions 7 (date and time) and 9 (leave) from
// the keyboard: nobody logged on is asked to log on and, cancelling, is
// refused; an operator of level 5 is refused; the runtime runs on.
TEST_F(Bedienerprozess, SoftKeysForDateTimeAndLeavingNeedTheMenusRight)
{
    starten({feld(30, 1).zeile(), taste(2, 9, 7), taste(3, 9, 9), taste(4, 9, 0)});
    const QColor Kopf(0x5B, 0x67, 0x6F);
    xdotool({"key", "F3"});
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Kopf) > 0.01; }, 20000)) << "no log-on dialog";
    xdotool({"key", "Escape"});
    ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "no refusal";
    ASSERT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); }));
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Benutzer [--] ") + Verweigert); }, 20000));

    xdotool({"key", "F4"});  // log on
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Kopf) > 0.01 && !boxSichtbar(); }, 20000));
    xdotool({"key", "Return"});
    xdotool({"type", "--delay", "50", "bedienen"});
    ASSERT_TRUE(druckBis(QStringLiteral("Return"), [&] {
        return journal().contains(QStringLiteral("Benutzer [Bediener] hat sich angemeldet"));
    }));
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Kopf) < 0.005; }, 20000));
    for (const char *f : {"F2", "F3"}) {
        const int vorher = journalZahl(QStringLiteral("Benutzer [Bediener] ") + Verweigert);
        xdotool({"key", QString::fromLatin1(f)});
        ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << f << " not refused: " << journal().toStdString();
        ASSERT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); }));
        EXPECT_EQ(journalZahl(QStringLiteral("Benutzer [Bediener] ") + Verweigert), vorher + 1) << f;
    }
    EXPECT_EQ(qlrt.state(), QProcess::Running);
    EXPECT_FALSE(journal().contains(QStringLiteral("Runtime wurde von")));
}

// The server holds 200 registers and refuses the block at 512 of picture 1:
// the PLC's picture request is still read, and the runtime changes the
// picture when the PLC asks for picture 2.
TEST_F(Bedienerprozess, APlcThatRefusesOneBlockStillChangesThePicture)
{
    sps->setRegisterCount(200);
    starten({feld(30, 1).zeile(), feld(60, 4).zeile()}, false, {feld(30, 1).zeile()});
    ASSERT_TRUE(warten([&] { return sps->reads(512) >= 1; }, 20000));
    ASSERT_TRUE(zyklen());
    sps->setRegister(0, 2);
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Bildwechsel durch Steuerung")); }, 30000))
        << journal().toStdString();
    EXPECT_TRUE(warten([&] { return xdotool({"getwindowname", fenster}).contains(QStringLiteral("Bildnummer = 2")); },
                       10000));
    EXPECT_EQ(journalZahl(QStringLiteral("Lesen ab Adresse [512] (1 Wort(e)) von der Steuerung abgewiesen")), 1);
    EXPECT_FALSE(journal().contains(QStringLiteral("Verbindung zur Steuerung gest")));
}

// Over the Modbus RTU master, whose port opens again with no PLC behind it:
// once the loss is journalled, "777" and Enter and the soft keys F5 (count)
// and F2 (status) give one box each and are not journalled as written; when
// the PLC is back none of them reaches it, and an entry then is written.
TEST_F(Bedienerprozess, OverRtuEntriesAndKeysWhileThePlcIsAwayAreRefusedAloud)
{
    ASSERT_TRUE(ueberRtu());
    starten({feld(30, 1).zeile(), taste(5, 6, 3), taste(2, 8, 3)});
    sps.reset();
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung gest")); }, 30000));
    warten([] { return false; }, 4000);  // the port is opened anew meanwhile

    xdotool({"type", "--delay", "50", "777"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "the entry was not refused: " << journal().toStdString();
    bildMerken(QStringLiteral("rtu-abgelehnt"));
    ASSERT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); }));
    for (const char *f : {"F5", "F2"}) {
        xdotool({"key", QString::fromLatin1(f)});
        ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << f << " was not refused";
        ASSERT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); })) << f;
    }
    warten([] { return false; }, 1000);
    EXPECT_EQ(journalZahl(QStringLiteral(
                  "Keine Verbindung zur Steuerung (Modbus RTU Master), die Eingabe wurde nicht geschrieben.")),
              3)
        << journal().toStdString();
    EXPECT_EQ(journalZahl(QStringLiteral("-> Adr.")), 0);

    sps.reset(ModbusPeer::rtu(leitung->controller(), Station));
    ASSERT_TRUE(sps);
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung wiederhergestellt")); },
                       30000));
    ASSERT_TRUE(zyklen());
    EXPECT_FALSE(boxSichtbar());
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
    EXPECT_EQ(journalZahl(QStringLiteral("nicht geschrieben, keine Verbindung")), 0);

    xdotool({"type", "--delay", "50", "33"});
    xdotool({"key", "Return"});
    EXPECT_TRUE(warten([&] { return sps->reg(Frei) == 33; }, 20000)) << sps->reg(Frei);
    EXPECT_TRUE(warten([&] { return journalZahl(QStringLiteral("[33] -> Adr. 100")) == 1; }, 20000));
}

namespace {

enum class Leitung { Tcp, Rtu, RtuGetaktet };

constexpr int Bloecke = 200;                    // the block to the PLC
constexpr int Tastenwort1 = Bloecke + 2;        // tasten1
constexpr uint16_t F7Bit = 0x0040;
const QString F7Status = QStringLiteral("-(Key;7;False;0;8;1;False;0;0;False;False;1)");  // momentary, on Frei

// The runtime with its block to the PLC at 200, over Modbus TCP, the RTU
// master on a pseudo-terminal, or the RTU master on a line paced like 19200
// baud. The PLC can go away keeping what it holds, come back, or come back
// as a new one holding nothing.
class Kopplungsprozess : public Bedienerprozess, public ::testing::WithParamInterface<Leitung> {
protected:
    void SetUp() override
    {
        Bedienerprozess::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        projektEinstellungen = QStringLiteral("-(ProjektSettings;True;0;0;True;%1;False;False;0;False;0;True)").arg(Bloecke);
        if (GetParam() == Leitung::Tcp)
            return;
        sps.reset();
        leitung = std::make_unique<PtyPair>(SerielleSchnittstelle);
        ASSERT_TRUE(leitung->ok());
        if (GetParam() == Leitung::RtuGetaktet) {
            takt = std::make_unique<GetakteteLeitung>(*leitung, 19200);
            ASSERT_TRUE(takt->ok());
        }
        neueSteuerung();
        ASSERT_TRUE(sps);
    }
    void TearDown() override
    {
        Bedienerprozess::TearDown();
        sps.reset();
        takt.reset();
    }
    void neueSteuerung()
    {
        const uint16_t port = sps ? sps->port() : 0;
        sps.reset();
        if (GetParam() == Leitung::Tcp)
            sps.reset(ModbusPeer::tcp(port));
        else
            sps.reset(ModbusPeer::rtu(takt ? takt->peerFd() : leitung->controller(), Station));
    }
    // The PLC stops answering (keeping its registers) until it is back; true
    // once the runtime journalled the loss.
    bool steuerungWeg()
    {
        if (GetParam() == Leitung::Tcp)
            sps->setRefusing(true);
        else
            sps->setDeaf(true);
        return warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung gest")); }, 30000);
    }
    void steuerungZurueck()
    {
        if (GetParam() == Leitung::Tcp)
            sps->setRefusing(false);
        else
            sps->setDeaf(false);
    }
    bool wiederhergestellt()
    {
        return warten([&] { return journal().contains(QStringLiteral("Verbindung zur Steuerung wiederhergestellt")); },
                      30000);
    }
    // The blocks to the PLC (21 words at 200) that came in `ms`, each with the picture number it carried.
    std::vector<uint16_t> bloeckeIn(int ms)
    {
        const size_t vorher = sps->writes().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const std::vector<ModbusPeer::Write> writes = sps->writes();
        std::vector<uint16_t> bilder;
        for (size_t k = vorher; k < writes.size(); ++k) {
            if (writes[k].start == Bloecke && writes[k].values.size() == 21)
                bilder.push_back(writes[k].values[0]);
        }
        return bilder;
    }
    bool F7AnDerSteuerung() const { return sps->reg(Frei) == 0xFFFF && (sps->reg(Tastenwort1) & F7Bit) != 0; }
    bool F7AusAnDerSteuerung() const { return sps->reg(Frei) == 0 && (sps->reg(Tastenwort1) & F7Bit) == 0; }

    std::unique_ptr<GetakteteLeitung> takt;
};

std::string leitungsname(const ::testing::TestParamInfo<Leitung> &i)
{
    switch (i.param) {
    case Leitung::Rtu:
        return "ModbusRtuMaster";
    case Leitung::RtuGetaktet:
        return "ModbusRtuMaster19200Baud";
    default:
        return "ModbusTcp";
    }
}

} // namespace

// With no key touched the block to the PLC goes out every 1.4 s on every
// coupling, carrying the picture shown: on picture 1, and after the PLC
// called picture 2 and was away and back.
TEST_P(Kopplungsprozess, TheBlockToThePlcGoesOutEvery1400MsWithThePictureShown)
{
    starten({feld(30, 2).zeile()}, false, {feld(30, 2).zeile()});
    ASSERT_TRUE(zyklen(10));
    const std::vector<uint16_t> bild1 = bloeckeIn(20000);
    EXPECT_GE(bild1.size(), 12u);
    EXPECT_EQ(std::count(bild1.begin(), bild1.end(), 1), long(bild1.size()));

    sps->setRegister(0, 2);
    ASSERT_TRUE(warten([&] { return xdotool({"getwindowname", fenster}).contains(QStringLiteral("Bildnummer = 2")); },
                       20000));
    ASSERT_TRUE(steuerungWeg());
    steuerungZurueck();
    ASSERT_TRUE(wiederhergestellt());
    const std::vector<uint16_t> bild2 = bloeckeIn(20000);
    EXPECT_GE(bild2.size(), 12u);
    EXPECT_EQ(std::count(bild2.begin(), bild2.end(), 2), long(bild2.size()));
}

INSTANTIATE_TEST_SUITE_P(Kopplungen, Kopplungsprozess,
                         ::testing::Values(Leitung::Tcp, Leitung::Rtu, Leitung::RtuGetaktet), leitungsname);

// F7, a momentary status key, is held when the PLC goes away (keeping what
// it holds) and released meanwhile: within 3 s of the PLC's return its
// variable is 0 and its bit in the key word clear there, with no box.
class Tastenzustand : public Kopplungsprozess {
protected:
    // F7 pressed while the PLC answers, then the PLC away, then F7 released.
    void losgelassenOhneSteuerung()
    {
        starten({feld(30, 2).zeile(), F7Status});
        xdotool({"keydown", "F7"});
        ASSERT_TRUE(warten([&] { return F7AnDerSteuerung(); }, 20000)) << sps->reg(Frei);
        ASSERT_TRUE(steuerungWeg());
        xdotool({"keyup", "F7"});
    }
};

TEST_P(Tastenzustand, AKeyReleasedWhileThePlcIsAwayIsReleasedThereWhenItReturns)
{
    ASSERT_NO_FATAL_FAILURE(losgelassenOhneSteuerung());
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(boxSichtbar()) << "its press went through";
    EXPECT_TRUE(F7AnDerSteuerung()) << "the PLC was away";

    steuerungZurueck();
    EXPECT_TRUE(warten([&] { return F7AusAnDerSteuerung(); }, 3000))
        << sps->reg(Frei) << " " << sps->reg(Tastenwort1);
    ASSERT_TRUE(wiederhergestellt());
    ASSERT_TRUE(zyklen(20));
    EXPECT_TRUE(F7AusAnDerSteuerung());
    EXPECT_FALSE(boxSichtbar());
}

// The same, and F7 pressed again while the PLC is away; the PLC comes back
// as a new one holding nothing: it gets F7 pressed, as it is held, and its
// release then.
TEST_P(Tastenzustand, AKeyPressedAgainWhileThePlcIsAwayIsPressedThereWhenItReturns)
{
    ASSERT_NO_FATAL_FAILURE(losgelassenOhneSteuerung());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    xdotool({"keydown", "F7"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(boxSichtbar()) << "a held key is refused on its release";

    neueSteuerung();
    ASSERT_TRUE(sps);
    EXPECT_TRUE(warten([&] { return F7AnDerSteuerung(); }, 3000)) << sps->reg(Frei) << " " << sps->reg(Tastenwort1);
    ASSERT_TRUE(zyklen(20));
    EXPECT_TRUE(F7AnDerSteuerung()) << "held";
    xdotool({"keyup", "F7"});
    EXPECT_TRUE(warten([&] { return F7AusAnDerSteuerung(); }, 20000)) << sps->reg(Frei) << " " << sps->reg(Tastenwort1);
    EXPECT_FALSE(boxSichtbar());
    EXPECT_EQ(journalZahl(QStringLiteral("die Eingabe wurde nicht geschrieben")), 0);
}

INSTANTIATE_TEST_SUITE_P(Kopplungen, Tastenzustand, ::testing::Values(Leitung::Tcp, Leitung::Rtu), leitungsname);

namespace {

enum class Ueber { Tcp, Rtu };

} // namespace

// What the journal says an entry wrote is what the PLC holds, over Modbus
// TCP and RTU: "5-3" and an emptied field are refused with a box and neither
// written nor journalled; ten characters on the on-screen keyboard into an
// eight-character text field are written and journalled as eight.
class Eingabejournal : public Bedienerprozess, public ::testing::WithParamInterface<Ueber> {};

TEST_P(Eingabejournal, TheJournalAndThePlcAgree)
{
    if (GetParam() == Ueber::Rtu) {
        ASSERT_TRUE(ueberRtu());
    }
    sps->setRegister(Frei, 5);
    EinAusgabeSatz text = feld(60, 5);
    text.format = QStringLiteral("$$$$$$$$");
    starten({feld(30, 1).zeile(), text.zeile()}, true);

    const auto abgelehnt = [&](const QStringList &tastenfolge, const char *wie) {
        tasten(tastenfolge);
        EXPECT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << wie << " was not refused";
        bildMerken(QString::fromLatin1(wie));
        EXPECT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); })) << wie;
    };
    abgelehnt({"5", "minus", "3", "Return"}, "5-3");
    abgelehnt({"5", "BackSpace", "Return"}, "leer");
    ASSERT_TRUE(zyklen());
    EXPECT_EQ(sps->reg(Frei), 5);
    EXPECT_TRUE(sps->writes().empty()) << "written at " << sps->writes().front().start;
    EXPECT_EQ(journalZahl(QStringLiteral("-> Adr.")), 0) << journal().toStdString();
    EXPECT_EQ(journalZahl(QStringLiteral("Eingabe [5-3] ist keine Zahl")), 0) << "a box, not a journal entry";

    tippen(23, 63);
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), QColor(0x3C, 0x3F, 0x44)) > 0.02; }, 20000))
        << "no on-screen keyboard";
    xdotool({"type", "--delay", "50", "abcdefghij"});
    bildMerken(QStringLiteral("zehn-zeichen"));
    xdotool({"key", "Return"});
    const std::vector<uint16_t> acht{0x6162, 0x6364, 0x6566, 0x6768};
    const auto worte = [&] {
        std::vector<uint16_t> w;
        for (int k = 0; k < 4; ++k)
            w.push_back(sps->reg(Text + k));
        return w;
    };
    EXPECT_TRUE(warten([&] { return worte() == acht; }, 20000)) << std::hex << worte()[0];
    EXPECT_TRUE(warten([&] { return journalZahl(QStringLiteral("[abcdefgh] -> Adr. 110")) == 1; }, 20000))
        << journal().toStdString();
    EXPECT_EQ(journalZahl(QStringLiteral("abcdefghij")), 0);
}

INSTANTIATE_TEST_SUITE_P(Kopplungen, Eingabejournal, ::testing::Values(Ueber::Tcp, Ueber::Rtu),
                         [](const ::testing::TestParamInfo<Ueber> &i) {
                             return i.param == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp";
                         });
namespace {

// F5 counts variable 3 up by 5 to at most 100, F2 is a momentary status key
// on variable 1.
const QString ZaehlTaste = QStringLiteral("-(Key;5;False;0;6;3;True;0;100;True;False;5)");
const QString StatusTaste = QStringLiteral("-(Key;2;False;0;8;1;False;0;0;False;False;1)");

// Busy processors while it lives, as other programs keep a panel busy.
class Rechenlast {
public:
    explicit Rechenlast(int faeden)
    {
        for (int i = 0; i < faeden; ++i)
            m_faeden.emplace_back([this] {
                while (!m_ende.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Rechenlast()
    {
        m_ende = true;
        for (std::thread &t : m_faeden)
            t.join();
    }
    Rechenlast(const Rechenlast &) = delete;
    Rechenlast &operator=(const Rechenlast &) = delete;

private:
    std::atomic<bool> m_ende{false};
    std::vector<std::thread> m_faeden;
};

std::vector<uint16_t> paare(int n)
{
    std::vector<uint16_t> werte;
    for (int i = 0; i < n; ++i)
        werte.insert(werte.end(), {0xFFFF, 0});
    return werte;
}

} // namespace

// Soft keys held for 1.5 s each while the X server repeats them and the
// processors are busy: each hold of the count key adds its step once, each
// hold of the status key gives the PLC one on and one off; a tap of 10 ms
// one pair too.
TEST_F(Bedienerprozess, AHeldSoftKeyActsOnceWhileTheServerRepeatsIt)
{
    starten({feld(30, 2).zeile(), ZaehlTaste, StatusTaste});
    const Rechenlast last(4);
    constexpr int Halten = 3;
    for (int k = 1; k <= Halten; ++k) {
        halten(QStringLiteral("F5"), 1500);
        ASSERT_TRUE(warten([&] { return int(sps->singleWrites(Zaehler).size()) >= k; }, 20000)) << "hold " << k;
        ASSERT_TRUE(zyklen(10));
        EXPECT_EQ(sps->singleWrites(Zaehler).size(), size_t(k)) << "hold " << k;
        EXPECT_EQ(sps->reg(Zaehler), 5 * k) << "hold " << k;
    }
    for (int k = 1; k <= Halten; ++k) {
        halten(QStringLiteral("F2"), 1500);
        ASSERT_TRUE(warten([&] { return int(sps->singleWrites(Frei).size()) >= 2 * k; }, 20000)) << "hold " << k;
        ASSERT_TRUE(zyklen(10));
        EXPECT_EQ(sps->singleWrites(Frei), paare(k)) << "hold " << k;
    }
    halten(QStringLiteral("F2"), 10);
    ASSERT_TRUE(warten([&] { return int(sps->singleWrites(Frei).size()) >= 2 * Halten + 2; }, 20000));
    ASSERT_TRUE(zyklen(10));
    EXPECT_EQ(sps->singleWrites(Frei), paare(Halten + 1));
    EXPECT_EQ(sps->reg(Zaehler), 5 * Halten);
}

// A touch key (a latching status key) lies under the on-screen keyboard's
// OK. A double tap on OK: the first takes the entry, the second, a moment
// later where OK was, presses nothing; a tap there later does.
TEST_F(Bedienerprozess, ADoubleTapOnTheKeyboardsOkPressesNothingBeneath)
{
    const QString unterOk = QStringLiteral(
        "-(OTouchfeld;0;0;0;0;60;640;420;0;0;16777215;False;65535;8421504;\"HPRight\";\"VPTop\";4;\"1\";False;0;True;"
        "8;3;True)");
    starten({feld(30, 1).zeile(), unterOk}, true);
    tippen(23, 33);
    ASSERT_TRUE(warten([&] { return farbanteil(x.bildschirm(), QColor(0x3C, 0x3F, 0x44)) > 0.05; }, 20000))
        << "no on-screen keyboard";
    const QRect tastatur = aktivesFenster();
    bildMerken(QStringLiteral("tastatur"));
    // The numeric pad: 7 grid steps and 6 pixels wide, OK the top right key
    // below the 34 pixel header.
    const int u = (tastatur.width() - 6) / 7;
    const QPoint ok = tastatur.topLeft() + QPoint(tastatur.width() - 2 - (u - 4) / 2, 34 + 3 + (u - 4) / 2);
    xdotool({"type", "--delay", "50", "42"});
    xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
    xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
    ASSERT_TRUE(warten([&] { return sps->reg(Frei) == 42; }, 20000)) << "the entry was not taken";
    ASSERT_TRUE(zyklen());
    EXPECT_TRUE(sps->singleWrites(Zaehler).empty()) << "the key beneath was pressed";
    bildMerken(QStringLiteral("nachDoppeltipp"));

    xdotool({"click", "1"});
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 0xFFFF; }, 20000)) << "no touch key beneath OK";
}
