#pragma once

#include "tPaintBox.h" // editor/model/dialogs

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>

class QFrame;
class QWidget;

// The preview of the picture dialogs: a picture on the colour $80C0C0,
// stretched over the whole surface or centred at a given size, its
// transparent colour left out. Moving the mouse over it tells the colour
// there, a press (any button) picks it.
class BildVorschau : public tPaintBox {
    Q_OBJECT
public:
    static constexpr uint32_t Grund = 0x80C0C0;

    BildVorschau(QWidget *parent, QSize groesse);

    // Shows `bild`; a null picture leaves the surface empty. `feste` centres
    // it at that size instead of stretching it.
    void zeigen(const QImage &bild, std::optional<QSize> feste, bool transparent, uint32_t farbe);
    // What the surface shows, at its size; null while it is empty.
    const QImage &vorschau() const { return m_vorschau; }
    // The colour ($00BBGGRR) at a point of the surface; the ground colour
    // off the picture.
    uint32_t farbeBei(QPoint p) const;

    // A colour swatch showing `farbe`.
    static void farbfeld(QWidget *feld, uint32_t farbe);
    // A new framed colour swatch named `name`.
    static QFrame *farbfeldAnlegen(QWidget *eltern, const char *name);
    // Shows the colour under the mouse in `unterMaus`; a pick goes to
    // `gewaehlt`, which also shows it.
    void farbfelderVerbinden(QWidget *gewaehlt, QWidget *unterMaus, std::function<void(uint32_t)> waehlen);

signals:
    void farbeUnterMaus(uint32_t farbe);
    void farbeGewaehlt(uint32_t farbe);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_vorschau;
};
