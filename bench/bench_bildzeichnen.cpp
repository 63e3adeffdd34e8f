// One repaint of a full picture: 100 rectangles, 50 circles and 50 polygons
// with pattern fills, drawn by the objects on the editor's canvas. Baseline:
// the same polygons drawn straight with a QPainter and one solid brush.
// Target: a repaint at most three times the baseline, so drags stay smooth.
#include "tBild.h"
#include "tObjektKreis.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"

#include <QGuiApplication>
#include <QImage>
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

void BM_PictureRepaint(benchmark::State &state)
{
    tBild bild;
    bildFuellen(bild);
    QImage blatt(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        blatt.fill(Qt::white);
        QPainter maler(&blatt);
        TCanvas canvas(maler);
        for (const auto &objekt : bild.bildobjekte)
            objekt->draw(canvas);
    }
}
BENCHMARK(BM_PictureRepaint);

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
