/*
 * Offers variables by name in a combo box and finds the chosen one again. gewaehlt goes by
 * position and index by name, and since index returns 0 when no name matches, gewaehlt is what
 * tells whether there is a choice at all.
 */
#include "Variablenwahl.h"

#include "tVariable.h" // editor/model

#include <QComboBox>

namespace Variablenwahl {

// Expects an empty box: names are appended, and gewaehlt compares positions with the list's size.
void anbieten(QComboBox *box, const Liste *variablen, uint16_t index)
{
    int treffer = -1;
    if (variablen)
        for (const auto &v : *variablen) {
            if (treffer < 0 && v->VariablenIndex == index)
                treffer = box->count();
            box->addItem(v->VariablenName);
        }
    box->setCurrentIndex(treffer);
}

bool gewaehlt(const QComboBox *box, const Liste *variablen)
{
    const int anzahl = variablen ? int(variablen->size()) : 0;
    return box->currentIndex() >= 0 && box->currentIndex() < anzahl;
}

uint16_t index(const QComboBox *box, const Liste *variablen)
{
    const QString name = box->currentText();
    if (variablen)
        for (const auto &v : *variablen)
            if (v->VariablenName == name)
                return v->VariablenIndex;
    return 0;
}

} // namespace Variablenwahl
