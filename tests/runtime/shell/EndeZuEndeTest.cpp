// The runtime on the shipped demo image with the real communication thread
// and the demo driver: values change, the picture is redrawn, and a picture
// change changes which PLC words are read.
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "TKommunikation.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "Warten.h"
#include "tProjekt.h"
#include "tadrmaster.h"


#include <gtest/gtest.h>

#include <set>

using namespace qvx::rt;

namespace {

// The PLC words that the staged read blocks cover.
std::set<int> gelesen(const PlcExchange &exchange)
{
    std::set<int> worte;
    const PlcBlockTable tabelle = exchange.stagedBlocks();
    for (const PlcBlock &b : tabelle) {
        for (int k = 0; b.aktiv && k < b.Anzahl; ++k)
            worte.insert(PlcImage::indexOf(b.AdrHi, b.AdrLo) + k);
    }
    return worte;
}

class Demo : public ::testing::Test {
protected:
    void SetUp() override { testhilfe::demobildKopieren(u.root); }

    testhilfe::Laufzeitumgebung u;
};

} // namespace

TEST_F(Demo, TheDemoDriverMovesThePictureAndAPictureChangeMovesTheReadBlocks)
{
    TRTMain form({QStringLiteral("Rerozo")});
    ASSERT_FALSE(form.abgebrochen());
    EXPECT_TRUE(u.meldungen.boxen.empty()) << u.meldungen.boxen[0].text.toStdString();
    Hauptzyklus &zyklus = *form.zyklus();
    ASSERT_EQ(zyklus.AktBildNummer, 10);
    const std::set<int> bild10 = gelesen(form.exchange());
    EXPECT_TRUE(bild10.count(111) && bild10.count(605) && bild10.count(0) && bild10.count(21));
    EXPECT_FALSE(bild10.count(512));

    // Values change and the picture is drawn anew.
    const QString zaehler = form.adrmaster()->getvardata(3);
    const QImage vorher = form.ProzessBild->bild()->copy();
    ASSERT_TRUE(testhilfe::warten([&] {
        return form.adrmaster()->getvardata(3) != zaehler && *form.ProzessBild->bild() != vorher;
    })) << "no change of the demo's values on the picture";
    EXPECT_TRUE(testhilfe::warten([&] { return form.adrmaster()->getvardata(0).trimmed().toInt() > 0; }));

    // The PLC asks for picture 11: its variables are read instead.
    zyklus.PLCBildSoll = 11;
    ASSERT_TRUE(testhilfe::warten([&] { return zyklus.AktBildNummer == 11; }));
    const std::set<int> bild11 = gelesen(form.exchange());
    EXPECT_TRUE(bild11.count(512) && bild11.count(603) && bild11.count(100) && bild11.count(0));
    EXPECT_FALSE(bild11.count(605));
    EXPECT_FALSE(bild11.count(111));
    const QString sinus = form.adrmaster()->getvardata(5);
    EXPECT_TRUE(testhilfe::warten([&] { return form.adrmaster()->getvardata(5) != sinus; }));
    EXPECT_TRUE(form.kommunikation()->ThreadLaeuft());
}
