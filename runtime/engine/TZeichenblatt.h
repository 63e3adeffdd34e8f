#pragma once

#include "TFigur.h"

#include <QImage>
#include <QRegion>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace qvx::rt {

// Duration of the last redraw of any sheet in milliseconds.
extern int Bildaufbauzeit;

// The drawing sheet of one picture: an ordered list of drawables (first the
// picture's background rectangle, then its objects in file order), drawn
// into an off-screen buffer in two passes (objects, then edit layers) and
// copied to the output image that the shell shows. A redraw paints only the
// areas of drawables that changed since they were last drawn (changed flag,
// visibility, bounds, Zeichenstand) and of the blinking alarm sign: every
// drawable that reaches into such an area is drawn again there, in list
// order, and only those areas are copied. The whole sheet is drawn when it
// is marked changed (UpDate, a press, shown again), on its first showing,
// after a failure, with a drop-down list open or just closed, and when the
// output or the stretch setting changed.
// Mouse events of the output, mapped to picture coordinates, go to the
// drawables from the topmost (last) to the first.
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
    // The output area the last redraw changed (empty when nothing changed).
    const QRegion &Ausgabebereich() const { return m_ausgabebereich; }
    // Drawables whose drawing ran in the last redraw.
    int GezeichneteObjekte() const { return m_gezeichnet; }
    // The lines of the error box of the last redraw; empty when it succeeded.
    const QStringList &Fehlertexte() const { return m_fehlertexte; }

    // The lines of the error box for a failure at progress mark `marke`.
    static QStringList fehlerbox_texte(int bildnummer, int marke, const QString &elementName);

private:
    // What a drawable showed when it was drawn last.
    struct Stand {
        QRect rahmen;     // empty while invisible
        size_t zustand = 0;
    };

    void neuerPuffer();
    bool ganzZeichnen() const;
    QRegion geaendert(std::vector<char> &neu);
    void zeichnen(int &marke);
    void merken(const std::vector<char> &dran);
    bool alarmzeichenAn() const;
    void ausgeben(const QRegion &bereich);
    void fehlerboxZeigen(int marke);

    QImage *fAusgabe = nullptr;
    bool m_drawing = false;
    QImage m_screenBuffer;
    bool m_newDraw = true;
    int m_aktElement = 0;
    std::vector<std::unique_ptr<TFigur>> Elemente;
    QStringList m_fehlertexte;
    QSet<QString> m_gemeldet;      // error boxes journalled so far
    std::vector<Stand> m_staende;  // per drawable, after the last redraw
    bool m_alarmzeichen = false;   // shown by the last redraw
    bool m_dropOffen = false;      // a drop-down list was open at the last redraw
    const QImage *m_letzteAusgabe = nullptr;
    QSize m_ausgabeGroesse;
    bool m_gestreckt = false;
    QRegion m_ausgabebereich;
    int m_gezeichnet = 0;
};

} // namespace qvx::rt
