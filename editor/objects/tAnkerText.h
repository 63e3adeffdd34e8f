#pragma once

#include "tGrafikobjekt.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

class QByteArray;
class tZeichensatz;

// One line of text in a bitmap font, anchored by its top-left corner
// `punkt`: the base of the static text, the date and time fields and the
// other kinds that show a text box. The box follows from the font's cell
// and the number of cells; it has no handles and moves only as a whole.
// Scaling centres it without resizing, mirroring and turning move its
// centre while the text stays upright. It is drawn with the bitmap-font
// renderer after the code page 437 conversion, in the font the panel uses.
class tAnkerText : public tGrafikobjekt {
public:
    static constexpr QStringView Standardfont = u"SYST_008.FON";

    tpunkt punkt;
    uint8_t fonthoehe = 8;
    uint8_t fontbreite = 8;

    // The file name of the kind's font field.
    virtual QString &fontdatei() = 0;
    // The text as it is drawn at the moment `jetzt` (before the code page
    // 437 conversion).
    virtual QString anzeigetext(const QDateTime &jetzt) const = 0;

    // The anchor at (x, y), then NeuBerechnen.
    void platzieren(double x, double y);

    QString getzsatz() override;
    // The handle test, else inside the box, edges included.
    bool getroffen(int32_t x, int32_t y) override;
    // The cell size of the workspace's font of that file name (kept when
    // the workspace lacks it), then the box: left and top rounded from
    // `punkt`, the cells times the cell width, the cell height.
    void NeuBerechnen() override;
    void mirror(bool um_x, bool um_y, tpunkt Pkt) override;
    void objdreh(tpunkt pkt, int32_t winkel) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;
    void scale(const Tfrect &target) override;
    // The end of OK in a dialog: the font's file name and cell size (kept
    // without a font), the box recomputed, a marked object marked again so
    // that its frame follows.
    void dialogAbschluss(const tZeichensatz *font);
    // Draws the text of this moment.
    void draw(TCanvas &blatt) override;
    // The text of `jetzt` at (trunc x, trunc y): glyphs in the pen colour,
    // the cells in the fill colour unless the fill pattern is 0; then the
    // frame of a marked object.
    void zeichnen(TCanvas &blatt, const QDateTime &jetzt);

protected:
    // The cells the box holds.
    virtual int zellen() = 0;
    std::span<tpunkt> punkte() override { return {&punkt, 1}; }

    // Copies what every anchored text keeps into `ziel` (objcopy).
    void ankerKopieren(tAnkerText &ziel);
    // An empty font field becomes the standard font.
    void fontVorgeben();
    // The anchor as record fields: floats, or whole pixels for the target.
    QString ankerfelder() const;
    QString zielankerfelder() const;
    // The record layout of the fields that keep no pen width and pattern:
    // tag, head, pen colour, fill colour and pattern, anchor, font, then
    // `felder`; the target form leaves out the fill pattern.
    QString kurzSatz(QStringView tag, const QString &felder);
    QString kurzZielsatz(QStringView tag, const QString &felder);
    // Reads that layout up to the font; false without the tag.
    bool kurzKopfLesen(RecordFields &f);
    // Old sectioned record: rule, pen and fill, name and anchor.
    RecordFields neuKopfLesen(const QString &st);
    // Old binary format: pen and fill, then the anchor.
    bool altKopfLesen(const tload &ldprg);
    // Old binary format: 12 bytes of font name and the cell height and width.
    bool altFontLesen(const tload &ldprg);
    // Exactly `anz` bytes; false (and nothing in `ziel`) when the file ends
    // before.
    static bool altBytes(const tload &ldprg, int anz, QByteArray &ziel);
    // A length byte and that many bytes.
    static bool altKurztext(const tload &ldprg, QByteArray &ziel);
};
