// The shipped demo project is drawn and saved by the editor: this test does
// it again and compares the result with data/demos/Demo.qvx. With
// QVX_UPDATE_DEMO=1 it writes the file instead.
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "BlattMaus.h"
#include "BilderSeite.h"
#include "THauptFenster.h"

#include "tBild.h" // editor/objects

#include "BildWerkzeuge.h"
#include "tObjektTouchfeld.h" // editor/objects
#include "tSatzDialog.h"      // editor/model/dialogs

#include "TDialogObjektBargraf.h" // editor/objects/dialogs
#include "TDialogObjektPlotgraf.h" // editor/objects/dialogs
#include "TFarbauswahlBox.h"      // editor/objects/dialogs
#include "TDialogObjektEinAusgabe.h" // editor/objects/dialogs
#include "TDialogObjektText.h"  // editor/objects/dialogs
#include "tDialogObjektDatum.h" // editor/objects/dialogs
#include "tDialogObjektZeit.h"  // editor/objects/dialogs
#include "TDialogObjektBitmap.h"      // editor/objects/dialogs
#include "TDialogObjektGrafikListe.h" // editor/objects/dialogs
#include "tDialogObjektTextListe.h"   // editor/objects/dialogs
#include "tDialogObjektBenutzer.h"    // editor/objects/dialogs

#include "tOberflaeche.h" // editor/model

#include "tAlarm.h"    // editor/model
#include "dialogs/TDialogVariable.h" // editor/model
#include "tBenutzer.h" // editor/model
#include "tGrafikItem.h"  // editor/model
#include "tGrafikliste.h" // editor/model
#include "tKopf.h"     // editor/model
#include "tMeldung.h"  // editor/model
#include "tProjekt.h"  // editor/model
#include "tSteuerung.h" // editor/model
#include "tTextliste.h" // editor/model
#include "tVariable.h" // editor/model
#include "toptionen.h" // editor/model

#include <QCheckBox>
#include <QSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Demo = QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx");
// The demo's bitmap folder.
const QString DemoBilder = QStringLiteral(QVX_DATA_DIR "/demos/Demo");

void variable(tProjekt &p, const char *name, uint32_t adresse, const char *typ = "Word")
{
    auto v = std::make_unique<tVariable>(QString::fromUtf8(name));
    v->VariablenIndex = uint16_t(p.variablen.size() + 1);
    v->adresse = adresse;
    v->vartype = QString::fromLatin1(typ);
    v->laenge = 2;
    p.variablen.push_back(std::move(v));
}

void alarm(tProjekt &p, const char *text, uint16_t nummer, uint8_t typ)
{
    auto a = std::make_unique<tAlarm>(QString::fromUtf8(text));
    a->AlarmIndex = nummer;
    a->alarmtyp = typ;
    a->bitmaske = 1u << (nummer % 16);
    p.alarme.push_back(std::move(a));
}

void meldung(tProjekt &p, const char *text, uint16_t nummer)
{
    auto m = std::make_unique<tMeldung>(QString::fromUtf8(text));
    m->MeldeNummer = nummer;
    p.meldungen.push_back(std::move(m));
}

void benutzer(tProjekt &p, const char *name, const char *passwort, uint16_t ebene, uint16_t kennung, bool admin)
{
    auto b = std::make_unique<tBenutzer>(QString::fromUtf8(name));
    b->Passwort = QString::fromUtf8(passwort);
    b->Ebene = ebene;
    b->Kennung = kennung;
    b->Admin = admin;
    b->Dauer = 10;
    p.Benutzer.push_back(std::move(b));
}

// A text list by value; its index is its place in the project's lists.
void textliste(tProjekt &p, const char *name, std::initializer_list<std::pair<const char *, uint16_t>> eintraege)
{
    auto t = std::make_unique<tTextliste>();
    t->ListenName = QString::fromUtf8(name);
    t->ListenIndex = uint16_t(p.TextListen.size() + 1);
    t->vergleichsart = true;
    for (const auto &[text, wert] : eintraege) {
        t->TextItems.push_back(std::make_unique<tTextListenItem>());
        t->TextItems.back()->TextString = QString::fromUtf8(text);
        t->TextItems.back()->vergleichswert = wert;
    }
    p.TextListen.push_back(std::move(t));
}

// The demo's picture files, drawn here: a logo and a pump that is off and on.
QString logoZeichnen(const QString &pfad)
{
    QImage bild(96, 40, QImage::Format_RGB32);
    bild.fill(QColor(0x40, 0x80, 0xC0));
    QPainter p(&bild);
    p.fillRect(8, 8, 24, 24, QColor(0xF0, 0xE0, 0x40));
    p.fillRect(40, 8, 48, 8, Qt::white);
    p.fillRect(40, 24, 32, 8, Qt::white);
    p.end();
    bild.save(pfad, "BMP");
    return pfad;
}

QString pumpeZeichnen(const QString &pfad, QColor farbe)
{
    QImage bild(40, 40, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.fillRect(4, 4, 32, 32, Qt::black);
    p.fillRect(8, 8, 24, 24, farbe);
    p.fillRect(16, 0, 8, 4, Qt::black);
    p.end();
    bild.save(pfad, "BMP");
    return pfad;
}

// A graphic list of the pump pictures; saving brings them into the
// bitmap folder.
void grafikliste(tProjekt &p, const TempDir &bilder)
{
    auto g = std::make_unique<tGrafikliste>();
    g->Name = QStringLiteral("Pumpenbild");
    g->breite = 40;
    g->hoehe = 40;
    // A key that sets the pump's bits writes all of them.
    const std::pair<QColor, uint16_t> eintraege[] = {{Qt::gray, 0}, {QColor(0x40, 0xB0, 0x40), 0xFFFF}};
    for (const auto &[farbe, wert] : eintraege) {
        auto item = std::make_unique<tGrafikItem>();
        item->ObjektName = pumpeZeichnen(bilder.file(QStringLiteral("pumpe%1.bmp").arg(wert ? 1 : 0)), farbe);
        item->vergleichswert = wert;
        g->Items.push_back(std::move(item));
    }
    p.Grafiklisten.push_back(std::move(g));
}

// Rows of the demo's variables in the editor's lists.
enum Variable : int {
    Tankfuellstand, Pumpe1, Pumpe2, Temperatur, Dreieck, Sinus, Zaehler, Quittierung, Trendfreigabe, Stoerung,
};
// Rows of its text lists.
enum Textliste : int { Pumpenzustand, Stoerungen };

// The records that the list pages would hold. The demo coupling's process
// moves the words behind the variables: the tank level (111), a triangle
// (116), a sine (512), a counter (514), the pumps' fault number (119) and the
// trend's start bit (118); the pumps (120, 121), the temperature (122) and
// the acknowledge key (123) are the operator's. It raises the alarm bits of
// the transfer block, reads the acknowledge key into the acknowledgement
// register and writes operating messages into the message register.
void saetze(tProjekt &p)
{
    p.Kopfdaten->ProjektName = QStringLiteral("Demo");
    p.Kopfdaten->Autor = QStringLiteral("QVX");
    p.Kopfdaten->info1 = QStringLiteral("Demonstrationsprojekt");
    p.Kopfdaten->startbild = 1;
    // The blocks and registers one after the other, the variables behind them.
    p.TransReadAdr = 0;
    p.TransWriteAdr = 22;
    p.LEDRegAdr = 60;
    p.MelungenAktiv = true;
    p.MeldeRegister = 70;
    p.QBitsReadEnable = true;
    p.QBitsReadAdr = 80;
    // The demo coupling's words are native ones: the runtime takes them as
    // they lie.
    p.Steuerung->ChangeByteInWord = true;
    variable(p, "Tankfuellstand", 111);
    variable(p, "Pumpe1", 120);
    variable(p, "Pumpe2", 121);
    variable(p, "Temperatur", 122);
    variable(p, "Dreieck", 116);
    variable(p, "Sinus", 512, "Integer");
    variable(p, "Zaehler", 514);
    variable(p, "Quittierung", 123);
    variable(p, "Trendfreigabe", 118);
    variable(p, "Stoerung", 119);
    using A = tAlarm;
    alarm(p, "Tank fast voll", 0, A::Dynamisch | A::HistoryKommen | A::HistoryGehen);
    alarm(p, "Pumpe 1 Störung", 1, A::HistoryKommen | A::HistoryGehen);
    alarm(p, "Pumpe 2 Störung", 2, A::HistoryKommen | A::HistoryGehen);
    alarm(p, "Temperatur zu hoch", 3, A::Unterbrechend | A::HistoryKommen | A::HistoryGehen);
    meldung(p, "Anlage gestartet", 1);
    meldung(p, "Pumpe {%1} eingeschaltet", 2);
    textliste(p, "Pumpenzustand", {{"Aus", 0}, {"Läuft", 0xFFFF}});
    textliste(p, "Stoerungen", {{"Keine Störung", 0}, {"Pumpe 1 Störung", 1}, {"Pumpe 2 Störung", 2}});
    benutzer(p, "Admin", "demo", 0, 1, true);
    benutzer(p, "Bediener", "bedienen", 5, 2, false);
}

// Drives the picture editor of a shown main window with the mouse.
class Zeichner {
public:
    explicit Zeichner(THauptFenster &fenster)
        : m_fenster(fenster)
    {
    }
    QWidget *blatt() { return m_fenster.bildEditor()->blatt; }
    void werkzeug(const char *name) { befehlAusloesen(m_fenster.bildEditor(), name); }
    void klicken(QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier) { blattKlicken(blatt(), p, tasten); }
    // The workspace pen and fill that the colour selectors set; new objects
    // take them.
    static void stil(uint32_t stift, uint32_t fuellung, uint32_t breite = 1)
    {
        Oberflaeche->StiftFarbe = stift;
        Oberflaeche->Fuellfarbe = fuellung;
        Oberflaeche->StiftBreite = breite;
    }
    // Places a two-click object.
    void zwei(const char *werkzeugname, QPoint a, QPoint b)
    {
        werkzeug(werkzeugname);
        klicken(a);
        klicken(b);
    }
    void polygon(const std::vector<QPoint> &punkte)
    {
        werkzeug("but_poly");
        for (QPoint p : punkte)
            klicken(p);
        klicken(punkte.front());
    }
    // A static text, a date and a time field, each through its tool and
    // dialog and one click.
    void text(const char *inhalt, QPoint p)
    {
        beimDialog<TDialogObjektText>([inhalt](TDialogObjektText &d) {
            d.Edit1->setText(QString::fromUtf8(inhalt));
            d.okKnopf()->click();
        });
        werkzeug("but_text");
        klicken(p);
    }
    void datum(QPoint p)
    {
        beimDialog<tDialogObjektDatum>([](tDialogObjektDatum &d) { d.okKnopf()->click(); });
        werkzeug("but_dateaus");
        klicken(p);
    }
    void zeit(QPoint p)
    {
        beimDialog<tDialogObjektZeit>([](tDialogObjektZeit &d) { d.okKnopf()->click(); });
        werkzeug("but_clockaus");
        klicken(p);
    }
    // A text list object of list row `liste` on variable row `variable`.
    void textliste(QPoint p, int liste, int variable, bool nurAusgabe = false)
    {
        beimDialog<tDialogObjektTextListe>([=](tDialogObjektTextListe &d) {
            d.Textbox->setCurrentIndex(liste);
            d.VariboxR->setCurrentIndex(variable);
            d.IsOutputOnly->setChecked(nurAusgabe);
            d.okKnopf()->click();
        });
        werkzeug("but_textlist");
        klicken(p);
    }
    // A picture at its own size.
    void bitmap(const QString &datei, QPoint p)
    {
        beimDialog<TDialogObjektBitmap>([datei](TDialogObjektBitmap &d) {
            d.bildWaehlen(datei);
            d.CheckBox1->setChecked(true);
            d.okKnopf()->click();
        });
        werkzeug("but_bitmap");
        klicken(p);
    }
    // The pump picture of the graphic list at the list's size, on variable
    // row `variable`.
    void grafikliste(QPoint p, int variable)
    {
        beimDialog<TDialogObjektGrafikListe>([variable](TDialogObjektGrafikListe &d) {
            d.GrafiklistBox->setCurrentIndex(0);
            d.VariboxR->setCurrentIndex(variable);
            d.CheckBox1->setChecked(true);
            d.CheckBox5->setChecked(true);
            d.okKnopf()->click();
        });
        werkzeug("AdvToolBarButton3");
        klicken(p);
    }
    // A bar graph from 0 to `hoechst` on variable row `variable`, through its
    // dialog and two clicks.
    void bargraf(QPoint a, QPoint b, int variable, int hoechst)
    {
        beimDialog<TDialogObjektBargraf>([=](TDialogObjektBargraf &d) {
            d.Varibox->setCurrentIndex(variable);
            d.Edit1->setText(QString::number(hoechst));
            d.Edit2->setText(QStringLiteral("0"));
            d.okKnopf()->click();
        });
        zwei("but_bargraf", a, b);
    }
    // A trend plot from 0 to `hoechst` of variable row `wert`, run by bit 0
    // of row `status`, with a clock scale below it.
    void plotgraf(QPoint a, QPoint b, int wert, int status, int hoechst)
    {
        beimDialog<TDialogObjektPlotgraf>([=](TDialogObjektPlotgraf &d) {
            d.Varibox->setCurrentIndex(wert);
            d.Varibox1->setCurrentIndex(status);
            d.Edit1->setText(QString::number(hoechst));
            d.Edit2->setText(QStringLiteral("0"));
            d.Scalebox->setCurrentIndex(1);
            emit d.SpeedButton1->activated(0);
            d.okKnopf()->click();
        });
        zwei("but_plotgraf", a, b);
    }
    // An input/output field of a tool on variable `variable` (list row),
    // through its dialog and one click.
    void feld(const char *knopf, int variable, QPoint p)
    {
        beimDialog<TDialogObjektEinAusgabe>([variable](TDialogObjektEinAusgabe &d) {
            d.VariboxIn->setCurrentIndex(variable);
            d.Edit1->setText(QStringLiteral("5"));
            d.okKnopf()->click();
        });
        werkzeug(knopf);
        klicken(p);
    }
    // A user panel with the tool's look, through its dialog and two clicks.
    void benutzer(QPoint a, QPoint b)
    {
        beimDialog<tDialogObjektBenutzer>([](tDialogObjektBenutzer &d) { d.okKnopf()->click(); });
        zwei("AdvToolBarButton6", a, b);
    }
    // A touch area at `p` that calls the picture `ziel`, with a picture on
    // each face. Its file name part and key colour are fixed so the demo
    // file stays the same.
    void touchfeld(QPoint p, const QString &ziel, const QString &normal, const QString &gedrueckt)
    {
        tObjektTouchfeld &t = taste(p, {160, 50}, ziel, 1);
        t.CaptionNHorzPos = t.CaptionPHorzPos = HPRight;
        t.BMPFileNormal = normal;
        t.BMPFilePressed = gedrueckt;
        t.BMPNHorzPos = t.BMPPHorzPos = HPLeft;
        t.FunkCode = tObjektTouchfeld::FunkBild;
        t.FunkPicValue = ziel;
        t.NeuBerechnen();
    }
    // A touch area of `groesse` at `p` with a raised frame and `aufschrift`;
    // its file name part ends in `nummer` and its key colour is fixed so the
    // demo file stays the same. The caller sets the function.
    tObjektTouchfeld &taste(QPoint p, QSize groesse, const QString &aufschrift, int nummer)
    {
        if (BildWerkzeuge::standardTabelle()[20].dialog)
            beimDialog<tSatzDialog>([](tSatzDialog &d) { d.okKnopf()->click(); });
        werkzeug("AdvToolBarButton7");
        klicken(p);
        auto &t = static_cast<tObjektTouchfeld &>(*AktBild->bildobjekte.back());
        t.width = groesse.width();
        t.height = groesse.height();
        t.Frame = frm3D;
        t.CaptionNormal = t.CaptionPressed = aufschrift;
        t.bmpname = QString::number(1000000 + nummer);
        t.transcolor = 0xFF00FF;
        t.NeuBerechnen();
        return t;
    }
    // Marks the objects under the points (Shift adds) and groups them.
    void gruppieren(const std::vector<QPoint> &punkte)
    {
        werkzeug("but_pfeil");
        bool erster = true;
        for (QPoint p : punkte) {
            klicken(p, erster ? Qt::NoModifier : Qt::ShiftModifier);
            erster = false;
        }
        werkzeug("ToolButmakegruppe");
    }

private:
    THauptFenster &m_fenster;
};

// Colours as the system stores them, blue in the high byte.
constexpr uint32_t Schwarz = 0x000000, Weiss = 0xFFFFFF, Blau = 0xC08040, Hellblau = 0xF0D0A0, Gruen = 0x40B040,
                   Grau = 0xC0C0C0, Gelb = 0x40E0F0;

void pumpe(Zeichner &z, int x)
{
    Zeichner::stil(Schwarz, Gruen);
    z.zwei("but_circ", {x + 40, 200}, {x + 70, 230});
    Zeichner::stil(Schwarz, Grau);
    z.zwei("but_rect", {x + 20, 260}, {x + 60, 290});
    Zeichner::stil(Schwarz, Weiss, 3);
    z.zwei("but_line", {x + 40, 230}, {x + 40, 260});
    z.gruppieren({{x + 70, 200}, {x + 20, 275}, {x + 40, 245}});
}

// Touch keys of each function group in a grid of three columns below `oben`,
// each on a variable of the demo where it needs one.
void tasten(Zeichner &z, int oben)
{
    struct Taste {
        const char *aufschrift;
        int32_t funktion;
        const char *wert;
        std::function<void(tObjektTouchfeld &)> mehr;
    };
    using T = tObjektTouchfeld;
    // The counters run from 0 to 100 in steps of 5 and stop there.
    const auto grenzen = [](T &t) {
        t.FunkMinMaxEnabled = true;
        t.FunkCountMax = 100;
        t.FunkCountStop = true;
        t.FunkCountStep = 5;
    };
    const Taste liste[] = {
        {"Übersicht", T::FunkBild, "Übersicht", {}},
        {"Pumpe 1 ein", T::FunkSetzen, "Pumpe1", {}},
        {"Pumpe 1 aus", T::FunkRuecksetzen, "Pumpe1", {}},
        {"Pumpe 2", T::FunkUmschalten, "Pumpe2",
         [](T &t) {
             t.LEDEnable = true;
             t.LEDVariable = QStringLiteral("Pumpe2");
         }},
        {"Temperatur +", T::FunkErhoehen, "Temperatur", grenzen},
        {"Temperatur -", T::FunkVerringern, "Temperatur", grenzen},
        // The demo coupling acknowledges every alarm while this word is set.
        {"Quittieren", T::FunkStatus, "Quittierung", {}},
        // The runtime menu (the log-on first when nobody is logged on).
        {"Menü", T::FunkSonder, "5", {}},
    };
    constexpr int Breite = 160, Hoehe = 50, Abstand = 40;
    int nummer = 2;
    for (const Taste &taste : liste) {
        const int i = nummer - 2;
        const QPoint p(40 + (i % 3) * (Breite + Abstand), oben + (i / 3) * (Hoehe + Abstand / 2));
        T &t = z.taste(p, {Breite, Hoehe}, QString::fromUtf8(taste.aufschrift), nummer++);
        t.FunkCode = taste.funktion;
        const QString wert = QString::fromUtf8(taste.wert);
        if (taste.funktion == T::FunkBild)
            t.FunkPicValue = wert;
        else if (taste.funktion == T::FunkSonder)
            t.FunkFCValue = wert;
        else
            t.FunkVarValue = wert;
        if (taste.mehr)
            taste.mehr(t);
        t.NeuBerechnen();
    }
}

// A label and an output field (or with `eingabe` an input field) of
// variable row `variable` beside it.
void wert(Zeichner &z, const char *name, int variable, QPoint p, bool eingabe = false)
{
    Zeichner::stil(Schwarz, Weiss);
    z.text(name, p);
    z.feld(eingabe ? "but_eingabe" : "but_ausgabe", variable, p + QPoint(110, 0));
}

// The pictures, drawn with the editor's tools. The overview is picture 1, the
// others are numbered from 10 on: there the demo coupling asks every 12
// seconds for the picture after the shown one.
void bilder(THauptFenster &fenster, Zeichner &z, const QString &logo)
{
    struct Bild {
        const char *name;
        int nummer;
        uint32_t farbe;
        std::function<void(Zeichner &)> zeichnen;
    };
    const Bild liste[] = {
        {"Übersicht", 1, 0xFFFFFF,
         [&logo](Zeichner &z) {
             Zeichner::stil(Schwarz, Blau);
             z.zwei("but_rect", {20, 20}, {620, 60});
             Zeichner::stil(Weiss, Blau);
             z.text("Demonstrationsanlage", {80, 32});
             z.datum({420, 32});
             z.zeit({540, 32});
             Zeichner::stil(Schwarz, Hellblau);
             z.zwei("but_rect", {40, 80}, {160, 280});
             Zeichner::stil(Schwarz, Gruen);
             z.bargraf({70, 90}, {130, 270}, Tankfuellstand, 10000);
             wert(z, "Füllstand", Tankfuellstand, {190, 90});
             wert(z, "Dreieck", Dreieck, {190, 125});
             wert(z, "Sinus", Sinus, {190, 160});
             wert(z, "Zähler", Zaehler, {190, 195});
             z.textliste({190, 235}, Stoerungen, Stoerung, true);
             z.bitmap(logo, {520, 80});
             z.benutzer({400, 140}, {620, 170});
             Zeichner::stil(Schwarz, Weiss);
             z.plotgraf({40, 300}, {400, 420}, Tankfuellstand, Trendfreigabe, 10000);
             const QDir ordner = QFileInfo(logo).dir();
             z.touchfeld({440, 300}, QStringLiteral("Pumpen"), ordner.filePath(QStringLiteral("pumpe0.bmp")),
                         ordner.filePath(QStringLiteral("pumpe1.bmp")));
             tObjektTouchfeld &bedienung = z.taste({440, 370}, {160, 50}, QStringLiteral("Bedienung"), 10);
             bedienung.FunkCode = tObjektTouchfeld::FunkBild;
             bedienung.FunkPicValue = QStringLiteral("Bedienung");
             bedienung.NeuBerechnen();
             Zeichner::stil(Schwarz, Weiss);
             z.text("Ab \"Pumpen\" ruft die SPS alle 12 s das nächste Bild auf.", {40, 440});
         }},
        {"Pumpen", 10, 0xF0E0D0,
         [](Zeichner &z) {
             Zeichner::stil(Schwarz, Weiss);
             z.text("Die SPS ruft in 12 s das Bild \"Tank\" auf.", {40, 40});
             pumpe(z, 40);
             pumpe(z, 200);
             Zeichner::stil(Blau, Weiss, 5);
             z.zwei("but_line", {80, 320}, {320, 320});
             Zeichner::stil(Schwarz, Weiss);
             z.textliste({60, 340}, Pumpenzustand, Pumpe1);
             z.textliste({220, 340}, Pumpenzustand, Pumpe2);
             z.grafikliste({400, 200}, Pumpe1);
             z.grafikliste({480, 200}, Pumpe2);
         }},
        {"Tank", 11, 0xD0F0E0,
         [](Zeichner &z) {
             Zeichner::stil(Schwarz, Weiss);
             z.text("Die SPS ruft in 12 s das Bild \"Bedienung\" auf.", {40, 440});
             Zeichner::stil(Schwarz, Hellblau);
             z.zwei("but_rect", {220, 80}, {420, 380});
             Zeichner::stil(Schwarz, Grau);
             z.polygon({{220, 80}, {320, 40}, {420, 80}});
             Zeichner::stil(Schwarz, Gelb);
             z.zwei("but_circ", {320, 230}, {360, 250});
             Zeichner::stil(Schwarz, Gruen);
             z.bargraf({460, 100}, {500, 380}, Tankfuellstand, 10000);
             Zeichner::stil(Schwarz, Weiss);
             z.feld("but_ausgabe", Tankfuellstand, {460, 400});
             z.feld("but_eingabe", Temperatur, {240, 400});
         }},
        {"Bedienung", 12, 0xFFFFFF,
         [](Zeichner &z) {
             // Right of the runtime's alarm symbol in the top left corner.
             Zeichner::stil(Schwarz, Weiss);
             z.textliste({170, 40}, Pumpenzustand, Pumpe1);
             z.grafikliste({280, 30}, Pumpe1);
             z.benutzer({400, 40}, {620, 70});
             tasten(z, 120);
             Zeichner::stil(Schwarz, Weiss);
             z.text("Pumpe 1", {80, 45});
             z.text("Pumpe 2", {80, 350});
             z.textliste({170, 345}, Pumpenzustand, Pumpe2);
             // The keys' set point; the operator may also type it.
             wert(z, "Temperatur", Temperatur, {320, 350}, true);
         }},
    };
    for (const Bild &b : liste) {
        beimDialog<TDialogOptionenBild>([&](TDialogOptionenBild &dialog) {
            dialog.bildname->setText(QString::fromUtf8(b.name));
            dialog.Bildnummer->setValue(b.nummer);
            dialog.AdvToolBarButton1->click();
        });
        fenster.bilderSeite()->TBbildNeu->trigger();
        tProjekt &p = *THauptFenster::projekt();
        auto *bild = static_cast<tBild *>(p.Bilder.back().get());
        bild->hgfarbe = b.farbe;
        bild->zoomfaktor = 1.0;
        fenster.show_bild(bild);
        b.zeichnen(z);
    }
}

QByteArray ohneKopfzeile(QByteArray text)
{
    QList<QByteArray> zeilen = text.split('\n');
    zeilen.removeIf([](const QByteArray &z) { return z.startsWith("-Kopf("); });
    return zeilen.join('\n');
}

} // namespace

TEST(DemoProjekt, TheShippedDemoIsWhatTheEditorDrawsAndSaves)
{
    HauptFensterUmgebung umgebung;
    const toptionen vorher = optionen;
    optionen.FangTyp = 0;
    THauptFenster fenster;
    fenster.resize(1280, 900);
    fenster.show();
    fenster.Neu1->trigger();
    tProjekt &p = *THauptFenster::projekt();
    saetze(p);
    // The pictures come from a folder of their own.
    TempDir aussen;
    grafikliste(p, aussen);
    Zeichner z(fenster);
    bilder(fenster, z, logoZeichnen(aussen.file(QStringLiteral("logo.bmp"))));
    const QString ziel = umgebung.projekte.file(QStringLiteral("Demo.qvx"));
    p.filename = ziel;
    // The second save lists the bitmaps under their paths in the bitmap folder.
    fenster.TB_Save->trigger();
    fenster.TB_Save->trigger();
    ASSERT_FALSE(p.veraendert);
    QFile datei(ziel);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray geschrieben = datei.readAll();
    const QString bilder = umgebung.projekte.file(QStringLiteral("Demo"));
    const QStringList namen = QDir(bilder).entryList(QDir::Files, QDir::Name);
    if (qEnvironmentVariableIntValue("QVX_UPDATE_DEMO") == 1) {
        QFile::remove(Demo);
        ASSERT_TRUE(QFile::copy(ziel, Demo));
        QDir(DemoBilder).removeRecursively();
        QDir().mkpath(DemoBilder);
        for (const QString &name : namen)
            ASSERT_TRUE(QFile::copy(bilder + u'/' + name, DemoBilder + u'/' + name));
    }
    QFile erwartet(Demo);
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
    EXPECT_EQ(ohneKopfzeile(geschrieben), ohneKopfzeile(erwartet.readAll()));
    EXPECT_EQ(namen, QDir(DemoBilder).entryList(QDir::Files, QDir::Name));
    for (const QString &name : namen) {
        QFile a(bilder + u'/' + name), b(DemoBilder + u'/' + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
    optionen = vorher;
    Zeichner::stil(0, 0xFFFFFF);
}

TEST(DemoProjekt, ItsCheckPassesAndItsRecordsAgreeWithEachOther)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    const QString kopie = umgebung.projekte.file(QStringLiteral("Demo.qvx"));
    ASSERT_TRUE(QFile::copy(Demo, kopie));
    QDir().mkpath(umgebung.projekte.file(QStringLiteral("Demo")));
    for (const QString &name : QDir(DemoBilder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(DemoBilder + u'/' + name, umgebung.projekte.file(QStringLiteral("Demo/") + name)));
    fenster.load_projekt(kopie);
    const tProjekt *p = THauptFenster::projekt();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Bilder.size(), 4u);
    QStringList bericht;
    EXPECT_TRUE(THauptFenster::projekt()->ValidCheck(0, [&](int32_t, const QString &t) { bericht << t; }))
        << bericht.join(u'\n').toStdString();
    EXPECT_TRUE(bericht.filter(QStringLiteral("im Bereich")).isEmpty()) << bericht.join(u'\n').toStdString();
    // Operating messages that exist are switched on.
    EXPECT_FALSE(p->meldungen.empty());
    EXPECT_TRUE(p->MelungenAktiv);
    // No variable lies in a transfer block or the LED register.
    for (const auto &v : p->variablen)
        EXPECT_TRUE(TDialogVariable::ueberlappungen(*p, v->adresse, v->laenge).empty()) << v->VariablenName.toStdString();
    // The administrator has the highest level.
    for (const auto &b : p->Benutzer) {
        if (b->Admin) {
            EXPECT_EQ(b->Ebene, 0) << b->Benutzername.toStdString();
        }
    }
    // The operating picture's objects lie apart.
    const auto &bedienung = static_cast<const tBild &>(*p->Bilder.back()).bildobjekte;
    for (size_t i = 0; i < bedienung.size(); ++i) {
        tGrafikobjekt &a = *bedienung[i];
        for (size_t j = i + 1; j < bedienung.size(); ++j) {
            tGrafikobjekt &b = *bedienung[j];
            EXPECT_FALSE(QRectF(a.left, a.top, a.width, a.height).intersects(QRectF(b.left, b.top, b.width, b.height)))
                << a.name().toStdString() << " " << i << " and " << b.name().toStdString() << " " << j;
        }
    }
}
