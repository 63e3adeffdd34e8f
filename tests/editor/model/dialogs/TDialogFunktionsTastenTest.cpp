/*
 * Tests the dialog that lists the function keys of a terminal together with what each one does.
 * Two sources meet in it: the static working list Funktionstasten holds the keys with their
 * functions, and the key field of the project's terminal decides which of them get a row. Row
 * numbers and list positions therefore differ, and eintrag translates a row into a position. The
 * key dialog opened from here edits the working entry directly, after which the row is refreshed.
 * One test grabs the painted list to make sure the selected row stays readable.
 */
#include "TDialogFunktionsTasten.h"

#include "../Meldungen.h"
#include "BeimDialog.h"
#include "TDialogTaste.h"
#include "tProjekt.h"
#include "tTaste.h"
#include "tTastenfeld.h"
#include "tTerminal.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A project whose terminal has the keys given; the working list holds
// F1, F2, Shift-F1, Ctrl-F1, Alt-F1 and S1 with their codes.
class DialogFunktionsTastenTest : public ::testing::Test {
protected:
    // The terminal starts without physical keys, so a test has to add some with physischeTaste
    // before it builds a dialog that should show rows.
    DialogFunktionsTastenTest()
    {
        m_projekt.Plattform = &m_terminal;
        const std::pair<const char *, uint16_t> tasten[] = {{"F1", 1},       {"F2", 2},      {"Shift-F1", 13},
                                                            {"Ctrl-F1", 25}, {"Alt-F1", 37}, {"S1", 129}};
        for (const auto &[name, code] : tasten) {
            auto t = std::make_unique<tTaste>();
            t->TastenName = QString::fromLatin1(name);
            t->TastenCode = code;
            TDialogFunktionsTasten::Funktionstasten.push_back(std::move(t));
        }
    }
    // The list is static and outlives the fixture. Entries left in it would stand before those of
    // the next test and shift the positions used there.
    ~DialogFunktionsTastenTest() override { TDialogFunktionsTasten::Funktionstasten.clear(); }

    // Adds one physical key with the codes it sends on its four levels; 0 stands for a level
    // without a code.
    void physischeTaste(uint16_t e1, uint16_t e2, uint16_t e3, uint16_t e4)
    {
        tTastenfeld feld;
        feld.ebene1nummer = e1;
        feld.ebene2nummer = e2;
        feld.ebene3nummer = e3;
        feld.ebene4nummer = e4;
        m_terminal.tastenfeld.push_back(feld);
    }
    // Takes a position in the working list, not a row: 0 is F1, 1 is F2 and 2 is Shift-F1.
    tTaste &taste(size_t nr) { return *TDialogFunktionsTasten::Funktionstasten[nr]; }
    static QStringList zeilen(const TDialogFunktionsTasten &d)
    {
        QStringList z;
        for (int i = 0; i < d.BildTastenliste->topLevelItemCount(); ++i)
            z << d.BildTastenliste->topLevelItem(i)->text(0) + u'|' + d.BildTastenliste->topLevelItem(i)->text(1);
        return z;
    }

    tTerminal m_terminal;
    tProjekt m_projekt;
    ProjektBezug m_bezug{&m_projekt};
    Meldungen m_meldungen;
};

TEST_F(DialogFunktionsTastenTest, ListsTheKeysTheTerminalProducesOnAnyLevel)
{
    physischeTaste(1, 13, 25, 37);
    TDialogFunktionsTasten d;
    // F2 and S1 are in the working list too, but no physical key sends 2 or 129, so they get no
    // row.
    EXPECT_EQ(zeilen(d), (QStringList{"F1|ohne Funktion", "Shift-F1|ohne Funktion", "Ctrl-F1|ohne Funktion",
                                      "Alt-F1|ohne Funktion"}));
    // Row 1 is Shift-F1, which sits at position 2 of the working list because F2 before it has no
    // row.
    EXPECT_EQ(d.eintrag(1), 2);
    EXPECT_EQ(d.BildTastenliste->headerItem()->text(0), QStringLiteral("Taste"));
    EXPECT_EQ(d.BildTastenliste->headerItem()->text(1), QStringLiteral("Funktion"));
}

TEST_F(DialogFunktionsTastenTest, ACodeOfTwoPhysicalKeysGivesTwoRows)
{
    physischeTaste(2, 0, 0, 0);
    physischeTaste(129, 2, 0, 0);
    TDialogFunktionsTasten d;
    // Rows follow the working list, not the key field. Going by physical keys, the order would
    // have been F2, S1, F2.
    EXPECT_EQ(zeilen(d), (QStringList{"F2|ohne Funktion", "F2|ohne Funktion", "S1|ohne Funktion"}));
}

TEST_F(DialogFunktionsTastenTest, TerminalWithoutKeysOrProjectWithoutTerminalGivesAnEmptyList)
{
    {
        TDialogFunktionsTasten d;
        EXPECT_EQ(d.BildTastenliste->topLevelItemCount(), 0);
    }
    physischeTaste(1, 13, 25, 37);
    // The terminal has a key by now, so the empty list can only come from the missing link between
    // project and terminal.
    m_projekt.Plattform = nullptr;
    TDialogFunktionsTasten d;
    EXPECT_EQ(d.BildTastenliste->topLevelItemCount(), 0);
}

// One function code with its value and the text expected for it. The name becomes part of the test
// name, so it has to be unique and made of letters and digits.
struct FunktionsFall {
    const char *name;
    int32_t code;
    const char *wert;
    const char *text;
};

class FunktionsTextTest : public DialogFunktionsTastenTest, public ::testing::WithParamInterface<FunktionsFall> {};

TEST_P(FunktionsTextTest, TextOfTheKeyFunction)
{
    // The text function is static and reads the working list by position, so no dialog or physical
    // key is needed.
    taste(0).FunkCode = GetParam().code;
    taste(0).FunkValue = QString::fromUtf8(GetParam().wert);
    EXPECT_EQ(TDialogFunktionsTasten::getTastenFuntionText(0), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FunktionsTextTest,
    ::testing::Values(FunktionsFall{"Ohne", 0, "", "ohne Funktion"}, FunktionsFall{"Zwei", 2, "x", "ohne Funktion"},
                      FunktionsFall{"Bild", 1, "Start", "Bildaufruf [Start]"},
                      FunktionsFall{"BitSetzen", 3, "Motor", "Bit setzen [Motor]"},
                      FunktionsFall{"BitZurueck", 4, "Motor", "Bit zurücksetzen [Motor]"},
                      FunktionsFall{"Umschalten", 5, "M", "Bit Umschaltung [M]"},
                      FunktionsFall{"Erhoehen", 6, "M", "Wert erhöhen [M]"},
                      FunktionsFall{"Verringern", 7, "M", "Wert verringern [M]"},
                      FunktionsFall{"Status", 8, "M", "Status übertragen [M]"},
                      FunktionsFall{"Herunterfahren", 9, "10", "Sonderfunktion [System herunterfahren]"},
                      FunktionsFall{"KeineZahl", 9, "abc", "Sonderfunktion [Benutzer anmelden]"},
                      FunktionsFall{"ZuGross", 9, "12", "Sonderfunktion []"},
                      FunktionsFall{"Negativ", 9, "-1", "Sonderfunktion []"},
                      FunktionsFall{"Unbekannt", 42, "", "???"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DialogFunktionsTastenTest, NoEntryGivesNoText)
{
    // The fixture holds six keys, so 6 is the first position past the end.
    EXPECT_EQ(TDialogFunktionsTasten::getTastenFuntionText(6), QString());
    EXPECT_EQ(TDialogFunktionsTasten::getTastenFuntionText(-1), QString());
}

TEST_F(DialogFunktionsTastenTest, KeyDialogEditsTheWorkingEntryOfTheSelectedRow)
{
    physischeTaste(1, 13, 25, 37);
    taste(2).FunkCode = tTaste::FunkSonder;
    taste(2).FunkValue = QStringLiteral("10");
    TDialogFunktionsTasten d;
    d.BildTastenliste->setCurrentItem(d.BildTastenliste->topLevelItem(1));
    // Has to be set up before the click, because the click does not return until the key dialog
    // has closed.
    beimDialog<TDialogTaste>([](TDialogTaste &k) {
        k.FuncOhne->click();
        k.Button_OK->click();
    });
    d.Button_KeyEdit->click();
    EXPECT_EQ(taste(2).FunkCode, tTaste::FunkOhne);
    EXPECT_EQ(d.BildTastenliste->topLevelItem(1)->text(1), QStringLiteral("ohne Funktion"));
    // The pointer to the edited key must not stay set once the key dialog is gone.
    EXPECT_EQ(TDialogTaste::AktTaste, nullptr);

    // The entry is changed behind the dialog's back, so its row is out of date. A cancelled key
    // dialog must not refresh it, which is why the old text is expected below.
    taste(2).FunkCode = tTaste::FunkBildaufruf;
    beimDialog<TDialogTaste>([](TDialogTaste &k) { k.Button_Cancel->click(); });
    d.Button_KeyEdit->click();
    EXPECT_EQ(d.BildTastenliste->topLevelItem(1)->text(1), QStringLiteral("ohne Funktion"));

    // No handler waits for a key dialog this time; if one opened, nothing would close it and the
    // test would hang.
    d.BildTastenliste->setCurrentItem(nullptr);
    d.Button_KeyEdit->click(); // no row: no key dialog
    EXPECT_EQ(taste(2).FunkCode, tTaste::FunkBildaufruf);
}

// Pixels of a row that stand out from its ground (the colour at its right
// end, where no text is), so a row whose text is drawn has many.
int schrift(const QImage &bild, const QRect &zeile)
{
    const QColor grund = bild.pixelColor(zeile.right() - 2, zeile.center().y());
    int anzahl = 0;
    // The two outermost rows at the top and at the bottom are left out, so a line drawn along the
    // edge does not count as text. A pixel adds 1 if its lightness, on a scale of 0 to 255, is
    // more than 90 away from the ground.
    for (int y = zeile.top() + 2; y < zeile.bottom() - 1; ++y)
        for (int x = zeile.left(); x < zeile.right(); ++x)
            anzahl += std::abs(bild.pixelColor(x, y).lightness() - grund.lightness()) > 90;
    return anzahl;
}

TEST_F(DialogFunktionsTastenTest, TheSelectedRowShowsItsKeyAndFunction)
{
    physischeTaste(1, 13, 25, 37);
    TDialogFunktionsTasten d;
    // Cell rectangles and painted text are only meaningful once the list has been shown and laid
    // out.
    d.show();
    QTreeWidget &liste = *d.BildTastenliste;
    liste.setCurrentItem(liste.topLevelItem(1));
    // A style may paint the selection differently with and without focus, so the text has to stand
    // out in both states.
    for (bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv ? "focused" : "not focused");
        if (aktiv)
            liste.setFocus();
        else
            liste.clearFocus();
        // Grabs the viewport and not the whole list, because item rectangles and column positions
        // are given in viewport coordinates.
        const QImage bild = liste.viewport()->grab().toImage();
        for (int spalte : {0, 1}) {
            // Cuts the row's rectangle down to the strip of one column, so that key and function
            // are judged separately.
            const auto zelle = [&](int zeile) {
                return liste.visualItemRect(liste.topLevelItem(zeile)).intersected(
                    QRect(liste.header()->sectionViewportPosition(spalte), 0, liste.header()->sectionSize(spalte),
                          bild.height()));
            };
            const int gewaehlt = schrift(bild, zelle(1)), andere = schrift(bild, zelle(0));
            EXPECT_GT(andere, 0) << spalte;
            // Row 0 is not selected and serves as the measure. The texts differ in length and
            // colour, so half its count is enough; text that vanished into the selection would
            // come out near zero.
            EXPECT_GE(gewaehlt, andere / 2) << "column " << spalte << ": " << gewaehlt << " against " << andere;
        }
    }
}

TEST_F(DialogFunktionsTastenTest, ButtonsAndKeysEndTheDialog)
{
    {
        TDialogFunktionsTasten d;
        // Each handler is set up before exec, which blocks until the dialog ends. The same dialog
        // is run twice to show that the second result replaces the first.
        beimDialog<TDialogFunktionsTasten>([](TDialogFunktionsTasten &f) { f.Button_OK->click(); });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        beimDialog<TDialogFunktionsTasten>([](TDialogFunktionsTasten &f) { f.Button_Cancel->click(); });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
    }
    for (auto [taste, ergebnis] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        TDialogFunktionsTasten d;
        // The key is copied in the capture, as a structured binding cannot be captured by name in
        // C++17.
        beimDialog<TDialogFunktionsTasten>([taste = taste](TDialogFunktionsTasten &f) { QTest::keyClick(&f, taste); });
        EXPECT_EQ(d.exec(), ergebnis);
    }
}

} // namespace
