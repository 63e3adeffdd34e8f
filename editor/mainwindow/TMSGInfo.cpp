/*
 * Shows a modal message box with a chosen set of buttons and returns which of them the user
 * picked. The constructor builds the label and all six buttons once and registers show_msginfo as
 * the message handler; the destructor hands the previous handler back. Each call sets the texts,
 * shows the buttons of the wanted set, fits the size and then blocks in exec. Clicks and keys both
 * end in druecken, which stores the answer in the member aktion that show_msginfo returns.
 */
#include "TMSGInfo.h"

#include "ColorValue.h"
#include "tSprachObjekt.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TMSGInfo *MSGInfo = nullptr;

namespace {

constexpr uint32_t Hintergrund = 0xFFF5EC;
constexpr int KnopfBreite = 80;
// Added to the widest text line; RandHoehe is added to the heights of text and button row. Text
// 300 wide gives a box 360 wide, unless the button row needs more.
constexpr int RandBreite = 60;
constexpr int RandHoehe = 40;

// Indexed by `art` in show_msginfo, so the order matters: 0 picks Header1, 3 picks Header4.
const SprachText *const Kopfzeilen[] = {
    &SprachTexte::DialogMSG::Header1,
    &SprachTexte::DialogMSG::Header2,
    &SprachTexte::DialogMSG::Header3,
    &SprachTexte::DialogMSG::Header4,
};

} // namespace

TMSGInfo::TMSGInfo(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MSGInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, qvx::ColorValue::toQColor(Hintergrund));
    setPalette(farben);
    setAutoFillBackground(true);

    // The buttons in a row under the text, centred.
    m_leiste = new QWidget(this);
    m_leiste->setObjectName(QStringLiteral("Knopfleiste"));
    auto *reihe = new QHBoxLayout(m_leiste);
    reihe->setContentsMargins(12, 6, 12, 12);
    reihe->addStretch();
    weiter = knopf(reihe, "weiter", w_bk);
    Ja = knopf(reihe, "Ja", j_bk);
    Ja_alle = knopf(reihe, "Ja_alle", ja_bk);
    Nein = knopf(reihe, "Nein", n_bk);
    nein_alle = knopf(reihe, "nein_alle", na_bk);
    abbruch = knopf(reihe, "abbruch", a_bk);
    // With the stretch before the buttons, this centres whichever are visible; hidden ones take no
    // room in the row.
    reihe->addStretch();

    Text = new QLabel(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setAlignment(Qt::AlignCenter);
    Text->setWordWrap(true);
    Text->setTextFormat(Qt::PlainText);
    Text->setFont(QFont(QStringLiteral("Tahoma"), 10));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(0);
    // Keeps the layout from forcing a minimum size on the dialog, so the resize in show_msginfo
    // decides.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(Text, 1);
    layout->addWidget(m_leiste);
    resize(391, 100);

    MSGInfo = this;
    // The handler captures this, so it must be taken out again before the object is gone.
    m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
        return show_msginfo(art, knoepfe, text);
    });
}

TMSGInfo::~TMSGInfo()
{
    setMsgInfoHandler(std::move(m_vorher));
    if (MSGInfo == this)
        MSGInfo = nullptr;
}

QToolButton *TMSGInfo::knopf(QHBoxLayout *reihe, const char *name, backinfo wert)
{
    auto *button = new QToolButton(m_leiste);
    button->setObjectName(QString::fromLatin1(name));
    // Without focus on the buttons, Return and Escape reach the dialog's keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(KnopfBreite);
    reihe->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, wert] { druecken(wert); });
    return button;
}

bool TMSGInfo::gezeigt(const QToolButton *knopf) const
{
    // isHidden tells what setVisible last chose for the button itself, whether or not the dialog
    // is on screen.
    return !knopf->isHidden();
}

void TMSGInfo::druecken(backinfo wert)
{
    // Stored before accept, because accept ends the exec that show_msginfo waits in.
    aktion = wert;
    accept();
}

QStringList TMSGInfo::zeilen(const QString &text)
{
    // "#" and CR each end a line; a CR LF pair is one break.
    QStringList ergebnis;
    QString zeile;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (zeichen != QLatin1Char('#') && zeichen != QLatin1Char('\r')) {
            zeile += zeichen;
            continue;
        }
        ergebnis << zeile;
        zeile.clear();
        if (zeichen == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    // The rest after the last break is always added: "A#B" gives two lines, "A#" gives "A" and an
    // empty one, and empty text gives one empty line.
    ergebnis << zeile;
    return ergebnis;
}

backinfo TMSGInfo::show_msginfo(uint8_t art, uint8_t knoepfe, const QString &text)
{
    const QStringList liste = zeilen(text);
    const QFontMetrics metrik(Text->font());
    int breite = 0;
    for (const QString &zeile : liste)
        breite = std::max(breite, metrik.horizontalAdvance(zeile));
    const int hoehe = metrik.height() * int(liste.size());
    Text->setText(liste.join(QLatin1Char('\n')));

    // Any `art` from 4 up leaves the title as it was.
    if (art < std::size(Kopfzeilen))
        setWindowTitle(tSprachObjekt::getsprachtext(*Kopfzeilen[art]));
    weiter->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button1));
    Ja->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button2));
    Nein->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button3));
    abbruch->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button4));
    Ja_alle->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button5));
    nein_alle->setText(tSprachObjekt::getsprachtext(SprachTexte::DialogMSG::Button6));

    // Visibility has to be settled before the resize below, since the row's size hint counts only
    // visible buttons.
    const bool jaNein = knoepfe == KnoepfeJaNein || knoepfe == KnoepfeAlle;
    weiter->setVisible(knoepfe == KnoepfeWeiter);
    Ja->setVisible(jaNein);
    Nein->setVisible(jaNein);
    abbruch->setVisible(knoepfe == KnoepfeAlle);
    Ja_alle->setVisible(knoepfe == KnoepfeAlle);
    nein_alle->setVisible(knoepfe == KnoepfeAlle);

    // Never so narrow that a button of the set is cut. The row keeps the
    // place the dialog's layout gives it, so its buttons stay centred.
    resize(std::max(breite + RandBreite, m_leiste->sizeHint().width()),
           hoehe + RandHoehe + m_leiste->sizeHint().height());

    // Closed by the window system: the answer of the set's cancel or "no" button.
    aktion = msginfoCancelAnswer(knoepfe);
    // Returns after druecken or when the window is closed; in the latter case aktion still holds
    // the answer preset above.
    exec();
    return aktion;
}

void TMSGInfo::showEvent(QShowEvent *event)
{
    // Centred on every showing, as the size changes with each message and the main window may have
    // moved.
    QDialog::showEvent(event);
    zentrieren();
}

// A parent frame at left 100, 1000 wide, puts a 400 wide box at left 400. Without a parent the
// primary screen's free area is used.
void TMSGInfo::zentrieren()
{
    QRect bezug;
    if (const QWidget *haupt = parentWidget())
        bezug = haupt->frameGeometry();
    else if (const QScreen *schirm = QGuiApplication::primaryScreen())
        bezug = schirm->availableGeometry();
    else
        return;
    // The window's own area, not its frame: the frame is not known yet the
    // first time, so a placed frame would put that box off the others.
    const QPoint links(bezug.left() + (bezug.width() - width()) / 2, bezug.top() + (bezug.height() - height()) / 2);
    setGeometry(QRect(links, size()));
}

void TMSGInfo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Handled here instead of in QDialog, whose Escape would reject and leave the preset answer.
    // In the full set Escape means Nein, not abbruch.
    case Qt::Key_Escape:
        if (gezeigt(weiter))
            druecken(w_bk);
        else if (gezeigt(Nein))
            druecken(n_bk);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (gezeigt(weiter))
            druecken(w_bk);
        else if (gezeigt(Ja))
            druecken(j_bk);
        break;
    default:
        return;
    }
    event->accept();
}
