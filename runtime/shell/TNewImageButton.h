#pragma once

#include <QAbstractButton>

#include <cstdint>

namespace qvx::rt {

// The owner-drawn picture button (a picture per state, caption placement,
// click repeat, LED). Stand-in: keeps the colours and the LED's place and
// state that its users set, and draws nothing.
class TNewImageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum THorzPos { hpLeft, hpCenter, hpRight };
    enum TVertPos { vpTop, vpCenter, vpBottom };

    explicit TNewImageButton(QWidget *parent = nullptr);

    // Colours are the system's values ($00BBGGRR).
    void setColor(uint32_t farbe) { m_color = farbe; }
    void setColorDown(uint32_t farbe) { m_colorDown = farbe; }
    void setColorHot(uint32_t farbe) { m_colorHot = farbe; }
    uint32_t Color() const { return m_color; }
    uint32_t ColorDown() const { return m_colorDown; }
    uint32_t ColorHot() const { return m_colorHot; }

    void setLEDHorzPos(THorzPos pos) { m_ledHorzPos = pos; }
    void setLEDVertPos(TVertPos pos) { m_ledVertPos = pos; }
    THorzPos LEDHorzPos() const { return m_ledHorzPos; }
    TVertPos LEDVertPos() const { return m_ledVertPos; }
    void setLEDState(bool an) { m_ledState = an; }
    bool LEDState() const { return m_ledState; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint32_t m_color = 0;
    uint32_t m_colorDown = 0;
    uint32_t m_colorHot = 0;
    THorzPos m_ledHorzPos = hpLeft;
    TVertPos m_ledVertPos = vpTop;
    bool m_ledState = false;
};

} // namespace qvx::rt
