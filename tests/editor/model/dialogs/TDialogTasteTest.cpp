/*
 * Drives the dialog that assigns a function to a key. The dialog finds its key through the static
 * pointer AktTaste and its pictures and variables through the project bound by ProjektBezug, so
 * both must be set before it is constructed. Clicking a function box changes the dialog's own
 * FunkCode and enables the controls that function uses. Button_OK checks the choice and only then
 * writes it to the key. The key's project record serves as proof that nothing was written too
 * early.
 */
#include "TDialogTaste.h"

#include "../Meldungen.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DialogTasteTest : public ::testing::Test {
protected:
    DialogTasteTest()
    {
        // The order fixes the indexes used below: Start is 0, Anlage is 1 and Pumpen is 2. Among
        // the variables, Zaehler is 0 and Motor is 1.
        for (const char *name : {"Start", "Anlage", "Pumpen"}) {
            m_projekt.Bilder.push_back(std::make_unique<tBildBasis>());
            m_projekt.Bilder.back()->Bildname = QString::fromUtf8(name);
        }
        for (const char *name : {"Zaehler", "Motor"})
            m_projekt.variablen.push_back(std::make_unique<tVariable>(QString::fromUtf8(name)));
        m_taste.TastenName = QStringLiteral("Shift-F3");
        m_taste.TastenCode = 35;
        TDialogTaste::AktTaste = &m_taste;
    }
    // AktTaste is static and would otherwise still point to m_taste after the fixture is gone.
    ~DialogTasteTest() override { TDialogTaste::AktTaste = nullptr; }

    QString satz() const { return m_taste.projektSatz(); }

    tProjekt m_projekt;
    // Declared after m_projekt, so the binding is created once the project exists and ends before
    // the project is destroyed.
    ProjektBezug m_bezug{&m_projekt};
    tTaste m_taste;
    Meldungen m_meldungen;
};

TEST_F(DialogTasteTest, OpensWithTheKeysValues)
{
    m_taste.FunkCode = tTaste::FunkWertErhoehen;
    m_taste.FunkValue = QStringLiteral("Motor");
    m_taste.FunkMinMaxEnabled = true;
    m_taste.FunkCountMin = -10;
    m_taste.FunkCountMax = 90;
    m_taste.FunkCountStep = 5;
    m_taste.PWEbeneEnabled = true;
    m_taste.PasswortEbene = 10;
    // The constructor already fills the controls. The key's values must be set before this line,
    // and the dialog need not be shown.
    TDialogTaste d;
    EXPECT_EQ(d.Seiten->tabText(0), "Taste [Shift-F3]");
    EXPECT_EQ(d.PicBox->count(), 3);
    EXPECT_EQ(d.VarBox->count(), 2);
    EXPECT_EQ(d.VarBox->currentText(), "Motor");
    // FunkValue holds a variable name here, which matches no picture, so the picture list stays
    // without a choice.
    EXPECT_EQ(d.PicBox->currentIndex(), -1);
    EXPECT_EQ(d.FunktionBox->count(), 12);
    EXPECT_EQ(d.FunktionBox->itemText(9), "Runtime verlassen");
    EXPECT_EQ(d.PWLevel->count(), 26);
    EXPECT_EQ(d.PWLevel->currentText(), "10 - Meister");
    EXPECT_TRUE(d.FuncStepup->isChecked());
    EXPECT_FALSE(d.FuncOhne->isChecked());
    EXPECT_EQ(d.CountMin->value(), -10);
    EXPECT_EQ(d.CountMax->value(), 90);
    EXPECT_EQ(d.CountStep->value(), 5);
    EXPECT_EQ(d.Button_OK->text(), "Überhehmen");
    EXPECT_EQ(d.FuncCallPicture->text(), "Bildaufruf");
}

TEST_F(DialogTasteTest, TheViewEnablesWhatTheCodeUses)
{
    TDialogTaste d;
    d.FuncBitSet->click();
    EXPECT_TRUE(d.FuncBitSet->isChecked());
    EXPECT_TRUE(d.VarBox->isEnabled());
    EXPECT_FALSE(d.PicBox->isEnabled());
    EXPECT_FALSE(d.CountStep->isEnabled());
    EXPECT_FALSE(d.MinMaxCheck->isEnabled());
    EXPECT_FALSE(d.CountMin->isEnabled());
    EXPECT_FALSE(d.Einrastfunktion->isEnabled());

    d.FuncStepup->click();
    // The function boxes are check boxes but exclude one another, so choosing one clears the
    // previous one.
    EXPECT_FALSE(d.FuncBitSet->isChecked());
    EXPECT_TRUE(d.CountStep->isEnabled());
    EXPECT_TRUE(d.MinMaxCheck->isEnabled());
    // The limits need two conditions, a counting function and a ticked MinMaxCheck. The first
    // alone enables only the step and the check box itself.
    EXPECT_FALSE(d.CountMin->isEnabled());
    d.MinMaxCheck->click();
    EXPECT_TRUE(d.CountMin->isEnabled());
    EXPECT_TRUE(d.CountStop->isEnabled());

    d.FuncStatus->click();
    EXPECT_TRUE(d.Einrastfunktion->isEnabled());
    // The function has changed to one without limits, so they are disabled again even though
    // MinMaxCheck was ticked before.
    EXPECT_FALSE(d.CountMin->isEnabled());

    d.FuncSonder->click();
    EXPECT_TRUE(d.FunktionBox->isEnabled());
    EXPECT_FALSE(d.VarBox->isEnabled());

    EXPECT_FALSE(d.PWLevel->isEnabled());
    d.PWEnabled->click();
    EXPECT_TRUE(d.PWLevel->isEnabled());
    EXPECT_TRUE(d.Label31->isEnabled());

    // A check box clicked again stays the choice.
    d.FuncSonder->click();
    // A second click would normally clear a check box. The dialog has to set it again, or no
    // function would be chosen while FunkCode still named one.
    EXPECT_TRUE(d.FuncSonder->isChecked());
    EXPECT_EQ(d.FunkCode, tTaste::FunkSonder);
}

TEST_F(DialogTasteTest, OkWritesTheChosenFunction)
{
    TDialogTaste d;
    d.FuncSonder->click();
    d.FunktionBox->setCurrentIndex(9);
    d.PWEnabled->click();
    d.PWLevel->setCurrentIndex(5);
    d.Button_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_taste.FunkCode, tTaste::FunkSonder);
    // FunkValue is text whatever the function. For a special function it holds the list index,
    // "9", which referenz() turns back into the number 9.
    EXPECT_EQ(m_taste.FunkValue, "9");
    EXPECT_TRUE(m_taste.PWEbeneEnabled);
    EXPECT_EQ(m_taste.PasswortEbene, 5);
    EXPECT_EQ(m_taste.referenz(m_projekt), 9);
}

TEST_F(DialogTasteTest, ASpecialFunctionWithoutChoiceIsStoredAsMinusOne)
{
    TDialogTaste d;
    d.FuncSonder->click();
    // Nothing was picked in FunktionBox, so its index is -1. Unlike a missing picture or variable,
    // this is stored without a message.
    d.Button_OK->click();
    EXPECT_EQ(m_taste.FunkValue, "-1");
}

TEST_F(DialogTasteTest, OkWritesThePictureAndTheVariable)
{
    {
        // Each dialog has its own block, so the second one is built from the key that the first
        // one has already changed.
        TDialogTaste d;
        d.FuncCallPicture->click();
        d.PicBox->setCurrentIndex(2);
        d.Button_OK->click();
        EXPECT_EQ(m_taste.FunkValue, "Pumpen");
        EXPECT_EQ(m_taste.FunkCode, tTaste::FunkBildaufruf);
    }
    {
        TDialogTaste d;
        d.FuncStepDown->click();
        d.VarBox->setCurrentIndex(0);
        d.CountStep->setValue(4);
        d.Button_OK->click();
        EXPECT_EQ(m_taste.FunkValue, "Zaehler");
        EXPECT_EQ(m_taste.FunkCountStep, 4);
    }
}

TEST_F(DialogTasteTest, AMissingPictureOrVariableKeepsTheDialogOpen)
{
    const QString vorher = satz();
    TDialogTaste d;
    d.FuncCallPicture->click();
    d.Button_OK->click();
    // The same dialog is still open after the first refusal. Switching to a bit function makes the
    // second OK check the variable instead of the picture, which yields the second message.
    d.FuncBitRes->click();
    d.Button_OK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_meldungen.texte(), (QStringList{"Taste hat ungültigen Bildaufruf !#Bitte korrigieren.",
                                                "Taste hat ungültige Variablenzuweisung !#Bitte korrigieren."}));
    EXPECT_EQ(m_meldungen.liste[0].art, MsgFehler);
    EXPECT_EQ(satz(), vorher);
}

TEST_F(DialogTasteTest, CancelChangesNothing)
{
    m_taste.FunkCode = tTaste::FunkBitSetzen;
    m_taste.FunkValue = QStringLiteral("Motor");
    // The record is taken after the key has its values, so it describes the state that Cancel must
    // preserve.
    const QString vorher = satz();
    TDialogTaste d;
    d.FuncStepup->click();
    d.VarBox->setCurrentIndex(0);
    d.CountStep->setValue(9);
    d.PWEnabled->click();
    d.Button_Cancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);
}

TEST_F(DialogTasteTest, AnOlderPictureCallPresetsItsPictureAndChangesTheKeyOnlyOnOk)
{
    // Loading this older record makes the dialog offer Anlage, the second of the three pictures,
    // although the record does not contain that name.
    ASSERT_TRUE(m_taste.V7LoadFromProjekt(R"(-Key(35;2;"alt"))", {}));
    const QString vorher = satz();
    {
        TDialogTaste d;
        EXPECT_EQ(d.PicBox->currentText(), "Anlage");
        // The preset lives in the list box only. If the constructor wrote the name to the key, a
        // later Cancel could not undo it.
        EXPECT_EQ(satz(), vorher);
        d.Button_Cancel->click();
        EXPECT_EQ(satz(), vorher);
    }
    {
        TDialogTaste d;
        d.Button_OK->click();
        // OK replaces the old reference by the picture's name, even if the user has changed
        // nothing.
        EXPECT_EQ(m_taste.FunkValue, "Anlage");
    }
}

TEST_F(DialogTasteTest, AnyOtherKeyIsNotTouchedByItsOldPictureNumber)
{
    m_taste.FunkCode = tTaste::FunkBitSetzen;
    m_taste.FunkValue = QStringLiteral("Motor");
    // An old picture number counts for picture calls only. This key sets a bit, so the number must
    // neither preselect a picture nor replace "Motor" on OK.
    m_taste.OldBildNum = 1;
    TDialogTaste d;
    EXPECT_EQ(d.PicBox->currentIndex(), -1);
    d.Button_OK->click();
    EXPECT_EQ(m_taste.FunkValue, "Motor");
}

} // namespace
