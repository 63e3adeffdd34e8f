/*
 * Helpers with which the record dialogs build and fill their windows. Some size widgets from font
 * metrics and current content, so they have to run after the texts or entries are set. Others fill
 * widgets from project data or the language file; variablenFuellen and gewaehlteVariable belong
 * together and need the same list. The only lasting state changed here is the bitmap folder in the
 * options.
 */
#include "DialogHilfen.h"

#include "Paths.h"
#include "tBenutzer.h"
#include "tSprachObjekt.h"
#include "tVariable.h"
#include "toptionen.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

DialogKnoepfe::DialogKnoepfe(QDialog *dialog)
    : OKButton(new QPushButton(dialog)), CancelButton(new QPushButton(dialog))
{
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    // Without auto-default this button does not become the default when it gets the focus, so
    // Enter still goes to OKButton.
    CancelButton->setAutoDefault(false);
    QObject::connect(CancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    texteSetzen();
}

QHBoxLayout *DialogKnoepfe::leiste() const
{
    // The row has no parent yet; the layout it is added to takes ownership.
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(OKButton);
    zeile->addWidget(CancelButton);
    zeile->addStretch();
    return zeile;
}

void DialogKnoepfe::texteSetzen() const
{
    using namespace SprachTexte;
    OKButton->setText(tSprachObjekt::getsprachtext(Buttons::COKButton));
    OKButton->setToolTip(tSprachObjekt::getsprachtext(Buttons::HOKButton));
    CancelButton->setText(tSprachObjekt::getsprachtext(Buttons::CCancelButton));
    CancelButton->setToolTip(tSprachObjekt::getsprachtext(Buttons::HCancelButton));
}

bool vorschauZeigen(QLabel *bild, const QString &ordner, const QString &name)
{
    // Stays null when the name is refused or loading fails; setting a null pixmap then clears the
    // picture shown before.
    QPixmap pixmap;
    if (qvx::Paths::isPlainFileName(name))
        pixmap.load(qvx::Paths::findNoCase(ordner, name));
    bild->setPixmap(pixmap);
    return !pixmap.isNull();
}

QGroupBox *rahmen(QWidget *eltern, const char *name, QWidget *inhalt)
{
    auto *gruppe = new QGroupBox(eltern);
    gruppe->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(gruppe);
    // Adding the widget to the layout makes it a child of the frame, which then owns it.
    layout->addWidget(inhalt);
    return gruppe;
}

void infoZeigen(QPlainTextEdit *memo, const QString &info1, const QString &info2, const QString &info3,
                const QString &info4, const QString &info5)
{
    memo->setPlainText(QStringList{info1, info2, info3, info4, info5}.join(QLatin1Char('\n')));
}

void ganzeEintraege(QListWidget *liste)
{
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the frame on both sides, for the vertical scroll bar even while it is hidden, and 8
    // spare pixels.
    const int rand = 2 * liste->frameWidth() + liste->verticalScrollBar()->sizeHint().width() + 8;
    liste->setMinimumWidth(std::max(liste->sizeHintForColumn(0), 0) + rand);
}

void feldbreite(QWidget *feld, int zeichen)
{
    // With an average width of 7 pixels, 24 characters give 7 * 24 + 16 = 184 pixels. A larger
    // minimum set earlier stays.
    const int breite = feld->fontMetrics().averageCharWidth() * zeichen + 16;
    feld->setMinimumWidth(std::max(feld->minimumWidth(), breite));
}

void platzFuerHinweise(QWidget *dialog)
{
    for (QLineEdit *feld : dialog->findChildren<QLineEdit *>()) {
        // The search also finds the inner line edits of spin boxes and combo boxes; those are
        // sized by their owner and are left alone.
        QWidget *eltern = feld->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(eltern) || qobject_cast<QComboBox *>(eltern))
            continue;
        const int breite = feld->fontMetrics().horizontalAdvance(feld->placeholderText()) + 16;
        feld->setMinimumWidth(std::max(feld->minimumWidth(), breite));
    }
}

void titelPlatz(QWidget *dialog)
{
    QString titel = dialog->windowTitle();
    if (!QGuiApplication::applicationDisplayName().isEmpty())
        titel += QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
    QFont fett = dialog->font();
    fett.setBold(true);
    // Window managers draw titles larger than the dialog's font; the frame
    // adds its icon and three buttons.
    const QFontMetrics masse(fett);
    // A title 200 pixels wide in a font 16 pixels high gives 250 + 96 = 346 pixels.
    const int breite = masse.horizontalAdvance(titel) * 5 / 4 + 6 * masse.height();
    dialog->setMinimumWidth(std::max(dialog->minimumWidth(), breite));
}

void benutzerebenenFuellen(QComboBox *box)
{
    box->clear();
    for (int ebene = 0; ebene <= tBenutzer::MaxEbene; ++ebene)
        box->addItem(tSprachObjekt::getsprachtext(QStringLiteral("Benutzer"),
                                                  QStringLiteral("Ebene%1").arg(ebene, 2, 10, QLatin1Char('0'))));
}

void variablenFuellen(QComboBox *box, const std::vector<std::unique_ptr<tVariable>> *liste, uint16_t nummer)
{
    box->clear();
    int treffer = -1;
    if (liste)
        for (const auto &v : *liste) {
            // count() is read before the entry is added, so it is the row this entry is about to
            // get.
            if (treffer < 0 && v->VariablenIndex == nummer)
                treffer = box->count();
            box->addItem(v->VariablenName);
        }
    // Qt selects the first entry added to an empty box; -1 takes that back when no variable
    // matched.
    box->setCurrentIndex(treffer);
}

std::optional<uint16_t> gewaehlteVariable(const QComboBox *box, const std::vector<std::unique_ptr<tVariable>> *liste)
{
    // The row only proves that an entry inside the list is selected; the result is found by
    // comparing names.
    if (!liste || box->currentIndex() < 0 || box->currentIndex() >= int(liste->size()))
        return std::nullopt;
    for (const auto &v : *liste)
        if (v->VariablenName == box->currentText())
            return v->VariablenIndex;
    return std::nullopt;
}

void bitmapordnerMerken(const QString &datei)
{
    QString ordner = QFileInfo(datei).absolutePath();
    // "/a/b/c.png" becomes "/a/b/"; a file in the root already yields "/" and gets no second
    // slash.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    optionen.bitmappfad = ordner;
}
