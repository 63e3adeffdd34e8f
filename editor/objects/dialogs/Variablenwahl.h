#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class tVariable;

// A drop-down list of the project's variables by name, as the graph dialogs
// offer it. `variablen` may be nullptr (no project): the list stays empty.
namespace Variablenwahl {

using Liste = std::vector<std::unique_ptr<tVariable>>;

// Fills `box` with the names in list order and selects the first variable
// whose VariablenIndex is `index`; nothing selected when there is none.
void anbieten(QComboBox *box, const Liste *variablen, uint16_t index);
// Whether the box's selected item is one of the variables.
bool gewaehlt(const QComboBox *box, const Liste *variablen);
// The VariablenIndex of the first variable named as the selected item; 0
// when none has that name.
uint16_t index(const QComboBox *box, const Liste *variablen);

} // namespace Variablenwahl
