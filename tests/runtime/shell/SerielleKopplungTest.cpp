// The main form over a serial coupling whose picture holds a variable the
// driver cannot address (3964R/RK512 at DW512, Hostlink at DM 6700), against
// PLCs of ours on a pseudo-terminal: the PLC's picture request is shown, the
// other values follow the PLC, the refusal is journalled once and the driver
// is not connected again and again.
#include "HauptformZeigen.h"
#include "Hauptzyklus.h"
#include "HostlinkPeer.h"
#include "PtyPair.h"
#include "Rk512Peer.h"
#include "ShellTestHilfen.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "Warten.h"
#include "tadrmaster.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// The pseudo-terminal and the COM number in the coupling lines both come from here; if they
// differed, the driver would open another port.
constexpr int Schnittstelle = 1;

// A PLC with its coupling line and its addresses in that coupling's notation.
class Kopplung {
public:
    virtual ~Kopplung() = default;
    virtual QString steuerung() const = 0;
    virtual QString adresse(int wort) const = 0;
    virtual void setzen(int wort, uint16_t wert) = 0;
    // The connects the driver made so far (0 where it makes them without a request).
    virtual int verbindungen() const = 0;
    virtual QString abgewiesen() const = 0;
    virtual int weit() const = 0;
    // A word the driver reads whose place in the image is the far word's or
    // lies next to it.
    virtual QString nachbar() const = 0;
    virtual void nachbarSetzen(uint16_t wert) = 0;
};

class Rk512Kopplung : public Kopplung {
public:
    explicit Rk512Kopplung(const PtyPair &pty) : m_plc(pty) {}
    QString steuerung() const override
    {
        return QStringLiteral("-(Steuerung;\"002\";1;\"COM%1\";\"9600\";\"8\";\"1\";0;2000;1000;1;False;False;\"\";\"\")")
            .arg(Schnittstelle);
    }
    QString adresse(int wort) const override { return QStringLiteral("10,%1").arg(wort); }
    void setzen(int wort, uint16_t wert) override { m_plc.setWord(10, wort, wert); }
    // With 0, the limit on connects in the first test holds trivially for this driver; only
    // Hostlink puts it to work.
    int verbindungen() const override { return 0; }
    QString abgewiesen() const override
    {
        return QStringLiteral("Lesen ab Adresse DB10,DW512 (1 Wort(e)) nicht möglich, der Block wird ausgelassen: "
                              "Runtime -> Addressangabe DW512 zu groß");
    }
    // Counted at 256 words to a block, 10 * 256 + 512 equals 12 * 256 + 0, so this word and
    // nachbar() share a place in the image.
    int weit() const override { return 512; }
    QString nachbar() const override { return QStringLiteral("12,0"); }
    void nachbarSetzen(uint16_t wert) override { m_plc.setWord(12, 0, wert); }

private:
    Rk512Peer m_plc;
};

class HostlinkKopplung : public Kopplung {
public:
    explicit HostlinkKopplung(const PtyPair &pty) : m_plc(pty, 1) {}
    QString steuerung() const override
    {
        return QStringLiteral("-(Steuerung;\"050\";0;\"COM%1\";\"9600\";\"8\";\"1\";0;1000;50;1;False;False;\"\";\"\")")
            .arg(Schnittstelle);
    }
    QString adresse(int wort) const override { return QString::number(wort); }
    void setzen(int wort, uint16_t wert) override { m_plc.setWord(wort, wert); }
    int verbindungen() const override { return m_plc.requests("SC"); }
    QString abgewiesen() const override
    {
        return QStringLiteral("Lesen ab Adresse [6700] (1 Wort(e)) nicht möglich, der Block wird ausgelassen: "
                              "Runtime -> Out of range of DM area [ 6700] (0..6655).");
    }
    // 45 words past 6655, the last word in range, which nachbar() names.
    int weit() const override { return 6700; }
    QString nachbar() const override { return QStringLiteral("6655"); }
    void nachbarSetzen(uint16_t wert) override { m_plc.setWord(6655, wert); }

private:
    HostlinkPeer m_plc;
};

class SerielleKopplung : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        // QByteArray compares the text, where the bare parameter would compare pointers. A name
        // other than "Rk512" gets the Hostlink PLC.
        if (QByteArray(GetParam()) == "Rk512")
            plc = std::make_unique<Rk512Kopplung>(pty);
        else
            plc = std::make_unique<HostlinkKopplung>(pty);
    }
    void TearDown() override
    {
        // The form goes first, while the PLC and the line it talks to still exist; then the global
        // Settings get back their earlier contents, so that one test's project does not leak into
        // the next.
        form.reset();
        Settings = m_settings;
    }
    void starten()
    {
        // arg() fills the lowest mark first: %1 gets 30, 70 or 110, and %2 the number of a
        // Variable record. Picture 1 uses variables 1 to 3, picture 13 only variable 1.
        const QString ea = QStringLiteral("-(OEinAusgabe;0;0;0;0;2;0;16777215;1;20;%1;\"SYST_008.FON\";1;%2;False;0;"
                                          "\"#####\";True;False;1;0;False;0;0;False;False;0;False;False)");
        // Word 0 is where the test puts its picture request, and word 30 begins the area the
        // runtime writes. Variable 1 is word 100, variable 2 the word out of range and variable 3
        // its neighbour.
        testhilfe::zieldatei(u.root, QStringLiteral("PROJECT.RUN"),
                             {QStringLiteral("-(Startbild;1)"),
                              QStringLiteral("-(ProjektSettings;True;%1;0;True;%2;False;False;0;False;0;True)")
                                  .arg(plc->adresse(0), plc->adresse(30)),
                              QStringLiteral("-(Terminal;\"ZEP602\";640;480)"), plc->steuerung(),
                              QStringLiteral("-(Variable;1;%1;3;2;0;False;0;False)").arg(plc->adresse(100)),
                              QStringLiteral("-(Variable;2;%1;3;2;0;False;0;False)").arg(plc->adresse(plc->weit())),
                              QStringLiteral("-(Variable;3;%1;3;2;0;False;0;False)").arg(plc->nachbar()),
                              QStringLiteral("-(Picture;1)"), QStringLiteral("-(Picture;13)")});
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), ea.arg(30).arg(1), ea.arg(70).arg(2),
                              ea.arg(110).arg(3),
                              QStringLiteral("-(PictureEnd)")});
        testhilfe::zieldatei(u.root, QStringLiteral("13.pic"),
                             {QStringLiteral("-(Picture;13;65535;False;0)"), ea.arg(30).arg(1),
                              QStringLiteral("-(PictureEnd)")});
        ASSERT_NO_FATAL_FAILURE(testhilfe::hauptformZeigen(form));
    }
    QString journal() const
    {
        // The file is read anew at each call and one that cannot be opened counts as empty, so a
        // test can poll before the first entry.
        QFile f(u.root.file(QStringLiteral("history/Meldung.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    uint16_t wert(int variable = 0) const
    {
        // The index counts from 0 but the Variable records from 1: wert(1) is variable 2, the one
        // out of range. Text that is no number also gives 0, so the tests first wait for other
        // values.
        return uint16_t(form->adrmaster()->getvardata(variable).trimmed().toUInt());
    }

    testhilfe::Laufzeitumgebung u;
    PtyPair pty{Schnittstelle};
    std::unique_ptr<Kopplung> plc;
    std::unique_ptr<TRTMain> form;

private:
    TSettings m_settings = Settings;
};

} // namespace

TEST_P(SerielleKopplung, AVariableTheDriverCannotAddressStopsNothing)
{
    plc->setzen(100, 4444);
    starten();
    ASSERT_TRUE(warten([&] { return wert() == 4444; }, 15000)) << journal().toStdString();
    // Showing picture 13 takes a successful read of word 0, so the refused word must not hold up
    // the other blocks.
    plc->setzen(0, 13);
    EXPECT_TRUE(warten([&] { return form->zyklus()->AktBildNummer == 13; }, 15000)) << "the picture request";
    for (uint16_t w : {1, 2, 3}) {
        plc->setzen(100, w);
        EXPECT_TRUE(warten([&] { return wert() == w; }, 15000)) << w;
    }
    // Word 100 has taken four values by now, so several read passes lie behind; a single entry
    // means the refusal is not repeated with each pass.
    EXPECT_EQ(journal().count(plc->abgewiesen()), 1) << journal().toStdString();
    EXPECT_FALSE(journal().contains(QStringLiteral("gestört"))) << journal().toStdString();
    EXPECT_LE(plc->verbindungen(), 1);
}

// DB10,DW512 lies in the image where DB12,DW0 does: the variable the driver
// cannot address shows 0, never that word's value, also after an entry.
TEST_P(SerielleKopplung, AVariableTheDriverCannotAddressNeverShowsAnotherAddresssValue)
{
    plc->setzen(100, 4444);
    plc->nachbarSetzen(1200);
    starten();
    // A 0 in variable 2 means something only once the neighbour's value is in and the refusal is
    // journalled; before that it could just mean that nothing was read yet.
    ASSERT_TRUE(warten([&] { return wert(2) == 1200 && journal().contains(plc->abgewiesen()); }, 15000))
        << journal().toStdString();
    for (uint16_t w : {1, 2}) {
        plc->setzen(100, w);
        ASSERT_TRUE(warten([&] { return wert() == w; }, 15000)) << w;
        EXPECT_EQ(wert(1), 0);
    }
    // The entry is queued although its address cannot be reached; the failure shows only later, as
    // a journal entry after one attempt.
    ASSERT_EQ(form->adrmaster()->setvardata(1, QStringLiteral("77")), PlcWriteResult::Queued);
    EXPECT_TRUE(warten([&] { return journal().contains(QStringLiteral("nach 1 Fehlversuchen")); }, 15000))
        << journal().toStdString();
    plc->setzen(100, 3);
    // The 3 proves a read pass after the failed write, and 1200 that the 77 did not replace the
    // neighbour's value. Variable 2 must then be back at 0 instead of keeping the 77.
    ASSERT_TRUE(warten([&] { return wert() == 3 && wert(2) == 1200; }, 15000));
    EXPECT_EQ(wert(1), 0) << "the entry the PLC never got";
}

// The parameter selects the PLC in SetUp and also becomes part of the test's name, so it must be
// unique and suit a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Treiber, SerielleKopplung, ::testing::Values("Rk512", "Hostlink"),
                         [](const auto &info) { return std::string(info.param); });
