/*
 * Checks the dialog that edits a touch area, from the layout of its pages to what OK stores. The
 * fixture builds a small project, passes it with the area m_feld to each dialog and collects
 * messages through a replaced handler. A test sets up m_feld before dialog() loads the controls
 * from it, then works the controls and compares single fields or whole records; the area keeps its
 * state until OK has passed its checks. A parameterised suite covers the references that OK
 * refuses, and the last tests cover the preview, which draws a copy of the area, and the picture
 * files of both faces.
 */
#include "TDialogObjektTouchfeld.h"

#include "Positionsblock.h"
#include "TFarbauswahlBox.h"
#include "Mausprotokoll.h"
#include "tObjektTouchfeld.h"

#include "MsgInfo.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "tPaintBox.h"
#include "tVariable.h"

#include "ColorValue.h" // platform

#include "TempDir.h"
#include "TexteSichtbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A project with the pictures "Start" and "Pumpen" and the variables
// "Pegel" (4) and "Motor" (9); the messages shown are kept.
class TouchfeldDialog : public ::testing::Test {
protected:
    TouchfeldDialog()
    {
        for (const char *name : {"Start", "Pumpen"}) {
            auto b = std::make_unique<tBildBasis>();
            b->Bildname = QString::fromUtf8(name);
            m_projekt.Bilder.push_back(std::move(b));
        }
        // The first pair names its type so that the braces form a list of pairs; the second is
        // converted to it.
        for (auto [name, index] : {std::pair{"Pegel", 4}, {"Motor", 9}}) {
            auto v = std::make_unique<tVariable>(QString::fromUtf8(name));
            v->VariablenIndex = uint16_t(index);
            m_projekt.variablen.push_back(std::move(v));
        }
        // Text and type are appended together, so m_arten[i] belongs to m_meldungen[i]. The
        // handler returns w_bk at once, so a message does not hold up the test.
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t, const QString &text) {
            m_meldungen << text;
            m_arten.push_back(art);
            return w_bk;
        });
    }
    // The handler captures this, so the previous one must return before the fixture is gone;
    // otherwise a later message would write into destroyed lists.
    ~TouchfeldDialog() override { setMsgInfoHandler(m_vorher); }

    std::unique_ptr<TDialogObjektTouchfeld> dialog()
    {
        // The dialog reads m_feld while it is built, so a test must set the fields before this
        // call. OK later writes into this same m_feld.
        return std::make_unique<TDialogObjektTouchfeld>(m_feld, nullptr, &m_projekt);
    }

    // The record without bmpname and transcolor, which every copy draws anew.
    static QStringList felder(const tObjektTouchfeld &t)
    {
        QStringList f = t.projektfelder().split(u';');
        // The higher index goes first. Removing 63 first would shift the old field 64 down to 63,
        // and the second removal would then hit the old field 65.
        f.removeAt(64);
        f.removeAt(63);
        return f;
    }

    tProjekt m_projekt;
    tObjektTouchfeld m_feld;
    MsgInfoHandler m_vorher;
    QStringList m_meldungen;
    std::vector<uint8_t> m_arten;
};

} // namespace

TEST_F(TouchfeldDialog, HasFourPagesFivePositionBlocksAndNineColourSelectors)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), "Touchfeld Objekt");
    ASSERT_EQ(d->AdvOfficePager1->count(), 4);
    const char *seiten[] = {"Allgemein", "Beschriftung", "Grafik", "Funktion"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d->AdvOfficePager1->tabText(i), QString::fromUtf8(seiten[i]));
    EXPECT_EQ(d->AdvOfficePager1->currentWidget(), d->Page1);
    EXPECT_EQ(d->Page5->title(), "Vorschau");
    EXPECT_EQ(d->okKnopf()->objectName(), "Button_OK");
    EXPECT_EQ(d->abbruchKnopf()->objectName(), "Button_Cancel");

    for (const char *block : {"AlignNText", "AlignNGrafik", "AlignPText", "AlignPGrafik", "AlignLED"}) {
        auto *b = d->findChild<Positionsblock *>(QString::fromLatin1(block));
        ASSERT_NE(b, nullptr) << block;
        // Counts the pressed buttons of the block, since isChecked adds 0 or 1. The nine buttons
        // are three rows (O, M, U) by three columns (L, M, R), and exactly one must be down to
        // give a position.
        int unten = 0;
        for (const char *ende : {"OL", "OM", "OR", "ML", "MM", "MR", "UL", "UM", "UR"}) {
            auto *k = d->findChild<QToolButton *>(QString::fromLatin1(block) + QLatin1String(ende));
            ASSERT_NE(k, nullptr) << block << ende;
            unten += k->isChecked();
        }
        EXPECT_EQ(unten, 1) << block;
    }
    // Button OR of the LED block: right column, top row.
    EXPECT_TRUE(d->findChild<QToolButton *>("AlignLEDOR")->isChecked());

    const auto selektoren = d->findChildren<TFarbauswahlBox *>();
    EXPECT_EQ(selektoren.size(), 9);
    for (const TFarbauswahlBox *s : selektoren) {
        // The two LED selectors end with "RGB-Farben" at position 40 and so have 41 entries; the
        // other seven add "Transparent" at 41.
        const bool led = s == d->AdvColorSelector7 || s == d->AdvColorSelector8;
        EXPECT_EQ(s->count(), led ? 41 : 42) << s->objectName().toStdString();
        EXPECT_EQ(s->itemText(40), "RGB-Farben");
        if (!led) {
            EXPECT_EQ(s->itemText(41), "Transparent");
        }
    }
}

TEST_F(TouchfeldDialog, OnTheFunctionPageEachLabelStandsBesideItsOwnControl)
{
    auto d = dialog();
    d->show();
    d->AdvOfficePager1->setCurrentWidget(d->Page4);
    // A page that has just become current gets its final layout through pending events, so
    // positions are read after these have run.
    QApplication::processEvents();
    // Maps every widget into the coordinates of Page4. Plain geometry is relative to the parent,
    // so widgets with different parents could not be compared.
    const auto lage = [&](const QWidget *w) { return QRect(w->mapTo(d->Page4, QPoint(0, 0)), w->size()); };
    const std::pair<QWidget *, QWidget *> paare[] = {
        {d->PicLabel, d->PicBox},         {d->KeyLabel, d->KeyBox},      {d->FunktionLabel, d->FunktionBox},
        {d->VarLabel, d->VarBox},         {d->CountStepLabel, d->CountStep}, {d->MinwertLabel, d->CountMin},
        {d->MaxwertLabel, d->CountMax},
    };
    const QWidget *funktionen[] = {d->FuncOhne,   d->FuncCallPicture, d->FuncKey,    d->FuncSonder,   d->FuncBitSet,
                                   d->FuncBitRes, d->FuncBitChange,   d->FuncStatus, d->FuncStepup, d->FuncStepDown};
    for (const auto &[label, feld] : paare) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect l = lage(label), f = lage(feld);
        // On one line, the label to the left of its control.
        EXPECT_LE(std::abs(l.center().y() - f.center().y()), 3) << l.center().y() << " " << f.center().y();
        EXPECT_LT(l.right(), f.left());
        // Nothing else on that line across the page: no function and no
        // other control.
        const QRect zeile(0, l.top(), d->Page4->width(), l.height());
        for (const QWidget *w : funktionen)
            EXPECT_FALSE(zeile.intersects(lage(w))) << w->objectName().toStdString();
        // The label's own control must lie on the strip and is skipped; each other pair's control
        // must keep clear of it.
        for (const auto &[andererLabel, anderesFeld] : paare)
            if (anderesFeld != feld) {
                EXPECT_FALSE(zeile.intersects(lage(anderesFeld))) << anderesFeld->objectName().toStdString();
            }
    }
}

TEST_F(TouchfeldDialog, NoTextIsCutOnAnyPage)
{
    m_feld.FillColorNormal = 0x123456; // shows the "RGB-Farben" entry
    auto d = dialog();
    d->show();
    // Each page is made current and laid out before it is measured, because a page not yet shown
    // may not have its final sizes.
    for (QWidget *seite : {d->Page1, d->Page2, d->Page3, d->Page4}) {
        SCOPED_TRACE(seite->objectName().toStdString());
        d->AdvOfficePager1->setCurrentWidget(seite);
        QApplication::processEvents();
        EXPECT_EQ(abgeschnitteneTexte(*seite), QStringList());
    }
    // Confirms that 0x123456 matched no standard colour, so the "RGB-Farben" entry really was on
    // show during the measurement.
    EXPECT_EQ(d->AdvColorSelector2->currentText(), "RGB-Farben");
}

TEST_F(TouchfeldDialog, ANewAreaOpensWithoutFunctionAndWithItsDependentControlsOff)
{
    auto d = dialog();
    for (QCheckBox *b : {d->FuncOhne, d->FuncCallPicture, d->FuncKey, d->FuncSonder, d->FuncBitSet, d->FuncBitRes,
                         d->FuncBitChange, d->FuncStatus, d->FuncStepup, d->FuncStepDown})
        EXPECT_EQ(b->isChecked(), b == d->FuncOhne) << b->objectName().toStdString();
    // The list type is spelled out because the controls are of different classes, from which a
    // braced list cannot deduce a common pointer type.
    for (QWidget *w : std::initializer_list<QWidget *>{
             d->PicBox, d->KeyBox, d->VarBox, d->FunktionBox, d->Einrastfunktion, d->CountStep, d->MinMaxCheck,
             d->CountMin, d->CountMax, d->CountStop, d->AdvColorSelector7, d->AdvColorSelector8, d->LEDVarBox,
             d->AlignLED, d->PWLevel, d->PWViewOnLevel})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(d->AdvEdit1->text(), "");
    EXPECT_EQ(d->AdvSpinEdit2->value(), 64);
    EXPECT_EQ(d->AdvSpinEdit3->value(), 40);
    EXPECT_EQ(d->Memo1->toPlainText(), "UP");
    EXPECT_EQ(d->Memo2->toPlainText(), "Down");
    EXPECT_EQ(d->BoxCaptionFontN->currentText(), "Tahoma");
    EXPECT_EQ(d->AdvComboBox1->currentText(), "kein Rahmen");
    EXPECT_EQ(d->AdvSpinEdit1->value(), 3);
    EXPECT_EQ(d->KeyBox->count(), 28);
    EXPECT_EQ(d->KeyBox->itemText(9), "F10-Taste");
    EXPECT_EQ(d->FunktionBox->count(), 12);
    EXPECT_EQ(d->FunktionBox->itemText(11), "Debug-Panel Ein-/Aus-schalten");
    EXPECT_EQ(d->PWLevel->count(), 26);
    // Both lists hold just the project's own two entries, with no empty one added, so position 0
    // is already a real picture or variable.
    EXPECT_EQ(d->PicBox->count(), 2);
    EXPECT_EQ(d->VarBox->count(), 2);
}

TEST_F(TouchfeldDialog, CountingEnablesTheStepAndTheLimitCheckAndTheCheckTheLimits)
{
    auto d = dialog();
    d->FuncStepup->click();
    // The function boxes act as one choice kept in FunkCode: ticking FuncStepup sets 6 and unticks
    // FuncOhne.
    EXPECT_EQ(d->FunkCode, 6);
    EXPECT_TRUE(d->FuncStepup->isChecked());
    EXPECT_FALSE(d->FuncOhne->isChecked());
    EXPECT_TRUE(d->CountStep->isEnabled());
    EXPECT_TRUE(d->MinMaxCheck->isEnabled());
    EXPECT_TRUE(d->VarBox->isEnabled());
    // The limits depend on two steps: a counting function enables MinMaxCheck, and ticking that
    // enables the limits. Einrastfunktion stays off for counting and comes on with FuncStatus
    // below.
    for (QWidget *w : std::initializer_list<QWidget *>{d->CountMin, d->CountMax, d->CountStop, d->Einrastfunktion})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    d->MinMaxCheck->click();
    for (QWidget *w : std::initializer_list<QWidget *>{d->CountMin, d->CountMax, d->CountStop, d->MinwertLabel})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Another function disables them and keeps their values.
    d->CountMax->setValue(500);
    d->FuncStatus->click();
    EXPECT_FALSE(d->CountMax->isEnabled());
    EXPECT_TRUE(d->Einrastfunktion->isEnabled());
    EXPECT_EQ(d->CountMax->value(), 500);
}

TEST_F(TouchfeldDialog, TheViewDependsOnlyOnTheControlsNotOnTheWayThere)
{
    // The state reached by clicks equals the one a fresh dialog shows for it.
    m_feld.FunkCode = 7;
    m_feld.FunkMinMaxEnabled = true;
    m_feld.LEDEnable = true;
    m_feld.PWEbeneEnabled = true;
    auto erwartet = dialog();
    // The first dialog has already loaded its controls, so resetting the fields leaves it as it is
    // and gives the second one a plain start.
    m_feld.FunkCode = 0;
    m_feld.FunkMinMaxEnabled = false;
    m_feld.LEDEnable = false;
    m_feld.PWEbeneEnabled = false;
    auto d = dialog();
    // The detour over another function would reveal a control that stays enabled or ticked after
    // its function is left.
    d->FuncSonder->click();
    d->AdvOfficeCheckBox4->click();
    d->FuncStepDown->click();
    d->MinMaxCheck->click();
    d->PWEnabled->click();
    // A further update must change nothing: the view is worked out from the controls and not
    // switched back and forth.
    d->UpdateDialogView();
    // Lists each named widget as its name, + or - for enabled and x for ticked, such as
    // "MinMaxCheck+x". Both dialogs create their children in the same order, so the lists can be
    // compared directly. Names starting with qt_ belong to Qt's own helper widgets.
    const auto zustand = [](TDialogObjektTouchfeld &x) {
        QStringList z;
        for (QWidget *w : x.findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                z << w->objectName() + QLatin1String(w->isEnabled() ? "+" : "-")
                        + QLatin1String(qobject_cast<QCheckBox *>(w) && qobject_cast<QCheckBox *>(w)->isChecked() ? "x" : "");
        return z;
    };
    EXPECT_EQ(zustand(*d), zustand(*erwartet));
}

TEST_F(TouchfeldDialog, OkWithoutAChangeKeepsEveryField)
{
    // The values are chosen to differ from those of a new area where that is visible, such as
    // width 120 against 64. A field the dialog fails to load or to write back then changes the
    // record.
    m_feld.Objektname = QStringLiteral("Taste 1");
    m_feld.left = 30;
    m_feld.top = 50;
    m_feld.width = 120;
    m_feld.height = 60;
    m_feld.Frame = frm3D;
    m_feld.FrameWidth = 5;
    m_feld.Frame2DColor = qvx::ColorValue::None;
    // The area separates lines with CR LF, while the text control works with LF alone, so an
    // unchanged caption must survive the conversion both ways.
    m_feld.CaptionNormal = QStringLiteral("Pumpe\r\nEin");
    m_feld.CaptionPFont = QStringLiteral("Courier New");
    m_feld.CaptionNSize = 14;
    // The two faces share no style bit: 1 + 4 = 5 here and 2 + 8 = 10 for the normal one. A
    // swapped face or a lost bit therefore shows.
    m_feld.CaptionPStyle = 1 + 4;
    m_feld.CaptionNStyle = 2 + 8;
    m_feld.CaptionPColor = 0x0000FF;
    m_feld.CaptionNHorzPos = HPLeft;
    m_feld.CaptionPVertPos = VPBottom;
    m_feld.FillColorPressed = 0x00FF00;
    m_feld.BMPNTransparent = true;
    m_feld.BMPPTColor = 0x123456;
    m_feld.BMPNHorzPos = HPRight;
    m_feld.BMPPVertPos = VPTop;
    m_feld.BMPPStretch = true;
    m_feld.LEDEnable = true;
    m_feld.LEDColorOn = 0x0000FF;
    m_feld.LEDHorzPos = HPLeft;
    m_feld.LEDVertPos = VPBottom;
    m_feld.LEDVariable = QStringLiteral("Motor");
    m_feld.PWEbeneEnabled = true;
    m_feld.PasswortEbene = 15;
    m_feld.PWViewEnabled = false;
    m_feld.FunkCode = 6;
    // Function 6 counts a variable and needs no key, picture or runtime function. Those references
    // are filled as well, because OK must keep the values of functions that are not selected.
    m_feld.FunkVarValue = QStringLiteral("Pegel");
    m_feld.FunkKeyValue = QStringLiteral("S1 -Taste");
    m_feld.FunkPicValue = QStringLiteral("Pumpen");
    m_feld.FunkFCValue = QStringLiteral("3");
    m_feld.FunkMinMaxEnabled = true;
    m_feld.FunkCountMin = -20;
    m_feld.FunkCountMax = 300;
    m_feld.FunkCountStop = true;
    m_feld.FunkCountStep = 5;
    m_feld.FunkEinrast = true;
    const QString vorher = m_feld.projektfelder();
    auto d = dialog();
    // The stored texts are looked up in the lists: "S1 -Taste" is found at position 16 and
    // "Pumpen" at position 1.
    EXPECT_EQ(d->KeyBox->currentIndex(), 16);
    EXPECT_EQ(d->PicBox->currentIndex(), 1);
    d->okKnopf()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.projektfelder(), vorher);
    // The area must be marked after OK even though no value changed.
    EXPECT_TRUE(m_feld.getmarkiert());
}

TEST_F(TouchfeldDialog, OkWritesTheControlsAndCancelNothing)
{
    const QString vorher = m_feld.projektfelder();
    {
        // The block destroys the cancelled dialog before the second one is built from the
        // unchanged area.
        auto d = dialog();
        d->AdvEdit1->setText(QStringLiteral("Weg"));
        d->FuncBitSet->click();
        d->abbruchKnopf()->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_EQ(m_feld.projektfelder(), vorher);

    auto d = dialog();
    d->AdvEdit1->setText(QStringLiteral("Motor an"));
    d->AdvSpinEdit2->setValue(100);
    d->AdvComboBox1->setCurrentIndex(1);
    d->Memo1->setPlainText(QStringLiteral("An\nAus"));
    d->BoxCaptionStyleNBold->setChecked(true);
    d->BoxCaptionStyleNUnderline->setChecked(true);
    // The size box accepts free text. "groß" is no number, and the size stored for it is 8.
    d->BoxCaptionSizeP->setEditText(QStringLiteral("groß"));
    // UL is the lower left button of the pressed caption's block, so it must give HPLeft and
    // VPBottom.
    d->findChild<QToolButton *>("AlignPTextUL")->click();
    emit d->AdvColorSelector2->activated(TFarbauswahlBox::EigeneFarbe + 1);
    // Selecting the bit function enables VarBox for the choice of "Motor". The later change to
    // FuncSonder disables the box but must not lose the variable.
    d->FuncBitSet->click();
    d->VarBox->setCurrentIndex(1);
    d->FuncSonder->click();
    d->FunktionBox->setCurrentIndex(-1);
    d->okKnopf()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.Objektname, "Motor an");
    EXPECT_EQ(m_feld.width, 100);
    EXPECT_EQ(m_feld.Frame, frm2D);
    EXPECT_EQ(m_feld.CaptionNormal, "An\r\nAus");
    // Bold is 1 and underline is 4, together 5.
    EXPECT_EQ(m_feld.CaptionNStyle, 5);
    EXPECT_EQ(m_feld.CaptionPSize, 8);
    EXPECT_EQ(m_feld.CaptionPHorzPos, HPLeft);
    EXPECT_EQ(m_feld.CaptionPVertPos, VPBottom);
    EXPECT_EQ(m_feld.FillColorNormal, qvx::ColorValue::None);
    // Function 9 without a chosen runtime function stores -1.
    EXPECT_EQ(m_feld.FunkCode, 9);
    EXPECT_EQ(m_feld.FunkFCValue, "-1");
    EXPECT_EQ(m_feld.FunkVarValue, "Motor");
}

// One refused setting: einstellen brings an open dialog into the faulty state, while seite and
// feld are the object names of the page and the control where the refusal must lead. name becomes
// part of the test's name.
struct PruefFall {
    const char *name;
    std::function<void(TDialogObjektTouchfeld &)> einstellen;
    const char *meldung;
    const char *seite;
    const char *feld;
};

class TouchfeldPruefung : public TouchfeldDialog, public ::testing::WithParamInterface<PruefFall> {};

TEST_P(TouchfeldPruefung, AMissingReferenceShowsItsMessageAndPageAndKeepsTheArea)
{
    const PruefFall &fall = GetParam();
    const QString vorher = m_feld.projektfelder();
    auto d = dialog();
    d->show();
    d->activateWindow();
    // QApplication::focusWidget reports a widget only while a window of the application is active,
    // so the focus check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    fall.einstellen(*d);
    // OK is pressed from the page "Grafik", which no case expects, so the jump to the faulty page
    // cannot go unnoticed.
    d->AdvOfficePager1->setCurrentIndex(2);
    d->okKnopf()->click();
    // result() is 0 before a dialog closes and also after a rejection; the visibility check is
    // what tells that it stayed open.
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(d->isVisible());
    // Stops the test here if the count is wrong, since the next lines read element 0.
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen[0], QString::fromUtf8(fall.meldung));
    EXPECT_EQ(m_arten[0], MsgFehler);
    EXPECT_EQ(d->AdvOfficePager1->currentWidget()->objectName(), fall.seite);
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), fall.feld);
    EXPECT_EQ(m_feld.projektfelder(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TouchfeldPruefung,
    ::testing::Values(
        PruefFall{"pictureCallWithoutPicture", [](TDialogObjektTouchfeld &d) { d.FuncCallPicture->click(); },
                  "Touchfeld hat ungültigen Bildaufruf !#Bitte korrigieren.", "Page4", "PicBox"},
        PruefFall{"pictureCallToANameNotInTheProject",
                  [](TDialogObjektTouchfeld &d) {
                      d.FuncCallPicture->click();
                      // "Startbild" begins with the name of the picture "Start" but is not equal
                      // to it, so the typed text has to match a whole name.
                      d.PicBox->setEditText(QStringLiteral("Startbild"));
                  },
                  "Touchfeld hat ungültigen Bildaufruf !#Bitte korrigieren.", "Page4", "PicBox"},
        PruefFall{"keyWithoutKey", [](TDialogObjektTouchfeld &d) { d.FuncKey->click(); },
                  "Touchfeld hat ungültige Tastenzuweisung !#Bitte korrigieren.", "Page4", "KeyBox"},
        PruefFall{"bitWithoutVariable", [](TDialogObjektTouchfeld &d) { d.FuncBitChange->click(); },
                  "Touchfeld hat ungültige Variablenzuweisung !#Bitte korrigieren.", "Page4", "VarBox"},
        PruefFall{"ledWithoutVariable",
                  [](TDialogObjektTouchfeld &d) {
                      // A valid key is chosen first so that the check of the function passes and
                      // the missing LED variable is the one fault left.
                      d.FuncKey->click();
                      d.KeyBox->setCurrentIndex(3);
                      d.AdvOfficeCheckBox4->click();
                  },
                  "Touchfeld hat ungültige LED-Variablenzuweisung !#Bitte korrigieren.", "Page1", "LEDVarBox"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TouchfeldDialog, TheLedOffTakesAnyVariableTextAndTheChecksPassWithTheirReferences)
{
    // No variable of the project has this name, so the box has no current entry but still shows
    // the text. As the LED is off, OK accepts it and writes it back.
    m_feld.LEDVariable = QStringLiteral("Alt");
    auto d = dialog();
    EXPECT_EQ(d->LEDVarBox->currentIndex(), -1);
    EXPECT_EQ(d->LEDVarBox->currentText(), "Alt");
    // A picture call needs a picture of the project; position 0 is "Start", so this check passes
    // too.
    d->FuncCallPicture->click();
    d->PicBox->setCurrentIndex(0);
    d->okKnopf()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(m_meldungen.isEmpty());
    EXPECT_EQ(m_feld.FunkPicValue, "Start");
    EXPECT_EQ(m_feld.LEDVariable, "Alt");
}

TEST_F(TouchfeldDialog, SizesRunFromOneToTheTerminalsResolution)
{
    auto d = dialog();
    const QSize schirm = terminal_aufloesung();
    EXPECT_EQ(d->AdvSpinEdit2->minimum(), 1);
    EXPECT_EQ(d->AdvSpinEdit2->maximum(), schirm.width());
    EXPECT_EQ(d->AdvSpinEdit3->minimum(), 1);
    EXPECT_EQ(d->AdvSpinEdit3->maximum(), schirm.height());
    // A typed height of 0 is refused: the area keeps its height.
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->AdvSpinEdit3->setFocus();
    // Selects the old text so that the typed digit replaces 40 instead of being added to it.
    d->AdvSpinEdit3->selectAll();
    QTest::keyClicks(d->AdvSpinEdit3, QStringLiteral("0"));
    // Leaving the box ends the typing. A QSpinBox then returns from a text below its minimum to
    // its last valid value, here 40.
    d->AdvSpinEdit2->setFocus();
    d->okKnopf()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.height, 40);
}

TEST_F(TouchfeldDialog, ThePreviewIsACopySetByTheControlsAndGrowsWithTheArea)
{
    auto d = dialog();
    // The preview stacks both faces: 64 + 20 = 84 wide and 2 * 40 + 30 = 110 high. An area of 100
    // by 50 gives 100 + 20 = 120 and 2 * 50 + 30 = 130.
    EXPECT_EQ(d->BP->size(), QSize(84, 110));
    d->AdvSpinEdit2->setValue(100);
    d->AdvSpinEdit3->setValue(50);
    EXPECT_EQ(d->BP->size(), QSize(120, 130));

    d->AdvEdit1->setText(QStringLiteral("Vorschau"));
    d->Memo2->setPlainText(QStringLiteral("Gedrückt"));
    emit d->AdvColorSelector3->activated(3);
    // With the LED switched on, OK demands an LED variable, so "Motor" is chosen as well.
    d->AdvOfficeCheckBox4->click();
    d->LEDVarBox->setCurrentIndex(1);
    d->findChild<QToolButton *>("AlignLEDMM")->click();
    // The copy is taken before OK. If it equals the area afterwards, the preview has shown exactly
    // what OK stores.
    const auto kopie = d->vorschauKopie();
    // A copy has a bmpname of its own, which is why the comparison below goes through felder().
    EXPECT_NE(kopie->bmpname, m_feld.bmpname);
    EXPECT_EQ(m_feld.FillColorPressed, 0x808080u);
    d->okKnopf()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(felder(*kopie), felder(m_feld));
}

TEST_F(TouchfeldDialog, ThePreviewDrawsTheNormalFaceAboveThePressedOne)
{
    m_feld.FillColorNormal = 0x0000FF;
    m_feld.FillColorPressed = 0x00FF00;
    // Empty captions keep text pixels away from the two points probed below.
    m_feld.CaptionNormal.clear();
    m_feld.CaptionPressed.clear();
    auto d = dialog();
    const QImage bild = d->BP->grab().toImage();
    ASSERT_EQ(bild.size(), QSize(84, 110));
    // x = 42 is the middle of 84. With a margin of 10 above, between and below two faces of height
    // 40, their middles lie at y = 30 and y = 80.
    EXPECT_EQ(bild.pixelColor(42, 30), qvx::ColorValue::toQColor(0x0000FF));
    EXPECT_EQ(bild.pixelColor(42, 80), qvx::ColorValue::toQColor(0x00FF00));
}

TEST_F(TouchfeldDialog, PictureButtonsCopySwapAndEmptyTheSides)
{
    TempDir ordner;
    const QString datei = ordner.file(QStringLiteral("rot.bmp"));
    QImage rot(8, 6, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(datei, "BMP"));
    auto d = dialog();
    // false selects the normal side. The file must exist at this point because its size is read
    // into NormalBitmap.
    d->bildWaehlen(false, datei);
    EXPECT_EQ(d->NormalBitmap.size(), QSize(8, 6));
    // Copies the normal side to the pressed one, file name and bitmap together.
    d->BitBtn3->click();
    EXPECT_EQ(d->PressedBMPFilename, datei);
    EXPECT_EQ(d->PressedBitmap.size(), QSize(8, 6));
    d->BitBtn1->click();
    EXPECT_TRUE(d->NormalBMPFilename.isEmpty());
    EXPECT_TRUE(d->NormalBitmap.isNull());
    // Swaps the sides; as the normal side was just emptied, the file moves back there and the
    // pressed side becomes empty.
    d->BitBtn5->click();
    EXPECT_EQ(d->NormalBMPFilename, datei);
    EXPECT_TRUE(d->PressedBMPFilename.isEmpty());
    // A side whose file is gone empties the other instead of copying.
    QFile::remove(datei);
    d->BitBtn3->click();
    EXPECT_TRUE(d->PressedBMPFilename.isEmpty());
    // The normal side keeps its file name although the file is gone, and OK stores it.
    d->okKnopf()->click();
    EXPECT_EQ(m_feld.BMPFileNormal, datei);
    EXPECT_TRUE(m_feld.BMPFilePressed.isEmpty());
}
