/*
 * Gives the dialogs a common borderless frame with a draggable header, and runs what happens
 * around showing and hiding. On show it lets the derived class fill itself in through
 * FormActivate, sizes and centres the window, filters the input of the whole application and, if
 * bound to a user list with somebody logged on, listens for the log-off. Hiding and destruction
 * both undo the filter and the listening. A log-off closes the dialog as cancelled.
 */
#include "TDialogRahmen.h"

#include "Dialogstapel.h"
#include "Kopfzug.h"
#include "TNewImageButton.h"
#include "tSprache.h"
#include "tUserList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr int Kopfhoehe = 34;

} // namespace

TDialogRahmen::TDialogRahmen(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer)
    : QDialog(hauptform, Qt::Dialog | Qt::FramelessWindowHint)
    , PanelHeader(new QLabel(this))
    , m_hauptform(hauptform)
    , m_sprache(sprache)
    , m_benutzer(benutzer)
    , m_inhalt(new QVBoxLayout)
    , m_zug(new Kopfzug(PanelHeader, this))
{
    setModal(true);
    setAutoFillBackground(true);
    // Qt style sheets write the "::" of a namespace as "--". The selector also matches derived
    // dialogs, but not the controls inside them.
    setStyleSheet(QStringLiteral("qvx--rt--TDialogRahmen { background: #E8E6E3; border: 1px solid #5B676F; }"));
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    PanelHeader->setFixedHeight(Kopfhoehe);
    PanelHeader->setStyleSheet(QStringLiteral("background: #5B676F; color: white; font: bold 12pt \"Calibri\";"));
    auto *rahmen = new QVBoxLayout(this);
    // The margin of one pixel keeps the header and content from covering the border.
    rahmen->setContentsMargins(1, 1, 1, 1);
    rahmen->setSpacing(0);
    rahmen->addWidget(PanelHeader);
    m_inhalt->setContentsMargins(12, 12, 12, 12);
    m_inhalt->setSpacing(10);
    rahmen->addLayout(m_inhalt, 1);
}

// A dialog deleted while visible is hidden by the base destructors, when hideEvent of this class
// can no longer run, so the cleanup is repeated here.
TDialogRahmen::~TDialogRahmen()
{
    qApp->removeEventFilter(this);
    weghoeren();
}

void TDialogRahmen::setTitel(const QString &titel)
{
    setWindowTitle(titel);
    PanelHeader->setText(QLatin1Char(' ') + titel);
}

// Cancelling thus reports mrCancel instead of QDialog's own Rejected.
void TDialogRahmen::reject()
{
    done(mrCancel);
}

QString TDialogRahmen::GT(const LaufzeitText &text) const
{
    return m_sprache ? m_sprache->GT(text) : text.standardText();
}

TNewImageButton *TDialogRahmen::knopf(const QString &name, QWidget *eltern)
{
    auto *button = new TNewImageButton(eltern ? eltern : this);
    button->setObjectName(name);
    button->resize(130, 50);
    button->setMinimumSize(130, 50);
    button->setColor(0x938D84);
    button->setColorHot(0xB7B3AD);
    button->setColorDown(0x4096EB);
    button->setFontColor(0xFFFFFF);
    button->setCaptionVertPos(TNewImageButton::cvpCenter);
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(18);
    button->setFont(schrift);
    return button;
}

void TDialogRahmen::hoechstens(const QSize &groesse)
{
    m_hoechstens = groesse;
    // Without this the layout would impose the minimum size of its content on the window and could
    // push it past the limit.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMaximumSize(groesse);
}

void TDialogRahmen::aktivieren()
{
    // FormActivate must precede the sizing, since its captions decide the size, and centring needs
    // the final size.
    FormActivate();
    // Controls hidden by the activation must not leave their space behind.
    layout()->activate();
    if (m_hoechstens.isValid())
        resize(sizeHint().boundedTo(m_hoechstens));
    else
        adjustSize();
    zentrieren();
}

void TDialogRahmen::showEvent(QShowEvent *event)
{
    aktivieren();
    qApp->installEventFilter(this);
    if (!m_horcher) {
        // Without a binding or a logged-on user m_gezeigt stays null, and anmeldungGilt then holds
        // for as long as the dialog is shown.
        m_gezeigt = m_bindung && m_bindung->CurrentUser ? m_bindung : nullptr;
        if (m_gezeigt) {
            m_anmeldung = m_gezeigt->Anmeldung();
            m_horcher = m_gezeigt->Zuhoeren([this] { abgemeldet(); });
        }
    }
    QDialog::showEvent(event);
}

void TDialogRahmen::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    weghoeren();
    QDialog::hideEvent(event);
}

bool TDialogRahmen::anmeldungGilt() const
{
    // Shown under log-on 4, the dialog no longer counts as valid once Anmeldung returns 5.
    return !m_gezeigt || m_gezeigt->Anmeldung() == m_anmeldung;
}

void TDialogRahmen::weghoeren()
{
    if (m_horcher && m_gezeigt)
        m_gezeigt->Weghoeren(m_horcher);
    m_horcher = 0;
}

void TDialogRahmen::abgemeldet()
{
    // Clearing m_horcher first keeps the hideEvent caused by reject from unregistering a second
    // time.
    weghoeren();
    Dialogstapel::schliessen(this);
    if (isVisible())
        reject();
}

void TDialogRahmen::zentrieren()
{
    if (!m_hauptform)
        return;
    // In a form 800 wide, a dialog of 460 starts 170 from the left edge; one of 900 would start at
    // -50 and is held at the edge.
    const QRect form = m_hauptform->window()->geometry();
    // A dialog larger than the form starts at its top left corner, so that
    // its header stays on the display.
    move(std::max(form.left(), form.left() + (form.width() - width()) / 2),
         std::max(form.top(), form.top() + (form.height() - height()) / 2));
}

// An override returns true to consume the key; false lets it travel on to the control.
bool TDialogRahmen::FormKeyDown(int)
{
    return false;
}

bool TDialogRahmen::escSchliesst(int taste)
{
    if (taste != TasteEsc)
        return false;
    reject();
    return true;
}

// Every key, touch and turn of the wheel that reaches the dialog or one of
// its controls, or a window opened above it (its on-screen keyboard, a
// question), restarts the logged-on user's inactivity time; a key of its own
// then goes to FormKeyDown.
bool TDialogRahmen::eventFilter(QObject *objekt, QEvent *event)
{
    const bool taste = event->type() == QEvent::KeyPress;
    const bool eingabe = taste || event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel;
    // The application filter also sees events for objects that are not widgets, such as native
    // windows, for which the cast below would be invalid.
    if (eingabe && objekt->isWidgetType()) {
        auto *ziel = static_cast<QWidget *>(objekt);
        const bool eigen = ziel == this || isAncestorOf(ziel);
        if ((eigen || ziel->window() == QApplication::activeModalWidget()) && m_benutzer)
            m_benutzer->TriggerLogoutTicker();
        if (eigen && taste && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace qvx::rt
