// The main cycle without a window: which PLC words a shown picture has read,
// how values reach the objects, the PLC's picture request and the error panel.
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "Transferbloecke.h"
#include "TzEditObj.h"
#include "TzWertObjekt.h"
#include "tProjekt.h"
#include "tVarTyp.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

using namespace qvx::rt;

namespace {

// A picture object of any kind that takes PLC values and records them.
class Wertobjekt : public TzObj, public TzWertObjekt {
public:
    // Both arguments are fixed for the object's life. A variable of -1 stands for none, since
    // variables are counted from 0 and 0 is a valid one.
    Wertobjekt(uint8_t kennung, int32_t variable) : m_kennung(kennung), m_variable(variable) { setVisible(true); }
    uint8_t getkennung() const override { return m_kennung; }
    int32_t get_eaadresse(bool) const override { return m_variable; }
    // Each call appends, so a test that compares with a one-element vector checks the value and
    // also that it was delivered exactly once.
    void setwertvariable(double wert) override { werte.push_back(wert); }
    void setstatusvariable(double wert) override { status.push_back(wert); }
    void setLEDwertvariable(double wert) override { led.push_back(wert); }
    int32_t statusvariable() const override { return statusVar; }
    int32_t ledvariable() const override { return ledVar; }
    int32_t funktionsvariable() const override { return funktionsVar; }
    void ResetBotton() override { ++losgelassen; }

    std::vector<double> werte, status, led;
    int32_t statusVar = -1, ledVar = -1, funktionsVar = -1;
    int losgelassen = 0;

private:
    uint8_t m_kennung;
    int32_t m_variable;
};

// An input/output field.
class Eingabefeld : public TzEditObj, public TzWertObjekt {
public:
    Eingabefeld(int32_t variable, bool text) : m_variable(variable), m_text(text) { setVisible(true); }
    uint8_t getkennung() const override { return 18; }
    int32_t get_eaadresse(bool) const override { return m_variable; }
    // Decides the path a value takes to the field: with true the tests expect it through
    // setstringvariable, with false through setwertvariable.
    bool gettyp() const override { return m_text; }
    void setwertvariable(double wert) override { werte.push_back(wert); }
    void setstringvariable(const QString &text) override { texte << text; }

    std::vector<double> werte;
    QStringList texte;

private:
    int32_t m_variable;
    bool m_text;
};

// An output field as the real ones behave: a new value marks it changed;
// it counts its drawings.
class Zaehlfeld : public TzObj, public TzWertObjekt {
public:
    // QRect's right() and bottom() are the last pixels inside the rectangle, so QRect(24, 20, 5,
    // 5) is passed on as 24, 20, 28, 24.
    Zaehlfeld(int32_t variable, QRect r) : m_variable(variable) { SetPos(r.left(), r.top(), r.right(), r.bottom()); }
    uint8_t getkennung() const override { return 18; }
    int32_t get_eaadresse(bool) const override { return m_variable; }
    // An equal value returns before setChanged, which is what lets a repeated read leave the field
    // undrawn. merkwert is inherited, and a test reads it to see which value the field was last
    // given.
    void setwertvariable(double wert) override
    {
        if (wert == merkwert)
            return;
        merkwert = wert;
        setChanged(true);
    }
    void Zeigen() override { ++zeichnungen; }
    int zeichnungen = 0;

private:
    int32_t m_variable;
};

// The transfer block from the PLC as far as the picture request goes.
class Transfer : public Transferbloecke {
public:
    // Takes a reference to the fixture's pointer, not its value: the cycle needs this object in
    // its own constructor, so the pointer is still null here and is filled in by SetUp.
    // Transferblock_bearbeiten must not run with a non-zero request before that.
    Transfer(PlcExchange &exchange, Hauptzyklus *&zyklus) : m_exchange(exchange), m_zyklus(zyklus) {}
    void Transferblock_bearbeiten() override
    {
        uint8_t bytes[2];
        m_exchange.readReadImage(0, bytes, 1);
        // The high byte comes first, as setzen stores it: the bytes 0 and 2 give picture 2.
        const uint16_t bild = uint16_t(bytes[0] << 8 | bytes[1]);
        // Zero means no request and leaves PLCBildSoll as it was, so a cleared word does not
        // cancel or change an earlier request.
        if (bild != 0)
            m_zyklus->PLCBildSoll = bild;
    }
    bool AlarmVorhanden() const override { return alarm; }
    bool alarm = false;

private:
    PlcExchange &m_exchange;
    Hauptzyklus *&m_zyklus;
};

// Variables 0..9 (numbers 1..10) at the words 100..109, ASCII variable 10 at 110.
constexpr int Variablen = 10;

// Fixture with two empty pictures, a small variable table and a real cycle wired to test doubles
// for form, journal and transfer block. Tests put words into the read image with setzen, then
// drive the cycle through _main or OnRead, so no PLC or communication thread is needed.
class Zyklus : public ::testing::Test {
protected:
    // Runs after all members are constructed. Areas and variables are inserted before
    // create_varadr, and the pictures exist before a test activates one.
    void SetUp() override
    {
        projekt.BetriebsMeldungen = std::make_unique<testhilfe::Journal>();
        projekt.TransReadEnable = true;
        // Words 0 to 21 are the transfer block. Word 0 carries the picture request, and the
        // variables start well above it at 100, which is how the helpers below tell the two apart.
        master.insert_area(0, 0, 22, true);
        for (int nr = 1; nr <= Variablen; ++nr)
            master.insert_var(nr, 0, uint16_t(99 + nr), VtWord, 2, 0, false, 0, false);
        // Number 11, index 10 in the tests. Its four bytes fill the two words 110 and 111.
        master.insert_var(Variablen + 1, 0, 110, VtAscii, 4, 0, false, 0, false);
        master.create_varadr();
        p1 = &bild(1);
        p2 = &bild(2);
        // From here on Transfer can reach the cycle.
        zyklus = &z;
    }

    // Adds an empty picture of 64 by 48 pixels; all pictures draw to the same image. The returned
    // reference stays valid when Bilder grows, because the vector moves the owning pointers and
    // not the sheets.
    TZeichenblatt &bild(uint16_t nummer)
    {
        auto b = std::make_unique<tBildItem>();
        b->Bildnummer = nummer;
        b->blatt = std::make_unique<TZeichenblatt>();
        b->blatt->setWidth(64);
        b->blatt->setHeight(48);
        b->blatt->setPaintbox(&ausgabe);
        // Must come before the push_back into Bilder: the size is then still the position the new
        // picture will get. Picture 1 is therefore Bilder[0], as the tests use it.
        projekt.BilderIdx.push_back({nummer, int(projekt.Bilder.size())});
        projekt.Bilder.push_back(std::move(b));
        return *projekt.Bilder.back()->blatt;
    }

    // The sheet takes ownership; the returned pointer is for setting up and inspecting the object
    // and must not be deleted.
    template <class T, class... A>
    T *neu(TZeichenblatt &blatt, A... a)
    {
        return static_cast<T *>(blatt.AddGrafik(std::make_unique<T>(a...)));
    }

    // The variables (0-based) whose words are read.
    std::set<int> gelesen() const
    {
        // Words below 100 belong to the transfer block and are skipped. A word at 106 counts as
        // variable 6.
        std::set<int> vars;
        for (const tAdrItem &a : projekt.Adressen) {
            if (a.state && a.AdrLo >= 100)
                vars.insert(a.AdrLo - 100);
        }
        return vars;
    }

    bool transferblockGelesen() const
    {
        // A single unread word of the transfer block is enough for false.
        for (const tAdrItem &a : projekt.Adressen) {
            if (a.AdrLo < 22 && !a.state)
                return false;
        }
        return true;
    }

    // Puts one word into the read image as if the PLC had delivered it, high byte first: 700 is
    // stored as 0x02, 0xBC. The last argument of storeRead counts words, not bytes. Objects see
    // nothing until a cycle or read follows.
    void setzen(int wort, uint16_t wert)
    {
        const uint8_t bytes[2] = {uint8_t(wert >> 8), uint8_t(wert)};
        exchange.storeRead(wort, bytes, 1);
    }

    // The cast holds because SetUp installs this journal type; it must not be called earlier.
    testhilfe::Journal &journal() { return static_cast<testhilfe::Journal &>(*projekt.BetriebsMeldungen); }

    // The order of these members matters. They are constructed from top to bottom, and master,
    // transfer and z keep or use references to those above them; z comes after everything its
    // constructor takes.
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    testhilfe::Hauptform form;
    Hauptzyklus *zyklus = nullptr;
    Transfer transfer{exchange, zyklus};
    Hauptzyklus z{projekt, master, exchange, form, transfer, settings};
    QImage ausgabe{64, 48, QImage::Format_RGB32};
    TZeichenblatt *p1 = nullptr;
    TZeichenblatt *p2 = nullptr;
};

} // namespace

// Builds picture 1 from one object for each way a variable can be needed, then compares the exact
// set of words switched on, so a missing word and a superfluous one both fail.
TEST_F(Zyklus, AShownPictureHasExactlyItsVariablesRead)
{
    neu<Wertobjekt>(*p1, uint8_t(8), 0);                        // bar graph
    auto *trend = neu<Wertobjekt>(*p1, uint8_t(9), 1);          // trend plot
    trend->statusVar = 2;
    neu<Wertobjekt>(*p1, uint8_t(16), 3);                       // text list
    auto *touch = neu<Wertobjekt>(*p1, uint8_t(23), 9);         // its own variable is not read
    touch->funktionsVar = 4;
    touch->ledVar = 5;
    // With -1 as its own variable, 6 can reach the set through sadresse alone.
    auto *schalter = neu<Wertobjekt>(*p1, uint8_t(2), -1);       // a rectangle switched by variable 6
    schalter->schaltart = 4;
    schalter->sadresse = 6;
    projekt.Bilder[0]->FuSTasten[10].FunkCode = 5;              // a counter key on variable 7
    projekt.Bilder[0]->FuSTasten[10].FunkValue = 7;
    projekt.Bilder[0]->FuSTasten[11].FunkCode = 1;              // a picture call: 8 is a picture position
    projekt.Bilder[0]->FuSTasten[11].FunkValue = 8;
    projekt.Bilder[0]->FuSTasten[12].FunkCode = 4;              // no such variable
    projekt.Bilder[0]->FuSTasten[12].FunkValue = 99;
    neu<Wertobjekt>(*p2, uint8_t(18), 8);

    // ActivateBild takes no argument, so the number has to be set first.
    z.AktBildNummer = 1;
    z.ActivateBild();
    EXPECT_EQ(gelesen(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(transferblockGelesen());
    EXPECT_TRUE(master.BloeckeGueltig());
    EXPECT_TRUE(p1->visible());
    EXPECT_TRUE(p1->isChanged());

    // Of the eight variables, 0 stays for the bar graph and 1 and 2 for the trend and its status.
    // 3 to 7 are dropped, and 8 comes from the field on picture 2.
    z.bildWechseln(2);
    // Bar graphs and trends stay read; everything else of picture 1 is released.
    EXPECT_EQ(gelesen(), (std::set<int>{0, 1, 2, 8}));
    EXPECT_EQ(touch->losgelassen, 1);
    EXPECT_FALSE(p1->visible());
    EXPECT_EQ(form.nachVorne, 1);
}

// Two keys with the same function code differ just in FunkEinrast, so the different outcome on
// leaving the picture comes from that flag.
TEST_F(Zyklus, AStatusKeyIsResetWhenItsPictureIsLeft)
{
    projekt.Bilder[0]->FuSTasten[20].FunkCode = 8;
    projekt.Bilder[0]->FuSTasten[20].FunkValue = 3;
    projekt.Bilder[0]->FuSTasten[21].FunkCode = 8;
    projekt.Bilder[0]->FuSTasten[21].FunkValue = 4;
    projekt.Bilder[0]->FuSTasten[21].FunkEinrast = true;
    z.AktBildNummer = 1;
    z.ActivateBild();
    setzen(103, 1);
    setzen(104, 7);
    // Moves the stored words into the variables, so that both keys hold a non-zero value before
    // the picture is left.
    master.ReadFromSPS();
    z.bildWechseln(2);
    // A second read is needed before getvardata is compared, so that it reflects what the change
    // of picture left in the read image.
    master.ReadFromSPS();
    EXPECT_EQ(master.getvardata(3).trimmed(), QStringLiteral("0"));  // momentary: back to 0
    EXPECT_EQ(master.getvardata(4).trimmed(), QStringLiteral("7"));  // latching: keeps its value
    int sendungen = 0;
    // Inactive slots and fetches are left out; the sum counts pending sends.
    for (const WriteOrder &o : exchange.ringEntries())
        sendungen += o.aktiv && o.Art == WriteOrder::Send;
    EXPECT_EQ(sendungen, 2);
    // Picture 1 has no bar graph or trend that would stay read, and picture 2 is empty.
    EXPECT_TRUE(gelesen().empty());
}

// Every object gets a variable of its own, so a value that lands in the wrong object or the wrong
// setter shows up.
TEST_F(Zyklus, EachReadHandsTheValuesToTheShownObjectsAndRedraws)
{
    auto *balken = neu<Wertobjekt>(*p1, uint8_t(8), 0);
    auto *trend = neu<Wertobjekt>(*p1, uint8_t(9), 1);
    trend->statusVar = 2;
    auto *touch = neu<Wertobjekt>(*p1, uint8_t(23), 3);
    touch->ledVar = 4;
    auto *zahl = neu<Eingabefeld>(*p1, 5, false);
    auto *text = neu<Eingabefeld>(*p1, Variablen, true);
    auto *schalter = neu<Wertobjekt>(*p1, uint8_t(2), -1);
    schalter->schaltart = 4;  // visible from 10 on
    schalter->grenzwert = 10;
    schalter->sadresse = 6;
    auto *anderes = neu<Wertobjekt>(*p2, uint8_t(8), 0);
    z.AktBildNummer = 1;
    z.ActivateBild();
    // Word 100 gets 11, word 101 gets 22 and so on up to 77 in word 106. The switched rectangle
    // therefore sees 77, above its limit of 10.
    for (int k = 0; k < 7; ++k)
        setzen(100 + k, uint16_t(11 * (k + 1)));
    const uint8_t abc[4] = {'A', 'B', 'C', 'D'};
    exchange.storeRead(110, abc, 2);

    z.OnRead(PlcReadEvent{});
    EXPECT_EQ(balken->werte, std::vector<double>{11});
    EXPECT_EQ(trend->werte, std::vector<double>{22});
    EXPECT_EQ(trend->status, std::vector<double>{33});
    EXPECT_EQ(touch->werte, std::vector<double>{44});
    EXPECT_EQ(touch->led, std::vector<double>{55});
    EXPECT_EQ(zahl->werte, std::vector<double>{66});
    ASSERT_EQ(text->texte.size(), 1);
    // Compared with the master's own text, so the test does not fix how the four bytes are laid
    // out in it.
    EXPECT_EQ(text->texte[0], master.getvardata(Variablen));
    EXPECT_TRUE(text->texte[0].contains(QLatin1Char('A')));
    EXPECT_TRUE(schalter->visible());
    EXPECT_TRUE(anderes->werte.empty());  // a picture that is not shown gets nothing
    EXPECT_EQ(form.ausgaben, 1);

    // 3 is below the limit of 10, so the same rectangle has to vanish with the next read.
    setzen(106, 3);
    z.OnRead(PlcReadEvent{});
    EXPECT_FALSE(schalter->visible());
    EXPECT_GE(z.Hauptzykluszeit, 0);
}

TEST_F(Zyklus, ThePlcRequestsAPictureChange)
{
    z.AktBildNummer = 1;
    // Equal numbers mean that no change is pending, so the change below can come from word 0
    // alone.
    z.PLCBildSoll = z.PLCBildAlt = 1;
    z.ActivateBild();
    setzen(0, 2);
    // The cycle has Transfer read word 0, finds PLCBildSoll different from PLCBildAlt and changes
    // the picture within the same call.
    z._main();
    EXPECT_EQ(z.AktBildNummer, 2);
    EXPECT_EQ(z.PLCBildAlt, 2);
    EXPECT_TRUE(p2->visible());
    EXPECT_EQ(form.neuZeichnen, 1);
    EXPECT_TRUE(journal().enthaelt(QStringLiteral("Ereignis|Steuerung|Bildwechsel durch Steuerung [   1]->[   2]")))
        << journal().eintraege().join(QLatin1Char('\n')).toStdString();

    // While a list panel is shown the request waits; the first cycle after it is carried out.
    setzen(0, 1);
    // Both are needed: PanelZustand makes the cycle hold the request back, and the form's
    // listenpanel tells it whether the panel is still there.
    z.PanelZustand = 1;
    form.listenpanel = true;
    z._main();
    EXPECT_EQ(z.AktBildNummer, 2);
    form.listenpanel = false;
    z._main();  // the panel has gone: PanelZustand becomes 0 at the end of this cycle
    EXPECT_EQ(z.AktBildNummer, 2);
    z._main();
    EXPECT_EQ(z.AktBildNummer, 1);

    // A picture that does not exist stays requested and changes nothing.
    setzen(0, 7);
    // No picture has number 7. The current one stays, and the request is not dropped.
    z._main();
    EXPECT_EQ(z.AktBildNummer, 1);
    EXPECT_EQ(z.PLCBildSoll, 7);
}

// The hidden field comes first both in insertion order and by number, so taking the focus by
// either without checking visibility would fail.
TEST_F(Zyklus, TheFirstVisibleInputObjectTakesTheFocus)
{
    auto *versteckt = neu<Eingabefeld>(*p1, 0, false);
    versteckt->setVisible(false);
    versteckt->EingabeFeldNummer = 1;
    auto *sichtbar = neu<Eingabefeld>(*p1, 1, false);
    sichtbar->EingabeFeldNummer = 2;
    z.AktBildNummer = 1;
    z.ActivateBild();
    EXPECT_EQ(FokusObjekt, sichtbar);
    EXPECT_TRUE(sichtbar->focus);
    // FokusFeldNummer is checked after a cycle, while the focus itself is already set by
    // ActivateBild.
    z._main();
    EXPECT_EQ(z.FokusFeldNummer, 2);

    z.bildWechseln(2);  // without input objects
    EXPECT_EQ(FokusObjekt, nullptr);
    EXPECT_FALSE(sichtbar->focus);
    z._main();
    EXPECT_EQ(z.FokusFeldNummer, 0);
}

// The good read puts the connection in a known state. Three errors in a row leave the panel hidden
// and the fourth shows it, yet all four are journalled; a single good read then hides it.
TEST_F(Zyklus, ASteadyErrorShowsThePanelAndAGoodReadHidesIt)
{
    settings.DriverErrorLogging = true;
    PlcReadEvent fehler;
    fehler.Zeichen = PlcReadEvent::Fehler;
    fehler.status = PlcStatus::fehler(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
    z.OnRead(PlcReadEvent{});
    for (int k = 0; k < 3; ++k)
        z.OnRead(fehler);
    EXPECT_FALSE(form.fehlerpanel);
    z.OnRead(fehler);
    EXPECT_TRUE(form.fehlerpanel);
    EXPECT_FALSE(form.fehlertext.isEmpty());
    // The time takes the characters 0 to 7, so the separating space is at position 8.
    EXPECT_EQ(form.fehlertext.mid(8, 1), QStringLiteral(" "));  // hh:mm:ss first
    EXPECT_EQ(journal().Anzahl(), 4);
    EXPECT_TRUE(journal().eintraege()[0].startsWith(QStringLiteral("Fehler|Runtime|Demo -> ")));
    z.OnRead(PlcReadEvent{});
    EXPECT_FALSE(form.fehlerpanel);
}

TEST_F(Zyklus, TheNoDataCodeIsShownButNotJournalledWithEachReport)
{
    settings.DriverErrorLogging = true;
    PlcReadEvent keineDaten;
    keineDaten.Zeichen = PlcReadEvent::Fehler;
    keineDaten.status = PlcStatus::fehler(PlcFehler::KeineDaten, PlcFehlerquelle::Runtime);
    // Six reports are more than the four that bring up the panel in the test above, and error
    // logging is on, so an empty journal is due to the error code.
    for (int k = 0; k < 6; ++k)
        z.OnRead(keineDaten);
    EXPECT_TRUE(form.fehlerpanel);
    EXPECT_TRUE(form.fehlertext.endsWith(QStringLiteral("Diese Kopplung tauscht keine Daten mit der Steuerung aus")));
    EXPECT_EQ(journal().Anzahl(), 0) << "the communication thread journals it once per connection";
}

// The setting is changed while running and takes effect with the next cycle, in both directions.
TEST_F(Zyklus, TheDebugPanelFollowsItsSetting)
{
    settings.DebugMode = true;
    z._main();
    EXPECT_TRUE(form.debugpanel);
    settings.DebugMode = false;
    z._main();
    EXPECT_FALSE(form.debugpanel);
}

// The fetch is queued and nothing waits for it: the cycle its answer brings
// follows the request.
TEST_F(Zyklus, APictureRequestIsFetchedAtOnceAndFollowedByTheNextCycle)
{
    z.AktBildNummer = 1;
    z.PLCBildSoll = z.PLCBildAlt = 1;
    z.ActivateBild();
    setzen(0, 2);  // an old request: cleared before the fetch
    z.NeueBildnummerholen();
    EXPECT_EQ(z.AktBildNummer, 1);
    // Starts with all bits set, so a zero afterwards must have come from the read image.
    uint8_t wort[2] = {0xFF, 0xFF};
    exchange.readReadImage(0, wort, 1);
    EXPECT_EQ(wort[0] | wort[1], 0) << "the old request is gone";
    const auto ring = exchange.ringEntries();
    EXPECT_TRUE(std::any_of(ring.begin(), ring.end(), [](const WriteOrder &o) {
        return o.aktiv && o.Art == WriteOrder::Fetch && o.AdrLo == 0 && o.Anzahl == 1;
    }));
    // Word 0 is still zero here, so Transfer leaves PLCBildSoll at 1 and the picture stays.
    z.OnRead(PlcReadEvent{});
    EXPECT_EQ(z.AktBildNummer, 1) << "no request yet";
    setzen(0, 2);  // the fetch's answer
    z.OnRead(PlcReadEvent{});
    EXPECT_EQ(z.AktBildNummer, 2);
}

// Checks both the number of objects drawn and the region handed to the form, so that redrawing too
// much is noticed as well as too little.
TEST_F(Zyklus, AReadOfAnUnchangedPictureDrawsNothingAndANewValueOnlyItsField)
{
    std::vector<Zaehlfeld *> felder;
    // Two rows of five fields, 12 pixels apart across and 20 down. At 5 by 5 pixels they do not
    // overlap, so drawing one does not call for a neighbour. Field 7 sits at 24, 20.
    for (int k = 0; k < Variablen; ++k)
        felder.push_back(neu<Zaehlfeld>(*p1, k, QRect((k % 5) * 12, (k / 5) * 20, 5, 5)));
    z.AktBildNummer = 1;
    z.ActivateBild();
    for (int k = 0; k < Variablen; ++k)
        setzen(100 + k, uint16_t(k));
    // The freshly activated picture is drawn whole, whatever the values are.
    z.OnRead(PlcReadEvent{});
    EXPECT_EQ(p1->GezeichneteObjekte(), Variablen);
    EXPECT_EQ(form.ausgegeben, QRegion(0, 0, 64, 48));

    for (int runde = 0; runde < 3; ++runde) {
        z.OnRead(PlcReadEvent{});
        EXPECT_EQ(p1->GezeichneteObjekte(), 0);
        EXPECT_TRUE(form.ausgegeben.isEmpty());
    }
    // Word 107 belongs to variable 7, whose value goes from 7 to 700.
    setzen(107, 700);
    z.OnRead(PlcReadEvent{});
    EXPECT_EQ(p1->GezeichneteObjekte(), 1);
    // Field 7 was drawn once with the whole picture and once for its new value, the others just
    // the first time.
    for (int k = 0; k < Variablen; ++k)
        EXPECT_EQ(felder[size_t(k)]->zeichnungen, k == 7 ? 2 : 1) << k;
    EXPECT_EQ(form.ausgegeben, QRegion(felder[7]->Zeichenrahmen()));
}

TEST_F(Zyklus, ThePictureThePlcRequestsIsDrawnInTheSameCycle)
{
    auto *feld = neu<Zaehlfeld>(*p2, 0, QRect(4, 4, 20, 10));
    z.AktBildNummer = 1;
    z.PLCBildSoll = z.PLCBildAlt = 1;
    z.ActivateBild();
    // Variable 0 is used on picture 2 alone; this read brings 42 into the variables while picture
    // 1 is still shown.
    setzen(100, 42);
    z.OnRead(PlcReadEvent{});
    setzen(0, 2);
    // Cleared so that the region checked below comes from the next cycle and not from the read
    // above.
    form.ausgegeben = QRegion();
    // No read event follows the request, so the single drawing and the value 42 must both come
    // from this call.
    z._main();
    ASSERT_EQ(z.AktBildNummer, 2);
    EXPECT_EQ(feld->zeichnungen, 1);
    EXPECT_EQ(feld->merkwert, 42);  // from the values at hand
    EXPECT_EQ(form.ausgegeben, QRegion(0, 0, 64, 48));
}
