// A dense 1024 x 768 picture redrawn by its sheet: the background, 60
// rectangles in solid and pattern fills, 30 circles, 30 polygons, 40 lines,
// 10 bitmaps and 60 static texts in a bitmap font, both passes and the copy
// to the output. Baseline: the same primitives painted with a bare QPainter
// (pens and brushes made beforehand, the texts and bitmaps as ready images).
#include "ColorValue.h"
#include "TZeichenblatt.h"
#include "Zeichenstift.h"
#include "objekt_aus_satz.h"
#include "tbar.h"
#include "tcircle.h"
#include "tfonts.h"
#include "tline.h"
#include "tpoly.h"
#include "tqvxbitmap.h"
#include "ttext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qvx::rt;

namespace {

// The records in saetze() spell the size out as 1024, 768, 1023 and 767, so a new size has to be
// entered there as well.
constexpr int Breite = 1024, Hoehe = 768;

// Writes the points as x;y;x;y with no separator at either end, so that the result fits between
// two semicolons of a record: (1,2) and (3,4) become "1;2;3;4".
QString punkte(const std::vector<QPoint> &liste)
{
    QStringList felder;
    for (const QPoint &p : liste)
        felder << QString::number(p.x()) << QString::number(p.y());
    return felder.join(QLatin1Char(';'));
}

// Gives 47 points: 46 steps round the centre m and the first point again. For m = (50,400), rx =
// 30 and ry = 20 the list starts and ends at (80,400).
std::vector<QPoint> ellipse(QPoint m, int rx, int ry)
{
    std::vector<QPoint> p;
    for (int i = 0; i < 46; ++i) {
        const double w = 2 * M_PI * i / 46;
        p.emplace_back(m.x() + int(std::lround(rx * std::cos(w))), m.y() + int(std::lround(ry * std::sin(w))));
    }
    // The loop stops one step short of the full turn; copying the first point closes the outline
    // exactly, with no rounding of its own.
    p.push_back(p.front());
    return p;
}

// The picture's records, as a picture file holds them.
QStringList saetze()
{
    QStringList s;
    s << QStringLiteral("-(OBar;0;0;0;12632256;1;0;12632256;1;0;0;1024;0;1024;768;0;768)");
    for (int i = 0; i < 60; ++i) {
        // Ten columns 100 apart and six rows 60 apart: i = 23 gives x = 305 and y = 125, with the
        // far corner at (385,170).
        const int x = (i % 10) * 100 + 5, y = (i / 10) * 60 + 5;
        // %4 chooses the fill: 1, which is solid, when i is divisible by 3, otherwise 2 + i % 10,
        // so 3 for i = 1 and 11 for i = 19.
        s << QStringLiteral("-(OBar;0;0;0;0;%1;%2;%3;%4;%5;%6;%7;%6;%7;%8;%5;%8)")
                 .arg(1 + i % 2).arg(i % 4).arg(0x3050A0 + i * 977).arg(i % 3 == 0 ? 1 : 2 + i % 10)
                 .arg(x).arg(y).arg(x + 80).arg(y + 45);
    }
    for (int i = 0; i < 30; ++i)
        s << QStringLiteral("-(OKreis;0;0;0;0;2;0;%1;1;%2)")
                 .arg(0x20C040 + i * 311).arg(punkte(ellipse(QPoint(50 + (i % 10) * 100, 400 + (i / 10) * 60), 30, 20)));
    for (int i = 0; i < 30; ++i) {
        const int x = (i % 10) * 100 + 10, y = 580 + (i / 10) * 60;
        // The 5 counts the corners passed to punkte() below, so the two change together;
        // primitive() later takes only the first anzpunkte points of a polygon.
        s << QStringLiteral("-(OPoly;0;0;0;255;1;0;%1;%2;5;%3)")
                 .arg(0xA0A020 + i * 131).arg(i % 2 ? 1 : 9)
                 .arg(punkte({{x, y}, {x + 70, y + 5}, {x + 80, y + 40}, {x + 30, y + 50}, {x, y + 30}}));
    }
    // The lines run from the top edge to the mirrored place at the bottom, i = 0 from (0,0) to
    // (1023,767) and i = 39 from (975,0) to (48,767), so they all cross in the middle.
    for (int i = 0; i < 40; ++i)
        s << QStringLiteral("-(OLine;0;0;0;%1;%2;0;%3;%4;%5;%6)")
                 .arg(0x0000FF + i * 4099).arg(1 + i % 3).arg(i * 25).arg(0).arg(1023 - i * 25).arg(767);
    // The corners are 64 by 32 apart, the size of the PIC1.BMP that Bild draws, and 16711935 is
    // 0xFF00FF, the magenta of its ground.
    for (int i = 0; i < 10; ++i)
        s << QStringLiteral("-(OBitmap;0;0;0;%1;%2;%3;%4;%5;1;16711935)")
                 .arg(20 + i * 100).arg(360).arg(84 + i * 100).arg(392).arg(i % 2 ? QStringLiteral("True") : QStringLiteral("False"));
    // These 60 records have to stay last, because BM_SheetRedrawOneChanged finds the texts by
    // counting back from the end. The text for i = 59 stands at (854,552).
    for (int i = 0; i < 60; ++i)
        s << QStringLiteral("-(OText;0;0;0;0;1;0;16777215;%1;%2;%3;\"Messwert %4 \xE4\xF6\xFC\";\"S008X016.FON\")")
                 .arg(i % 2).arg((i % 6) * 170 + 4).arg(300 + (i / 6) * 28).arg(i);
    return s;
}

// Members are destroyed from the bottom up, so the fonts go before the directory that holds their
// file.
struct Bild {
    QTemporaryDir root;
    std::unique_ptr<tfonts> fonts;
    TZeichenblatt blatt;
    QImage ausgabe{Breite, Hoehe, QImage::Format_RGB32};

    Bild()
    {
        // The variable and the files are in place before tfonts and the objects are made, so that
        // whatever looks below QVX_ROOT finds them.
        qputenv("QVX_ROOT", root.path().toLocal8Bit());
        QDir().mkpath(root.filePath(QStringLiteral("projekt")));
        // applicationDirPath() needs an application object, which main() has created before any
        // benchmark runs.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/S008X016.FON"),
                    root.filePath(QStringLiteral("projekt/S008X016.FON")));
        QImage bitmap(64, 32, QImage::Format_RGB32);
        bitmap.fill(Qt::magenta);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the image is saved.
        QPainter(&bitmap).fillRect(8, 8, 48, 16, Qt::darkBlue);
        bitmap.save(root.filePath(QStringLiteral("projekt/PIC1.BMP")), "BMP");
        fonts = std::make_unique<tfonts>();
        Schriften = fonts.get();
        blatt.setWidth(Breite);
        blatt.setHeight(Hoehe);
        blatt.setPaintbox(&ausgabe);
        for (const QString &satz : saetze())
            blatt.AddGrafik(objekt_aus_satz(satz));
        blatt.Zeigen();  // builds the text caches once, as the first showing does
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // fonts still exist.
    ~Bild() { Schriften = nullptr; }
};

void BM_SheetRedraw(benchmark::State &state)
{
    Bild bild;
    for (auto _ : state) {
        bild.blatt.UpDate();  // the whole picture, as after a press
        bild.blatt.Zeigen();
        benchmark::DoNotOptimize(bild.ausgabe.constBits());
    }
    state.counters["objects"] = bild.blatt.count();
}
BENCHMARK(BM_SheetRedraw)->Unit(benchmark::kMillisecond);

// A read pass on the unchanged picture: nothing is drawn, nothing copied.
void BM_SheetRedrawUnchanged(benchmark::State &state)
{
    Bild bild;
    for (auto _ : state) {
        bild.blatt.Zeigen();
        benchmark::DoNotOptimize(bild.ausgabe.constBits());
    }
    state.counters["drawn"] = bild.blatt.GezeichneteObjekte();
}
BENCHMARK(BM_SheetRedrawUnchanged)->Unit(benchmark::kMicrosecond);

// One of the static texts changed (in turn): it is drawn again with what lies
// under and over it, and only its area is copied. Against BM_SheetRedraw.
void BM_SheetRedrawOneChanged(benchmark::State &state)
{
    Bild bild;
    // The texts are the last 60 records of saetze(), so this is the index of the first one.
    const int erster = bild.blatt.count() - 60;
    int n = 0;
    double gezeichnet = 0;
    for (auto _ : state) {
        bild.blatt.objekt(erster + n)->setChanged(true);
        // Wraps after the last text: 59 is followed by 0.
        n = (n + 1) % 60;
        bild.blatt.Zeigen();
        gezeichnet += bild.blatt.GezeichneteObjekte();
        benchmark::DoNotOptimize(bild.ausgabe.constBits());
    }
    // The sum over all passes becomes the average number of objects drawn per pass.
    state.counters["drawn"] = gezeichnet / double(state.iterations());
}
BENCHMARK(BM_SheetRedrawOneChanged)->Unit(benchmark::kMicrosecond);

// One primitive of the baseline, drawn the plainest way: pens, brushes and
// images are made beforehand, so that only the painting is timed.
struct Primitiv {
    // The kind decides how malen() reads punkte: the first three kinds use all points, Linie uses
    // the first two, and Bild takes the first as the top left corner of the image.
    enum Art { Flaeche, Linienzug, Polygonzug, Linie, Bild } art = Flaeche;
    QPen stift;
    QBrush pinsel = Qt::NoBrush;
    QList<QPoint> punkte;
    QImage bild;
};

// Expects a pattern of 1 or more; flaeche() deals with 0, no fill, itself.
QBrush musterPinsel(uint16_t muster, uint32_t farbe)
{
    if (muster == 1)
        return QBrush(qvx::ColorValue::toQColor(farbe));
    // Converted to 32 bits because setPixel() on an indexed image would take a palette index
    // instead of a colour.
    QImage bild = MusterBitmaps()[muster].convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        // The bitwise AND lets a white pattern pixel take the fill colour and leaves a black one
        // black: 0xFFFFFFFF & 0xFF204060 is 0xFF204060, 0xFF000000 stays as it is.
        for (int x = 0; x < 8; ++x)
            bild.setPixel(x, y, bild.pixel(x, y) & qvx::ColorValue::toQColor(farbe).rgb());
    }
    return QBrush(bild);
}

// The fill and the visible outline of a shape: the fill outlined in its pen,
// or in black under a pattern, then the outline in the pen's own style where
// the fill's outline does not already show it.
void flaeche(std::vector<Primitiv> &liste, const TzObj &o, QList<QPoint> punkte, bool geschlossen)
{
    // Pattern 0 is no fill, 1 solid, 2 and above a bitmap. So pattern 1 yields one primitive and
    // pattern 6 yields two, the fill and then the outline over it.
    const bool musterfuellung = o.fuellmuster >= 2;
    Primitiv fuellung{Primitiv::Flaeche, Zeichenstift::voll(musterfuellung ? 0 : o.stiftfarbe, o.stiftbreite),
                      o.fuellmuster == 0 ? QBrush(Qt::NoBrush) : musterPinsel(o.fuellmuster, o.fuellfarbe), punkte, {}};
    liste.push_back(fuellung);
    if (musterfuellung)
        liste.push_back({geschlossen ? Primitiv::Polygonzug : Primitiv::Linienzug,
                         Zeichenstift::gemustert(o.stiftfarbe, o.stiftbreite, o.stiftmuster), Qt::NoBrush, punkte, {}});
}

// Keeps the order of the sheet's objects, since malen() paints later entries over earlier ones. An
// object of none of the types tested here adds nothing.
std::vector<Primitiv> primitive(const TZeichenblatt &blatt)
{
    std::vector<Primitiv> liste;
    for (int i = 0; i < blatt.count(); ++i) {
        TFigur *f = blatt.objekt(i);
        if (auto *b = dynamic_cast<tbar *>(f)) {
            flaeche(liste, *b, QList<QPoint>(b->punkt.begin(), b->punkt.end()), false);
        } else if (auto *c = dynamic_cast<tcircle *>(f)) {
            flaeche(liste, *c, QList<QPoint>(c->punkt.begin(), c->punkt.end()), false);
        } else if (auto *g = dynamic_cast<tpoly *>(f)) {
            flaeche(liste, *g, QList<QPoint>(g->punkt.begin(), g->punkt.begin() + g->anzpunkte), true);
        } else if (auto *l = dynamic_cast<tline *>(f)) {
            liste.push_back({Primitiv::Linie, Zeichenstift::voll(l->stiftfarbe, l->stiftbreite), Qt::NoBrush,
                             QList<QPoint>(l->punkt.begin(), l->punkt.end()), {}});
        } else if (auto *t = dynamic_cast<ttext *>(f)) {
            // Takes the text's cached image, which the Zeigen() in Bild's constructor has already
            // built.
            liste.push_back({Primitiv::Bild, {}, Qt::NoBrush, {QPoint(t->Left(), t->Top())}, t->fCashBMP});
        } else if (auto *m = dynamic_cast<tqvxbitmap *>(f)) {
            QImage bild = m->grafikbitmap.convertToFormat(QImage::Format_ARGB32);
            if (m->transparent) {
                // rgb() carries an alpha of 255, as do the pixels of an opaque bitmap, so the two
                // can be compared whole.
                const QRgb aus = qvx::ColorValue::toQColor(m->TransFarbe).rgb();
                for (int y = 0; y < bild.height(); ++y) {
                    for (int x = 0; x < bild.width(); ++x) {
                        if (bild.pixel(x, y) == aus)
                            bild.setPixel(x, y, 0);
                    }
                }
            }
            // The default scaling is the fast one, which picks existing pixels and mixes no new
            // colours along the transparent edges.
            bild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied).scaled(m->Width(), m->Height());
            liste.push_back({Primitiv::Bild, {}, Qt::NoBrush, {QPoint(m->Left(), m->Top())}, bild});
        }
    }
    return liste;
}

// Does not clear the target first; the background rectangle, as the first entry, covers it.
void malen(QImage &ziel, const std::vector<Primitiv> &liste)
{
    QPainter painter(&ziel);
    for (const Primitiv &p : liste) {
        switch (p.art) {
        case Primitiv::Flaeche:
            painter.setPen(p.stift);
            painter.setBrush(p.pinsel);
            painter.drawPolygon(p.punkte.data(), int(p.punkte.size()));
            break;
        case Primitiv::Linienzug:
            painter.setPen(p.stift);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(p.punkte.data(), int(p.punkte.size()));
            break;
        case Primitiv::Polygonzug:
            painter.setPen(p.stift);
            // Without this the brush of the preceding fill would still be set, and drawPolygon()
            // would paint over the pattern.
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(p.punkte.data(), int(p.punkte.size()));
            break;
        case Primitiv::Linie:
            painter.setPen(p.stift);
            painter.drawLine(p.punkte[0], p.punkte[1]);
            break;
        case Primitiv::Bild:
            painter.drawImage(p.punkte[0], p.bild);
            break;
        }
    }
}

void BM_Baseline_BareQPainter(benchmark::State &state)
{
    Bild quelle;
    const std::vector<Primitiv> liste = primitive(quelle.blatt);
    // Has the format of the sheet's output, because images of different formats do not compare as
    // equal.
    QImage ziel(Breite, Hoehe, QImage::Format_RGB32);
    malen(ziel, liste);
    // The baseline paints the very picture the sheet shows.
    state.counters["same_picture"] = ziel == quelle.ausgabe ? 1 : 0;
    for (auto _ : state) {
        malen(ziel, liste);
        benchmark::DoNotOptimize(ziel.constBits());
    }
    state.counters["primitives"] = double(liste.size());
}
BENCHMARK(BM_Baseline_BareQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object is created, which is when Qt chooses its platform; a value
    // given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
