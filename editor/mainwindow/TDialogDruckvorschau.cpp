/*
 * Shows the printout of a project as a scrollable column of page widgets and sends those pages to
 * the printer. The chosen scope goes through the layout, which yields pages; each is recorded as a
 * picture in a widget of its own, and both the zoom and the printing work from these widgets. A
 * change of scope rebuilds all pages, while a change of zoom or window size just arranges them
 * anew. The zoom is kept nowhere but in the checked state of the four buttons. The scope is read
 * from the global options at the start and written back on leaving by the back button or Escape.
 */
#include "TDialogDruckvorschau.h"

#include "DruckMaler.h"
#include "DruckSeitenBild.h"
#include "Symbole.h"
#include "TDialogOptionenDruck.h"

#include "MsgInfo.h" // editor/model
#include "qvxtypes.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "toptionen.h"

#include "Rounding.h" // platform

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gap between two pages in pixels at 100 %; at 50 % the zoom buttons make it 25.
constexpr int Seitenabstand = 50;

// Turns a stored number into an answer; one outside poYes to poNothing gives `vorgabe`, so no
// invalid enum value reaches the layout.
TPrintOptionsAnswer antwort(int wert, TPrintOptionsAnswer vorgabe)
{
    return wert >= poYes && wert <= poNothing ? TPrintOptionsAnswer(wert) : vorgabe;
}

} // namespace

TDialogDruckvorschau::TDialogDruckvorschau(QPrinter *drucker, tProjekt *projekt, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_drucker(drucker),
      m_projekt(projekt)
{
    setObjectName(QStringLiteral("DialogDruckvorschau"));
    TDialogOptionenDruck::formSetzen(*this, QStringLiteral("Projekt Druckvorschau"), QSize(904, 624));

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setIconSize(QSize(24, 24));
    tbtnBack = knopf("tbtnBack", QStringLiteral("zurueck"), QStringLiteral("Zurück"));
    tbtnOptions = knopf("tbtnOptions", QStringLiteral("optionen"), QStringLiteral("Druckumfang"));
    tbtnPrint = knopf("tbtnPrint", QStringLiteral("drucken"), QStringLiteral("Drucken"));
    ToolBar->addSeparator();
    // The group is exclusive, so checking one zoom button releases the others; zoomfaktor() relies
    // on this.
    auto *zoom = new QButtonGroup(this);
    // Holds the addresses of the member pointers, so that the loop can fill the members as it
    // creates the buttons.
    const std::pair<QToolButton **, int> stufen[] = {{&tbtn25, 25}, {&tbtn50, 50}, {&tbtn100, 100}, {&tbtn200, 200}};
    for (const auto &[k, prozent] : stufen) {
        const QByteArray name = "tbtn" + QByteArray::number(prozent);
        *k = knopf(name.constData(), QString(), QString::number(prozent) + QStringLiteral(" %"));
        (*k)->setText(QString::number(prozent) + QStringLiteral("%"));
        (*k)->setCheckable(true);
        zoom->addButton(*k);
        connect(*k, &QToolButton::clicked, this, &TDialogDruckvorschau::tbtn25Click);
    }
    // setChecked() does not emit clicked, so nothing is arranged yet; the pages do not exist at
    // this point.
    tbtn100->setChecked(true);

    PanelBkGnd = new QFrame(this);
    PanelBkGnd->setObjectName(QStringLiteral("PanelBkGnd"));
    PanelBkGnd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelBkGnd->setLineWidth(3);
    ScrollBox = new QScrollArea(PanelBkGnd);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::StrongFocus);
    m_inhalt = new QWidget;
    m_inhalt->setObjectName(QStringLiteral("ScrollBoxInhalt"));
    // The scroll area takes ownership of m_inhalt, which was created without a parent.
    ScrollBox->setWidget(m_inhalt);
    ScrollBox->viewport()->installEventFilter(this);
    ScrollBox->installEventFilter(this);
    auto *panel = new QVBoxLayout(PanelBkGnd);
    panel->setContentsMargins(3, 3, 3, 3);
    panel->addWidget(ScrollBox);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addWidget(PanelBkGnd, 1);

    connect(tbtnBack, &QToolButton::clicked, this, &TDialogDruckvorschau::tbtnBackClick);
    connect(tbtnOptions, &QToolButton::clicked, this, &TDialogDruckvorschau::btnOptionsClick);
    connect(tbtnPrint, &QToolButton::clicked, this, &TDialogDruckvorschau::btnPrintClick);
    // Has to come last: it builds the preview, which needs the zoom buttons, the scroll area and
    // its content widget.
    FormCreate();
}

TDialogDruckvorschau::~TDialogDruckvorschau() = default;

QToolButton *TDialogDruckvorschau::knopf(const char *name, const QString &symbol, const QString &hinweis)
{
    auto *k = new QToolButton(ToolBar);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setMinimumSize(39, 39);
    if (!symbol.isEmpty())
        k->setIcon(Symbole::bild(symbol));
    ToolBar->addWidget(k);
    return k;
}

void TDialogDruckvorschau::FormCreate()
{
    PrintPrjInfo = antwort(optionen.PrintPrjInfo, poYes);
    PrintImages = antwort(optionen.PrintImages, poAll);
    PrintAlarms = antwort(optionen.PrintAlarms, poYes);
    PrintVars = antwort(optionen.PrintVars, poYes);
    PrintTextList = antwort(optionen.PrintTextList, poYes);
    // The options hold no picture number, so a stored choice of a single picture starts with
    // number 1.
    PrintImgNr = PrintImages == poList ? 1 : 0;
    AnzPages = 0;
    // A widget of one pixel that anordnen() puts at the lower right corner to measure the content.
    // It must exist before CreatePreview() runs.
    imgDummy = new QWidget(m_inhalt);
    imgDummy->setObjectName(QStringLiteral("imgDummy"));
    imgDummy->setGeometry(0, 0, 1, 1);
    CreatePreview();
}

void TDialogDruckvorschau::seitenFreigeben()
{
    // Deleting a page also takes it out of its parent widget, so it is not deleted a second time
    // there. The list and AnzPages are reset together because drucken() uses AnzPages as the limit
    // for its index into the list.
    for (DruckSeitenBild *seite : imgAusdruck)
        delete seite;
    imgAusdruck.clear();
    AnzPages = 0;
}

void TDialogDruckvorschau::CreatePreview()
{
    seitenFreigeben();
    const DruckAuswahl auswahl{PrintPrjInfo, PrintImages, PrintAlarms, PrintVars, PrintTextList, PrintImgNr};
    m_seiten = m_layout.aufbauen(m_projekt, auswahl);
    for (const DruckSeite &seite : m_seiten) {
        auto *bild = new DruckSeitenBild(DruckMaler::seite(seite), DruckMaler::seitenPixel(), m_inhalt);
        bild->setObjectName(QStringLiteral("imgAusdruck%1").arg(imgAusdruck.size()));
        bild->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until shown, as happens
        // when the options rebuild the preview.
        bild->show();
        imgAusdruck.push_back(bild);
    }
    AnzPages = int(imgAusdruck.size());
    anordnen(zoomfaktor(), Seitenabstand * zoomfaktor());
}

double TDialogDruckvorschau::zoomfaktor() const
{
    if (tbtn200->isChecked())
        return 2;
    if (tbtn50->isChecked())
        return 0.5;
    if (tbtn25->isChecked())
        return 0.25;
    return 1;
}

void TDialogDruckvorschau::anordnen(double faktor, double abstand)
{
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    const QSize seite = DruckMaler::seitenPixel();
    const QSize groesse(qvx::Rounding::halfEven32(seite.width() * faktor),
                        qvx::Rounding::halfEven32(seite.height() * faktor));
    const QSize sicht = ScrollBox->viewport()->size();
    // Centres the page, but not beyond the left edge: in a view 1000 wide a page of 400 starts at
    // 300, one of 1600 at 0 instead of -300.
    const int links = std::max(0, sicht.width() / 2 - groesse.width() / 2);
    const int oben = std::max(0, sicht.height() / 2 - groesse.height() / 2);
    for (size_t i = 0; i < imgAusdruck.size(); ++i) {
        imgAusdruck[i]->resize(groesse);
        // Rounds the whole product, not each step, so errors do not add up. With height 275 and
        // gap 12.5 the third page lies at exactly 575 plus `oben`.
        imgAusdruck[i]->move(links, qvx::Rounding::halfEven32((groesse.height() + abstand) * double(i) + oben));
    }
    // Without pages the content just fills the view; back() below needs a list that is not empty.
    if (imgAusdruck.empty()) {
        m_inhalt->resize(sicht);
        return;
    }
    const QWidget *letzte = imgAusdruck.back();
    // Leaves the same margin right and below as left and above. The y of the last page already
    // contains `oben` once, so adding it again gives the lower margin.
    imgDummy->move(2 * links + groesse.width(), oben + letzte->y() + letzte->height());
    m_inhalt->resize(imgDummy->x() + 1, imgDummy->y() + 1);
}

// Serves all four zoom buttons; the group has already switched the checked one when clicked
// arrives.
void TDialogDruckvorschau::tbtn25Click()
{
    anordnen(zoomfaktor(), Seitenabstand * zoomfaktor());
}

void TDialogDruckvorschau::ScrollBoxResize()
{
    if (imgAusdruck.empty())
        return;
    anordnen(zoomfaktor(), Seitenabstand);
}

void TDialogDruckvorschau::ScrollBoxClick()
{
    ScrollBox->setFocus();
}

void TDialogDruckvorschau::btnOptionsClick()
{
    TDialogOptionenDruck dialog(this);
    if (m_projekt)
        for (const auto &b : m_projekt->Bilder)
            dialog.cbImgNr->addItem(QString::number(b->bildnummer));
    // -1 leaves the box without a selection when there is no picture to offer.
    dialog.cbImgNr->setCurrentIndex(dialog.cbImgNr->count() > 0 ? 0 : -1);
    (PrintPrjInfo == poYes ? dialog.rbPrjJa : dialog.rbPrjNein)->setChecked(true);
    (PrintImages == poAll ? dialog.rbAlle : PrintImages == poList ? dialog.rbAuswahl : dialog.rbKeines)->setChecked(true);
    (PrintAlarms == poYes ? dialog.rbAlarmJa : dialog.rbAlarmNein)->setChecked(true);
    (PrintVars == poYes ? dialog.rbVarJa : dialog.rbVarNein)->setChecked(true);
    (PrintTextList == poYes ? dialog.rbTextJa : dialog.rbTextNein)->setChecked(true);
    dialog.cbImgNr->setEnabled(PrintImages == poList);
    // Cancelling leaves the scope, the zoom and the pages as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto jaNein = [](const QRadioButton *ja) { return ja->isChecked() ? poYes : poNo; };
    PrintPrjInfo = jaNein(dialog.rbPrjJa);
    PrintImages = dialog.rbAlle->isChecked() ? poAll : dialog.rbAuswahl->isChecked() ? poList : poNothing;
    PrintAlarms = jaNein(dialog.rbAlarmJa);
    PrintVars = jaNein(dialog.rbVarJa);
    PrintTextList = jaNein(dialog.rbTextJa);
    // Must precede CreatePreview(), which reads the zoom from the buttons.
    tbtn100->setChecked(true);
    bool zahl = false;
    PrintImgNr = dialog.cbImgNr->currentText().trimmed().toInt(&zahl);
    // The number counts only for the choice of a single picture; otherwise, or if the box is
    // empty, it is 0.
    if (!zahl || PrintImages != poList)
        PrintImgNr = 0;
    CreatePreview();
}

void TDialogDruckvorschau::btnPrintClick()
{
    if (AnzPages == 0) {
        show_msginfo(MsgInformation, KnoepfeWeiter, QStringLiteral("Keine Ausdrucke vorhanden."));
        return;
    }
    if (!m_drucker || m_drucker->printerState() == QPrinter::Active) {
        show_msginfo(MsgInformation, KnoepfeWeiter, QStringLiteral("Es läuft gerade eine Druckerausgabe!"));
        return;
    }
    QPrintDialog dialog(m_drucker, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, AnzPages);
    dialog.setFromTo(1, AnzPages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Any choice other than a page range prints everything, from 1 to AnzPages.
    const bool alle = dialog.printRange() != QAbstractPrintDialog::PageRange;
    drucken(*m_drucker, alle ? 1 : m_drucker->fromPage(), alle ? AnzPages : m_drucker->toPage());
}

bool TDialogDruckvorschau::drucken(QPrinter &drucker, int von, int bis)
{
    // With 5 pages, 0 to 9 becomes 1 to 5. An empty range, such as 4 to 2 or a preview without
    // pages, ends before a print job is started.
    von = std::max(von, 1);
    bis = std::min(bis, AnzPages);
    if (von > bis)
        return false;
    drucker.setDocName(ProgName.trimmed());
    QPainter maler;
    if (!maler.begin(&drucker))
        return false;
    const QSize seite = DruckMaler::seitenPixel();
    for (int i = von; i <= bis; ++i) {
        // begin() already supplies the first sheet, so a new one is needed just between pages.
        if (i > von)
            drucker.newPage();
        // scale() multiplies into the current transformation. At a factor of 6, the second page
        // would be drawn 36 times as large without save() and restore().
        maler.save();
        maler.scale(double(drucker.width()) / seite.width(), double(drucker.height()) / seite.height());
        // Page numbers start at 1, the list at 0. The recorded picture is drawn, so the preview's
        // zoom has no effect on paper.
        maler.drawPicture(0, 0, imgAusdruck[size_t(i - 1)]->seite());
        maler.restore();
    }
    return maler.end();
}

void TDialogDruckvorschau::tbtnBackClick()
{
    // The picture number is not written back; FormCreate() sets it afresh for the next preview.
    optionen.PrintPrjInfo = PrintPrjInfo;
    optionen.PrintImages = PrintImages;
    optionen.PrintAlarms = PrintAlarms;
    optionen.PrintVars = PrintVars;
    optionen.PrintTextList = PrintTextList;
    accept();
}

void TDialogDruckvorschau::scrollen(int schritte)
{
    QScrollBar *leiste = ScrollBox->verticalScrollBar();
    leiste->setValue(std::clamp(leiste->value() + schritte, 0, leiste->maximum()));
}

void TDialogDruckvorschau::keyPressEvent(QKeyEvent *event)
{
    // Return and Escape are caught before QDialog sees them: its own Escape would reject the
    // dialog and skip the writing back of the options.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnPrintClick();
        break;
    case Qt::Key_Escape:
        tbtnBackClick();
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Watches the scroll area, its viewport and every page. A mouse press is passed on after setting
// the focus, which the scroll area needs to receive the paging keys.
bool TDialogDruckvorschau::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const bool box = objekt == ScrollBox || objekt == ScrollBox->viewport();
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
        ScrollBoxClick();
        break;
    case QEvent::Wheel:
        if (box) {
            scrollen(static_cast<QWheelEvent *>(ereignis)->angleDelta().y() < 0 ? 40 : -40);
            // Consumed, so that the scroll area does not add its own wheel step to the 40 pixels.
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (objekt == ScrollBox) {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            if (taste == Qt::Key_PageUp || taste == Qt::Key_PageDown) {
                scrollen(taste == Qt::Key_PageDown ? 100 : -100);
                return true;
            }
        }
        break;
    case QEvent::Resize:
        // The pages are watched too and anordnen() resizes them; reacting to their resize events
        // would start it again from within itself.
        if (objekt == ScrollBox->viewport())
            ScrollBoxResize();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TDialogDruckvorschau::showEvent(QShowEvent *event)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}
