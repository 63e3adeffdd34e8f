/*
 * Builds and runs the main form, which owns the project, the address master, the main cycle, the
 * PLC transfer, the side ports, the scanner and the communication thread. FormCreate builds them
 * in the order of their dependencies, and FormDestroy releases users before what they use. In
 * between, timers drive the work: Timer1 counts down the screen time, LEDTimer does blinking,
 * drawing, log-off and outputs. Reads from the communication reach the cycle through OnRead, and
 * mouse and key input passes through the form to the picture or the key handling. The handlers
 * share state such as HBAn, HBZaehler, LEDOutVar and FokusObjekt.
 */
#include "TRTMain.h"

#include "ColorValue.h"
#include "DesktopShell.h"
#include "DisplayModes.h"
#include "DisplayPower.h"
#include "Beendigungssignale.h"
#include "Entwicklerwort.h"
#include "Frontplattentasten.h"
#include "GTCUnit.h"
#include "Hauptzyklus.h"
#include "LadeAnzeige.h"
#include "Ladebericht.h"
#include "ListenPanels.h"
#include "Meldungsfenster.h"
#include "ProjektDateiLeser.h"
#include "ProjektLader.h"
#include "BildDateiLeser.h"
#include "RTBildUmgebung.h"
#include "Rounding.h"
#include "Seitenports.h"
#include "TDebugPanel.h"
#include "KeyboardHookProc.h"
#include "Nachtippsperre.h"
#include "Tastenbehandlung.h"
#include "Tastenwiederholung.h"
#include "VirtuelleTaste.h"
#include "TitelZiehen.h"
#include "TKommunikation.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TSettings.h"
#include "SpsBereiche.h"
#include "TzEditObj.h"
#include "CodePage.h"
#include "TComm.h"
#include "TZeichenblatt.h"
#include "teinausobj.h"
#include "plotliste.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tUserList.h"
#include "tadrmaster.h"
#include "tfonts.h"
#include "uGraphicsUtility.h"
#include "udeclare.h"
#include "dialogs/DialogKontext.h"
#include "dialogs/Dialogstapel.h"
#include "dialogs/EigenerDialog.h"
#include "dialogs/Laufzeitfunktionen.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TMessagedialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QWindow>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace qvx::rt {

namespace {

constexpr uint32_t Formfarbe = 0xC0DCF8;
constexpr int TransferblockMs = 1400;
constexpr int HalbsekundeMs = 500;
constexpr int FehlerpanelHoehe = 60;
constexpr int FehlerpanelRand = 20;
constexpr int DebugpanelRand = 2;
constexpr int EmulationBreite = 1280;
constexpr int EmulationHoehe = 800;
constexpr int Farbtiefe = 32;
// Waiting time in FormDestroy between the last zeros sent to the panel and the closing of its
// port.
constexpr auto PanelPause = std::chrono::milliseconds(250);

const QString Basic10 = QStringLiteral("etBasic10_On_KVRA12");
const QString Basic12 = QStringLiteral("etBasic12_On_KVRA12");

// Screen-off countdowns in 100 ms ticks by the setting HB_Timer.
constexpr int32_t Abschaltzeiten[] = {9000, 18000, 36000, 600, 1200, 3000, 6000};

// Without a primary screen the emulation size 1280 x 800 is returned, so callers need no null
// check.
QSize bildschirm()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(EmulationBreite, EmulationHoehe);
}

QString gt(const tSprache *sprache, const LaufzeitText &lt)
{
    return sprache ? sprache->GT(lt) : lt.standardText();
}

} // namespace

TRTMain::TRTMain(const QStringList &argumente, LadeAnzeige *startfenster, QWidget *parent)
    : QWidget(parent)
    , m_argumente(argumente)
    , m_startfenster(startfenster)
{
    setObjectName(QStringLiteral("RTMain"));
    // The hook gets the form only after FormCreate is through, and the destructor takes it away
    // again before FormDestroy, so the hook target is never a half-built or half-released form.
    FormCreate();
    KeyboardHookZiel(this);
}

TRTMain::~TRTMain()
{
    KeyboardHookZiel(nullptr);
    FormDestroy();
}

// ---------------------------------------------------------------- creation

void TRTMain::steuerelementeAnlegen()
{
    PaintBox1 = new TPaintBox(QStringLiteral("PaintBox1"), this);
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    // A mouse event on the background does nothing but wake the screen and restart its countdown.
    auto trigger = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { TriggerHB(); };
    PaintBox1->OnMouseDown = trigger;
    PaintBox1->OnMouseMove = trigger;
    PaintBox1->OnMouseUp = trigger;

    ProzessBild = new TPaintBox(QStringLiteral("ProzessBild"), this);
    ProzessBild->OnMouseDown = [this](auto b, auto s, int x, int y) { ProzessBildMouseDown(b, s, x, y); };
    ProzessBild->OnMouseMove = [this](auto b, auto s, int x, int y) { ProzessBildMouseMove(b, s, x, y); };
    ProzessBild->OnMouseUp = [this](auto b, auto s, int x, int y) { ProzessBildMouseUp(b, s, x, y); };

    ErrorPanel = new QFrame(this);
    ErrorPanel->setObjectName(QStringLiteral("ErrorPanel"));
    ErrorPanel->setFrameShape(QFrame::Box);
    ErrorPanel->setAutoFillBackground(true);
    ErrorPanel->setStyleSheet(QStringLiteral("QFrame#ErrorPanel { background: #FFF0C0; }"));
    auto *spalte = new QVBoxLayout(ErrorPanel);
    spalte->setContentsMargins(4, 2, 4, 2);
    Panel11 = new QLabel(ErrorPanel);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel12 = new QLabel(ErrorPanel);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    Panel12->setWordWrap(true);
    QFont fett = Panel11->font();
    fett.setBold(true);
    Panel11->setFont(fett);
    spalte->addWidget(Panel11);
    spalte->addWidget(Panel12);
    ErrorPanel->hide();
    m_titelzug = std::make_unique<TitelZiehen>(ErrorPanel, Panel11);

    DebugPanel = new TDebugPanel(this);
    tastenAnlegen();

    // Makes a timer that the form owns and that does not run yet. VrTimer1 and LEDTimer are
    // started below; Timer1 and CursorTimer wait for the end of FormCreate, when the project is
    // loaded.
    auto timer = [this](const QString &name, int ms, void (TRTMain::*handler)()) {
        auto *t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    Timer1 = timer(QStringLiteral("Timer1"), 100, &TRTMain::Timer1Timer);
    LEDTimer = timer(QStringLiteral("LEDTimer"), 250, &TRTMain::LEDTimerTimer);
    CursorTimer = timer(QStringLiteral("CursorTimer"), 500, &TRTMain::CursorTimerTimer);
    VrTimer1 = timer(QStringLiteral("VrTimer1"), 100, &TRTMain::VrTimer1Timer);
    VrTimer1->start();
    LEDTimer->start();
}

// A key is created hidden and appears only when PlaceFrontPanelKey gives it a place, so a terminal
// type without an emulated panel shows none.
TNewImageButton *TRTMain::taste(const QString &name, int breite, int hoehe)
{
    auto *button = new TNewImageButton(this);
    button->setObjectName(name);
    button->resize(breite, hoehe);
    button->hide();
    // The design look, which a scheme without colours of its own keeps.
    Frontplattentasten::schemaAnwenden(button, 0);
    return button;
}

// Fills all key pointers first and wires them afterwards through alleTasten, which copies the
// pointers as they are at that moment. The F and S names count from 1, the number keys from 0:
// BtnKeyF[0] is named BtnKeyF1, BtnKeyNum[0] is BtnKeyNum0. A new key must also go into
// alleTasten, or it gets no handlers and HideFrontPanel misses it.
void TRTMain::tastenAnlegen()
{
    for (size_t i = 0; i < BtnKeyF.size(); ++i)
        BtnKeyF[i] = taste(QStringLiteral("BtnKeyF%1").arg(i + 1), 100, 60);
    for (size_t i = 0; i < BtnKeyS.size(); ++i)
        BtnKeyS[i] = taste(QStringLiteral("BtnKeyS%1").arg(i + 1), 60, 100);
    for (size_t i = 0; i < BtnKeyNum.size(); ++i)
        BtnKeyNum[i] = taste(QStringLiteral("BtnKeyNum%1").arg(i), 60, 60);
    struct Name {
        // Address of the member pointer, so that the loop below can store the new button in the
        // member itself.
        TNewImageButton **button;
        const char *name;
    };
    const Name weitere[] = {
        {&BtnKeyWindows, "BtnKeyWindows"}, {&BtnKeyComputer, "BtnKeyComputer"}, {&BtnKeyInfo, "BtnKeyInfo"},
        {&BtnKeyMenue, "BtnKeyMenue"},     {&BtnKeyDelete, "BtnKeyDelete"},     {&BtnKeyHome, "BtnKeyHome"},
        {&BtnKeyShift, "BtnKeyShift"},     {&BtnKeyAlt, "BtnKeyAlt"},           {&BtnKeyControl, "BtnKeyControl"},
        {&BtnKeyNumDot, "BtnKeyNumDot"},   {&BtnKeyNumMinus, "BtnKeyNumMinus"}, {&BtnKeyUp, "BtnKeyUp"},
        {&BtnKeyLeft, "BtnKeyLeft"},       {&BtnKeyRight, "BtnKeyRight"},       {&BtnKeyDown, "BtnKeyDown"},
        {&BtnKeyTab, "BtnKeyTab"},         {&BtnKeyESC, "BtnKeyESC"},           {&BtnKeyEnter, "BtnKeyEnter"},
    };
    for (const Name &n : weitere)
        *n.button = taste(QString::fromLatin1(n.name), 60, 60);
    for (TNewImageButton *button : alleTasten()) {
        // A click on a key must not take the keyboard focus away from where it is.
        button->setFocusPolicy(Qt::NoFocus);
        button->OnMousePress = [this](TNewImageButton *b) { BtnKeyPress(b); };
        button->OnMouseRelaise = [this](TNewImageButton *b) { BtnKeyRelaise(b); };
    }
    for (TNewImageButton *umschalter : {BtnKeyShift, BtnKeyAlt, BtnKeyControl})
        umschalter->setDownEnable(true);
}

QList<TNewImageButton *> TRTMain::alleTasten() const
{
    QList<TNewImageButton *> tasten(BtnKeyF.begin(), BtnKeyF.end());
    tasten << QList<TNewImageButton *>(BtnKeyS.begin(), BtnKeyS.end());
    tasten << QList<TNewImageButton *>(BtnKeyNum.begin(), BtnKeyNum.end());
    tasten << BtnKeyWindows << BtnKeyComputer << BtnKeyInfo << BtnKeyMenue << BtnKeyDelete << BtnKeyHome
           << BtnKeyShift << BtnKeyAlt << BtnKeyControl << BtnKeyNumDot << BtnKeyNumMinus << BtnKeyUp << BtnKeyLeft
           << BtnKeyRight << BtnKeyDown << BtnKeyTab << BtnKeyESC << BtnKeyEnter;
    return tasten;
}

// The steps depend on each other and cannot be swapped freely. The controls come first because
// flaecheAnpassen works on them, the settings before the final language, the address master before
// the transfer and the cycle, and the project before whatever reads its display size or terminal
// type. Without a project file the method returns after step 12: m_kommunikation stays null, and
// Timer1 and CursorTimer are not started.
void TRTMain::FormCreate()
{
    steuerelementeAnlegen();
    // 1. Screen size and colour.
    resize(bildschirm());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorValue::toQColor(Formfarbe));
    setPalette(palette);
    setAutoFillBackground(true);
    Cursortimerrunning = false;
    LEDTimerRunning = false;
    // A hidden form gets no resize event from resize(), so the boxes are sized by a direct call.
    flaecheAnpassen();
    const Laufzeitordner::Ergebnis ordner = Laufzeitordner::vorbereiten();
    // 2. Fonts and language.
    m_fonts = std::make_unique<tfonts>();
    Schriften = m_fonts.get();
    m_sprache = std::make_unique<tSprache>();
    // Provisional language for the time until the settings are read and name the real one.
    m_sprache->setSprache(QStringLiteral("English"));
    // 3. Project and its alarm lists.
    m_projekt = std::make_unique<tProjekt>();
    m_panels = std::make_unique<ListenPanels>(this, m_sprache.get());
    m_panels->alarmeVerbinden(*m_projekt);
    // 4. Settings and their language.
    const SettingsBericht einstellungen = settings_laden(Settings);
    m_sprache->setSprache(Settings.Landessprache);
    if (m_startfenster)
        m_startfenster->setSprache(m_sprache.get());
    m_bericht = std::make_unique<Ladebericht>(m_projekt->BetriebsMeldungen.get(), m_sprache.get());
    m_projekt->BetriebsMeldungen->setSprache(m_sprache.get());
    startproblemeMelden(ordner, einstellungen);
    // 5. Journal.
    m_panels->journalVerbinden(*m_projekt);
    // 6. Screen on.
    TriggerHB();
    // 7. Full screen unless the developer word ends the command line.
    Fullscreen = !Entwicklerwort::gegeben(m_argumente, Entwicklerwort::lesen());
    // 8. Start values.
    move(0, 0);
    _250msSignal = _500msSignal = _1000msSignal = 0;
    OutOutVar = 32;
    IORunning = false;
    TimerRunning = false;
    FokusObjekt = nullptr;
    m_projekt->Bilder.clear();
    // 10. Software timers.
    TransferblockTimer = swtimer_anlegen();
    swtimer_setzen(TransferblockTimer, TransferblockMs);
    HalbsekundenTimer = swtimer_anlegen();
    swtimer_setzen(HalbsekundenTimer, HalbsekundeMs);
    // 11. Address master, with the cycle that works on it.
    m_adrmaster = std::make_unique<tadrmaster>(*m_projekt, m_exchange, Settings);
    m_adrmaster->setSprache(m_sprache.get());
    // The transfer and the cycle need each other. The transfer is built first, the cycle takes it
    // as an argument, and setZyklus closes the circle; until then the transfer has no cycle.
    m_transfer = std::make_unique<SpsBereiche>(*m_projekt, *m_adrmaster, m_exchange, *this, Settings,
                                               TransferblockTimer);
    m_transfer->setSprache(m_sprache.get());
    m_seitenports = std::make_unique<Seitenports>();
    m_zyklus = std::make_unique<Hauptzyklus>(*m_projekt, *m_adrmaster, m_exchange, *this, *m_transfer, Settings);
    m_zyklus->setSprache(m_sprache.get());
    m_transfer->setZyklus(m_zyklus.get());
    m_panels->verbinden(*m_zyklus, *m_transfer);
    m_umgebung = std::make_unique<RTBildUmgebung>(*m_projekt, *m_zyklus, *m_transfer, _500msSignal);
    m_umgebung->setSprache(m_sprache.get());
    m_umgebung->setVariablen(m_adrmaster.get());
    m_umgebung->setHauptform(this);
    m_tasten = std::make_unique<Tastenbehandlung>(*this);
    m_nachtippsperre = std::make_unique<Nachtippsperre>();
    // The callback ends in m_tasten by way of tasteAusfuehren, which is why m_tasten is built
    // before it.
    m_wiederholung = std::make_unique<Tastenwiederholung>(
        Tastenwiederholung::systemTastatur(),
        [this](Tastenwiederholung::Art art, const Tastenwiederholung::Taste &taste) { tasteAusfuehren(art, taste); });
    m_projekt->Benutzer->setSprache(m_sprache.get());
    m_projekt->Benutzer->Meldung = [](const QString &kopf, const QString &text) {
        TMessagedialog::zeigen(0, kopf, text);
    };
    // 12. Project and pictures.
    projekt_laden();
    if (m_abgebrochen)
        return;
    // 13. Emulated front panel.
    Terminaltyp = m_projekt->terminaltyp;
    FrontPanelNeu();
    // 14. Debug panel.
    DebugPanel->verbinden({&m_exchange, m_projekt.get(), m_zyklus.get(), &Settings, m_sprache.get(),
                           [this] { return HBZaehler; }, {}});
    DebugPanel->move(m_projekt->displaydimx - DebugPanel->width() - DebugpanelRand, DebugpanelRand);
    // No communication object exists yet, so debugpanelSchalten cannot pass on the trace state
    // here. Step 15 does that itself.
    debugpanelSchalten(Settings.DebugMode);
    // 15. Communication thread, not yet running.
    m_kommunikation = std::make_unique<TKommunikation>(m_exchange, PlcLinkConfig::aus(*m_projekt, Settings),
                                                       m_projekt->BetriebsMeldungen.get(), m_sprache.get());
    connect(m_kommunikation.get(), &TKommunikation::OnRead, this, &TRTMain::OnRead);
    connect(m_kommunikation.get(), &TKommunikation::OnDebug, this, &TRTMain::ComTaskDebug);
    m_kommunikation->setTraceCollected(debugpanelSichtbar());
    // 16. The start picture's values, drawn once.
    daten_holen();
    // 17. Side ports.
    m_seitenports->IOPortOpen(Seitenports::PanelPort);
    KeyTableState = 1;
    IOSendOutVar();
    BarPortOpen(Settings.ScannerPortNr);
    // 18. Timers.
    CursorTimer->start();
    Timer1->start();
    LEDTimer->start();
    keydownstate = false;
    // 19. Full screen or window; 20. the list panels over the client area.
    bildschirmEinrichten();
    m_panels->platzieren(rect());
    if (!m_ordnerfehler.isEmpty())
        ordnerfehlerZeigen();
    // 21. The thread runs.
    m_kommunikation->Resume();
    // Deferred to the event loop, so the report window opens after the constructor has returned
    // and not inside it.
    QTimer::singleShot(0, this, &TRTMain::ladeberichtZeigen);
}

// Font faults and rejected entries go into the report one by one, then the settings. If the folder
// itself failed, its text is also kept in m_ordnerfehler. While that is not empty, FormCreate
// brings up the error panel and fehlerpanelVerbergen shows it again instead of hiding it.
void TRTMain::startproblemeMelden(const Laufzeitordner::Ergebnis &ordner, const SettingsBericht &einstellungen)
{
    for (const QString &problem : m_fonts->probleme + ordner.abgewiesen)
        m_bericht->melden(problem);
    einstellungenMelden(einstellungen);
    if (ordner.ok())
        return;
    // The placeholders are filled one after the other: this call puts in the folder, the next one
    // the reason.
    QString text = prozent_text_einsetzen(gt(m_sprache.get(), LaufzeitTexte::T20611), ordner.ordner);
    m_ordnerfehler = prozent_text_einsetzen(text, ordner.grund);
    m_bericht->melden(m_ordnerfehler);
}

// Example with 11 invalid lines: the first 8 are named, rest is 11 - 8 = 3 and follows as a count.
// With 8 or fewer, rest is 0 and no count is added; with none, nothing is reported.
void TRTMain::einstellungenMelden(const SettingsBericht &einstellungen)
{
    if (einstellungen.ungueltig.isEmpty())
        return;
    // A journal entry holds a few names; the rest are counted.
    constexpr int Hoechstens = 8;
    QStringList felder;
    for (const int zeile : einstellungen.ungueltig.mid(0, Hoechstens))
        felder << settings_feldname(zeile);
    QString liste = felder.join(QStringLiteral(", "));
    if (const qsizetype rest = einstellungen.ungueltig.size() - felder.size(); rest > 0)
        liste += QLatin1Char(' ') + prozent_zahl_einsetzen(gt(m_sprache.get(), LaufzeitTexte::T20610), 0, 0, double(rest));
    const QString text = prozent_text_einsetzen(gt(m_sprache.get(), LaufzeitTexte::T20716),
                                                QFileInfo(settings_datei()).fileName());
    m_bericht->melden(prozent_text_einsetzen(text, liste));
}

void TRTMain::ladeberichtZeigen()
{
    if (m_bericht && !m_bericht->leer())
        Meldungsfenster::instance().zeigen(Meldungsfenster::Art::Warnung, gt(m_sprache.get(), LaufzeitTexte::T5007),
                                           m_bericht->text(), this);
}

bool TRTMain::emuliert() const
{
    return Terminaltyp == Basic10 || Terminaltyp == Basic12;
}

// Needs the loaded project, since the terminal type and the display size decide the form's size.
// The closing flaecheAnpassen is there because a hidden form gets no resize event yet.
void TRTMain::bildschirmEinrichten()
{
    const QList<QWidget *> steuerelemente{this, ProzessBild, DebugPanel, ErrorPanel};
    for (QWidget *w : steuerelemente)
        w->setCursor(Fullscreen ? Qt::BlankCursor : Qt::ArrowCursor);
    m_panels->cursorZeigen(!Fullscreen);
    if (Fullscreen)
        vollbildEinrichten();
    else
        fensterEinrichten();
    flaecheAnpassen();
}

void TRTMain::vollbildEinrichten()
{
    // Changing the window flags hides a visible widget in Qt, so the form has to be shown
    // afterwards; anzeigen does that in the matching mode.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    move(0, 0);
    // An emulated panel keeps the desktop's resolution. Otherwise the mode is changed first and
    // the screen size read after it, so the form takes the new size. If the change fails, the form
    // fills the screen as it is.
    if (!emuliert())
        ChangeResolution(m_projekt->displaydimx, m_projekt->displaydimy, Farbtiefe);
    resize(bildschirm());
}

void TRTMain::fensterEinrichten()
{
    setWindowFlags(Qt::Window);
    // 1280 x 800 holds the whole emulated panel: BtnKeyEnter in the lower right corner begins at
    // 1189, 722 and measures 60 x 60, so it ends at 1249, 782. In the other branch a project
    // without a display size still yields a window of at least 1 x 1.
    if (emuliert())
        resize(EmulationBreite, EmulationHoehe);
    else
        resize(std::max(m_projekt->displaydimx, 1), std::max(m_projekt->displaydimy, 1));
}

void TRTMain::anzeigen()
{
    if (Fullscreen)
        showFullScreen();
    else
        show();
}

void TRTMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    flaecheAnpassen();
}

// Reached from resizeEvent and by direct calls while the form is hidden. It does nothing until the
// controls exist. Without an emulated panel ProzessBild fills the form; once m_layout is set, it
// keeps the frame that LayoutFrontPanel gave it.
void TRTMain::flaecheAnpassen()
{
    if (!PaintBox1)
        return;
    PaintBox1->setGeometry(rect());
    PaintBox1->bildAnpassen();
    if (!m_layout)
        ProzessBild->setGeometry(rect());
    ProzessBild->bildAnpassen();
    // A new image of the box is black: the current picture goes on it at once.
    ProzessBildPaint();
    // ProzessBildPaint requests only the region the sheet reports, but a new image has to be shown
    // whole.
    ProzessBild->update();
    if (m_panels)
        m_panels->platzieren(rect());
}

// Returns false silently if the display does not offer the mode. The message appears only when an
// offered mode could not be set.
bool TRTMain::ChangeResolution(int breite, int hoehe, int bitsProPixel)
{
    DisplayModes &anzeige = DisplayModes::instance();
    const DisplayMode gewuenscht{breite, hoehe, bitsProPixel};
    if (!anzeige.modes().contains(gewuenscht))
        return false;
    QString fehler;
    if (anzeige.change(gewuenscht, &fehler) == DisplayModes::Change::Done)
        return true;
    Meldungsfenster::instance().zeigen(Meldungsfenster::Art::Ohne, QString(),
                                       QStringLiteral("Bildschirm unterstützt diese Auflösung nicht"));
    return false;
}

// ---------------------------------------------------------------- front panel

void TRTMain::FrontPanelNeu()
{
    // All keys are hidden first because the Basic10 layout places neither BtnKeyF13 to BtnKeyF16
    // nor BtnKeyS11 and BtnKeyS12; they would stay visible after a Basic12 layout. Any other
    // terminal type ends here without keys.
    HideFrontPanel();
    if (Terminaltyp == Basic12)
        LayoutFrontPanel(LayoutBasic12);
    else if (Terminaltyp == Basic10)
        LayoutFrontPanel(LayoutBasic10);
}

void TRTMain::HideFrontPanel()
{
    for (TNewImageButton *button : alleTasten())
        button->hide();
}

// The scheme is read from Settings at each placing, so another call of FrontPanelNeu is enough to
// show a changed scheme.
void TRTMain::PlaceFrontPanelKey(TNewImageButton *button, int left, int top)
{
    if (!button)
        return;
    button->move(left, top);
    button->show();
    Frontplattentasten::schemaAnwenden(button, Settings.EmulationKeysScheme);
}

// Places the keys at fixed pixel positions; an unknown layout changes nothing. The F keys stand in
// columns with a step of 77. On Basic10, F1 to F6 are on the left (95, 172 and so on to 480) and
// F7 to F12 on the right. On Basic12, F1 to F8 fill the left column from 55 to 594 and F9 to F16
// the right one.
void TRTMain::LayoutFrontPanel(int layout)
{
    if (layout != LayoutBasic10 && layout != LayoutBasic12)
        return;
    const bool b10 = layout == LayoutBasic10;
    // From now on flaecheAnpassen no longer stretches ProzessBild over the whole form.
    m_layout = true;
    ProzessBild->setGeometry(b10 ? QRect(151, 80, 640, 480) : QRect(122, 54, 800, 600));
    ProzessBild->bildAnpassen();
    ProzessBildPaint();
    ProzessBild->update();
    // The LED positions of all keys are reset before Basic10 moves those of BtnKeyF7 and BtnKeyF8
    // to the right, so a change of layout leaves no old position behind.
    for (TNewImageButton *button : alleTasten()) {
        button->setLEDHorzPos(TNewImageButton::hpLeft);
        button->setLEDVertPos(TNewImageButton::vpTop);
    }
    for (int i = 0; i < 6; ++i)
        PlaceFrontPanelKey(BtnKeyF[size_t(i)], b10 ? 41 : 16, (b10 ? 95 : 55) + 77 * i);
    PlaceFrontPanelKey(BtnKeyF[6], b10 ? 801 : 16, b10 ? 95 : 517);
    PlaceFrontPanelKey(BtnKeyF[7], b10 ? 801 : 16, b10 ? 172 : 594);
    if (b10) {
        BtnKeyF[6]->setLEDHorzPos(TNewImageButton::hpRight);
        BtnKeyF[7]->setLEDHorzPos(TNewImageButton::hpRight);
    }
    for (int i = 0; i < 4; ++i)
        PlaceFrontPanelKey(BtnKeyF[size_t(8 + i)], b10 ? 801 : 930, (b10 ? 249 : 55) + 77 * i);
    for (int i = 0; i < 4 && !b10; ++i)
        PlaceFrontPanelKey(BtnKeyF[size_t(12 + i)], 930, 363 + 77 * i);
    // The row steps by 62 pixels on Basic10 and by 67 on Basic12. The two further keys of Basic12
    // continue it: 122 + 67 * 10 = 792 and 122 + 67 * 11 = 859.
    for (int i = 0; i < 10; ++i)
        PlaceFrontPanelKey(BtnKeyS[size_t(i)], b10 ? 160 + 62 * i : 122 + 67 * i, b10 ? 570 : 662);
    if (!b10) {
        PlaceFrontPanelKey(BtnKeyS[10], 792, 662);
        PlaceFrontPanelKey(BtnKeyS[11], 859, 662);
    }
    struct Platz {
        TNewImageButton *button;
        int left, top;
    };
    // These keys have the same place on both layouts.
    const Platz gemeinsam[] = {
        {BtnKeyWindows, 1057, 22},  {BtnKeyComputer, 1123, 22}, {BtnKeyInfo, 1189, 22},   {BtnKeyMenue, 1057, 88},
        {BtnKeyDelete, 1123, 88},   {BtnKeyHome, 1189, 88},     {BtnKeyShift, 1057, 154}, {BtnKeyAlt, 1123, 154},
        {BtnKeyControl, 1189, 154}, {BtnKeyNum[7], 1057, 234},  {BtnKeyNum[8], 1123, 234}, {BtnKeyNum[9], 1189, 234},
        {BtnKeyNum[4], 1057, 300},  {BtnKeyNum[5], 1123, 300},  {BtnKeyNum[6], 1189, 300}, {BtnKeyNum[1], 1057, 366},
        {BtnKeyNum[2], 1123, 366},  {BtnKeyNum[3], 1189, 366},  {BtnKeyNum[0], 1057, 432}, {BtnKeyNumDot, 1123, 432},
        {BtnKeyNumMinus, 1189, 432}, {BtnKeyUp, 1123, 510},     {BtnKeyLeft, 1057, 573},  {BtnKeyRight, 1189, 573},
        {BtnKeyDown, 1123, 639},    {BtnKeyTab, 991, 722},      {BtnKeyESC, 1057, 722},   {BtnKeyEnter, 1189, 722},
    };
    for (const Platz &p : gemeinsam)
        PlaceFrontPanelKey(p.button, p.left, p.top);
}

// ---------------------------------------------------------------- project and pictures

void TRTMain::projekt_laden()
{
    // The environment holds the report only during the load; the pointer is taken back directly
    // afterwards.
    m_umgebung->setLadebericht(m_bericht.get());
    // The image pointer stays valid through a change of size, because TPaintBox assigns a new
    // content to the same QImage object.
    ProjektLader lader(*m_projekt, *m_adrmaster, *m_zyklus, Settings, *m_bericht, m_startfenster, ProzessBild->bild());
    const ProjektLader::Ergebnis ergebnis = lader.projekt_laden();
    m_umgebung->setLadebericht(nullptr);
    if (m_startfenster)
        m_startfenster->setSprache(nullptr);
    m_startfenster = nullptr;  // the start window is released after the creation
    if (ergebnis == ProjektLader::Ergebnis::KeineProjektdatei) {
        Meldungsfenster::instance().zeigen(Meldungsfenster::Art::Ohne, QStringLiteral("Error"),
                                           QStringLiteral("QVX-Zorv-Runtime cannot start - no project file found"));
        // Makes FormCreate stop before the front panel and the communication are set up.
        m_abgebrochen = true;
    }
}

void TRTMain::MeldungInsertVonProjekt(uint16_t nummer, const QString &text)
{
    ProjektDateiLeser::MeldungInsertVonProjekt(*m_projekt, nummer, text);
}

// Once the creation is over m_startfenster is null, and the reader then works without a start
// window.
int TRTMain::BildLaden(int BildNummer)
{
    BildDateiLeser leser(*m_projekt, *m_bericht, m_startfenster, ProzessBild->bild());
    return leser.BildLaden(BildNummer);
}

// ---------------------------------------------------------------- main cycle

void TRTMain::OnRead(const PlcReadEvent &event)
{
    // Without a cycle object the read is dropped.
    if (m_zyklus)
        m_zyklus->OnRead(event);
}

// This method and the forwarders after it use m_zyklus without a test. They may be called only
// from step 11 of FormCreate until FormDestroy releases the cycle.
void TRTMain::daten_holen()
{
    m_zyklus->daten_holen();
}

void TRTMain::_main()
{
    m_zyklus->_main();
}

void TRTMain::first_eingabe()
{
    m_zyklus->first_eingabe();
}

void TRTMain::ActivateBild()
{
    m_zyklus->ActivateBild();
}

void TRTMain::DeActivateBild()
{
    m_zyklus->DeActivateBild();
}

int TRTMain::GetBildObjektIndex(int Bildnummer) const
{
    return m_zyklus->GetBildObjektIndex(Bildnummer);
}

bool TRTMain::bild_vorhanden(int bildnummer) const
{
    return m_zyklus->bild_vorhanden(bildnummer);
}

void TRTMain::NeueBildnummerholen()
{
    m_zyklus->NeueBildnummerholen();
}

// Functions 2 to 4 open the form's own list panels; other numbers go to Laufzeitfunktionen with a
// new context. After function 5 the front panel is laid out again, which picks up a changed key
// scheme from Settings.
void TRTMain::Laufzeitfunktion(int nummer)
{
    switch (nummer) {
    case 2:
        m_panels->ShowAlarmPanel();
        break;
    case 3:
        m_panels->ShowHistoryPanel();
        break;
    case 4:
        m_panels->ShowMeldungPanel();
        break;
    case 5:
        Laufzeitfunktionen::ausfuehren(dialogKontext(), nummer);
        FrontPanelNeu();
        break;
    default:
        Laufzeitfunktionen::ausfuehren(dialogKontext(), nummer);
        break;
    }
}

// Gives the dialogs access to the form through callbacks. They capture this and read the members
// when called, so they work on the state of that moment, and the context must not outlive the
// form. m_kommunikation is tested because it exists only from step 15 of FormCreate on.
DialogKontext TRTMain::dialogKontext()
{
    DialogKontext k;
    k.hauptform = this;
    k.projekt = m_projekt.get();
    k.sprache = m_sprache.get();
    k.KennungSenden = [this] { m_transfer->Benutzerkennung_senden(); };
    // A start picture number without a picture leaves the current picture on show.
    k.Startbild = [this] {
        if (m_zyklus->bild_vorhanden(m_projekt->startbild))
            m_zyklus->bildWechseln(m_projekt->startbild);
    };
    k.Menue = [this] { EigenerDialog<TEinstellungForm>(dialogKontext())->exec(); };
    k.Schliessen = [this] { beenden(); };
    // The thread goes first, then three timers. VrTimer1 is left running, so the debug panel is
    // still updated.
    k.ThreadUndTimerBeenden = [this] {
        if (m_kommunikation)
            m_kommunikation->Terminate();
        for (QTimer *t : {Timer1, CursorTimer, LEDTimer})
            t->stop();
    };
    // Sends zeros but leaves LEDOutVar alone: as long as LEDTimer runs, its next tick sends the
    // real state again.
    k.LedsAus = [this] { m_seitenports->IOSendLedVar(0); };
    k.DebugpanelSchalten = [this](bool an) { debugpanelSchalten(an); };
    k.Neuverbinden = [this] {
        if (m_kommunikation)
            m_kommunikation->reconnect(PlcLinkConfig::aus(*m_projekt, Settings));
    };
    // Bytes that the newly opened port already holds are thrown away together with a half-read
    // barcode.
    k.ScannerOeffnen = [this](int port) {
        BarPortOpen(port);
        scannerLeeren();
    };
    return k;
}

void TRTMain::ComTaskDebug(const QString &text)
{
    DebugPanel->ComTaskDebug(text);
}

// ---------------------------------------------------------------- mouse on the picture

QPoint TRTMain::bildpunkt(int x, int y) const
{
    // With StretchDraw a mouse position is scaled back from the box to the project's display size.
    // Example: a box width of 1600 and displaydimx 800 give fx = 2, and x = 500 becomes 250.
    // Without stretching, or if one of the sizes is not positive, the point passes unchanged,
    // which also rules out a division by zero.
    const int breite = ProzessBild->width();
    const int hoehe = ProzessBild->height();
    if (!Settings.StretchDraw || breite <= 0 || hoehe <= 0 || m_projekt->displaydimx <= 0 ||
        m_projekt->displaydimy <= 0)
        return {x, y};
    const double fx = double(breite) / m_projekt->displaydimx;
    const double fy = double(hoehe) / m_projekt->displaydimy;
    return {Rounding::halfEven32(x / fx), Rounding::halfEven32(y / fy)};
}

// Common path of the three mouse events. A press or a release also triggers the log-off ticker and
// redraws the picture at once; a move does neither, and its changes show with the next LEDTimer
// tick.
void TRTMain::mausZumBild(bool druckOderLoslassen, int x, int y,
                          const std::function<void(TZeichenblatt &, const QPoint &)> &weitergeben)
{
    // While the screen is off a touch only switches it on.
    if (HBAn) {
        if (druckOderLoslassen)
            m_projekt->Benutzer->TriggerLogoutTicker();
        if (tBildItem *bild = m_zyklus->aktuellesBild())
            weitergeben(*bild->blatt, bildpunkt(x, y));
        if (druckOderLoslassen)
            ProzessBildPaint();
    }
    // Has to come last: TriggerHB sets HBAn, so a call before the test would let the waking touch
    // through to the picture.
    TriggerHB();
}

void TRTMain::ProzessBildMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    mausZumBild(true, x, y, [&](TZeichenblatt &blatt, const QPoint &p) { blatt.HMouseDown(button, shift, p.x(), p.y()); });
}

void TRTMain::ProzessBildMouseMove(Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y)
{
    mausZumBild(false, x, y, [&](TZeichenblatt &blatt, const QPoint &p) { blatt.HMouseMove(shift, p.x(), p.y()); });
}

void TRTMain::ProzessBildMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    mausZumBild(true, x, y, [&](TZeichenblatt &blatt, const QPoint &p) { blatt.HMouseUp(button, shift, p.x(), p.y()); });
}

// Draws the current sheet and requests a repaint of just the region it reports. It may be called
// before the cycle exists and after it is released; then it only repaints the box with the image
// it has.
void TRTMain::ProzessBildPaint()
{
    tBildItem *bild = m_zyklus ? m_zyklus->aktuellesBild() : nullptr;
    if (!bild) {
        ProzessBild->update();
        return;
    }
    bild->blatt->Zeigen();
    prozessbildAusgeben(bild->blatt->Ausgabebereich());
}

void TRTMain::PaintBox1Paint()
{
    QImage *bild = PaintBox1->bild();
    // The fill depends on the size only: an image that holds it keeps it.
    if (bild->isNull() || (bild->cacheKey() == m_hintergrundBild && bild->size() == m_hintergrundGroesse))
        return;
    {
        // The inner block ends the painter before the cache key is read. Painting changes the key,
        // so the stored one must be that of the finished image. A new image from bildAnpassen has
        // another key and is therefore filled again.
        QPainter painter(bild);
        GradientRect(painter, 15, 0xFF0072E5, 0xFF70675B, 0, 0, 0, 0, 0, int16_t(bild->width()),
                     int16_t(bild->height()));
    }
    m_hintergrundBild = bild->cacheKey();
    m_hintergrundGroesse = bild->size();
}

// ---------------------------------------------------------------- timers

void TRTMain::TriggerHB()
{
    // Wakes the screen and restarts the countdown. HB_Timer is an index into Abschaltzeiten: 3
    // gives 600 ticks of 100 ms, which is one minute, and 0 gives 9000 ticks, which is 15 minutes.
    // An index outside the table leaves the countdown as it is, although HBAn is still set.
    HBAn = true;
    const int32_t zeit = Settings.HB_Timer;
    if (zeit >= 0 && size_t(zeit) < std::size(Abschaltzeiten))
        HBZaehler = Abschaltzeiten[size_t(zeit)];
}

void TRTMain::Timer1Timer()
{
    if (!m_projekt || !m_projekt->loaded)
        return;
    // Counted before the re-entry test, so no tick is lost while an outer call is still busy. The
    // count stops at 0, and with HB_Owner 0 it rests, as the screen then stays on anyway.
    if (Settings.HB_Owner != 0 && HBZaehler > 0)
        --HBZaehler;
    if (TimerRunning)
        return;
    TimerRunning = true;
    // Clears the flag on every way out, an exception included. Otherwise later ticks would return
    // at the test above for good.
    const auto freigeben = qScopeGuard([this] { TimerRunning = false; });
    // PLCBildIst is 0 while PanelZustand is not 0, otherwise the number of the current picture.
    m_zyklus->PLCBildIst = static_cast<uint16_t>(m_zyklus->PanelZustand != 0 ? 0 : m_zyklus->AktBildNummer);
    // The software timers are ticked only here, so they rest until the project is loaded.
    swtimer_tick();
}

// Periodic work every 250 ms, in an order that matters: scanner input and log-off come before the
// drawing, and the screen state and blink signals are renewed before infoLed and the outputs use
// them. An open dialog stops the blinking focus and the drawing, but not the scanner, the log-off,
// the PLC block or the LEDs. A tick that arrives through a nested event loop returns at once.
void TRTMain::LEDTimerTimer()
{
    if (LEDTimerRunning || !m_zyklus)
        return;
    LEDTimerRunning = true;
    const auto freigeben = qScopeGuard([this] { LEDTimerRunning = false; });
    if (BarOpen)
        BarcodeLesen();
    if (!DialogOffen)
        fokusBlinken();
    // The time runs out in a dialog of the form's keys too: the log-off
    // closes what its user opened there.
    automatischAbmelden();
    if (!DialogOffen) {
        // What a closed dialog changed (settings, language) may show anywhere.
        if (m_dialogWarOffen && m_zyklus->aktuellesBild())
            m_zyklus->aktuellesBild()->blatt->UpDate();
        ProzessBildPaint();
    }
    // Remembered for the next tick, so that the full redraw after a closed dialog happens just
    // once.
    m_dialogWarOffen = DialogOffen;
    // The block to the PLC is due every 1400 ms whether or not a read brings
    // a main cycle (a serial master reports only new values).
    if (m_projekt && m_projekt->loaded)
        m_transfer->transferblock();
    // The signals of the last tick are saved before blinksignaleWeiter changes them; it finds the
    // rising edges by comparing old and new.
    s250 = _250msSignal;
    s500 = _500msSignal;
    S1000 = _1000msSignal;
    bildschirmRegel();
    blinksignaleWeiter();
    SetI_LED(infoLed());
    titelSetzen();
    bildschirmSchalten();
    ledsAusgeben();
}

void TRTMain::fokusBlinken()
{
    if (!FokusObjekt)
        return;
    FokusObjekt->flipCursor();
    FokusObjekt->flipFocus();
}

// Acts only for a logged-on user with AutoLogout whose log-off time has fallen below 1.
void TRTMain::automatischAbmelden()
{
    const tUserList &benutzer = *m_projekt->Benutzer;
    const tUserItem *angemeldet = benutzer.CurrentUser;
    if (angemeldet && angemeldet->AutoLogout && benutzer.GetLogoutTime() < 1)
        m_transfer->automatischAbmelden();
}

// HB_Owner decides what switches the screen: 0 keeps it on, 1 follows the countdown, 2 follows it
// only while the PLC gives its release. Without that release, and for other values, HBAn keeps its
// last state, so a touch can still wake the screen through TriggerHB.
void TRTMain::bildschirmRegel()
{
    switch (Settings.HB_Owner) {
    case 0:
        HBAn = true;
        break;
    case 1:
        HBAn = HBZaehler > 0;
        break;
    case 2:
        if (m_transfer->PLCBildschirmFreigabe)
            HBAn = HBZaehler > 0;
        break;
    default:
        break;
    }
}

// Divides the 250 ms tick: each slower signal toggles on the rising edge of the next faster one.
// Starting from zero, tick 1 sets all three, tick 3 clears _500msSignal, and tick 5 sets it again
// and clears _1000msSignal. They thus toggle every 250, 500 and 1000 ms.
void TRTMain::blinksignaleWeiter()
{
    _250msSignal = ~_250msSignal;
    if (_250msSignal && !s250)
        _500msSignal = ~_500msSignal;
    if (_500msSignal && !s500)
        _1000msSignal = ~_1000msSignal;
}

// Blinks while alarms are present; two short flashes every 2 s while the screen is off.
bool TRTMain::infoLed() const
{
    return (m_transfer->AlarmVorhanden() && _500msSignal) || (!HBAn && _1000msSignal && _250msSignal);
}

void TRTMain::titelSetzen()
{
    // HBZaehler counts tenths of a second, so 9000 is shown as 900.
    setWindowTitle(QStringLiteral("Zeit bis Bildabschaltung =") + int_zu_text_breite(HBZaehler / 10, 5) +
                   QStringLiteral(" Sekunden") + QStringLiteral(" | Bildnummer = ") +
                   QString::number(m_zyklus->AktBildNummer));
}

// The display follows the screen state once per change; where it cannot be
// switched it simply stays on.
void TRTMain::bildschirmSchalten()
{
    if (HBAn == m_anzeigeAn)
        return;
    // Stored before the switching and whatever its result, so a display that cannot be switched is
    // not tried again at each tick.
    m_anzeigeAn = HBAn;
    DisplayPower &anzeige = DisplayPower::instance();
    if (HBAn)
        anzeige.displayOn(nullptr);
    else
        anzeige.displayOff(nullptr);
}

void TRTMain::ledsAusgeben()
{
    // During the on phase of _500msSignal a flash bit inverts the steady bit of the same lamp.
    // With PLCLEDSetOn 0b0011 and PLCLEDSetFl 0b0110 the XOR below gives 0b0101 in that phase and
    // 0b0011 in the other, so bits 1 and 2 blink in turn while bit 0 stays lit.
    const uint16_t blinken = _500msSignal ? m_transfer->PLCLEDSetFl : 0;
    // Only the lower 16 bits come from the PLC. Bit 16, which SetI_LED has just set or cleared,
    // must survive.
    LEDOutVar = (LEDOutVar & ~0xFFFFu) | uint16_t(m_transfer->PLCLEDSetOn ^ blinken);
    DebugPanel->LEDsSetzen(LEDOutVar);
    IOSendLedVar();
    // Bit 0 belongs to BtnKeyF1, bit 1 to BtnKeyF2 and so on.
    for (size_t i = 0; i < BtnKeyF.size(); ++i)
        BtnKeyF[i]->setLEDState((LEDOutVar >> i) & 1u);
    BtnKeyInfo->setLEDState((LEDOutVar >> 16) & 1u);
}

void TRTMain::CursorTimerTimer()
{
    if (Cursortimerrunning)
        return;
    Cursortimerrunning = true;
    const auto freigeben = qScopeGuard([this] { Cursortimerrunning = false; });
    plotliste_aktualisieren(m_adrmaster.get());
}

void TRTMain::VrTimer1Timer()
{
    DebugPanel->DebugUpdate();
}

// ---------------------------------------------------------------- I/O and LED panel

void TRTMain::IOSendLedVar()
{
    m_seitenports->IOSendLedVar(LEDOutVar);
}

void TRTMain::IOSendOutVar()
{
    m_seitenports->IOSendOutVar(OutOutVar, KeyTableState);
}

// Replaces the lower 16 bits and sends at once. The next LEDTimer tick computes them anew from the
// PLC's values.
void TRTMain::Set_LED(uint16_t value)
{
    LEDOutVar = (LEDOutVar & ~0xFFFFu) | value;
    IOSendLedVar();
}

// Touches only bit 16 and sends nothing; in LEDTimerTimer the sending follows with ledsAusgeben.
void TRTMain::SetI_LED(bool on)
{
    constexpr uint32_t ILed = 1u << 16;
    LEDOutVar = on ? LEDOutVar | ILed : LEDOutVar & ~ILed;
}

// ---------------------------------------------------------------- HauptformDienste

bool TRTMain::listenpanelSichtbar() const
{
    // The panels exist only from step 3 of FormCreate on, hence the test here and in the next two
    // methods.
    return m_panels && m_panels->sichtbar();
}

void TRTMain::listenpanelsNachVorne()
{
    if (m_panels)
        m_panels->nachVorne();
}

void TRTMain::alarmpanelZeigen(bool an)
{
    if (m_panels)
        m_panels->alarmpanelZeigen(an);
}

bool TRTMain::debugpanelSichtbar() const
{
    return DebugPanel->eingeschaltet();
}

// Switches the panel only on a real change but passes the state on in either case, so the trace
// setting matches the panel even when nothing was switched.
void TRTMain::debugpanelSchalten(bool an)
{
    if (DebugPanel->eingeschaltet() != an)
        DebugPanel->schalten(an);
    // The driver's byte trace is made only while the panel collects it.
    if (m_kommunikation)
        m_kommunikation->setTraceCollected(DebugPanel->eingeschaltet());
}

void TRTMain::debugpanelAktualisieren()
{
    DebugPanel->DebugUpdate();
}

void TRTMain::prozessbildAusgeben(const QRegion &bereich)
{
    if (!bereich.isEmpty())
        ProzessBild->update(bereich);
}

void TRTMain::hauptformNeuZeichnen()
{
    update();
}

bool TRTMain::fehlerpanelSichtbar() const
{
    // isHidden and not isVisible: a panel that was told to show counts as visible here even while
    // the form itself is not on the screen.
    return !ErrorPanel->isHidden();
}

void TRTMain::fehlerpanelNachVorne(const QString &titel)
{
    ErrorPanel->raise();
    // The text tells which error is on show. The folder error keeps its own heading, whatever
    // title the caller passes.
    const bool ordnerfehler = !m_ordnerfehler.isEmpty() && Panel12->text() == m_ordnerfehler;
    Panel11->setText(ordnerfehler ? gt(m_sprache.get(), LaufzeitTexte::T20003) : titel);
}

void TRTMain::fehlerpanelZeigen(const QString &text)
{
    Panel11->setText(gt(m_sprache.get(), LaufzeitTexte::T449));
    Panel12->setText(text);
    const QRect flaeche = PaintBox1->geometry();
    // QRect::bottom() is the last row, one less than top plus height, hence the + 1. For an area
    // of 1280 x 800 at 0, 0 the panel's top is 799 + 1 - 20 - 60 = 720 and its width 1280 - 40 =
    // 1240, which leaves 20 pixels at both sides and below.
    ErrorPanel->setGeometry(flaeche.left() + FehlerpanelRand,
                            flaeche.bottom() + 1 - FehlerpanelRand - FehlerpanelHoehe,
                            flaeche.width() - 2 * FehlerpanelRand, FehlerpanelHoehe);
    ErrorPanel->show();
    ErrorPanel->raise();
}

void TRTMain::fehlerpanelVerbergen()
{
    // A missing "history" stays on show while the PLC is fine.
    if (!m_ordnerfehler.isEmpty()) {
        ordnerfehlerZeigen();
        return;
    }
    ErrorPanel->hide();
}

// fehlerpanelZeigen sets the general heading, so the heading for the folder can be put in only
// after it.
void TRTMain::ordnerfehlerZeigen()
{
    fehlerpanelZeigen(m_ordnerfehler);
    Panel11->setText(gt(m_sprache.get(), LaufzeitTexte::T20003));
}

QString TRTMain::treiber_name() const
{
    return m_kommunikation ? m_kommunikation->treiber_name() : QString();
}

// ---------------------------------------------------------------- barcode scanner

namespace {
// Limits what a stream without a carriage return can pile up; further characters are not added.
constexpr int MaxBarcode = 200;
constexpr uint8_t Wagenruecklauf = 13;
} // namespace

bool TRTMain::BarPortOpen(int port)
{
    // The port object is made once and then reused. It is closed before the values from Settings
    // are applied, so the method also serves to change the port or its parameters while one is
    // open. BarOpen then decides whether LEDTimerTimer looks for barcodes.
    if (!BarComPort)
        BarComPort = std::make_unique<TComm>();
    BarComPort->Close();
    BarComPort->setBaud(Settings.ScannerBaud);
    BarComPort->setData(Settings.ScannerDataBits);
    BarComPort->setStop(Settings.ScannerStopBits);
    BarComPort->setParity(Settings.ScannerParity.toLatin1());
    BarComPort->setPort(port);
    // The scanner is optional: its absence is said once, as what it means.
    BarComPort->setLogFailures(false);
    BarOpen = BarComPort->Open();
    if (!BarOpen)
        qInfo("QLRT: no barcode scanner on COM%d, the scanner port of the settings (%s); no barcode is read", port,
              qPrintable(BarComPort->LastError()));
    return BarOpen;
}

void TRTMain::scannerLeeren()
{
    if (BarOpen) {
        char rest[256];
        // The bytes read are dropped; the loop ends when a read brings none.
        while (BarComPort->ReadData(rest, sizeof rest) > 0) {
        }
        BarComPort->Flush();
    }
    BarcodeString.clear();
}

void TRTMain::BarcodeLesen()
{
    if (!m_zyklus || !BarComPort || !BarComPort->Active() || BarComPort->InCount() <= 0)
        return;
    // The search for a field that takes barcodes may itself move the focus. Without a target the
    // characters are still read and collected, so they do not wait in the port and end up in a
    // later field.
    teinausobj *ziel = FokusObjekt ? barcodeobjekt() : nullptr;
    uint8_t zeichen = 0;
    while (BarComPort->ReadData(&zeichen, 1) == 1) {
        if (zeichen == Wagenruecklauf) {
            if (ziel) {
                // The finished code is brought to the length of the field's format: with 5 places
                // "AB" gets three spaces at its end, and "ABCDEFG" is cut to "ABCDE".
                ziel->BarcodeEingabe(BarcodeString.leftJustified(ziel->formatstr.size(), QLatin1Char(' '), true), true);
                fokusBewegen(1);
            }
            BarcodeString.clear();
        } else if (zeichen >= 32) {
            // Control characters other than the carriage return never get here. The field receives
            // the whole code read so far after each character, with false as the mark that it is
            // not finished.
            if (BarcodeString.size() < MaxBarcode)
                BarcodeString += qvx::CodePage::fromWindows1252(QByteArray(1, char(zeichen)));
            if (ziel) {
                ziel->BarcodeEingabe(BarcodeString, false);
                fokusSetzen(ziel);
            }
        }
    }
}

teinausobj *TRTMain::barcodeobjekt()
{
    const tBildItem *bild = m_zyklus->aktuellesBild();
    TzEditObj *start = FokusObjekt;
    // Moves the focus on until it rests on an object that takes barcodes. The loop ends when the
    // focus is back at its start, which happens at once if fokusBewegen finds no other field; the
    // counter bounds it in other cases. Without a hit the result is null.
    for (int versuch = 0; bild && FokusObjekt && versuch <= bild->blatt->count(); ++versuch) {
        if (FokusObjekt->bin_barcodeobj())
            return dynamic_cast<teinausobj *>(FokusObjekt);
        fokusBewegen(1);
        if (FokusObjekt == start)
            break;
    }
    return nullptr;
}

// Searches from the focused object in the given direction and wraps at both ends; objects that are
// not visible input objects are skipped. Example with 5 objects, start 0 and richtung -1: -1 % 5
// is -1 in C++, and adding 5 and taking the remainder again gives 4, the last object. With a step
// of 1 or -1, k = anzahl leads back to the start, where the focus stays.
void TRTMain::fokusBewegen(int richtung)
{
    const tBildItem *bild = m_zyklus->aktuellesBild();
    if (!bild || !FokusObjekt)
        return;
    const TZeichenblatt &blatt = *bild->blatt;
    const int anzahl = blatt.count();
    const int start = blatt.GetObjektIndex(FokusObjekt);
    for (int k = 1; k <= anzahl; ++k) {
        auto *objekt = dynamic_cast<TzEditObj *>(blatt.objekt(((start + richtung * k) % anzahl + anzahl) % anzahl));
        if (!objekt || !objekt->bin_eingabeobj() || !objekt->visible())
            continue;
        if (objekt != FokusObjekt) {
            // Set before transferblock, which would otherwise run while the cycle still holds the
            // old field's number.
            m_zyklus->FokusFeldNummer = objekt->EingabeFeldNummer;
            m_transfer->transferblock();
            fokusSetzen(objekt);
        }
        return;
    }
}

// The old object loses the focus before the new one gets it, so no two have it at once. objekt
// must not be null while another object holds the focus, since it is used without a test.
void TRTMain::fokusSetzen(TzEditObj *objekt)
{
    if (FokusObjekt == objekt)
        return;
    if (FokusObjekt)
        FokusObjekt->setfocus(false);
    FokusObjekt = objekt;
    objekt->setfocus(true);
}

// ---------------------------------------------------------------- keys

void TRTMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window exists only once the form is shown. A later show may install the filter
    // again without doubling it, because Qt moves a filter that is already installed instead of
    // adding it twice.
    if (QWindow *fenster = windowHandle())
        fenster->installEventFilter(this);
}

bool TRTMain::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt != windowHandle() || !m_tasten || !m_wiederholung)
        return QWidget::eventFilter(objekt, event);
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal dialog takes the keys from now on, their releases too.
        m_tasten->dialogOeffnet();
        break;
    case QEvent::WindowUnblocked:
    case QEvent::FocusIn:
        // While a dialog or another window had the keys, their releases went there, so the key
        // states are brought up to date here.
        m_wiederholung->abgleichen();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_wiederholung->andereEingabe();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_wiederholung->taste(*static_cast<QKeyEvent *>(event));
        // True keeps the key from the widgets. It reaches the form only through m_wiederholung and
        // its callback tasteAusfuehren.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, event);
}

void TRTMain::tasteAusfuehren(Tastenwiederholung::Art art, const Tastenwiederholung::Taste &taste)
{
    // The handlers take key and character by reference, so they get local copies and cannot change
    // the data of the repeat logic. A release is finished after FormKeyUp. A press and a
    // repetition go on to FormKeyPress if the key has a text, of which only the first character is
    // used.
    uint16_t key = uint16_t(taste.vk);
    switch (art) {
    case Tastenwiederholung::Art::Loslassen:
        FormKeyUp(key, taste.shift);
        return;
    case Tastenwiederholung::Art::Druck:
        FormKeyDown(key, taste.shift);
        break;
    case Tastenwiederholung::Art::Wiederholung:
        if (m_tasten)
            m_tasten->tasteWiederholt(key);
        break;
    }
    if (!taste.text.isEmpty()) {
        QChar zeichen = taste.text.front();
        FormKeyPress(zeichen);
    }
}

// m_tasten is null before step 11 of FormCreate and after FormDestroy has released it; this method
// and the forwarders after it then do nothing or return a neutral value.
void TRTMain::FormKeyDown(uint16_t &Key, Qt::KeyboardModifiers Shift)
{
    if (m_tasten)
        m_tasten->FormKeyDown(Key, Shift);
}

void TRTMain::FormKeyUp(uint16_t &Key, Qt::KeyboardModifiers Shift)
{
    if (m_tasten)
        m_tasten->FormKeyUp(Key, Shift);
}

void TRTMain::FormKeyPress(QChar &Key)
{
    if (m_tasten)
        m_tasten->FormKeyPress(Key);
}

void TRTMain::BtnKeyPress(TNewImageButton *Sender)
{
    if (m_tasten)
        m_tasten->BtnKeyPress(Sender);
}

void TRTMain::BtnKeyRelaise(TNewImageButton *Sender)
{
    if (m_tasten)
        m_tasten->BtnKeyRelaise(Sender);
}

Qt::KeyboardModifiers TRTMain::GetShiftState() const
{
    return m_tasten ? m_tasten->GetShiftState() : Qt::NoModifier;
}

bool TRTMain::SoftkeyFreigabe(const Ttaste &taste) const
{
    return m_tasten && m_tasten->SoftkeyFreigabe(taste);
}

bool TRTMain::tastaturhaken(const QKeyEvent &event)
{
    return m_tasten && m_zyklus && m_tasten->haken(event);
}

// ---------------------------------------------------------------- shutdown

// A termination signal closes every window: the runtime ends. The window
// system's close request (Alt+F4, the close button) ends nothing by itself:
// it is the way out of runtime function 9, for whoever may take it.
void TRTMain::closeEvent(QCloseEvent *event)
{
    if (m_endet || Beendigungssignale::angefordert()) {
        event->accept();
        // Must come before beenden, which sets m_endet: after that no entry is made any more.
        stoppJournalisieren();
        beenden();
        return;
    }
    event->ignore();
    // Function 9 runs from the event loop after this handler has returned. With the form as
    // context the call is dropped if the form is gone by then.
    QTimer::singleShot(0, this, [this] { schliessenErbeten(); });
}

void TRTMain::schliessenErbeten()
{
    if (m_schliessenGefragt || m_endet || !m_projekt || !m_projekt->loaded)
        return;
    // If function 9 opens a dialog with an event loop of its own, further close requests can
    // arrive meanwhile. The flag drops them until the first one is answered.
    m_schliessenGefragt = true;
    const auto gefragt = qScopeGuard([this] { m_schliessenGefragt = false; });
    Laufzeitfunktion(9);
}

// Enters the end of the runtime at most once. An end by a termination signal is entered with the
// signal's name, any other as an ordinary end. Once beenden has run, or without a loaded user
// list, nothing is entered.
void TRTMain::stoppJournalisieren()
{
    if (m_endet || m_stoppJournalisiert || !m_projekt || !m_projekt->Benutzer)
        return;
    m_stoppJournalisiert = true;
    // Asked by the system, not by whoever is logged on.
    const QString signal = Beendigungssignale::signalname();
    if (signal.isEmpty())
        dialogKontext().endeJournalisieren();
    else
        dialogKontext().systemendeJournalisieren(signal);
}

void TRTMain::beenden()
{
    // Set before the dialogs close, so that a close request arriving meanwhile is accepted by
    // closeEvent and does not lead to function 9 again.
    m_endet = true;
    dialogeSchliessen();
    hide();
    QCoreApplication::exit(0);
}

void TRTMain::dialogeSchliessen()
{
    Dialogstapel::schliessen();
}

// Stops first what calls in, the timers and the thread, and then releases objects before those
// they refer to: the environment before the cycle, the cycle before the transfer, both before the
// address master, and the project last. The null tests let it run after a creation that was cut
// short as well.
void TRTMain::FormDestroy()
{
    try {
        for (QTimer *t : {Timer1, CursorTimer, VrTimer1, LEDTimer})
            t->stop();
        if (m_seitenports) {
            // The panel gets all LEDs and outputs at zero while its port is still open; after
            // IOPortClose that would be too late.
            LEDOutVar = 0;
            IOSendLedVar();
            KeyTableState = 0;
            OutOutVar = 0;
            IOSendOutVar();
            // Only an open port needs the pause; without a panel the shutdown is not delayed.
            if (m_seitenports->IOOpen)
                std::this_thread::sleep_for(PanelPause);
            m_seitenports->IOPortClose();
        }
        if (BarComPort)
            BarComPort->Close();
        if (m_kommunikation) {
            // The thread has to end before the cycle is released, to which its reads are handed.
            m_kommunikation->Terminate();
            m_kommunikation.reset();
        }
        m_tasten.reset();
        m_umgebung.reset();
        m_zyklus.reset();
        m_transfer.reset();
        m_adrmaster.reset();
        m_bericht.reset();
        FokusObjekt = nullptr;
        // The message list belongs to the project and outlives the language object by a few steps,
        // so its pointer to the language is cleared first.
        if (m_projekt && m_projekt->BetriebsMeldungen)
            m_projekt->BetriebsMeldungen->setSprache(nullptr);
        m_sprache.reset();
        Schriften = nullptr;
        m_fonts.reset();
        plotliste_loeschen();  // the trends go with their pictures
        m_projekt.reset();
    } catch (...) {
        // The shell is restored whatever happened.
    }
    DesktopShell &shell = DesktopShell::instance();
    if (!shell.isRunning())
        shell.restore();
}

} // namespace qvx::rt
