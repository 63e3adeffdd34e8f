/*
 * Fills a two-column table from AktTextliste when the dialog is shown; each row carries a plain
 * pointer to a text that the list owns. The commands change list and table together, so a row has
 * to go when its text goes. To add or change a text, AktTextItem is set, the modal item dialog
 * runs, and AktTextItem is cleared again. Name and mode reach the list only through uebernehmen.
 */
#include "TDialogTextliste.h"

#include "DialogHilfen.h"

#include "TDialogTextlistenItem.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

tTextliste *AktTextliste = nullptr;

namespace {
constexpr int ItemRolle = Qt::UserRole;
} // namespace

TDialogTextliste::TDialogTextliste(QWidget *parent)
    : tSatzDialog(parent, "OKButton", "CancelButton")
{
    setObjectName(QStringLiteral("DialogTextliste"));
    setWindowTitle(QStringLiteral("DialogTextliste"));
    NewTextliste = leistenKnopf("NewTextliste");
    EditTextliste = leistenKnopf("EditTextliste");
    CopyTextliste = leistenKnopf("CopyTextliste");
    DelTextliste = leistenKnopf("DelTextliste");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_nameLabel = new QLabel(this);
    m_typLabel = new QLabel(this);
    auto *felder = new QFormLayout;
    felder->addRow(m_nameLabel, Edit1);
    felder->addRow(m_typLabel, ComboBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    layout->addWidget(ListView1, 1);
    feldbreite(Edit1, 30);

    connect(NewTextliste, &QToolButton::clicked, this, &TDialogTextliste::neuerText);
    connect(EditTextliste, &QToolButton::clicked, this, &TDialogTextliste::textAendern);
    connect(CopyTextliste, &QToolButton::clicked, this, &TDialogTextliste::textKopieren);
    connect(DelTextliste, &QToolButton::clicked, this, &TDialogTextliste::textLoeschen);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TDialogTextliste::textAendern);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TDialogTextliste::sortieren);
}

// In a bit list only exact powers of two match: 8 equals 1 << 3 and gives "Bit  3", while 0 and 6
// match no bit. Padding the number to two places also keeps these captions in bit order when
// sortieren compares them as text.
QString TDialogTextliste::wertText(uint16_t wert, bool nachWert)
{
    if (nachWert)
        return QString::number(wert);
    for (int bit = 0; bit < 16; ++bit)
        if (wert == (1u << bit))
            return QStringLiteral("Bit %1").arg(bit, 2);
    return {};
}

bool TDialogTextliste::nachWert() const
{
    return ComboBox1->currentIndex() == 1;
}

tTextListenItem *TDialogTextliste::item(const QTreeWidgetItem *zeile)
{
    return zeile ? reinterpret_cast<tTextListenItem *>(zeile->data(0, ItemRolle).value<quintptr>()) : nullptr;
}

void TDialogTextliste::zeileZeigen(QTreeWidgetItem *zeile)
{
    const tTextListenItem *text = item(zeile);
    zeile->setText(0, wertText(text->vergleichswert, nachWert()));
    zeile->setText(1, text->TextString);
}

// Appends a row at the bottom. The pointer must be stored before zeileZeigen runs, which reads the
// text back through the row without a null test.
QTreeWidgetItem *TDialogTextliste::zeile(tTextListenItem *text)
{
    auto *neu = new QTreeWidgetItem(ListView1);
    neu->setData(0, ItemRolle, QVariant::fromValue(reinterpret_cast<quintptr>(text)));
    zeileZeigen(neu);
    return neu;
}

// A stored number depends on the mode, 8 being bit 3 or the value 8, so one text is enough to lock
// it. Copying need not call this: a selected source means the list already has a text.
void TDialogTextliste::artFreigeben()
{
    ComboBox1->setEnabled(!AktTextliste || AktTextliste->TextItems.empty());
}

void TDialogTextliste::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogTextliste::Hint));
    setWindowTitle(text(DialogTextliste::Caption));
    m_nameLabel->setText(text(DialogTextliste::CEdit));
    Edit1->setToolTip(text(DialogTextliste::HEdit));
    m_typLabel->setText(text(DialogTextliste::CTyp));
    ComboBox1->setToolTip(text(DialogTextliste::HTyp));
    ComboBox1->clear();
    ComboBox1->addItems({text(DialogTextliste::CTyp1), text(DialogTextliste::CTyp2)});
    ListView1->setToolTip(text(DialogTextliste::HListe));
    ListView1->setHeaderLabels({text(DialogTextliste::CListe1), text(DialogTextliste::CListe2)});
    const std::pair<QToolButton *, std::pair<const SprachText *, const SprachText *>> knoepfe[] = {
        {NewTextliste, {&Buttons::CNewTextliste, &Buttons::HNewTextliste}},
        {EditTextliste, {&Buttons::CEditTextliste, &Buttons::HEditTextliste}},
        {CopyTextliste, {&Buttons::CCopyTextliste, &Buttons::HCopyTextliste}},
        {DelTextliste, {&Buttons::CDelTextliste, &Buttons::HDelTextliste}},
    };
    for (const auto &[button, texte] : knoepfe) {
        button->setText(text(*texte.first));
        button->setToolTip(text(*texte.second));
    }
    knopfTexte();
    ListView1->clear();
    if (AktTextliste) {
        // The mode is selected before the rows are made, because zeileZeigen learns from the combo
        // box how to write each value. Rows follow the order of TextItems, so an earlier sorting
        // does not survive a new show.
        ComboBox1->setCurrentIndex(AktTextliste->vergleichsart ? 1 : 0);
        Edit1->setText(AktTextliste->ListenName);
        for (const auto &text : AktTextliste->TextItems)
            zeile(text.get());
    }
    artFreigeben();
    tSatzDialog::showEvent(event);
}

bool TDialogTextliste::textDialog(bool wert)
{
    TDialogTextlistenItem dialog(this);
    dialog.Vergleichsart = wert;
    return dialog.exec() == QDialog::Accepted;
}

void TDialogTextliste::neuerText()
{
    if (!AktTextliste)
        return;
    // Until OK the new text belongs to this local pointer alone, so after a cancel it is destroyed
    // on return and the list stays as it was.
    auto neu = std::make_unique<tTextListenItem>();
    neu->TextString = text(SprachTexte::DialogTextliste::NewText);
    neu->vergleichswert = AktTextliste->freier_vergleichswert(nachWert());
    AktTextItem = neu.get();
    if (textDialog(nachWert())) {
        // The row is made while neu still holds the text, because the move below hands it over.
        // The text keeps its address when its owner changes, so the row's pointer stays valid.
        QTreeWidgetItem *neueZeile = zeile(neu.get());
        AktTextliste->TextItems.push_back(std::move(neu));
        ListView1->clearSelection();
        neueZeile->setSelected(true);
        ListView1->setCurrentItem(neueZeile);
    }
    AktTextItem = nullptr;
    artFreigeben();
}

void TDialogTextliste::textAendern()
{
    const QList<QTreeWidgetItem *> gewaehlt = ListView1->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    QTreeWidgetItem *erste = gewaehlt.first();
    // Only one text is edited at a time. The selection need not come in table order, so the
    // smallest index is searched: of rows 4 and 2, row 2 is taken.
    for (QTreeWidgetItem *z : gewaehlt)
        if (ListView1->indexOfTopLevelItem(z) < ListView1->indexOfTopLevelItem(erste))
            erste = z;
    AktTextItem = item(erste);
    if (textDialog(nachWert()))
        zeileZeigen(erste);
    AktTextItem = nullptr;
}

void TDialogTextliste::textKopieren()
{
    if (!AktTextliste)
        return;
    // Sources are gathered in row order before the first copy, so the rows appended below do not
    // disturb the walk through the table.
    std::vector<tTextListenItem *> quellen;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            quellen.push_back(item(ListView1->topLevelItem(i)));
    for (const tTextListenItem *quelle : quellen) {
        auto kopie = std::make_unique<tTextListenItem>();
        kopie->vergleichswert = AktTextliste->freier_vergleichswert(nachWert());
        kopie->TextString = prozent_durch_text(text(SprachTexte::Programm::Copy), quelle->TextString);
        zeile(kopie.get());
        AktTextliste->TextItems.push_back(std::move(kopie));
    }
}

void TDialogTextliste::textLoeschen()
{
    if (!AktTextliste)
        return;
    int letzte = -1;
    // Going from the bottom up keeps the indexes still to be visited unchanged by a deletion and
    // leaves letzte at the smallest deleted index.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *z = ListView1->topLevelItem(i);
        if (!z->isSelected())
            continue;
        auto &items = AktTextliste->TextItems;
        // The text is found by its address, not its row number, since sorting may have put the
        // rows in another order than TextItems. Erasing destroys the text, so its row is deleted
        // right after.
        const tTextListenItem *weg = item(z);
        items.erase(std::remove_if(items.begin(), items.end(), [weg](const auto &p) { return p.get() == weg; }),
                    items.end());
        delete z;
        letzte = i;
    }
    // Selects the row that moved into the gap: of rows 0 to 4, deleting 1 and 3 leaves letzte at
    // 1, the former row 2. Deleting 3 and 4 gives min(3, 2), the new last row.
    if (letzte >= 0 && ListView1->topLevelItemCount() > 0) {
        QTreeWidgetItem *naechste = ListView1->topLevelItem(std::min(letzte, ListView1->topLevelItemCount() - 1));
        naechste->setSelected(true);
        ListView1->setCurrentItem(naechste);
    }
    artFreigeben();
}

// Only the rows change places; TextItems keeps its order. Taking a row out does not delete it, so
// the rows are added back afterwards. Rows with equal entries keep their sequence.
void TDialogTextliste::sortieren(int spalte)
{
    ColumnToSort = spalte;
    QList<QTreeWidgetItem *> zeilen;
    while (ListView1->topLevelItemCount() > 0)
        zeilen << ListView1->takeTopLevelItem(0);
    const bool wert = nachWert();
    std::stable_sort(zeilen.begin(), zeilen.end(), [spalte, wert](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        // Compared as text, "10" would come before "9".
        if (spalte == 0 && wert)
            return a->text(0).toInt() < b->text(0).toInt();
        return a->text(spalte) < b->text(spalte);
    });
    ListView1->addTopLevelItems(zeilen);
}

bool TDialogTextliste::uebernehmen()
{
    if (AktTextliste) {
        AktTextliste->ListenName = Edit1->text();
        AktTextliste->vergleichsart = nachWert();
    }
    return true;
}
