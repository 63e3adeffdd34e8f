/*
 * Checks the dialog for a user panel's look and the preview box inside it. The dialog tests build
 * a panel with the tool's values, open the dialog on it and compare three places: the selectors,
 * the preview UserBox1 and the panel itself. Choices must reach the preview at once and the panel
 * only through OK. The TUserBox tests need no dialog: they draw the box into an image and count
 * pixels of colours that differ for each part.
 */
#include "tDialogObjektBenutzer.h"

#include "TFarbauswahlBox.h"
#include "TUserBox.h"
#include "tObjektBenutzer.h"

#include "BenutzerZeichnung.h" // platform
#include "ColorValue.h"        // platform

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// This value means that a part has no colour. The colour selectors offer it as the entry after
// EigeneFarbe, labelled "Transparent".
constexpr uint32_t Keine = qvx::ColorValue::None;

// The panel as the user-panel tool hands it to the dialog.
std::unique_ptr<tObjektBenutzer> werkzeugPanel()
{
    // werkzeugWerte() fills in the look that later checks rely on, such as 0xF0CAA6 as fill,
    // Tahoma for the level and the level switched on.
    auto o = std::make_unique<tObjektBenutzer>();
    o->werkzeugWerte();
    o->platzieren(10, 10, 250, 40);
    return o;
}

QString satz(tObjektBenutzer &o)
{
    // The callback overwrites z, so the last line written is what remains. Comparing two such
    // lines compares all the values the panel saves, without naming each one.
    QString z;
    o.V7SaveToProjekt([&](const QString &s) { z = s; });
    return z;
}

// A preview of w x h drawn into an image with a grey ground.
QImage vorschau(const TUserBox &box, int w = 241, int h = 31)
{
    // The grey ground is none of the colours set by bunt(), so pixels the box leaves untouched are
    // not counted as one of its parts.
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&bild);
    box.zeichnen(p, w, h);
    return bild;
}

int zaehlen(const QImage &bild, QRect r, uint32_t farbe)
{
    // The wanted colour goes through the same conversion as the drawing, so the callers need not
    // care which byte is red. Only exact matches count, and blended pixels at glyph edges drop
    // out, which is why the callers mostly ask for a lower bound. QRect's right() and bottom() are
    // the last pixels inside, hence the <= in the loops. The rectangle must lie within the image.
    const QRgb gesucht = qvx::ColorValue::toQColor(farbe).rgb();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += bild.pixel(x, y) == gesucht;
    return n;
}

// A preview with colours that tell its parts apart.
void bunt(TUserBox &b, bool ebene)
{
    // All eight colours differ, so a pixel count points to exactly one part of the box.
    b.setFillColor(0x00FF00);
    b.setBorderColor(0x0000FF);
    b.setNameFillColor(0xFFFF00);
    b.setNameBorderColor(0xFF0000);
    b.setNameFontColor(0x000000);
    b.setNameFontName(QStringLiteral("Tahoma"));
    b.setZeigeEbene(ebene);
    b.setEbeneFillColor(0x00FFFF);
    b.setEbeneBorderColor(0xFF00FF);
    b.setEbeneFontColor(0x000080);
    b.setEbeneFontName(QStringLiteral("Tahoma"));
}

} // namespace

TEST(tDialogObjektBenutzer, OpensWithThePanelsValuesAndItsTexts)
{
    auto panel = werkzeugPanel();
    tObjektBenutzer &o = *panel;
    // These three values are changed before the dialog is built, because its constructor is what
    // reads the panel. That also shows that the controls follow the panel and not the presets of
    // the tool.
    o.ZeigeEbene = false;
    o.NameFontName = QStringLiteral("Courier New");
    o.EbeneFillColor = Keine;
    tDialogObjektBenutzer d(o);
    EXPECT_EQ(d.windowTitle(), "Benutzeranzeige");
    EXPECT_EQ(d.okKnopf()->objectName(), "ToolButton6");
    EXPECT_EQ(d.abbruchKnopf()->objectName(), "ToolButton7");
    EXPECT_EQ(d.Hintergrund->title(), "Hintergrund");
    EXPECT_EQ(d.AdvOfficeCheckBox1->text(), "Benutzerebene anzeigen");
    EXPECT_EQ(d.AdvColorSelector4->toolTip(), "Füllfarbe des Ebenenfeldes");
    EXPECT_EQ(d.AdvColorSelector7->itemText(TFarbauswahlBox::EigeneFarbe), "RGB-Farben");
    // Later tests choose the empty colour by this position, one after the entry for a custom
    // colour.
    EXPECT_EQ(d.AdvColorSelector7->itemText(TFarbauswahlBox::EigeneFarbe + 1), "Transparent");
    EXPECT_EQ(d.AdvColorSelector7->farbe(), 0xF0CAA6u);
    EXPECT_EQ(d.AdvColorSelector2->farbe(), 0xFFFFFFu);
    EXPECT_EQ(d.AdvColorSelector6->farbe(), 0x800000u);
    EXPECT_EQ(d.AdvColorSelector4->farbe(), Keine);
    EXPECT_EQ(d.AdvFontSelector1->currentText(), "Courier New");
    EXPECT_EQ(d.AdvFontSelector2->currentText(), "Tahoma");
    EXPECT_FALSE(d.AdvOfficeCheckBox1->isChecked());
    // The preview takes the panel's look, the placeholder name and level 100.
    EXPECT_EQ(d.UserBox1->size(), QSize(241, 31));
    EXPECT_EQ(d.UserBox1->Benutzerebene(), 100);
    EXPECT_EQ(d.UserBox1->Benutzername(), "Benutzername");
    EXPECT_EQ(d.UserBox1->FillColor(), 0xF0CAA6u);
    EXPECT_EQ(d.UserBox1->EbeneFillColor(), Keine);
    EXPECT_EQ(d.UserBox1->NameFontName(), "Courier New");
    EXPECT_FALSE(d.UserBox1->ZeigeEbene());
}

TEST(tDialogObjektBenutzer, ThePreviewWidensUntilTheNameFitsBesideTheLevel)
{
    auto panel = werkzeugPanel();
    tObjektBenutzer &o = *panel;
    o.ZeigeEbene = true;
    o.NameFontName = QStringLiteral("Courier New");
    tDialogObjektBenutzer d(o);
    // The width follows the name through layout and events, so the dialog is shown and the pending
    // events are run before anything is measured.
    d.show();
    QApplication::processEvents();
    // The name box runs from h + 3 to the level box, which is as wide as
    // the level's digits.
    const auto passt = [&] {
        const int h = d.UserBox1->height();
        EXPECT_EQ(h, 31);
        EXPECT_GE(d.UserBox1->width(), 241);
        // The level is 100, hence room for 3 digits, in a font sized h - 8 = 23 for a height of
        // 31.
        const int ebene = BenutzerZeichnung::ebenenBreite(o.EbeneFontName, h - 8, 3);
        // With the least width of 241 and a height of 31 this leaves 241 - 4 - 34 = 203 pixels
        // less the level box. A name that needs more must have widened the preview.
        const int platz = d.UserBox1->width() - ebene - 4 - (h + 3);
        const QFontMetrics namensschrift(BenutzerZeichnung::schrift(o.NameFontName, h - 8));
        EXPECT_LE(namensschrift.horizontalAdvance(d.UserBox1->Benutzername()), platz) << d.UserBox1->width();
    };
    passt();
    // A language's longer placeholder name.
    d.UserBox1->setBenutzername(QStringLiteral("Maximiliane Mustermann-Schulz"));
    QApplication::processEvents();
    passt();
    // A short name keeps the least width.
    d.UserBox1->setBenutzername(QStringLiteral("Al"));
    QApplication::processEvents();
    // The width has to shrink again after the long name, not only grow.
    EXPECT_EQ(d.UserBox1->width(), 241);
}

TEST(tDialogObjektBenutzer, TheLevelCheckBoxSwitchesTheLevelGroupAndThePreview)
{
    auto panel = werkzeugPanel();
    tObjektBenutzer &o = *panel;
    o.ZeigeEbene = false;
    tDialogObjektBenutzer d(o);
    // The labels and selectors that concern only the level box; they must follow the check box
    // together.
    const QWidget *ebenenfeld[] = {d.LabelEbeneBrush, d.AdvColorSelector4, d.LabelEbenePen,   d.AdvColorSelector5,
                                   d.LabelEbeneColor, d.AdvColorSelector6, d.LabelEbeneFont, d.AdvFontSelector2};
    for (const QWidget *w : ebenenfeld)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The selector of another part stays usable, so switching the level off does not disable the
    // whole dialog.
    EXPECT_TRUE(d.AdvColorSelector2->isEnabled());
    d.AdvOfficeCheckBox1->click();
    for (const QWidget *w : ebenenfeld)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.UserBox1->ZeigeEbene());
    // The click has reached the preview, but the panel keeps its old value until OK.
    EXPECT_FALSE(o.ZeigeEbene);
}

TEST(tDialogObjektBenutzer, ChoicesReachThePreviewAtOnceAndThePanelOnlyOnOk)
{
    auto panel = werkzeugPanel();
    tObjektBenutzer &o = *panel;
    const QString vorher = satz(o);
    {
        tDialogObjektBenutzer d(o);
        // QComboBox sends activated when a user picks an entry, not when code calls
        // setCurrentIndex(). Emitting it directly plays the user's choice.
        emit d.AdvColorSelector7->activated(2);
        emit d.AdvColorSelector1->activated(TFarbauswahlBox::EigeneFarbe + 1);
        d.AdvFontSelector2->setEditText(QStringLiteral("Arial"));
        d.AdvOfficeCheckBox1->click();
        EXPECT_EQ(d.UserBox1->FillColor(), TFarbauswahlBox::standardfarbe(2));
        EXPECT_EQ(d.UserBox1->NameFontColor(), Keine);
        EXPECT_EQ(d.UserBox1->EbeneFontName(), "Arial");
        d.abbruchKnopf()->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // The whole saved line is compared, so a leak into any saved value would show, not only into
    // the ones changed above.
    EXPECT_EQ(satz(o), vorher);

    // A second dialog opens on the same panel, which the cancelled one left as it was. This round
    // ends with OK, and the values are then expected in the panel.
    tDialogObjektBenutzer d(o);
    emit d.AdvColorSelector7->activated(2);
    emit d.AdvColorSelector8->activated(TFarbauswahlBox::EigeneFarbe + 1);
    emit d.AdvColorSelector3->activated(5);
    emit d.AdvColorSelector5->activated(0);
    d.AdvFontSelector1->setEditText(QStringLiteral("Arial"));
    d.AdvOfficeCheckBox1->click();
    d.okKnopf()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(o.FillColor, TFarbauswahlBox::standardfarbe(2));
    EXPECT_EQ(o.BorderColor, Keine);
    EXPECT_EQ(o.NameBorderColor, TFarbauswahlBox::standardfarbe(5));
    EXPECT_EQ(o.EbeneBorderColor, TFarbauswahlBox::standardfarbe(0));
    EXPECT_EQ(o.NameFontName, "Arial");
    // From here on the values were not chosen in the dialog, except ZeigeEbene. That one starts
    // out on from the tool's values, so a single click turns it off.
    EXPECT_EQ(o.EbeneFontName, "Tahoma");
    EXPECT_FALSE(o.ZeigeEbene);
    EXPECT_EQ(o.NameFillColor, 0xFFFFFFu);
    EXPECT_EQ(o.EbeneFontColor, 0x800000u);
}

TEST(TUserBox, AnEmptyNameShowsThePlaceholderName)
{
    TUserBox b;
    bunt(b, false);
    // The name was never set, so this image shows the box's own placeholder, "Max Mustermann". The
    // dialog replaces it with "Benutzername".
    const QImage leer = vorschau(b);
    b.setBenutzername(QStringLiteral("Max Mustermann"));
    EXPECT_EQ(vorschau(b), leer);
    b.setBenutzername(QStringLiteral("Erika"));
    // Guards the comparison above: if the name were not drawn at all, the two images would also be
    // equal.
    EXPECT_NE(vorschau(b), leer);
}

TEST(TUserBox, WithoutTheLevelTheNameBoxReachesTheRightEdge)
{
    TUserBox b;
    bunt(b, false);
    const QImage bild = vorschau(b);
    // The area holds 30 x 10 = 300 pixels near the right edge, where the level box would otherwise
    // stand. Text and edges may take some of them, so 100 is enough.
    EXPECT_GT(zaehlen(bild, {200, 10, 30, 10}, 0xFFFF00), 100);
    EXPECT_EQ(zaehlen(bild, {0, 0, 241, 31}, 0x00FFFF), 0);
    // The panel's own fill shows around the icon, its outline at the top.
    EXPECT_GT(zaehlen(bild, {0, 0, 31, 31}, 0x00FF00), 50);
    // One row of 40 pixels on the top edge, away from the corners.
    EXPECT_GT(zaehlen(bild, {100, 0, 40, 1}, 0x0000FF), 30);
}

TEST(TUserBox, WithTheLevelTheLevelBoxSitsAtTheRightAndANamelessColourDropsTheNameBox)
{
    TUserBox b;
    bunt(b, true);
    b.setBenutzerebene(100);
    QImage bild = vorschau(b);
    // An area of 8 x 10 = 80 pixels inside the level box. The digits cover part of it, so the fill
    // needs to show in only a quarter.
    EXPECT_GT(zaehlen(bild, {228, 10, 8, 10}, 0x00FFFF), 20);
    EXPECT_EQ(zaehlen(bild, {228, 10, 8, 10}, 0xFFFF00), 0);
    EXPECT_GT(zaehlen(bild, {40, 10, 100, 10}, 0xFFFF00), 100);

    // Only the font colour is removed, yet the fill and the outline of the name box must vanish
    // too, while the level box stays.
    b.setNameFontColor(Keine);
    bild = vorschau(b);
    EXPECT_EQ(zaehlen(bild, {0, 0, 241, 31}, 0xFFFF00), 0);
    EXPECT_EQ(zaehlen(bild, {0, 0, 241, 31}, 0xFF0000), 0);
    EXPECT_GT(zaehlen(bild, {228, 10, 8, 10}, 0x00FFFF), 20);
}

TEST(TUserBox, TheLevelBoxIsAsWideAsTheLevelsDigits)
{
    // "--" for no user takes the room of two digits, as "-1" would.
    TUserBox b;
    bunt(b, true);
    // Measures the level box along row 15, the middle of the 31 rows. Pixels in the font colour
    // count as well as those in the fill, because the digits cover the fill. The comparison yields
    // 0 or 1, which is added for each column.
    auto levelbreite = [&](int32_t ebene) {
        b.setBenutzerebene(ebene);
        const QImage bild = vorschau(b);
        int breite = 0;
        for (int x = 0; x < bild.width(); ++x)
            breite += bild.pixel(x, 15) == qvx::ColorValue::toQColor(0x00FFFF).rgb()
                || bild.pixel(x, 15) == qvx::ColorValue::toQColor(0x000080).rgb();
        return breite;
    };
    // A two-digit level is the yardstick: no user must come out equally wide, three digits wider.
    const int zwei = levelbreite(14);
    EXPECT_EQ(levelbreite(-1), zwei);
    EXPECT_GT(levelbreite(100), zwei);
}
