/*
 * Opens the editor's dialogs one at a time and checks that each comes up large enough to use. The
 * fixture starts a main window, triggers a new project and fills sample records with text. For
 * each test parameter, a factory points the matching global at a sample record or passes the
 * object to the constructor, then returns the dialog unshown. The test shows it and measures its
 * visible controls, line edits, toolbars and lists. The globals refer to records inside the
 * fixture, so the fixture clears them before those records are destroyed.
 */
#include "HauptFensterUmgebung.h"

#include "THauptFenster.h"

#include "TDialogAlarm.h"               // editor/model/dialogs
#include "TDialogBenutzer.h"            // editor/model/dialogs
#include "TDialogFunktionsTasten.h"     // editor/model/dialogs
#include "TDialogGrafikItem.h"          // editor/model/dialogs
#include "TDialogMeldung.h"             // editor/model/dialogs
#include "TDialogOptionenBearbeitung.h" // editor/model/dialogs
#include "TDialogOptionenDarstellung.h" // editor/model/dialogs
#include "TDialogOptionenProgramm.h"    // editor/model/dialogs
#include "TDialogSPSParameter.h"        // editor/model/dialogs
#include "TDialogSteuerung.h"           // editor/model/dialogs
#include "TDialogTaste.h"               // editor/model/dialogs
#include "TDialogTextliste.h"           // editor/model/dialogs
#include "TDialogTextlistenItem.h"      // editor/model/dialogs
#include "TDialogVariable.h"            // editor/model/dialogs
#include "tDialogGrafikliste.h"         // editor/model/dialogs
#include "tDialogTerminal.h"            // editor/model/dialogs

#include "TDialogFarbauswahl.h"         // editor/objects/dialogs
#include "TDialogOptionenBild.h"        // editor/objects/dialogs
#include "TDialogObjektText.h"         // editor/objects/dialogs
#include "TDialogSchalteigenschaften.h" // editor/objects/dialogs
#include "tDialogObjektDatum.h"        // editor/objects/dialogs
#include "tDialogObjektZeit.h"         // editor/objects/dialogs
#include "TDialogObjektBargraf.h"      // editor/objects/dialogs
#include "TDialogObjektPlotgraf.h"     // editor/objects/dialogs

#include "tBild.h"        // editor/objects
#include "tObjektDatum.h" // editor/objects
#include "tObjektText.h"  // editor/objects
#include "tObjektZeit.h"  // editor/objects
#include "tObjektBargraf.h"  // editor/objects
#include "tObjektPlotgraf.h" // editor/objects

#include "tAlarm.h"          // editor/model
#include "tBenutzer.h"       // editor/model
#include "tGrafikItem.h"     // editor/model
#include "tGrafikliste.h"    // editor/model
#include "tMeldung.h"        // editor/model
#include "tOberflaeche.h"    // editor/model
#include "tProjekt.h"        // editor/model
#include "tSteuerung.h"      // editor/model
#include "tTaste.h"          // editor/model
#include "tTerminal.h"       // editor/model
#include "tTextListenItem.h" // editor/model
#include "tTextliste.h"      // editor/model
#include "tVariable.h"       // editor/model

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A control the user works with; the parts of spin and combo boxes count
// as their box.
bool bedienelement(QWidget *w)
{
    // The line edit inside a spin box or editable combo box is a direct child of that box, so
    // looking at the parent is enough to leave it out.
    QWidget *eltern = w->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(eltern) || qobject_cast<QComboBox *>(eltern))
        return false;
    // Qt gives its internal helper widgets names with this prefix, for example the toolbar's
    // qt_toolbar_ext_button, which the test checks separately.
    if (w->objectName().startsWith(QStringLiteral("qt_")))
        return false;
    // Labels, frames and plain containers match none of these casts, so they are neither measured
    // nor counted.
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
        || qobject_cast<QAbstractItemView *>(w);
}

// Names a widget in failure messages; one without an object name is given by its class name, so a
// message is never left blank.
QString name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The record and options dialogs with sample records of a new project.
class DialogGroessenTest : public ::testing::TestWithParam<const char *> {
protected:
    DialogGroessenTest()
    {
        // A new project comes first, because the next line dereferences the current project and
        // the factory later takes its variables, users and lists.
        fenster.Neu1->trigger();
        tProjekt &p = *THauptFenster::projekt();
        textliste.ListenName = QStringLiteral("Betriebsarten");
        // The list needs at least one entry, since the TextlistenItem dialog edits the front one,
        // here "Hand".
        for (const char *t : {"Hand", "Automatik", "Einrichten"}) {
            auto item = std::make_unique<tTextListenItem>();
            item->TextString = QString::fromLatin1(t);
            textliste.TextItems.push_back(std::move(item));
        }
        grafikliste.Name = QStringLiteral("Ventile");
        grafikliste.breite = 32;
        grafikliste.hoehe = 32;
        // The entries stay at their defaults; the GrafikItem dialog takes the front one, so the
        // list must not be empty.
        for (int i = 0; i < 2; ++i)
            grafikliste.Items.push_back(std::make_unique<tGrafikItem>());
        // The sample texts are long on purpose of the width check: a line edit that holds one must
        // be wide enough to show it whole.
        bild.Bildname = QStringLiteral("Übersicht Förderstrecke Halle 2");
        alarm.AlarmText = QStringLiteral("Störung Antrieb Förderband 3: Motorschutzschalter ausgelöst");
        meldung.MeldeText = QStringLiteral("Anlage im Handbetrieb, Schutztür Station 4 offen");
        variable.VariablenName = QStringLiteral("Foerderband_3_Sollgeschwindigkeit");
        benutzer.Benutzername = QStringLiteral("Schichtleitung Nord");
        benutzer.Passwort = QStringLiteral("geheim123");
        taste.TastenName = QStringLiteral("Shift-S3");
        taste.FunkValue = QStringLiteral("Übersicht Förderstrecke Halle 2");
        // The project's own controller is preferred, then the first one of the workspace. If
        // neither exists the pointer stays null and is handed to the dialog like that.
        steuerung = p.Steuerung;
        if (!steuerung && !Oberflaeche->Steuerungen.empty())
            steuerung = Oberflaeche->Steuerungen.front().get();
        // Same choice as for the controller: the project's terminal, else the first of the
        // workspace, else null.
        terminal = p.Plattform;
        if (!terminal && !Oberflaeche->Terminals.empty())
            terminal = Oberflaeche->Terminals.front().get();
    }
    ~DialogGroessenTest() override
    {
        // The members are destroyed after this body, and the records go before the main window
        // because they are declared behind it. Clearing the globals here keeps the window's
        // teardown and the next test from finding pointers to dead records. A new global set in
        // the factory needs its reset here too.
        AktAlarm = nullptr;
        AktMeldung = nullptr;
        AktTextliste = nullptr;
        AktTextItem = nullptr;
        AktGrafikliste = nullptr;
        AktGrafikItem = nullptr;
        AktSteuerung = nullptr;
        AktTerminal = nullptr;
        TDialogTaste::AktTaste = nullptr;
        TDialogVariable::EditSatz = nullptr;
        TDialogOptionenBild::DlgBild = nullptr;
    }

    // Builds the dialog for one parameter name. The map holds functions, not dialogs, so only the
    // chosen entry runs and sets its globals. The global is set before the constructor runs, so
    // that the record is already there if the constructor reads it. The caller owns the result.
    std::unique_ptr<QDialog> dialog(const QString &art)
    {
        // The factory functions capture this reference and run before the method returns, so
        // capturing by reference holds.
        tProjekt &p = *THauptFenster::projekt();
        const std::map<QString, std::function<std::unique_ptr<QDialog>()>> fabrik = {
            {"Alarm", [&] { AktAlarm = &alarm; return std::make_unique<TDialogAlarm>(&fenster); }},
            {"Benutzer",
             [&] {
                 // This dialog gets its record through calls instead of a global; both happen
                 // before it is shown and measured.
                 auto d = std::make_unique<TDialogBenutzer>(&fenster, &p.Benutzer);
                 d->fuerBenutzer(nullptr);
                 d->vonBenutzer(benutzer);
                 return d;
             }},
            {"FunktionsTasten", [&] { return std::make_unique<TDialogFunktionsTasten>(&fenster); }},
            {"GrafikItem",
             [&] {
                 // An entry is edited together with its list, so both globals are set, and both
                 // belong to the same sample list.
                 AktGrafikliste = &grafikliste;
                 AktGrafikItem = grafikliste.Items.front().get();
                 return std::make_unique<TDialogGrafikItem>(&fenster);
             }},
            {"Grafikliste",
             [&] {
                 AktGrafikliste = &grafikliste;
                 return std::make_unique<tDialogGrafikliste>(&fenster, &p.Grafiklisten);
             }},
            {"Meldung", [&] { AktMeldung = &meldung; return std::make_unique<TDialogMeldung>(&fenster, &p.meldungen); }},
            {"OptionenBearbeitung", [&] { return std::make_unique<TDialogOptionenBearbeitung>(&fenster); }},
            {"OptionenDarstellung", [&] { return std::make_unique<TDialogOptionenDarstellung>(&fenster); }},
            {"OptionenProgramm", [&] { return std::make_unique<TDialogOptionenProgramm>(&fenster); }},
            {"SPSParameter", [&] { return std::make_unique<TDialogSPSParameter>(&fenster); }},
            {"Steuerung", [&] { AktSteuerung = steuerung; return std::make_unique<TDialogSteuerung>(&fenster); }},
            {"Taste", [&] { TDialogTaste::AktTaste = &taste; return std::make_unique<TDialogTaste>(&fenster); }},
            {"Terminal", [&] { AktTerminal = terminal; return std::make_unique<tDialogTerminal>(&fenster); }},
            {"Textliste", [&] { AktTextliste = &textliste; return std::make_unique<TDialogTextliste>(&fenster); }},
            {"TextlistenItem",
             [&] {
                 // List and entry are set as a pair here too, the entry being the front one of
                 // that list.
                 AktTextliste = &textliste;
                 AktTextItem = textliste.TextItems.front().get();
                 return std::make_unique<TDialogTextlistenItem>(&fenster);
             }},
            {"Variable",
             [&] { TDialogVariable::EditSatz = &variable; return std::make_unique<TDialogVariable>(&fenster); }},
            {"Farbauswahl", [&] { return std::make_unique<TDialogFarbauswahl>(&fenster); }},
            {"OptionenBild",
             [&] { TDialogOptionenBild::DlgBild = &bild; return std::make_unique<TDialogOptionenBild>(&fenster); }},
            {"Schalteigenschaften",
             [&] { return std::make_unique<TDialogSchalteigenschaften>(&fenster, &p.variablen); }},
            {"ObjektText", [&] { return std::make_unique<TDialogObjektText>(text, &fenster); }},
            {"ObjektDatum", [&] { return std::make_unique<tDialogObjektDatum>(datum, &fenster); }},
            {"ObjektZeit", [&] { return std::make_unique<tDialogObjektZeit>(zeit, &fenster, true); }},
            {"ObjektBargraf", [&] { return std::make_unique<TDialogObjektBargraf>(bargraf, &fenster, &p.variablen); }},
            {"ObjektPlotgraf",
             [&] { return std::make_unique<TDialogObjektPlotgraf>(plotgraf, &fenster, &p.variablen); }},
        };
        // An unknown name makes at() throw, which fails the test instead of passing with no
        // dialog.
        return fabrik.at(art)();
    }

    // Declared before the window, so it is set up first and torn down last.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    tAlarm alarm;
    tMeldung meldung;
    tBenutzer benutzer;
    tTextliste textliste;
    tGrafikliste grafikliste;
    tTaste taste;
    tVariable variable;
    tBild bild;
    tObjektText text;
    tObjektDatum datum;
    tObjektZeit zeit;
    tObjektBargraf bargraf;
    tObjektPlotgraf plotgraf;
    // Borrowed from the project or the workspace, never deleted here.
    tSteuerung *steuerung = nullptr;
    tTerminal *terminal = nullptr;
};

TEST_P(DialogGroessenTest, OpensLargeEnoughForAllItsControls)
{
    // The dialog is a local of the test body, so it is gone before the fixture's destructor clears
    // the globals and the records die.
    std::unique_ptr<QDialog> d = dialog(QString::fromLatin1(GetParam()));
    d->show();
    // Sizes and positions are measured only on a window that is really on screen; without it the
    // rest of the test is abandoned.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    // Handles events still pending, such as layout requests, before geometry is read.
    QApplication::processEvents();
    // The dialog must not pass by simply growing: 1280 by 1024 is the upper limit.
    EXPECT_LE(d->width(), 1280);
    EXPECT_LE(d->height(), 1024);
    const QRect innen = d->rect();
    int gesehen = 0;
    for (QWidget *w : d->findChildren<QWidget *>()) {
        // Skips widgets in windows of their own, such as a combo box's popup, and those hidden
        // within the dialog, for example on a tab page that is not in front.
        if (w->window() != d.get() || !w->isVisibleTo(d.get()) || !bedienelement(w))
            continue;
        ++gesehen;
        // A control's own position is relative to its parent, so it is mapped to the dialog first.
        // In a dialog 400 wide, a control at x 350 with width 60 reaches column 409 and fails.
        const QRect lage(w->mapTo(d.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(innen.contains(lage)) << name(w).toStdString() << " at " << lage.x() << "," << lage.y() << " "
                                          << lage.width() << "x" << lage.height() << " outside " << innen.width()
                                          << "x" << innen.height();
        if (auto *feld = qobject_cast<QLineEdit *>(w)) {
            // The longer one is picked by number of characters, not by pixels; at equal length the
            // placeholder is taken.
            const QString laengster =
                feld->text().size() > feld->placeholderText().size() ? feld->text() : feld->placeholderText();
            // A text 200 pixels wide needs a field of at least 208.
            EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(laengster) + 8)
                << name(w).toStdString() << " \"" << laengster.toStdString() << "\"";
        }
    }
    // At least three controls must have been measured, so that an empty dialog, or a filter that
    // skips everything, cannot pass.
    EXPECT_GT(gesehen, 2);
    for (QToolBar *leiste : d->findChildren<QToolBar *>()) {
        // Qt shows this button when a toolbar is too narrow for its actions; a toolbar without one
        // passes.
        auto *ueberlauf = leiste->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!ueberlauf || !ueberlauf->isVisible()) << name(leiste).toStdString();
    }
    // Choice lists show whole names without sideways scrolling.
    for (QListWidget *liste : d->findChildren<QListWidget *>()) {
        // Hidden lists are left out; a scroll bar maximum of 0 means that nothing extends past the
        // visible width.
        if (liste->isVisibleTo(d.get())) {
            EXPECT_EQ(liste->horizontalScrollBar()->maximum(), 0) << name(liste).toStdString();
        }
    }
}

// Each name must be a key of the factory map. It also becomes the test's name suffix, as in
// ".../Alarm", so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialoge, DialogGroessenTest,
                         ::testing::Values("Alarm", "Benutzer", "FunktionsTasten", "GrafikItem", "Grafikliste",
                                           "Meldung", "OptionenBearbeitung", "OptionenDarstellung", "OptionenProgramm",
                                           "SPSParameter", "Steuerung", "Taste", "Terminal", "Textliste",
                                           "TextlistenItem", "Variable", "Farbauswahl", "OptionenBild",
                                           "Schalteigenschaften", "ObjektText", "ObjektDatum", "ObjektZeit",
                                           "ObjektBargraf", "ObjektPlotgraf"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
