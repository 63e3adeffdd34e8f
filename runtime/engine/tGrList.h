#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace qvx::rt {

struct tGrItem {
    uint16_t refwert = 0;
    uint16_t BMPNummer = 0;  // number n of the bitmap file "PIC" n ".BMP"
    QImage bitmap;           // owned by the item
};

// A graphic list of the project; objects refer to it by Name.
struct tGrList {
    int32_t breite = 0;
    int32_t hoehe = 0;
    QString Name;
    std::vector<tGrItem> Items;
};

} // namespace qvx::rt
