/*
 * Lists the keys of the static Funktionstasten with a text for their function and opens
 * TDialogTaste for the selected one. Each row carries the key's index in Funktionstasten, because
 * rows and keys do not match one to one. The key to edit is handed over through the static
 * TDialogTaste::AktTaste, which is set only while that dialog exists. The rows are built in the
 * constructor and again at each show; accepting or rejecting this dialog does not itself change
 * any key.
 */
#include "TDialogFunktionsTasten.h"

#include "Knopfleiste.h"

#include "DialogHilfen.h"
#include "TDialogTaste.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tTaste.h"
#include "tTastenfeld.h"
#include "tTerminal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shared by all instances and read as early as the constructor, so it has to be filled before a
// dialog is created. Empty slots are allowed and get no row.
TDialogFunktionsTasten::TFunktionstasten TDialogFunktionsTasten::Funktionstasten;

namespace T = SprachTexte::TastenDialog;

namespace {

// Data role of column 0 under which a row keeps its index in Funktionstasten.
constexpr int EintragRolle = Qt::UserRole;

QString text(const SprachText &eintrag)
{
    return tSprachObjekt::getsprachtext(eintrag);
}

QString mitWert(const SprachText &eintrag, const QString &wert)
{
    return text(eintrag) + QStringLiteral(" [") + wert + u']';
}

// Name of a special function from its number: "7" reads the key "Function07". Text that is no
// number counts as 0, while a number outside the range gives an empty name.
QString sonderfunktion(const QString &wert)
{
    bool zahl = false;
    int nummer = wert.toInt(&zahl);
    if (!zahl)
        nummer = 0;
    if (nummer < 0 || nummer >= tTaste::Sonderfunktionen)
        return {};
    return tSprachObjekt::getsprachtext(QStringLiteral("TastenDialog"),
                                        QStringLiteral("Function%1").arg(nummer, 2, 10, QLatin1Char('0')));
}

} // namespace

TDialogFunktionsTasten::TDialogFunktionsTasten(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogFunktionsTasten"));
    // Creates the widgets that the two calls after it fill.
    aufbauen();
    texteSetzen();
    listeAufbauen();
}

void TDialogFunktionsTasten::aufbauen()
{
    auto *leiste = new Knopfleiste(this);
    Button_OK = element<QToolButton>(this, "Button_OK");
    Button_Cancel = element<QToolButton>(this, "Button_Cancel");
    Button_KeyEdit = element<QToolButton>(this, "Button_KeyEdit");
    for (QToolButton *k : {Button_OK, Button_Cancel, Button_KeyEdit})
        leiste->addWidget(k);
    connect(Button_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(Button_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(Button_KeyEdit, &QToolButton::clicked, this, &TDialogFunktionsTasten::tasteAendern);

    BildTastenliste = element<QTreeWidget>(this, "BildTastenliste");
    BildTastenliste->setColumnCount(2);
    BildTastenliste->setRootIsDecorated(false);
    BildTastenliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Keeps a double click from opening a text editor in the cell; it opens the key dialog
    // instead.
    BildTastenliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Styled items lose the style's selected look: the selected row names
    // its colours here, or its text is drawn in the colour of its ground.
    BildTastenliste->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-bottom: 1px solid #D0D0D0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    connect(BildTastenliste, &QTreeWidget::itemDoubleClicked, this, &TDialogFunktionsTasten::tasteAendern);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leiste);
    layout->addWidget(BildTastenliste, 1);
    BildTastenliste->setMinimumSize(380, 360);
}

void TDialogFunktionsTasten::texteSetzen()
{
    setToolTip(text(T::Hint));
    setWindowTitle(text(T::Caption));
    BildTastenliste->setHeaderLabels({text(T::KeyName), text(T::KeyFunction)});
    Button_OK->setText(text(SprachTexte::Buttons::COKButton));
    Button_OK->setToolTip(text(SprachTexte::Buttons::HOKButton));
    Button_Cancel->setText(text(SprachTexte::Buttons::CCancelButton));
    Button_Cancel->setToolTip(text(SprachTexte::Buttons::HCancelButton));
    Button_KeyEdit->setText(text(SprachTexte::Buttons::CKeyEditButton));
    Button_KeyEdit->setToolTip(text(SprachTexte::Buttons::HKeyEditButton));
}

QString TDialogFunktionsTasten::getTastenFuntionText(const tTaste &taste)
{
    switch (taste.FunkCode) {
    case 0:
    case 2:
        return text(T::Page4FuncNone);
    case tTaste::FunkBildaufruf: return mitWert(T::Page4FuncCallPicture, taste.FunkValue);
    case tTaste::FunkBitSetzen: return mitWert(T::Page4FuncSetBit, taste.FunkValue);
    case tTaste::FunkBitRuecksetzen: return mitWert(T::Page4FuncResBit, taste.FunkValue);
    case tTaste::FunkBitUmschalten: return mitWert(T::Page4FuncChangeBit, taste.FunkValue);
    case tTaste::FunkWertErhoehen: return mitWert(T::Page4FuncInc, taste.FunkValue);
    case tTaste::FunkWertVerringern: return mitWert(T::Page4FuncDec, taste.FunkValue);
    case tTaste::FunkStatus: return mitWert(T::Page4FuncState, taste.FunkValue);
    case tTaste::FunkSonder: return mitWert(T::Page4FuncSpecial, sonderfunktion(taste.FunkValue));
    default:
        return QStringLiteral("???");
    }
}

QString TDialogFunktionsTasten::getTastenFuntionText(int nr)
{
    // An index outside the list or an empty slot gives an empty text.
    if (nr < 0 || size_t(nr) >= Funktionstasten.size() || !Funktionstasten[size_t(nr)])
        return {};
    return getTastenFuntionText(*Funktionstasten[size_t(nr)]);
}

void TDialogFunktionsTasten::listeAufbauen()
{
    BildTastenliste->clear();
    const tProjekt *projekt = aktuelles_projekt();
    // Without a project or terminal the list stays empty, since the terminal's key fields decide
    // which keys appear.
    if (!projekt || !projekt->Plattform)
        return;
    for (size_t nr = 0; nr < Funktionstasten.size(); ++nr) {
        const tTaste *taste = Funktionstasten[nr].get();
        if (!taste)
            continue;
        for (const tTastenfeld &feld : projekt->Plattform->tastenfeld) {
            // A key gets one row for each field that produces its code: none if no field does, two
            // with the same index if two fields do.
            if (!feld.erzeugt(taste->TastenCode))
                continue;
            // Constructing the item with the tree as parent appends it and gives the tree
            // ownership.
            auto *zeile = new QTreeWidgetItem(BildTastenliste, {taste->TastenName, getTastenFuntionText(int(nr))});
            zeile->setData(0, EintragRolle, int(nr));
        }
    }
}

int TDialogFunktionsTasten::eintrag(int zeile) const
{
    const QTreeWidgetItem *z = BildTastenliste->topLevelItem(zeile);
    // A row outside the list has no item and gives -1.
    return z ? z->data(0, EintragRolle).toInt() : -1;
}

void TDialogFunktionsTasten::tasteAendern()
{
    QTreeWidgetItem *zeile = BildTastenliste->currentItem();
    // An item can be current without being selected; nothing is opened then.
    if (!zeile || !zeile->isSelected())
        return;
    const int nr = zeile->data(0, EintragRolle).toInt();
    if (nr < 0 || size_t(nr) >= Funktionstasten.size())
        return;
    // Only lent to the key dialog; Funktionstasten remains the owner. It has to be set before the
    // dialog is constructed.
    TDialogTaste::AktTaste = Funktionstasten[size_t(nr)].get();
    // The inner scope destroys the key dialog before AktTaste is reset, so the dialog does not
    // outlive its pointer.
    const bool ok = [this] {
        TDialogTaste dialog(this);
        return dialog.exec() == QDialog::Accepted;
    }();
    TDialogTaste::AktTaste = nullptr;
    // The text is built anew from the key, which the dialog may have changed.
    if (ok)
        zeile->setText(1, getTastenFuntionText(nr));
}

void TDialogFunktionsTasten::showEvent(QShowEvent *event)
{
    texteSetzen();
    // Rebuilding picks up changes to the project or the keys since the last showing; the old rows
    // and their selection are lost.
    listeAufbauen();
    QDialog::showEvent(event);
}

void TDialogFunktionsTasten::keyPressEvent(QKeyEvent *event)
{
    // QDialog passes Enter only to a default QPushButton, and the buttons here are tool buttons,
    // so Enter is handled directly. Other keys, such as Escape, go on to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
