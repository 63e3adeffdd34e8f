// One repaint of a full picture: 100 rectangles, 50 circles and 50 polygons
// with pattern fills, drawn by the objects on the editor's canvas. Baseline:
// the same polygons drawn straight with a QPainter and one solid brush.
// Target: a repaint at most 1.5 times the baseline, so drags stay smooth.
// Shown beside it: the repaint when every object moved since the last one
// (none can use its kept picture).
// Also 20 bitmap objects: a repaint reads no file (the files are gone while
// it is measured) and takes at most three times drawing the same images with
// a bare QPainter.
// Also 40 touch areas with pictures and captions: a repaint takes at most
// three times drawing their finished face images with a bare QPainter (the
// decoded pictures may be kept while their files are unchanged).
#include "Verhaeltnis.h"
#include "TouchfeldZeichnung.h"
#include "tBild.h"
#include "tObjektBitmap.h"
#include "tObjektKreis.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"
#include "tObjektTouchfeld.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void bildFuellen(tBild &bild)
{
    for (int i = 0; i < 100; ++i) {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(i * 6 % 600, i * 4 % 440, i * 6 % 600 + 40, i * 4 % 440 + 30);
        r->FuellMuster = uint16_t(1 + i % 11);
        r->FuellFarbe = 0x00FF00;
        bild.bildobjekte.push_back(std::move(r));
    }
    for (int i = 0; i < 50; ++i) {
        auto k = std::make_unique<tObjektKreis>();
        k->platzieren(50 + i * 11, 60 + i * 7, 80 + i * 11, 80 + i * 7);
        k->FuellMuster = uint16_t(1 + i % 11);
        bild.bildobjekte.push_back(std::move(k));
        auto p = std::make_unique<tObjektPolygon>();
        for (auto [x, y] : {std::pair{i * 10, 20}, {i * 10 + 30, 25}, {i * 10 + 15, 70}, {i * 10, 20}})
            p->platzieren(x, y + i * 5);
        bild.bildobjekte.push_back(std::move(p));
    }
}

// One repaint: the sheet cleared, every object drawing itself.
void neuZeichnen(tBild &bild, QImage &blatt)
{
    blatt.fill(Qt::white);
    QPainter maler(&blatt);
    TCanvas canvas(maler);
    for (const auto &objekt : bild.bildobjekte)
        objekt->draw(canvas);
}

// Each round of `state` paints `bild` anew on one 640 x 480 sheet.
void neuZeichnenMessen(benchmark::State &state, tBild &bild)
{
    QImage blatt(640, 480, QImage::Format_RGB32);
    for (auto _ : state)
        neuZeichnen(bild, blatt);
}

// The baseline of a repaint: each round of `state` draws the ready pictures
// at their places on one 640 x 480 sheet.
void bilderMessen(benchmark::State &state, const std::vector<std::pair<QPoint, QImage>> &bilder)
{
    QImage blatt(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        blatt.fill(Qt::white);
        QPainter maler(&blatt);
        for (const auto &[ort, b] : bilder)
            maler.drawImage(ort, b);
    }
}

void BM_PictureRepaint(benchmark::State &state)
{
    tBild bild;
    bildFuellen(bild);
    neuZeichnenMessen(state, bild);
}
BENCHMARK(BM_PictureRepaint);

void BM_PictureRepaintAllMoved(benchmark::State &state)
{
    tBild bild;
    bildFuellen(bild);
    QImage blatt(640, 480, QImage::Format_RGB32);
    int16_t schritt = 1;
    for (auto _ : state) {
        for (const auto &objekt : bild.bildobjekte) {
            objekt->moveobjekt(schritt, 0);
            objekt->NeuBerechnen();
        }
        schritt = int16_t(-schritt);
        neuZeichnen(bild, blatt);
    }
}
BENCHMARK(BM_PictureRepaintAllMoved);

void BM_Baseline_PlainPolygons(benchmark::State &state)
{
    tBild bild;
    bildFuellen(bild);
    std::vector<QPolygon> flaechen;
    for (const auto &objekt : bild.bildobjekte)
        flaechen.emplace_back(QRect(int(objekt->left), int(objekt->top), int(objekt->width), int(objekt->height)));
    QImage blatt(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        blatt.fill(Qt::white);
        QPainter maler(&blatt);
        maler.setBrush(Qt::green);
        for (const QPolygon &f : flaechen)
            maler.drawPolygon(f);
    }
}
BENCHMARK(BM_Baseline_PlainPolygons);

// 20 bitmap objects of 80 x 60 pictures in 100 x 80 rectangles, each drawn
// once so that its cache holds the picture; then the files are removed.
void bitmapsFuellen(tBild &bild)
{
    QTemporaryDir ordner;
    for (int i = 0; i < 20; ++i) {
        QImage quelle(80, 60, QImage::Format_RGB32);
        quelle.fill(QColor::fromHsv(i * 18, 200, 220));
        const QString datei = ordner.filePath(QStringLiteral("b%1.bmp").arg(i));
        quelle.save(datei, "BMP");
        auto b = std::make_unique<tObjektBitmap>();
        b->BMPFileName = datei;
        b->Transparent = i % 2 == 0;
        b->TFarbe = 0xFFFFFF;
        b->platzieren(i % 5 * 120, i / 5 * 110, i % 5 * 120 + 100, i / 5 * 110 + 80);
        bild.bildobjekte.push_back(std::move(b));
    }
    QImage blatt(640, 480, QImage::Format_RGB32);
    neuZeichnen(bild, blatt);
}

void BM_BitmapRepaint(benchmark::State &state)
{
    tBild bild;
    bitmapsFuellen(bild);
    neuZeichnenMessen(state, bild);
    for (const auto &objekt : bild.bildobjekte)
        if (static_cast<tObjektBitmap &>(*objekt).cachebmp().isNull())
            state.SkipWithError("a bitmap lost its picture: the repaint read its file");
}
BENCHMARK(BM_BitmapRepaint);

void BM_Baseline_BitmapImages(benchmark::State &state)
{
    tBild bild;
    bitmapsFuellen(bild);
    std::vector<std::pair<QPoint, QImage>> bilder;
    for (const auto &objekt : bild.bildobjekte) {
        const auto &b = static_cast<tObjektBitmap &>(*objekt);
        bilder.emplace_back(QPoint(int(b.left), int(b.top)), b.cachebmp());
    }
    bilderMessen(state, bilder);
}
BENCHMARK(BM_Baseline_BitmapImages);

// 40 touch areas of 100 x 50 with a 3D frame, a picture (two pictures in
// all, as on a real panel) and a caption each, drawn once.
void touchfelderFuellen(tBild &bild, const QTemporaryDir &ordner)
{
    for (int i = 0; i < 2; ++i) {
        QImage quelle(32, 32, QImage::Format_RGB32);
        quelle.fill(QColor::fromHsv(i * 120, 200, 220));
        quelle.save(ordner.filePath(QStringLiteral("t%1.bmp").arg(i)), "BMP");
    }
    for (int i = 0; i < 40; ++i) {
        auto t = std::make_unique<tObjektTouchfeld>();
        t->left = i % 5 * 125;
        t->top = i / 5 * 58;
        t->width = 100;
        t->height = 50;
        t->Frame = frm3D;
        t->BMPFileNormal = ordner.filePath(QStringLiteral("t%1.bmp").arg(i % 2));
        t->BMPNHorzPos = HPLeft;
        t->CaptionNormal = QStringLiteral("Taste %1").arg(i);
        t->CaptionNHorzPos = HPRight;
        t->LEDEnable = i % 3 == 0;
        bild.bildobjekte.push_back(std::move(t));
    }
    QImage blatt(640, 480, QImage::Format_RGB32);
    neuZeichnen(bild, blatt);
}

void BM_TouchRepaint(benchmark::State &state)
{
    QTemporaryDir ordner;
    tBild bild;
    touchfelderFuellen(bild, ordner);
    neuZeichnenMessen(state, bild);
}
BENCHMARK(BM_TouchRepaint);

void BM_Baseline_TouchImages(benchmark::State &state)
{
    QTemporaryDir ordner;
    tBild bild;
    touchfelderFuellen(bild, ordner);
    std::vector<std::pair<QPoint, QImage>> bilder;
    for (const auto &objekt : bild.bildobjekte)
        bilder.emplace_back(QPoint(int(objekt->left), int(objekt->top)),
                            TouchfeldZeichnung::gesicht(static_cast<tObjektTouchfeld &>(*objekt)));
    bilderMessen(state, bilder);
}
BENCHMARK(BM_Baseline_TouchImages);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return mitVerhaeltnissen(argc, argv,
                             {{"BM_PictureRepaint", "BM_Baseline_PlainPolygons", 1.5},
                              {"BM_PictureRepaintAllMoved", "BM_Baseline_PlainPolygons", 0},
                              {"BM_BitmapRepaint", "BM_Baseline_BitmapImages", 3},
                              {"BM_TouchRepaint", "BM_Baseline_TouchImages", 3}});
}
