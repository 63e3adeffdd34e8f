#pragma once

#include "Drucklayout.h"

#include <QImage>
#include <QPicture>

class QPainter;

// Paints the pages of a Drucklayout: each block into its bitmap, stretched
// onto the page, and the titles in the page font. A page is recorded once
// as a QPicture in dots of an A4 page at screen resolution, and replayed
// scaled for the preview and the printer.
class DruckMaler {
public:
    // The page in dots (A4 at 96 dots per inch).
    static QSize seitenPixel();
    // Dots per centimetre of the page.
    static double DotsPerCm();
    // Millimetres in dots, halves rounded to even.
    static int MM(double mm);

    static QPicture seite(const DruckSeite &seite);
    // The bitmap of one block before it is stretched onto the page.
    static QImage bitmap(const DruckBlock &block);

private:
    static void titel(QPainter &maler, const DruckBlock &block);
    static void texte(QPainter &maler, const std::vector<DruckText> &texte);
    static void seitenkopf(QPainter &maler, const QImage &bild);
    static void box(QPainter &maler, const QImage &bild);
    static void alarmbox(QPainter &maler, const DruckBlock &block);
    static void textkopf(QPainter &maler, const QImage &bild);
    static QImage bildabbild(const DruckBlock &block);
};
