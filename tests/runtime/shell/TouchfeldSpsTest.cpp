// Touch keys, list objects and the user panel in the running main form
// against a libmodbus server as the PLC through the Modbus TCP driver:
// counting, bit and status keys, picture calls with their access check,
// Enter on a focused key, and a list choice written to the PLC.
#include "Auftragsstau.h"
#include "Auslastung.h"
#include "BeimDialog.h"
#include "Hauptzyklus.h"
#include "ModbusPeer.h"
#include "ShellTestHilfen.h"
#include "SpsBereiche.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "TTextListenObjekt.h"
#include "TZeichenblatt.h"
#include "Ladebericht.h"
#include "Warten.h"
#include "dialogs/TLogon.h"
#include "dialogs/TZeitDatum.h"
#include "tObjektTouchfeld.h"
#include "tProjekt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// PLC words (Modbus registers DB * 256 + DW): the counter, a word whose bits
// 4..7 are a masked variable, the momentary and the latching status, the list value.
constexpr int Zaehler = 5 * 256 + 10, Bits = 5 * 256 + 20, Tast = 5 * 256 + 30, Rast = 5 * 256 + 40,
              Liste = 5 * 256 + 50;
constexpr int Breite = 60, Hoehe = 40;
constexpr int Spaet = 9000;  // the server answers late there

// A touch key record at (x, y) without pictures; `ende` follows the function code.
QString taste(int x, int y, const QString &ende, const QString &ebene = QStringLiteral("False;0;True"))
{
    return QStringLiteral("-(OTouchfeld;0;0;0;%1;%2;%3;%4;0;0;16777215;False;65535;8421504;\"HPRight\";\"VPTop\";4;"
                          "\"1\";%5;%6)")
        .arg(x)
        .arg(y)
        .arg(Breite)
        .arg(Hoehe)
        .arg(ebene, ende);
}

// Key positions on picture 1: column k of row r.
QPoint platz(int k, int r)
{
    return QPoint(10 + k * 70, 10 + r * 50);
}

QString tasteBei(int k, int r, const QString &ende, const QString &ebene = QStringLiteral("False;0;True"))
{
    return taste(platz(k, r).x(), platz(k, r).y(), ende, ebene);
}

class TouchfeldSps : public ::testing::Test {
protected:
    void SetUp() override
    {
        sps.reset(ModbusPeer::tcp());
        ASSERT_TRUE(sps);
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QDir().mkpath(u.root.file(QStringLiteral("projekt")));
        testhilfe::schriftenKopieren(u.root);
    }
    void TearDown() override
    {
        form.reset();
        Settings = m_settings;
    }

    // The main form on picture 1 with these objects, once the PLC was read;
    // picture 2 is free, picture 3 needs level 2.
    void starten(const QStringList &objekte)
    {
        testhilfe::zieldatei(
            u.root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"),
             QStringLiteral("-(ProjektSettings;False;0;0;False;0;False;False;0;False;0;True)"),
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             QStringLiteral("-(Steuerung;\"090\";1;\"COM1\";\"19200\";\"8\";\"1\";0;1000;50;1;True;False;\"127.0.0.1\";\"%1\")")
                 .arg(sps->port()),
             QStringLiteral("-(Variable;1;5,10;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;2;5,20;3;2;0;True;240;False)"),
             QStringLiteral("-(Variable;3;5,30;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;4;5,40;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;5;5,50;3;2;0;False;0;False)"),
             QStringLiteral("-(TextList;7;False)"), QStringLiteral("-(Text;0;\"Aus\")"),
             QStringLiteral("-(Text;1;\"Ein\")"), QStringLiteral("-(Text;2;\"Stoerung\")"),
             QStringLiteral("-(TextListEnd)"), QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;2)"),
             QStringLiteral("-(Picture;3)")});
        QStringList bild{QStringLiteral("-(Picture;1;12632256;False;0)")};
        bild << objekte << QStringLiteral("-(PictureEnd)");
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"), bild);
        testhilfe::zieldatei(u.root, QStringLiteral("2.pic"),
                             {QStringLiteral("-(Picture;2;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});
        testhilfe::zieldatei(u.root, QStringLiteral("3.pic"),
                             {QStringLiteral("-(Picture;3;12632256;True;2)"), QStringLiteral("-(PictureEnd)")});
        form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
        ASSERT_FALSE(form->abgebrochen());
        EXPECT_TRUE(form->ladebericht()->leer()) << form->ladebericht()->text().toStdString();
        ASSERT_TRUE(warten([&] { return sps->requests() > 0; }, 20000)) << "the runtime reads nothing";
    }

    template <class T>
    T &objekt(int i) const
    {
        if (T *o = testhilfe::ntesObjekt<T>(*form->zyklus()->aktuellesBild()->blatt, i))
            return *o;
        throw std::out_of_range("no such object");
    }
    tObjektTouchfeld &touch(int i) const { return objekt<tObjektTouchfeld>(i); }

    // Mouse on the picture at a key's centre, or `weg` pixels to its right.
    void druecken(int k, int r) const
    {
        QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, platz(k, r) + QPoint(Breite / 2, Hoehe / 2));
    }
    void loslassen(int k, int r, int weg = 0) const
    {
        QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, platz(k, r) + QPoint(Breite / 2 + weg, Hoehe / 2));
    }
    void schieben(int k, int r, int weg) const
    {
        QTest::mouseMove(form->ProzessBild, platz(k, r) + QPoint(Breite / 2 + weg, Hoehe / 2));
    }
    void tippen(int k, int r) const
    {
        druecken(k, r);
        loslassen(k, r);
    }
    // Held for 10 ms while the panel is busy: press and release wait in the
    // queue together and are handled one right after the other.
    void kurzTippen(int k, int r) const
    {
        const QPointF mitte = platz(k, r) + QPoint(Breite / 2, Hoehe / 2);
        auto maus = [&](QEvent::Type art, Qt::MouseButtons gedrueckt) {
            QCoreApplication::postEvent(form->ProzessBild, new QMouseEvent(art, mitte, form->ProzessBild->mapToGlobal(mitte),
                                                                           Qt::LeftButton, gedrueckt, Qt::NoModifier));
        };
        maus(QEvent::MouseButtonPress, Qt::LeftButton);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        maus(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    // The PLC sets a word and the runtime has read it into the key.
    void vorgeben(int adresse, uint16_t wert, int key)
    {
        sps->setRegister(adresse, wert);
        ASSERT_TRUE(warten([&] { return touch(key).VarWert == wert; })) << touch(key).VarWert;
    }
    bool registerWird(int adresse, uint16_t wert) const
    {
        return warten([&] { return sps->reg(adresse) == wert; });
    }
    // Gives the PLC time to take a write that should not come.
    void ruhe() const { warten([] { return false; }, 1500); }
    int journalEintraege() const { return form->projekt()->BetriebsMeldungen->Anzahl(); }

    testhilfe::Laufzeitumgebung u;
    std::unique_ptr<ModbusPeer> sps;
    std::unique_ptr<TRTMain> form;

private:
    TSettings m_settings = Settings;
};

} // namespace

TEST_F(TouchfeldSps, CountingKeysWithAndWithoutStop)
{
    starten({tasteBei(0, 0, QStringLiteral("6;1;True;0;10;True;3")),
             tasteBei(1, 0, QStringLiteral("6;1;True;0;10;False;3")),
             tasteBei(2, 0, QStringLiteral("7;1;True;2;10;True;3")),
             tasteBei(3, 0, QStringLiteral("7;1;True;2;10;False;3"))});
    vorgeben(Zaehler, 9, 0);
    tippen(0, 0);
    EXPECT_TRUE(registerWird(Zaehler, 10)) << sps->reg(Zaehler);
    vorgeben(Zaehler, 10, 0);
    tippen(0, 0);
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 10);

    vorgeben(Zaehler, 9, 1);
    tippen(1, 0);
    EXPECT_TRUE(registerWird(Zaehler, 0)) << sps->reg(Zaehler);

    vorgeben(Zaehler, 4, 2);
    tippen(2, 0);
    EXPECT_TRUE(registerWird(Zaehler, 2)) << sps->reg(Zaehler);
    vorgeben(Zaehler, 4, 3);
    tippen(3, 0);
    EXPECT_TRUE(registerWird(Zaehler, 10)) << sps->reg(Zaehler);
}

TEST_F(TouchfeldSps, BitKeysActOnTheMaskedBits)
{
    starten({tasteBei(0, 0, QStringLiteral("3;2")), tasteBei(1, 0, QStringLiteral("4;2")),
             tasteBei(2, 0, QStringLiteral("5;2"))});
    sps->setRegister(Bits, 0x1213);
    ASSERT_TRUE(warten([&] { return touch(0).VarWert == 0x10; }));
    tippen(0, 0);
    EXPECT_TRUE(registerWird(Bits, 0x12F3)) << std::hex << sps->reg(Bits);
    sps->setRegister(Bits, 0x1233);
    ASSERT_TRUE(warten([&] { return touch(2).VarWert == 0x30; }));
    tippen(2, 0);
    EXPECT_TRUE(registerWird(Bits, 0x12C3)) << std::hex << sps->reg(Bits);
    tippen(1, 0);
    EXPECT_TRUE(registerWird(Bits, 0x1203)) << std::hex << sps->reg(Bits);
}

TEST_F(TouchfeldSps, MomentaryStatusIsOnOnlyWhileHeld)
{
    starten({tasteBei(0, 0, QStringLiteral("8;3;False")), tasteBei(1, 0, QStringLiteral("8;4;True")),
             tasteBei(2, 0, QStringLiteral("1;1"))});
    druecken(0, 0);
    EXPECT_TRUE(registerWird(Tast, 0xFFFF)) << sps->reg(Tast);
    loslassen(0, 0);
    EXPECT_TRUE(registerWird(Tast, 0)) << sps->reg(Tast);

    druecken(0, 0);
    ASSERT_TRUE(registerWird(Tast, 0xFFFF));
    schieben(0, 0, Breite);
    EXPECT_TRUE(registerWird(Tast, 0)) << "sliding off";
    loslassen(0, 0, Breite);

    druecken(0, 0);
    ASSERT_TRUE(registerWird(Tast, 0xFFFF));
    form->zyklus()->bildWechseln(2);
    EXPECT_TRUE(registerWird(Tast, 0)) << "picture left while held";
    form->zyklus()->bildWechseln(1);

    // Latching: on with one tap, off with the next; the release writes nothing.
    tippen(1, 0);
    EXPECT_TRUE(registerWird(Rast, 0xFFFF));
    ruhe();
    EXPECT_EQ(sps->reg(Rast), 0xFFFF);
    ASSERT_TRUE(warten([&] { return touch(1).State; }));
    tippen(1, 0);
    EXPECT_TRUE(registerWird(Rast, 0));
}

TEST_F(TouchfeldSps, PictureCallsOnReleaseInsideAndByLevel)
{
    // The counting key gives the runtime a variable to read.
    starten({tasteBei(0, 0, QStringLiteral("1;1")), tasteBei(1, 0, QStringLiteral("1;2")),
             tasteBei(2, 0, QStringLiteral("6;1;False;1"))});
    druecken(0, 0);
    schieben(0, 0, Breite);
    loslassen(0, 0, Breite);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 1) << "released outside";
    tippen(0, 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 2);

    // Picture 3 needs level 2: without users the PLC's level decides.
    form->zyklus()->bildWechseln(1);
    form->zyklus()->PLCEbene = 3;
    tippen(1, 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 1);
    form->zyklus()->PLCEbene = 2;
    tippen(1, 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 3);

    // A user of level 3 may not; the call changes and journals nothing.
    form->zyklus()->bildWechseln(1);
    tUserList &benutzer = *form->projekt()->Benutzer;
    auto bediener = std::make_unique<tUserItem>();
    bediener->Benutzername = QStringLiteral("Bediener");
    bediener->Ebene = 3;
    benutzer.CurrentUser = bediener.get();
    benutzer.Add(std::move(bediener));
    const int vorher = journalEintraege();
    tippen(1, 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 1);
    EXPECT_EQ(journalEintraege(), vorher);
    benutzer.CurrentUser->Ebene = 2;
    tippen(1, 0);
    EXPECT_EQ(form->zyklus()->AktBildNummer, 3);
}

TEST_F(TouchfeldSps, EnterOnAFocusedKeyRunsItOnce)
{
    starten({tasteBei(0, 0, QStringLiteral("6;1;False;1"))});
    vorgeben(Zaehler, 5, 0);
    ASSERT_TRUE(warten([&] { return FokusObjekt == &touch(0); })) << "the key takes the focus";
    uint16_t enter = tObjektTouchfeld::TasteEnter;
    EXPECT_TRUE(FokusObjekt->edit(enter));
    EXPECT_TRUE(registerWird(Zaehler, 6));
    ruhe();
    EXPECT_EQ(sps->reg(Zaehler), 6);
}

TEST_F(TouchfeldSps, ATextListChoiceGoesToThePlc)
{
    starten({QStringLiteral("-(OTextListe;0;0;0;0;16777215;300;300;\"S006x008.fon\";7;False;False;0;False;5;5)")});
    TTextListenObjekt &liste = objekt<TTextListenObjekt>(0);
    sps->setRegister(Liste, 1);
    ASSERT_TRUE(warten([&] { return liste.texte == 1; }));
    uint16_t taste = TTextListenObjekt::TasteNachher;
    liste.edit(taste);
    taste = TTextListenObjekt::TasteEnter;
    EXPECT_TRUE(liste.edit(taste));
    EXPECT_TRUE(registerWird(Liste, 2));
    EXPECT_TRUE(warten([&] {
        const QStringList eintraege = [&] {
            QStringList t;
            for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege())
                t << e.Meldung;
            return t;
        }();
        return eintraege.contains(QStringLiteral("[2] -> DB5 DW50"));
    }));
}

// The driver works through a full ring of slow reads, so the key is done
// with before it comes to the press: the PLC still gets the press and then
// the end, in that order, however the key ended.
TEST_F(TouchfeldSps, AMomentaryStatusEndedAtOnceStillReachesThePlcOnAndThenOff)
{
    starten({tasteBei(0, 0, QStringLiteral("8;3;False"))});
    sps->setLateMs(40);
    const tObjektTouchfeld &key = touch(0);
    struct Row { const char *name; std::function<void()> ende; };
    const Row rows[] = {
        {"released", [&] { loslassen(0, 0); }},
        {"slidOff", [&] {
             schieben(0, 0, Breite);
             loslassen(0, 0, Breite);
         }},
        {"pictureLeft", [&] {
             form->zyklus()->bildWechseln(2);
             loslassen(0, 0);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        form->zyklus()->bildWechseln(1);
        const size_t vorher = sps->singleWrites(Tast).size();
        testhilfe::ringFuellen(form->exchange(), {testhilfe::auftrag(WriteOrder::Fetch, Spaet)});
        druecken(0, 0);
        row.ende();
        EXPECT_FALSE(key.State);
        EXPECT_TRUE(warten([&] { return sps->singleWrites(Tast).size() >= vorher + 2; }, 15000));
        ruhe();
        const std::vector<uint16_t> alle = sps->singleWrites(Tast);
        EXPECT_EQ(std::vector<uint16_t>(alle.begin() + long(std::min(vorher, alle.size())), alle.end()),
                  (std::vector<uint16_t>{0xFFFF, 0x0000}));
        EXPECT_EQ(sps->reg(Tast), 0);
    }
}

// Status, toggle and counting keys tapped for 10 ms, ten times, while the
// main thread is busy: each tap reaches the PLC, a status as on and then off
// in order (the other values may go out as the latest one).
TEST_F(TouchfeldSps, KeysTappedBrieflyOnABusyPanelReachThePlcEachTime)
{
    starten({tasteBei(0, 0, QStringLiteral("8;3;False")), tasteBei(1, 0, QStringLiteral("8;4;True")),
             tasteBei(2, 0, QStringLiteral("5;1")), tasteBei(3, 0, QStringLiteral("6;1;False;1"))});
    testhilfe::Auslastung last;
    auto wechsel = [](int anzahl) {
        std::vector<uint16_t> werte;
        for (int i = 0; i < anzahl; ++i)
            werte.push_back(i % 2 == 0 ? 0xFFFF : 0x0000);
        return werte;
    };
    struct Row { const char *name; int key; int adresse; std::vector<uint16_t> status; uint16_t ende; };
    const Row rows[] = {
        {"momentaryStatus", 0, Tast, wechsel(20), 0},
        {"latchingStatus", 1, Rast, wechsel(10), 0},
        {"toggle", 2, Zaehler, {}, 0},
        {"countUp", 3, Zaehler, {}, 10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const size_t vorher = sps->changesAt(row.adresse).size();
        auto neu = [&] {
            const std::vector<uint16_t> alle = sps->changesAt(row.adresse);
            return std::vector<uint16_t>(alle.begin() + long(std::min(vorher, alle.size())), alle.end());
        };
        for (int i = 0; i < 10; ++i) {
            kurzTippen(row.key, 0);
            QTest::qWait(30);
        }
        EXPECT_TRUE(warten([&] { return neu().size() >= row.status.size(); }, 30000));
        EXPECT_TRUE(warten([&] { return sps->reg(row.adresse) == row.ende; }, 30000));
        ruhe();
        if (!row.status.empty()) {
            EXPECT_EQ(neu(), row.status);
        }
        EXPECT_EQ(sps->reg(row.adresse), row.ende);
    }
}

// A dialog that opens while a touch key is held takes the mouse: the key
// counts as released then, a momentary status goes off, and the key works
// again afterwards.
TEST_F(TouchfeldSps, ATouchKeyHeldWhileADialogOpensCountsAsReleased)
{
    starten({tasteBei(0, 0, QStringLiteral("8;3;False"))});
    druecken(0, 0);
    ASSERT_TRUE(registerWird(Tast, 0xFFFF));
    beimDialog<TZeitDatum>([&](TZeitDatum &dialog) {
        loslassen(0, 0);  // the dialog has the mouse now
        dialog.reject();
    });
    form->Laufzeitfunktion(7);
    EXPECT_FALSE(touch(0).State);
    EXPECT_FALSE(touch(0).Pressed);
    EXPECT_TRUE(registerWird(Tast, 0)) << sps->reg(Tast);
    const size_t vorher = sps->singleWrites(Tast).size();
    druecken(0, 0);
    EXPECT_TRUE(registerWird(Tast, 0xFFFF));
    loslassen(0, 0);
    EXPECT_TRUE(registerWird(Tast, 0));
    EXPECT_TRUE(warten([&] { return sps->singleWrites(Tast).size() >= vorher + 2; }));
}

// An operator of level 1 opens the drop-down of a level-2 text list; the
// log-off (by the PLC or the log-off time, or by the log-off key), also while
// the PLC shows another picture, closes it: back on the list's picture
// nothing is open, and a touch where its rows were writes nothing.
TEST_F(TouchfeldSps, ALogOffClosesTheDropDownOfAProtectedList)
{
    const struct {
        const char *name;
        bool andererBild;
        bool taste;
    } faelle[] = {{"plc", false, false}, {"plcOnAnotherPicture", true, false}, {"logOffKey", false, true}};
    starten({QStringLiteral("-(OTextListe;0;0;0;0;16777215;300;300;\"S006x008.fon\";7;False;True;2;False;5;5)")});
    tUserList &benutzer = *form->projekt()->Benutzer;
    auto bediener = std::make_unique<tUserItem>();
    bediener->Benutzername = QStringLiteral("Bediener");
    bediener->Ebene = 1;
    tUserItem *angemeldet = bediener.get();
    benutzer.Add(std::move(bediener));
    sps->setRegister(Liste, 0);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        benutzer.Anmelden(angemeldet);
        form->zyklus()->bildWechseln(1);
        TTextListenObjekt &liste = objekt<TTextListenObjekt>(0);
        ASSERT_TRUE(warten([&] { return liste.texte == 0; }));
        QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, QPoint(302, 302));
        QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, QPoint(302, 302));
        ASSERT_TRUE(liste.DropVisible) << "the drop-down did not open";
        if (f.andererBild)
            form->zyklus()->bildWechseln(2);
        if (f.taste)
            TLogon::abmelden(form->dialogKontext());
        else
            form->bereiche()->automatischAbmelden();
        ASSERT_EQ(benutzer.CurrentUser, nullptr);
        form->zyklus()->bildWechseln(1);
        EXPECT_FALSE(liste.DropVisible) << "the drop-down stayed open";
        const QPoint zeile(liste.dropleft + 5, liste.droptop + 2 * liste.zeilenhoehe() + 2);
        QTest::mousePress(form->ProzessBild, Qt::LeftButton, {}, zeile);
        QTest::mouseRelease(form->ProzessBild, Qt::LeftButton, {}, zeile);
        ruhe();
        EXPECT_EQ(sps->reg(Liste), 0);
    }
}
