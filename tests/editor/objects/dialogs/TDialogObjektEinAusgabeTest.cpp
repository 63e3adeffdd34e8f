/*
 * Checks the input/output field dialog, from the rule that enables its controls to the record
 * written on OK. The dialog edits a working copy of the field's values, and steuerung derives from
 * such values which controls are enabled or shown. OK validates the entries and then writes them
 * to m_feld; a refused OK or a cancel leaves m_feld alone. satz serialises the field, so most
 * tests compare the record before and after. Warnings arrive in m_meldungen through the base
 * fixture instead of halting the test.
 */
#include "TDialogObjektEinAusgabe.h"
#include "VariablenDialogTest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using S = TDialogObjektEinAusgabe::Steuerung;

class EinAusgabeDialog : public VariablenDialogTest {
protected:
    EinAusgabeDialog()
    {
        // The tool defaults come first, so that the values set after them stand. Variable 9 is
        // entry 1 of the variable lists.
        m_feld.werkzeugvorgaben(tObjektEinAusgabe::Variante::Eingabe);
        m_feld.nk = 2;
        m_feld.InVarIdx = 9;
        m_feld.faktor = 0.1;
        m_feld.faktor_m = 0.1;
        m_feld.Offset_b = -3;
        m_feld.ObereGrenze = 65535;
    }

    QString satz()
    {
        QString z;
        m_feld.V7SaveToProjekt([&](const QString &s) { z = s; });
        return z;
    }

    tObjektEinAusgabe m_feld;
};

// Restores the default locale.
class Gebietsschema {
public:
    explicit Gebietsschema(const QLocale &l) { QLocale::setDefault(l); }
    ~Gebietsschema() { QLocale::setDefault(m_vorher); }

private:
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor body runs, so this holds the old locale before setDefault replaces it.
    QLocale m_vorher;
};

} // namespace

TEST(EinAusgabeSteuerung, CheckBoxesDecideEnabledAndVisibleControls)
{
    struct Fall {
        const char *name;
        EinAusgabeWerte w;
        S s;
    };
    // Flags left out of an initialiser are false, so each row also states what must be off. Output
    // only wins over RCEnabled and OutVarEnable: the bounds and the write variable go off although
    // both are set. A password field turns off the write variable, the level and the bounds. art
    // swaps Wertanzeige for Textanzeige, and skalliert swaps faktor for GroupBox5. Barcode
    // together with output leaves just the factor and the value display.
    const Fall faelle[] = {
        {"plainInput", {},
         {.NurAusgabeBox = true, .PasswortFeldBox = true, .BarcodeFeldBox = true, .CheckBox4 = true,
          .CheckBox2 = true, .CheckBox3 = true, .faktor = true, .Wertanzeige = true}},
        {"outputOnly", {.RCEnabled = true, .OutVarEnable = true, .ausgabefeld = true},
         {.NurAusgabeBox = true, .faktor = true, .Wertanzeige = true}},
        {"password", {.RCEnabled = true, .PasswortFeld = true, .PWEbeneEnabled = true, .OutVarEnable = true},
         {.NurAusgabeBox = true, .PasswortFeldBox = true, .BarcodeFeldBox = true, .CheckBox4 = true,
          .faktor = true, .Wertanzeige = true}},
        {"barcode", {.art = true, .BarcodeEnabled = true},
         {.PasswortFeldBox = true, .BarcodeFeldBox = true, .CheckBox4 = true, .HandeingabeDisabledBox = true,
          .CheckBox2 = true, .CheckBox3 = true, .faktor = true, .Textanzeige = true}},
        {"levelRangeWriteVariable", {.RCEnabled = true, .PWEbeneEnabled = true, .OutVarEnable = true},
         {.NurAusgabeBox = true, .PasswortFeldBox = true, .BarcodeFeldBox = true, .CheckBox4 = true,
          .VariboxOut = true, .CheckBox2 = true, .edit6 = true, .CheckBox3 = true, .Edit4 = true, .Edit5 = true,
          .faktor = true, .Wertanzeige = true}},
        {"scaled", {.skalliert = true},
         {.NurAusgabeBox = true, .PasswortFeldBox = true, .BarcodeFeldBox = true, .CheckBox4 = true,
          .CheckBox2 = true, .CheckBox3 = true, .GroupBox5 = true, .Wertanzeige = true}},
        {"barcodeOutput", {.ausgabefeld = true, .BarcodeEnabled = true},
         {.faktor = true, .Wertanzeige = true}},
    };
    // steuerung is static and works on plain values, so the rules are checked without building a
    // dialog.
    for (const Fall &f : faelle)
        EXPECT_EQ(TDialogObjektEinAusgabe::steuerung(f.w), f.s) << f.name;
}

TEST_F(EinAusgabeDialog, ControlsFollowTheWorkingValues)
{
    m_feld.RCEnabled = true;
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    EXPECT_EQ(d.windowTitle(), "Eingabe/Ausgabe-Objekt");
    EXPECT_EQ(d.okKnopf()->objectName(), "AdvToolBarButton1");
    EXPECT_EQ(d.VariboxIn->currentIndex(), 1);
    // The entries are numbered by level from 0, so 26 entries reach level 25 and entry 20 carries
    // the number 20.
    EXPECT_EQ(d.edit6->count(), 26);
    EXPECT_EQ(d.edit6->itemText(20), "20  - Arbeiter");
    EXPECT_EQ(d.Edit1->text(), "4");
    EXPECT_EQ(d.Edit2->text(), "2");
    EXPECT_TRUE(d.Edit4->isEnabled());
    EXPECT_FALSE(d.VariboxOut->isEnabled());
    // Before show, isVisible is false for every child; isVisibleTo tells whether the control would
    // appear once the dialog does.
    EXPECT_TRUE(d.Wertanzeige->isVisibleTo(&d));
    EXPECT_FALSE(d.Textanzeige->isVisibleTo(&d));
    EXPECT_TRUE(d.faktor->isVisibleTo(&d));
    EXPECT_FALSE(d.GroupBox5->isVisibleTo(&d));
    d.show();
    // The click goes to the left edge at half height, onto the tick mark. The default is the
    // widget's centre, which may lie beyond the label in a wide box and would then not toggle it.
    QTest::mouseClick(d.TextfeldBox, Qt::LeftButton, {}, QPoint(4, d.TextfeldBox->height() / 2));
    EXPECT_TRUE(d.werte().art);
    EXPECT_TRUE(d.Textanzeige->isVisible());
    EXPECT_FALSE(d.Wertanzeige->isVisible());
    // The tick has reached the working copy, but the field itself waits for OK.
    EXPECT_FALSE(m_feld.art);
}

TEST_F(EinAusgabeDialog, BarcodeTickDisablesOutputOnlyAndEnablesManualOff)
{
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    d.show();
    EXPECT_TRUE(d.NurAusgabeBox->isEnabled());
    EXPECT_FALSE(d.HandeingabeDisabledBox->isEnabled());
    EXPECT_EQ(d.BarcodeFeldBox->text(), "Eingabe über Barcodelesegerät");
    QTest::mouseClick(d.BarcodeFeldBox, Qt::LeftButton, {}, QPoint(4, d.BarcodeFeldBox->height() / 2));
    EXPECT_TRUE(d.BarcodeFeldBox->isChecked());
    EXPECT_FALSE(d.NurAusgabeBox->isEnabled());
    EXPECT_EQ(d.NurAusgabeBox->text(), "ausschließlich Ausgabefeld");
    EXPECT_TRUE(d.HandeingabeDisabledBox->isEnabled());
    EXPECT_EQ(d.HandeingabeDisabledBox->text(), "Handeingabe abgeschaltet");
}

TEST_F(EinAusgabeDialog, FactorOpensAsItsItemAndOkWithoutChangeKeepsTheRecord)
{
    struct Fall {
        const char *name;
        double faktor;
        int knopf;
    };
    // The buttons stand for fixed factors: id 2 is 0.1 and id 6 is 1000. A factor of 2 has no
    // button, so nothing is checked and the id is -1; OK must then keep the 2 instead of replacing
    // it with some button's value.
    for (const Fall &f : {Fall{"tenth", 0.1, 2}, Fall{"fromAnOldFile", 2, -1}, Fall{"thousand", 1000, 6}}) {
        SCOPED_TRACE(f.name);
        m_feld.faktor = f.faktor;
        const QString vorher = satz();
        TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
        EXPECT_EQ(d.faktorKnoepfe->checkedId(), f.knopf);
        // checkedButton is null when no button is checked, so the label is compared only for
        // factors that have one.
        if (f.knopf >= 0) {
            EXPECT_EQ(d.faktorKnoepfe->checkedButton()->text(), QStringLiteral("*") + QString::number(f.faktor));
        }
        d.ok();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(satz(), vorher);
        EXPECT_TRUE(m_meldungen.isEmpty());
    }
}

TEST_F(EinAusgabeDialog, OkWritesTheChoices)
{
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    d.show();
    // This tick turns on the separate write variable, without which the choice in VariboxOut would
    // not apply.
    QTest::mouseClick(d.CheckBox4, Qt::LeftButton, {}, QPoint(4, d.CheckBox4->height() / 2));
    d.VariboxIn->setCurrentIndex(2);
    d.VariboxOut->setCurrentIndex(1);
    d.Edit1->setText("3");
    d.Edit2->setText("0");
    d.faktorKnoepfe->button(5)->setChecked(true);
    d.edit6->setCurrentIndex(15);
    d.ok();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.InVarIdx, 4); // the first variable of that name
    EXPECT_EQ(m_feld.OutVarIdx, 9);
    EXPECT_TRUE(m_feld.OutVarEnable);
    // Three digits and no decimals give three places without a decimal point, and the width
    // follows as three characters of the font.
    EXPECT_EQ(m_feld.maske(), "###");
    EXPECT_EQ(m_feld.faktor, 100);
    EXPECT_EQ(m_feld.PasswortEbene, 15);
    EXPECT_EQ(m_feld.width, 3 * m_feld.fontbreite);

    // A second dialog opens on the field just written. As a text field its length comes from
    // Edit3, and the mask is made of "$" in place of "#".
    TDialogObjektEinAusgabe t(m_feld, nullptr, &m_variablen);
    t.show();
    QTest::mouseClick(t.TextfeldBox, Qt::LeftButton, {}, QPoint(4, t.TextfeldBox->height() / 2));
    t.Edit3->setText("12");
    t.ok();
    ASSERT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.maske(), QString(12, u'$'));
}

TEST_F(EinAusgabeDialog, DecimalsInTheLocaleFormat)
{
    // The locale must be set before the dialog is built, because the constructor already formats
    // the numbers. The destructor puts the old one back even if an assertion leaves the test
    // early.
    Gebietsschema deutsch(QLocale(QLocale::German, QLocale::Germany));
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    EXPECT_EQ(d.Edit7->text(), "0,10000000");
    EXPECT_EQ(d.Edit8->text(), "-3,00000000");
    EXPECT_EQ(d.Edit4->text(), "65535,00000000");
    d.Edit7->setText("2,5");
    d.Edit5->setText("-1,25");
    d.ok();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_feld.faktor_m, 2.5);
    EXPECT_EQ(m_feld.UnterGrenze, -1.25);
    // The record keeps the decimal point whatever the locale, so "2,5" in the dialog is stored as
    // 2.5 and project files stay the same across languages.
    EXPECT_TRUE(satz().contains(";2.5;-3;False;65535;-1.25;")) << satz().toStdString();
}

TEST_F(EinAusgabeDialog, BadEntriesWarnWithFocusAndKeepEverything)
{
    struct Fall {
        const char *name;
        const char *feld;
        const char *eingabe;
        const char *meldung;
    };
    // 256 is the first value above the limit of 255. "inf" can be parsed as a double, so it needs
    // a refusal of its own beyond the check for a number.
    const Fall faelle[] = {
        {"factorNotANumber", "Edit7", "abc", "[abc] ist eine ungültige Eingabe, bitte korrigieren"},
        {"offsetEmpty", "Edit8", "", "[] ist eine ungültige Eingabe, bitte korrigieren"},
        {"digitsAbove255", "Edit1", "256", "[256] ist eine ungültige Eingabe, bitte korrigieren"},
        {"decimalsNotANumber", "Edit2", "x", "[x] ist eine ungültige Eingabe, bitte korrigieren"},
        {"upperBoundEmpty", "Edit4", "", "[] ist eine ungültige Eingabe, bitte korrigieren"},
        {"lowerBoundInfinite", "Edit5", "inf", "[inf] ist eine ungültige Eingabe, bitte korrigieren"},
    };
    // Both flags make the tested fields usable: a hidden or disabled field could not take the
    // focus that is checked at the end.
    m_feld.RCEnabled = true;
    m_feld.skalliert = true;
    const QString vorher = satz();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_meldungen.clear();
        TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
        d.show();
        // The object name finds the field here and is compared with the focus below, so renaming a
        // widget breaks the table.
        auto *feld = d.findChild<QLineEdit *>(QString::fromLatin1(f.feld));
        ASSERT_TRUE(feld);
        feld->setText(QString::fromUtf8(f.eingabe));
        d.ok();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(satz(), vorher);
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.eingabe));
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), f.feld);
    }
}

TEST_F(EinAusgabeDialog, MissingVariablesWarnInOrder)
{
    struct Fall {
        const char *name;
        bool separat;
        bool ausgabe;
        int ein, aus;
        const char *meldung;
        const char *fokus;
    };
    // Without a separate write variable one choice serves both directions, and the warning names
    // both. With one, the read variable is checked first: when both are missing, only that warning
    // appears. An output field needs no write variable, so its row has an empty warning, which
    // marks an OK that succeeds.
    const Fall faelle[] = {
        {"noVariable", false, false, -1, 0, "keine gültige Schreib-,Lese-Variable angegeben! Bitte korrigieren.",
         "VariboxIn"},
        {"noReadVariable", true, false, -1, -1, "keine gültige Lese-Variable angegeben! Bitte korrigieren.",
         "VariboxIn"},
        {"noWriteVariable", true, false, 0, -1, "keine gültige Schreibe-Variable angegeben! Bitte korrigieren.",
         "VariboxOut"},
        {"outputNeedsOnlyTheRead", true, true, 0, -1, "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_meldungen.clear();
        // The flags are set before the snapshot and the dialog, because the record contains them
        // and the dialog takes its working values when built.
        m_feld.OutVarEnable = f.separat;
        m_feld.ausgabefeld = f.ausgabe;
        const QString vorher = satz();
        TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
        d.show();
        d.VariboxIn->setCurrentIndex(f.ein);
        d.VariboxOut->setCurrentIndex(f.aus);
        d.Edit1->setText("7");
        d.ok();
        if (!*f.meldung) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(m_meldungen.isEmpty());
            continue;
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(satz(), vorher);
        EXPECT_EQ(d.Edit1->text(), "7");
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), f.fokus);
    }
}

TEST_F(EinAusgabeDialog, NoProjectVariablesRefuseOk)
{
    // The dialog is given a pointer to this list, so the list is declared first and thereby
    // outlives it.
    const std::vector<std::unique_ptr<tVariable>> keine;
    TDialogObjektEinAusgabe d(m_feld, nullptr, &keine);
    d.show();
    d.ok();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"keine gültige Schreib-,Lese-Variable angegeben! Bitte korrigieren."});
}

TEST_F(EinAusgabeDialog, LeavingTheFactorWithTextWarnsAndReturns)
{
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    d.show();
    d.activateWindow();
    // Focus changes are delivered only in the active window; without this wait, leaving the field
    // would not set off the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The click switches to the scaling fields, so that Edit7 can be seen and take the focus.
    d.CheckBox6->click();
    d.Edit7->setFocus();
    d.Edit7->setText("1,2,3");
    d.Edit8->setFocus();
    // Exactly one warning is expected: putting the focus back into Edit7 must not set off the
    // check a second time.
    EXPECT_EQ(m_meldungen, QStringList{"[1,2,3] ist eine ungültige Eingabe, bitte korrigieren"});
    EXPECT_EQ(d.focusWidget(), d.Edit7);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(EinAusgabeDialog, CancelLeavesTheFieldUnchanged)
{
    const QString vorher = satz();
    TDialogObjektEinAusgabe d(m_feld, nullptr, &m_variablen);
    d.show();
    // Three flags and the factor are changed, so the working copy clearly differs from the field
    // when the dialog is cancelled.
    for (QCheckBox *box : {d.NurAusgabeBox, d.TextfeldBox, d.CheckBox6})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    d.Edit7->setText("9");
    QTest::mouseClick(d.abbruchKnopf(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);
}
