#pragma once

#include <QRect>
#include <QString>
#include <Qt>

#include <cstdint>

class QPainter;

namespace qvx::rt {

// Base of everything that stands on a drawing sheet, the sheet included:
// bounds in picture pixels, two colours, the painter it draws with, a visible
// flag, a selection mark, its own mouse state and a changed flag.
// Colours are the system's values ($00BBGGRR).
class TFigur {
public:
    TFigur();
    TFigur(const TFigur &) = delete;
    TFigur &operator=(const TFigur &) = delete;
    virtual ~TFigur();

    // Draws the drawable with `Canvas`; nothing in the base.
    virtual void Zeigen() {}
    // Second drawing pass: focus frames, cursors, open drop-down lists.
    virtual void EditfeldZeigen() {}
    // Where the drawable paints when visible: its bounds with room for pens
    // and the focus frame. The sheet redraws this area when the drawable changed.
    virtual QRect Zeichenrahmen() const;
    // A summary of what the drawable shows that its changed flag does not
    // track (focus and cursor phase, edit buffer); the sheet redraws it when
    // the summary differs from the one after its last drawing.
    virtual size_t Zeichenstand() { return 0; }

    bool visible() const { return fvisible; }
    void setVisible(bool wert);
    bool EditMode() const { return fEditMode; }
    void setEditMode(bool wert);
    int32_t Top() const { return ftop; }
    void setTop(int32_t wert);
    int32_t Left() const { return fleft; }
    void setLeft(int32_t wert);
    int32_t Height() const { return fheight; }
    virtual void setHeight(int32_t wert);
    int32_t Width() const { return fwidth; }
    virtual void setWidth(int32_t wert);
    bool Changed() const { return fchanged; }
    void setChanged(bool wert);

    virtual void SetCanvas(QPainter *canvas) { Canvas = canvas; }
    virtual void SetPos(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual int32_t GetXpos() const { return fleft; }
    virtual int32_t GetYpos() const { return ftop; }
    virtual void SetFarbe(uint32_t farbe);
    virtual uint32_t GetFarbe() const { return Farbe; }
    virtual void SetFuellFarbe(uint32_t farbe);
    virtual uint32_t GetFuellfarbe() const { return Fuellfarbe; }
    // Edges included.
    virtual bool Getroffen(int32_t x, int32_t y) const;
    virtual bool IstMarkiert() const { return markiert; }
    virtual void PosVersetzenUm(int32_t dx, int32_t dy);
    virtual void PosVersetzenNach(int32_t x, int32_t y);
    // Zeigen, the marking when marked; clears the changed flag.
    virtual void Paint(QPainter *canvas);
    virtual void Ziehen(int32_t x, int32_t y) { PosVersetzenNach(x, y); }
    virtual void ZeigeMarkierng();
    virtual void SchalteMarkierng(bool markierung);

    virtual bool HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    virtual bool HMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    virtual bool HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);

    const QString &Name() const { return m_name; }

    int32_t MausX = 0;
    int32_t Mausy = 0;
    bool MausL = false;
    bool MausR = false;
    // The drawable has a drop-down list (or an on-screen keyboard) open and
    // takes every press on its sheet.
    bool DropVisible = false;

protected:
    void setName(const QString &name) { m_name = name; }

    uint32_t Farbe = 0;
    uint32_t Fuellfarbe = 0;
    QPainter *Canvas = nullptr;  // not owned; set before each drawing pass
    bool markiert = false;
    bool fchanged = false;
    bool fEditMode = false;
    bool fvisible = false;
    int32_t fleft = 0;
    int32_t ftop = 0;
    int32_t fwidth = 0;
    int32_t fheight = 0;
    bool ffokus = false;

private:
    QString m_name;
};

} // namespace qvx::rt
