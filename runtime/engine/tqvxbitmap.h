#pragma once

#include "TzObj.h"

#include <QImage>

#include <array>

namespace qvx::rt {

// A project bitmap ("-(OBitmap;"), the file "PIC" n ".BMP" of the project
// folder, stretched into the rectangle of its two corners; with
// `transparent` the pixels of `TransFarbe` are left out. A missing or
// unreadable file is reported and the object draws nothing.
class tqvxbitmap : public TzObj {
public:
    static constexpr uint8_t Kennung = 20;

    tqvxbitmap();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;

    std::array<QPoint, 2> punkt{};
    QString bmpfile;
    bool transparent = false;
    uint32_t TransFarbe = 0;
    QImage grafikbitmap;

private:
    const QImage &gezeichnet();

    // The bitmap as drawn: transparency applied and, unless the object is
    // very large, scaled to its size.
    QImage m_gezeichnet;
    QSize m_gezeichnetFuer;
};

} // namespace qvx::rt
