/*
 * Shows the entries of AktGrafikliste as a table and lets the user add, copy, change, delete and
 * sort them. Each row carries its entry's address, a flag for a missing picture file and the
 * scaled picture as item data, and the delegate paints from that data alone. Adding and deleting
 * act on the list at once and then rebuild the rows, while name and size wait in their fields
 * until uebernehmen() writes them. AktGrafikliste has to be set before the dialog is shown;
 * without it the table stays empty and the commands do nothing.
 */
#include "tDialogGrafikliste.h"

#include "Bilddatei.h"
#include "DialogHilfen.h"
#include "MsgInfo.h"
#include "TDialogGrafikItem.h"
#include "tSprachObjekt.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

tGrafikliste *AktGrafikliste = nullptr;

namespace {
// ItemRolle and FehltRolle are stored in column 0, BildRolle in column 1. BildRolle is set only
// when the picture file was found.
constexpr int ItemRolle = Qt::UserRole;
constexpr int FehltRolle = Qt::UserRole + 1;
constexpr int BildRolle = Qt::UserRole + 2;
constexpr int MaxPfad = 255;
const QColor Lila(128, 0, 128);

// Draws the rows itself: the caption, the symbol, red (selected: purple)
// for an entry whose picture is missing.
class SymbolZeile : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The flag sits in column 0, so the cell in column 1 has to look it up there too; this
        // colours the whole row alike.
        const bool fehlt = index.siblingAtColumn(0).data(FehltRolle).toBool();
        const bool gewaehlt = option.state & QStyle::State_Selected;
        QColor grund = option.palette.color(QPalette::Base);
        if (gewaehlt)
            grund = fehlt ? Lila : option.palette.color(QPalette::Highlight);
        else if (fehlt)
            grund = Qt::red;
        painter->fillRect(option.rect, grund);
        if (index.column() == 0) {
            painter->setPen(gewaehlt ? QColor(Qt::white) : option.palette.color(QPalette::Text));
            // Centres the text vertically. bottom() is top + height - 1, so a row from 0 to 29
            // with a font 16 high gives (0 + 29 - 16) / 2 = 6. drawText() at a point expects the
            // baseline, hence the added ascent.
            const int y = (option.rect.top() + option.rect.bottom() - option.fontMetrics.height()) / 2;
            painter->drawText(QPoint(option.rect.left() + 5, y + option.fontMetrics.ascent()),
                              index.data().toString());
        } else if (!fehlt) {
            // Drawn unscaled: listeAufbauen() stored the picture at the symbol size already.
            painter->drawImage(option.rect.left() + 2, option.rect.top(), index.data(BildRolle).value<QImage>());
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Taken from column 1 for both cells, so the row is high enough for the picture. A 50 x 30
        // symbol asks for at least 54 x 30, which leaves 2 pixels on either side. A row with a
        // missing file yields a null image of size 0 x 0, and the default hint decides.
        const QSize symbol = index.siblingAtColumn(1).data(BildRolle).value<QImage>().size();
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(symbol + QSize(4, 0));
    }
};
} // namespace

tDialogGrafikliste::tDialogGrafikliste(QWidget *parent, const tGrafiklisten *listen)
    : tSatzDialog(parent, "OKButton", "CancelButton")
    , m_listen(listen ? listen : projektliste(&tProjekt::Grafiklisten))
{
    setObjectName(QStringLiteral("DialogGrafikliste"));
    setWindowTitle(QStringLiteral("Grafikliste"));
    NewGrafikSymbol = leistenKnopf("NewGrafikSymbol");
    EditGrafikSymbol = leistenKnopf("EditGrafikSymbol");
    CopyGrafikSymbol = leistenKnopf("CopyGrafikSymbol");
    DelGrafikSymbol = leistenKnopf("DelGrafikSymbol");
    AdvEdit1 = new QLineEdit(this);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    AdvSpinEdit1 = new QSpinBox(this);
    AdvSpinEdit1->setObjectName(QStringLiteral("AdvSpinEdit1"));
    // The lower limit of 1 in both size fields keeps the pictures from being scaled to a width or
    // height of zero.
    AdvSpinEdit1->setRange(1, 1280);
    AdvSpinEdit2 = new QSpinBox(this);
    AdvSpinEdit2->setObjectName(QStringLiteral("AdvSpinEdit2"));
    AdvSpinEdit2->setRange(1, 1024);
    ListView2 = new QTreeWidget(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setColumnCount(2);
    ListView2->setRootIsDecorated(false);
    // The view does not take ownership of a delegate, so ListView2 is made its parent and deletes
    // it.
    ListView2->setItemDelegate(new SymbolZeile(ListView2));
    for (QLabel *&label : m_labels)
        label = new QLabel(this);
    auto *felder = new QFormLayout;
    felder->addRow(m_labels[0], AdvEdit1);
    felder->addRow(m_labels[1], AdvSpinEdit1);
    felder->addRow(m_labels[2], AdvSpinEdit2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    layout->addWidget(ListView2, 1);
    feldbreite(AdvEdit1, 30);

    connect(NewGrafikSymbol, &QToolButton::clicked, this, &tDialogGrafikliste::neuesSymbol);
    connect(EditGrafikSymbol, &QToolButton::clicked, this, &tDialogGrafikliste::symbolAendern);
    connect(CopyGrafikSymbol, &QToolButton::clicked, this, &tDialogGrafikliste::symbolKopieren);
    connect(DelGrafikSymbol, &QToolButton::clicked, this, &tDialogGrafikliste::symbolLoeschen);
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &tDialogGrafikliste::symbolAendern);
    connect(ListView2->header(), &QHeaderView::sectionClicked, this, &tDialogGrafikliste::sortieren);
    // Every change of width or height reloads and rescales all pictures. Code that sets the fields
    // itself blocks these signals first, as showEvent() does.
    connect(AdvSpinEdit1, &QSpinBox::valueChanged, this, &tDialogGrafikliste::listeAufbauen);
    connect(AdvSpinEdit2, &QSpinBox::valueChanged, this, &tDialogGrafikliste::listeAufbauen);
}

tGrafikItem *tDialogGrafikliste::item(const QTreeWidgetItem *zeile)
{
    // Turns the stored number back into the pointer. It is valid only while AktGrafikliste still
    // holds the entry, so rows must be rebuilt after an entry is removed. No row gives nullptr,
    // which lets callers pass currentItem() unchecked.
    return zeile ? reinterpret_cast<tGrafikItem *>(zeile->data(0, ItemRolle).value<quintptr>()) : nullptr;
}

bool tDialogGrafikliste::symbolVorhanden(const QTreeWidgetItem *zeile)
{
    // Unlike item(), this needs an existing row.
    return !zeile->data(0, FehltRolle).toBool();
}

QSize tDialogGrafikliste::symbolGroesse() const
{
    return {AdvSpinEdit1->value(), AdvSpinEdit2->value()};
}

void tDialogGrafikliste::listeAufbauen()
{
    ListView2->clear();
    if (!AktGrafikliste)
        return;
    // The size comes from the fields, not from the list, so the table previews a size that is not
    // accepted yet.
    const QSize groesse = symbolGroesse();
    ListView2->setIconSize(groesse);
    const BitmapOrdner ordner = grafik_bezug().ordner;
    for (const auto &eintrag : AktGrafikliste->Items) {
        auto *zeile = new QTreeWidgetItem(ListView2);
        zeile->setText(0, QString::number(eintrag->vergleichswert));
        zeile->setText(1, QStringLiteral(" "));
        zeile->setData(0, ItemRolle, QVariant::fromValue(reinterpret_cast<quintptr>(eintrag.get())));
        // An empty file name from the lookup means that the picture is missing; the row then gets
        // the flag and no picture.
        const QString datei = ordner.datei(eintrag->ObjektName.left(MaxPfad));
        zeile->setData(0, FehltRolle, datei.isEmpty());
        if (!datei.isEmpty()) {
            mybitmap = Bilddatei::strecken(Bilddatei::laden(datei), groesse.width(), groesse.height());
            zeile->setData(1, BildRolle, mybitmap);
        }
    }
    // sortieren() flips the direction before it sorts, so starting from true makes a rebuilt table
    // ascend.
    Sortdirection = true;
    sortieren(0);
}

// Each call for column 0 reverses the order, so clicking the header again toggles it. A click on
// the symbol column is only recorded and leaves rows and direction as they are.
void tDialogGrafikliste::sortieren(int spalte)
{
    ColumnToSort = spalte;
    if (spalte != 0)
        return;  // the symbols count as equal
    Sortdirection = !Sortdirection;
    QList<QTreeWidgetItem *> zeilen;
    // Taking a row out does not delete it; its item data survives and the same rows go back in
    // after sorting.
    while (ListView2->topLevelItemCount() > 0)
        zeilen << ListView2->takeTopLevelItem(0);
    const bool absteigend = Sortdirection;
    // Compares as numbers, since as text "10" would come before "9". Rows with the same value keep
    // their previous order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [absteigend](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int x = a->text(0).toInt();
        const int y = b->text(0).toInt();
        return absteigend ? x > y : x < y;
    });
    ListView2->addTopLevelItems(zeilen);
}

void tDialogGrafikliste::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogGrafikListe::Hint));
    setWindowTitle(text(DialogGrafikListe::Caption));
    const std::pair<const SprachText *, const SprachText *> felder[] = {
        {&DialogGrafikListe::CEdit1, &DialogGrafikListe::HEdit1},
        {&DialogGrafikListe::CEdit2, &DialogGrafikListe::HEdit2},
        {&DialogGrafikListe::CEdit3, &DialogGrafikListe::HEdit3},
    };
    QWidget *const controls[] = {AdvEdit1, AdvSpinEdit1, AdvSpinEdit2};
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setText(text(*felder[i].first));
        controls[i]->setToolTip(text(*felder[i].second));
    }
    ListView2->setHeaderLabels({text(DialogGrafikListe::CColumn0), text(DialogGrafikListe::CColumn1)});
    const std::pair<QToolButton *, std::pair<const SprachText *, const SprachText *>> knoepfe[] = {
        {NewGrafikSymbol, {&Buttons::CNewGrafikSymbol, &Buttons::HNewGrafikSymbol}},
        {EditGrafikSymbol, {&Buttons::CEditGrafikSymbol, &Buttons::HEditGrafikSymbol}},
        {CopyGrafikSymbol, {&Buttons::CCopyGrafikSymbol, &Buttons::HCopyGrafikSymbol}},
        {DelGrafikSymbol, {&Buttons::CDelGrafikSymbol, &Buttons::HDelGrafikSymbol}},
    };
    for (const auto &[button, texte] : knoepfe) {
        button->setText(text(*texte.first));
        button->setToolTip(text(*texte.second));
    }
    knopfTexte();
    if (AktGrafikliste) {
        AdvEdit1->setText(AktGrafikliste->Name);
        // The blockers last to the end of this block. Without them each setValue() could trigger a
        // rebuild of its own, in addition to the one below.
        const QSignalBlocker sperre1(AdvSpinEdit1);
        const QSignalBlocker sperre2(AdvSpinEdit2);
        // A list without a size starts at 50 x 30. These defaults reach the list only through
        // uebernehmen().
        AdvSpinEdit1->setValue(AktGrafikliste->breite > 0 ? AktGrafikliste->breite : 50);
        AdvSpinEdit2->setValue(AktGrafikliste->hoehe > 0 ? AktGrafikliste->hoehe : 30);
    }
    listeAufbauen();
    // The base class comes last because it makes room for the hints that were set above.
    tSatzDialog::showEvent(event);
}

// The entry is handed over through AktGrafikItem, which has to be set before this call. Being
// virtual, the step can be replaced by a derived class.
bool tDialogGrafikliste::symbolDialog()
{
    TDialogGrafikItem dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

void tDialogGrafikliste::neuesSymbolAus(const QString &datei)
{
    if (!AktGrafikliste)
        return;
    // The entry belongs to this method until OK. On cancel it is destroyed on return, after
    // AktGrafikItem has been reset, so the global pointer never outlives it here.
    auto neu = std::make_unique<tGrafikItem>();
    neu->ObjektName = datei;
    neu->vergleichswert = AktGrafikliste->freier_grafikwert();
    neu->breite = AdvSpinEdit1->value();
    neu->hoehe = AdvSpinEdit2->value();
    AktGrafikItem = neu.get();
    if (symbolDialog()) {
        AktGrafikliste->Items.push_back(std::move(neu));
        listeAufbauen();
    }
    AktGrafikItem = nullptr;
}

void tDialogGrafikliste::neuesSymbol()
{
    neuesSymbolAus(QStringLiteral("none.bmp"));
}

void tDialogGrafikliste::symbolKopieren()
{
    // Only the picture name is copied; the compare value is newly assigned and the size comes from
    // the fields.
    if (const tGrafikItem *quelle = item(ListView2->currentItem()))
        neuesSymbolAus(quelle->ObjektName);
}

void tDialogGrafikliste::symbolAendern()
{
    QTreeWidgetItem *zeile = ListView2->currentItem();
    tGrafikItem *eintrag = item(zeile);
    if (!eintrag || !AktGrafikliste)
        return;
    eintrag->breite = AktGrafikliste->breite;
    eintrag->hoehe = AktGrafikliste->hoehe;
    // The entry dialog works on the listed entry itself, not on a copy.
    AktGrafikItem = eintrag;
    if (symbolDialog())
        zeile->setText(0, QString::number(eintrag->vergleichswert));
    AktGrafikItem = nullptr;
}

void tDialogGrafikliste::symbolLoeschen()
{
    const tGrafikItem *weg = item(ListView2->currentItem());
    if (!weg || !AktGrafikliste)
        return;
    auto &items = AktGrafikliste->Items;
    // Finds the entry by address, as names may repeat. Erasing destroys it, and the rebuild that
    // follows removes the row still holding its address.
    items.erase(std::remove_if(items.begin(), items.end(), [weg](const auto &p) { return p.get() == weg; }),
                items.end());
    listeAufbauen();
}

bool tDialogGrafikliste::uebernehmen()
{
    if (!AktGrafikliste)
        return true;
    const QString name = AdvEdit1->text();
    // An unchanged name skips the search, because the project's lists may still contain the
    // original of this copy under the same name. A copy of "A" may stay "A" but cannot become "B"
    // if a "B" exists. The comparison is case-sensitive, and it runs before anything is written,
    // so a refusal leaves the list untouched.
    if (name != AktGrafikliste->Name && m_listen) {
        for (const auto &liste : *m_listen) {
            if (liste->Name == name) {
                meldung(MsgWarnung, SprachTexte::Grafiklist::AlreadyExist, AdvEdit1);
                return false;
            }
        }
    }
    AktGrafikliste->Name = name;
    AktGrafikliste->breite = AdvSpinEdit1->value();
    AktGrafikliste->hoehe = AdvSpinEdit2->value();
    return true;
}
