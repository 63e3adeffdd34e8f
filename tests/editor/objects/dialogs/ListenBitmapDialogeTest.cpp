// The dialogs of the text-list, bitmap and graphic-list objects: the
// object changes only on OK, the warnings keep the dialog open, the preview
// picks the transparent colour.
#include "../AnkerTextUmgebung.h"

#include "BildVorschau.h"
#include "TDialogObjektBitmap.h"
#include "TDialogObjektGrafikListe.h"
#include "tDialogObjektTextListe.h"
#include "tObjektBitmap.h"
#include "tObjektGrafikListe.h"
#include "tObjektTextliste.h"

#include "MsgInfo.h"
#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tProjekt.h"
#include "tTextListenItem.h"
#include "tTextliste.h"
#include "tVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the tests a project with two variables, two text lists and two graphic lists, one of them
// empty, and picture files on disk. Warnings are collected in meldungen, so a test can check both
// their wording and their order.
class ListenBitmapDialoge : public AnkerTextUmgebung {
protected:
    void SetUp() override
    {
        // The base environment comes first, because the project and its pictures are placed in the
        // folder of programm.
        AnkerTextUmgebung::SetUp();
        m_vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &text) {
            meldungen << text;
            return w_bk;
        });
        projekt.filename = programm.file(QStringLiteral("demo.qvx"));
        projekt.BMPVerzeichnis = QStringLiteral("demo");
        // The numbers 4 and 9 differ from the positions 0 and 1 in the box, so a dialog that
        // stored the position instead of the number would be found out. The text lists follow the
        // same idea with 2 and 5.
        for (auto [name, nummer] : {std::pair{"Pegel", 4}, {"Druck", 9}}) {
            auto v = std::make_unique<tVariable>(QString::fromUtf8(name));
            v->VariablenIndex = uint16_t(nummer);
            projekt.variablen.push_back(std::move(v));
        }
        for (auto [name, nummer] : {std::pair{"Zustand", 2}, {"Betrieb", 5}}) {
            auto l = std::make_unique<tTextliste>();
            l->ListenName = QString::fromUtf8(name);
            l->ListenIndex = uint16_t(nummer);
            // The longer text has 14 characters and decides the width of a text-list object.
            for (const char *t : {"aus", "ein und fertig"}) {
                auto item = std::make_unique<tTextListenItem>();
                item->TextString = QString::fromUtf8(t);
                l->TextItems.push_back(std::move(item));
            }
            projekt.TextListen.push_back(std::move(l));
        }
        bild(QStringLiteral("demo/rot.bmp"), Qt::red, 20, 10);
        bild(QStringLiteral("demo/blau.bmp"), Qt::blue, 20, 10);
        grafikliste(QStringLiteral("Pumpen"), 80, 40, {"demo\\rot.bmp", "demo\\blau.bmp"});
        grafikliste(QStringLiteral("Leer"), 30, 30, {});
    }
    void TearDown() override
    {
        setMsgInfoHandler(m_vorher);
        AnkerTextUmgebung::TearDown();
    }

    void bild(const QString &name, QColor farbe, int w, int h)
    {
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(farbe);
        // One white corner pixel marks where the picture begins and whether it has been stretched.
        b.setPixelColor(0, 0, Qt::white);
        // Written empty first, since QImage::save creates no missing folder.
        programm.write(name, {});
        b.save(programm.file(name), "BMP");
    }

    void grafikliste(const QString &name, int w, int h, std::initializer_list<const char *> dateien)
    {
        auto l = std::make_unique<tGrafikliste>();
        l->Name = name;
        l->breite = w;
        l->hoehe = h;
        for (const char *d : dateien) {
            auto item = std::make_unique<tGrafikItem>();
            item->ObjektName = QString::fromUtf8(d);
            l->Items.push_back(std::move(item));
        }
        projekt.Grafiklisten.push_back(std::move(l));
    }

    static QString satz(tGrafikobjekt &o)
    {
        return zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); }).join('\n');
    }

    tProjekt projekt;
    // Declared after projekt, so it is destroyed while the project it points to still exists.
    ProjektBezug bezug{&projekt};
    QStringList meldungen;

private:
    MsgInfoHandler m_vorher;
};

} // namespace

TEST_F(ListenBitmapDialoge, TextListDialogOpensFromTheObjectAndWritesOnlyOnOk)
{
    tObjektTextliste t;
    t.werkzeugvorgaben(false);
    // Number 5 is "Betrieb", the second list; 9 is the variable "Druck".
    t.ListeIndex = 5;
    t.InVarIdx = 9;
    t.font = QStringLiteral("SYST_008.FON");
    t.platzieren(10, 10);
    const QString vorher = satz(t);
    {
        // Closed in a block of its own, so the first dialog is gone before the second one opens on
        // the same object.
        tDialogObjektTextListe d(t);
        EXPECT_EQ(d.windowTitle(), "Textlisten Objekt");
        EXPECT_EQ(d.Textbox->currentText(), "Betrieb");
        EXPECT_EQ(d.VariboxR->currentText(), "Druck");
        // The object has no write variable, so no line is selected.
        EXPECT_EQ(d.VariboxW->currentIndex(), -1);
        EXPECT_EQ(d.FontBox->currentText(), arbeitsbereich.ZeichensatzSuchen("SYST_008.FON")->FontName);
        EXPECT_EQ(d.UserLevel->count(), 26);
        EXPECT_EQ(d.UserLevel->itemText(20), "20  - Arbeiter");
        d.Textbox->setCurrentIndex(0);
        d.abbruchKnopf()->click();
    }
    EXPECT_EQ(satz(t), vorher);

    tDialogObjektTextListe d(t);
    d.IsOutputOnly->setChecked(true);
    EXPECT_FALSE(d.IsOutVar->isEnabled());
    EXPECT_FALSE(d.IsUserLevelAktive->isEnabled());
    // setChecked works on a locked control too; OK takes the value over even though the user could
    // not tick the box here.
    d.IsUserLevelAktive->setChecked(true);
    d.UserLevel->setCurrentIndex(7);
    d.Textbox->setCurrentIndex(0);
    d.FontBox->setCurrentIndex(d.FontBox->findText(arbeitsbereich.ZeichensatzSuchen("S008X016.FON")->FontName));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.ListeIndex, 2);
    EXPECT_TRUE(t.ausgabefeld);
    EXPECT_TRUE(t.PWEbeneEnabled);
    EXPECT_EQ(t.PasswortEbene, 7);
    EXPECT_EQ(t.font, "S008X016.FON");
    // "ein und fertig" has 14 characters, each 8 wide in S008X016.FON.
    EXPECT_EQ(t.width, 14 * 8);
    EXPECT_EQ(t.height, 16);
}

TEST_F(ListenBitmapDialoge, TextListDialogWarningsKeepItOpenInTheirOrder)
{
    tObjektTextliste t;
    // Neither number exists in the project, so both boxes open without a selection.
    t.ListeIndex = 99;
    t.InVarIdx = 77;
    const QString vorher = satz(t);
    tDialogObjektTextListe d(t);
    // Each call to ok() stops at the first failed check, and one entry is put right before the
    // next: the list, then the shared variable, then with a separate write variable the read one,
    // and finally the write one.
    d.ok();
    d.Textbox->setCurrentIndex(1);
    d.ok();
    d.IsOutVar->setChecked(true);
    d.ok();
    d.VariboxR->setCurrentIndex(0);
    d.ok();
    EXPECT_EQ(meldungen, (QStringList{"keine gültige Textliste angegeben! Bitte korrigieren.",
                                      "keine gültige Schreib-,Lese-Variable angegeben! Bitte korrigieren.",
                                      "keine gültige Lese-Variable angegeben! Bitte korrigieren.",
                                      "keine gültige Schreibe-Variable angegeben! Bitte korrigieren."}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(satz(t), vorher);
    // Output only needs no write variable.
    d.IsOutputOnly->setChecked(true);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The number of "Pegel", which stands at position 0 in the box.
    EXPECT_EQ(t.InVarIdx, 4);
}

TEST_F(ListenBitmapDialoge, BitmapDialogPicksTheTransparentColourAndKeepsThePictureSize)
{
    tObjektBitmap b;
    // The frame is 100 by 50, unlike the 20 by 10 picture, so taking over the picture's size is
    // visible.
    b.platzieren(5, 6, 105, 56);
    b.BMPFileName = QStringLiteral("demo\\rot.bmp");
    const QString vorher = satz(b);
    {
        TDialogObjektBitmap d(b);
        d.CheckBox1->setChecked(true);
        d.CheckBox2->setChecked(true);
        d.abbruchKnopf()->click();
    }
    EXPECT_EQ(satz(b), vorher);

    TDialogObjektBitmap d(b);
    EXPECT_EQ(d.windowTitle(), "Bitmap-Objekt");
    EXPECT_FALSE(d.Label1->isEnabled());
    // Stretched over the whole preview: the white corner pixel grows.
    EXPECT_EQ(d.bmpvorschau->farbeBei({0, 0}), 0xFFFFFFu);
    EXPECT_EQ(d.bmpvorschau->farbeBei({200, 200}), 0x0000FFu);
    d.CheckBox1->setChecked(true);
    // At its own size, centred on the ground colour.
    EXPECT_EQ(d.bmpvorschau->farbeBei({0, 0}), BildVorschau::Grund);
    // The 20 by 10 picture in a 331 by 235 preview starts at (155, 112), rounded down; its first
    // pixel is the white one.
    EXPECT_EQ(d.bmpvorschau->farbeBei({(331 - 20) / 2, (235 - 10) / 2}), 0xFFFFFFu);
    d.CheckBox2->setChecked(true);
    EXPECT_TRUE(d.Label1->isEnabled());
    // Three pixels in from that corner lies red, at (158, 115).
    QTest::mouseMove(d.bmpvorschau, {(331 - 20) / 2 + 3, (235 - 10) / 2 + 3});
    QTest::mouseClick(d.bmpvorschau, Qt::LeftButton, {}, {(331 - 20) / 2 + 3, (235 - 10) / 2 + 3});
    // Colours are stored with red in the lowest byte, so red is 0x0000FF.
    EXPECT_EQ(d.TFarbe, 0x0000FFu);
    EXPECT_EQ(d.Panel4->property("farbe").toUInt(), 0x0000FFu);
    // The red is left out now: the ground shows.
    EXPECT_EQ(d.bmpvorschau->farbeBei({(331 - 20) / 2 + 3, (235 - 10) / 2 + 3}), BildVorschau::Grund);
    b.setmarkiert(true);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(b.scaleable);
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TFarbe, 0x0000FFu);
    // The upper left corner stays at (5, 6); adding 20 and 10 gives (25, 16).
    EXPECT_EQ(b.punkt[1], (tpunkt{25, 16}));
    EXPECT_TRUE(b.changed);
}

TEST_F(ListenBitmapDialoge, BitmapDialogWithAnUndecodableFileShowsNothingAndKeepsTheSize)
{
    // Has the name of a bitmap but no picture data, so decoding fails.
    programm.write("demo/kaputt.bmp", "kein Bild");
    tObjektBitmap b;
    b.platzieren(5, 6, 105, 56);
    TDialogObjektBitmap d(b);
    d.bildWaehlen(programm.file("demo/kaputt.bmp"));
    EXPECT_TRUE(d.bmpvorschau->vorschau().isNull());
    d.CheckBox1->setChecked(true);
    d.ok();
    EXPECT_EQ(b.BMPFileName, programm.file("demo/kaputt.bmp"));
    // Without a decoded picture there is no size to take over, so the frame keeps its corner
    // although the box is ticked.
    EXPECT_EQ(b.punkt[1], (tpunkt{105, 56}));
}

TEST_F(ListenBitmapDialoge, BitmapDialogNamesAChosenFileWithoutDoubledSlashes)
{
    programm.write("demo/kaputt.bmp", "kein Bild");
    tObjektBitmap b;
    b.platzieren(5, 6, 105, 56);
    TDialogObjektBitmap d(b);
    // The chosen path has doubled slashes in two places; the object must store the plain form.
    d.bildWaehlen(programm.path() + QStringLiteral("//demo//kaputt.bmp"));
    d.ok();
    EXPECT_EQ(b.BMPFileName, programm.file("demo/kaputt.bmp"));
}

TEST_F(ListenBitmapDialoge, GraphicListDialogShowsEachPictureAndRefillsAfterAWarning)
{
    tObjektGrafikListe g;
    g.NameGrafikliste = QStringLiteral("Pumpen");
    g.AdrRead = 4;
    g.platzieren(10, 10, 50, 30);
    const QString vorher = satz(g);
    TDialogObjektGrafikListe d(g);
    EXPECT_EQ(d.windowTitle(), "Grafiklisten-Objekt");
    EXPECT_EQ(d.GrafiklistBox->currentText(), "Pumpen");
    // Two pictures give the positions 0 and 1.
    EXPECT_EQ(d.PropScrollbar1->maximum(), 1);
    // The point lies well away from the white corner, so it shows the picture's main colour: red
    // first, then blue at position 1.
    EXPECT_EQ(d.bmpvorschau->farbeBei({150, 100}), 0x0000FFu);
    d.PropScrollbar1->setValue(1);
    EXPECT_EQ(d.bmpvorschau->farbeBei({150, 100}), 0xFF0000u);
    d.GrafiklistBox->setCurrentIndex(1);
    // An empty list leaves the bar at 0 and the preview without a picture.
    EXPECT_EQ(d.PropScrollbar1->maximum(), 0);
    EXPECT_TRUE(d.bmpvorschau->vorschau().isNull());

    // A warning: the stored values come back.
    d.GrafiklistBox->setCurrentIndex(0);
    // No variable selected is what brings up the warning; the tick below shows whether the refill
    // discards other changes as well.
    d.VariboxR->setCurrentIndex(-1);
    d.CheckBox1->setChecked(true);
    d.ok();
    EXPECT_EQ(meldungen, QStringList{"keine gültige Schreib-,Lese-Variable angegeben!#Bitte korrigieren."});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.VariboxR->currentText(), "Pegel");
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_EQ(satz(g), vorher);

    // The refill has cleared the boxes, so they are ticked once more. "Pegel" is selected again
    // and needs no further step.
    d.CheckBox1->setChecked(true);
    d.CheckBox5->setChecked(true);
    // On its own, without a write variable, this box leads to a warning in the next test; here the
    // object also becomes an output field and OK goes through.
    d.CheckBox4->setChecked(true);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(g.fixedsize);
    EXPECT_TRUE(g.NurAusgabefeld);
    // The list's size of 80 by 40 replaces the frame: 10 + 80 = 90 and 10 + 40 = 50.
    EXPECT_EQ(g.punkt[1], (tpunkt{90, 50}));
}

TEST_F(ListenBitmapDialoge, GraphicListDialogWarnsForAMissingListOrWriteVariable)
{
    tObjektGrafikListe g;
    // No list has this name, so the first OK stops there although the variable 4 is valid.
    g.NameGrafikliste = QStringLiteral("Weg");
    g.AdrRead = 4;
    TDialogObjektGrafikListe d(g);
    d.ok();
    // Repairs the list, so the second OK gets past the first check and reaches the write variable.
    d.GrafiklistBox->setCurrentIndex(0);
    d.CheckBox4->setChecked(true);
    d.ok();
    EXPECT_EQ(meldungen, (QStringList{"keine gültige Grafikliste angegeben!#Bitte korrigieren.",
                                      "keine gültige Schreibe-Variable angegeben!#Bitte korrigieren."}));
    // The refill brings back the object's unknown list and no write variable.
    EXPECT_EQ(d.GrafiklistBox->currentIndex(), -1);
    EXPECT_FALSE(d.CheckBox4->isChecked());
    // Two refused attempts have left the object's own name in place.
    EXPECT_EQ(g.NameGrafikliste, "Weg");
}
