#pragma once

#include "TFigur.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace qvx::rt {

// Duration of the last redraw of any sheet in milliseconds.
extern int Bildaufbauzeit;

// The drawing sheet of one picture: an ordered list of drawables (first the
// picture's background rectangle, then its objects in file order), redrawn
// as a whole into an off-screen buffer in two passes (every object, then
// every edit layer) and copied in one step to the output image that the
// shell shows. Mouse events of the output, mapped to picture coordinates,
// go to the drawables from the topmost (last) to the first.
// The sheet owns its drawables and frees them from the last to the first.
class TZeichenblatt : public TFigur {
public:
    TZeichenblatt();
    ~TZeichenblatt() override;

    // Store the size and resize the buffer with it.
    void setHeight(int32_t wert) override;
    void setWidth(int32_t wert) override;

    // The image the finished picture is copied to (not owned; the shell's
    // paint box). Without one the sheet does not draw.
    void setPaintbox(QImage *ausgabe) { fAusgabe = ausgabe; }

    // Appends a drawable at the top; returns it.
    TFigur *AddGrafik(std::unique_ptr<TFigur> grafik);
    void add(std::unique_ptr<TFigur> grafik) { AddGrafik(std::move(grafik)); }
    int count() const { return static_cast<int>(Elemente.size()); }
    TFigur *objekt(int i) const;
    // Position of the drawable in the list, -1 when absent.
    int GetObjektIndex(const TFigur *grafik) const;
    bool isChanged() const { return fchanged; }
    void UpDate() { fchanged = true; }

    // The redraw. A failure shows a red error box on the output instead.
    void Zeigen() override;

    bool HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;

    const QImage &ScreenBuffer() const { return m_screenBuffer; }
    bool Drawing() const { return m_drawing; }
    bool NewDraw() const { return m_newDraw; }
    int AktElement() const { return m_aktElement; }
    // The lines of the error box of the last redraw; empty when it succeeded.
    const QStringList &Fehlertexte() const { return m_fehlertexte; }

    // The lines of the error box for a failure at progress mark `marke`.
    static QStringList fehlerbox_texte(int bildnummer, int marke, const QString &elementName);

private:
    void neuerPuffer();
    void zeichnen(int &marke);
    void alarmzeichen(QPainter &painter) const;
    void ausgeben();
    void fehlerboxZeigen(int marke);

    QImage *fAusgabe = nullptr;
    bool m_drawing = false;
    QImage m_screenBuffer;
    bool m_newDraw = true;
    int m_aktElement = 0;
    std::vector<std::unique_ptr<TFigur>> Elemente;
    QStringList m_fehlertexte;
};

} // namespace qvx::rt
