// Keys posted to the real main form (offscreen) against a libmodbus server
// as the PLC: the key words, the soft-key functions and their access, the
// keyboard hook's Print, Esc and wake-up, and the Delete key on the list panels.
#include "Auftragsstau.h"
#include "Auslastung.h"
#include "BeimDialog.h"
#include "EinAusgabeSatz.h"
#include "HauptformAnSps.h"
#include "HauptformZeigen.h"
#include "Hauptzyklus.h"
#include "KeyboardHookProc.h"
#include "ListenPanels.h"
#include "Listenloeschung.h"
#include "ModbusPeer.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "SpsBereiche.h"
#include "TAlarmHistory.h"
#include "TNewImageButton.h"
#include "TRTMain.h"
#include "TZeichenblatt.h"
#include "TSettings.h"
#include "Tastenbehandlung.h"
#include "Warten.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TLogon.h"
#include "dialogs/TMessagedialog.h"
#include "dialogs/TZeitDatum.h"
#include "tActiveAlarmList.h"
#include "tBildItem.h"
#include "tProjekt.h"
#include "tUserList.h"
#include "tadrmaster.h"
#include "teinausobj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// Registers: the block from the PLC at 100 (level in 101, alarm bits in 103),
// the block to the PLC at 200 (tasten1 in 202, acknowledgements from 206),
// the variables from 300 (a momentary and a latching status in 303 and 304,
// a bit variable in 305).
constexpr int VonSps = 100, AnSps = 200, Tasten1 = AnSps + 2, Tasten4 = AnSps + 5, Quittung = AnSps + 6;
constexpr int Zaehler = 300, Zweiter = 301, Geschuetzt = 302, Tast = 303, Rast = 304, Bit = 305;
constexpr int Variablen = 6;
constexpr int Nebenbei = 400;  // a word of no variable
constexpr int Spaet = 9000;    // the server answers late there

QString taste(int code, int funktion, int wert, bool ebeneAn = false, int ebene = 0)
{
    return QStringLiteral("-(Key;%1;%2;%3;%4;%5;False;0;0;False;False;1)")
        .arg(code)
        .arg(ebeneAn ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(ebene)
        .arg(funktion)
        .arg(wert);
}

// A status key on variable `variable` (1-based).
QString statustaste(int code, int variable, bool einrasten)
{
    return QStringLiteral("-(Key;%1;False;0;8;%2;False;0;0;False;%3;1)")
        .arg(code)
        .arg(variable)
        .arg(einrasten ? QStringLiteral("True") : QStringLiteral("False"));
}

class Tasten : public HauptformAnSps<> {
protected:
    // The main form on picture 1, shown, once the PLC was read.
    void starten(bool lesen = true)
    {
        QStringList projekt{
            QStringLiteral("-(Startbild;1)"),
            QStringLiteral("-(ProjektSettings;True;%1;0;True;%2;True;False;0;False;0;True)").arg(VonSps).arg(AnSps),
            QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
            QStringLiteral("-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;%2;50;1;True;False;\"127.0.0.1\";\"%1\")")
                .arg(sps->port())
                .arg(antwortzeit)};
        for (int v = 0; v < Variablen; ++v)
            projekt << QStringLiteral("-(Variable;%1;%2;3;2;0;False;0;False)").arg(v + 1).arg(Zaehler + v);
        projekt << QStringLiteral("-(Alarm;0;\"SYST_008.FON\";4;\"Pumpe\")")
                << QStringLiteral("-(Alarm;1;\"SYST_008.FON\";4;\"Ventil\")") << QStringLiteral("-(AlarmSettings;0)")
                << QStringLiteral("-(Picture;1)") << QStringLiteral("-(Picture;2)");
        testhilfe::zieldatei(u.root, QStringLiteral("PROJECT.RUN"), projekt);
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), EinAusgabeSatz().zeile(),
                              taste(1, 6, 1),             // F1: count up the first variable
                              taste(161, 6, 2),           // Shift + S1: count up the second
                              taste(2, 1, 1),             // F2: picture 2
                              taste(3, 6, 3, true, 5),    // F3: level 5
                              taste(4, 9, 5),             // F4: the runtime menu
                              taste(5, 9, 8),             // F5: the user administration
                              taste(6, 9, 11),            // F6: debug mode
                              statustaste(7, 4, false),   // F7: momentary status
                              statustaste(8, 5, true),    // F8: latching status
                              taste(9, 3, 6),             // F9: set the bit variable
                              taste(10, 4, 6),            // F10: reset it
                              taste(11, 5, 6),            // F11: toggle it
                              taste(12, 7, 1),            // F12: count the first variable down
                              QStringLiteral("-(PictureEnd)")});
        testhilfe::zieldatei(u.root, QStringLiteral("2.pic"),
                             {QStringLiteral("-(Picture;2;12632256;True;2)"), QStringLiteral("-(PictureEnd)")});
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
        fenster = form->windowHandle();
        ASSERT_TRUE(haken.install([](const QKeyEvent &key) { return KeyboardHookProc(key); }));
        if (lesen) {
            ASSERT_TRUE(warten([&] { return sps->requests() > 2; }, 20000)) << "the runtime reads nothing";
        }
    }

    void druecken(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { QTest::keyPress(fenster, k, mod); }
    void loslassen(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { QTest::keyRelease(fenster, k, mod); }
    void tippen(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        druecken(k, mod);
        loslassen(k, mod);
    }
    // Held for 10 ms while the panel is busy: press and release wait in the
    // queue together and are handled one right after the other.
    void kurzTippen(Qt::Key k)
    {
        QCoreApplication::postEvent(fenster, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCoreApplication::postEvent(fenster, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier));
    }
    // What the PLC got at `adresse` since it had `vorher` changes there.
    std::vector<uint16_t> neueWerte(int adresse, size_t vorher) const
    {
        const std::vector<uint16_t> alle = sps->changesAt(adresse);
        return std::vector<uint16_t>(alle.begin() + long(std::min(vorher, alle.size())), alle.end());
    }
    bool journalHat(const QString &teil) const
    {
        for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege()) {
            if (e.Meldung.contains(teil))
                return true;
        }
        return false;
    }
    // Gives the PLC time to take a write that should not come.
    void ruhe(int ms = 800) const { warten([] { return false; }, ms); }
    tUserItem &benutzer(const QString &name, int ebene, bool admin, bool anmelden)
    {
        auto b = std::make_unique<tUserItem>();
        b->Benutzername = name;
        b->Ebene = ebene;
        b->Admin = admin;
        tUserList &liste = *form->projekt()->Benutzer;
        liste.Add(std::move(b));
        tUserItem *neu = liste.GetUser(name);
        if (anmelden)
            liste.CurrentUser = neu;
        return *neu;
    }
    // The value of the variable at `adresse` as the runtime holds it.
    uint32_t wert(int adresse) const { return form->adrmaster()->getvardata(adresse - Zaehler).trimmed().toUInt(); }
    teinausobj &feld() const
    {
        if (auto *f = testhilfe::ntesObjekt<teinausobj>(*form->zyklus()->aktuellesBild()->blatt, 0))
            return *f;
        throw std::logic_error("no input field");
    }

    int antwortzeit = 1000;  // the driver's answer time, ms
    QWindow *fenster = nullptr;
};

} // namespace

TEST_F(Tasten, ThePlcSeesF1sBitWhileItIsHeldAndItsFunctionRunsOncePerPress)
{
    starten();
    druecken(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) & 0x0001; })) << sps->reg(Tasten1);
    druecken(Qt::Key_F1);  // no release between: the function does not run again
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 1; })) << sps->reg(Zaehler);
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 1);
    EXPECT_TRUE(sps->reg(Tasten1) & 0x0001);
    loslassen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) == 0; })) << sps->reg(Tasten1);
    tippen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 2; })) << sps->reg(Zaehler);
}

TEST_F(Tasten, ShiftSevenRunsSoftKey161AndTheFocusedFieldGetsNothing)
{
    starten();
    Settings.KeyboardEmulation = false;
    ASSERT_EQ(FokusObjekt, &feld());
    const QString vorher = feld().edstring;
    druecken(Qt::Key_7, Qt::ShiftModifier);
    EXPECT_TRUE(warten([&] { return sps->reg(Zweiter) == 1; })) << sps->reg(Zweiter);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten4) & 0x0010; })) << "S1's bit";
    EXPECT_FALSE(feld().editing);
    EXPECT_EQ(feld().edstring, vorher);
    loslassen(Qt::Key_7, Qt::ShiftModifier);
    EXPECT_TRUE(warten([&] { return (sps->reg(Tasten4) & 0x0010) == 0; })) << "released with the digit key";
    EXPECT_EQ(sps->reg(Zaehler), 0);
    // Without a layer the digit goes to the field.
    tippen(Qt::Key_7);
    EXPECT_TRUE(feld().editing);
    EXPECT_TRUE(feld().edstring.contains(QLatin1Char('7'))) << feld().edstring.toStdString();
}

TEST_F(Tasten, KeypadPlusDoesNothingAndTheKeyJournalNamesTheKeys)
{
    starten();
    Settings.KeyPressLogging = true;
    const int eintraege = form->projekt()->BetriebsMeldungen->Anzahl();
    auto tastenworte = [&] {
        const t_wblock &b = form->bereiche()->Schreibblock;
        return std::array<uint16_t, 4>{b.tasten1, b.tasten2, b.tasten3, b.tasten4};
    };
    const auto vorher = tastenworte();
    druecken(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(tastenworte(), vorher);
    EXPECT_EQ(form->projekt()->BetriebsMeldungen->Anzahl(), eintraege);
    EXPECT_FALSE(feld().editing);
    loslassen(Qt::Key_Plus, Qt::KeypadModifier);
    tippen(Qt::Key_F1);
    EXPECT_TRUE(journalHat(QStringLiteral("Tastendruck [F1-Key]")));
    tippen(Qt::Key_Return);
    EXPECT_TRUE(journalHat(QStringLiteral("Tastendruck [CR-Key]")));
}

TEST_F(Tasten, AKeyWhileTheScreenIsOffOnlyWakesIt)
{
    starten();
    form->HBAn = false;
    tippen(Qt::Key_F1);
    EXPECT_TRUE(form->HBAn);
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 0);
    EXPECT_EQ(form->bereiche()->Schreibblock.tasten1, 0);
    // Without the hook the form itself only wakes the screen.
    haken.remove();
    form->HBAn = false;
    tippen(Qt::Key_F1);
    EXPECT_TRUE(form->HBAn);
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 0);
    tippen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 1; }));
}

TEST_F(Tasten, WithAFullRingTheKeyWordsArriveLater)
{
    // The first late order is held at the server until the key word had to
    // wait, so that no entry gets free before; the driver waits that long.
    antwortzeit = 60000;
    sps->setLateMs(30000);
    starten();
    PlcExchange &ring = form->exchange();
    for (int i = 0; i < WriteRing::Entries; ++i)
        ring.queue(WriteOrder::Fetch, 0, Spaet, 1);
    druecken(Qt::Key_F1);
    EXPECT_GT(ring.deferredOrders(), 0) << "the key word waits for a free entry";
    EXPECT_EQ(sps->reg(Tasten1) & 0x0001, 0);
    sps->setLateMs(60);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) & 0x0001; }, 20000)) << sps->reg(Tasten1);
    loslassen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) == 0; }, 20000));
}

TEST_F(Tasten, PrintCyclesTheThreePanelsAndEscReturnsToThePicture)
{
    starten();
    ListenPanels &panels = *form->panels();
    Hauptzyklus &zyklus = *form->zyklus();
    const struct {
        int zustand;
        QFrame *panel;
    } folge[] = {{1, panels.Alarmpanel}, {2, panels.HistoryPanel}, {3, panels.MeldungsPanel}, {1, panels.Alarmpanel}};
    for (const auto &f : folge) {
        tippen(Qt::Key_Print);
        EXPECT_EQ(zyklus.PanelZustand, f.zustand);
        EXPECT_FALSE(f.panel->isHidden()) << f.zustand;
    }
    EXPECT_FALSE(zyklus.aktuellesBild()->blatt->visible());
    tippen(Qt::Key_Escape);
    EXPECT_EQ(zyklus.PanelZustand, 0);
    EXPECT_FALSE(form->listenpanelSichtbar());
    EXPECT_TRUE(zyklus.aktuellesBild()->blatt->visible());
}

TEST_F(Tasten, APictureCallChecksThePicturesLevelWithAndWithoutUsers)
{
    starten();
    Hauptzyklus &zyklus = *form->zyklus();
    // Without users the PLC's level decides.
    sps->setRegister(VonSps + 1, 3);
    ASSERT_TRUE(warten([&] { return zyklus.PLCEbene == 3; }));
    tippen(Qt::Key_F2);
    EXPECT_EQ(zyklus.AktBildNummer, 1);
    sps->setRegister(VonSps + 1, 2);
    ASSERT_TRUE(warten([&] { return zyklus.PLCEbene == 2; }));
    tippen(Qt::Key_F2);
    EXPECT_EQ(zyklus.AktBildNummer, 2);
    EXPECT_TRUE(journalHat(QStringLiteral("Bildwechsel durch Bediener [1]->[2]")));

    // A user of level 3 may not call it, whatever the PLC says.
    zyklus.bildWechseln(1);
    sps->setRegister(VonSps + 1, 0);
    ASSERT_TRUE(warten([&] { return zyklus.PLCEbene == 0; }));
    benutzer(QStringLiteral("Meier"), 3, false, true);
    const int eintraege = form->projekt()->BetriebsMeldungen->Anzahl();
    tippen(Qt::Key_F2);
    EXPECT_EQ(zyklus.AktBildNummer, 1);
    EXPECT_EQ(form->projekt()->BetriebsMeldungen->Anzahl(), eintraege);
}

TEST_F(Tasten, ProtectedSoftKeysStayClosedUntilThePlcSendsALevel)
{
    sps->setDeaf(true);
    sps->setRegister(VonSps + 1, 5);
    starten(false);
    EXPECT_EQ(form->zyklus()->PLCEbene, 25);
    tippen(Qt::Key_F3);
    sps->setDeaf(false);
    ASSERT_TRUE(warten([&] { return form->zyklus()->PLCEbene == 5; }, 20000));
    EXPECT_EQ(sps->reg(Geschuetzt), 0) << "F3 was closed";
    tippen(Qt::Key_F3);
    EXPECT_TRUE(warten([&] { return sps->reg(Geschuetzt) == 1; }));
}

TEST_F(Tasten, TheMenuAndTheUserAdministrationNeedAnAdministrator)
{
    starten();
    benutzer(QStringLiteral("Meier"), 3, false, true);
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5}) {
        QString kopf;
        beimDialog<TMessagedialog>([&](TMessagedialog &box) {
            kopf = box.Textfeld->text();
            box.Button1->Click();
        });
        const int eintraege = form->projekt()->BetriebsMeldungen->Anzahl();
        tippen(k);
        EXPECT_EQ(kopf, QStringLiteral("Benutzer fehlt die Berechtigung die Funktion auszuführen !"));
        EXPECT_EQ(form->projekt()->BetriebsMeldungen->Anzahl(), eintraege + 1);
        EXPECT_TRUE(journalHat(QStringLiteral("[Meier] wurde öffnen das Runtimemenü verweigert")));
    }
}

TEST_F(Tasten, RuntimeFunction11SwitchesTheDebugPanel)
{
    starten();
    Settings.DebugMode = false;
    form->debugpanelSchalten(false);
    tippen(Qt::Key_F6);
    EXPECT_TRUE(Settings.DebugMode);
    EXPECT_TRUE(form->debugpanelSichtbar());
    tippen(Qt::Key_F6);
    EXPECT_FALSE(Settings.DebugMode);
    EXPECT_FALSE(form->debugpanelSichtbar());
}

TEST_F(Tasten, AModifierButtonActsOnTheNextKeyOnly)
{
    starten();
    form->BtnKeyShift->setDown(true);
    form->BtnKeyPress(form->BtnKeyShift);
    form->BtnKeyRelaise(form->BtnKeyShift);
    EXPECT_EQ(form->GetShiftState(), Qt::ShiftModifier);
    form->BtnKeyPress(form->BtnKeyS[0]);  // Shift + S1: soft key 161
    EXPECT_TRUE(warten([&] { return sps->reg(Zweiter) == 1; }));
    form->BtnKeyRelaise(form->BtnKeyS[0]);
    EXPECT_FALSE(form->BtnKeyShift->Down());
    EXPECT_EQ(form->GetShiftState(), Qt::NoModifier);
    form->BtnKeyPress(form->BtnKeyF[0]);
    form->BtnKeyRelaise(form->BtnKeyF[0]);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 1; }));
    EXPECT_EQ(sps->reg(Zweiter), 1);
}

TEST_F(Tasten, DeleteOnTheAlarmPanelRemovesTheGoneEntriesOnceTheBlockWasSent)
{
    sps->setLateMs(200);
    starten();
    tActiveAlarmList &liste = *form->projekt()->ActiveAlarme;
    sps->setRegister(VonSps + 3, 0x0003);
    ASSERT_TRUE(warten([&] { return liste.Count() == 2; }));
    sps->setRegister(VonSps + 3, 0x0000);
    ASSERT_TRUE(warten([&] { return !liste.ExistsActiveAlarmNumber(0) && !liste.ExistsActiveAlarmNumber(1); }));
    ASSERT_EQ(liste.Count(), 2) << "gone but not acknowledged";
    form->panels()->ShowAlarmPanel();
    // Orders ahead of the block keep it waiting for a while.
    for (int i = 0; i < 3; ++i)
        form->exchange().queue(WriteOrder::Fetch, 0, Spaet, 1);
    tippen(Qt::Key_Delete);
    // The key returned before the order was handled: nothing waited for it.
    EXPECT_TRUE(form->tasten()->loeschung().wartet());
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_TRUE(liste.Items(0)->Quittiert() && liste.Items(1)->Quittiert());
    EXPECT_TRUE(warten([&] { return liste.Count() == 0; }));
    EXPECT_EQ(sps->reg(Quittung) & 0x0003, 0x0003) << "the acknowledgements went out";
}

TEST_F(Tasten, DeleteOnTheHistoryAsksErasesTheFileAndJournalsIt)
{
    starten();
    sps->setRegister(VonSps + 3, 0x0001);
    const QString datei = u.root.file(QStringLiteral("history/History.log"));
    // The file may be there (empty) before the alarm's entry is.
    TAlarmHistory &historie = *form->projekt()->AlarmHistory;
    ASSERT_TRUE(warten([&] { return historie.Count() == 1 && QFile::exists(datei); }));
    form->Laufzeitfunktion(3);
    QString frage;
    beimDialog<TMessagedialog>([&](TMessagedialog &box) {
        frage = box.Textfeld->text();
        box.Button1->Click();  // no
    });
    tippen(Qt::Key_Delete);
    EXPECT_EQ(frage, QStringLiteral("Alarmhistorie wirklich löschen ?\nEin restaurieren ist nicht möglich !"));
    EXPECT_TRUE(QFile::exists(datei));
    beimDialog<TMessagedialog>([&](TMessagedialog &box) { box.Button2->Click(); });
    tippen(Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(historie.Count(), 0);
    EXPECT_TRUE(journalHat(QStringLiteral("Alarmhistorie gelöscht")));
}

TEST_F(Tasten, DeleteOnTheMessagesLogsOnFirstWhenNobodyIs)
{
    starten();
    benutzer(QStringLiteral("Meier"), 3, false, false);
    form->Laufzeitfunktion(4);
    bool logon = false, offen = false;
    beimDialog<TLogon>([&](TLogon &dialog) {
        logon = true;
        offen = form->DialogOffen;
        dialog.Cancel_Button->Click();
    });
    tippen(Qt::Key_Delete);
    EXPECT_TRUE(logon);
    EXPECT_TRUE(offen) << "keys are not the form's while the dialog is open";
    EXPECT_FALSE(form->DialogOffen);
    EXPECT_FALSE(journalHat(QStringLiteral("Betriebsmeldungen gelöscht"))) << "nobody logged on: nothing asked";

    form->projekt()->Benutzer->CurrentUser = form->projekt()->Benutzer->GetUser(QStringLiteral("Meier"));
    beimDialog<TMessagedialog>([&](TMessagedialog &box) { box.Button2->Click(); });
    tippen(Qt::Key_Delete);
    const QStringList eintraege = [&] {
        QStringList t;
        for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege())
            t << e.Besitzer + QLatin1Char('|') + e.Meldung;
        return t;
    }();
    EXPECT_EQ(eintraege, QStringList{QStringLiteral("Meier|Betriebsmeldungen gelöscht")});
}

// The user who was asked is logged off (the PLC, the timer) while the
// question is open: the question goes, and nothing is deleted.
TEST_F(Tasten, ALogOffWhileDeleteAsksTakesTheQuestionAway)
{
    starten();
    benutzer(QStringLiteral("Meier"), 3, false, true);
    form->Laufzeitfunktion(4);
    bool gefragt = false, nachher = true;
    beimDialog<TMessagedialog>([&](TMessagedialog &box) {
        gefragt = true;
        form->projekt()->Benutzer->Abmelden();
        nachher = box.isVisible();
        if (nachher)
            box.Button2->Click();  // yes
    });
    tippen(Qt::Key_Delete);
    EXPECT_TRUE(gefragt);
    EXPECT_FALSE(nachher) << "the question stayed open";
    EXPECT_FALSE(journalHat(QStringLiteral("Betriebsmeldungen gelöscht")));
    EXPECT_FALSE(form->DialogOffen);
}

TEST_F(Tasten, TheSetupKeyOpensTheMenuWithoutUsersAndTheKeysWaitMeanwhile)
{
    starten();
    bool offen = false;
    beimDialog<TEinstellungForm>([&](TEinstellungForm &menue) {
        offen = form->DialogOffen;
        menue.reject();
    });
    tippen(Qt::Key_Pause);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(form->DialogOffen);
    EXPECT_EQ(form->bereiche()->Schreibblock.tasten2 & 0x1000, 0) << "the Setup bit is cleared again";
}

// The driver works through a full ring of slow reads, so the key is up again
// before it comes to the press: the PLC gets the press and then the release.
TEST_F(Tasten, AMomentaryStatusKeyTappedAtOnceReachesThePlcOnAndThenOff)
{
    sps->setLateMs(40);
    starten();
    testhilfe::ringFuellen(form->exchange(), {testhilfe::auftrag(WriteOrder::Fetch, Spaet)});
    tippen(Qt::Key_F7);
    EXPECT_TRUE(warten([&] { return sps->singleWrites(Tast).size() >= 2; }, 15000));
    ruhe();
    EXPECT_EQ(sps->singleWrites(Tast), (std::vector<uint16_t>{0xFFFF, 0x0000}));
    EXPECT_EQ(sps->reg(Tast), 0);
}

// Ahead of the press's write a read of the key's word brings the PLC's old
// value and a send lets the main cycle take the values; then slow reads keep
// the driver away from the press until the key is up. A latching key writes
// back the value its press gave, not the old one read meanwhile.
TEST_F(Tasten, ALatchingStatusKeyWritesBackItsOwnValueNotOneReadBeforeThePlcHadIt)
{
    sps->setLateMs(150);
    starten();
    ASSERT_TRUE(warten([&] { return form->exchange().health().Durchlaeufe > 1; }));
    ASSERT_EQ(wert(Rast), 0u);
    using testhilfe::auftrag;
    testhilfe::ringFuellen(form->exchange(), {auftrag(WriteOrder::Fetch, Rast), auftrag(WriteOrder::Send, Nebenbei),
                                              auftrag(WriteOrder::Fetch, Spaet), auftrag(WriteOrder::Fetch, Spaet)});
    druecken(Qt::Key_F8);
    EXPECT_EQ(wert(Rast), 0xFFFFu);
    // Without care the old value shows soon; either way the driver is still busy.
    warten([&] { return wert(Rast) == 0; }, 1000);
    EXPECT_EQ(wert(Rast), 0xFFFFu) << "a read begun before the PLC had the press's value";
    loslassen(Qt::Key_F8);
    EXPECT_TRUE(warten([&] { return sps->singleWrites(Rast).size() >= 2; }, 15000));
    ruhe();
    EXPECT_EQ(sps->singleWrites(Rast), (std::vector<uint16_t>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(sps->reg(Rast), 0xFFFF);
    EXPECT_TRUE(warten([&] { return wert(Rast) == 0xFFFF; }));
}

namespace {

std::vector<uint16_t> wechsel(uint16_t a, uint16_t b, int anzahl)
{
    std::vector<uint16_t> werte;
    for (int i = 0; i < anzahl; ++i)
        werte.push_back(i % 2 == 0 ? a : b);
    return werte;
}

} // namespace

// Every kind of soft key tapped for 10 ms, ten times, while the main thread
// is busy: each tap reaches the PLC as its key bit on and then off, in that
// order, and its function ran each time (a status goes on and off in order
// too; the other values may go out as the latest one).
TEST_F(Tasten, EverySoftKeyTappedBrieflyOnABusyPanelReachesThePlcOnAndOffEachTime)
{
    starten();
    ASSERT_TRUE(warten([&] { return !sps->changesAt(Tasten1).empty(); })) << "the first block, with 0 for the keys";
    testhilfe::Auslastung last;
    struct Row { const char *name; Qt::Key key; uint16_t bit; int variable; std::vector<uint16_t> status; uint16_t ende; };
    const Row rows[] = {
        {"countUp", Qt::Key_F1, 0x0001, Zaehler, {}, 10},
        {"countDown", Qt::Key_F12, 0x0800, Zaehler, {}, 0},
        {"set", Qt::Key_F9, 0x0100, Bit, {}, 0xFFFF},
        {"reset", Qt::Key_F10, 0x0200, Bit, {}, 0},
        {"toggle", Qt::Key_F11, 0x0400, Bit, {}, 0},
        {"momentaryStatus", Qt::Key_F7, 0x0040, Tast, wechsel(0xFFFF, 0x0000, 20), 0},
        {"latchingStatus", Qt::Key_F8, 0x0080, Rast, wechsel(0xFFFF, 0x0000, 10), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const size_t tasten = sps->changesAt(Tasten1).size(), werte = sps->changesAt(row.variable).size();
        for (int i = 0; i < 10; ++i) {
            kurzTippen(row.key);
            QTest::qWait(30);
        }
        EXPECT_TRUE(warten([&] { return neueWerte(Tasten1, tasten).size() >= 20; }, 30000));
        EXPECT_TRUE(warten([&] { return neueWerte(row.variable, werte).size() >= row.status.size(); }, 30000));
        ruhe();
        EXPECT_EQ(neueWerte(Tasten1, tasten), wechsel(row.bit, 0, 20));
        if (!row.status.empty()) {
            EXPECT_EQ(neueWerte(row.variable, werte), row.status);
        }
        EXPECT_EQ(sps->reg(row.variable), row.ende);
    }
}

// A bit key asks the PLC for a picture request after its write; nothing
// waits for the answer, so the key's bit is at the PLC and the picture goes
// on taking values while the key is held.
TEST_F(Tasten, WhileABitKeyIsHeldItsBitIsAtThePlcAndThePictureGoesOn)
{
    starten();
    druecken(Qt::Key_F9);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) & 0x0100; })) << sps->reg(Tasten1);
    EXPECT_TRUE(warten([&] { return sps->reg(Bit) == 0xFFFF; }));
    sps->setRegister(Zweiter, 42);
    EXPECT_TRUE(warten([&] { return wert(Zweiter) == 42; })) << "the main cycle goes on";
    EXPECT_TRUE(sps->reg(Tasten1) & 0x0100) << "still held";
    loslassen(Qt::Key_F9);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) == 0; }));
}

// A modal dialog that opens under a held key takes its release: the key
// counts as released when the dialog opens, so the blocks carry 0 for it,
// and its next press runs its function again.
TEST_F(Tasten, AKeyHeldWhileADialogOpensCountsAsReleased)
{
    starten();
    struct Row {
        const char *name;
        Qt::Key key;
        uint16_t bit;
        std::function<void()> druck;     // presses the key; a dialog opens and is closed meanwhile
        std::function<bool()> gelaufen;  // the key's function ran again
    };
    int menues = 0;
    auto menue = [&] {
        beimDialog<TEinstellungForm>([&](TEinstellungForm &m) {
            ++menues;
            loslassen(Qt::Key_F4);  // the dialog has the keys now
            m.reject();
        });
    };
    auto datumZeit = [&] {
        beimDialog<TZeitDatum>([&](TZeitDatum &d) {
            loslassen(Qt::Key_F1);
            d.reject();
        });
    };
    int absagen = 0;
    auto absage = [&] {
        beimDialog<TMessagedialog>([&](TMessagedialog &box) {
            ++absagen;
            loslassen(Qt::Key_F5);
            box.Button1->Click();
        });
    };
    const Row rows[] = {
        {"runtimeMenuOfTheKey", Qt::Key_F4, 0x0008,
         [&] {
             menue();
             druecken(Qt::Key_F4);
         },
         [&] {
             menue();
             tippen(Qt::Key_F4);
             return menues == 2;
         }},
        {"dateAndTimeFromElsewhere", Qt::Key_F1, 0x0001,
         [&] {
             druecken(Qt::Key_F1);
             ASSERT_TRUE(warten([&] { return sps->reg(Zaehler) == 1; }));
             datumZeit();
             form->Laufzeitfunktion(7);
         },
         [&] {
             tippen(Qt::Key_F1);
             return warten([&] { return sps->reg(Zaehler) == 2; });
         }},
        {"refusalBox", Qt::Key_F5, 0x0010,
         [&] {
             benutzer(QStringLiteral("Meier"), 3, false, true);
             absage();
             druecken(Qt::Key_F5);
         },
         [&] {
             absage();
             tippen(Qt::Key_F5);
             return absagen == 2;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.druck();
        EXPECT_EQ(form->bereiche()->Schreibblock.tasten1 & row.bit, 0);
        EXPECT_FALSE(form->keydownstate);
        EXPECT_TRUE(warten([&] { return (sps->reg(Tasten1) & row.bit) == 0; }));
        // The next block carries 0 for it.
        const size_t bisher = sps->writes().size();
        form->bereiche()->sofortSenden();
        auto bloecke = [&] {
            std::vector<uint16_t> tasten1;
            const std::vector<ModbusPeer::Write> alle = sps->writes();
            for (size_t i = bisher; i < alle.size(); ++i)
                if (alle[i].start == AnSps && alle[i].values.size() > 2)
                    tasten1.push_back(alle[i].values[2]);
            return tasten1;
        };
        EXPECT_TRUE(warten([&] { return !bloecke().empty(); }));
        for (uint16_t w : bloecke())
            EXPECT_EQ(w & row.bit, 0);
        EXPECT_TRUE(row.gelaufen());
        EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) == 0; }));
    }
}

// A held key comes as presses alone; another key tapped meanwhile ends no
// hold but its own: the held key's function ran once, its bit stays at the
// PLC until its one release, and its press is journalled once.
TEST_F(Tasten, AHeldKeyActsOnceAlsoWhenAnotherKeyIsTappedMeanwhile)
{
    starten();
    Settings.KeyPressLogging = true;
    ASSERT_TRUE(warten([&] { return !sps->changesAt(Tasten1).empty(); })) << "the first block, with 0 for the keys";
    const size_t tasten = sps->changesAt(Tasten1).size();
    druecken(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Zaehler) == 1; })) << sps->reg(Zaehler);
    // F9's function waits for F1's release, as any further key does.
    tippen(Qt::Key_F9);
    EXPECT_TRUE(warten([&] { return neueWerte(Tasten1, tasten).size() >= 3; }));
    for (int i = 0; i < 5; ++i)
        druecken(Qt::Key_F1);
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 1);
    EXPECT_EQ(sps->reg(Bit), 0);
    EXPECT_EQ(sps->reg(Tasten1), 0x0001);
    loslassen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->reg(Tasten1) == 0; }));
    ruhe();
    EXPECT_EQ(neueWerte(Tasten1, tasten), (std::vector<uint16_t>{0x0001, 0x0101, 0x0001, 0x0000}));
    int journalisiert = 0;
    for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege())
        journalisiert += e.Meldung.contains(QStringLiteral("Tastendruck [F1-Key]")) ? 1 : 0;
    EXPECT_EQ(journalisiert, 1);
}
