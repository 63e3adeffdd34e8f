/*
 * Paints the face of a touch area into an image and keeps the bitmap files decoded for it. flaeche
 * fills an image with the key colour and lets Maler paint on it, gesicht passes the result with
 * that colour through Bilddatei::ohneFarbe, and zielgesicht lays the face of a copy over
 * transcolor. Pictures come from bild, which asks bildstand for the file and its stamp and decodes
 * again when the stamp differs. Both keep what they found in static tables shared by all faces.
 */
#include "TouchfeldZeichnung.h"

#include "TCanvas.h"
#include "tObjektTouchfeld.h"

#include "Bilddatei.h"   // editor/model
#include "BitmapOrdner.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "toptionen.h"    // editor/model

#include "ColorValue.h" // platform

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>

#include <algorithm>

#include <sys/stat.h>

using qvx::ColorValue::None;
using qvx::ColorValue::toQColor;

namespace {

// Everything one face takes from its area.
struct Seite {
    uint32_t fuellung;
    // The strings are references into the touch area, so a Seite must not outlive the object it
    // was taken from.
    const QString &datei;
    bool strecken;
    tQVXHorzPosTyp bildH;
    tQVXVertPosTyp bildV;
    bool transparent;
    uint32_t tfarbe;
    const QString &text;
    const QString &schrift;
    int32_t groesse;
    uint32_t textfarbe;
    int32_t stil;
    tQVXHorzPosTyp textH;
    tQVXVertPosTyp textV;
    uint32_t led;
};

Seite seite(const tObjektTouchfeld &t)
{
    // The values are matched by position, so both lists have to follow the order of the fields in
    // Seite.
    if (!t.Pressed)
        return {t.FillColorNormal, t.BMPFileNormal, t.BMPNStretch, t.BMPNHorzPos, t.BMPNVertPos, t.BMPNTransparent,
                t.BMPNTColor, t.CaptionNormal, t.CaptionNFont, t.CaptionNSize, t.CaptionNColor, t.CaptionNStyle,
                t.CaptionNHorzPos, t.CaptionNVertPos, t.LEDColorOn};
    return {t.FillColorPressed, t.BMPFilePressed, t.BMPPStretch, t.BMPPHorzPos, t.BMPPVertPos, t.BMPPTransparent,
            t.BMPPTColor, t.CaptionPressed, t.CaptionPFont, t.CaptionPSize, t.CaptionPColor, t.CaptionPStyle,
            t.CaptionPHorzPos, t.CaptionPVertPos, t.LEDColorOff};
}

// The span of `groesse` pixels at a placement within 0..ganz, `rand` in
// from the sides.
std::pair<double, double> lage(int platz, double ganz, double groesse, double rand)
{
    // With ganz 100, groesse 20 and rand 3, placement 0 gives 3 to 23, 2 gives 77 to 97 and any
    // other 40 to 60; centring ignores rand.
    switch (platz) {
    case 0: return {rand, rand + groesse};
    case 2: return {ganz - (groesse + rand), ganz - rand};
    default: return {(ganz - groesse) / 2, (ganz - groesse) / 2 + groesse};
    }
}

class Maler {
public:
    Maler(const tObjektTouchfeld &t, QImage &ziel)
        : m_t(t)
        , m_s(seite(t))
        , m_w(t.width)
        , m_h(t.height)
        , m_fw(t.Frame == frmNo ? 0 : t.FrameWidth)
        , m_painter(&ziel)
        , m_c(m_painter)
    {
        // Smoothed edges would blend with the key-colour ground and leave pixels that are no
        // longer exactly that colour.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }

    // The order is the stacking: the caption lies over the picture, the frame over both, and the
    // LED on top.
    void alles()
    {
        fuellung();
        bild();
        text();
        rahmen();
        led();
    }

private:
    void rechteck(uint32_t farbe, double r, double b)
    {
        // Rectangle draws its outline with the pen, so the pen takes the fill's colour to leave no
        // border of another colour.
        m_c.Pen = TCanvas::TPen{farbe};
        m_c.Brush = TCanvas::TBrush{farbe, TCanvas::bsSolid, {}};
        m_c.Rectangle(0, 0, runden(r), runden(b));
    }

    void fuellung()
    {
        // Without a fill the key-colour ground stays visible wherever nothing else is painted.
        if (m_s.fuellung != None)
            rechteck(m_s.fuellung, m_w, m_h);
    }

    void bild()
    {
        QImage b = TouchfeldZeichnung::bild(m_s.datei);
        if (b.isNull())
            return;
        // Stretched, the picture fills the area inside the frame: a width of 100 and a frame of 3
        // give 3 to 97. Otherwise it keeps its own size and lage places it.
        double x1 = m_fw, y1 = m_fw, x2 = m_w - m_fw, y2 = m_h - m_fw;
        if (!m_s.strecken) {
            std::tie(x1, x2) = lage(m_s.bildH, m_w, b.width(), m_fw);
            std::tie(y1, y2) = lage(m_s.bildV, m_h, b.height(), m_fw);
        }
        if (m_s.transparent)
            b = Bilddatei::ohneFarbe(b, m_s.tfarbe);
        // The end is exclusive: 3 to 97 becomes columns 3 to 96. A stretched picture has no width
        // left once the frames on both sides meet, and is then skipped.
        const QRect r(QPoint(runden(x1), runden(y1)), QPoint(runden(x2) - 1, runden(y2) - 1));
        if (r.width() > 0 && r.height() > 0)
            m_painter.drawImage(r, b);
    }

    QFont schrift() const
    {
        // A size in pixels keeps the caption independent of the image's resolution: 9 points
        // become 12 pixels. Qt accepts only sizes above 0, hence the lower bound of 1.
        QFont f(m_s.schrift);
        // Points at 96 dpi.
        f.setPixelSize(std::max(1, runden(m_s.groesse * 96.0 / 72.0)));
        f.setStyleStrategy(QFont::NoAntialias);
        // stil is a set of bits, so 5 gives bold and underlined.
        f.setBold(m_s.stil & 1);
        f.setItalic(m_s.stil & 2);
        f.setUnderline(m_s.stil & 4);
        f.setStrikeOut(m_s.stil & 8);
        return f;
    }

    void text()
    {
        // Text needs the fonts of a GUI application; without one it is left out.
        if (m_s.text.isEmpty() || m_s.textfarbe == None || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        // Indexed by the horizontal placement; the minimum below keeps larger values within the
        // three entries.
        static constexpr Qt::Alignment ausrichtung[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        const int flags = int(ausrichtung[std::min<int>(m_s.textH, 2)]) | Qt::AlignTop | Qt::TextWordWrap;
        const QFont f = schrift();
        m_painter.setFont(f);
        const int rand = m_fw + 2;
        const QRect innen(QPoint(rand, rand), QPoint(runden(m_w - rand) - 1, runden(m_h - rand) - 1));
        // Measures the caption wrapped at the inner width, with a height far beyond need so that
        // it does not limit the result. The width is held at 1 or more for areas narrower than
        // their margins.
        const QRect mass = m_painter.fontMetrics().boundingRect(QRect(innen.left(), innen.top(),
                                                                      std::max(1, innen.width()), 1 << 20),
                                                                flags, m_s.text);
        const int tw = mass.width(), th = mass.height();
        const int rw = runden(m_w), rh = runden(m_h);
        // A caption at an edge keeps the frame and 2 pixels free.
        const auto achse = [rand](int platz, int ganz, int groesse) {
            switch (platz) {
            case 0: return std::pair{rand, rand + groesse};
            case 2: return std::pair{ganz - rand - groesse, ganz - rand};
            // A centred span gets one pixel more than the measured size: ganz 100 and groesse 20
            // give 40 to 61.
            default: return std::pair{(ganz - groesse) / 2, (ganz - groesse) / 2 + groesse + 1};
            }
        };
        const auto [l, r] = achse(m_s.textH, rw, tw);
        const auto [o, u] = achse(m_s.textV, rh, th);
        // Pen and mode go straight to the painter; the next shape drawn through m_c sets its own
        // again in apply.
        m_painter.setPen(toQColor(m_s.textfarbe));
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.drawText(QRect(QPoint(l, o), QPoint(r - 1, u - 1)), flags, m_s.text);
    }

    void umriss(uint32_t farbe, TCanvas::TPenStyle stil, int a)
    {
        m_c.Pen = TCanvas::TPen{farbe, 1, stil};
        m_c.Brush = TCanvas::TBrush{None, TCanvas::bsClear, {}};
        // a is the inset from every side: on an area 50 wide, a = 2 covers columns 2 to 47.
        m_c.Rectangle(a, a, runden(m_w) - a, runden(m_h) - a);
    }

    void rahmen()
    {
        switch (m_t.Frame) {
        case frm2D:
            // A thick frame is made of nested outlines one pixel wide, with insets from 0 to
            // FrameWidth - 1.
            for (int i = 0; i < m_t.FrameWidth; ++i)
                if (m_t.Frame2DColor != None)
                    umriss(m_t.Frame2DColor, TCanvas::psSolid, i);
            break;
        case frm3D:
            umriss(0, TCanvas::psSolid, 0);
            // The bevel starts one pixel in, inside the black outline; a pressed face keeps the
            // outline alone.
            if (!m_t.Pressed)
                tGrObjekt::ColorFrame(m_c, 1, 1, runden(m_w - 2), runden(m_h - 2), m_t.FrameWidth,
                                      m_t.Frame3DLightColor, m_t.FillColorNormal, m_t.Frame3DDarkColor);
            break;
        default:
            // An area without a frame gets its bounds drawn, white dots over a black line, so they
            // show on light and dark grounds. They are left out when targetsave() answers true.
            if (!m_t.targetsave()) {
                umriss(0, TCanvas::psSolid, 0);
                umriss(0xFFFFFF, TCanvas::psDot, 0);
            }
            break;
        }
    }

    void led()
    {
        if (!m_t.LEDEnable)
            return;
        const auto achse = [this](int platz, double ganz) {
            switch (platz) {
            // At an edge the LED is 18 pixels across, centred 20: with m_fw 3 and ganz 100 the
            // spans are 5 to 23, 77 to 95 and 40 to 60.
            case 0: return std::pair{m_fw + 2.0, m_fw + 20.0};
            case 2: return std::pair{ganz - (m_fw + 20), ganz - (m_fw + 2)};
            default: return std::pair{(ganz - 20) / 2, (ganz - 20) / 2 + 20};
            }
        };
        const auto [x1, x2] = achse(m_t.LEDHorzPos, m_w);
        const auto [y1, y2] = achse(m_t.LEDVertPos, m_h);
        m_c.Pen = TCanvas::TPen{0};
        m_c.Brush = TCanvas::TBrush{m_s.led, TCanvas::bsSolid, {}};
        m_c.Ellipse(runden(x1), runden(y1), runden(x2), runden(y2));
    }

    const tObjektTouchfeld &m_t;
    const Seite m_s;
    const double m_w, m_h;
    const int m_fw;
    // Has to be declared before m_c, which binds a reference to it while being constructed.
    QPainter m_painter;
    TCanvas m_c;
};

// Pictures decoded so far, by file, with the stamp they were read at.
struct Dekodiert {
    qint64 stempel = 0;
    QImage bild;
};

// The image size of a face: whole pixels, at least 1, at most Groesstmass.
QSize bildgroesse(const tObjektTouchfeld &t)
{
    // The lower bound matters because a QImage without width or height is null and cannot be
    // painted on.
    const auto seite = [](double v) { return std::clamp(runden(v), 1, TouchfeldZeichnung::Groesstmass); };
    return {seite(t.width), seite(t.height)};
}

} // namespace

QImage TouchfeldZeichnung::flaeche(const tObjektTouchfeld &t)
{
    // This format has no alpha channel, so the key colour stands for the unpainted places.
    QImage ziel(bildgroesse(t), QImage::Format_RGB32);
    ziel.fill(toQColor(Schluesselfarbe));
    // The Maler is a temporary, so its painter has ended before the image is returned.
    Maler(t, ziel).alles();
    return ziel;
}

QImage TouchfeldZeichnung::gesicht(const tObjektTouchfeld &t)
{
    return Bilddatei::ohneFarbe(flaeche(t), Schluesselfarbe);
}

QImage TouchfeldZeichnung::zielgesicht(tObjektTouchfeld &t, bool gedrueckt)
{
    // Position and pressed state are set on a copy, so t keeps its own.
    auto c = t.objcopy();
    auto &kopie = static_cast<tObjektTouchfeld &>(*c);
    kopie.m_targetsave = true;
    kopie.left = kopie.top = 0;
    kopie.Pressed = gedrueckt;
    QImage b(bildgroesse(t), QImage::Format_RGB32);
    // This colour shows wherever the face drawn over it is transparent.
    b.fill(toQColor(t.transcolor));
    QPainter p(&b);
    p.drawImage(0, 0, gesicht(kopie));
    return b;
}

namespace {

qint64 stempel(const QString &datei)
{
    struct stat st {};
    // 0 stands for no usable file: an empty path, a failed stat, or something other than a regular
    // file, such as a folder.
    if (datei.isEmpty() || ::stat(QFile::encodeName(datei).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    // Mixed without sign, where overflow wraps instead of being undefined.
    const quint64 zeit = quint64(st.st_mtim.tv_sec) * 1000000000u + quint64(st.st_mtim.tv_nsec);
    // The size is mixed in so that a file rewritten with another length but the same time gets a
    // different stamp.
    return qint64(zeit * 31u + quint64(st.st_size));
}

// The folder record paths resolve against: the project's, else the options'.
QString basisordner()
{
    const tProjekt *projekt = aktuelles_projekt();
    return projekt ? projekt->projektordner() : optionen.projektpfad;
}

} // namespace

TouchfeldZeichnung::Bildstand TouchfeldZeichnung::bildstand(const QString &pfad)
{
    if (pfad.isEmpty())
        return {};
    static QHash<QString, QString> gefunden;
    // The base folder belongs to the key, so the same record path is looked up afresh under
    // another project.
    const QString schluessel = basisordner() + u'|' + pfad;
    // A remembered path saves the folder lookup but not the stat; once its file is gone the stamp
    // is 0 and the lookup below runs again.
    if (const auto it = gefunden.constFind(schluessel); it != gefunden.cend())
        if (const qint64 s = stempel(*it))
            return {*it, s};
    const QString datei = BitmapOrdner(basisordner(), QString()).datei(pfad);
    if (datei.isEmpty())
        return {};
    // Emptying the whole table bounds its size and costs only repeated lookups.
    if (gefunden.size() > 1024)
        gefunden.clear();
    gefunden.insert(schluessel, datei);
    return {datei, stempel(datei)};
}

QImage TouchfeldZeichnung::bild(const QString &pfad)
{
    static QHash<QString, Dekodiert> vorrat;
    const Bildstand stand = bildstand(pfad);
    if (stand.stempel == 0)
        return {};
    // Kept small: a picture editor shows a few dozen pictures at most.
    if (vorrat.size() > 256 && !vorrat.contains(stand.datei))
        vorrat.clear();
    Dekodiert &d = vorrat[stand.datei];
    // A new entry starts at 0, which stand.stempel cannot be here, so it is loaded on first use. A
    // null image is kept with its stamp too, so a file that fails to load is not tried again on
    // every call.
    if (d.stempel != stand.stempel)
        d = {stand.stempel, Bilddatei::laden(stand.datei)};
    return d.bild;
}
