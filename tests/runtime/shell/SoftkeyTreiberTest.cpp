// Soft keys in the running main form against real drivers and peers: the
// Modbus TCP client with a libmodbus server on loopback, the Modbus RTU
// master with a libmodbus slave on a pseudo-terminal, and 3964R/RK512 with a
// PLC of ours on a pseudo-terminal. The key words reach the transfer block's
// words 2 to 5 with every driver; each soft-key function writes its value.
#include "HauptformZeigen.h"
#include "ModbusPeer.h"
#include "PtyPair.h"
#include "Rk512Peer.h"
#include "ShellTestHilfen.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "Warten.h"
#include "tProjekt.h"
#include "tadrmaster.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <memory>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// The runtime's own settings name the PLC port: COM1 unless set.
constexpr int SerielleSchnittstelle = 1;
constexpr int Station = 3;

enum class Familie { ModbusTcp, ModbusRtu, Rk512 };

// A soft key record: code, function, variable (1-based) and the counting values.
struct Taste {
    int code = 1, funktion = 0, variable = 1;
    bool grenzen = false;
    int min = 0, max = 0;
    bool anschlag = false, einrasten = false;
    int schritt = 1;

    QString zeile() const
    {
        auto w = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
        return QStringLiteral("-(Key;%1;False;0;%2;%3;%4;%5;%6;%7;%8;%9)")
            .arg(code).arg(funktion).arg(variable).arg(w(grenzen)).arg(min).arg(max)
            .arg(w(anschlag), w(einrasten)).arg(schritt);
    }
};

// One PLC of a driver family, with the addresses in that coupling's notation.
class Steuerung {
public:
    virtual ~Steuerung() = default;
    virtual QString kopplung() const = 0;
    // The address of word `k` of the area at `basis` (block or variables).
    virtual QString adresse(int basis, int k) const = 0;
    // The word the PLC holds there.
    virtual uint16_t wort(int basis, int k) const = 0;
    // Whether the PLC took a write of exactly this one word there.
    virtual bool einzelnGeschrieben(int basis, int k, uint16_t wert) const = 0;
    // Whether some write started at a register the driver must never reach.
    virtual bool fremdGeschrieben() const { return false; }
};

// Modbus registers: the same numbers in the coupling (TCP) or 40001 + register (RTU master).
class ModbusSteuerung : public Steuerung {
public:
    ModbusSteuerung(std::unique_ptr<ModbusPeer> peer, QString kopplung, int versatz)
        : m_peer(std::move(peer)), m_kopplung(std::move(kopplung)), m_versatz(versatz) {}
    QString kopplung() const override { return m_kopplung; }
    QString adresse(int basis, int k) const override { return QString::number(m_versatz + basis + k); }
    uint16_t wort(int basis, int k) const override { return m_peer->reg(basis + k); }
    bool einzelnGeschrieben(int basis, int k, uint16_t wert) const override
    {
        for (const ModbusPeer::Write &w : m_peer->writes())
            if (w.start == basis + k && w.values == std::vector<uint16_t>{wert})
                return true;
        return false;
    }
    bool fremdGeschrieben() const override
    {
        for (const ModbusPeer::Write &w : m_peer->writes())
            if (w.start >= 1000)
                return true;
        return false;
    }

private:
    std::unique_ptr<ModbusPeer> m_peer;
    QString m_kopplung;
    int m_versatz;
};

// Data block 10; the area's base is its first data word.
class Rk512Steuerung : public Steuerung {
public:
    static constexpr int Baustein = 10;
    explicit Rk512Steuerung(const PtyPair &pty) : m_peer(pty) {}
    QString kopplung() const override
    {
        return QStringLiteral("-(Steuerung;\"002\";1;\"COM%1\";\"9600\";\"8\";\"1\";0;1000;200;1;False;False;\"\";\"\")")
            .arg(SerielleSchnittstelle);
    }
    QString adresse(int basis, int k) const override { return QStringLiteral("%1,%2").arg(Baustein).arg(basis + k); }
    uint16_t wort(int basis, int k) const override { return m_peer.word(Baustein, basis + k); }
    bool einzelnGeschrieben(int basis, int k, uint16_t wert) const override
    {
        for (const Rk512Peer::Send &s : m_peer.sends())
            if (s.db == Baustein && s.dw == basis + k && s.words == std::vector<uint16_t>{wert})
                return true;
        return false;
    }
    bool fremdGeschrieben() const override
    {
        for (const Rk512Peer::Send &s : m_peer.sends())
            if (s.db != Baustein)
                return true;
        return false;
    }

private:
    Rk512Peer m_peer;
};

class SoftkeyTreiber : public ::testing::TestWithParam<Familie> {
protected:
    // The block to the PLC at 100 (tasten1 in its word 2), the variables from 200.
    static constexpr int Block = 100, Variablen = 200;

    void SetUp() override
    {
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QDir().mkpath(u.root.file(QStringLiteral("projekt")));
        switch (GetParam()) {
        case Familie::ModbusTcp: {
            std::unique_ptr<ModbusPeer> peer(ModbusPeer::tcp());
            ASSERT_TRUE(peer);
            const QString k = QStringLiteral(
                "-(Steuerung;\"090\";0;\"COM1\";\"19200\";\"8\";\"1\";0;1000;50;1;True;False;\"127.0.0.1\";\"%1\")")
                                  .arg(peer->port());
            sps = std::make_unique<ModbusSteuerung>(std::move(peer), k, 0);
            break;
        }
        case Familie::ModbusRtu: {
            ASSERT_TRUE(pty.ok());
            std::unique_ptr<ModbusPeer> peer(ModbusPeer::rtu(pty.controller(), Station));
            ASSERT_TRUE(peer);
            const QString k = QStringLiteral(
                "-(Steuerung;\"010\";0;\"COM%1\";\"38400\";\"8\";\"1\";0;500;20;%2;False;False;\"\";\"\")")
                                  .arg(SerielleSchnittstelle).arg(Station);
            sps = std::make_unique<ModbusSteuerung>(std::move(peer), k, 40001);
            break;
        }
        case Familie::Rk512:
            ASSERT_TRUE(pty.ok());
            sps = std::make_unique<Rk512Steuerung>(pty);
            break;
        }
    }
    void TearDown() override
    {
        form.reset();
        Settings = m_settings;
    }

    // The main form on a picture with these soft keys over word variables
    // 1 .. 9 from 200, once it has read them.
    void starten(const std::vector<Taste> &tasten)
    {
        QStringList projekt{
            QStringLiteral("-(Startbild;1)"),
            QStringLiteral("-(ProjektSettings;False;0;0;True;%1;False;False;0;False;0;True)").arg(sps->adresse(Block, 0)),
            QStringLiteral("-(Terminal;\"ZEP602\";640;480)"), sps->kopplung()};
        for (int v = 0; v < 9; ++v)
            projekt << QStringLiteral("-(Variable;%1;%2;3;2;0;False;0;False)").arg(v + 1).arg(sps->adresse(Variablen, v));
        projekt << QStringLiteral("-(Picture;1)");
        testhilfe::zieldatei(u.root, QStringLiteral("PROJECT.RUN"), projekt);
        QStringList bild{QStringLiteral("-(Picture;1;12632256;False;0)")};
        for (const Taste &t : tasten)
            bild << t.zeile();
        bild << QStringLiteral("-(PictureEnd)");
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"), bild);
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
        fenster = form->windowHandle();
        ASSERT_TRUE(warten([&] { return form->exchange().health().Verbunden && form->exchange().health().Durchlaeufe > 1; },
                           20000))
            << "the runtime reads nothing";
    }

    // The value of variable `v` (1-based) at the PLC and in the runtime, once both agree on `wert`.
    bool hat(int v, uint16_t wert)
    {
        return warten([&] {
            return sps->wort(Variablen, v - 1) == wert &&
                   form->adrmaster()->getvardata(v - 1).trimmed().toUInt() == wert;
        }, 10000);
    }
    void druecken(Qt::Key k) { QTest::keyPress(fenster, k); }
    void loslassen(Qt::Key k) { QTest::keyRelease(fenster, k); }
    void tippen(Qt::Key k)
    {
        druecken(k);
        loslassen(k);
    }

    testhilfe::Laufzeitumgebung u;
    PtyPair pty{SerielleSchnittstelle};
    std::unique_ptr<Steuerung> sps;
    std::unique_ptr<TRTMain> form;
    QWindow *fenster = nullptr;

private:
    TSettings m_settings = Settings;
};

std::string familienName(const ::testing::TestParamInfo<Familie> &info)
{
    switch (info.param) {
    case Familie::ModbusTcp:
        return "ModbusTcp";
    case Familie::ModbusRtu:
        return "ModbusRtuMaster";
    case Familie::Rk512:
        return "Rk512";
    }
    return "?";
}

} // namespace

TEST_P(SoftkeyTreiber, F1WritesItsKeyWordToTheBlocksWordTwoWhileItIsHeld)
{
    Taste hoch;
    hoch.funktion = 6;
    starten({hoch});
    druecken(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->einzelnGeschrieben(Block, 2, 0x0001); }, 10000)) << "tasten1 at block + 2";
    EXPECT_TRUE(hat(1, 1));
    loslassen(Qt::Key_F1);
    EXPECT_TRUE(warten([&] { return sps->einzelnGeschrieben(Block, 2, 0x0000); }, 10000)) << "cleared on release";
    EXPECT_TRUE(warten([&] { return sps->wort(Block, 2) == 0; }, 10000));
    EXPECT_FALSE(sps->fremdGeschrieben());
}

TEST_P(SoftkeyTreiber, EveryKeyFunctionWritesItsValue)
{
    auto taste = [](int code, int funktion, int variable) {
        Taste t;
        t.code = code, t.funktion = funktion, t.variable = variable;
        return t;
    };
    Taste aufMitAnschlag = taste(5, 6, 4);
    aufMitAnschlag.grenzen = true, aufMitAnschlag.max = 10, aufMitAnschlag.schritt = 4, aufMitAnschlag.anschlag = true;
    Taste abMitUmlauf = taste(6, 7, 5);
    abMitUmlauf.grenzen = true, abMitUmlauf.max = 10, abMitUmlauf.schritt = 4;
    Taste ab = taste(9, 7, 8);
    ab.schritt = 3;
    Taste rastend = taste(8, 8, 7);
    rastend.einrasten = true;
    starten({taste(1, 6, 1), taste(2, 3, 2), taste(3, 4, 2), taste(4, 5, 3), aufMitAnschlag, abMitUmlauf,
             taste(7, 8, 6), rastend, ab});

    struct Schritt { const char *name; Qt::Key taste; int variable; uint16_t wert; };
    const Schritt schritte[] = {
        {"countUp", Qt::Key_F1, 1, 1},
        {"countUpAgain", Qt::Key_F1, 1, 2},
        {"set", Qt::Key_F2, 2, 0xFFFF},
        {"reset", Qt::Key_F3, 2, 0},
        {"toggleOn", Qt::Key_F4, 3, 0xFFFF},
        {"toggleOff", Qt::Key_F4, 3, 0},
        {"upBy4", Qt::Key_F5, 4, 4},
        {"upBy4Again", Qt::Key_F5, 4, 8},
        {"upStopsAtTheMaximum", Qt::Key_F5, 4, 10},
        {"upStaysAtTheMaximum", Qt::Key_F5, 4, 10},
        {"downFromZeroWrapsToTheMaximum", Qt::Key_F6, 5, 10},
        {"downBy4", Qt::Key_F6, 5, 6},
        {"downBy4Again", Qt::Key_F6, 5, 2},
        {"downWrapsToTheMaximum", Qt::Key_F6, 5, 10},
        {"downWithoutLimits", Qt::Key_F9, 8, 0xFFFD},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.name);
        tippen(s.taste);
        EXPECT_TRUE(hat(s.variable, s.wert)) << sps->wort(Variablen, s.variable - 1);
    }

    // A latching status key keeps the value its press gave; the next press
    // takes it back. Held as an operator holds it, until the PLC has it.
    for (const auto &[name, wert] : {std::pair{"latchingStatusOn", uint16_t(0xFFFF)}, {"latchingStatusOff", uint16_t(0)}}) {
        SCOPED_TRACE(name);
        druecken(Qt::Key_F8);
        EXPECT_TRUE(hat(7, wert)) << sps->wort(Variablen, 6);
        loslassen(Qt::Key_F8);
        warten([] { return false; }, 300);
        EXPECT_TRUE(hat(7, wert)) << sps->wort(Variablen, 6);
    }

    // A momentary status key holds its value while it is held only.
    SCOPED_TRACE("momentaryStatus");
    druecken(Qt::Key_F7);
    EXPECT_TRUE(hat(6, 0xFFFF));
    loslassen(Qt::Key_F7);
    EXPECT_TRUE(hat(6, 0));
    EXPECT_FALSE(sps->fremdGeschrieben());
}

INSTANTIATE_TEST_SUITE_P(Treiber, SoftkeyTreiber,
                         ::testing::Values(Familie::ModbusTcp, Familie::ModbusRtu, Familie::Rk512), familienName);
