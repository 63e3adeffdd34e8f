/*
 * Fills a two-column grid with the names and addresses of the variables a picture uses. A rebuild
 * cuts the grid to its title row, then asks the soft keys and after them the objects about each
 * project variable and appends the hits. The name is the key throughout: it keeps duplicates out
 * and leads from a row back to the project's variable.
 */
#include "BildVarList.h"

#include "tBild.h" // editor/objects

#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tTaste.h"        // editor/model
#include "tVariable.h"     // editor/model

#include <QHeaderView>

BildVarList::BildVarList(QWidget *eltern)
    : QTableWidget(1, 2, eltern)
{
    setObjectName(QStringLiteral("BildVarList"));
    horizontalHeader()->hide();
    // The address as wide as it needs, the name takes the rest: no sideways scrolling.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Connected before the labels are set below, because setting them emits headerDataChanged and
    // that is what first fills row 0.
    connect(model(), &QAbstractItemModel::headerDataChanged, this, &BildVarList::titelZeigen);
    setHorizontalHeaderLabels({tSprachObjekt::getsprachtext(SprachTexte::DialogVariable::CName),
                               tSprachObjekt::getsprachtext(SprachTexte::DialogVariable::CAdresse)});
}

void BildVarList::titelZeigen()
{
    for (int spalte = 0; spalte < columnCount(); ++spalte) {
        auto *zelle = new QTableWidgetItem(model()->headerData(spalte, Qt::Horizontal).toString());
        // Without the selectable flag the title cells cannot be picked like a variable row.
        zelle->setFlags(Qt::ItemIsEnabled);
        QFont f = zelle->font();
        f.setBold(true);
        zelle->setFont(f);
        setItem(0, spalte, zelle);
    }
}

// For types 1 and 2 the low byte is the DW and the next byte the DB: 2580 is 10 * 256 + 20 and
// gives "DB10 DW20", while other types show "2580". Bits above the lower 16 do not appear in the
// DB form.
QString BildVarList::adresstext(uint32_t adresse, uint16_t steuerungstyp)
{
    if (steuerungstyp == 1 || steuerungstyp == 2)
        return QStringLiteral("DB%1 DW%2").arg((adresse >> 8) & 0xFF).arg(adresse & 0xFF);
    return QString::number(adresse);
}

QString BildVarList::adresstext(const tVariable &variable)
{
    return adresstext(variable.adresse, projekt_steuerungstyp());
}

// A row without an item yields an empty string, so entry i belongs to row i + 1.
QStringList BildVarList::namen() const
{
    QStringList ergebnis;
    for (int zeile = 1; zeile < rowCount(); ++zeile)
        ergebnis << (item(zeile, 0) ? item(zeile, 0)->text() : QString());
    return ergebnis;
}

void BildVarList::zeileAnhaengen(const tVariable &variable, uint16_t steuerungstyp)
{
    // A name already listed is not listed again; the title row does not
    // count, so a variable named like a column title is still listed.
    if (namen().contains(variable.VariablenName))
        return;
    const int zeile = rowCount();
    setRowCount(zeile + 1);
    setItem(zeile, 0, new QTableWidgetItem(variable.VariablenName));
    setItem(zeile, 1, new QTableWidgetItem(adresstext(variable.adresse, steuerungstyp)));
}

void BildVarList::generate_bildvarliste(tBild *bild, const tProjekt *projekt)
{
    setRowCount(1);
    if (!bild || !projekt)
        return;
    const uint16_t typ = projekt->steuerungstyp();
    // Keys form the outer loop, so the first key's variables come first, and those of one key
    // follow the project's order.
    for (const auto &taste : bild->tasten)
        for (const auto &v : projekt->variablen)
            if (taste->VariableUsed(v->VariablenIndex, *projekt))
                zeileAnhaengen(*v, typ);
    for (const auto &objekt : bild->bildobjekte)
        for (const auto &v : projekt->variablen)
            if (objekt->VariableUsed(v->VariablenIndex))
                zeileAnhaengen(*v, typ);
}

// The row stores no pointer, just the text, so a variable renamed since the last rebuild is not
// found. The result still belongs to the project.
tVariable *BildVarList::variable(int zeile, const tProjekt &projekt) const
{
    if (zeile < 1 || zeile >= rowCount() || !item(zeile, 0))
        return nullptr;
    const QString name = item(zeile, 0)->text();
    for (const auto &v : projekt.variablen)
        if (v->VariablenName == name)
            return v.get();
    return nullptr;
}
