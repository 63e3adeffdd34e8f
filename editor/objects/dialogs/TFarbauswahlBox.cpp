/*
 * Keeps one colour and the selected entry of a drop-down in step. setFarbe and a pick by the user
 * both store the colour in m_farbe, and anzeigen then works out which entry stands for it.
 * Positions 0 to 39 are the palette, 40 is the custom colour and 41, when present, is no colour. A
 * pick by the user emits farbeGewaehlt, while setFarbe stays silent.
 */
#include "TFarbauswahlBox.h"

#include "TDialogFarbauswahl.h"

#include "ColorValue.h" // platform

#include <QPixmap>

namespace {

// The standard colours as RGB, five rows of eight from dark to light.
constexpr uint32_t Palette[TFarbauswahlBox::Standardfarben] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333335, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

QIcon muster(uint32_t farbe)
{
    QPixmap bild(16, 12);
    bild.fill(farbe == qvx::ColorValue::None ? QColor(Qt::transparent) : qvx::ColorValue::toQColor(farbe));
    return QIcon(bild);
}

} // namespace

TFarbauswahlBox::TFarbauswahlBox(QWidget *parent, bool mitKeinerFarbe) : QComboBox(parent), m_mitKeiner(mitKeinerFarbe)
{
    for (int i = 0; i < Standardfarben; ++i)
        addItem(muster(standardfarbe(i)), QString());
    addItem(QStringLiteral("RGB-Farben"));
    if (m_mitKeiner)
        addItem(muster(qvx::ColorValue::None), QStringLiteral("-"));
    // activated reports user actions only, even when the same entry is picked again. The custom
    // entry can so reopen the colour dialog, and setCurrentIndex in anzeigen does not lead back
    // here.
    connect(this, &QComboBox::activated, this, &TFarbauswahlBox::gewaehlt);
    anzeigen();
}

uint32_t TFarbauswahlBox::standardfarbe(int position)
{
    // Positions outside the palette are clamped to its first or last colour. The entry 0x993300
    // splits into red 153, green 51 and blue 0.
    const uint32_t rgb = Palette[std::clamp(position, 0, Standardfarben - 1)];
    return qvx::ColorValue::fromRgb(int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255));
}

void TFarbauswahlBox::setFarbe(uint32_t farbe)
{
    m_farbe = farbe;
    anzeigen();
}

void TFarbauswahlBox::setEigeneFarbeText(const QString &text)
{
    setItemText(EigeneFarbe, text);
}

void TFarbauswahlBox::gewaehlt(int position)
{
    if (position < Standardfarben) {
        m_farbe = standardfarbe(position);
    } else if (position == EigeneFarbe) {
        uint32_t gemischt = m_farbe;
        if (!farbe_waehlen(this, gemischt)) {
            // The box already stands on the custom entry when the dialog is cancelled, so the
            // entry of the unchanged colour is selected again.
            anzeigen();
            return;
        }
        m_farbe = gemischt;
    } else {
        m_farbe = qvx::ColorValue::None;
    }
    anzeigen();
    emit farbeGewaehlt(m_farbe);
}

void TFarbauswahlBox::anzeigen()
{
    int position = EigeneFarbe;
    for (int i = 0; i < Standardfarben; ++i)
        if (standardfarbe(i) == m_farbe)
            position = i;
    if (m_mitKeiner && m_farbe == qvx::ColorValue::None)
        position = EigeneFarbe + 1;
    // The custom entry carries a swatch only while it is the one shown; otherwise its icon is
    // cleared to transparent.
    setItemIcon(EigeneFarbe, muster(position == EigeneFarbe ? m_farbe : qvx::ColorValue::None));
    setCurrentIndex(position);
}
