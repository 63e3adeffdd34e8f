#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace qvx::rt {

struct tTxItem {
    uint16_t refwert = 0;
    QString text;  // as read from the file (code page 437 texts)
};

// A text list of the project.
struct tTxList {
    uint16_t Nummer = 0;
    uint8_t status = 0;   // 2 when the record's second field is true, else 1
    uint16_t anzahl = 0;  // stays 0; the item count is Texte.size()
    uint8_t textlen = 0;  // length of the longest item text
    std::vector<tTxItem> Texte;
};

} // namespace qvx::rt
