// A new project coupled to Modbus in the editor's coupling dialog, with the
// coupling definitions we ship, written as a target image and read by the
// runtime against a libmodbus or a pymodbus server: the value the server
// holds is the one the runtime shows, without the byte or word order being
// touched.
#include "Laufzeitkopplung.h"
#include "ModbusPeer.h"     // tests/runtime/plc
#include "PtyPair.h"        // tests/support
#include "PymodbusPeer.h"   // tests/support
#include "TempDir.h"
#include "TDialogSteuerung.h"
#include "ZielGeschrieben.h"
#include "qvxtypes.h"
#include "tKopf.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tVariable.h"
#include "toptionen.h"

#include "Paths.h" // platform

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int Register = 100;
// The runtime's own setting names the port; COM1 unless set.
constexpr int SerielleSchnittstelle = 1;

class KopplungByteFolge : public ::testing::Test {
protected:
    KopplungByteFolge() : m_optionen(optionen)
    {
        root.useAsRoot();
        downloaddateien_leeren();
        optionen.programpfad = QStringLiteral(QVX_DATA_DIR "/");
        arbeitsbereich.generate();
        Oberflaeche = &arbeitsbereich;
    }
    ~KopplungByteFolge() override
    {
        AktSteuerung = nullptr;
        Oberflaeche = nullptr;
        optionen = m_optionen;
        downloaddateien_leeren();
    }

    // A new project as the editor makes one: the first terminal type and the
    // first coupling; then the coupling of this name chosen in the dialog.
    tProjekt &neuesProjekt(const QString &kopplung)
    {
        arbeitsbereich.OpenProjekt = std::make_unique<tProjekt>();
        tProjekt &p = *arbeitsbereich.OpenProjekt;
        p.filename = root.file(QStringLiteral("Neu.qvx"));
        p.Kopfdaten = std::make_unique<tKopf>();
        p.Plattform = arbeitsbereich.Terminals.front().get();
        p.Steuerung = arbeitsbereich.Steuerungen.front().get();

        AktSteuerung = p.Steuerung;
        TDialogSteuerung dialog;
        dialog.show();
        auto *liste = dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"));
        const QList<QListWidgetItem *> treffer = liste->findItems(kopplung, Qt::MatchExactly);
        EXPECT_EQ(treffer.size(), 1) << kopplung.toStdString();
        if (!treffer.isEmpty())
            liste->setCurrentItem(treffer.front());
        dialog.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        p.Steuerung = AktSteuerung;

        auto variable = std::make_unique<tVariable>(QStringLiteral("Wert"));
        variable->VariablenIndex = 1;
        variable->vartype = QStringLiteral("Word");
        variable->laenge = 2;
        p.variablen.push_back(std::move(variable));
        return p;
    }
    bool zielSchreiben(tProjekt &p)
    {
        const ::testing::AssertionResult gut = zielGeschrieben(p);
        EXPECT_TRUE(gut);
        return bool(gut);
    }

    TempDir root;
    tOberflaeche arbeitsbereich;

private:
    toptionen m_optionen;
};

} // namespace

TEST_F(KopplungByteFolge, ModbusTcpShowsTheServersValue)
{
    std::unique_ptr<ModbusPeer> server(ModbusPeer::tcp());
    ASSERT_TRUE(server);
    server->setRegister(Register, 235);
    tProjekt &p = neuesProjekt(QStringLiteral("ModbusTCP Client"));
    ASSERT_EQ(p.Steuerung->Treibernummer(), QStringLiteral("090"));
    EXPECT_TRUE(p.Steuerung->ChangeByteInWord) << "the words travel as values, low byte first in the panel";
    p.Steuerung->IPAdresse = QStringLiteral("127.0.0.1");
    p.Steuerung->IPPort = QString::number(server->port());
    p.variablen[0]->adresse = Register;
    ASSERT_TRUE(zielSchreiben(p));
    EXPECT_EQ(laufzeitVariableLesen(1, 15000), QStringLiteral("235"));
}

TEST_F(KopplungByteFolge, ModbusRtuMasterShowsTheSlavesValue)
{
    PtyPair pty(SerielleSchnittstelle);
    ASSERT_TRUE(pty.ok());
    tProjekt &p = neuesProjekt(QStringLiteral("Modbus RTU Master (Register 40001)"));
    ASSERT_EQ(p.Steuerung->Treibernummer(), QStringLiteral("010"));
    EXPECT_FALSE(p.Steuerung->ChangeByteInWord);
    std::unique_ptr<ModbusPeer> slave(ModbusPeer::rtu(pty.controller(), p.Steuerung->Stationsnummer));
    ASSERT_TRUE(slave);
    slave->setRegister(Register, 235);
    p.variablen[0]->adresse = 40001 + Register;
    ASSERT_TRUE(zielSchreiben(p));
    EXPECT_EQ(laufzeitVariableLesen(1, 15000), QStringLiteral("235"));
}

// A standard device holds 32-bit values high word first; a new coupling's
// word order ("High-Word, Low-Word") reads and writes them as it encodes them.
TEST_F(KopplungByteFolge, ModbusTcpReadsAndWritesThirtyTwoBitValuesAsAStandardDeviceHoldsThem)
{
    struct Fall {
        const char *typ;     // the variable's type in the editor
        const char *peer;    // the same type in the peer's terms
        const char *wert;    // what the server holds
        const char *gezeigt; // what the runtime shows of it
        const char *neu;     // what the runtime writes
    };
    const Fall faelle[] = {
        {"Single", "single", "21.5", "21.5000000000", "-7.25"},
        {"Single", "single", "-0.375", "-0.3750000000", "1234.5"},
        {"Longint", "long", "-123456", "-123456", "70000"},
        {"Longint", "long", "65536", "65536", "-2"},
    };
    std::unique_ptr<PymodbusPeer> server = PymodbusPeer::tcp();
    ASSERT_TRUE(server) << "no pymodbus server";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.typ) + " " + f.wert);
        ASSERT_TRUE(server->set(Register, f.peer, QString::fromLatin1(f.wert)));
        tProjekt &p = neuesProjekt(QStringLiteral("ModbusTCP Client"));
        EXPECT_FALSE(p.Steuerung->ChangeWordInLong) << "a new coupling: High-Word, Low-Word";
        p.Steuerung->IPAdresse = QStringLiteral("127.0.0.1");
        p.Steuerung->IPPort = QString::number(server->port());
        p.variablen[0]->vartype = QString::fromLatin1(f.typ);
        p.variablen[0]->laenge = 4;
        p.variablen[0]->adresse = Register;
        ASSERT_TRUE(zielSchreiben(p));
        EXPECT_EQ(laufzeitVariableLesen(1, 15000).toStdString(), f.gezeigt);
        const QString neu = QString::fromLatin1(f.neu);
        EXPECT_TRUE(laufzeitVariableSchreiben(
            1, neu, [&] { return server->number(Register, f.peer) == neu.toDouble(); }, 15000))
            << "the server decodes " << server->get(Register, f.peer).toStdString();
    }
}

// A stored project keeps the byte order it was saved with.
TEST_F(KopplungByteFolge, AStoredProjectKeepsItsByteOrder)
{
    tSteuerung &tcp = *arbeitsbereich.SteuerungSuchen(QStringLiteral("MODBUS_TCP"));
    EXPECT_TRUE(tcp.ChangeByteInWord);
    tSteuerung gelesen;
    ASSERT_TRUE(gelesen.V7LoadFromProjekt(
        QStringLiteral("-Steuerung(\"090\";0;\"COM1\";\"9600\";\"8\";\"1\";0;1000;50;1;False;False;\"MODBUS_TCP\";"
                       "\"127.0.0.1\";\"502\")"),
        {}));
    tcp.VerbindungswerteUebernehmen(gelesen);
    EXPECT_FALSE(tcp.ChangeByteInWord);
}
