// QLRT as its own process on an X server (Xvfb with openbox), worked with
// xdotool as an operator works the panel: touches, keys and typing go
// through the window system between the runtime's main cycles. A libmodbus
// server is the PLC; what it holds and what the journal on disk says are the
// proof. Skipped where Xvfb, openbox or xdotool is not installed.
#include "EinAusgabeSatz.h"
#include "GetakteteLeitung.h"
#include "ModbusPeer.h"
#include "Nachtippsperre.h"
#include "PtyPair.h"
#include "QlrtAufX.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "TempDir.h"
#include "Warten.h"
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using testhilfe::warten;

constexpr int Frei = 100, Temperatur = 122, Zaehler = 101, Text = 110, Gleitkomma = 136;
constexpr int SerielleSchnittstelle = 1, Station = 1;
const QColor Boxrot(0xC8, 0x1E, 0x1E), Tastaturgrau(0x3C, 0x3F, 0x44);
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
        testhilfe::bildschirmBeiFehler(x);
        testhilfe::qlrtBeenden(qlrt);
    }

    // QLRT on a picture of these lines (PLC request word at 0 with `transfer`),
    // once its window is there and the PLC was read.
    void starten(const QStringList &bild, bool tastatur = false, const QStringList &bild2 = {})
    {
        testhilfe::zieldatei(
            root, QStringLiteral("PROJECT.RUN"),
            QStringList{QStringLiteral("-(Startbild;1)"), projektEinstellungen,
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             kopplung(),
             QStringLiteral("-(Variable;1;%1;3;2;0;False;0;False)").arg(Frei),
             QStringLiteral("-(Variable;2;%1;3;2;0;False;0;False)").arg(Temperatur),
             QStringLiteral("-(Variable;3;%1;3;2;0;False;0;False)").arg(Zaehler),
             QStringLiteral("-(Variable;4;512;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;5;%1;6;8;0;False;0;False)").arg(Text),
             QStringLiteral("-(Variable;6;%1;10;4;0;False;0;False)").arg(Gleitkomma)}
                + weitereVariablen + QStringList{QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;2)")});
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
        ASSERT_TRUE(testhilfe::qlrtStarten(qlrt, root, sperren, x.display(), {QStringLiteral("Rerozo")}));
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
    // Variable records after the six above, for the next start.
    QStringList weitereVariablen;
    // The table of entries that reach the PLC converted once or not at all.
    void eintraegeEinmalUmgerechnet();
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
    // The on-screen keyboard, once it is the active window.
    QRect tastatur()
    {
        EXPECT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Tastaturgrau) > 0.02; }, 20000))
            << "no on-screen keyboard";
        EXPECT_TRUE(warten([&] { return xdotool({"getactivewindow"}) != fenster; }, 20000));
        return aktivesFenster();
    }
    // On the numeric pad (7 grid steps and 6 pixels wide below the 34 pixel
    // header): OK the top right button of the input line, the keys below it.
    static QPoint okBei(const QRect &pad)
    {
        const int u = (pad.width() - 6) / 7;
        return pad.topLeft() + QPoint(pad.width() - 2 - (u - 4) / 2, 34 + 3 + (u - 4) / 2);
    }
    static QPoint padTaste(const QRect &pad, char zeichen)
    {
        const int u = (pad.width() - 6) / 7;
        const QString reihen[] = {QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789"),
                                  QStringLiteral("-0.")};
        for (int r = 0; r < 4; ++r) {
            if (const qsizetype c = reihen[r].indexOf(QLatin1Char(zeichen)); c >= 0)
                return pad.topLeft() + QPoint((1 + int(c)) * u + 2 + u / 2, 34 + u + 2 + r * u + 2 + u / 2);
        }
        ADD_FAILURE() << "no pad key " << zeichen;
        return {};
    }
    void klicken(const QPoint &p)
    {
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        xdotool({"click", "1"});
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

// Typed on the X keyboard, every entry reaches the PLC converted once or not
// at all: a scaled entry rounded after the scaling is undone (a half as a
// half), the range check on the value as typed, a packed mask of a Word as
// of a 16Bits, and a text field on a number variable. A refusal shows the
// box and leaves the register as it was.
void Bedienerprozess::eintraegeEinmalUmgerechnet()
{
    constexpr int Ganzzahl = 140, Wortmaske = 141, Bitmaske = 142, Bcd = 143, Zehntel = 144;
    weitereVariablen = {QStringLiteral("-(Variable;7;%1;2;2;0;False;0;False)").arg(Ganzzahl),
                        QStringLiteral("-(Variable;8;%1;3;2;0;True;240;True)").arg(Wortmaske),
                        QStringLiteral("-(Variable;9;%1;1;2;0;True;240;True)").arg(Bitmaske),
                        QStringLiteral("-(Variable;10;%1;7;2;0;False;0;False)").arg(Bcd),
                        QStringLiteral("-(Variable;11;%1;3;2;0;False;0;False)").arg(Zehntel)};
    EinAusgabeSatz skaliert = feld(30, 1);
    skaliert.format = QStringLiteral("######"), skaliert.skaliert = true, skaliert.m = QStringLiteral("2"),
    skaliert.b = QStringLiteral("-10");
    EinAusgabeSatz bereich = feld(60, 7);
    bereich.format = QStringLiteral("######"), bereich.bereich = true, bereich.oben = QStringLiteral("50"),
    bereich.unten = QStringLiteral("-50");
    EinAusgabeSatz text = feld(150, 2), textBcd = feld(180, 10);
    text.format = textBcd.format = QStringLiteral("$$$$$");
    EinAusgabeSatz zehntel = feld(210, 11);
    zehntel.format = QStringLiteral("#.##"), zehntel.faktor = QStringLiteral("0.1");
    const QStringList felder{skaliert.zeile(), bereich.zeile(), feld(90, 8).zeile(), feld(120, 9).zeile(),
                             text.zeile(), textBcd.zeile(), zehntel.zeile()};
    struct Fall {
        const char *name;
        int y;  // the field's
        int register_;
        const char *eingabe;
        uint16_t vorher, nachher;
        bool box;
    };
    const Fall faelle[] = {
        {"4 into 2*Word-10", 30, Frei, "4", 0, 7, false},
        {"3.4 into 2*Word-10", 30, Frei, "3.4", 0, 7, false},
        {"7.4 into 2*Word-10", 30, Frei, "7.4", 0, 9, false},
        {"50.4 into -50..50", 60, Ganzzahl, "50.4", 3, 3, true},
        {"5 into the packed Word", 90, Wortmaske, "5", 0x1234, 0x1254, false},
        {"16 into the packed Word", 90, Wortmaske, "16", 0x1234, 0x1234, true},
        {"5 into the packed 16Bits", 120, Bitmaske, "5", 0x1234, 0x1254, false},
        {"16 into the packed 16Bits", 120, Bitmaske, "16", 0x1234, 0x1234, true},
        {"123 into a text field on a Word", 150, Temperatur, "123", 0, 123, false},
        {"70000 into a text field on a Word", 150, Temperatur, "70000", 0, 0, true},
        {"12345 into a text field on a BCD", 180, Bcd, "12345", 0x0042, 0x0042, true},
        {"0.35 into a field shown times 0.1 is the half 3.5", 210, Zehntel, "0.35", 0, 4, false},
        {"0.15 into a field shown times 0.1 is the half 1.5", 210, Zehntel, "0.15", 0, 2, false},
    };
    starten(felder);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        sps->setRegister(fall.register_, fall.vorher);
        ASSERT_TRUE(zyklen());
        const size_t schreiben = sps->writes().size();
        tippen(23, fall.y + 3);
        xdotool({"type", "--delay", "50", QString::fromLatin1(fall.eingabe)});
        xdotool({"key", "Return"});
        if (fall.box) {
            ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "not refused";
            bildMerken(QString::fromLatin1(fall.name));
            xdotool({"key", "Return"});
            ASSERT_TRUE(warten([&] { return !boxSichtbar(); }, 20000));
            ASSERT_TRUE(zyklen());
            EXPECT_EQ(sps->writes().size(), schreiben) << "written at " << sps->writes().back().start;
        } else {
            EXPECT_TRUE(warten([&] { return sps->writes().size() > schreiben && sps->reg(fall.register_) == fall.nachher; },
                               20000))
                << sps->reg(fall.register_);
        }
        EXPECT_EQ(sps->reg(fall.register_), fall.nachher);
    }
}

TEST_F(Bedienerprozess, EntriesReachThePlcConvertedOnceOrAreRefusedWithABox)
{
    eintraegeEinmalUmgerechnet();
}

TEST_F(Bedienerprozess, OverRtuEntriesReachThePlcConvertedOnceOrAreRefusedWithABox)
{
    ASSERT_TRUE(ueberRtu());
    eintraegeEinmalUmgerechnet();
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

// F7 held through the outage, and the PLC comes back as a new one holding
// nothing: it gets F7 pressed, as it is held, and then its release.
TEST_P(Tastenzustand, AKeyHeldThroughAnOutageIsPressedAtAPlcThatRestarted)
{
    starten({feld(30, 2).zeile(), F7Status});
    xdotool({"keydown", "F7"});
    ASSERT_TRUE(warten([&] { return F7AnDerSteuerung(); }, 20000)) << sps->reg(Frei);
    ASSERT_TRUE(steuerungWeg());
    neueSteuerung();
    ASSERT_TRUE(sps);
    EXPECT_TRUE(warten([&] { return F7AnDerSteuerung(); }, 3000)) << sps->reg(Frei) << " " << sps->reg(Tastenwort1);
    xdotool({"keyup", "F7"});
    EXPECT_TRUE(warten([&] { return F7AusAnDerSteuerung(); }, 20000)) << sps->reg(Frei) << " " << sps->reg(Tastenwort1);
    EXPECT_FALSE(boxSichtbar());
}

// F7 tapped only while the PLC is away: its box comes with the release, and
// while it is still up the PLC comes back. What reaches the key word at the
// PLC is F7 released, never the press the link did not take.
TEST_P(Tastenzustand, AKeyTappedWhileThePlcIsAwayIsNotPressedThereWhileItsBoxIsUp)
{
    starten({feld(30, 2).zeile(), F7Status});
    ASSERT_TRUE(zyklen(10));
    ASSERT_TRUE(steuerungWeg());
    xdotool({"keydown", "F7"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool({"keyup", "F7"});
    ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 5000));
    const size_t vorher = sps->writes().size();
    steuerungZurueck();
    ASSERT_TRUE(wiederhergestellt());
    ASSERT_TRUE(warten([&] { return sps->writes().size() >= vorher + 3; }, 10000)) << "blocks after the return";
    EXPECT_TRUE(boxSichtbar());
    const std::vector<ModbusPeer::Write> writes = sps->writes();
    for (size_t k = vorher; k < writes.size(); ++k) {
        const int an = Tastenwort1 - writes[k].start;
        if (an >= 0 && size_t(an) < writes[k].values.size()) {
            EXPECT_EQ(writes[k].values[size_t(an)] & F7Bit, 0) << "write " << k - vorher << " at " << writes[k].start;
        }
        EXPECT_NE(writes[k].start, Frei) << "F7's variable";
    }
    EXPECT_EQ(sps->reg(Frei), 0);
}


INSTANTIATE_TEST_SUITE_P(Kopplungen, Tastenzustand,
                         ::testing::Values(Leitung::Tcp, Leitung::Rtu, Leitung::RtuGetaktet), leitungsname);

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

// A latching status key on variable 3 over the picture below y = 60, under
// the on-screen keyboard's OK.
const QString TouchfeldUnterOk = QStringLiteral(
    "-(OTouchfeld;0;0;0;0;60;640;420;0;0;16777215;False;65535;8421504;\"HPRight\";\"VPTop\";4;\"1\";False;0;True;"
    "8;3;True)");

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
    starten({feld(30, 1).zeile(), TouchfeldUnterOk}, true);
    tippen(23, 33);
    const QPoint ok = okBei(tastatur());
    ASSERT_FALSE(HasFailure());
    bildMerken(QStringLiteral("tastatur"));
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

namespace {

// Busy processes (two unless told) while it lives, as other programs keep a
// panel busy.
class Belastet {
public:
    explicit Belastet(int prozesse = 2)
        : m_prozesse(size_t(prozesse))
    {
        for (auto &p : m_prozesse) {
            p = std::make_unique<QProcess>();
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(QStringLiteral("yes"), QStringList{});
            p->waitForStarted();
        }
    }
    ~Belastet()
    {
        for (auto &p : m_prozesse) {
            p->kill();
            p->waitForFinished();
        }
    }
    Belastet(const Belastet &) = delete;
    Belastet &operator=(const Belastet &) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_prozesse;
};

} // namespace

// `xdotool click 1 sleep G click 1` on the on-screen keyboard's OK over a
// latching touch key: the first tap takes the entry; for G up to 0.3 s the
// second reaches nothing beneath, quiet and with two busy processes; at
// 0.45 s it toggles the key. (xdotool waits 0.1 s after each click, so the
// second press comes G + 0.1 s after the first release.)
TEST_F(Bedienerprozess, TheSecondTapOfADoubleTapOnTheKeyboardsOkReachesNothingQuietOrBusy)
{
    starten({feld(30, 1).zeile(), TouchfeldUnterOk}, true);
    int wert = 10;
    // The toggles of the key beneath, and whether the double tap stayed
    // within the blocking time on the X server's clock: xdotool's whole run,
    // less the 0.1 s it waits after its last click, is longer than the time
    // from the first release to the second press.
    struct Doppeltipp {
        size_t umschaltungen;
        bool innerhalb;
    };
    const auto doppeltipp = [&](const char *abstand) {
        ++wert;
        EXPECT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Tastaturgrau) < 0.005; }, 20000));
        tippen(23, 33);
        const QPoint ok = okBei(tastatur());
        xdotool({"type", "--delay", "50", QString::number(wert)});
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
        // A toggle of a try before has reached the PLC.
        EXPECT_TRUE(zyklen());
        const size_t vorher = sps->singleWrites(Zaehler).size();
        QElapsedTimer uhr;
        uhr.start();
        xdotool({"click", "1", "sleep", QString::fromLatin1(abstand), "click", "1"});
        const bool innerhalb = uhr.elapsed() - 100 <= qvx::rt::Nachtippsperre::Sperrzeit;
        EXPECT_TRUE(warten([&] { return sps->reg(Frei) == wert; }, 20000)) << "the entry was not taken";
        EXPECT_TRUE(zyklen());
        return Doppeltipp{sps->singleWrites(Zaehler).size() - vorher, innerhalb};
    };
    for (bool busy : {false, true}) {
        std::unique_ptr<Belastet> last(busy ? new Belastet : nullptr);
        for (const char *abstand : {"0.10", "0.20", "0.25", "0.30"}) {
            SCOPED_TRACE(std::string(abstand) + (busy ? " s, busy" : " s, quiet"));
            // A try that the busy machine stretched says nothing and is made again.
            bool beurteilt = false;
            for (int versuch = 0; versuch < 20 && !beurteilt; ++versuch) {
                const Doppeltipp d = doppeltipp(abstand);
                beurteilt = d.innerhalb;
                if (beurteilt) {
                    EXPECT_EQ(d.umschaltungen, 0u) << "the key beneath was pressed";
                }
            }
            EXPECT_TRUE(beurteilt) << "no double tap within " << qvx::rt::Nachtippsperre::Sperrzeit << " ms in 20 tries";
        }
        SCOPED_TRACE(busy ? "0.45 s, busy" : "0.45 s, quiet");
        const size_t vorher = sps->singleWrites(Zaehler).size();
        const uint16_t zustand = sps->reg(Zaehler);
        doppeltipp("0.45");
        EXPECT_TRUE(warten([&] { return sps->singleWrites(Zaehler).size() == vorher + 1; }, 20000))
            << "the second tap did not reach the key";
        EXPECT_EQ(sps->reg(Zaehler), zustand == 0 ? 0xFFFF : 0);
    }
}

// An entry that starts with the decimal point is the number typed, over
// Modbus TCP and RTU, typed on the panel's keys and on the on-screen
// keyboard's pad: after -.5 and -1.5 in a Single field, .25 and .75 give the
// PLC 0.25 and 0.75; .5 into a Word field of two decimals showing 12.34
// gives it 50. The journal names the numbers typed.
class Punkteingabe : public Bedienerprozess, public ::testing::WithParamInterface<std::tuple<Ueber, bool>> {
protected:
    float gleitkomma() const
    {
        const uint32_t bits = uint32_t(sps->reg(Gleitkomma)) << 16 | sps->reg(Gleitkomma + 1);
        float wert;
        std::memcpy(&wert, &bits, sizeof wert);
        return wert;
    }
};

TEST_P(Punkteingabe, AnEntryThatStartsWithThePointIsTheNumberTyped)
{
    const auto [kopplung, amPad] = GetParam();
    if (kopplung == Ueber::Rtu) {
        ASSERT_TRUE(ueberRtu());
    }
    EinAusgabeSatz single = feld(30, 6), hundertstel = feld(30, 1);
    single.format = hundertstel.format = QStringLiteral("####.##");
    hundertstel.x = 200, hundertstel.faktor = QStringLiteral("0.01");
    starten({single.zeile(), hundertstel.zeile()}, amPad);
    struct Fall {
        const char *eingabe;
        const EinAusgabeSatz *feld;
        float wert;  // the Single, or the register in hundredths
        const char *journal;
    };
    const Fall faelle[] = {
        {"-.5", &single, -0.5f, "[-0.5] -> Adr. 136"},   {".25", &single, 0.25f, "[0.25] -> Adr. 136"},
        {"-1.5", &single, -1.5f, "[-1.5] -> Adr. 136"},  {".75", &single, 0.75f, "[0.75] -> Adr. 136"},
        {".5", &hundertstel, 50, "[0.5] -> Adr. 100"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        if (fall.feld == &hundertstel) {
            sps->setRegister(Frei, 1234);
            ASSERT_TRUE(zyklen());
        }
        const int vorher = journalZahl(QLatin1String(fall.journal));
        ASSERT_TRUE(warten([&] { return xdotool({"getactivewindow"}) == fenster; }, 20000)) << "a dialog is open";
        tippen(fall.feld->x + 3, fall.feld->y + 3);
        if (amPad) {
            const QRect pad = tastatur();
            for (const char *c = fall.eingabe; *c; ++c)
                klicken(padTaste(pad, *c));
            bildMerken(QStringLiteral("pad") + QLatin1String(fall.eingabe));
            klicken(okBei(pad));
        } else {
            QStringList namen;
            for (const char *c = fall.eingabe; *c; ++c)
                namen << (*c == '.' ? QStringLiteral("period") : *c == '-' ? QStringLiteral("minus") : QString(QLatin1Char(*c)));
            tasten(namen << QStringLiteral("Return"));
        }
        if (fall.feld == &hundertstel)
            EXPECT_TRUE(warten([&] { return sps->reg(Frei) == fall.wert; }, 20000)) << sps->reg(Frei);
        else
            EXPECT_TRUE(warten([&] { return gleitkomma() == fall.wert; }, 20000)) << gleitkomma();
        EXPECT_TRUE(warten([&] { return journalZahl(QLatin1String(fall.journal)) == vorher + 1; }, 20000))
            << journal().toStdString();
    }
    EXPECT_EQ(journalZahl(QStringLiteral("[-0.55]")) + journalZahl(QStringLiteral("[-1.55]")), 0);
}

INSTANTIATE_TEST_SUITE_P(KopplungenUndTastaturen, Punkteingabe,
                         ::testing::Combine(::testing::Values(Ueber::Tcp, Ueber::Rtu), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Ueber, bool>> &i) {
                             return std::string(std::get<0>(i.param) == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp")
                                    + (std::get<1>(i.param) ? "OnThePad" : "Typed");
                         });

namespace {

constexpr int Ganzzahl = 200, Lang = 202, Bcd = 204, Doppelt = 206, Hex = 210, Wort = 212, Zeichen = 214;

// An entry typed into a field, and what the PLC then holds from `adresse`
// on; no words: refused with a box, nothing written.
struct Punktfall {
    int feld;  // into the field of this variable
    const char *tasten;  // "." the point key, "," the comma key, "-" minus, "b" Backspace
    int adresse;
    std::vector<uint16_t> worte;
    bool amPadAbgelehnt = false;  // the on-screen keyboard's line is not one number
    bool abbrechen = false;  // ended with Escape: nothing written, no box
};

} // namespace

// Entries with the decimal point, typed on the panel's keys or on the
// on-screen keyboard, into fields of every type with 0 to 3 decimals, over
// Modbus TCP and RTU: the PLC holds the number typed, or a box refuses it and
// nothing is written; Backspace after the point takes back a digit; an entry
// ended with Escape writes nothing. (The field's point key takes one point;
// the keyboard's line with two is no number.)
class PunkteingabeJederTyp : public Bedienerprozess, public ::testing::WithParamInterface<std::tuple<Ueber, bool>> {
protected:
    // Typed on the panel's keys, or on the on-screen keyboard: a number on
    // the pad's keys, a text typed; confirmed with OK or Return.
    void eingeben(const char *folge, bool amPad, bool text, bool abbrechen = false)
    {
        QStringList namen;
        for (const char *c = folge; *c; ++c)
            namen << (*c == '.'   ? QStringLiteral("period")
                      : *c == ',' ? QStringLiteral("comma")
                      : *c == '-' ? QStringLiteral("minus")
                      : *c == 'b' ? QStringLiteral("BackSpace")
                                  : QString(QLatin1Char(*c)));
        if (!amPad || text || abbrechen) {
            if (amPad)
                tastatur();
            tasten(namen << (abbrechen ? QStringLiteral("Escape") : QStringLiteral("Return")));
            return;
        }
        const QRect pad = tastatur();
        for (int i = 0; folge[i]; ++i) {
            if (std::strchr("0123456789-.", folge[i]))
                klicken(padTaste(pad, folge[i]));
            else
                tasten({namen[i]});
        }
        klicken(okBei(pad));
    }
};

TEST_P(PunkteingabeJederTyp, ThePlcHoldsTheNumberTypedOrABoxRefusesIt)
{
    const auto [kopplung, amPad] = GetParam();
    if (kopplung == Ueber::Rtu) {
        ASSERT_TRUE(ueberRtu());
    }
    weitereVariablen = {QStringLiteral("-(Variable;7;%1;2;2;0;False;0;False)").arg(Ganzzahl),
                        QStringLiteral("-(Variable;8;%1;4;4;0;False;0;False)").arg(Lang),
                        QStringLiteral("-(Variable;9;%1;7;2;0;False;0;False)").arg(Bcd),
                        QStringLiteral("-(Variable;10;%1;12;8;0;False;0;False)").arg(Doppelt),
                        QStringLiteral("-(Variable;11;%1;5;2;0;False;0;False)").arg(Hex),
                        QStringLiteral("-(Variable;12;%1;3;2;0;False;0;False)").arg(Wort),
                        QStringLiteral("-(Variable;13;%1;6;8;0;False;0;False)").arg(Zeichen)};
    struct Art {
        int variable;
        const char *format, *faktor;
    };
    const Art arten[] = {{7, "###.#", "0.1"},    {8, "######.##", "0.01"}, {9, "##.#", "0.1"},
                         {10, "####.###", "1"},  {11, "#####", "1"},       {12, "####.##", "0.01"},
                         {13, "$$$$$$$$", "1"},  {6, "####.##", "1"}};
    QStringList zeilen;
    std::map<int, QPoint> orte;
    int y = 30;
    for (const Art &a : arten) {
        EinAusgabeSatz f = feld(y, a.variable);
        f.format = QString::fromLatin1(a.format), f.faktor = QString::fromLatin1(a.faktor);
        zeilen << f.zeile();
        orte[a.variable] = QPoint(f.x + 3, y + 3);
        y += 30;
    }
    sps->setRegister(Wort, 1234);
    starten(zeilen, amPad);
    const uint16_t minusFuenf = uint16_t(-5);
    const Punktfall faelle[] = {
        {12, ".5", Wort, {50}},
        {12, "0.", Wort, {0}},
        {12, "-.5", Wort, {}},
        {7, "-.5", Ganzzahl, {minusFuenf}},
        {7, "-0.5", Ganzzahl, {minusFuenf}},
        {7, ".", Ganzzahl, {}},
        {8, ",75", Lang, {0, 75}},
        {8, "-.01", Lang, {0xFFFF, 0xFFFF}},
        {9, ".5", Bcd, {0x0005}},
        {9, "12.3", Bcd, {0x0123}},
        {10, ".125", Doppelt, {0x3FC0, 0, 0, 0}},
        {10, "..5", Doppelt, {0x3FE0, 0, 0, 0}, true},
        {11, "7", Hex, {7}},
        {11, "1.5", Hex, {2}},
        {6, "-1.5", Gleitkomma, {0xBFC0, 0}},
        {6, ".0", Gleitkomma, {0, 0}},
        {6, "-.", Gleitkomma, {}},
        {6, "1.2b5", Gleitkomma, {0x3FC0, 0}},
        {6, "-.5b", Gleitkomma, {}},
        {6, ".5", Gleitkomma, {}, false, true},
        {12, "-.", Wort, {}, false, true},
        {13, "1.2", Zeichen, {0x312E, 0x3220}},
        {13, ".5b7", Zeichen, {0x2E37, 0x2020}},
    };
    for (const Punktfall &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.feld) + ": " + fall.tasten);
        ASSERT_TRUE(zyklen());
        const std::vector<ModbusPeer::Write> vorher = sps->writes();
        ASSERT_TRUE(warten([&] { return xdotool({"getactivewindow"}) == fenster; }, 20000)) << "a dialog is open";
        tippen(orte[fall.feld].x(), orte[fall.feld].y());
        eingeben(fall.tasten, amPad, fall.feld == 13, fall.abbrechen);
        bildMerken(QStringLiteral("typ%1").arg(fall.feld) + QLatin1String(fall.tasten));
        if (fall.abbrechen) {
            ASSERT_TRUE(warten([&] { return xdotool({"getactivewindow"}) == fenster; }, 20000));
            ASSERT_TRUE(zyklen());
            EXPECT_FALSE(boxSichtbar());
            EXPECT_EQ(sps->writes().size(), vorher.size()) << "written";
            continue;
        }
        if (fall.worte.empty() || (amPad && fall.amPadAbgelehnt)) {
            EXPECT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "not refused";
            EXPECT_TRUE(druckBis(QStringLiteral("Return"), [&] { return !boxSichtbar(); }));
            ASSERT_TRUE(zyklen());
            EXPECT_EQ(sps->writes().size(), vorher.size()) << "written";
            continue;
        }
        const auto worte = [&] {
            std::vector<uint16_t> w;
            for (size_t k = 0; k < fall.worte.size(); ++k)
                w.push_back(sps->reg(fall.adresse + int(k)));
            return w;
        };
        EXPECT_TRUE(warten([&] { return worte() == fall.worte; }, 20000))
            << std::hex << worte()[0] << " " << (worte().size() > 1 ? worte()[1] : 0);
        EXPECT_FALSE(boxSichtbar());
    }
}

INSTANTIATE_TEST_SUITE_P(KopplungenUndTastaturen, PunkteingabeJederTyp,
                         ::testing::Combine(::testing::Values(Ueber::Tcp, Ueber::Rtu), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Ueber, bool>> &i) {
                             return std::string(std::get<0>(i.param) == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp")
                                    + (std::get<1>(i.param) ? "OnThePad" : "Typed");
                         });

// With the on-screen keyboard's OK over a latching touch key, quiet and with
// four busy processes: a tap 0.6 s after the keyboard closed by Return, by
// Escape or by a tap on OK toggles the key; a box that refused the entry and
// was closed by a double tap on its button lets the second tap reach nothing,
// a tap after it toggles the key.
TEST_F(Bedienerprozess, ADeliberateTapAfterADialogClosedActsTheSecondTapOfADoubleTapNot)
{
    starten({feld(30, 1).zeile(), TouchfeldUnterOk}, true);
    int wert = 10;
    const auto oeffnen = [&](const QString &text) {
        EXPECT_TRUE(warten([&] { return farbanteil(x.bildschirm(), Tastaturgrau) < 0.005 && !boxSichtbar(); }, 20000));
        EXPECT_TRUE(zyklen());
        tippen(23, 33);
        const QPoint ok = okBei(tastatur());
        xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y())});
        xdotool({"type", "--delay", "50", text});
    };
    // The key toggles this often after `folge`: the `erwartet` toggles are
    // waited for (the runtime may take the taps late on a busy machine), then
    // main cycles show one more. A toggle that was not to come and came late
    // is counted by the next call, which waits for its own.
    const auto umschaltungen = [&](const QStringList &folge, size_t erwartet) {
        const size_t vorher = sps->singleWrites(Zaehler).size();
        xdotool(folge);
        warten([&] { return sps->singleWrites(Zaehler).size() >= vorher + erwartet; }, 20000);
        EXPECT_TRUE(zyklen());
        EXPECT_TRUE(zyklen());
        return sps->singleWrites(Zaehler).size() - vorher;
    };
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "quiet");
        std::unique_ptr<Belastet> last(busy ? new Belastet(4) : nullptr);
        oeffnen(QString::number(++wert));
        EXPECT_EQ(umschaltungen({"key", "Return", "sleep", "0.6", "click", "1"}, 1), 1u) << "after Return";
        EXPECT_TRUE(warten([&] { return sps->reg(Frei) == wert; }, 20000));
        oeffnen(QString::number(wert + 1));
        EXPECT_EQ(umschaltungen({"key", "Escape", "sleep", "0.6", "click", "1"}, 1), 1u) << "after Escape";
        EXPECT_EQ(sps->reg(Frei), wert) << "written after Escape";
        oeffnen(QString::number(++wert));
        EXPECT_EQ(umschaltungen({"click", "1", "sleep", "0.5", "click", "1"}, 1), 1u) << "a tap 0.6 s after OK";
        EXPECT_TRUE(warten([&] { return sps->reg(Frei) == wert; }, 20000));

        // The double tap is judged where the X server had its second press
        // within the blocking time of the first release: xdotool's whole
        // run, less the 0.1 s it waits after its last click, is longer than
        // that. A run that a busy machine stretched is tried again.
        bool beurteilt = false;
        for (int versuch = 0; versuch < 10 && !beurteilt; ++versuch) {
            oeffnen(QStringLiteral("."));
            xdotool({"click", "1"});
            ASSERT_TRUE(warten([&] { return boxSichtbar(); }, 20000)) << "\".\" was not refused";
            ASSERT_TRUE(warten([&] { return xdotool({"getactivewindow"}) != fenster; }, 20000));
            // Its button at the bottom right.
            const QPoint knopf = aktivesFenster().bottomRight() - QPoint(60, 25);
            bildMerken(QStringLiteral("box"));
            xdotool({"mousemove", QString::number(knopf.x()), QString::number(knopf.y())});
            // A toggle of a stretched try before has reached the PLC.
            ASSERT_TRUE(zyklen());
            QElapsedTimer uhr;
            uhr.start();
            const size_t vorher = sps->singleWrites(Zaehler).size();
            xdotool({"click", "1", "sleep", "0.2", "click", "1"});
            beurteilt = uhr.elapsed() - 100 <= qvx::rt::Nachtippsperre::Sperrzeit;
            EXPECT_TRUE(warten([&] { return !boxSichtbar(); }, 20000));
            ASSERT_TRUE(zyklen());
            ASSERT_TRUE(zyklen());
            if (beurteilt) {
                EXPECT_EQ(sps->singleWrites(Zaehler).size() - vorher, 0u) << "the second tap on the box";
            }
        }
        EXPECT_TRUE(beurteilt) << "no double tap within " << qvx::rt::Nachtippsperre::Sperrzeit << " ms in ten tries";
        EXPECT_FALSE(boxSichtbar());
        EXPECT_EQ(umschaltungen({"click", "1"}, 1), 1u) << "a tap after the box";
        EXPECT_EQ(sps->reg(Frei), wert);
    }
}
