/*
 * Runs the editor's main window: two tool bars, the project tree on the left and the tabbed pages
 * on the right. The constructor builds the widgets, connects them and then lets FormCreate load
 * options, language and the shared Oberflaeche. Commands go to helper objects such as m_befehle
 * and m_bildeditor, while viewstate decides which page and which commands are visible. After a
 * change of project or language, show_projekt brings the views up to date. projekt() gives access
 * to the open project and may be null, so the commands check it first. Closing runs through
 * FormCloseQuery and FormClose, which saves the options and window position.
 */
#include "THauptFenster.h"

#include "BildEditor.h"
#include "BildZwischenablage.h"
#include "BildInfoBefehle.h"
#include "BilderSeite.h"
#include "FensterTasten.h"
#include "TCheckUpProjekt.h"
#include "TabellenSeiten.h"
#include "ProjektBefehle.h"
#include "ProjektUebersicht.h"
#include "Sprachtabelle.h"
#include "Symbole.h"
#include "TFirstQVXWin.h"
#include "TDialogDruckvorschau.h"

#include "BildLeser.h"     // editor/objects
#include "MsgInfo.h"       // editor/model
#include "qvxtypes.h"      // editor/model
#include "tBild.h"         // editor/objects
#include "tDummy.h"        // editor/model
#include "tKopf.h"         // editor/model
#include "tOberflaeche.h"  // editor/model
#include "DownloadAnbindung.h"
#include "DownloadCommands.h" // editor/transfer/dialogs
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "toptionen.h"     // editor/model
#include "TDialogOptionenProgramm.h" // editor/model/dialogs

#include "Paths.h" // platform

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null while no main window exists.
THauptFenster *HauptFenster = nullptr;

namespace {

// Tree nodes carry a plain pointer to their object in this role. They do not own it, so the tree
// must be cleared or rebuilt before headers or pictures are deleted.
constexpr int DatenRolle = Qt::UserRole;
constexpr int BildRolle = Qt::UserRole + 1;

// The tree headers, in their creation order.
constexpr std::array<satztyp, 7> KopfArten = {SatzVariablenKopf, SatzBilderKopf, SatzAlarmeKopf, SatzBenutzerKopf,
                                              SatzMeldungKopf, SatzTextListe, SatzGrafikListKopf};

// The children of the project node: text, image and header (index into
// KopfArten, -1 for none).
struct Baumknoten {
    const SprachText &text;
    int bild;
    int kopf;
};
// The third number picks the header object and with it the view. Alarms have 2, KopfArten[2] is
// SatzAlarmeKopf, and KopfAnsichten leads from there to the view Alarme. The texts are references
// that are translated when the tree is built, so a new language needs a new tree.
const Baumknoten Knoten[] = {
    {SprachTexte::Programm::CPrjTree, 0, -1},     {SprachTexte::Programm::CPrjAlarme, 1, 2},
    {SprachTexte::Programm::CPrjMeldung, 6, 4},   {SprachTexte::Programm::CPrjBenutzer, 8, 3},
    {SprachTexte::Programm::CPrjVariable, 2, 0},  {SprachTexte::Programm::CPrjTextlist, 4, 5},
    {SprachTexte::Programm::CPrjGrafiklist, 9, 6}, {SprachTexte::Programm::CPrjBilder, 3, 1},
};
// Position of the pictures row in Knoten, under which create_tree hangs the single pictures. It
// has to follow when rows are added or moved.
constexpr int BilderKnoten = 7;

// The view a header node chooses.
struct KopfAnsicht {
    satztyp art;
    uint16_t ansicht;
};
// A header type without an entry here leads to the overview, see baumChange.
constexpr KopfAnsicht KopfAnsichten[] = {
    {SatzVariablenKopf, THauptFenster::Variablen}, {SatzAlarmeKopf, THauptFenster::Alarme},
    {SatzBilderKopf, THauptFenster::Bilder},       {SatzTextListe, THauptFenster::Textlisten},
    {SatzBenutzerKopf, THauptFenster::Benutzer},   {SatzMeldungKopf, THauptFenster::Meldungen},
    {SatzGrafikListKopf, THauptFenster::Grafiklisten},
};

QString text(const SprachText &t)
{
    return tSprachObjekt::getsprachtext(t);
}

// Null for a missing node as well as for one without an object, such as the root, where the role
// was never set and reads as 0.
tGrundObjekt *knotenDaten(const QTreeWidgetItem *node)
{
    return node ? reinterpret_cast<tGrundObjekt *>(node->data(0, DatenRolle).value<quintptr>()) : nullptr;
}

// The parameter type converts the object to tGrundObjekt before the pointer becomes a number.
// knotenDaten reads it back as that type, so storing a pointer to a derived class directly could
// give a wrong address. The new node belongs to eltern.
QTreeWidgetItem *neuerKnoten(QTreeWidgetItem *eltern, const QString &text, int bild, tGrundObjekt *daten)
{
    auto *node = new QTreeWidgetItem(eltern, QStringList{text});
    node->setData(0, DatenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(daten)));
    node->setData(0, BildRolle, bild);
    return node;
}

// The background behind the project panel.
class Hintergrund : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        // Both brushes are dot patterns that leave gaps, so the first colour shows through the
        // second.
        maler.fillRect(rect(), QBrush(QColor(0x80, 0x60, 0x60), Qt::Dense6Pattern));
        maler.fillRect(rect(), QBrush(QColor(0x30, 0x40, 0x30), Qt::Dense7Pattern));
    }
};

// The window position is kept next to the options file, in the same folder.
QString fensterlageDatei()
{
    return QFileInfo(optionen_store()->fileName()).dir().filePath(QStringLiteral("FORM.INI"));
}

} // namespace

THauptFenster::THauptFenster(const QStringList &argumente, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HauptFenster"));
    HauptFenster = this;
    // Closing only hides the window; its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1257, 895);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0xC6, 0xE1, 0xFF));
    setPalette(farben);
    // The order matters: the helpers need the finished pages, verbinden needs the actions, pages
    // and m_bildeditor, and FormCreate may already load a project, for which m_befehle must exist.
    menueAnlegen();
    schnellleisteAnlegen();
    seitenAnlegen();
    m_befehle = std::make_unique<ProjektBefehle>(*this);
    m_tasten = new FensterTasten(*this);
    verbinden();
    FormCreate(argumente);
}

THauptFenster::~THauptFenster()
{
    // A window that is deleted without having been closed still saves its options and position,
    // but asks no questions.
    if (!m_geschlossen)
        FormClose();
    // The global would otherwise point to an object that is destroyed with the members right after
    // this. A different Oberflaeche set meanwhile is left alone.
    if (Oberflaeche == m_oberflaeche.get())
        Oberflaeche = nullptr;
    if (HauptFenster == this)
        HauptFenster = nullptr;
}

// The pointer is borrowed. Fetch it again after commands that may close or replace the project.
tProjekt *THauptFenster::projekt()
{
    return Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr;
}

// The name serves as object name, as first caption and as the key to the icon.
QAction *THauptFenster::aktion(QMenu *menue, const char *name)
{
    QAction *a = menue->addAction(QString::fromLatin1(name));
    a->setObjectName(QString::fromLatin1(name));
    a->setIcon(Symbole::fuer(a->objectName()));
    return a;
}

QAction *THauptFenster::knopf(const char *name)
{
    QAction *a = Schnellstart->addAction(QString::fromLatin1(name));
    a->setObjectName(QString::fromLatin1(name));
    Symbole::ausstatten(a);
    return a;
}

QToolButton *THauptFenster::menueKnopf(const char *name, QMenu *menue)
{
    auto *k = new QToolButton(Hauptmenue);
    k->setObjectName(QString::fromLatin1(name));
    k->setMenu(menue);
    // A press opens the menu at once, as the button has no action of its own.
    k->setPopupMode(QToolButton::InstantPopup);
    k->setIcon(Symbole::fuer(k->objectName()));
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return k;
}

void THauptFenster::menueAnlegen()
{
    Hauptmenue = addToolBar(QStringLiteral("Hauptmenue"));
    Hauptmenue->setObjectName(QStringLiteral("Hauptmenue"));
    Hauptmenue->setMovable(false);
    const auto menue = [this](const char *name) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    Datei_menue = menue("Datei_menue");
    Ansicht_menue = menue("Ansicht_menue");
    Einstellung_menue = menue("Einstellung_menue");
    Hilfe_menue = menue("Hilfe_menue");
    Neu1 = aktion(Datei_menue, "Neu1");
    oeffnen1 = aktion(Datei_menue, "oeffnen1");
    Speichern2 = aktion(Datei_menue, "Speichern2");
    Speichernunter2 = aktion(Datei_menue, "Speichernunter2");
    schliessen2 = aktion(Datei_menue, "schliessen2");
    Datei_menue->addSeparator();
    Drucken2 = aktion(Datei_menue, "Drucken2");
    Druckereinrichtung1 = aktion(Datei_menue, "Druckereinrichtung1");
    Optionen1 = aktion(Datei_menue, "Optionen1");
    Datei_menue->addSeparator();
    Beenden2 = aktion(Datei_menue, "Beenden2");
    bersicht2 = aktion(Ansicht_menue, "bersicht2");
    Alarme2 = aktion(Ansicht_menue, "Alarme2");
    Betriebsmeldungen2 = aktion(Ansicht_menue, "Betriebsmeldungen2");
    Benutzer2 = aktion(Ansicht_menue, "Benutzer2");
    Variablen2 = aktion(Ansicht_menue, "Variablen2");
    extlisten2 = aktion(Ansicht_menue, "extlisten2");
    Grafiklisten2 = aktion(Ansicht_menue, "Grafiklisten2");
    Bilder2 = aktion(Ansicht_menue, "Bilder2");
    Bildeditor2 = aktion(Ansicht_menue, "Bildeditor2");
    Grid2 = aktion(Einstellung_menue, "Grid2");
    InfofromInternet2 = aktion(Hilfe_menue, "InfofromInternet2");
    InfoaboutQVXZorvpro2 = aktion(Hilfe_menue, "InfoaboutQVXZorvpro2");
    MenuButton_Datei = menueKnopf("MenuButton_Datei", Datei_menue);
    MenuButton_Ansicht = menueKnopf("MenuButton_Ansicht", Ansicht_menue);
    MenuButton_Einstellung = menueKnopf("MenuButton_Einstellung", Einstellung_menue);
    MenuButton_Hilfe = menueKnopf("MenuButton_Hilfe", Hilfe_menue);
    const std::array<QToolButton *, 4> knoepfe = {MenuButton_Datei, MenuButton_Ansicht, MenuButton_Einstellung,
                                                 MenuButton_Hilfe};
    // A widget in a tool bar is shown and hidden through the action that addWidget returns, not
    // through the widget. viewstate uses entries 1 and 2, the buttons for Ansicht and Einstellung,
    // so the order of knoepfe counts.
    for (size_t i = 0; i < knoepfe.size(); ++i)
        m_menueAktionen[i] = Hauptmenue->addWidget(knoepfe[i]);
}

void THauptFenster::schnellleisteAnlegen()
{
    Schnellstart = addToolBar(QStringLiteral("Schnellstart"));
    Schnellstart->setObjectName(QStringLiteral("Schnellstart"));
    Schnellstart->setMovable(false);
    AdvToolBarButton1 = knopf("AdvToolBarButton1");
    AdvToolBarButton2 = knopf("AdvToolBarButton2");
    TB_Save = knopf("TB_Save");
    TB_DownloadCOM = knopf("TB_DownloadCOM");
    TB_SaveAs = knopf("TB_SaveAs");
    tb_Print = knopf("tb_Print");
    TB_DownloadUSB = knopf("TB_DownloadUSB");
    AdvToolBarButton16 = knopf("AdvToolBarButton16");
    TB_DownloadFTP = knopf("TB_DownloadFTP");
    AdvToolBarButton8 = knopf("AdvToolBarButton8");
    tb_PicToClip = knopf("tb_PicToClip");
}

QWidget *THauptFenster::seite(const char *name)
{
    auto *s = new QWidget(pagecontrol1);
    s->setObjectName(QString::fromLatin1(name));
    pagecontrol1->addTab(s, QString::fromLatin1(name));
    return s;
}

void THauptFenster::seitenAnlegen()
{
    auto *mitte = new QWidget(this);
    auto *stapel = new QVBoxLayout(mitte);
    stapel->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new Hintergrund(mitte);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    Panel1 = new QWidget(mitte);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    stapel->addWidget(PaintBox1);
    stapel->addWidget(Panel1);
    setCentralWidget(mitte);

    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    Teiler = new QSplitter(Panel1);
    Teiler->setObjectName(QStringLiteral("Teiler"));
    panel->addWidget(Teiler);
    AdvToolPanel1 = new QWidget(Teiler);
    AdvToolPanel1->setObjectName(QStringLiteral("AdvToolPanel1"));
    auto *links = new QVBoxLayout(AdvToolPanel1);
    links->setContentsMargins(0, 0, 0, 0);
    baum = new QTreeWidget(AdvToolPanel1);
    baum->setObjectName(QStringLiteral("baum"));
    baum->setHeaderHidden(true);
    baum->setRootIsDecorated(false);
    baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    links->addWidget(baum);
    pagecontrol1 = new QTabWidget(Teiler);
    pagecontrol1->setObjectName(QStringLiteral("pagecontrol1"));
    // The order here is the order of the tabs. viewstate finds pages by its own table, so it does
    // not depend on it. No signal is connected yet, so adding tabs triggers no page change
    // handling.
    TabInfo = seite("TabInfo");
    TabAlarme = seite("TabAlarme");
    TabMeldungen = seite("TabMeldungen");
    TabBenutzer = seite("TabBenutzer");
    TabVariablen = seite("TabVariablen");
    TabTexte = seite("TabTexte");
    TabGrafikListen = seite("TabGrafikListen");
    TabBilder = seite("TabBilder");
    TabBildedit = seite("TabBildedit");
    Teiler->setSizes({250, 1000});

    // The helpers come after the pages, because they are given a page or this window to work with.
    m_uebersicht = new ProjektUebersicht(*this);
    m_bilder = new BilderSeite(*this, TabBilder);
    m_bildeditor = new BildEditor(TabBildedit);
    m_bildinfo = new BildInfoBefehle(*this);
    m_tabellen = std::make_unique<TabellenSeiten>(*this);

    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // The third panel takes the remaining width; Timer1Timer writes the state of the project
        // into it.
        statusBar()->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    SucheTimer = new QTimer(this);
    SucheTimer->setObjectName(QStringLiteral("SucheTimer"));
    SucheTimer->setInterval(50);
    // Made on first use: a file dialog reads its folder as soon as it exists.
    OpenDialog1 = nullptr;
    SaveDialog1 = nullptr;
}

void THauptFenster::verbinden()
{
    // this is the context of the connections, so they end with the window.
    const auto an = [this](QAction *a, auto handler) { connect(a, &QAction::triggered, this, handler); };
    an(Neu1, &THauptFenster::Neu1Click);
    an(AdvToolBarButton1, &THauptFenster::Neu1Click);
    an(oeffnen1, &THauptFenster::oeffnen1Click);
    an(AdvToolBarButton2, &THauptFenster::oeffnen1Click);
    an(Speichern2, [this] { TB_SaveClick(); });
    an(TB_Save, [this] { TB_SaveClick(); });
    an(Speichernunter2, [this] { Speichernunter2Click(); });
    an(TB_SaveAs, [this] { Speichernunter2Click(); });
    an(schliessen2, &THauptFenster::schliessenClick);
    an(TB_DownloadUSB, [this] { download(TB_DownloadUSBClick); });
    an(TB_DownloadFTP, [this] { download(TB_DownloadFTPClick); });
    an(TB_DownloadCOM, [this] { download(TB_DownloadCOMClick); });
    an(Beenden2, &THauptFenster::Beenden1Click);
    an(AdvToolBarButton16, &THauptFenster::ToolButton10Click);
    an(tb_PicToClip, [this] {
        // The clipboard copy needs the picture editor page and an open project, the same condition
        // under which picToClipSetzen enables the button.
        if (pagecontrol1->currentWidget() == TabBildedit && projekt())
            m_bildeditor->zwischenablage->TB_PicToClipClick();
    });
    an(AdvToolBarButton8, &THauptFenster::AdvToolBarButton8Click);
    an(Optionen1, &THauptFenster::Optionen2Click);
    connect(Grid2, &QAction::triggered, m_bildeditor, &BildEditor::Grid1Click);
    an(Druckereinrichtung1, &THauptFenster::Druckereinrichtung1Click);
    an(Drucken2, &THauptFenster::Drucken2Click);
    an(tb_Print, &THauptFenster::Drucken2Click);
    an(InfofromInternet2, &THauptFenster::I1Click);
    an(InfoaboutQVXZorvpro2, &THauptFenster::Info3Click);
    const std::pair<QAction *, uint16_t> ansichten[] = {
        {bersicht2, Uebersicht},   {Alarme2, Alarme},         {Betriebsmeldungen2, Meldungen},
        {Benutzer2, Benutzer},     {Variablen2, Variablen},   {extlisten2, Textlisten},
        {Grafiklisten2, Grafiklisten}, {Bilder2, Bilder},     {Bildeditor2, Bildeditor},
    };
    // The loop variable is copied under its own name, because a structured binding cannot be
    // captured directly in C++17.
    for (const auto &[a, modus] : ansichten)
        an(a, [this, modus = modus] { viewstate(modus); });
    // Two signals are needed: a node with an object acts when it becomes current, while one
    // without an object acts on a click, even if it was current already.
    connect(baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { baumChange(node); });
    connect(baum, &QTreeWidget::itemClicked, this, [this] { baumClick(); });
    connect(pagecontrol1, &QTabWidget::currentChanged, this, &THauptFenster::pagecontrol1Change);
    connect(Timer1, &QTimer::timeout, this, &THauptFenster::Timer1Timer);
    connect(SucheTimer, &QTimer::timeout, this, &THauptFenster::SucheTimerTimer);
}

// Options are loaded before the language object is made, the same order Optionen2Click keeps after
// a new choice. The global Oberflaeche is set before generate() and before a project can be
// loaded. The headers must exist before set_sprache, since create_tree builds nothing without
// them.
void THauptFenster::FormCreate(const QStringList &argumente)
{
    timer1work = false;
    if (ProgName.isEmpty())
        TFirstQVXWin::versionsinfo_setzen();
    optionen_laden(argumente);
    m_sprache = std::make_unique<tSprachObjekt>();
    m_oberflaeche = std::make_unique<tOberflaeche>();
    Oberflaeche = m_oberflaeche.get();
    bild_satzart_anmelden();
    Oberflaeche->generate();
    for (size_t i = 0; i < KopfArten.size(); ++i)
        m_koepfe[i] = std::make_unique<tDummy>(KopfArten[i]);
    viewstate(KeineAnsicht);
    mousecount = 0;
    Oberflaeche->StiftFarbe = 0;
    Oberflaeche->StiftMuster = 0;
    Oberflaeche->StiftBreite = 1;
    Oberflaeche->Fuellfarbe = 0xFFFFFF;
    Oberflaeche->FuellMuster = 1;
    fensterlageLesen();
    set_sprache();
    for (const QString &argument : argumente) {
        // Arguments that are not existing files are passed over here. Files are loaded one after
        // another, by absolute path.
        if (!argument.isEmpty() && QFileInfo(argument).isFile())
            load_projekt(QFileInfo(argument).absoluteFilePath());
    }
}

void THauptFenster::FormActivate()
{
    setWindowTitle(ProgName.trimmed().isEmpty() ? QStringLiteral("QVX-Zorv-pro 7") : ProgName.trimmed());
}

void THauptFenster::changeEvent(QEvent *event)
{
    // ActivationChange is sent on gaining and on losing the focus; the second test picks the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

// Asks first whether to quit, then, for a changed project, whether to save. Refusing to save still
// closes. The timer is stopped only once closing is certain, so a cancelled close leaves it
// running.
bool THauptFenster::FormCloseQuery()
{
    const QString frage = ProgName + QLatin1Char(' ') + text(SprachTexte::Programm::CQueryQuit);
    if (show_msginfo(MsgAbfrage, KnoepfeJaNein, frage) != j_bk)
        return false;
    tProjekt *p = projekt();
    if (p && p->veraendert
        && show_msginfo(MsgAbfrage, KnoepfeJaNein, text(SprachTexte::Programm::CQuerySichern)) == j_bk
        && !TB_SaveClick())
        return false; // the work is kept when it could not be saved
    Timer1->stop();
    return true;
}

void THauptFenster::FormClose()
{
    // Set first, so that neither closeEvent nor the destructor runs this a second time.
    m_geschlossen = true;
    optionen_speichern();
    fensterlageSchreiben();
    viewstate(KeineAnsicht);
    baum->setUpdatesEnabled(false);
    // The nodes point to the headers, so the tree is emptied before they are freed.
    baum->clear();
    baum->setUpdatesEnabled(true);
    for (auto &kopf : m_koepfe)
        kopf.reset();
    hide();
}

void THauptFenster::closeEvent(QCloseEvent *event)
{
    // Once closed, a further request is ignored without asking again.
    if (m_geschlossen || !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void THauptFenster::fensterlageLesen()
{
    QSettings lage(fensterlageDatei(), QSettings::IniFormat);
    // Without a stored value the byte array is empty, restoreGeometry refuses it and the size from
    // the constructor remains. The project panel then counts as open.
    restoreGeometry(lage.value(QStringLiteral("MainForm/Geometrie")).toByteArray());
    const bool offen = lage.value(QStringLiteral("ProjektPanel/Offen"), true).toBool();
    AdvToolPanel1->setVisible(offen);
}

void THauptFenster::fensterlageSchreiben()
{
    QSettings lage(fensterlageDatei(), QSettings::IniFormat);
    lage.setValue(QStringLiteral("MainForm/Geometrie"), saveGeometry());
    // isHidden() asks for the panel's own state. isVisible() would also be false whenever a parent
    // is hidden, and an open panel would be stored as closed.
    lage.setValue(QStringLiteral("ProjektPanel/Offen"), !AdvToolPanel1->isHidden());
}

void THauptFenster::befehleSperren(bool gesperrt)
{
    // Disables the tool bars and the project panel instead of the window, which itself stays
    // enabled.
    Hauptmenue->setEnabled(!gesperrt);
    Schnellstart->setEnabled(!gesperrt);
    Panel1->setEnabled(!gesperrt);
}

// ---- project tree and views ----

void THauptFenster::create_tree()
{
    // Without the blocker, emptying and refilling the tree could call baumChange and switch the
    // view.
    const QSignalBlocker sperre(baum);
    baum->setUpdatesEnabled(false);
    baum->clear();
    tProjekt *p = projekt();
    // The headers are created and freed together, so the first stands for all; it is null after
    // FormClose, and the tree then stays empty.
    if (p && p->Kopfdaten && m_koepfe[0]) {
        auto *wurzel = new QTreeWidgetItem(baum, QStringList{p->Kopfdaten->ProjektName});
        wurzel->setData(0, BildRolle, 10);
        QTreeWidgetItem *bilder = nullptr;
        for (size_t i = 0; i < std::size(Knoten); ++i) {
            const Baumknoten &k = Knoten[i];
            tGrundObjekt *daten = k.kopf < 0 ? nullptr : m_koepfe[size_t(k.kopf)].get();
            QTreeWidgetItem *node = neuerKnoten(wurzel, text(k.text), k.bild, daten);
            if (i == BilderKnoten)
                bilder = node;
        }
        add_bild_nodes(bilder);
        wurzel->setExpanded(true);
    }
    baum->setUpdatesEnabled(true);
}

void THauptFenster::add_bild_nodes(QTreeWidgetItem *parent)
{
    tProjekt *p = projekt();
    if (!p || !parent)
        return;
    // The nodes hold the name and address of the moment. After pictures are added, renamed or
    // removed the tree has to be built anew.
    for (const auto &bild : p->Bilder)
        neuerKnoten(parent, bild->Bildname, 7, bild.get());
}

// Searches the whole tree and returns null when nothing matches. A null daten matches the first
// node without an object, which is the root.
QTreeWidgetItem *THauptFenster::baumKnoten(const tGrundObjekt *daten) const
{
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if (knotenDaten(*it) == daten)
            return *it;
    return nullptr;
}

// Nodes without an object are left to baumClick, so moving onto them with the keys keeps the
// current view.
void THauptFenster::baumChange(QTreeWidgetItem *node)
{
    tGrundObjekt *daten = knotenDaten(node);
    if (!daten)
        return;
    if (daten->datatype == SatzBilder) {
        // The casts are unchecked and rely on datatype. The picture is set before the page is
        // shown.
        show_bild(static_cast<tBild *>(static_cast<tBildBasis *>(daten)));
        viewstate(Bildeditor);
        return;
    }
    for (const KopfAnsicht &k : KopfAnsichten) {
        if (k.art == daten->datatype) {
            viewstate(k.ansicht);
            return;
        }
    }
    viewstate(Uebersicht);
}

void THauptFenster::baumClick()
{
    QTreeWidgetItem *node = baum->currentItem();
    if (!node || !knotenDaten(node))
        viewstate(Uebersicht);
}

// A mode is also the index into seiten, so the table must keep the order of the constants.
// KeineAnsicht and Uebersicht switch the panel and the project commands; a higher mode merely
// changes the page, so the panel must have been opened by Uebersicht before.
void THauptFenster::viewstate(uint16_t mode)
{
    viewmode = mode;
    const std::array<QWidget *, 10> seiten = {nullptr,      TabInfo,  TabVariablen, TabAlarme, TabBilder,
                                              TabBildedit,  TabMeldungen, TabTexte, TabBenutzer, TabGrafikListen};
    const bool offen = mode != KeineAnsicht;
    if (mode <= Uebersicht) {
        Panel1->setVisible(offen);
        PaintBox1->setVisible(!offen);
        for (QAction *a : {Speichern2, Speichernunter2, schliessen2, TB_Save, TB_SaveAs, TB_DownloadCOM, TB_DownloadUSB,
                           TB_DownloadFTP})
            a->setVisible(offen);
        m_menueAktionen[1]->setVisible(offen);
        m_menueAktionen[2]->setVisible(offen);
        if (!offen) {
            // Printing is not offered again once the empty view was shown.
            for (QAction *a : {Drucken2, Druckereinrichtung1, tb_Print})
                a->setVisible(false);
        }
    }
    if (mode < seiten.size() && seiten[mode]) {
        // Keeps pagecontrol1Change from running as well; what the page change requires is done
        // here, including picToClipSetzen at the end.
        const QSignalBlocker sperre(pagecontrol1);
        pagecontrol1->setCurrentWidget(seiten[mode]);
        if (mode == Bilder && m_bilder->symbolansicht())
            m_bilder->generate_bildliste();
    }
    picToClipSetzen();
}

void THauptFenster::picToClipSetzen()
{
    const bool bildedit = pagecontrol1->currentWidget() == TabBildedit;
    tb_PicToClip->setVisible(bildedit);
    tb_PicToClip->setEnabled(bildedit && projekt());
}

// Runs when the user picks a tab. viewmode is not touched and keeps the last value given to
// viewstate.
void THauptFenster::pagecontrol1Change(int)
{
    picToClipSetzen();
    if (pagecontrol1->currentWidget() == TabBilder)
        m_bilder->generate_bildliste();
}

void THauptFenster::ToolButton10Click()
{
    if (!(windowFlags() & Qt::FramelessWindowHint)) {
        // Remembered before the flags change, so that the second click can restore it.
        LastWindowState = windowState();
        setWindowFlag(Qt::FramelessWindowHint, true);
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        setWindowState(LastWindowState);
    }
    // Changing window flags hides the window, so it has to be shown again in both cases.
    show();
}

// ---- project file commands ----

void THauptFenster::Neu1Click()
{
    m_befehle->neu();
}

void THauptFenster::oeffnen1Click()
{
    m_befehle->oeffnen();
}

// False means the project was not saved; FormCloseQuery then keeps the window open.
bool THauptFenster::TB_SaveClick()
{
    return m_befehle->speichern();
}

bool THauptFenster::Speichernunter2Click()
{
    return m_befehle->speichernUnter();
}

bool THauptFenster::close_projekt()
{
    return m_befehle->schliessen();
}

void THauptFenster::schliessenClick()
{
    // When closing the project is refused, the current view stays.
    if (close_projekt())
        viewstate(KeineAnsicht);
}

void THauptFenster::load_projekt(const QString &pfad)
{
    m_befehle->laden(pfad);
}

void THauptFenster::download(DownloadBefehl befehl)
{
    tProjekt *offen = projekt();
    // Shared by the three transfer buttons, whose functions have the same signature. Nothing
    // happens without an open project or without DownloadConnect.
    if (!offen || !DownloadConnect)
        return;
    DownloadAnbindung anbindung(*this);
    befehl(*offen, *DownloadConnect, anbindung);
    // The views are refreshed whatever the command achieved.
    show_projekt();
}

// ---- views of the project ----

void THauptFenster::show_projekt()
{
    // Called before the project is tested, so the tables are also told when none is open.
    m_tabellen->show_projekt();
    tProjekt *p = projekt();
    if (!p) {
        viewmode = KeineAnsicht;
        viewstate(KeineAnsicht);
        return;
    }
    // Leaves the empty view first, because the panel is hidden there. A view that is already open
    // is kept.
    if (viewmode == KeineAnsicht)
        viewstate(Uebersicht);
    m_uebersicht->show_projekt();
    update_settings();
    create_tree();
    m_bilder->generate_bildliste();
    // front() must not be called on an empty list. Otherwise the first picture goes to the editor
    // without changing the page.
    if (!p->Bilder.empty())
        show_bild(static_cast<tBild *>(p->Bilder.front().get()));
    if (viewmode == KeineAnsicht)
        viewstate(Uebersicht);
}

void THauptFenster::update_settings()
{
    m_uebersicht->update_settings();
}

void THauptFenster::show_bild(tBild *bild)
{
    m_bildeditor->show_bild(bild);
}

void THauptFenster::set_sprache()
{
    Sprachtabelle::anwenden(*this);
    // show_projekt returns early when no project is open and would then skip the tree and the
    // settings, so both are called here too.
    create_tree();
    update_settings();
    show_projekt();
}

void THauptFenster::Timer1Timer()
{
    // The flag keeps a tick from starting while an earlier one is still at work.
    if (timer1work)
        return;
    timer1work = true;
    tProjekt *p = projekt();
    if (!p) {
        StatusPanels[2]->setText(text(SprachTexte::Programm::ProjectNotLoad));
    } else if (p->veraendert) {
        StatusPanels[2]->setText(text(SprachTexte::Programm::ProjectChanged));
        if (p->Kopfdaten) {
            // While changes are unsaved the date is renewed with each tick, so it moves on past
            // midnight.
            p->Kopfdaten->Geaendert = datum_heute();
            m_uebersicht->aenderungsdatumZeigen();
        }
    } else {
        StatusPanels[2]->setText(text(SprachTexte::Programm::ProjectImMemory));
    }
    timer1work = false;
}

void THauptFenster::SucheTimerTimer()
{
    // Counts up to 200 and stays there; at the interval of 50 ms that takes 10 s.
    if (timersteps < 200)
        ++timersteps;
}

// ---- keys and the remaining menu commands ----

void THauptFenster::FormKeyPress(int &key)
{
    // The key is passed by reference, so a change made by m_tasten reaches the caller.
    m_tasten->FormKeyPress(key);
}

void THauptFenster::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    m_tasten->FormKeyDown(key, shift);
}

void THauptFenster::AdvToolBarButton8Click()
{
    tProjekt *p = projekt();
    if (!p || !CheckUpProjekt)
        return;
    if (p->veraendert && show_msginfo(MsgAbfrage, KnoepfeJaNein, text(SprachTexte::Programm::CQuerySichern)) == j_bk)
        TB_SaveClick();
    // Decided by the flag and not by the answer: after a refusal or a failed save the project is
    // still marked as changed and is not checked.
    if (!p->veraendert)
        CheckUpProjekt->pruefen(*p);
}

void THauptFenster::Optionen2Click()
{
    TDialogOptionenProgramm dialog(this);
    // The dialog works on its own copy, so cancelling leaves the options as they were.
    dialog.Sprache = optionen.Sprachefile;
    if (dialog.exec() != QDialog::Accepted)
        return;
    optionen.Sprachefile = dialog.Sprache;
    // The language object is replaced after the option is set, and set_sprache then renews the
    // captions and views.
    m_sprache = std::make_unique<tSprachObjekt>();
    set_sprache();
}

// Made on first use and then kept, so the choices from the printer setup also hold for the print
// preview. The window owns it.
QPrinter *THauptFenster::drucker()
{
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>();
    return m_drucker.get();
}

void THauptFenster::Drucken2Click()
{
    if (!projekt())
        return;
    // The preview gets plain pointers to the printer and the project, so both must outlive exec().
    TDialogDruckvorschau dialog(drucker(), projekt(), this);
    dialog.exec();
}

void THauptFenster::Druckereinrichtung1Click()
{
    // Accepting stores the settings in the shared printer; no document is started here.
    QPrintDialog dialog(drucker(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.exec();
}

void THauptFenster::Beenden1Click()
{
    // Goes through closeEvent, so the questions are asked as with the window's own close button.
    close();
}

void THauptFenster::I1Click()
{
    QDesktopServices::openUrl(QUrl(optionen.Downloadseite)); // a failure is not reported
}

void THauptFenster::Info3Click()
{
    // Not leaked: the window deletes itself when it closes, and this window as parent would free
    // it at the latest.
    auto *info = new TFirstQVXWin(this);
    info->show();
    // Paints at once instead of waiting for the event loop.
    info->repaint();
}
