// The dialogs of the static text, the date and the time field: working
// values in the controls, only OK writes, previews in the object's font.
#include "../AnkerTextUmgebung.h"

#include "TDialogObjektText.h"
#include "tDialogObjektDatum.h"
#include "tDialogObjektZeit.h"
#include "tObjektDatum.h"
#include "tObjektText.h"
#include "tObjektZeit.h"

#include "MsgInfo.h"
#include "qvxtypes.h"

#include "CodePage.h"

#include "TexteSichtbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Puts a handler in place of the message window, so a warning is noted in meldungen and answered
// at once instead of waiting for a click. A message that is not a warning with the expected
// buttons fails the running test.
class AnkerTextDialoge : public AnkerTextUmgebung {
protected:
    void SetUp() override
    {
        AnkerTextUmgebung::SetUp();
        // The handler captures this fixture, so it has to be taken out again before the fixture is
        // destroyed.
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
            meldungen << text;
            EXPECT_EQ(art, MsgWarnung);
            EXPECT_EQ(knoepfe, KnoepfeWeiter);
            return w_bk;
        });
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the handler first, then the base environment.
        setMsgInfoHandler(m_vorher);
        AnkerTextUmgebung::TearDown();
    }
    // The list line of a workspace font.
    QString fontzeile(const char *datei) { return arbeitsbereich.ZeichensatzSuchen(QLatin1String(datei))->FontName; }

    // Texts of the warnings in the order they came; empty means the dialog accepted without
    // complaint.
    QStringList meldungen;

private:
    MsgInfoHandler m_vorher;
};

QStringList satz(tGrafikobjekt &o)
{
    // The saved record covers the stored fields in one comparison. Cell size and frame width are
    // not part of it and are checked separately.
    return zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); });
}

// Each kind, read from its record, opened in its dialog.
struct Art {
    // The tests run the same steps over all kinds; what differs between them sits in the two
    // functions.
    const char *name;
    QString zeile;
    std::function<std::unique_ptr<tAnkerTextDialog>(tGrafikobjekt &)> dialog;
    // Changes every control.
    std::function<void(tAnkerTextDialog &)> aendern;
};

std::vector<Art> arten()
{
    return {
        {"text", R"(-ObjektText("T";0;0;0;255;1;0;0;1;10;20;"S008X016.FON";"Alt"))",
         [](tGrafikobjekt &o) {
             return std::make_unique<TDialogObjektText>(static_cast<tObjektText &>(o));
         },
         [](tAnkerTextDialog &d) { static_cast<TDialogObjektText &>(d).Edit1->setText("Neu"); }},
        {"date", R"(-ObjektDatum("D";0;0;0;255;0;1;10;20;"S008X016.FON";58;"."))",
         [](tGrafikobjekt &o) {
             return std::make_unique<tDialogObjektDatum>(static_cast<tObjektDatum &>(o));
         },
         [](tAnkerTextDialog &d) {
             auto &datum = static_cast<tDialogObjektDatum &>(d);
             // Traced through the status number: 58 is 32 + 16 + 8 + 2. Choosing JMT replaces the
             // 2 of TMJ by 4, and clearing JHA takes away 32, which leaves 16 + 8 + 4 = 28, the
             // value expected after OK.
             datum.JMT->setChecked(true);
             datum.JHA->setChecked(false);
             datum.TZ_Str->setText("-");
         }},
        {"time", R"(-ObjektZeit("Z";0;0;0;255;0;1;10;20;"S008X016.FON";0;" vm";" nm";":"))",
         [](tGrafikobjekt &o) {
             return std::make_unique<tDialogObjektZeit>(static_cast<tObjektZeit &>(o));
         },
         [](tAnkerTextDialog &d) {
             auto &zeit = static_cast<tDialogObjektZeit &>(d);
             // Both choices set one bit each, so the status goes from 0 to 3.
             zeit.std24->setChecked(true);
             zeit.mfn->setChecked(true);
             zeit.AM_str->setText("a");
             zeit.pm_str->setText("p");
             zeit.tz_str->setText(".");
         }},
    };
}

} // namespace

TEST_F(AnkerTextDialoge, CancelLeavesTheObjectUnchangedFontAndCellIncluded)
{
    for (const Art &art : arten()) {
        SCOPED_TRACE(art.name);
        // The line is used twice: first to create an object of the right kind, then to fill it.
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_zeile(art.zeile);
        ASSERT_TRUE(o->V7LoadFromProjekt(art.zeile, {}));
        auto &anker = static_cast<tAnkerText &>(*o);
        const QStringList vorher = satz(*o);
        // Width and font cell are kept apart from the record, because a dialog that touched them
        // during the preview would not show up in the saved line.
        const double breite = o->width;
        auto d = art.dialog(*o);
        EXPECT_EQ(d->fontbox->currentText(), fontzeile("S008X016.FON"));
        art.aendern(*d);
        d->fontbox->setCurrentIndex(d->fontbox->findText(fontzeile("SYST_008.FON")));
        // The dialog's working font has changed by now, which makes the unchanged object after
        // Cancel a real result.
        EXPECT_EQ(d->qvx_font, "SYST_008.FON");
        d->abbruchKnopf()->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(satz(*o), vorher);
        EXPECT_EQ(anker.fonthoehe, 16);
        EXPECT_EQ(anker.fontbreite, 8);
        EXPECT_EQ(o->width, breite);
    }
}

TEST_F(AnkerTextDialoge, OkTakesTheControlsAndTheFontAndMarksTheFrameAnew)
{
    // This list and breiten run parallel to arten(); a new kind there needs an entry in both, at
    // the same position.
    const QStringList nachher = {
        R"(-ObjektText("T";0;0;0;255;1;0;0;1;10;20;"SYST_008.FON";"Neu"))",
        R"(-ObjektDatum("D";0;0;0;255;0;1;10;20;"SYST_008.FON";28;"-"))",
        R"(-ObjektZeit("Z";0;0;0;255;0;1;10;20;"SYST_008.FON";3;"a";"p";"."))",
    };
    // Characters times the cell width of 8: "Neu" is 3, a date with a two-digit year 8, a 24-hour
    // time without marker 5.
    const double breiten[] = {24, 64, 40};
    int i = 0;
    for (const Art &art : arten()) {
        SCOPED_TRACE(art.name);
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_zeile(art.zeile);
        ASSERT_TRUE(o->V7LoadFromProjekt(art.zeile, {}));
        // Marked beforehand, to show that the mark survives the new frame.
        o->setmarkiert(true);
        auto d = art.dialog(*o);
        art.aendern(*d);
        d->fontbox->setCurrentIndex(d->fontbox->findText(fontzeile("SYST_008.FON")));
        d->okKnopf()->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(satz(*o), QStringList{nachher[i]});
        EXPECT_EQ(static_cast<tAnkerText &>(*o).fonthoehe, 8);
        EXPECT_EQ(o->height, 8);
        EXPECT_EQ(o->width, breiten[i]);
        EXPECT_TRUE(o->getmarkiert());
        EXPECT_TRUE(meldungen.isEmpty());
        ++i;
    }
}

TEST_F(AnkerTextDialoge, AFontTheWorkspaceLacksShowsNoLineAndStaysOnOk)
{
    tObjektDatum d;
    d.font = QStringLiteral("FREMD.FON");
    d.fonthoehe = 12;
    d.fontbreite = 6;
    tDialogObjektDatum dialog(d);
    EXPECT_EQ(dialog.fontbox->currentIndex(), -1);
    // The list holds the workspace's two fonts; the unknown one is not added as a third.
    EXPECT_EQ(dialog.fontbox->count(), 2);
    dialog.okKnopf()->click();
    EXPECT_EQ(d.font, "FREMD.FON");
    EXPECT_EQ(d.fonthoehe, 12);
    // The object's own cell width of 6 still applies, over the 8 characters of the date.
    EXPECT_EQ(d.width, 6 * 8);
}

TEST_F(AnkerTextDialoge, AnEmptyTextIsRefusedWithTheFocusOnTheText)
{
    tObjektText t;
    t.werkzeugvorgaben();
    TDialogObjektText d(t);
    d.show();
    d.activateWindow();
    // Keyboard focus can only be checked in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    EXPECT_EQ(d.Edit1->placeholderText(), "Bitte Text eingeben");
    // Moves the focus away from the text, so that finding it there later proves the refusal set
    // it.
    d.fontbox->setFocus();
    d.okKnopf()->click();
    EXPECT_EQ(meldungen, QStringList{"Text hat keine Länge!#Bitte korrigieren."});
    EXPECT_TRUE(d.isVisible());
    // QDialog::Rejected is 0 as well, so the result alone does not show that the dialog is still
    // open; the visibility check does.
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.Edit1->hasFocus());
    EXPECT_TRUE(t.TextString.isEmpty());
    QTest::keyClicks(d.Edit1, "Hallo");
    // Return in the text field has the effect of OK.
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.TextString, "Hallo");
    EXPECT_EQ(t.font, "S008X016.FON");
}

TEST_F(AnkerTextDialoge, TheLeadingZeroHeadsTheTwoChoicesItSetsAndNoTextIsCut)
{
    tObjektZeit zeit;
    tDialogObjektZeit d(zeit, nullptr, true);
    d.show();
    // Positions are settled only once the dialog has been shown and its events have run.
    QApplication::processEvents();
    // Maps each widget into the dialog's coordinates, so that widgets with different parents can
    // be compared.
    const auto lage = [&](const QWidget *w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
    const QRect kopf = lage(d.Label4), ohne = lage(d.ofn), mit = lage(d.mfn);
    // "Führende Null" stands at the top of the column of its two choices ...
    EXPECT_EQ(d.Label4->text(), QString::fromUtf8("Führende Null"));
    EXPECT_LE(std::abs(kopf.left() - ohne.left()), 2) << kopf.left() << " " << ohne.left();
    EXPECT_LE(kopf.bottom(), ohne.top());
    // QRect::bottom() is the last row inside the rectangle, so this allows the two choices to
    // touch within a pixel.
    EXPECT_LT(ohne.bottom(), mit.top() + 1);
    // ... not over the marker fields of the 12-hour mode.
    for (const QWidget *feld : {static_cast<QWidget *>(d.AM_str), static_cast<QWidget *>(d.pm_str)})
        EXPECT_GT(kopf.left(), lage(feld).right()) << feld->objectName().toStdString();
    // "Format" heads the hour modes.
    EXPECT_LE(std::abs(lage(d.Label5).left() - lage(d.std12).left()), 2);
    EXPECT_EQ(abgeschnitteneTexte(d), QStringList());
}

TEST_F(AnkerTextDialoge, CaptionsAndLabelsComeFromTheLanguage)
{
    tObjektText t;
    tObjektDatum datum;
    tObjektZeit zeit;
    TDialogObjektText a(t);
    tDialogObjektDatum b(datum);
    tDialogObjektZeit c(zeit);
    // Titles, labels and object names are compared letter by letter, so a changed language entry
    // or a renamed control fails here.
    EXPECT_EQ(a.windowTitle(), "Text Objekt");
    EXPECT_EQ(a.vorschauRahmen->objectName(), "GroupBox3");
    EXPECT_EQ(a.okKnopf()->objectName(), "AdvToolBarButton1");
    EXPECT_EQ(a.abbruchKnopf()->objectName(), "Buttom_Cancel");
    EXPECT_EQ(a.okKnopf()->text(), "Überhehmen");
    EXPECT_EQ(b.windowTitle(), "Datum-Objekt");
    EXPECT_EQ(b.vorschauRahmen->title(), "Vorschau");
    EXPECT_EQ(b.JHA->text(), "Jahrhundertangabe");
    EXPECT_EQ(b.abbruchKnopf()->objectName(), "AdvToolBarButton2");
    EXPECT_EQ(c.windowTitle(), "Zeitausgabe Objekt");
    // The leading blank takes the place of the zero, so both samples have equal length.
    EXPECT_EQ(c.ofn->text(), " 9:15");
    EXPECT_EQ(c.Label2->text(), "12:00-23:59");
    EXPECT_EQ(c.okKnopf()->objectName(), "Buttom_OK");
}

TEST_F(AnkerTextDialoge, TheDateDialogOpensAFieldWithoutOrderAsDayMonthYear)
{
    tObjektDatum d;
    tDialogObjektDatum dialog(d);
    // A new field has no order stored; the dialog falls back to TMJ, and OK then writes it as
    // status 2.
    EXPECT_TRUE(dialog.TMJ->isChecked());
    EXPECT_FALSE(dialog.TMN->isChecked() || dialog.MMN->isChecked() || dialog.JHA->isChecked());
    EXPECT_EQ(dialog.TZ_Str->text(), ".");
    dialog.okKnopf()->click();
    EXPECT_EQ(d.status, 2);

    d.status = tObjektDatum::MTJ | tObjektDatum::MMN;
    tDialogObjektDatum wieder(d);
    EXPECT_TRUE(wieder.MTJ->isChecked());
    EXPECT_FALSE(wieder.TMJ->isChecked());
    EXPECT_TRUE(wieder.MMN->isChecked());
    // status() is worked out from the controls, so opening and reading back must give the stored
    // flags unchanged.
    EXPECT_EQ(wieder.status(), d.status);
}

TEST_F(AnkerTextDialoge, TheTimeDialogKeepsAFieldsMarkersAndGivesANewOneTheLanguages)
{
    tObjektZeit alt;
    // Status 0 means 12-hour mode without a leading zero, as the checks below show.
    alt.status = 0;
    alt.stAM = QStringLiteral(" vm");
    alt.stPM = QStringLiteral(" nm");
    tDialogObjektZeit offen(alt);
    EXPECT_EQ(offen.AM_str->text(), " vm");
    EXPECT_TRUE(offen.std12->isChecked());
    EXPECT_TRUE(offen.ofn->isChecked());
    EXPECT_TRUE(offen.AM_str->isEnabled());
    offen.okKnopf()->click();
    EXPECT_EQ(alt.stAM, " vm");
    EXPECT_EQ(alt.stPM, " nm");

    tObjektZeit neu;
    neu.werkzeugvorgaben();
    tDialogObjektZeit werkzeug(neu, nullptr, true);
    EXPECT_TRUE(werkzeug.std24->isChecked());
    EXPECT_TRUE(werkzeug.mfn->isChecked());
    // The markers belong to the 12-hour mode, so they are locked until std12 is chosen.
    EXPECT_FALSE(werkzeug.AM_str->isEnabled());
    EXPECT_FALSE(werkzeug.Label2->isEnabled());
    werkzeug.std12->setChecked(true);
    EXPECT_TRUE(werkzeug.pm_str->isEnabled());
    werkzeug.okKnopf()->click();
    EXPECT_EQ(neu.stAM, "AM");
    EXPECT_EQ(neu.stPM, "PM");
    // Switching to 12 hours removed the 24-hour flag; the leading zero from the defaults is what
    // remains.
    EXPECT_EQ(neu.status, tObjektZeit::FuehrendeNull);
}

TEST_F(AnkerTextDialoge, TypingIsLimitedButLongerMarkersStayWhole)
{
    tObjektZeit z;
    z.stAM = QString();
    // Three characters, one more than can be typed.
    z.stPM = QStringLiteral("abc");
    tDialogObjektZeit d(z);
    QTest::keyClicks(d.AM_str, "xyz");
    // The third key is refused, so a marker takes two typed characters. The separator takes one
    // and already holds ":".
    EXPECT_EQ(d.AM_str->text(), "xy");
    QTest::keyClicks(d.tz_str, "-");
    EXPECT_EQ(d.tz_str->text(), ":");
    d.pm_str->end(false);
    QTest::keyClick(d.pm_str, Qt::Key_Backspace);
    // Deleting works in a text over the limit; typing is possible again below two characters, so
    // the "q" is still refused.
    EXPECT_EQ(d.pm_str->text(), "ab");
    QTest::keyClicks(d.pm_str, "q");
    EXPECT_EQ(d.pm_str->text(), "ab");
    // Text set by the program may be longer. QLineEdit::setMaxLength would cut it, so the limit
    // has to act on typing alone.
    d.pm_str->setText(QStringLiteral("abc"));
    d.okKnopf()->click();
    EXPECT_EQ(z.stAM, "xy");
    EXPECT_EQ(z.stPM, "abc");
}

TEST_F(AnkerTextDialoge, PreviewsDrawWhiteOnBlackAtOneOneInTheChosenFont)
{
    tObjektText t;
    t.font = QStringLiteral("S008X016.FON");
    TDialogObjektText text(t);
    text.Edit1->setText(QStringLiteral("Bär"));
    // The expected picture is drawn from the text converted to the font's code page, since ä has a
    // different number there than in Windows-1252.
    EXPECT_EQ(text.vorschau(), erwartetesBild(331, 97, 0, 1, 1, 0xFFFFFF, "S008X016.FON", ansi_nach_oem("Bär")));

    tObjektDatum d;
    d.status = tObjektDatum::TMJ;
    // A separator outside ASCII, which comes out right only if it is converted like the rest of
    // the text.
    d.Tz = QStringLiteral("·");
    tDialogObjektDatum datum(d);
    datum.fontbox->setCurrentIndex(datum.fontbox->findText(fontzeile("S008X016.FON")));
    const QString heute = tObjektDatum::datumstext(d.status, d.Tz, QDate::currentDate());
    EXPECT_EQ(datum.vorschau(), erwartetesBild(331, 97, 0, 1, 1, 0xFFFFFF, "S008X016.FON", ansi_nach_oem(heute)));

    // The sheet draws the separator with the same glyph.
    d.font = QStringLiteral("S008X016.FON");
    // No fill, white pen and position 1, 1 reproduce the preview's conditions, so the two pictures
    // can be compared pixel by pixel.
    d.FuellMuster = 0;
    d.StiftFarbe = 0xFFFFFF;
    d.platzieren(1, 1);
    EXPECT_EQ(gezeichnet(d, 331, 97, 0, QDateTime::currentDateTime()), datum.vorschau());
}

// The preview and the sheet show a look-alike where code page 437 lacks the
// character, never the glyph of another letter ("û" for the en dash).
TEST_F(AnkerTextDialoge, ThePreviewShowsLookAlikesForWhatCodePage437Lacks)
{
    tObjektText t;
    t.font = QStringLiteral("S008X016.FON");
    TDialogObjektText text(t);
    text.Edit1->setText(QStringLiteral("Kläranlage – Straße „Süd“ 5 €"));
    // The bytes 84, E1 and 81 are ä, ß and ü in code page 437. Dash and quotes become their plain
    // forms, and the euro sign a question mark. The literal is split after E1 and 81 because the
    // following letters e and d would be read as further hex digits.
    const QString oem = qvx::CodePage::fromWindows1252("Kl\x84ranlage - Stra\xE1" "e \"S\x81" "d\" 5 ?");
    const QImage erwartet = erwartetesBild(331, 97, 0, 1, 1, 0xFFFFFF, "S008X016.FON", oem);
    EXPECT_EQ(text.vorschau(), erwartet);
    // Byte 96 is the en dash in Windows-1252 but û in code page 437: this is the picture an
    // unconverted dash would give.
    const QString alsU = qvx::CodePage::fromWindows1252("Kl\x84ranlage \x96 Stra\xE1" "e \"S\x81" "d\" 5 ?");
    // If the font drew both the same way, the comparison above would prove nothing.
    EXPECT_NE(erwartet, erwartetesBild(331, 97, 0, 1, 1, 0xFFFFFF, "S008X016.FON", alsU)) << "the glyphs differ";

    // The sheet draws the same glyphs in a frame of their width.
    t.TextString = text.Edit1->text();
    t.FuellMuster = 0;
    t.StiftFarbe = 0xFFFFFF;
    t.platzieren(1, 1);
    EXPECT_EQ(gezeichnet(t, 331, 97, 0), erwartet);
    // One cell of 8 per converted character.
    EXPECT_EQ(t.width, 8 * oem.size());
}
