#pragma once

#include "TzObj.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

namespace qvx::rt {

// The user panel ("-(OBenutzerPanel;"): who is logged on ("--" for nobody)
// and, optionally, that user's level, in rounded boxes with desktop fonts
// beside a picture of a person.
class tBenutzerPanel : public TzObj {
public:
    static constexpr uint8_t Kennung = 22;

    tBenutzerPanel();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    // Redrawn when somebody logs on or off.
    void Update_Values() override;
    // The name and level shown.
    size_t Zeichenstand() override;
    bool HMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override { return false; }
    bool HMouseMove(Qt::KeyboardModifiers, int32_t, int32_t) override { return false; }
    bool HMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override { return false; }

    bool logged_in = false;
    std::array<QPoint, 2> punkt{QPoint(0, 0), QPoint(1, 1)};
    uint32_t FillColor = 0xF0CAA6;  // sky blue
    uint32_t BorderColor = 0;
    uint32_t NameFillColor = 0xFFFFFF;
    uint32_t NameBorderColor = 0;
    uint32_t NameFontColor = 0;
    QString NameFontName = QStringLiteral("Tahoma");
    bool ZeigeEbene = true;
    uint32_t EbeneFillColor = 0xF0CAA6;
    uint32_t EbeneBorderColor = 0xF0CAA6;
    uint32_t EbeneFontColor = 0x800000;  // navy
    QString EbeneFontName = QStringLiteral("Tahoma");

private:
    void personZeichnen();
};

} // namespace qvx::rt
