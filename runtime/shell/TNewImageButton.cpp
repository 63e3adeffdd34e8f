/*
 * Draws a button completely by itself and turns mouse, key and timer input into clicks. Most
 * property setters store a value, request a repaint and report through OnChange; those that affect
 * the automatic width also run neueBreite. The input handlers keep the flags FMouseIn, FPressed,
 * FActive and FDown, and zeichnen reads them to pick border, fill and picture. Release, Return or
 * Space and the repeat timer all end in Click. Painting goes from paintEvent through Bild, which
 * renders into an image, to zeichnen and its helpers for picture, caption and lamp.
 */
#include "TNewImageButton.h"

#include "ColorValue.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace qvx::rt {

namespace {

constexpr int Standardgroesse = 55;
constexpr int Wiederholtakt = 20;     // ms
constexpr int Wiederholverzug = 10;   // ticks before the first repeated click
constexpr int Breitengrenze = 10000;  // the caption search gives up there

// Measuring and drawing share these flags; if they differed, the caption could wrap differently
// from the box computed for it.
const int TextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;

// Left edge of a box of `breite` inside `bereich` (0 left, 1 right, 2 centre).
int platzieren(int lage, int anfang, int bereich, int groesse)
{
    // The position enums of the header arrive here as plain numbers, so their order (left or top
    // 0, right or bottom 1, centre 2) must stay. With an area starting at 10, 100 wide, and a box
    // of 20, the results are 10, 90 and 50. A box larger than the area sticks out, and the
    // callers' clip rectangle cuts it.
    switch (lage) {
    case 0: return anfang;
    case 1: return anfang + bereich - groesse;
    default: return anfang + (bereich - groesse) / 2;
    }
}

QRect platzierteBox(const QRect &bereich, QSize groesse, int horz, int vert)
{
    return QRect(platzieren(horz, bereich.left(), bereich.width(), groesse.width()),
                 platzieren(vert, bereich.top(), bereich.height(), groesse.height()), groesse.width(),
                 groesse.height());
}

int grauwert(QRgb pixel)
{
    // 0.3 R + 0.59 G + 0.11 B in thousandths, halves to the even neighbour.
    const int summe = 300 * qRed(pixel) + 590 * qGreen(pixel) + 110 * qBlue(pixel);
    // The weights add up to 1000, so white gives 255000 / 1000 = 255 and the result cannot leave
    // the range 0 to 255.
    int wert = summe / 1000;
    const int rest = summe % 1000;
    // Red 5 alone gives 1500: value 1 with rest 500, odd, so it becomes 2. Red 15 alone gives 4500
    // and stays at the even 4.
    if (rest > 500 || (rest == 500 && wert % 2 == 1))
        ++wert;
    return wert;
}

} // namespace

TNewImageButton::TNewImageButton(QWidget *parent, Variante variante)
    : QAbstractButton(parent)
    , m_variante(variante)
    , fTimer(new QTimer(this))
{
    resize(Standardgroesse, Standardgroesse);
    // Without tracking, move events arrive only while a mouse button is held, and mouseMoveEvent
    // could not correct FMouseIn during plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    fTimer->setInterval(Wiederholtakt);
    connect(fTimer, &QTimer::timeout, this, &TNewImageButton::TimerTimer);
}

TNewImageButton::~TNewImageButton() = default;

// The enabled state is not checked here; callers from code click a disabled button too. OnClick
// must leave the button alive, because the signal is emitted from it afterwards.
void TNewImageButton::Click()
{
    if (OnClick)
        OnClick(this);
    emit clicked(false);
}

void TNewImageButton::debug(const QString &text) const
{
    if (OnDebug)
        OnDebug(text);
}

void TNewImageButton::geaendert()
{
    debug(QStringLiteral("OnChange"));
    if (OnChange)
        OnChange(this);
}

// For properties that need no new width. An unchanged value returns early, so an OnChange handler
// may set the same value again without recursing. The field is written first, so the handler
// already reads the new value.
template <class T>
void TNewImageButton::setzen(T &feld, const T &wert)
{
    if (feld == wert)
        return;
    feld = wert;
    update();
    geaendert();
}

// ---------------------------------------------------------------- properties

void TNewImageButton::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    // setText requests the repaint and also derives a shortcut from an & in the caption; event()
    // swallows that shortcut. It must come before neueBreite, which measures text().
    setText(caption);
    neueBreite();
    geaendert();
}

void TNewImageButton::setCaptionVertPos(TCaptionVertPos pos) { setzen(FCaptionVerPos, pos); }
void TNewImageButton::setCaptionHorzPos(TCaptionHorzPos pos) { setzen(FCaptionHorzPos, pos); }
void TNewImageButton::setCaptionMargins(const QMargins &margins) { setzen(FCaptionMargins, margins); }
void TNewImageButton::setFontColor(uint32_t farbe) { setzen(m_fontColor, farbe); }

void TNewImageButton::setCaptionWithMargins(bool an)
{
    if (an == FTextWithMargins)
        return;
    FTextWithMargins = an;
    neueBreite();
    update();
    geaendert();
}

void TNewImageButton::setPicture(const QImage &bild)
{
    FImageNormal = bild;
    // Only empty pictures are filled. Once filled, they stay when a later call brings another
    // picture, and must then be set through their own setters.
    if (!bild.isNull()) {
        if (FImagePressed.isNull())
            FImagePressed = bild;
        if (FImageHot.isNull())
            FImageHot = bild;
        if (FImageDisable.isNull())
            FImageDisable = graustufen(bild);
        update();
    }
    geaendert();
}

void TNewImageButton::setPictureHot(const QImage &bild)
{
    FImageHot = bild;
    update();
    geaendert();
}

void TNewImageButton::setPictureDown(const QImage &bild)
{
    FImagePressed = bild;
    update();
    geaendert();
}

void TNewImageButton::setPictureDisabled(const QImage &bild)
{
    FImageDisable = bild;
    update();
    geaendert();
}

void TNewImageButton::setPictureWithMargins(bool an)
{
    if (an == FImageWithMargins)
        return;
    FImageWithMargins = an;
    neueBreite();
    update();
    geaendert();
}

void TNewImageButton::setPictureMargins(const QMargins &margins) { setzen(FImageMargins, margins); }
void TNewImageButton::setPictureScale(bool an) { setzen(FScale, an); }
void TNewImageButton::setPictureProportional(bool an) { setzen(fProportional, an); }
void TNewImageButton::setPictureVertPos(TGraphicsVertPos pos) { setzen(FImageVerPos, pos); }
void TNewImageButton::setPictureHorzPos(TGraphicsHorzPos pos) { setzen(FImageHorzPos, pos); }

QImage TNewImageButton::graustufen(const QImage &bild)
{
    // ARGB32 holds 32-bit pixels with colour not multiplied by alpha, which makes the cast to QRgb
    // valid and lets alpha be copied unchanged. The conversion works on a copy, so the caller's
    // picture stays as it was.
    QImage grau = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grau.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(grau.scanLine(y));
        for (int x = 0; x < grau.width(); ++x) {
            const int g = grauwert(zeile[x]);
            zeile[x] = qRgba(g, g, g, qAlpha(zeile[x]));
        }
    }
    return grau;
}

void TNewImageButton::setColor(uint32_t farbe) { setzen(FColor, farbe); }
void TNewImageButton::setColorDown(uint32_t farbe) { setzen(FColorDown, farbe); }
void TNewImageButton::setColorHot(uint32_t farbe) { setzen(FColorHot, farbe); }
void TNewImageButton::setBorderWidth(unsigned breite) { setzen(FBorderWidth, breite); }
void TNewImageButton::setBorderColor(uint32_t farbe) { setzen(FBorderColorNormal, farbe); }
void TNewImageButton::setBorderColorHot(uint32_t farbe) { setzen(FBorderColorHot, farbe); }
void TNewImageButton::setBorderColorFocused(uint32_t farbe) { setzen(FBorderColorFocused, farbe); }
void TNewImageButton::setBorderColorDisabled(uint32_t farbe) { setzen(FBorderColorDisabled, farbe); }

void TNewImageButton::setStandardWidth(int breite)
{
    if (breite == fStandardWidth)
        return;
    fStandardWidth = breite;
    neueBreite();
    update();
    geaendert();
}

void TNewImageButton::setAutoSize(bool an)
{
    if (an == fAutoSize)
        return;
    // Must be stored before neueBreite, which does nothing while it is off. Switching it off
    // therefore keeps the current width.
    fAutoSize = an;
    neueBreite();
    update();
    geaendert();
}

void TNewImageButton::setDownEnable(bool an) { setzen(fDownEnable, an); }

void TNewImageButton::setDown(bool an)
{
    if (fDownEnable)
        setzen(FDown, an);
}

void TNewImageButton::setTransparent(bool an)
{
    if (an == fTransparent)
        return;
    fTransparent = an;
    setAttribute(Qt::WA_OpaquePaintEvent, an);
    update();
    geaendert();
}

void TNewImageButton::setClickRepeat(bool an) { setzen(fClickRepeat, an); }

void TNewImageButton::setDebugMode(bool an)
{
    // Raises no OnChange. While on, the picture area is painted dark blue, the caption area grey
    // and the measured text box dark blue.
    fDebugMode = an;
    update();
}

void TNewImageButton::setStatePanel(bool an)
{
    fStatePanel = an;
    update();
    geaendert();
}

void TNewImageButton::setStateColor(uint32_t farbe) { setzen(fStateColor, farbe); }
void TNewImageButton::setStateWidth(int breite) { setzen(fStateWidth, breite); }
void TNewImageButton::setLEDHorzPos(THorzPos pos) { setzen(fLEDHorzPos, pos); }
void TNewImageButton::setLEDVertPos(TVertPos pos) { setzen(fLEDVertPos, pos); }
void TNewImageButton::setLEDState(bool an) { setzen(fLEDState, an); }
void TNewImageButton::setLEDEnabled(bool an) { setzen(fLEDEnabled, an); }
void TNewImageButton::setLEDSize(int groesse) { setzen(fLEDSize, groesse); }
void TNewImageButton::setLEDMargins(const QMargins &margins) { setzen(fLEDMargins, margins); }
void TNewImageButton::setLEDDarkColor(uint32_t farbe) { setzen(fLEDDarkColor, farbe); }
void TNewImageButton::setLEDLightColor(uint32_t farbe) { setzen(fLEDLightColor, farbe); }

QRect TNewImageButton::LEDRect() const
{
    // Measured from the widget's edges, not from inside the border; centring ignores the margins.
    // With width 55, lamp size 10 and right margin 3, the left edge is 42 at the right and 22 in
    // the centre.
    const int links = fLEDHorzPos == hpLeft    ? fLEDMargins.left()
                      : fLEDHorzPos == hpRight ? width() - fLEDMargins.right() - fLEDSize
                                               : (width() - fLEDSize) / 2;
    const int oben = fLEDVertPos == vpTop      ? fLEDMargins.top()
                     : fLEDVertPos == vpBottom ? height() - fLEDMargins.bottom() - fLEDSize
                                               : (height() - fLEDSize) / 2;
    return QRect(links, oben, fLEDSize, fLEDSize);
}

// Width that fits the caption into two lines, starting at StandardWidth.
void TNewImageButton::neueBreite()
{
    if (!fAutoSize)
        return;
    QFont schrift = font();
    schrift.setBold(isEnabled());
    const QFontMetrics fm(schrift);
    int breite = fStandardWidth;
    // Widens in steps of 2 until the wrapped caption is at most two lines high. A caption with
    // more hard line breaks never fits, so the limit ends the search. From 55, a caption that fits
    // at 61 gives 61, and with margins of 10 on both sides 81.
    while (breite < Breitengrenze
           && fm.boundingRect(QRect(0, 0, breite, height()), TextFlags, text()).height() > 2 * fm.height())
        breite += 2;
    if (FTextWithMargins)
        breite += FCaptionMargins.left() + FCaptionMargins.right();
    // Negative margins could push the sum below StandardWidth, so that is the lower bound. The
    // height is never changed.
    resize(qMax(breite, fStandardWidth), height());
}

// ---------------------------------------------------------------- mouse and keys

bool TNewImageButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut)
        return true;  // clicks come only from the button's own handling
    return QAbstractButton::event(event);
}

bool TNewImageButton::hitButton(const QPoint &pos) const
{
    // Column 0 and row 0 do not count as inside: at a width of 55, x from 1 to 54 hits.
    return pos.x() > 0 && pos.x() < width() && pos.y() > 0 && pos.y() < height();
}

void TNewImageButton::mousePressEvent(QMouseEvent *event)
{
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    debug(QStringLiteral("MouseDown Start"));
    // Toggles on the press, not on the click, so releasing outside does not undo it. It bypasses
    // setDown, so OnChange does not run.
    if (fDownEnable)
        FDown = !FDown;
    if (fClickRepeat) {
        fClickCountDown = Wiederholverzug;
        fTimer->start();
    }
    FPressed = true;
    update();
    debug(QStringLiteral("MouseDown End"));
    if (OnMousePress)
        OnMousePress(this);
    event->accept();
}

void TNewImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a fast pair as a double click; without this, that press
    // would neither toggle Down nor lead to a click.
    mousePressEvent(event);
}

void TNewImageButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool drin = hitButton(p);
    // FPressed stays set when the pointer is dragged out, so the pressed look disappears outside
    // and returns on coming back in.
    if (drin != FMouseIn) {
        FMouseIn = drin;
        update();
    }
    debug(QStringLiteral("Mousemove X = %1 Y = %2 State = %3%4")
              .arg(p.x())
              .arg(p.y())
              .arg(drin ? QStringLiteral("InSide") : QStringLiteral("Outside"),
                   FPressed ? QStringLiteral("/Pressed") : QStringLiteral("/Released")));
    event->accept();
}

void TNewImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    debug(QStringLiteral("MouseUp Start"));
    debug(QStringLiteral("Mouse X = %1  Mouse Y = %2").arg(p.x()).arg(p.y()));
    debug(QStringLiteral("Left    = %1  Top     = %2").arg(x()).arg(y()));
    debug(QStringLiteral("Width   = %1  Height  = %2").arg(width()).arg(height()));
    // A click needs a press that began here and a release inside. It runs before the reset, so
    // OnClick still sees Pressed() as true. With ClickRepeat on, this click comes in addition to
    // the repeated ones.
    if (hitButton(p) && FPressed) {
        debug(QStringLiteral("OnMyClick Start"));
        Click();
        debug(QStringLiteral("OnMyClick End"));
    }
    debug(QStringLiteral("MouseUp End"));
    // The runtime handler finds Pressed() and MouseIn() already false; the installer's handler
    // runs before the reset, with the repeat timer not yet stopped.
    if (m_variante == Variante::Installer) {
        if (OnMouseRelaise)
            OnMouseRelaise(this);
        releaseZuruecksetzen();
    } else {
        releaseZuruecksetzen();
        if (OnMouseRelaise)
            OnMouseRelaise(this);
    }
    event->accept();
}

void TNewImageButton::releaseZuruecksetzen()
{
    FPressed = false;
    // Cleared even if the pointer is still over the button; the hot look returns with the next
    // move or enter event.
    FMouseIn = false;
    fTimer->stop();
    update();
}

void TNewImageButton::enterEvent(QEnterEvent *event)
{
    debug(QStringLiteral("MouseEnter Start"));
    FMouseIn = true;
    update();
    debug(QStringLiteral("MouseEnter End"));
    QAbstractButton::enterEvent(event);
}

void TNewImageButton::leaveEvent(QEvent *event)
{
    debug(QStringLiteral("MouseLeave Start"));
    FMouseIn = false;
    update();
    debug(QStringLiteral("MouseLeave End"));
    QAbstractButton::leaveEvent(event);
}

void TNewImageButton::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys become 13. Other keys take the first character of their text, so "a" gives
    // 97, and keys without text keep their Qt key code. Beyond 13 and 32 the number serves only
    // the debug line.
    int code = event->key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter)
        code = 13;
    else if (code == Qt::Key_Space)
        code = 32;
    else if (!event->text().isEmpty())
        code = event->text().at(0).unicode();
    debug(QStringLiteral("KeyPress : %1").arg(code));
    if (code == 13 || code == 32) {
        event->accept();
        Click();
        return;
    }
    event->ignore();
}

void TNewImageButton::keyReleaseEvent(QKeyEvent *event)
{
    // The click already ran on the key press, so the release is left to the parent.
    event->ignore();
}

void TNewImageButton::focusInEvent(QFocusEvent *event)
{
    // Selects the focused border colour in zeichnen. The base call goes to QWidget directly and so
    // skips the focus handling of QAbstractButton.
    FActive = true;
    update();
    QWidget::focusInEvent(event);
}

void TNewImageButton::focusOutEvent(QFocusEvent *event)
{
    FActive = false;
    update();
    QWidget::focusOutEvent(event);
}

void TNewImageButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        debug(QStringLiteral("FontChange"));
        neueBreite();
        update();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

void TNewImageButton::TimerTimer()
{
    // A button disabled or hidden while held stops repeating, and only a new press starts the
    // timer again.
    if (!isEnabled() || !isVisible()) {
        fTimer->stop();
        return;
    }
    if (fClickCountDown > 0) {
        --fClickCountDown;
        return;
    }
    // Skips one tick between clicks. After a press, ten ticks count down and the eleventh clicks,
    // so clicks come at about 220, 260, 300 ms and so on. It is set before Click, so the handler
    // runs with the next pause already in place.
    fClickCountDown = 1;
    Click();
}

// ---------------------------------------------------------------- painting

QColor TNewImageButton::farbe(uint32_t wert)
{
    switch (wert) {
    case clDefault:
    case clBtnFace: return QColor(240, 240, 240);
    case clScrollBar: return QColor(200, 200, 200);
    case clMenuText: return QColor(0, 0, 0);
    case clGrayText: return QColor(109, 109, 109);
    case ColorValue::None: return QColor(Qt::transparent);
    default: break;
    }
    // Must follow the switch, which handles the known system colours. For the remaining values the
    // top byte is dropped and the lowest byte is red.
    if ((wert & 0xFF000000u) == 0xFF000000u)
        return QColor(0, 0, 0);  // another system colour
    return ColorValue::toQColor(wert & 0x00FFFFFFu);
}

QRect TNewImageButton::innen() const
{
    const int rand = int(FBorderWidth);
    return rect().adjusted(rand, rand, -rand, -rand);
}

QImage TNewImageButton::Bild() const
{
    QImage bild(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content; clearing it keeps areas without an opaque fill
    // transparent instead of random.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    zeichnen(p);
    return bild;
}

void TNewImageButton::paintEvent(QPaintEvent *)
{
    const QImage bild = Bild();
    QPainter p(this);
    p.drawImage(0, 0, bild);
}

void TNewImageButton::zeichnen(QPainter &p) const
{
    p.setPen(Qt::NoPen);
    const bool an = isEnabled();
    if (FBorderWidth > 0) {
        // Disabled wins over focus, and focus over hovering, so a focused button keeps its focus
        // colour under the pointer. The whole rectangle is filled, and the fill below then covers
        // the inside.
        const uint32_t rand = !an ? FBorderColorDisabled
                              : FActive ? FBorderColorFocused
                              : FMouseIn ? FBorderColorHot
                                         : FBorderColorNormal;
        p.fillRect(rect(), farbe(rand));
    }
    uint32_t fuellung = FColor;
    const QImage *bild = &FImageNormal;
    // The order decides the look: disabled, then pressed with the pointer inside, then hovering,
    // then Down. A latched button therefore shows the hot picture while the pointer is over it.
    if (!an) {
        fuellung = clScrollBar;
        bild = &FImageDisable;
    } else if (FMouseIn && FPressed) {
        fuellung = FColorDown;
        bild = &FImagePressed;
    } else if (FMouseIn) {
        fuellung = FColorHot;
        bild = &FImageHot;
    } else if (FDown) {
        fuellung = FColorDown;
        bild = &FImagePressed;
    }
    p.fillRect(innen(), farbe(fuellung));
    bildZeichnen(p, *bild);
    captionZeichnen(p);
    if (fLEDEnabled && m_variante == Variante::Laufzeit)
        lampeZeichnen(p);
}

void TNewImageButton::bildZeichnen(QPainter &p, const QImage &bild) const
{
    QRect bereich = innen();
    if (FImageWithMargins)
        bereich = bereich.marginsRemoved(FImageMargins);
    if (fStatePanel) {
        const int rand = int(FBorderWidth);
        // QRect includes both corner points, hence the -1: with border 2 and StateWidth 5 the
        // strip covers columns 2 to 6.
        p.fillRect(QRect(QPoint(rand, rand), QPoint(rand + fStateWidth - 1, height() - rand)), farbe(fStateColor));
        bereich.setLeft(bereich.left() + fStateWidth);
    }
    p.save();
    // Cuts off an unscaled picture larger than its area. The surrounding save and restore keep the
    // clip from affecting caption and lamp.
    p.setClipRect(bereich);
    if (fDebugMode)
        p.fillRect(bereich, QColor(0, 0, 128));
    if (!bild.isNull()) {
        if (!FScale) {
            p.drawImage(platzierteBox(bereich, bild.size(), FImageHorzPos, FImageVerPos), bild);
        } else if (!fProportional) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(bereich, bild);
        } else {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // A 70 x 70 picture in an area of 35 x 49 becomes 35 x 35. The spare 14 rows are
            // placed by PictureVertPos: with the area starting at 3, the top edge is 3 for top and
            // 10 for centre.
            const QSize groesse = bild.size().scaled(bereich.size(), Qt::KeepAspectRatio);
            p.drawImage(platzierteBox(bereich, groesse, FImageHorzPos, FImageVerPos), bild);
        }
    }
    p.restore();
}

void TNewImageButton::captionZeichnen(QPainter &p) const
{
    if (text().isEmpty())
        return;
    QRect bereich = innen();
    if (FTextWithMargins)
        bereich = bereich.marginsRemoved(FCaptionMargins);
    if (fStatePanel)
        bereich.setLeft(bereich.left() + fStateWidth);
    p.save();
    p.setClipRect(bereich);
    if (fDebugMode)
        p.fillRect(bereich, QColor(128, 128, 128));
    p.setFont(font());
    const int ausrichtung = FCaptionHorzPos == chpLeft    ? Qt::AlignLeft
                            : FCaptionHorzPos == chpRight ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
    // Wraps at the area's width; the height of 0 does not limit the result, which grows with the
    // number of lines.
    const QRect mass = p.fontMetrics().boundingRect(QRect(0, 0, bereich.width(), 0), TextFlags, text());
    const QRect box = platzierteBox(bereich, mass.size(), FCaptionHorzPos, FCaptionVerPos);
    if (fDebugMode)
        p.fillRect(box, QColor(0, 0, 128));
    p.setPen(farbe(isEnabled() ? m_fontColor : clGrayText));
    // The box is already positioned as a whole; the alignment only places shorter lines within it,
    // next to the longest one.
    p.drawText(box, TextFlags | ausrichtung, text());
    p.restore();
}

void TNewImageButton::lampeZeichnen(QPainter &p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(farbe(fLEDState ? fLEDLightColor : fLEDDarkColor));
    // The 1 pixel pen is centred on the outline, so half a pixel is taken off each side. A lamp of
    // size 10 runs from 0.5 to 9.5 and its outline stays inside LEDRect.
    p.drawEllipse(QRectF(LEDRect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

} // namespace qvx::rt
