/*
 * Builds a panel with tool bar and list on a page widget and drives the rows for the derived
 * pages. Column 0 of a row carries the address of its record under SatzRolle; satz() reads it
 * back, and the cell texts come from the page's zellen. Deleting runs in two passes: records leave
 * the project first and the rows go afterwards, so row indices stay valid in between. Sorting only
 * rearranges rows and notes the column in a field shared between the lists.
 */
#include "ListenSeite.h"

#include "Symbole.h"

#include "MsgInfo.h"       // editor/model
#include "qvxtypes.h"      // editor/model
#include "tGrundObjekt.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QGroupBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {


// Tells the page when an in-place edit of a name begins and ends.
class Umbenenner : public QStyledItemDelegate {
public:
    // `listedit` is kept as a reference, so the flag must outlive the delegate; this is also why
    // the const overrides can write it.
    Umbenenner(QObject *eltern, bool &listedit)
        : QStyledItemDelegate(eltern)
        , m_listedit(listedit)
    {
    }
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_listedit = true;
        return QStyledItemDelegate::createEditor(eltern, option, index);
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        m_listedit = false;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    bool &m_listedit;
};

} // namespace

ListenSeite::ListenSeite(QWidget *seite, const char *panelName, const char *listenName, int spalten,
                         int32_t &ColumnToSort)
    : QWidget(seite)
    , m_columnToSort(ColumnToSort)
{
    auto *seitenlayout = qobject_cast<QVBoxLayout *>(seite->layout());
    if (!seitenlayout)
        seitenlayout = new QVBoxLayout(seite);
    seitenlayout->addWidget(this, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel = new QGroupBox(this);
    Panel->setObjectName(QString::fromLatin1(panelName));
    layout->addWidget(Panel);
    auto *innen = new QVBoxLayout(Panel);
    Leiste = new QToolBar(Panel);
    Leiste->setObjectName(QString::fromLatin1(panelName) + QStringLiteral("_Leiste"));
    Leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    innen->addWidget(Leiste);
    modell = new QStandardItemModel(0, spalten, this);
    liste = new QTreeView(Panel);
    liste->setObjectName(QString::fromLatin1(listenName));
    liste->setModel(modell);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->header()->setSectionsClickable(true);
    liste->header()->setSortIndicatorShown(false);
    // Columns as wide as their contents; the last one takes the rest. The
    // widths are measured on the first rows, so a long list fills quickly.
    liste->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    liste->header()->setResizeContentsPrecision(MessZeilen);
    liste->header()->setStretchLastSection(true);
    innen->addWidget(liste, 1);
    connect(liste->header(), &QHeaderView::sectionClicked, this, [this](int spalte) { sortieren(spalte); });
}

void ListenSeite::namenBearbeiten(bool &listedit)
{
    liste->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    liste->setItemDelegateForColumn(0, new Umbenenner(this, listedit));
}

QAction *ListenSeite::knopf(const char *name)
{
    QAction *a = Leiste->addAction(QString::fromLatin1(name));
    a->setObjectName(QString::fromLatin1(name));
    a->setIcon(Symbole::fuer(a->objectName()));
    return a;
}

void ListenSeite::leeren()
{
    modell->removeRows(0, modell->rowCount());
}

QStandardItem *ListenSeite::ersteZelle()
{
    return new QStandardItem;
}

int ListenSeite::zeileAnhaengen(tGrundObjekt *satz)
{
    QList<QStandardItem *> zeile;
    for (int i = 0; i < modell->columnCount(); ++i) {
        QStandardItem *zelle = i == 0 ? ersteZelle() : new QStandardItem;
        // Also applies to column 0, so a page using namenBearbeiten has to make that cell editable
        // after the row is appended.
        zelle->setEditable(false);
        zeile << zelle;
    }
    zeile.front()->setData(QVariant::fromValue(reinterpret_cast<quintptr>(satz)), SatzRolle);
    modell->appendRow(zeile);
    // Has to follow appendRow, because zeileErneuern fetches the record through the model's row.
    zeileErneuern(modell->rowCount() - 1);
    return modell->rowCount() - 1;
}

// Cells beyond the texts that zellen returns keep their old text.
void ListenSeite::zeileErneuern(int zeile)
{
    const QStringList texte = zellen(satz(zeile));
    for (int i = 0; i < modell->columnCount() && i < texte.size(); ++i)
        modell->item(zeile, i)->setText(texte[i]);
}

// Null for a row outside the model and for one whose address loeschen has already cleared.
tGrundObjekt *ListenSeite::satz(int zeile) const
{
    const QStandardItem *zelle = modell->item(zeile, 0);
    return zelle ? reinterpret_cast<tGrundObjekt *>(zelle->data(SatzRolle).value<quintptr>()) : nullptr;
}

int ListenSeite::zeilen() const
{
    return modell->rowCount();
}

QList<int> ListenSeite::ausgewaehlt() const
{
    // A view that shows column 0 alone (thumbnails) selects only its cells.
    QList<int> reihen;
    // There is one index per selected cell: with two columns, rows 3 and 1 may come as 3, 3, 1, 1
    // and leave as 1, 3. Sorting has to come first, since std::unique only drops neighbouring
    // duplicates.
    for (const QModelIndex &index : liste->selectionModel()->selectedIndexes())
        reihen << index.row();
    std::sort(reihen.begin(), reihen.end());
    reihen.erase(std::unique(reihen.begin(), reihen.end()), reihen.end());
    return reihen;
}

void ListenSeite::auswaehlen(int zeile, bool exklusiv)
{
    const auto art = (exklusiv ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                   | QItemSelectionModel::Rows;
    liste->selectionModel()->select(modell->index(zeile, 0), art);
    // NoUpdate moves the current row without touching the selection made above, which matters when
    // rows are added with `exklusiv` false.
    liste->selectionModel()->setCurrentIndex(modell->index(zeile, 0), QItemSelectionModel::NoUpdate);
}

int ListenSeite::vergleich(int spalte, int a, int b) const
{
    return textVergleich(spalte, a, b);
}

int ListenSeite::textVergleich(int spalte, int a, int b) const
{
    const QString x = modell->item(a, spalte)->text(), y = modell->item(b, spalte)->text();
    return x < y ? -1 : (y < x ? 1 : 0);
}

int ListenSeite::zahlVergleich(int spalte, int a, int b) const
{
    const long long x = modell->item(a, spalte)->text().toLongLong();
    const long long y = modell->item(b, spalte)->text().toLongLong();
    return x < y ? -1 : (y < x ? 1 : 0);
}

void ListenSeite::sortieren(int spalte)
{
    m_columnToSort = spalte;
    // vergleich reads cells from the model, so the order is worked out on indices while the rows
    // are still in place. Rows with equal cells keep their previous order, which lets a sort by
    // one column refine an earlier sort by another.
    std::vector<int> ordnung(static_cast<size_t>(zeilen()));
    std::iota(ordnung.begin(), ordnung.end(), 0);
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) { return vergleich(spalte, a, b) < 0; });
    QList<QList<QStandardItem *>> reihen;
    // Taken from the last row up so that the remaining indices stay valid; prepending makes
    // reihen[r] the former row r. takeRow hands over the cells, and appendRow gives them back to
    // the model.
    for (int r = zeilen() - 1; r >= 0; --r)
        reihen.prepend(modell->takeRow(r));
    for (int r : ordnung)
        modell->appendRow(reihen[r]);
}

bool ListenSeite::loeschbar(tGrundObjekt *) const
{
    return true;
}

bool ListenSeite::loeschen(const SprachText &frage)
{
    const QList<int> reihen = ausgewaehlt();
    if (reihen.isEmpty())
        return false;
    if (show_msginfo(MsgAbfrage, KnoepfeJaNein, tSprachObjekt::getsprachtext(frage)) != j_bk)
        return false;
    QList<int> geleert;
    for (int r : reihen) {
        tGrundObjekt *s = satz(r);
        if (!s || !loeschbar(s))
            continue;
        entfernen(s);
        // The record is gone from the project by now. Clearing the address makes satz() return
        // null, so code that reacts to the selection changes below does not reach a dead record.
        modell->item(r, 0)->setData(QVariant(), SatzRolle);
        geleert << r;
    }
    if (!geleert.isEmpty())
        zeilenEntfernen(geleert);
    return !geleert.isEmpty();
}

// Going backwards keeps the lower indices valid. From five rows with 3 and 4 cleared, row 4 goes
// and row 3 is selected for a moment, still without a record; then row 3 goes and row 2 is
// selected. The selections add up, so several gaps can leave several rows selected.
void ListenSeite::zeilenEntfernen(const QList<int> &geleert)
{
    liste->selectionModel()->clearSelection();
    for (auto it = geleert.crbegin(); it != geleert.crend(); ++it) {
        modell->removeRow(*it);
        if (zeilen() > 0)
            auswaehlen(std::min(*it, zeilen() - 1), false);
    }
}

QString ListenSeite::kopieName(const QString &quelle)
{
    return prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::Copy), quelle);
}
