// The target image that the editor writes, read by the runtime's readers of
// "PROJECT.RUN" and the picture files into the same values.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h" // tests/editor/objects

#include "Paths.h" // platform

#include <QColor>
#include <gtest/gtest.h>

namespace {

// Writes the fixture's project anew for each test, so that the tests only read and compare. The
// reader's messages collect in bericht, which both tests expect to stay empty.
class ZielabbildLaufzeit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root has to be in place before zielGeschrieben asks for the runtime folder, or the
        // files would go to another place than the temporary one.
        root.useAsRoot();
        downloaddateien_leeren();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads a target
        // that was not written. TearDown still runs.
        ASSERT_TRUE(zielGeschrieben(fixture.projekt));
    }
    void TearDown() override { downloaddateien_leeren(); }

    // Declared before the fixture, whose initialiser uses it. Members are destroyed in reverse
    // order, so the folder also outlives the project.
    TempDir root;
    ZielabbildProjekt fixture{root};
    QStringList bericht;
};

// Most expected values are taken from the project in memory rather than written out, so a change
// to the fixture's settings needs no change here. The counts and a few alarm fields are literals.
TEST_F(ZielabbildLaufzeit, TheProjectFileReadsBackIntoTheEditorsValues)
{
    const tProjekt &p = fixture.projekt;
    const QVariantMap w = laufzeitProjektLesen(bericht);
    // Checked first, because a project that was not read would make nearly every row of the table
    // fail and hide the cause.
    ASSERT_TRUE(w["gelesen"].toBool());
    EXPECT_TRUE(bericht.isEmpty()) << bericht.join('\n').toStdString();

    // Settings that the editor keeps as text are turned into numbers to match the reader. The port
    // drops its first three characters, so "COM2" would give 2. The alarm type is a text of four
    // digits, lowest bit first: 12 is 4 + 8, which gives 0, 0, 1, 1. Its leading zeros would be
    // lost in a number.
    const std::pair<const char *, QVariant> werte[] = {
        {"startbild", p.Kopfdaten->startbild},
        {"terminaltyp", p.Plattform->Kennung},
        {"displaydimx", p.Plattform->AufloesungX},
        {"displaydimy", p.Plattform->AufloesungY},
        {"TransReadEnable", p.TransReadEnable},
        {"TransReadAdr", p.TransReadAdr},
        {"TransWriteEnable", p.transWriteenable},
        {"TransWriteAdr", p.TransWriteAdr},
        {"QBitsReadEnable", p.QBitsReadEnable},
        {"QBitsReadAdr", p.QBitsReadAdr},
        {"LEDRegEnable", p.LEDRegEnable},
        {"LEDRegAdr", p.LEDRegAdr},
        {"AlarmBitSort", p.AlarmBitSort},
        {"tranfernumtasten", p.tranfernumtasten},
        {"Portsettingsfixed", p.Portsettingsfixed},
        {"SPSTreiberKennung", p.Steuerung->Treibernummer().toInt()},
        {"SPSSteuerungsTyp", p.Steuerung->steuerungstyp},
        {"SPSComPort", p.Steuerung->ComPort.mid(3).toInt()},
        {"SPSBaud", p.Steuerung->Baud.toInt()},
        {"SPSDatenbits", p.Steuerung->Datenbits.toInt()},
        {"SPSStoppbits", p.Steuerung->Stoppbits.toInt()},
        {"SPSProtokolltimeout", p.Steuerung->Protokolltimeout},
        {"SPSZeichentimeout", p.Steuerung->Zeichentimeout},
        {"SPSStationsnummer", p.Steuerung->Stationsnummer},
        {"SPSChangeByteInWord", p.Steuerung->ChangeByteInWord},
        {"SPSChangeWordInLong", p.Steuerung->ChangeWordInLong},
        {"SPSIPAdresse", p.Steuerung->IPAdresse},
        {"SPSIPPort", p.Steuerung->IPPort},
        {"Variablen", 1},
        {"Variable0.Adresse", p.variablen[0]->adresse},
        {"Variable0.Typ", p.variablen[0]->typnummer()},
        {"Variable0.Maske", p.variablen[0]->MaskEnabled},
        // The alarm text arrives in code page 437, as the panel's fonts draw it.
        {"Alarme", 1},
        {"Alarm0.Nummer", 5},
        {"Alarm0.ZSatz", QStringLiteral("SYS_0816.FON")},
        {"Alarm0.Typ", QStringLiteral("0011")},  // type 12: came and went into the history
        {"Alarm0.Text", ansi_nach_oem(p.alarme[0]->AlarmText)},
        {"MeldungenAktiv", p.MelungenAktiv},
        {"MeldeRegister", p.MeldeRegister},
        {"Meldungen", 1},
        {"Meldung0.Nummer", p.meldungen[0]->MeldeNummer},
        {"Meldung0.Text", p.meldungen[0]->MeldeText},
        {"Textlisten", 1},  // the empty list is not on the target
        {"Textliste0.Nummer", p.TextListen[0]->ListenIndex},
        {"Textliste0.Texte", 2},
        {"Textliste0.Wert0", p.TextListen[0]->TextItems[0]->vergleichswert},
        {"Textliste0.Text0", ansi_nach_oem(p.TextListen[0]->TextItems[0]->TextString)},
        {"Textliste0.Wert1", p.TextListen[0]->TextItems[1]->vergleichswert},
        {"Textliste0.Text1", ansi_nach_oem(p.TextListen[0]->TextItems[1]->TextString)},
        {"Grafiklisten", 1},
        {"Grafikliste0.Name", p.Grafiklisten[0]->Name},
        {"Grafikliste0.Breite", p.Grafiklisten[0]->breite},
        {"Grafikliste0.Hoehe", p.Grafiklisten[0]->hoehe},
        {"Grafikliste0.Bilder", 1},
        {"Grafikliste0.Wert0", p.Grafiklisten[0]->Items[0]->vergleichswert},
        {"BenutzerRueckAktiv", p.BR_Aktive},
        {"Benutzerregister", p.Benutzerregister},
        {"BenutzerLogAktive", p.BL_Aktive},
        {"BenutzerLogDatei", p.BL_Ablage},
        {"BenutzerLogSize", p.BL_Groesse},
        {"Bilder", 1},
        {"Bild0", p.Bilder[0]->bildnummer},
    };
    // Both sides are compared as text, so the integer type the reader chose does not matter. A key
    // the reader did not set gives an empty text and fails against any number.
    for (const auto &[name, wert] : werte)
        EXPECT_EQ(w[name].toString(), wert.toString()) << name;

    // An image has no text form, so it cannot be a row of the table and is compared pixel by
    // pixel.
    const QImage bild = w["Grafikliste0.Bild0"].value<QImage>();
    // QImage::pixel() needs coordinates inside the image, so a wrong size has to end the test
    // before the pixels are read.
    ASSERT_EQ(bild.size(), QSize(2, 2));
    // Four different colours tell the possible mix-ups apart. Rows upside down would put blue here
    // and exchange green with white, swapped red and blue channels would put blue here but leave
    // green and white in place, and mirrored columns would put green here.
    EXPECT_EQ(QColor(bild.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(bild.pixel(1, 0)), QColor(Qt::green));
    EXPECT_EQ(QColor(bild.pixel(0, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(bild.pixel(1, 1)), QColor(Qt::white));
}

TEST_F(ZielabbildLaufzeit, ThePictureFileReadsBackWithItsObjects)
{
    const auto &quelle = static_cast<const tBild &>(*fixture.projekt.Bilder[0]);
    // The cast is unchecked: the fixture's first object has to be a line. The reader counts the
    // background as Objekt0, so this object comes back as Objekt1.
    const auto &linie = static_cast<const tObjektLinie &>(*quelle.bildobjekte[0]);
    const QVariantMap w = laufzeitBildLesen(quelle.bildnummer, bericht);
    ASSERT_EQ(w["Position"].toInt(), 0);
    EXPECT_TRUE(bericht.isEmpty()) << bericht.join('\n').toStdString();
    EXPECT_EQ(w["Bildnummer"].toInt(), quelle.bildnummer);
    EXPECT_EQ(w["hgfarbe"].toUInt(), quelle.hgfarbe);
    EXPECT_EQ(w["BildUserAccess"].toBool(), quelle.BildUserAccess);
    EXPECT_EQ(w["BildUserLevel"].toInt(), quelle.BildUserLevel);
    ASSERT_EQ(w["Objekte"].toInt(), 2);  // the background and the line
    EXPECT_EQ(w["Objekt1.P0"].toPoint(), QPoint(10, 20));
    EXPECT_EQ(w["Objekt1.P1"].toPoint(), QPoint(100, 20));  // 20.5 rounds half to even
    EXPECT_EQ(w["Objekt1.Stiftfarbe"].toUInt(), linie.StiftFarbe);
    EXPECT_EQ(w["Objekt1.Stiftbreite"].toUInt(), linie.Stiftbreite);
}

} // namespace
