// The settings dialog: rows by driver id, the port lists, fixed port
// settings, the scanner port, storing and the driver set up anew.
#include "ModbusPeer.h"
#include "PlcLinkConfig.h"
#include "PtyPair.h"
#include "SpsTestHilfen.h"
#include "TCommPorts.h"
#include "TKommunikation.h"
#include "TNewImageButton.h"
#include "Tasten.h"
#include "TempDir.h"
#include "Warten.h"
#include "dialogs/DialogKontext.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TProgSettings.h"
#include "tUserList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace qvx::rt;

namespace {

// Gives each test its own root folder and a dialog context whose callbacks record into members
// instead of acting. The shared Settings is copied when the fixture is built and put back in
// TearDown, so a test may change it freely.
class Einstellungen : public ::testing::Test, public testhilfe::Bereiche {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        // Settings.cfg is written into this folder when a dialog is closed with OK.
        QDir().mkpath(root.file(QStringLiteral("history")));
        projekt.Benutzer = std::make_unique<tUserList>();
        k.projekt = &projekt;
        k.DebugpanelSchalten = [this](bool an) { debug = an ? 1 : 0; };
        k.Neuverbinden = [this] { ++neu; };
        k.ScannerOeffnen = [this](int port) { scanner = port; };
    }
    void TearDown() override { Settings = m_alt; }

    // The driver id goes into the project before the dialog is built, because the rows depend on
    // it. The caller owns the dialog, and a result that is not kept is destroyed at the end of the
    // statement.
    std::unique_ptr<TProgSettings> zeigen(int id)
    {
        projekt.SPSTreiberKennung = id;
        auto d = std::make_unique<TProgSettings>(k);
        d->show();
        return d;
    }

    TempDir root;
    DialogKontext k;
    // The value -1 means that the callback was not called; for debug, 0 already means switched
    // off.
    int debug = -1, neu = 0, scanner = -1;

private:
    TSettings m_alt = Settings;
};

} // namespace

TEST_F(Einstellungen, TheDriverIdChoosesTheRowsOfThePlcPage)
{
    struct Fall {
        int id;
        std::vector<const char *> gezeigt;
    };
    // The order matters: it is the expected order from top to bottom, and each shown row must lie
    // lower than the shown one before it.
    const std::vector<const char *> alle = {"comboport", "ComboBaud", "ComboData", "ComboStopp", "ComboParity",
                                            "ComboPTO",  "ComboZTO",  "Slavenum",  "IP_Nummer",  "IP_Port",
                                            "ComboBIW",  "ComboWID",  "AdvComboBox1", "SingleWordAlignCombo"};
    const std::vector<const char *> ordnung = {"ComboBIW", "ComboWID", "AdvComboBox1", "SingleWordAlignCombo"};
    auto mit = [&](std::vector<const char *> v) {
        v.insert(v.end(), ordnung.begin(), ordnung.end());
        return v;
    };
    // Driver 90 shows the network rows, driver 2 the serial ones and driver 1 just the port. The
    // four rows about word order are expected for each of them.
    for (const Fall &f : {Fall{90, mit({"ComboPTO", "IP_Nummer", "IP_Port"})},
                          Fall{2, mit({"comboport", "ComboBaud", "ComboData", "ComboStopp", "ComboParity", "ComboPTO",
                                       "ComboZTO", "Slavenum"})},
                          Fall{1, mit({"comboport"})}}) {
        auto d = zeigen(f.id);
        int oben = -1;
        for (const char *name : alle) {
            auto *w = d->PnlProcess->findChild<QWidget *>(name);
            ASSERT_NE(w, nullptr) << name;
            const bool soll = std::find(f.gezeigt.begin(), f.gezeigt.end(), std::string_view(name)) != f.gezeigt.end();
            // isHidden() reads the widget's own flag, so the result does not depend on whether the
            // page around it is visible.
            EXPECT_EQ(!w->isHidden(), soll) << "id " << f.id << " " << name;
            EXPECT_EQ(!d->beschriftung(w)->isHidden(), soll) << "id " << f.id << " " << name;
            if (soll) {
                EXPECT_GT(w->y(), oben) << "stacked in order: " << name;
                oben = w->y();
            }
        }
    }
}

TEST_F(Einstellungen, APortFromTheListIsStoredWithItsWholeNumber)
{
    // The pseudo terminal provides the COM12 that the list must offer, so it has to exist before
    // the dialog is opened.
    PtyPair com12(12);
    ASSERT_TRUE(com12.ok());
    // COM3 has no device here, yet the configured port must still be offered, as the first entry.
    Settings.SPSComPort = 3;
    auto d = zeigen(2);
    EXPECT_EQ(d->comboport->itemText(0), "COM3") << "the PLC port first";
    const int i = d->comboport->findText("COM12");
    ASSERT_GE(i, 0) << "the open device is listed";
    d->comboport->setCurrentIndex(i);
    d->OK_Button->Click();
    // A number of two digits shows that the whole text after COM is read; a single digit would
    // give 1 or 2.
    EXPECT_EQ(Settings.SPSComPort, 12);
    TSettings gelesen;
    const ProjektPortwerte portwerte = ProjektPortwerte::aus(projekt);
    // Loading into a fresh object proves that the value reached the file and not just the Settings
    // in memory.
    settings_laden(gelesen, &portwerte);
    EXPECT_EQ(gelesen.SPSComPort, 12) << "stored in Settings.cfg";
    EXPECT_EQ(neu, 1);
}

TEST_F(Einstellungen, FixedPortSettingsKeepTheirValuesButANewPortIsStored)
{
    PtyPair com12(12);
    projekt.Portsettingsfixed = true;
    Settings.SPSBaud = 19200;
    auto d = zeigen(2);
    EXPECT_FALSE(d->ComboBaud->isEnabled());
    EXPECT_TRUE(d->comboport->isEnabled());
    // Setting the text from code works on a disabled box too. The values therefore differ from the
    // stored ones, and OK itself has to leave them out while it still takes the port.
    d->ComboBaud->setCurrentText("1200");
    d->Slavenum->setText("99");
    d->comboport->setCurrentIndex(d->comboport->findText("COM12"));
    d->OK_Button->Click();
    EXPECT_EQ(Settings.SPSBaud, 19200);
    EXPECT_EQ(Settings.SPSStationsnummer, TSettings().SPSStationsnummer);
    EXPECT_EQ(Settings.SPSComPort, 12);
}

TEST_F(Einstellungen, TheScannerPortStaysWhileItsListHasNoSelection)
{
    Settings.ScannerPortNr = 5;
    Settings.DebugMode = false;
    auto d = zeigen(2);
    EXPECT_FALSE(d->COM2Port->isEnabled());
    // Without a matching entry the index is -1. OK must not turn that into a port number but keep
    // the stored 5.
    EXPECT_EQ(d->COM2Port->currentIndex(), -1);
    d->CheckDebug->setChecked(true);
    d->OK_Button->Click();
    EXPECT_EQ(Settings.ScannerPortNr, 5);
    EXPECT_EQ(scanner, 5) << "the scanner port is opened anew";
    EXPECT_EQ(debug, 1) << "the debug panel follows the box";
}

TEST_F(Einstellungen, CancelEscAndTheRuntimesEscCodeChangeNothing)
{
    const TSettings vorher = Settings;
    // Three ways to leave without storing. Both keys are sent to a combo box inside the dialog, so
    // they must also work while a child has the focus.
    const std::pair<const char *, std::function<void(TProgSettings &)>> wege[] = {
        {"Cancel", [](TProgSettings &d) { d.Cancel_Button->Click(); }},
        {"Esc", [](TProgSettings &d) { testhilfe::tasteDruecken(d.ComboBaud, Qt::Key_Escape); }},
        {"328", [](TProgSettings &d) { testhilfe::tasteDruecken(d.ComboBaud, TDialogRahmen::TasteEsc); }},
    };
    for (const auto &[name, schliessen] : wege) {
        auto d = zeigen(2);
        // The change comes first, so that a way out which stored the input by mistake would show
        // up in SPSBaud.
        d->ComboBaud->setCurrentText("1200");
        schliessen(*d);
        EXPECT_FALSE(d->isVisible()) << name;
        EXPECT_EQ(d->result(), TDialogRahmen::mrCancel) << name;
        EXPECT_EQ(Settings.SPSBaud, vorher.SPSBaud) << name;
    }
    EXPECT_EQ(neu, 0);
    // The root folder is new for each test, so a file here could only come from this dialog.
    EXPECT_FALSE(QFile::exists(root.file("history/Settings.cfg")));
}

TEST_F(Einstellungen, OnASmallDisplayTheDialogIsAsLargeAsTheDisplay)
{
    projekt.displaydimx = 1280;
    projekt.displaydimy = 1024;
    // Measured on a display with room to spare, this is the dialog's natural size; the two
    // assertions below make sure that the display did not limit it.
    const QSize gross = zeigen(2)->size();
    ASSERT_LT(gross.width(), 1280);
    ASSERT_LT(gross.height(), 1024);
    projekt.displaydimx = 640;
    projekt.displaydimy = 480;
    EXPECT_EQ(zeigen(2)->size(), QSize(640, 480));
    projekt.displaydimx = 1280;
    // Width and height are limited separately: the natural width fits into 1280 and stays, the
    // height is cut to 480.
    EXPECT_EQ(zeigen(2)->size(), QSize(gross.width(), 480)) << "only the height is too large";
}

namespace {

// Where each shown control of the page lies in the dialog, with the page
// buttons, Cancel and OK; every text shown whole.
std::vector<std::pair<QString, QRect>> gezeigteFlaechen(TProgSettings &d, QWidget *seite)
{
    std::vector<std::pair<QString, QRect>> flaechen;
    auto dazu = [&](QWidget *w) {
        // isVisible() also depends on the parents, so the page must be open before its controls
        // are collected.
        if (!w->isVisible())
            return;
        const QString name = w->objectName().isEmpty() ? w->property("text").toString() : w->objectName();
        // The controls have different parents, so their places are converted to dialog coordinates
        // before they can be compared.
        flaechen.emplace_back(name, QRect(w->mapTo(&d, QPoint(0, 0)), w->size()));
        if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w)) {
            EXPECT_LE(w->sizeHint().width(), w->width()) << "text cut: " << name.toStdString();
        }
        EXPECT_GE(w->height(), std::min(w->sizeHint().height(), w->minimumSizeHint().height()))
            << "too low: " << name.toStdString();
    };
    // Direct children are enough. Deeper ones, such as the line edit in a combo box, lie on their
    // own parent and would count as overlapping.
    for (QWidget *w : seite->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        dazu(w);
    for (QWidget *w : {d.ImageButton1, d.ImageButton2, d.ImageButton3, d.Cancel_Button, d.OK_Button})
        dazu(w);
    dazu(d.PanelHeader);
    return flaechen;
}

} // namespace

TEST_F(Einstellungen, EveryRowAndButtonLiesWholeInTheDialogAndUnderNoOther)
{
    const QSize anzeigen[] = {{800, 480}, {1024, 768}};
    const int treiber[] = {2, 90, 1};
    for (const QSize &anzeige : anzeigen) {
        projekt.displaydimx = anzeige.width();
        projekt.displaydimy = anzeige.height();
        for (int id : treiber) {
            auto d = zeigen(id);
            ASSERT_LE(d->width(), anzeige.width());
            ASSERT_LE(d->height(), anzeige.height());
            const std::pair<TNewImageButton *, QWidget *> seiten[] = {
                {d->ImageButton1, d->PnlProcess}, {d->ImageButton2, d->PnlBarcode}, {d->ImageButton3, d->PnlSettings}};
            for (const auto &[knopf, seite] : seiten) {
                knopf->Click();
                ASSERT_TRUE(seite->isVisible());
                const std::string fall = QStringLiteral("%1x%2, driver %3, page %4")
                                             .arg(anzeige.width())
                                             .arg(anzeige.height())
                                             .arg(id)
                                             .arg(seite->objectName())
                                             .toStdString();
                const auto flaechen = gezeigteFlaechen(*d, seite);
                // Guards against a check that passes because nothing was collected. The page
                // buttons, Cancel, OK and the header give at most six, so the page itself must add
                // at least four.
                ASSERT_GE(flaechen.size(), 10u) << fall;
                for (size_t i = 0; i < flaechen.size(); ++i) {
                    const auto &[name, r] = flaechen[i];
                    EXPECT_TRUE(d->rect().contains(r)) << fall << ": " << name.toStdString() << " outside";
                    // With j < i each pair is compared once. Rectangles that merely touch share no
                    // pixel and do not intersect.
                    for (size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(r.intersects(flaechen[j].second))
                            << fall << ": " << name.toStdString() << " under " << flaechen[j].first.toStdString();
                }
            }
        }
    }
}

TEST_F(Einstellungen, TheShownPagesButtonIsHeldDown)
{
    auto d = zeigen(2);
    EXPECT_TRUE(d->ImageButton1->Down());
    d->ImageButton3->Click();
    // Opening another page must release the button of the one shown before.
    EXPECT_FALSE(d->ImageButton1->Down());
    EXPECT_TRUE(d->ImageButton3->Down());
}

TEST_F(Einstellungen, TheMenuHasItsHeaderAndEveryButtonOnALowDisplay)
{
    projekt.displaydimx = 800;
    projekt.displaydimy = 480;
    QWidget form;
    form.setGeometry(0, 0, 800, 480);
    form.show();
    k.hauptform = &form;
    TEinstellungForm menue(k);
    menue.show();
    EXPECT_LE(menue.height(), 480);
    EXPECT_GE(menue.y(), 0);
    for (QWidget *w : std::initializer_list<QWidget *>{menue.PanelHeader, menue.ButtonShutDown}) {
        // mapTo() needs the form to be an ancestor of the widget, so the menu has to live inside
        // the main form.
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form.rect().contains(r)) << w->objectName().toStdString();
    }
    // The menu must not be made to fit by squeezing its buttons below 40 pixels.
    EXPECT_GE(menue.ButtonShutDown->height(), 40);
}

TEST_F(Einstellungen, AfterOkTheTcpDriverConnectsAgain)
{
    std::unique_ptr<ModbusPeer> sps(ModbusPeer::tcp());
    ASSERT_TRUE(sps);
    projekt.SPSTreiberKennung = 90;
    Settings.SPSIPAdresse = "127.0.0.1";
    Settings.SPSIPPort = QString::number(sps->port());
    TKommunikation kommunikation(exchange, PlcLinkConfig::aus(projekt, Settings), nullptr, nullptr);
    // Replaces the counting callback with a real reconnect before the dialog is built. The
    // configuration is made at the time of the call, so it contains what OK has just stored.
    k.Neuverbinden = [&] { kommunikation.reconnect(PlcLinkConfig::aus(projekt, Settings)); };
    kommunikation.Resume();
    // The first connection must be there before OK is pressed; otherwise the count of 2 below
    // would not prove a reconnect. Both waits give up after 10000 ms.
    ASSERT_TRUE(testhilfe::warten([&] { return sps->connections() >= 1; }, 10000));
    auto d = zeigen(90);
    d->OK_Button->Click();
    EXPECT_TRUE(testhilfe::warten([&] { return sps->connections() >= 2; }, 10000));
    // The link is ended and waited for while the peer it talks to still exists.
    kommunikation.Terminate();
    kommunikation.WaitFor();
}
