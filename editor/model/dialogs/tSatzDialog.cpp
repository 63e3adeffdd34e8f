/*
 * Gives the record dialogs their common frame: button row, keys, messages and input helpers. The
 * accept button, the Enter shortcuts and keyPressEvent() all lead to ok(), which closes the dialog
 * only if the derived class's uebernehmen() agrees; cancel and Escape go straight to reject().
 */
#include "tSatzDialog.h"

#include "Knopfleiste.h"

#include "DialogHilfen.h"
#include "MsgInfo.h"
#include "tSprachObjekt.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>

tSatzDialog::tSatzDialog(QWidget *parent, const char *okName, const char *abbruchName)
    : QDialog(parent, Qt::Tool)
{
    setModal(true);
    m_leiste = new Knopfleiste(this);
    m_leiste->setObjectName(QStringLiteral("Werkzeugleiste"));
    // leistenKnopf() puts the button into m_leiste, so the row has to exist first.
    m_ok = leistenKnopf(okName);
    m_abbruch = leistenKnopf(abbruchName);
    connect(m_ok, &QToolButton::clicked, this, &tSatzDialog::ok);
    connect(m_abbruch, &QToolButton::clicked, this, &QDialog::reject);
    // Return is the main key, Enter the one on the number pad; Qt treats them as two keys.
    for (const QKeySequence &taste : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(taste, this), &QShortcut::activated, this, &tSatzDialog::ok);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QDialog::reject);
    knopfTexte();
}

QToolButton *tSatzDialog::leistenKnopf(const char *name)
{
    auto *button = new QToolButton(m_leiste);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without focus, a click on a button leaves the cursor in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    m_leiste->addWidget(button);
    return button;
}

void tSatzDialog::ok()
{
    if (uebernehmen())
        accept();
}

void tSatzDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad carries the keypad modifier, which is therefore masked out; with
    // Shift, Ctrl or Alt the key goes on to QDialog.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        ok();
        return;
    }
    QDialog::keyPressEvent(event);
}

void tSatzDialog::showEvent(QShowEvent *event)
{
    platzFuerHinweise(this);
    QDialog::showEvent(event);
}

void tSatzDialog::knopfTexte()
{
    m_ok->setText(text(SprachTexte::Buttons::COKButton));
    m_ok->setToolTip(text(SprachTexte::Buttons::HOKButton));
    m_abbruch->setText(text(SprachTexte::Buttons::CCancelButton));
    m_abbruch->setToolTip(text(SprachTexte::Buttons::HCancelButton));
}

QString tSatzDialog::text(const SprachText &t)
{
    return tSprachObjekt::getsprachtext(t);
}

void tSatzDialog::meldung(uint8_t art, const QString &text, QWidget *feld)
{
    show_msginfo(art, KnoepfeWeiter, text);
    if (feld)
        feld->setFocus();
}

void tSatzDialog::meldung(uint8_t art, const SprachText &t, QWidget *feld)
{
    meldung(art, text(t), feld);
}

std::optional<int32_t> tSatzDialog::zahl(const QString &text, int32_t min, int32_t max)
{
    bool ok = false;
    // Parsed with 64 bits, so "3000000000" is read correctly and then refused by the range check
    // instead of overflowing. Empty text fails the parse.
    const qlonglong wert = text.trimmed().toLongLong(&ok);
    if (!ok || wert < min || wert > max)
        return std::nullopt;
    return static_cast<int32_t>(wert);
}

void tSatzDialog::nurZiffern(QLineEdit *feld, int stellen)
{
    // Zero digits are allowed too, so the field can be emptied. The field owns the validator.
    feld->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(stellen)), feld));
}
