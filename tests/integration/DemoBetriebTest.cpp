// The runtime on the demo project's target image, built by the editor's
// target writer, with the demo coupling: the start picture's values move,
// alarms come and an operating message appears, and every touch key of the
// operating picture writes what its label says and the lists know.
#include "Laufzeitlauf.h"
#include "TempDir.h"
#include "ZielabbildBau.h" // tools/zielabbild

#include "BildLeser.h" // editor/objects
#include "ProjektDatei.h" // editor/model
#include "tBild.h"
#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tObjektTouchfeld.h"
#include "tProjekt.h"
#include "tTextliste.h"
#include "tVariable.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

const QString DemoProjekt = QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx");

// Each test gets a fresh target image in its own root; the runtime is started in the test body,
// once the image is there. A fatal failure in SetUp makes googletest skip the body.
class DemoBetrieb : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        ZielabbildBau bau(QStringLiteral(QVX_DATA_DIR));
        ASSERT_TRUE(bau.bauen(DemoProjekt, root.file(QStringLiteral("projekt"))))
            << bau.fehler().toStdString() << "\n" << bau.bericht().join(u'\n').toStdString();
    }

    TempDir root;
};

// The keys that change between two looks at the picture.
QStringList geaendert(const QVariantMap &vorher, const QVariantMap &jetzt)
{
    QStringList namen;
    // Walks the keys of the first look: a key missing from the second counts as changed, one that
    // is new there is not reported.
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
        if (jetzt.value(it.key()) != it.value())
            namen << it.key();
    return namen;
}

} // namespace

TEST_F(DemoBetrieb, TheStartPictureMovesAlarmsComeAndTheStartIsJournalled)
{
    Laufzeitlauf lauf;
    ASSERT_TRUE(lauf.gestartet());
    EXPECT_TRUE(lauf.meldungen().isEmpty()) << lauf.meldungen().join(u'\n').toStdString();
    ASSERT_EQ(lauf.bildnummer(), 1);
    const QVariantMap vorher = lauf.werte();
    // Level, triangle, sine and counter; the tank's bar graph, the trend.
    QStringList bewegt;
    // A name missing from the first look could never turn up in geaendert, so it is asserted here
    // and not left to run out the wait below.
    for (const char *name : {"Ausgabe1", "Ausgabe2", "Ausgabe3", "Ausgabe4", "Balken1", "Trend1"}) {
        ASSERT_TRUE(vorher.contains(QString::fromLatin1(name))) << name;
        bewegt << QString::fromLatin1(name);
    }
    // The outputs are numbered from 1 without gaps, so this and the loop above fix their count at
    // four.
    EXPECT_FALSE(vorher.contains(QStringLiteral("Ausgabe5")));
    // Compares with the one snapshot, not with the look before, so the six values must all differ
    // from their start at the same moment.
    const auto alleBewegt = [&] {
        const QStringList anders = geaendert(vorher, lauf.werte());
        for (const QString &name : bewegt)
            if (!anders.contains(name))
                return false;
        return true;
    };
    EXPECT_TRUE(lauf.warten(alleBewegt, 8000))
        << "moved: " << geaendert(vorher, lauf.werte()).join(u' ').toStdString();
    // A pump's fault comes by the demo's 2.5 s clock, goes, and the other's comes.
    EXPECT_TRUE(lauf.warten([&] { return lauf.historie() >= 3; }, 8000)) << lauf.historie();
    EXPECT_GT(lauf.alarme(), 0);
    EXPECT_EQ(lauf.bildnummer(), 1);
    EXPECT_TRUE(lauf.warten([&] { return lauf.journal().contains(QStringLiteral("Anlage gestartet")); }, 3000))
        << lauf.journal().join(u'\n').toStdString();
}

TEST_F(DemoBetrieb, ThePlcCallsTheNextPictureAsThePicturesSay)
{
    Laufzeitlauf lauf;
    ASSERT_TRUE(lauf.gestartet());
    // "Pumpen" says: the PLC calls "Tank" in 12 s; the demo's clock starts with the runtime.
    lauf.bildZeigen(10);
    // 15 s leaves 3 s beyond the clock's 12 s for the picture change.
    ASSERT_TRUE(lauf.warten([&] { return lauf.bildnummer() == 11; }, 15000)) << lauf.bildnummer();
    // The tank's bar graph and output field move there too.
    const QVariantMap vorher = lauf.werte();
    // werte() sees the current picture's objects, so the snapshot has to be taken after the
    // change; Balken1 here is not the start picture's Balken1.
    ASSERT_TRUE(vorher.contains(QStringLiteral("Balken1")) && vorher.contains(QStringLiteral("Ausgabe1")));
    EXPECT_TRUE(lauf.warten([&] {
        const QStringList anders = geaendert(vorher, lauf.werte());
        return anders.contains(QStringLiteral("Balken1")) && anders.contains(QStringLiteral("Ausgabe1"));
    }, 5000));
    EXPECT_TRUE(lauf.journal().filter(QStringLiteral("11")).size() > 0) << lauf.journal().join(u'\n').toStdString();
}

TEST_F(DemoBetrieb, EveryKeyOfTheOperatingPictureDoesWhatItsLabelSays)
{
    bild_satzart_anmelden();
    const std::unique_ptr<tProjekt> projekt = ProjektDatei::laden(DemoProjekt);
    ASSERT_TRUE(projekt);
    // Names as the editor's project knows them, mapped to the word addresses and picture numbers
    // the runtime works with. at() throws on an unknown name, which fails the test.
    std::map<QString, int> adresse, bildnummer;
    for (const auto &v : projekt->variablen)
        adresse[v->VariablenName] = int(v->adresse);
    for (const auto &b : projekt->Bilder)
        bildnummer[static_cast<const tBild &>(*b).Bildname] = static_cast<const tBild &>(*b).bildnummer;
    // The pump's state as its text list and its graphic list know it.
    std::map<int, QString> zustand;
    for (const auto &t : projekt->TextListen.front()->TextItems)
        zustand[t->vergleichswert] = t->TextString;
    // The lists are taken by position, so the name proves that the first one is the pump's.
    ASSERT_EQ(projekt->TextListen.front()->ListenName, QStringLiteral("Pumpenzustand"));
    std::set<int> bilder;
    for (const auto &g : projekt->Grafiklisten.front()->Items)
        bilder.insert(g->vergleichswert);

    Laufzeitlauf lauf;
    ASSERT_TRUE(lauf.gestartet());
    const int bedienung = bildnummer.at(QStringLiteral("Bedienung"));
    lauf.bildZeigen(bedienung);
    ASSERT_EQ(lauf.bildnummer(), bedienung);

    int tasten = 0;
    // The keys are read from the editor's project and pressed in the runtime, so labels and
    // functions come from one side and the effects from the other.
    for (const auto &o : static_cast<const tBild &>(*projekt->Bilder.back()).bildobjekte) {
        const auto *t = dynamic_cast<const tObjektTouchfeld *>(o.get());
        if (!t)
            continue;
        ++tasten;
        const QString text = t->CaptionNormal;
        SCOPED_TRACE(text.toStdString());
        const QPoint mitte(int(t->left + t->width / 2), int(t->top + t->height / 2));
        using T = tObjektTouchfeld;
        switch (t->FunkCode) {
        // A picture key carries the name of its target as its label. The way back is needed
        // because the next key's centre applies to the operating picture.
        case T::FunkBild:
            lauf.tippen(mitte);
            EXPECT_EQ(lauf.bildnummer(), bildnummer.at(text));
            lauf.bildZeigen(bedienung);
            break;
        case T::FunkSetzen:
        case T::FunkRuecksetzen:
        case T::FunkUmschalten: {
            const int wort = adresse.at(t->FunkVarValue);
            // Read before the tap, since toggling depends on it: 0 becomes 0xFFFF and 0xFFFF
            // becomes 0.
            const int vorher = lauf.wort(wort);
            lauf.tippen(mitte);
            const int soll = t->FunkCode == T::FunkSetzen ? 0xFFFF : t->FunkCode == T::FunkRuecksetzen ? 0 : vorher ^ 0xFFFF;
            EXPECT_TRUE(lauf.warten([&] { return lauf.wort(wort) == soll; }, 3000)) << lauf.wort(wort);
            // Asserted before zustand.at(soll) below, which would throw on a state without a text.
            ASSERT_TRUE(zustand.count(soll)) << soll;
            EXPECT_TRUE(bilder.count(soll)) << soll;
            // The message is built from the label: "X ein" loses its last four characters and
            // becomes "X eingeschaltet".
            if (text.endsWith(QStringLiteral(" ein"))) {
                EXPECT_EQ(zustand.at(soll), QStringLiteral("Läuft"));
                // The demo coupling reports it as an operating message.
                const QString meldung = text.chopped(4) + QStringLiteral(" eingeschaltet");
                EXPECT_TRUE(lauf.warten([&] { return lauf.journal().contains(meldung); }, 3000))
                    << lauf.journal().join(u'\n').toStdString();
            }
            if (text.endsWith(QStringLiteral(" aus"))) {
                EXPECT_EQ(zustand.at(soll), QStringLiteral("Aus"));
            }
            // The picture's text and graphic lists show an entry for it.
            EXPECT_TRUE(lauf.warten([&] {
                const QVariantMap w = lauf.werte();
                return w[QStringLiteral("Liste1")].toInt() >= 0 && w[QStringLiteral("Liste2")].toInt() >= 0
                    && w[QStringLiteral("Liste3")].toInt() >= 0;
            }, 3000));
            break;
        }
        case T::FunkErhoehen:
        case T::FunkVerringern: {
            ASSERT_TRUE(text.startsWith(QStringLiteral("Temperatur")));
            const int wort = adresse.at(t->FunkVarValue);
            const int vorher = lauf.wort(wort);
            // Steps of 5 stay within 0 to 100: from 98 up gives 100, from 3 down gives 0.
            const int soll = t->FunkCode == T::FunkErhoehen ? std::min(vorher + 5, 100) : std::max(vorher - 5, 0);
            EXPECT_EQ(text.endsWith(u'+'), t->FunkCode == T::FunkErhoehen);
            lauf.tippen(mitte);
            EXPECT_TRUE(lauf.warten([&] { return lauf.wort(wort) == soll; }, 3000)) << lauf.wort(wort);
            break;
        }
        case T::FunkStatus:
            ASSERT_EQ(text, QStringLiteral("Quittieren"));
            // Without an open alarm there would be nothing to acknowledge, and the count of 0
            // expected after the release would prove nothing.
            ASSERT_TRUE(lauf.warten([&] { return lauf.unquittiert() > 0; }, 8000));
            // Press and release are split because the key's word holds 0xFFFF while the key is
            // down and must be 0 again after the release; a tap would leave no time to see it.
            lauf.druecken(mitte);
            EXPECT_TRUE(lauf.warten([&] { return lauf.wort(adresse.at(t->FunkVarValue)) == 0xFFFF; }, 2000));
            EXPECT_TRUE(lauf.warten([&] { return lauf.wort(80) != 0; }, 2000));
            lauf.loslassen(mitte);
            EXPECT_TRUE(lauf.warten([&] { return lauf.unquittiert() == 0; }, 2000)) << lauf.unquittiert();
            EXPECT_EQ(lauf.wort(adresse.at(t->FunkVarValue)), 0);
            break;
        case T::FunkSonder:
            ASSERT_EQ(text, QStringLiteral("Menü"));
            // Nobody logged on: the log-on, then the menu for the administrator.
            EXPECT_EQ(lauf.tippenMitDialogen(mitte, QStringLiteral("Admin"), QStringLiteral("demo")),
                      (QStringList{QStringLiteral("Anmeldung"), QStringLiteral("Menü")}));
            EXPECT_EQ(lauf.angemeldet(), QStringLiteral("Admin"));
            // The first tap left the administrator logged on, so this one expects the menu alone,
            // and the empty name and password go unused.
            EXPECT_EQ(lauf.tippenMitDialogen(mitte, QString(), QString()), QStringList{QStringLiteral("Menü")});
            break;
        default:
            ADD_FAILURE() << "a key without a demo function";
        }
    }
    // Guards against a loop that finds too few keys and passes without having pressed them.
    EXPECT_EQ(tasten, 8);
}
