/*
 * Holds the drawables of a screen, paints them into a buffer and copies the changed region to the
 * output image. Zeigen() drives a redraw: ganzZeichnen() or geaendert() settles the region,
 * zeichnen() runs the object pass, the alarm sign and the edit field pass, ausgeben() copies, and
 * merken() stores the state for the next comparison. An exception on the way leads to an error box
 * that names the step by its mark. Pointer events go to the drawables from the top one down.
 */
#include "TZeichenblatt.h"

#include "TBildUmgebung.h"
#include "TSettings.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace qvx::rt {

int Bildaufbauzeit = 0;

namespace {

// Progress marks of a redraw; the error box names the step that failed.
constexpr int MarkeObjekte = 10000;
constexpr int MarkeAlarm = 20000;
constexpr int MarkeEditfelder = 30000;
constexpr int MarkeKopie = 40000;
constexpr int MarkeFertig = 50000;

// Largest side of the buffer; larger sizes from a damaged project are cut.
constexpr int32_t MaxSeite = 16384;

// Bit 4 of the control word of the transfer block from the PLC hides the alarm sign.
constexpr uint16_t AlarmzeichenAus = 16;
constexpr int Steuerwort = 2;

// The blinking alarm sign: a red warning triangle with an exclamation mark,
// 64 x 48 pixels on a transparent ground.
const QImage &alarmSign()
{
    static const QImage bild = [] {
        QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(230, 0, 0));
        const QPointF dreieck[] = {{32, 2}, {61, 46}, {3, 46}};
        p.drawPolygon(dreieck, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(29, 14, 6, 19), 2, 2);
        p.drawEllipse(QRectF(29, 36, 6, 6));
        return image;
    }();
    return bild;
}

// Position of the drawable that was drawing at mark `marke`; -1 outside the passes.
int elementPosition(int marke)
{
    // The mark is raised before a drawable is handled, so 10001 stands for position 0 and 30003
    // for position 2 of the edit field pass. The bare marks 10000 and 30000 belong to no drawable.
    if (marke > MarkeObjekte && marke < MarkeAlarm)
        return marke - MarkeObjekte - 1;
    if (marke > MarkeEditfelder && marke < MarkeKopie)
        return marke - MarkeEditfelder - 1;
    return -1;
}

// Runs from the last drawable to the first, since the last one is painted on top. The walk ends
// when `f` returns false. The size is tested again at each step because a handler may have removed
// drawables meanwhile.
template <class F>
void vonObenNachUnten(const std::vector<std::unique_ptr<TFigur>> &elemente, F &&f)
{
    for (size_t i = elemente.size(); i-- > 0;) {
        if (i < elemente.size() && !f(int(i), *elemente[i]))
            return;
    }
}

} // namespace

TZeichenblatt::TZeichenblatt()
{
    setName(QStringLiteral("TZeichenblatt"));
    fchanged = true;
}

TZeichenblatt::~TZeichenblatt()
{
    // Destroys the drawables from last to first, an order that the vector's own destructor does
    // not promise.
    while (!Elemente.empty())
        Elemente.pop_back();
}

void TZeichenblatt::setHeight(int32_t wert)
{
    TFigur::setHeight(wert);
    neuerPuffer();
}

void TZeichenblatt::setWidth(int32_t wert)
{
    TFigur::setWidth(wert);
    neuerPuffer();
}

void TZeichenblatt::neuerPuffer()
{
    const int32_t breite = std::clamp(fwidth, 0, MaxSeite);
    const int32_t hoehe = std::clamp(fheight, 0, MaxSeite);
    // A side of 0 or less leaves a null image, which zeichnen() answers with an exception and so
    // with the error box.
    if (breite > 0 && hoehe > 0)
        m_screenBuffer = QImage(breite, hoehe, QImage::Format_RGB32);
    else
        m_screenBuffer = QImage();
}

// Takes over ownership. The returned pointer stays valid when the vector grows, because the
// unique_ptr moves and the drawable does not. A null argument adds nothing.
TFigur *TZeichenblatt::AddGrafik(std::unique_ptr<TFigur> grafik)
{
    if (!grafik)
        return nullptr;
    Elemente.push_back(std::move(grafik));
    fchanged = true;
    return Elemente.back().get();
}

TFigur *TZeichenblatt::objekt(int i) const
{
    return i >= 0 && i < count() ? Elemente[size_t(i)].get() : nullptr;
}

int TZeichenblatt::GetObjektIndex(const TFigur *grafik) const
{
    for (int i = 0; i < count(); ++i) {
        if (Elemente[size_t(i)].get() == grafik)
            return i;
    }
    return -1;
}

void TZeichenblatt::Zeigen()
{
    // m_drawing stops a drawable from starting a second redraw from inside its own drawing.
    if (m_drawing || !fAusgabe)
        return;
    const auto start = std::chrono::steady_clock::now();
    m_ausgabebereich = QRegion();
    m_gezeichnet = 0;
    if (fvisible) {
        m_drawing = true;
        int marke = MarkeObjekte;
        try {
            zeichnen(marke);
            // Cleared after a complete redraw alone. As long as texts remain, ganzZeichnen() asks
            // for the full area, which replaces the error box on the output.
            m_fehlertexte.clear();
        } catch (...) {
            fehlerboxZeigen(marke);
        }
        m_drawing = false;
    }
    const auto dauer = std::chrono::steady_clock::now() - start;
    Bildaufbauzeit = int(std::chrono::duration_cast<std::chrono::milliseconds>(dauer).count());
}

bool TZeichenblatt::ganzZeichnen() const
{
    const bool dropOffen =
        std::any_of(Elemente.begin(), Elemente.end(), [](const auto &e) { return e->DropVisible; });
    // The test of the sizes also guards geaendert(), which reads m_staende with the index of
    // Elemente. m_dropOffen covers the redraw after a drop-down closed, when the area it hid has
    // to be painted again.
    return fchanged || m_newDraw || !m_fehlertexte.isEmpty() || m_staende.size() != Elemente.size() ||
           dropOffen || m_dropOffen || fAusgabe != m_letzteAusgabe || fAusgabe->size() != m_ausgabeGroesse ||
           Settings.StretchDraw != m_gestreckt;
}

// The areas to draw again; `neu` marks the drawables that changed.
QRegion TZeichenblatt::geaendert(std::vector<char> &neu)
{
    QRegion bereich;
    for (size_t i = 0; i < Elemente.size(); ++i) {
        TFigur &element = *Elemente[i];
        const size_t zustand = element.Zeichenstand();
        const QRect rahmen = element.visible() ? element.Zeichenrahmen() : QRect();
        const Stand &alt = m_staende[i];
        // A drawable counts as changed by its own flag, by its state value or by its frame; the
        // last two catch changes that did not set the flag.
        if (!element.Changed() && zustand == alt.zustand && rahmen == alt.rahmen)
            continue;
        neu[i] = 1;
        // The old frame is needed as well as the new one. A drawable moved from x 10 to x 50 must
        // be cleared at 10 and painted at 50; a hidden one has an empty new frame, so just its old
        // place is painted over.
        bereich += alt.rahmen;
        bereich += rahmen;
    }
    // When the sign blinks on or off, its 64 x 48 pixels in the top left corner are enough.
    if (alarmzeichenAn() != m_alarmzeichen)
        bereich += alarmSign().rect();
    return bereich & m_screenBuffer.rect();
}

void TZeichenblatt::zeichnen(int &marke)
{
    if (m_screenBuffer.isNull())
        throw std::runtime_error("no screen buffer");
    const bool ganz = ganzZeichnen();
    std::vector<char> dran(Elemente.size(), ganz ? 1 : 0);
    const QRegion bereich = ganz ? QRegion(m_screenBuffer.rect()) : geaendert(dran);
    if (bereich.isEmpty()) {
        marke = MarkeFertig;
        return;
    }
    for (size_t i = 0; !ganz && i < Elemente.size(); ++i) {
        // Unchanged drawables that reach into the region must be painted too, or they would lose
        // the part that is painted over. One pass is enough: the clip region keeps them from
        // touching anything outside, so the region does not grow.
        if (!dran[i] && Elemente[i]->visible() && bereich.intersects(Elemente[i]->Zeichenrahmen()))
            dran[i] = 1;
    }
    {
        // The block ends this painter before ausgeben() reads the buffer.
        QPainter painter(&m_screenBuffer);
        if (!ganz)
            painter.setClipRegion(bereich);
        for (int i = 0; i < count(); ++i) {
            // Counted before the skip, so that the mark matches the position in Elemente even when
            // drawables are left out.
            ++marke;
            if (!dran[size_t(i)])
                continue;
            TFigur &element = *Elemente[size_t(i)];
            element.SetCanvas(&painter);
            element.Zeigen();
            ++m_gezeichnet;
        }
        m_newDraw = false;
        marke = MarkeAlarm;
        // The state is kept for the comparison in geaendert(). Drawn between the two passes, the
        // sign lies above the objects and below the edit fields.
        m_alarmzeichen = alarmzeichenAn();
        if (m_alarmzeichen && bereich.intersects(alarmSign().rect())) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(0, 0, alarmSign());
        }
        marke = MarkeEditfelder;
        for (int i = 0; i < count(); ++i) {
            ++marke;
            if (!dran[size_t(i)])
                continue;
            TFigur &element = *Elemente[size_t(i)];
            element.SetCanvas(&painter);
            element.EditfeldZeigen();
        }
    }
    marke = MarkeKopie;
    ausgeben(bereich);
    marke = MarkeFertig;
    // Comes after the copy. If an earlier step throws, the drawables keep their changed flags and
    // the old states remain.
    merken(dran);
}

// What the drawn drawables show now, for the next redraw to compare.
void TZeichenblatt::merken(const std::vector<char> &dran)
{
    m_staende.resize(Elemente.size());
    bool dropOffen = false;
    for (size_t i = 0; i < Elemente.size(); ++i) {
        TFigur &element = *Elemente[i];
        dropOffen = dropOffen || element.DropVisible;
        if (!dran[i])
            continue;
        element.setChanged(false);
        // Read after drawing, since Zeigen() can itself alter a drawable, as TTextListenObjekt
        // does with edtext. Drawables that were left out keep their stored state.
        m_staende[i] = {element.visible() ? element.Zeichenrahmen() : QRect(), element.Zeichenstand()};
    }
    m_dropOffen = dropOffen;
    fchanged = false;
    m_letzteAusgabe = fAusgabe;
    m_ausgabeGroesse = fAusgabe->size();
    m_gestreckt = Settings.StretchDraw;
}

bool TZeichenblatt::alarmzeichenAn() const
{
    const TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    // The control word is tested for the bit alone: 16 and 24 hide the sign, 8 does not.
    return umgebung._500msSignal() != 0 && (umgebung.TransferblockLesen(Steuerwort) & AlarmzeichenAus) == 0 &&
           umgebung.AlarmVorhanden() && Settings.AlarmActive;
}

void TZeichenblatt::ausgeben(const QRegion &bereich)
{
    if (fAusgabe->isNull())
        throw std::runtime_error("no output image");
    QPainter painter(fAusgabe);
    if (Settings.StretchDraw) {
        // A stretched part does not match the whole stretched; the whole goes out.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fAusgabe->rect(), m_screenBuffer);
        m_ausgabebereich = fAusgabe->rect();
        return;
    }
    // Source mode replaces the output pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // An output image smaller than the buffer limits the region, and the same rectangle is used on
    // both sides because nothing is scaled.
    const QRegion ziel = bereich & fAusgabe->rect();
    for (const QRect &r : ziel)
        painter.drawImage(r.topLeft(), m_screenBuffer, r);
    m_ausgabebereich = ziel;
}

QStringList TZeichenblatt::fehlerbox_texte(int bildnummer, int marke, const QString &elementName)
{
    QStringList zeilen;
    zeilen << QStringLiteral(" Error Screen [%1] cannot displayed at [%2] !").arg(bildnummer, 5).arg(marke, 5);
    const int position = elementPosition(marke);
    // Mark 10003 gives position 2, padded to five characters. The name is filled in last, so a
    // "%1" inside it stays as it is.
    if (position >= 0)
        zeilen << QStringLiteral(" Graphic Object -> Nummer=%1 Name=\"%2\"").arg(position, 5).arg(elementName);
    return zeilen;
}

void TZeichenblatt::fehlerboxZeigen(int marke)
{
    // A mark outside the two passes gives -1, for which objekt() returns null, and the name stays
    // empty.
    const TFigur *element = objekt(elementPosition(marke));
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    m_fehlertexte = fehlerbox_texte(umgebung.aktuelleBildnummer(), marke, element ? element->Name() : QString());
    // A redraw that fails every cycle is journalled once per cause.
    const QString text = m_fehlertexte.join(QLatin1Char('\n'));
    if (!m_gemeldet.contains(text)) {
        m_gemeldet.insert(text);
        umgebung.melden(text);
    }
    // Tested after the report, so that a null output image, itself a cause of failure, is still
    // journalled.
    if (fAusgabe->isNull())
        return;
    m_ausgabebereich = fAusgabe->rect();
    QPainter painter(fAusgabe);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    // The box goes straight to the output image and leaves the buffer alone.
    painter.drawRect(0, 0, fwidth, fheight);
    QFont schrift = painter.font();
    schrift.setPointSize(10);
    painter.setFont(schrift);
    painter.setPen(Qt::yellow);
    for (int i = 0; i < m_fehlertexte.size(); ++i)
        painter.drawText(QPoint(10, 10 + 20 * i + painter.fontMetrics().ascent()), m_fehlertexte[i]);
}

bool TZeichenblatt::HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    MausX = x;
    Mausy = y;
    MausL = true;
    bool ergebnis = false;
    TFigur *offen = nullptr;
    // An open drop-down lies over its neighbours, so the topmost one gets the press alone and the
    // drawables beneath it do not react.
    vonObenNachUnten(Elemente, [&](int, TFigur &element) {
        if (element.DropVisible)
            offen = &element;
        return offen == nullptr;
    });
    if (offen) {
        ergebnis = offen->HMouseDown(button, shift, x, y);
    } else {
        vonObenNachUnten(Elemente, [&](int i, TFigur &element) {
            // The walk goes on after a hit, so overlapping drawables each get the press. Hits at 4
            // and then at 1 leave m_aktElement at 1.
            if (element.HMouseDown(button, shift, x, y)) {
                m_aktElement = i;
                ergebnis = true;
            }
            return true;
        });
    }
    // Makes the next redraw a full one, whether or not a drawable took the press.
    fchanged = true;
    return ergebnis;
}

bool TZeichenblatt::HMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    MausX = x;
    Mausy = y;
    bool ergebnis = false;
    vonObenNachUnten(Elemente, [&](int, TFigur &element) {
        // The call stands left of the ||, so each drawable gets the move even after one has
        // returned true.
        ergebnis = element.HMouseMove(shift, x, y) || ergebnis;
        return true;
    });
    return ergebnis;
}

bool TZeichenblatt::HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    MausX = x;
    Mausy = y;
    try {
        vonObenNachUnten(Elemente, [&](int, TFigur &element) {
            element.HMouseUp(button, shift, x, y);
            return true;
        });
    } catch (...) {
        // A failing release ends the round; the remaining drawables keep their press.
    }
    return false;
}

} // namespace qvx::rt
