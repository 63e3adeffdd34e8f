#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QMargins>

#include <cstdint>
#include <functional>

class QTimer;

namespace qvx::rt {

// The owner-drawn picture button of the runtime and the installer: a picture
// and fill colour per state (normal, hot, pressed or down, disabled), picture
// and word-wrapped caption placed inside margins, optional width that follows
// the caption, click repeat while held, a toggling down state, a state strip
// at the left edge and a round lamp. Every repaint draws the whole button into
// an off-screen image first. Clicks come only from its own mouse, key and
// repeat handling; each click runs OnClick and emits clicked().
class TNewImageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum TGraphicsVertPos { gvpTop, gvpBottom, gvpCenter };
    enum TGraphicsHorzPos { ghpLeft, ghpRight, ghpCenter };
    enum TCaptionVertPos { cvpTop, cvpBottom, cvpCenter };
    enum TCaptionHorzPos { chpLeft, chpRight, chpCenter };
    enum TVertPos { vpTop, vpBottom, vpCenter };
    enum THorzPos { hpLeft, hpRight, hpCenter };
    // The installer's build: no lamp, and the release event runs while the
    // button still counts as pressed.
    enum class Variante { Laufzeit, Installer };

    using TNotifyEvent = std::function<void(TNewImageButton *sender)>;
    using TDebug = std::function<void(const QString &DebugString)>;

    // System colours the button understands besides $00BBGGRR values.
    static constexpr uint32_t clDefault = 0x20000000;
    static constexpr uint32_t clScrollBar = 0xFF000000;
    static constexpr uint32_t clMenuText = 0xFF000007;
    static constexpr uint32_t clBtnFace = 0xFF00000F;
    static constexpr uint32_t clGrayText = 0xFF000011;

    explicit TNewImageButton(QWidget *parent = nullptr, Variante variante = Variante::Laufzeit);
    ~TNewImageButton() override;

    Variante variante() const { return m_variante; }

    // The public click: OnClick, then clicked().
    void Click();

    // ---- events ----
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnMousePress;
    TNotifyEvent OnMouseRelaise;
    TDebug OnDebug;

    // ---- caption ----
    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    TCaptionVertPos CaptionVertPos() const { return FCaptionVerPos; }
    void setCaptionVertPos(TCaptionVertPos pos);
    TCaptionHorzPos CaptionHorzPos() const { return FCaptionHorzPos; }
    void setCaptionHorzPos(TCaptionHorzPos pos);
    QMargins CaptionMargins() const { return FCaptionMargins; }
    void setCaptionMargins(const QMargins &margins);
    bool CaptionWithMargins() const { return FTextWithMargins; }
    void setCaptionWithMargins(bool an);
    // Colour of an enabled caption ($00BBGGRR or a system colour).
    uint32_t FontColor() const { return m_fontColor; }
    void setFontColor(uint32_t farbe);

    // ---- pictures ----
    const QImage &Picture() const { return FImageNormal; }
    // Also fills an empty hot and down picture with it and an empty disabled
    // picture with its grey copy.
    void setPicture(const QImage &bild);
    const QImage &PictureHot() const { return FImageHot; }
    void setPictureHot(const QImage &bild);
    const QImage &PictureDown() const { return FImagePressed; }
    void setPictureDown(const QImage &bild);
    const QImage &PictureDisabled() const { return FImageDisable; }
    void setPictureDisabled(const QImage &bild);
    bool PictureWithMargins() const { return FImageWithMargins; }
    void setPictureWithMargins(bool an);
    QMargins PictureMargins() const { return FImageMargins; }
    void setPictureMargins(const QMargins &margins);
    bool PictureScale() const { return FScale; }
    void setPictureScale(bool an);
    bool PictureProportional() const { return fProportional; }
    void setPictureProportional(bool an);
    TGraphicsVertPos PictureVertPos() const { return FImageVerPos; }
    void setPictureVertPos(TGraphicsVertPos pos);
    TGraphicsHorzPos PictureHorzPos() const { return FImageHorzPos; }
    void setPictureHorzPos(TGraphicsHorzPos pos);
    // Grey copy: each pixel 0.3 red + 0.59 green + 0.11 blue, halves to even.
    static QImage graustufen(const QImage &bild);

    // ---- colours and border ($00BBGGRR or a system colour) ----
    void setColor(uint32_t farbe);
    void setColorDown(uint32_t farbe);
    void setColorHot(uint32_t farbe);
    uint32_t Color() const { return FColor; }
    uint32_t ColorDown() const { return FColorDown; }
    uint32_t ColorHot() const { return FColorHot; }
    unsigned BorderWidth() const { return FBorderWidth; }
    void setBorderWidth(unsigned breite);
    uint32_t BorderColor() const { return FBorderColorNormal; }
    void setBorderColor(uint32_t farbe);
    uint32_t BorderColorHot() const { return FBorderColorHot; }
    void setBorderColorHot(uint32_t farbe);
    uint32_t BorderColorFocused() const { return FBorderColorFocused; }
    void setBorderColorFocused(uint32_t farbe);
    uint32_t BorderColorDisabled() const { return FBorderColorDisabled; }
    void setBorderColorDisabled(uint32_t farbe);

    // ---- size and behaviour ----
    int StandardWidth() const { return fStandardWidth; }
    void setStandardWidth(int breite);
    bool AutoSize() const { return fAutoSize; }
    void setAutoSize(bool an);
    bool DownEnable() const { return fDownEnable; }
    void setDownEnable(bool an);
    bool Down() const { return FDown; }
    // Changes only while DownEnable is on.
    void setDown(bool an);
    bool Transparent() const { return fTransparent; }
    void setTransparent(bool an);
    bool ClickRepeat() const { return fClickRepeat; }
    void setClickRepeat(bool an);
    bool DebugMode() const { return fDebugMode; }
    void setDebugMode(bool an);

    // ---- state strip ----
    bool StatePanel() const { return fStatePanel; }
    void setStatePanel(bool an);
    uint32_t StateColor() const { return fStateColor; }
    void setStateColor(uint32_t farbe);
    int StateWidth() const { return fStateWidth; }
    void setStateWidth(int breite);

    // ---- lamp (not drawn by the installer's build) ----
    void setLEDHorzPos(THorzPos pos);
    void setLEDVertPos(TVertPos pos);
    THorzPos LEDHorzPos() const { return fLEDHorzPos; }
    TVertPos LEDVertPos() const { return fLEDVertPos; }
    void setLEDState(bool an);
    bool LEDState() const { return fLEDState; }
    bool LEDEnabled() const { return fLEDEnabled; }
    void setLEDEnabled(bool an);
    int LEDSize() const { return fLEDSize; }
    void setLEDSize(int groesse);
    QMargins LEDMargins() const { return fLEDMargins; }
    void setLEDMargins(const QMargins &margins);
    uint32_t LEDDarkColor() const { return fLEDDarkColor; }
    void setLEDDarkColor(uint32_t farbe);
    uint32_t LEDLightColor() const { return fLEDLightColor; }
    void setLEDLightColor(uint32_t farbe);
    // Where the lamp is drawn.
    QRect LEDRect() const;

    // ---- state ----
    bool MouseIn() const { return FMouseIn; }
    bool Pressed() const { return FPressed; }
    // One 20 ms tick of the click-repeat timer.
    void TimerTimer();
    QTimer *RepeatTimer() const { return fTimer; }
    // The whole button as Paint draws it.
    QImage Bild() const;
    // A system colour or $00BBGGRR value as a QColor.
    static QColor farbe(uint32_t wert);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void debug(const QString &text) const;
    void geaendert();
    void neueBreite();
    template <class T>
    void setzen(T &feld, const T &wert);
    void releaseZuruecksetzen();
    void zeichnen(QPainter &p) const;
    void bildZeichnen(QPainter &p, const QImage &bild) const;
    void captionZeichnen(QPainter &p) const;
    void lampeZeichnen(QPainter &p) const;
    QRect innen() const;

    Variante m_variante;
    bool FMouseIn = false;
    bool FPressed = false;
    bool FActive = false;
    unsigned FBorderWidth = 0;
    uint32_t FBorderColorNormal = 0, FBorderColorHot = 0, FBorderColorFocused = 0, FBorderColorDisabled = 0;
    QImage FImageHot, FImagePressed, FImageNormal, FImageDisable;
    TGraphicsHorzPos FImageHorzPos = ghpCenter;
    TGraphicsVertPos FImageVerPos = gvpTop;
    QMargins FImageMargins{10, 3, 10, 3};
    bool FImageWithMargins = true;
    bool FScale = false;
    TCaptionVertPos FCaptionVerPos = cvpBottom;
    TCaptionHorzPos FCaptionHorzPos = chpCenter;
    QMargins FCaptionMargins{10, 3, 10, 3};
    bool FTextWithMargins = true;
    TVertPos fLEDVertPos = vpTop;
    THorzPos fLEDHorzPos = hpLeft;
    QMargins fLEDMargins;
    uint32_t fLEDDarkColor = 0, fLEDLightColor = 0;
    int fLEDSize = 10;
    bool fLEDState = false;
    bool fLEDEnabled = false;
    uint32_t FColor = 0, FColorHot = 0, FColorDown = 0;
    uint32_t m_fontColor = clMenuText;
    bool fAutoSize = false;
    bool fDownEnable = false;
    bool FDown = false;
    int fStandardWidth = 55;
    bool fTransparent = false;
    QTimer *fTimer;
    bool fClickRepeat = false;
    int fClickCountDown = 0;
    bool fDebugMode = false;
    bool fProportional = false;
    bool fStatePanel = false;
    uint32_t fStateColor = 0;
    int fStateWidth = 0;
};

} // namespace qvx::rt
