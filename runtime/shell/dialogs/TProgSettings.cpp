/*
 * Edits the global Settings on three pages: the PLC connection, the barcode scanner and the
 * runtime. The constructor creates the controls once, records their rows and fits the pages to the
 * project's display. FormActivate then sets the texts, stacks the rows that the project's driver
 * uses and shows the stored values, in that order, because setting the texts refills some of the
 * lists. OK writes the controls back to Settings, saves them and calls the context's callbacks to
 * apply them; cancel leaves Settings alone.
 */
#include "TProgSettings.h"

#include "TCommPorts.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "TSettings.h"
#include "Treibertabelle.h"
#include "tProjekt.h"
#include "udeclare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace qvx::rt {

namespace {

// The highest port number that vorhandenePorts tries.
constexpr int MaxPort = 256;
// A page at most this large; on a smaller display it takes what the display
// leaves beside the page buttons, and its rows move closer together.
constexpr int Seitenbreite = 620;
constexpr int Seitenhoehe = 500;
constexpr int Zeilenabstand = 33;     // from one row to the next at most
constexpr int MinZeilenabstand = 24;  // and at least
constexpr int LabelBreite = 260;      // at most; 45 % of a narrower page
constexpr int Seitenrand = 10;
constexpr int Titeloben = 8, Titelhoehe = 28;
// 8 + 28 + 8 = 44 pixels from the top of the page.
constexpr int Zeilenoben = Titeloben + Titelhoehe + 8;  // first row below the page title
constexpr int Hakenabstand = 6;                         // between the lists and the check boxes
constexpr int Spaltenbreite = 150;                      // the page buttons, Cancel and OK
constexpr int Abstand = 10;
// Used as the upper end of a driver range to mean no upper limit.
constexpr int AlleIds = 1 << 30;

// The number lists are matched and read back by their text, so entries must be plain numbers.
// Their order matters in one respect: waehlenOderLetzter falls back to the last entry, which is
// 1200 baud, 8 data bits or 2 stop bits.
const QStringList Baudraten = {"115200", "57600", "38400", "19200", "9600", "4800", "2400", "1200"};
const QStringList Datenbits = {"7", "8"};
const QStringList Stoppbits = {"1", "2"};
const QStringList Protokollzeiten = {"100",  "200",  "300",  "400",   "500",   "750",   "1000",  "1250",
                                     "1500", "2000", "2500", "5000", "10000", "20000", "30000", "60000"};
const QStringList Zeichenzeiten = {"2", "3", "4", "5", "7", "10", "15", "20", "25", "50", "75", "100", "150", "200"};
// In these three lists the index is the stored value: 0 is false and 1 is true in the matching
// setting. Swapping the entries would reverse what the setting means.
const QStringList Bytefolge = {"High-Byte, Low-Byte", "Low-Byte, High-Byte"};
const QStringList Wortfolge = {"High-Word, Low-Word", "Low-Word, High-Word"};
const QStringList Zeichenfolge = {"\"AB AB AB AB AB AB\"", "\"BA BA BA BA BA BA\""};
// The position of a letter is its index in the parity lists, so beschriften has to add their
// entries in this order: 'N' is 0, 'O' is 1, 'E' is 2.
const QString Paritaet = QStringLiteral("NOE");

// The number of a list's text, `standard` when it is none.
int zahl(const QString &text, int standard)
{
    // Spaces around the number are allowed. An empty text, as from a list without a selection, is
    // no number and gives `standard`.
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    return ok ? wert : standard;
}

// The whole number after "COM"; none for another text.
std::optional<int> portnummer(const QString &text)
{
    if (!text.startsWith(QLatin1String("COM")))
        return std::nullopt;
    // "COM12" gives 12; "COM" alone leaves an empty text that does not convert, so it gives none.
    bool ok = false;
    const int n = text.mid(3).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A text that is not in the list gives index -1 and clears the selection instead of showing a
// wrong value.
void waehlen(QComboBox *liste, const QString &text)
{
    liste->setCurrentIndex(liste->findText(text));
}

// The first entry equal to the value, else the last.
void waehlenOderLetzter(QComboBox *liste, int wert)
{
    // A stored 14400 baud is not in Baudraten and selects its eighth entry, 1200. In an empty list
    // the result is -1, no selection.
    const int i = liste->findText(QString::number(wert));
    liste->setCurrentIndex(i >= 0 ? i : liste->count() - 1);
}

// A small letter is accepted: 'e' is found as 'E' and selects index 2. A letter outside "NOE"
// gives -1, no selection.
void paritaetZeigen(QComboBox *liste, QChar p)
{
    liste->setCurrentIndex(int(Paritaet.indexOf(p.toUpper())));
}

// Writes through the reference only for a valid index; without a selection the stored letter
// stays.
void paritaetNehmen(const QComboBox *liste, QChar &p)
{
    if (liste->currentIndex() >= 0 && liste->currentIndex() < Paritaet.size())
        p = Paritaet[liste->currentIndex()];
}

} // namespace

// Finds the ports by opening their device files. O_NONBLOCK keeps open from waiting for a carrier,
// O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_CLOEXEC keeps
// the descriptor out of child processes started meanwhile.
QStringList TProgSettings::vorhandenePorts()
{
    QStringList ports;
    for (int n = 1; n <= MaxPort; ++n) {
        const QByteArray pfad = QFile::encodeName(TCommPorts::devicePath(n));
        const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // Whatever the reason for the failure, the port is left out, so one that exists but may
        // not be opened by this process is not listed either.
        if (fd < 0)
            continue;
        ::close(fd);
        ports << QStringLiteral("COM%1").arg(n);
    }
    return ports;
}

TProgSettings::TProgSettings(const DialogKontext &kontext)
    : TDialogRahmen(kontext.hauptform, kontext.sprache, &kontext.benutzer())
    , PnlProcess(new QWidget(this))
    , PnlBarcode(new QWidget(this))
    , PnlSettings(new QWidget(this))
    , ImageButton1(knopf(QStringLiteral("ImageButton1")))
    , ImageButton2(knopf(QStringLiteral("ImageButton2")))
    , ImageButton3(knopf(QStringLiteral("ImageButton3")))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
    , Label2(new QLabel(PnlProcess))
    , Label9(new QLabel(PnlProcess))
    , Label11(new QLabel(PnlBarcode))
    , Label20(new QLabel(PnlSettings))
    , m_kontext(kontext)
{
    setObjectName(QStringLiteral("ProgSettings"));
    anAnmeldungBinden();
    PnlProcess->setObjectName(QStringLiteral("PnlProcess"));
    PnlBarcode->setObjectName(QStringLiteral("PnlBarcode"));
    PnlSettings->setObjectName(QStringLiteral("PnlSettings"));
    for (auto [l, n] : {std::pair{Label2, "Label2"}, {Label9, "Label9"}, {Label11, "Label11"}, {Label20, "Label20"}})
        l->setObjectName(QLatin1String(n));
    for (QLabel *titel : {Label2, Label11, Label20})
        titel->setStyleSheet(QStringLiteral("background: #5B676F; color: white; font: bold 11pt \"Calibri\";"));

    // PLC page, rows in the order they are stacked.
    comboport = liste("comboport", PnlProcess);
    // The parity lists, like the two backlight lists further down, are created empty: their
    // entries are translated texts, which beschriften adds.
    ComboBaud = liste("ComboBaud", PnlProcess, Baudraten);
    ComboData = liste("ComboData", PnlProcess, Datenbits);
    ComboStopp = liste("ComboStopp", PnlProcess, Stoppbits);
    ComboParity = liste("ComboParity", PnlProcess);
    ComboPTO = liste("ComboPTO", PnlProcess, Protokollzeiten);
    ComboZTO = liste("ComboZTO", PnlProcess, Zeichenzeiten);
    Slavenum = feld("Slavenum", PnlProcess);
    IP_Nummer = feld("IP_Nummer", PnlProcess);
    IP_Port = feld("IP_Port", PnlProcess);
    ComboBIW = liste("ComboBIW", PnlProcess, Bytefolge);
    ComboWID = liste("ComboWID", PnlProcess, Wortfolge);
    AdvComboBox1 = liste("AdvComboBox1", PnlProcess, Zeichenfolge);
    SingleWordAlignCombo = liste("SingleWordAlignCombo", PnlProcess, Wortfolge);
    // The two numbers are the first and last driver id that shows the row, both included. Driver
    // 50 gets twelve rows, from the port to the station number and the four order lists. Driver 75
    // loses baud rate, data bits, stop bits and parity. Driver 90 has the protocol time, the two
    // IP fields and the order lists.
    zeileAnlegen(comboport, "comboportLabel", 1, 89);
    zeileAnlegen(ComboBaud, "combobaudLabel", 2, 69);
    zeileAnlegen(ComboData, "combodataLabel", 2, 69);
    zeileAnlegen(ComboStopp, "combostoppLabel", 2, 69);
    zeileAnlegen(ComboParity, "comboparityLabel", 2, 69);
    zeileAnlegen(ComboPTO, "comboptoLabel", 2, AlleIds);
    zeileAnlegen(ComboZTO, "comboztoLabel", 2, 89);
    zeileAnlegen(Slavenum, "slavenumLabel", 2, 89);
    zeileAnlegen(IP_Nummer, "IP_NummerLabel", 90, AlleIds);
    zeileAnlegen(IP_Port, "IP_PortLabel", 90, AlleIds);
    zeileAnlegen(ComboBIW, "comboBIWLabel", 0, AlleIds);
    zeileAnlegen(ComboWID, "comboWIDLabel", 0, AlleIds);
    zeileAnlegen(AdvComboBox1, "CharAlignmentLabel", 0, AlleIds);
    zeileAnlegen(SingleWordAlignCombo, "SingleWordAlignLabel", 0, AlleIds);

    // Scanner page.
    COM2Port = liste("COM2Port", PnlBarcode);
    COM2Baud = liste("COM2Baud", PnlBarcode, Baudraten);
    COM2Data = liste("COM2Data", PnlBarcode, Datenbits);
    COM2Stop = liste("COM2Stop", PnlBarcode, Stoppbits);
    COM2Parity = liste("COM2Parity", PnlBarcode);
    for (auto [c, l] : {std::pair{COM2Port, "COM2PortLabel"}, {COM2Baud, "COM2BaudLabel"},
                        {COM2Data, "COM2DataLabel"}, {COM2Stop, "COM2StopLabel"}, {COM2Parity, "COM2ParityLabel"}})
        festeZeile(c, l, QString());

    // Runtime page.
    backlightmanager = liste("backlightmanager", PnlSettings);
    BacklightTime = liste("BacklightTime", PnlSettings);
    // For this list and the next three the index is the stored bool, so the second entry has to be
    // the one that means true. SchemeCombo's index is stored as a number.
    TouchModeCombo = liste("TouchModeCombo", PnlSettings, {"Always on", "On Inputs fields only"});
    KeyBoardEmulCombo = liste("KeyBoardEmulCombo", PnlSettings, {"Frontpanel Keyboard", "MF2 Keyboard"});
    OnScreenCombo = liste("OnScreenCombo", PnlSettings, {"Always Off", "Available"});
    ScaleCombo = liste("ScaleCombo", PnlSettings, {"Off", "Enabled"});
    SchemeCombo = liste("SchemeCombo", PnlSettings, {"Scheme Vennik", "Scheme Dark", "Scheme Testmode"});
    for (auto [c, l, text] :
         {std::tuple{backlightmanager, "backlightmanagerLabel", ""}, {BacklightTime, "backlighttimeLabel", ""},
          {TouchModeCombo, "TouchModeLabel", "Focus Frame"}, {KeyBoardEmulCombo, "KeyBoardEmulLabel", "Keyboard type"},
          {OnScreenCombo, "OnScreenLabel", "On Screen Keyboard"},
          {ScaleCombo, "ScaleLabel", "Scale pictures to screen size"},
          {SchemeCombo, "SchemeLabel", "Emulation keys color scheme"}})
        festeZeile(c, l, QString::fromLatin1(text));
    CheckDebug = haken("CheckDebug", PnlSettings);
    CheckAlarmIndikator = haken("CheckAlarmIndikator", PnlSettings);
    CheckAlarmHistory = haken("CheckAlarmHistory", PnlSettings);
    CheckLogFlow = haken("CheckLogFlow", PnlSettings);
    CheckLogKey = haken("CheckLogKey", PnlSettings);
    CheckLogDriverErr = haken("CheckLogDriverErr", PnlSettings);

    // The page buttons at the top and Cancel and OK at the bottom of the
    // left column, so that the pages have the dialog's whole height.
    auto *spalte = new QVBoxLayout;
    spalte->setSpacing(6);
    for (TNewImageButton *b : {ImageButton1, ImageButton2, ImageButton3}) {
        b->setMinimumSize(Spaltenbreite, 70);
        spalte->addWidget(b);
    }
    spalte->addStretch(1);
    for (TNewImageButton *b : {Cancel_Button, OK_Button}) {
        b->setMinimumWidth(Spaltenbreite);
        spalte->addWidget(b);
    }
    auto *mitte = new QHBoxLayout;
    mitte->setSpacing(Abstand);
    mitte->addLayout(spalte);
    for (QWidget *s : {PnlProcess, PnlBarcode, PnlSettings})
        mitte->addWidget(s);
    inhalt()->addLayout(mitte);

    // FormCreate: the port lists and the display's size.
    const QStringList ports = vorhandenePorts();
    for (QComboBox *p : {comboport, COM2Port}) {
        // The configured port is added even when its device is not there now; otherwise
        // werteZeigen could not select it and OK would fall back to port 1. If the search finds it
        // as well it is listed twice, and findText takes the first.
        p->addItem(QStringLiteral("COM%1").arg(Settings.SPSComPort));
        p->addItems(ports);
    }
    // Stays invalid without a project or with a display size that is not positive; seitenMessen
    // then uses the largest page size.
    QSize anzeige;
    if (const tProjekt *p = m_kontext.projekt; p && p->displaydimx > 0 && p->displaydimy > 0) {
        anzeige = QSize(p->displaydimx, p->displaydimy);
        hoechstens(anzeige);
    }
    // Has to come first: it sets m_seite, from which the stacking takes its row pitch and widths.
    seitenMessen(anzeige);
    festeSeitenStapeln();

    ImageButton1->OnClick = [this](TNewImageButton *) { ImageButton1Click(); };
    ImageButton2->OnClick = [this](TNewImageButton *) { ImageButton2Click(); };
    ImageButton3->OnClick = [this](TNewImageButton *) { ImageButton3Click(); };
    OK_Button->OnClick = [this](TNewImageButton *) { BUT_OKClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { reject(); };
}

TProgSettings::~TProgSettings() = default;

QComboBox *TProgSettings::liste(const char *name, QWidget *seite, const QStringList &eintraege)
{
    auto *l = new QComboBox(seite);
    l->setObjectName(QLatin1String(name));
    l->addItems(eintraege);
    return l;
}

QLineEdit *TProgSettings::feld(const char *name, QWidget *seite)
{
    auto *f = new QLineEdit(seite);
    f->setObjectName(QLatin1String(name));
    return f;
}

QCheckBox *TProgSettings::haken(const char *name, QWidget *seite)
{
    auto *c = new QCheckBox(seite);
    c->setObjectName(QLatin1String(name));
    // Lets eventFilter see the Home key before the check box does.
    c->installEventFilter(this);
    return c;
}

// A labelled row of the scanner or runtime page, always shown.
void TProgSettings::festeZeile(QWidget *control, const char *label, const QString &text)
{
    // The label gets the control's parent, so both lie on the same page and their positions share
    // one origin.
    auto *l = new QLabel(text, control->parentWidget());
    l->setObjectName(QLatin1String(label));
    m_labels.emplace_back(control, l);
    // The fixed pages do not look at the driver, so the id range is just filled with the widest
    // values.
    m_feste.push_back({l, control, 0, AlleIds});
}

// The pages as large as the display leaves them beside the left column
// (the dialog then just fills the display), at most Seitenbreite x Seitenhoehe.
void TProgSettings::seitenMessen(const QSize &anzeige)
{
    m_seite = QSize(Seitenbreite, Seitenhoehe);
    if (anzeige.isValid()) {
        const QMargins aussen = layout()->contentsMargins();
        const QMargins innen = inhalt()->contentsMargins();
        // What the display's width has to hold besides the page. If the margins add up to 20, this
        // is 20 + 150 + 10 = 180, and a display 640 wide leaves 460 for the page.
        const int breite = aussen.left() + aussen.right() + innen.left() + innen.right() + Spaltenbreite + Abstand;
        const int hoehe = aussen.top() + aussen.bottom() + innen.top() + innen.bottom() + PanelHeader->minimumHeight();
        // boundedTo takes the smaller value for width and height separately, so a wide but low
        // display shortens the page without narrowing it.
        m_seite = m_seite.boundedTo(anzeige - QSize(breite, hoehe));
    }
    for (QWidget *s : {PnlProcess, PnlBarcode, PnlSettings})
        s->setFixedSize(m_seite);
    // Label9, the driver's name, lies where the first row would start, at 44, below the page
    // title. zeilenStapeln begins its rows under it.
    for (QLabel *titel : {Label2, Label11, Label20, Label9})
        titel->setGeometry(Seitenrand, titel == Label9 ? Zeilenoben : Titeloben, m_seite.width() - 2 * Seitenrand,
                           Titelhoehe);
}

// The pitch that fits `anzahl` rows from `oben` to the page's bottom.
int TProgSettings::abstand(int oben, int anzahl) const
{
    // With no row to place, the division below would be by zero.
    if (anzahl <= 0)
        return Zeilenabstand;
    // On a page 500 high, 5 rows from 44 would get (500 - 44 - 10) / 5 = 89 and are limited to 33.
    // On one 400 high, 13 rows from 50 get (400 - 50 - 10) / 13 = 26.
    return std::clamp((m_seite.height() - oben - Seitenrand) / anzahl, MinZeilenabstand, Zeilenabstand);
}

void TProgSettings::platzieren(QLabel *label, QWidget *control, int y, int hoehe) const
{
    const int innen = m_seite.width() - 2 * Seitenrand;
    // On a page 620 wide the inner width is 600; 45 % would be 270, so the label takes its limit
    // of 260 and the control 340. On a page 460 wide the label gets 198 of 440 and the control
    // 242.
    const int labelBreite = std::min(LabelBreite, innen * 45 / 100);
    label->setGeometry(Seitenrand, y, labelBreite, hoehe);
    control->setGeometry(Seitenrand + labelBreite, y, innen - labelBreite, hoehe);
}

// The scanner page's rows and, on the runtime page, the lists and below
// them the check boxes, all at one pitch.
void TProgSettings::festeSeitenStapeln()
{
    // The row counts are fixed here: 5 on the scanner page, and 7 lists plus 6 check boxes on the
    // runtime page. Adding a row means raising the count, or the pitch is worked out for too few.
    // The runtime page starts Hakenabstand lower in the sum to keep room for the gap before the
    // check boxes.
    const int scanner = abstand(Zeilenoben, 5);
    const int optionen = abstand(Zeilenoben + Hakenabstand, 13);
    // One running position per page, because m_feste holds the rows of both: index 0 for the
    // scanner, 1 for the runtime page.
    int y[2] = {Zeilenoben, Zeilenoben};
    for (const Zeile &z : m_feste) {
        const bool scannerSeite = z.control->parentWidget() == PnlBarcode;
        const int schritt = scannerSeite ? scanner : optionen;
        int &zeile = y[scannerSeite ? 0 : 1];
        // One pixel less than the pitch leaves a gap between neighbouring rows.
        platzieren(z.label, z.control, zeile, schritt - 1);
        zeile += schritt;
    }
    int &zeile = y[1];
    // Goes on where the lists ended. At the full pitch the seven lists end at 44 + 7 * 33 = 275,
    // so the first check box lies at 281.
    zeile += Hakenabstand;
    for (QCheckBox *c : {CheckDebug, CheckAlarmIndikator, CheckAlarmHistory, CheckLogFlow, CheckLogKey,
                         CheckLogDriverErr}) {
        c->setGeometry(Seitenrand, zeile, m_seite.width() - 2 * Seitenrand, optionen - 1);
        zeile += optionen;
    }
}

// Only records the row; its place and visibility follow in zeilenStapeln. The order of the calls
// is the order of the rows on the page.
void TProgSettings::zeileAnlegen(QWidget *control, const char *label, int vonId, int bisId)
{
    auto *l = new QLabel(PnlProcess);
    l->setObjectName(QLatin1String(label));
    m_zeilen.push_back({l, control, vonId, bisId});
    m_labels.emplace_back(control, l);
}

QLabel *TProgSettings::beschriftung(QWidget *control) const
{
    // Finds labels from both zeileAnlegen and festeZeile. A control registered by neither gives
    // null, and beschriften uses the result unchecked, so a control named there must have been
    // registered first.
    for (const auto &[c, l] : m_labels)
        if (c == control)
            return l;
    return nullptr;
}

// The rows the driver uses, from 3 pixels below the driver's name down,
// each a pixel below the one before.
void TProgSettings::zeilenStapeln()
{
    // Without a project the id is 0, and just the four rows whose range starts at 0 are shown.
    const int id = m_kontext.projekt ? m_kontext.projekt->SPSTreiberKennung : 0;
    auto gezeigt = [id](const Zeile &z) { return id >= z.vonId && id <= z.bisId; };
    // QRect::bottom() is the last pixel inside the rectangle, hence the 1 before the gap of 3.
    // Label9 covers 44 to 71, so the first row starts at 75.
    int y = Label9->geometry().bottom() + 1 + 3;
    // The visible rows are counted beforehand, as the pitch depends on their number. Twelve rows
    // on a page 400 high get (400 - 75 - 10) / 12 = 26.
    const int schritt = abstand(y, int(std::count_if(m_zeilen.begin(), m_zeilen.end(), gezeigt)));
    for (const Zeile &z : m_zeilen) {
        const bool sichtbar = gezeigt(z);
        z.label->setVisible(sichtbar);
        z.control->setVisible(sichtbar);
        // A hidden row does not move y on, so the rows below close up without a hole.
        if (!sichtbar)
            continue;
        platzieren(z.label, z.control, y, schritt - 1);
        y += schritt;
    }
}

// Sets the texts in the current language. Lists with translated entries are emptied and filled
// again, which loses their selection, so werteZeigen has to run afterwards.
void TProgSettings::beschriften()
{
    setTitel(GT(LaufzeitTexte::T10300));
    Label2->setText(GT(LaufzeitTexte::T10301));
    Label20->setText(GT(LaufzeitTexte::T10302));
    Label11->setText(GT(LaufzeitTexte::T10303));
    ImageButton1->setCaption(QStringLiteral("Prozess- Connection"));
    ImageButton2->setCaption(QStringLiteral("Barcode Settings"));
    ImageButton3->setCaption(QStringLiteral("Runtime Settings"));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5001));
    OK_Button->setCaption(GT(LaufzeitTexte::T5000));
    const std::pair<QWidget *, const LaufzeitText *> texte[] = {
        {comboport, &LaufzeitTexte::T10304},  {ComboBaud, &LaufzeitTexte::T10305},
        {ComboData, &LaufzeitTexte::T10306},  {ComboStopp, &LaufzeitTexte::T10307},
        {ComboParity, &LaufzeitTexte::T10308}, {ComboPTO, &LaufzeitTexte::T10309},
        {ComboZTO, &LaufzeitTexte::T10310},   {Slavenum, &LaufzeitTexte::T10313},
        {IP_Nummer, &LaufzeitTexte::T10314},  {IP_Port, &LaufzeitTexte::T10315},
        {ComboBIW, &LaufzeitTexte::T10311},   {ComboWID, &LaufzeitTexte::T10312},
        {COM2Port, &LaufzeitTexte::T10304},   {COM2Baud, &LaufzeitTexte::T10305},
        {COM2Data, &LaufzeitTexte::T10306},   {COM2Stop, &LaufzeitTexte::T10307},
        {COM2Parity, &LaufzeitTexte::T10308}, {backlightmanager, &LaufzeitTexte::T10316},
        {BacklightTime, &LaufzeitTexte::T10317}};
    for (const auto &[c, t] : texte)
        beschriftung(c)->setText(GT(*t));
    beschriftung(AdvComboBox1)->setText(QStringLiteral("Character order"));
    beschriftung(SingleWordAlignCombo)->setText(QStringLiteral("Single word order"));
    const std::pair<QCheckBox *, const LaufzeitText *> haken[] = {
        {CheckDebug, &LaufzeitTexte::T10318},   {CheckAlarmIndikator, &LaufzeitTexte::T10319},
        {CheckAlarmHistory, &LaufzeitTexte::T10320}, {CheckLogFlow, &LaufzeitTexte::T10321},
        {CheckLogKey, &LaufzeitTexte::T10322},  {CheckLogDriverErr, &LaufzeitTexte::T10323}};
    for (const auto &[c, t] : haken)
        c->setText(GT(*t));
    for (QComboBox *p : {ComboParity, COM2Parity}) {
        p->clear();
        // The entries follow the letters of Paritaet, not the text numbers: T10326 is index 1 for
        // 'O' and T10325 is index 2 for 'E'. In numerical order the dialog would store the wrong
        // parity.
        p->addItems({GT(LaufzeitTexte::T10324), GT(LaufzeitTexte::T10326), GT(LaufzeitTexte::T10325)});
    }
    backlightmanager->clear();
    // The index of an entry is the stored HB_Owner, 0 to 2; BacklightTime below works the same way
    // with HB_Timer, 0 to 6.
    backlightmanager->addItems({GT(LaufzeitTexte::T10327), GT(LaufzeitTexte::T10328), GT(LaufzeitTexte::T10329)});
    BacklightTime->clear();
    for (const LaufzeitText *t : {&LaufzeitTexte::T10330, &LaufzeitTexte::T10331, &LaufzeitTexte::T10332,
                                  &LaufzeitTexte::T10333, &LaufzeitTexte::T10334, &LaufzeitTexte::T10335,
                                  &LaufzeitTexte::T10336})
        BacklightTime->addItem(GT(*t));
    if (m_kontext.projekt)
        Label9->setText(Treibertabelle::treiber_name(m_kontext.projekt->SPSTreiberKennung).trimmed());
}

// Copies Settings into the controls. A PLC value that its list does not offer leaves that list
// without a selection, whereas the scanner's numbers fall back to the last entry.
void TProgSettings::werteZeigen()
{
    const TSettings &s = Settings;
    waehlen(comboport, QStringLiteral("COM%1").arg(s.SPSComPort));
    waehlen(ComboBaud, QString::number(s.SPSBaud));
    waehlen(ComboData, QString::number(s.SPSDatenbits));
    waehlen(ComboStopp, QString::number(s.SPSStoppbits));
    paritaetZeigen(ComboParity, s.SPSParity);
    waehlen(ComboPTO, QString::number(s.SPSProtokolltimeout));
    waehlen(ComboZTO, QString::number(s.SPSZeichentimeout));
    Slavenum->setText(QString::number(s.SPSStationsnummer));
    IP_Nummer->setText(s.SPSIPAdresse);
    IP_Port->setText(s.SPSIPPort);
    ComboBIW->setCurrentIndex(s.SPSChangeByteInWord ? 1 : 0);
    ComboWID->setCurrentIndex(s.SPSChangeWordInLong ? 1 : 0);
    AdvComboBox1->setCurrentIndex(s.SPSChangeCharInWord ? 1 : 0);
    SingleWordAlignCombo->setCurrentIndex(s.SPSSingleWordAlign ? 1 : 0);
    // Without a selection the text is empty, so portnummer finds no number at OK and ScannerPortNr
    // keeps its value.
    COM2Port->setCurrentIndex(-1);
    COM2Port->setEnabled(false);
    waehlenOderLetzter(COM2Baud, s.ScannerBaud);
    waehlenOderLetzter(COM2Data, s.ScannerDataBits);
    waehlenOderLetzter(COM2Stop, s.ScannerStopBits);
    paritaetZeigen(COM2Parity, s.ScannerParity);
    // A stored number beyond the list shows no selection. OK skips an index of -1 for this list,
    // BacklightTime and SchemeCombo, so the stored number survives a visit to the dialog.
    backlightmanager->setCurrentIndex(s.HB_Owner < backlightmanager->count() ? s.HB_Owner : -1);
    BacklightTime->setCurrentIndex(s.HB_Timer >= 0 && s.HB_Timer < BacklightTime->count() ? s.HB_Timer : -1);
    TouchModeCombo->setCurrentIndex(s.FokusRahmen ? 1 : 0);
    KeyBoardEmulCombo->setCurrentIndex(s.KeyboardEmulation ? 1 : 0);
    OnScreenCombo->setCurrentIndex(s.OnScreenKeyboard ? 1 : 0);
    ScaleCombo->setCurrentIndex(s.StretchDraw ? 1 : 0);
    SchemeCombo->setCurrentIndex(s.EmulationKeysScheme < SchemeCombo->count() ? s.EmulationKeysScheme : -1);
    const std::pair<QCheckBox *, bool> haken[] = {{CheckDebug, s.DebugMode},        {CheckAlarmIndikator, s.AlarmActive},
                                                  {CheckAlarmHistory, s.AccessHistory}, {CheckLogFlow, s.DriverFlowLogging},
                                                  {CheckLogKey, s.KeyPressLogging},   {CheckLogDriverErr, s.DriverErrorLogging}};
    for (const auto &[c, an] : haken)
        c->setChecked(an);
    // The project can fix the connection. The controls locked here are the ones whose values
    // BUT_OKClick then leaves alone, so the two lists must be kept in step. The port itself and
    // the last two order lists stay open.
    const bool fest = m_kontext.projekt && m_kontext.projekt->Portsettingsfixed;
    for (QWidget *w : {static_cast<QWidget *>(ComboBaud), static_cast<QWidget *>(ComboData),
                       static_cast<QWidget *>(ComboStopp), static_cast<QWidget *>(ComboParity),
                       static_cast<QWidget *>(ComboPTO), static_cast<QWidget *>(ComboZTO),
                       static_cast<QWidget *>(ComboBIW), static_cast<QWidget *>(ComboWID),
                       static_cast<QWidget *>(Slavenum), static_cast<QWidget *>(IP_Nummer),
                       static_cast<QWidget *>(IP_Port)})
        w->setEnabled(!fest);
}

void TProgSettings::FormActivate()
{
    // The texts come first, because they fill the parity and backlight lists in which werteZeigen
    // selects an entry.
    beschriften();
    zeilenStapeln();
    werteZeigen();
    ImageButton1Click();
}

bool TProgSettings::FormKeyDown(int taste)
{
    return escSchliesst(taste);
}

// The page shown and its button held down.
void TProgSettings::seite(QWidget *gezeigt)
{
    const std::pair<QWidget *, TNewImageButton *> seiten[] = {
        {PnlProcess, ImageButton1}, {PnlBarcode, ImageButton2}, {PnlSettings, ImageButton3}};
    // All three pages and buttons are set on each call, so exactly the shown page has its button
    // down, even when the button of the current page is pressed again.
    for (const auto &[s, knopf] : seiten) {
        s->setVisible(s == gezeigt);
        knopf->setDownEnable(true);
        knopf->setDown(s == gezeigt);
    }
}

void TProgSettings::ImageButton1Click() { seite(PnlProcess); }
void TProgSettings::ImageButton2Click() { seite(PnlBarcode); }
void TProgSettings::ImageButton3Click() { seite(PnlSettings); }

bool TProgSettings::eventFilter(QObject *objekt, QEvent *event)
{
    // Home toggles a check box on panels without a space key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Home)
        if (auto *c = qobject_cast<QCheckBox *>(objekt); c && c->parent() == PnlSettings) {
            // Returning true ends the handling here, so the check box does not see the key as
            // well. The parent test above limits this to the runtime page.
            c->toggle();
            return true;
        }
    return TDialogRahmen::eventFilter(objekt, event);
}

void TProgSettings::BUT_OKClick()
{
    // The user may have been logged off while the dialog was open. It then closes as cancelled
    // before anything is written.
    if (!anmeldungGilt())
        return reject();
    // A reference to the global object: the new values count for the running program from the
    // assignment on, before they are saved.
    TSettings &s = Settings;
    // A text without a port number gives port 1.
    s.SPSComPort = uint16_t(portnummer(comboport->currentText()).value_or(1));
    // In a project with fixed port settings the stored connection values are kept, whatever the
    // locked controls show.
    if (!(m_kontext.projekt && m_kontext.projekt->Portsettingsfixed)) {
        s.SPSBaud = zahl(ComboBaud->currentText(), 9600);
        s.SPSDatenbits = uint16_t(zahl(ComboData->currentText(), 8));
        s.SPSStoppbits = uint8_t(zahl(ComboStopp->currentText(), 1));
        paritaetNehmen(ComboParity, s.SPSParity);
        s.SPSProtokolltimeout = uint16_t(zahl(ComboPTO->currentText(), 2000));
        s.SPSZeichentimeout = uint16_t(zahl(ComboZTO->currentText(), 200));
        // A free text field, unlike the lists: an empty or non-numeric entry gives station 10.
        s.SPSStationsnummer = uint16_t(zahl(Slavenum->text(), 10));
        s.SPSChangeByteInWord = ComboBIW->currentIndex() == 1;
        s.SPSChangeWordInLong = ComboWID->currentIndex() == 1;
        s.SPSIPAdresse = IP_Nummer->text();
        s.SPSIPPort = IP_Port->text();
    }
    s.SPSChangeCharInWord = AdvComboBox1->currentIndex() == 1;
    s.SPSSingleWordAlign = SingleWordAlignCombo->currentIndex() == 1;
    if (backlightmanager->currentIndex() >= 0)
        s.HB_Owner = uint8_t(backlightmanager->currentIndex());
    if (BacklightTime->currentIndex() >= 0)
        s.HB_Timer = BacklightTime->currentIndex();
    s.DebugMode = CheckDebug->isChecked();
    s.AlarmActive = CheckAlarmIndikator->isChecked();
    s.AccessHistory = CheckAlarmHistory->isChecked();
    s.DriverFlowLogging = CheckLogFlow->isChecked();
    s.KeyPressLogging = CheckLogKey->isChecked();
    s.DriverErrorLogging = CheckLogDriverErr->isChecked();
    s.FokusRahmen = TouchModeCombo->currentIndex() == 1;
    s.KeyboardEmulation = KeyBoardEmulCombo->currentIndex() == 1;
    s.OnScreenKeyboard = OnScreenCombo->currentIndex() == 1;
    s.StretchDraw = ScaleCombo->currentIndex() == 1;
    if (SchemeCombo->currentIndex() >= 0)
        s.EmulationKeysScheme = uint16_t(SchemeCombo->currentIndex());
    // A list without a selection keeps the scanner port.
    if (const std::optional<int> port = portnummer(COM2Port->currentText()))
        s.ScannerPortNr = uint16_t(*port);
    s.ScannerBaud = zahl(COM2Baud->currentText(), 9600);
    s.ScannerDataBits = uint16_t(zahl(COM2Data->currentText(), 8));
    s.ScannerStopBits = uint16_t(zahl(COM2Stop->currentText(), 1));
    paritaetNehmen(COM2Parity, s.ScannerParity);

    QString fehler;
    // A failed save is reported but does not stop the rest. The values are already in Settings, so
    // they are still applied below and hold for this run.
    if (!settings_speichern(s, &fehler))
        TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), prozent_text_einsetzen(GT(LaufzeitTexte::T20711), fehler));
    // The callbacks are optional, so each is tested before the call. They come after the
    // assignments and the save because they put the new values to work; an error box above holds
    // them back until it is confirmed.
    if (m_kontext.DebugpanelSchalten)
        m_kontext.DebugpanelSchalten(s.DebugMode);
    // Gets no arguments, so the new connection values have to be in Settings by now.
    if (m_kontext.Neuverbinden)
        m_kontext.Neuverbinden();
    if (m_kontext.ScannerOeffnen)
        m_kontext.ScannerOeffnen(s.ScannerPortNr);
    // Closes last, after the callbacks have returned; the result is mrOk even if the save failed.
    done(mrOk);
}

} // namespace qvx::rt
