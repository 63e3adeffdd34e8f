/*
 * Drives the table pages for alarms, variables, text lists, graphic lists, messages and users
 * inside a real main window. A command is checked in several places: the project's own list, the
 * page's table model, the changed flag, the messages shown and the text of the saved file. Dialogs
 * and questions are modal, so a test registers the dialog handler or puts the answer into
 * umgebung.antworten before it triggers the command. Tests that fill the project directly call
 * show_projekt before they select rows, so that the tables show the new entries.
 */
#include "HauptFensterUmgebung.h"

#include "AlarmSeite.h"
#include "BenutzerSeite.h"
#include "GrafiklistenSeite.h"
#include "MeldungenSeite.h"
#include "THauptFenster.h"
#include "TabellenSeiten.h"
#include "TextlistenSeite.h"
#include "VariablenSeite.h"

#include "tBild.h"        // editor/objects
#include "tGrafikobjekt.h" // editor/objects

#include "tAlarm.h"                      // editor/model
#include "tBenutzer.h"                   // editor/model
#include "tGrafikliste.h"                // editor/model
#include "tMeldung.h"                    // editor/model
#include "tProjekt.h"                    // editor/model
#include "tTaste.h"                      // editor/model
#include "tTextliste.h"                  // editor/model
#include "tVariable.h"                   // editor/model
#include "dialogs/TDialogAlarm.h"        // editor/model
#include "dialogs/TDialogBenutzer.h"     // editor/model
#include "dialogs/TDialogMeldung.h"      // editor/model
#include "dialogs/TDialogTextliste.h"    // editor/model
#include "dialogs/TDialogVariable.h"     // editor/model
#include "dialogs/tDialogGrafikliste.h"  // editor/model

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An object that says it uses what the test names.
class Nutzer : public tGrafikobjekt {
public:
    // -1 matches none of the numbers used in these tests, so an object holds only what a test
    // sets.
    int32_t variable = -1, textliste = -1;
    QString grafikliste;
    bool VariableUsed(int32_t nr) override { return nr == variable; }
    bool TextListUsed(int32_t nr) override { return nr == textliste; }
    // The check for an empty name keeps an object without a graphic list from claiming a list
    // whose name is empty.
    bool GrafikListUsed(const QString &name) override { return !grafikliste.isEmpty() && name == grafikliste; }
};

// D has to be named at the call, because it cannot be deduced from a lambda passed as
// std::function. fuellen is copied into the handler, as this function returns before the dialog
// opens; locals that a test captures by reference must still exist when the command runs.
template <typename D>
void dialogOk(std::function<void(D &)> fuellen)
{
    beimDialog<D>([fuellen](D &d) {
        fuellen(d);
        d.ok();
    });
}

// Leaves the dialog by reject(), for checking what a cancelled command does to the list and the
// changed flag.
template <typename D>
void dialogAbbruch()
{
    beimDialog<D>([](D &d) { d.reject(); });
}

class TabellenSeitenTest : public ::testing::Test {
protected:
    // Saves the project to a file and gives its text.
    QString gespeichert()
    {
        // The same file is used on each call, so a later save replaces the earlier text. A test
        // can therefore check after a deletion that an entry has gone from the file.
        projekt().filename = umgebung.projekte.file(QStringLiteral("Seiten.qvx"));
        EXPECT_TRUE(fenster.TB_SaveClick());
        // Saving must clear the changed flag.
        EXPECT_FALSE(projekt().veraendert);
        return QString::fromUtf8(umgebung.projekte.read(QStringLiteral("Seiten.qvx")));
    }
    // Runs the command and checks that it marks the project changed.
    void aendert(QAction *befehl)
    {
        // Reset first, so that a flag left over from an earlier step cannot satisfy the check.
        projekt().veraendert = false;
        befehl->trigger();
        EXPECT_TRUE(projekt().veraendert) << befehl->objectName().toStdString();
    }
    // Passes true with the first row and false with the others: {0, 1, 2} becomes (0, true), (1,
    // false), (2, false). The deletion tests rely on all the rows being selected together
    // afterwards.
    void auswaehlen(ListenSeite &seite, std::initializer_list<int> zeilen)
    {
        bool erste = true;
        for (int z : zeilen) {
            seite.auswaehlen(z, erste);
            erste = false;
        }
    }
    // Hands the object to a new picture and the picture to the project, which owns both from then
    // on. The returned reference is valid only as long as the project keeps the picture. The name
    // "Haupt" turns up again in the refusal messages that the tests compare.
    tBild &bildMit(std::unique_ptr<Nutzer> objekt)
    {
        auto bild = std::make_unique<tBild>();
        bild->Bildname = QStringLiteral("Haupt");
        bild->bildobjekte.push_back(std::move(objekt));
        projekt().Bilder.push_back(std::move(bild));
        return static_cast<tBild &>(*projekt().Bilder.back());
    }
    // Asks the main window anew each time instead of storing a pointer, so it follows the window
    // when Neu1 sets up a project.
    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    AlarmSeite &alarmSeite() { return *seiten.alarme; }

    // The order of these four members matters, since C++ initialises them as declared: the
    // environment must exist before the window, the window before Neu1 is triggered, and the pages
    // are fetched last. Destruction runs the other way, so the window goes before its environment.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // The comma expression exists for its side effect: it triggers Neu1 during construction, and
    // the value true is only there to initialise the member.
    bool angelegt = (fenster.Neu1->trigger(), true);
    TabellenSeiten &seiten = *fenster.tabellen();
};

// Takes one alarm through its whole life. Rows are selected again before each command, so the
// steps do not depend on the selection a previous command left.
TEST_F(TabellenSeitenTest, AlarmsAreCreatedEditedCopiedAndDeleted)
{
    AlarmSeite &seite = *seiten.alarme;
    dialogOk<TDialogAlarm>([](TDialogAlarm &d) {
        d.Edit1->setText(QStringLiteral("7"));
        d.Edit2->setText(QStringLiteral("Motor heiss"));
        d.CheckBox1->setChecked(true);
    });
    aendert(seite.TBAlarmNeu);
    ASSERT_EQ(projekt().alarme.size(), 1u);
    EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(seite.modell->item(0, 2)->text(), QStringLiteral("Ja"));
    // The second check box was not touched, so its column reads Nein.
    EXPECT_EQ(seite.modell->item(0, 3)->text(), QStringLiteral("Nein"));

    // A cancelled creation must add no alarm and must not mark the project changed.
    dialogAbbruch<TDialogAlarm>();
    projekt().veraendert = false;
    seite.TBAlarmNeu->trigger();
    EXPECT_EQ(projekt().alarme.size(), 1u);
    EXPECT_FALSE(projekt().veraendert);

    seite.auswaehlen(0);
    dialogOk<TDialogAlarm>([](TDialogAlarm &d) { d.Edit2->setText(QStringLiteral("Motor kalt")); });
    aendert(seite.TBAlarmEdit);
    EXPECT_EQ(seite.modell->item(0, 1)->text(), QStringLiteral("Motor kalt"));

    seite.auswaehlen(0);
    aendert(seite.TBAlarmKopie);
    ASSERT_EQ(projekt().alarme.size(), 2u);
    // The copy does not keep number 7 but gets 0, which is free. That number later tells the two
    // apart in the file.
    EXPECT_EQ(projekt().alarme[1]->AlarmIndex, 0);
    EXPECT_EQ(projekt().alarme[1]->AlarmText, QStringLiteral("Kopie von Motor kalt"));
    EXPECT_EQ(projekt().alarme[1]->alarmtyp, tAlarm::Dynamisch);
    // The copy becomes the selected row in place of the original.
    EXPECT_EQ(seite.ausgewaehlt(), QList<int>{1});

    QString text = gespeichert();
    EXPECT_TRUE(text.contains(QStringLiteral("-Alarm(7;")));
    // The ;" in front of the text ties the match to the start of the field, so the copy's "Kopie
    // von Motor kalt" cannot satisfy it.
    EXPECT_TRUE(text.contains(QStringLiteral(";\"Motor kalt\")")));
    EXPECT_TRUE(text.contains(QStringLiteral(";\"Kopie von Motor kalt\")")));

    // Row 0 is the alarm with number 7. The answer must be waiting before the command runs,
    // because the question is asked inside it.
    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBAlarmDelete);
    EXPECT_EQ(umgebung.meldungen.back(), QStringLiteral("Selektierte Alarm(e) wirklich löschen ?"));
    ASSERT_EQ(projekt().alarme.size(), 1u);
    EXPECT_EQ(seite.zeilen(), 1);
    // Saved again to see the deletion in the file: the record with 7 is gone, the copy with 0
    // remains.
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("-Alarm(7;")));
    EXPECT_TRUE(text.contains(QStringLiteral("-Alarm(0;")));
}

TEST_F(TabellenSeitenTest, AlarmExportAndImportGoThroughThePage)
{
    // The texts contain a comma on purpose. The export separates fields with commas, so the round
    // trip shows that such a text comes back whole.
    for (int i : {3, 4}) {
        auto a = std::make_unique<tAlarm>(QStringLiteral("A%1, mit Komma").arg(i));
        a->neuerAlarm(uint16_t(i));
        projekt().alarme.push_back(std::move(a));
    }
    seiten.show_projekt();
    const QString pfad = umgebung.projekte.file(QStringLiteral("alarme.txt"));
    // Stands in for the file dialog. Export and import both receive this path, so the import reads
    // exactly what the export wrote.
    alarmSeite().dateiWahl = [&](bool, const QString &, const QString &) { return pfad; };
    // Row 1 holds the alarm with number 4, so only that one goes into the file.
    auswaehlen(alarmSeite(), {1});
    alarmSeite().TBAlarmExport->trigger();
    EXPECT_EQ(umgebung.meldungen.back(), QStringLiteral("Alarm(e) erfolgreich Exportiert"));

    // Importing into the same project: Nein adds the alarm under a free number.
    umgebung.antworten = {n_bk};
    aendert(alarmSeite().TBAlarmImport);
    ASSERT_EQ(projekt().alarme.size(), 3u);
    // Numbers 3 and 4 are taken, so the imported alarm gets 0 and the existing alarm 4 stays
    // beside it.
    EXPECT_EQ(projekt().alarme[2]->AlarmIndex, 0);
    EXPECT_EQ(projekt().alarme[2]->AlarmText, QStringLiteral("A4, mit Komma"));
    EXPECT_EQ(alarmSeite().zeilen(), 3);
    EXPECT_EQ(alarmSeite().modell->item(2, 1)->text(), QStringLiteral("A4, mit Komma"));
}

TEST_F(TabellenSeitenTest, AnAlarmExportWithoutASelectedRowAsksForOneAndWritesNothing)
{
    auto a = std::make_unique<tAlarm>(QStringLiteral("Motor heiss"));
    a->neuerAlarm(3);
    projekt().alarme.push_back(std::move(a));
    seiten.show_projekt();
    const QString pfad = umgebung.projekte.file(QStringLiteral("alarme.txt"));
    // Counts the requests for a file name, which shows that the refusal comes before the user is
    // asked for one.
    int gefragt = 0;
    alarmSeite().dateiWahl = [&](bool, const QString &, const QString &) {
        ++gefragt;
        return pfad;
    };
    // Removes any selection left by show_projekt; the assertion makes sure that the case really
    // starts without a selected row.
    alarmSeite().liste->clearSelection();
    ASSERT_TRUE(alarmSeite().ausgewaehlt().isEmpty());
    // Emptied so that the comparison below covers the whole list and would notice an extra
    // message.
    umgebung.meldungen.clear();
    alarmSeite().TBAlarmExport->trigger();
    EXPECT_EQ(umgebung.meldungen,
              QStringList{QStringLiteral("Kein Alarm ausgewählt !#Bitte die Alarme markieren, die exportiert werden sollen.")});
    EXPECT_EQ(umgebung.arten.back(), MsgInformation);
    EXPECT_EQ(gefragt, 0);
    EXPECT_FALSE(QFileInfo::exists(pfad));

    // With the row selected the alarm is exported.
    auswaehlen(alarmSeite(), {0});
    alarmSeite().TBAlarmExport->trigger();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(umgebung.meldungen.back(), QStringLiteral("Alarm(e) erfolgreich Exportiert"));
    // A text without a comma stands between the separators without quotes.
    EXPECT_TRUE(umgebung.projekte.read(QStringLiteral("alarme.txt")).contains(",Motor heiss,"));
}

TEST_F(TabellenSeitenTest, VariablesAreCreatedEditedCopiedAndDeleted)
{
    VariablenSeite &seite = *seiten.variablen;
    // Uses beimDialog directly, as this dialog is confirmed here through its button ToolButton6
    // and not by ok().
    beimDialog<TDialogVariable>([](TDialogVariable &d) {
        d.NameEdit->setText(QStringLiteral("Drehzahl"));
        d.ToolButton6->click();
    });
    aendert(seite.TBVariableNeu);
    ASSERT_EQ(projekt().variablen.size(), 1u);
    // Variables are numbered from 1, unlike alarms, where 0 is given out.
    EXPECT_EQ(projekt().variablen[0]->VariablenIndex, 1);
    EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("Drehzahl"));

    seite.auswaehlen(0);
    beimDialog<TDialogVariable>([](TDialogVariable &d) { d.reject(); });
    aendert(seite.TBVariableEdit); // opening the dialog counts as a change
    seite.auswaehlen(0);
    beimDialog<TDialogVariable>([](TDialogVariable &d) {
        d.NameEdit->setText(QStringLiteral("Drehzahl2"));
        d.ToolButton6->click();
    });
    aendert(seite.TBVariableEdit);
    EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("Drehzahl2"));

    seite.auswaehlen(0);
    aendert(seite.TBVariableKopie);
    ASSERT_EQ(projekt().variablen.size(), 2u);
    EXPECT_EQ(projekt().variablen[1]->VariablenName, QStringLiteral("Kopie von Drehzahl2"));
    // 1 is held by the original, so the copy gets 2; only name and number differ in what is
    // checked, the type is taken over.
    EXPECT_EQ(projekt().variablen[1]->VariablenIndex, 2);
    EXPECT_EQ(projekt().variablen[1]->vartype, projekt().variablen[0]->vartype);
    QString text = gespeichert();
    // The quotes belong to the search text. Without the opening one, "Kopie von Drehzahl2" would
    // match as well, and the check after the deletion could not tell the original from its copy.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Drehzahl2\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Drehzahl2\"")));

    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBVariableDelete);
    ASSERT_EQ(projekt().variablen.size(), 1u);
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("\"Drehzahl2\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Drehzahl2\"")));
}

TEST_F(TabellenSeitenTest, VariableUsedByAnObjectOrSoftKeyIsKept)
{
    for (int i = 1; i <= 3; ++i) {
        auto v = std::make_unique<tVariable>(QStringLiteral("V%1").arg(i));
        v->VariablenIndex = uint16_t(i);
        projekt().variablen.push_back(std::move(v));
    }
    // The object reports variable 1 as used, which is V1. Of the three selected rows V2 and V3 are
    // deleted and V1 stays.
    auto objekt = std::make_unique<Nutzer>();
    objekt->variable = 1;
    bildMit(std::move(objekt));
    seiten.show_projekt();
    auswaehlen(*seiten.variablen, {0, 1, 2});
    umgebung.antworten = {j_bk};
    umgebung.meldungen.clear();
    seiten.variablen->TBVariableDeleteClick();
    ASSERT_EQ(projekt().variablen.size(), 1u);
    EXPECT_EQ(projekt().variablen[0]->VariablenName, QStringLiteral("V1"));
    EXPECT_EQ(seiten.variablen->zeilen(), 1);
    // Two messages: the question, then one general notice. Unlike with text lists, the variable
    // that was kept gets no message of its own.
    ASSERT_EQ(umgebung.meldungen.size(), 2);
    EXPECT_TRUE(umgebung.meldungen[1].startsWith(QStringLiteral("Eine oder mehrere selektierte Variablen")));
}

TEST_F(TabellenSeitenTest, VariableRenameInPlaceRefusesEmptyAndTakenNames)
{
    for (int i = 1; i <= 2; ++i) {
        auto v = std::make_unique<tVariable>(QStringLiteral("V%1").arg(i));
        v->VariablenIndex = uint16_t(i);
        projekt().variablen.push_back(std::move(v));
    }
    seiten.show_projekt();
    VariablenSeite &seite = *seiten.variablen;
    // Covers an empty name and the name of the other variable. In both cases the old name must
    // return to the cell as well as stay in the project, and the project must not count as
    // changed.
    for (const QString &name : {QString(), QStringLiteral("V2")}) {
        projekt().veraendert = false;
        // Setting the item's text makes the model report a change, just as typing into the cell
        // does, so the page's own check runs.
        seite.modell->item(0, 0)->setText(name);
        EXPECT_EQ(projekt().variablen[0]->VariablenName, QStringLiteral("V1"));
        EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("V1"));
        EXPECT_FALSE(projekt().veraendert);
    }
    // A free name is accepted through the same path, which shows that the refusals above are not a
    // general block.
    seite.modell->item(0, 0)->setText(QStringLiteral("Neu"));
    EXPECT_EQ(projekt().variablen[0]->VariablenName, QStringLiteral("Neu"));
    EXPECT_TRUE(projekt().veraendert);
}

TEST_F(TabellenSeitenTest, TextListsAreCreatedEditedCopiedAndDeleted)
{
    TextlistenSeite &seite = *seiten.textlisten;
    dialogOk<TDialogTextliste>([](TDialogTextliste &d) { d.Edit1->setText(QStringLiteral("Zustand")); });
    aendert(seite.TBTextListeNeu);
    ASSERT_EQ(projekt().TextListen.size(), 1u);
    // The dialog handler sets only the name, so this is the type a new text list starts with.
    EXPECT_EQ(seite.modell->item(0, 2)->text(), QStringLiteral("Bit"));

    seite.auswaehlen(0);
    // Cancelling the edit leaves the project unchanged here, in contrast to variables and
    // messages, where opening the dialog already counts.
    dialogAbbruch<TDialogTextliste>();
    projekt().veraendert = false;
    seite.TBTextListEdit->trigger();
    EXPECT_FALSE(projekt().veraendert);
    dialogOk<TDialogTextliste>([](TDialogTextliste &d) { d.Edit1->setText(QStringLiteral("Betrieb")); });
    aendert(seite.TBTextListEdit);
    EXPECT_EQ(projekt().TextListen[0]->ListenName, QStringLiteral("Betrieb"));
    EXPECT_EQ(seite.modell->item(0, 1)->text(), QStringLiteral("Betrieb"));

    seite.auswaehlen(0);
    aendert(seite.TBTextListKopie);
    ASSERT_EQ(projekt().TextListen.size(), 2u);
    EXPECT_EQ(projekt().TextListen[1]->ListenIndex, 2);
    QString text = gespeichert();
    // The quotes keep the copy's longer name from matching, as with the variables.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Betrieb\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Betrieb\"")));

    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBTextListDelete);
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("\"Betrieb\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Betrieb\"")));
}

TEST_F(TabellenSeitenTest, TextListInUseIsNamedAndKept)
{
    for (int i = 1; i <= 3; ++i) {
        auto t = std::make_unique<tTextliste>();
        t->ListenName = QStringLiteral("T%1").arg(i);
        t->ListenIndex = uint16_t(i);
        projekt().TextListen.push_back(std::move(t));
    }
    auto objekt = std::make_unique<Nutzer>();
    // Number 2 is T2, the middle one of the three selected rows, so a deletion happens both before
    // and after the entry that is kept.
    objekt->textliste = 2;
    bildMit(std::move(objekt));
    seiten.show_projekt();
    auswaehlen(*seiten.textlisten, {0, 1, 2});
    umgebung.antworten = {j_bk};
    umgebung.meldungen.clear();
    seiten.textlisten->TBTextListDeleteClick();
    ASSERT_EQ(projekt().TextListen.size(), 1u);
    EXPECT_EQ(projekt().TextListen[0]->ListenName, QStringLiteral("T2"));
    // Three messages in this order: the question, one naming the list and the picture that uses
    // it, and a closing notice for the whole selection.
    ASSERT_EQ(umgebung.meldungen.size(), 3);
    // Compared in full, so the wording here has to follow the program's text letter for letter.
    EXPECT_EQ(umgebung.meldungen[1],
              QStringLiteral("Die Texliste <T2> kann nicht gelöcht werden, da sie in Bild <Haupt> verwendet wird"));
    EXPECT_TRUE(umgebung.meldungen[2].startsWith(QStringLiteral("Eine oder mehrere selektierte Texlisten")));
}

TEST_F(TabellenSeitenTest, GraphicListsAreCreatedEditedCopiedAndDeleted)
{
    GrafiklistenSeite &seite = *seiten.grafiklisten;
    dialogOk<tDialogGrafikliste>([](tDialogGrafikliste &d) { d.AdvEdit1->setText(QStringLiteral("Pumpe")); });
    aendert(seite.TBGrafiklisteNeu);
    ASSERT_EQ(projekt().Grafiklisten.size(), 1u);
    // The handler sets only the name; 64 by 40 are the values a new list gets otherwise.
    EXPECT_EQ(projekt().Grafiklisten[0]->breite, 64);
    EXPECT_EQ(projekt().Grafiklisten[0]->hoehe, 40);

    seite.auswaehlen(0);
    dialogOk<tDialogGrafikliste>([](tDialogGrafikliste &d) { d.AdvEdit1->setText(QStringLiteral("Ventil")); });
    aendert(seite.TBGrafiklisteEdit);
    EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("Ventil"));

    seite.auswaehlen(0);
    aendert(seite.TBGrafiklisteCopy);
    ASSERT_EQ(projekt().Grafiklisten.size(), 2u);
    QString text = gespeichert();
    // The name is searched with its quotes, so the copy's entry does not count as the original's.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Ventil\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Ventil\"")));

    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBGrafiklisteDelete);
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("\"Ventil\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Ventil\"")));
}

TEST_F(TabellenSeitenTest, GraphicListInUseIsNamedAndKept)
{
    for (const char *name : {"G1", "G2"}) {
        auto g = std::make_unique<tGrafikliste>();
        g->Name = QString::fromLatin1(name);
        projekt().Grafiklisten.push_back(std::move(g));
    }
    auto objekt = std::make_unique<Nutzer>();
    // Graphic lists are looked up by name, not by number as variables and text lists are. G1 is
    // held, and G2 is deleted.
    objekt->grafikliste = QStringLiteral("G1");
    bildMit(std::move(objekt));
    seiten.show_projekt();
    auswaehlen(*seiten.grafiklisten, {0, 1});
    umgebung.antworten = {j_bk};
    umgebung.meldungen.clear();
    seiten.grafiklisten->TBGrafiklisteDeleteClick();
    ASSERT_EQ(projekt().Grafiklisten.size(), 1u);
    EXPECT_EQ(projekt().Grafiklisten[0]->Name, QStringLiteral("G1"));
    // As with text lists, the question comes first, then the message naming list and picture, then
    // one more at the end. This text contains a #, which the message box turns into a line break.
    ASSERT_EQ(umgebung.meldungen.size(), 3);
    EXPECT_EQ(umgebung.meldungen[1],
              QStringLiteral("Die Grafikliste <G1> kann nicht gelöcht werden,#da sie in Bild <Haupt> verwendet wird"));
}

TEST_F(TabellenSeitenTest, MessagesAreCreatedEditedCopiedAndDeleted)
{
    MeldungenSeite &seite = *seiten.meldungen;
    // Set before show_projekt, so that the page is refreshed with the flag already on.
    projekt().MelungenAktiv = true;
    seiten.show_projekt();
    dialogOk<TDialogMeldung>([](TDialogMeldung &d) { d.Edit1->setText(QStringLiteral("Anlage gestartet")); });
    aendert(seite.TBMeldungNeu);
    ASSERT_EQ(projekt().meldungen.size(), 1u);
    // Messages are numbered from 1, and the copy further down gets 2.
    EXPECT_EQ(projekt().meldungen[0]->MeldeNummer, 1);

    seite.auswaehlen(0);
    // Even the cancelled edit has to set the changed flag, so aendert is used here as well.
    dialogAbbruch<TDialogMeldung>();
    aendert(seite.TBMeldungEdit); // opening the dialog counts as a change
    seite.auswaehlen(0);
    dialogOk<TDialogMeldung>([](TDialogMeldung &d) { d.Edit1->setText(QStringLiteral("Anlage steht")); });
    aendert(seite.TBMeldungEdit);
    EXPECT_EQ(seite.modell->item(0, 1)->text(), QStringLiteral("Anlage steht"));

    seite.auswaehlen(0);
    aendert(seite.TBMeldungKopie);
    ASSERT_EQ(projekt().meldungen.size(), 2u);
    EXPECT_EQ(projekt().meldungen[1]->MeldeNummer, 2);
    QString text = gespeichert();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Anlage steht\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Anlage steht\"")));

    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBMeldungDelete);
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("\"Anlage steht\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Anlage steht\"")));
}

// Follows one user from creation to deletion, including what a copy must not take over.
TEST_F(TabellenSeitenTest, UsersAreCreatedEditedCopiedAndDeleted)
{
    BenutzerSeite &seite = *seiten.benutzer;
    bool letzterAdmin = false;
    // letzterAdmin is captured by reference, which works because the dialog opens and closes
    // within the command below, while the local still exists.
    dialogOk<TDialogBenutzer>([&](TDialogBenutzer &d) {
        letzterAdmin = d.LastAdmin;
        d.Edit2->setText(QStringLiteral("Meier"));
        // The same text goes into Edit1 and Edit3 before the dialog is confirmed.
        d.Edit1->setText(QStringLiteral("geheim"));
        d.Edit3->setText(QStringLiteral("geheim"));
    });
    aendert(seite.TBBenutzerNeu);
    // With no user in the project yet, the dialog is told that it deals with the last
    // administrator, and the new user becomes one.
    EXPECT_TRUE(letzterAdmin);
    ASSERT_EQ(projekt().Benutzer.size(), 1u);
    EXPECT_TRUE(projekt().Benutzer[0]->Admin);

    seite.auswaehlen(0);
    dialogOk<TDialogBenutzer>([](TDialogBenutzer &d) { d.Edit2->setText(QStringLiteral("Schulz")); });
    aendert(seite.TBBenutzerEdit);
    EXPECT_EQ(seite.modell->item(0, 0)->text(), QStringLiteral("Schulz"));

    seite.auswaehlen(0);
    aendert(seite.TBBenutzerKopie);
    ASSERT_EQ(projekt().Benutzer.size(), 2u);
    EXPECT_EQ(projekt().Benutzer[1]->Benutzername, QStringLiteral("Kopie von Schulz"));
    // The original was given a password, but the copy must start without one. It also gets its own
    // Kennung, 2.
    EXPECT_TRUE(projekt().Benutzer[1]->Passwort.isEmpty());
    EXPECT_EQ(projekt().Benutzer[1]->Kennung, 2);
    QString text = gespeichert();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Schulz\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Schulz\"")));

    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    aendert(seite.TBBenutzerDelete);
    text = gespeichert();
    EXPECT_FALSE(text.contains(QStringLiteral("\"Schulz\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Kopie von Schulz\"")));
}

TEST_F(TabellenSeitenTest, OnlyTheFirstUserMadeWithTheDefaultsIsAnAdministrator)
{
    BenutzerSeite &seite = *seiten.benutzer;
    // How the administrator box looked when the dialog opened: ticked, and locked against changes.
    struct Stand {
        bool angekreuzt = false;
        bool gesperrt = false;
    };
    // Creates a user by changing only the name and returns the state of the box. That state is
    // read first, before the handler touches a field, and is filled in by the time
    // TBBenutzerNeuClick returns.
    const auto neuMitVorgaben = [&](const QString &name) {
        Stand stand;
        dialogOk<TDialogBenutzer>([&](TDialogBenutzer &d) {
            stand = {d.AdvOfficeCheckBox2->isChecked(), !d.AdvOfficeCheckBox2->isEnabled()};
            d.Edit2->setText(name);
        });
        seite.TBBenutzerNeuClick();
        return stand;
    };
    const Stand erster = neuMitVorgaben(QStringLiteral("Chef"));
    // The first user is ticked and locked, the second neither, so the lock depends on whether the
    // project already has an administrator.
    EXPECT_TRUE(erster.angekreuzt);
    EXPECT_TRUE(erster.gesperrt);
    const Stand zweiter = neuMitVorgaben(QStringLiteral("Bediener"));
    EXPECT_FALSE(zweiter.angekreuzt);
    EXPECT_FALSE(zweiter.gesperrt);
    ASSERT_EQ(projekt().Benutzer.size(), 2u);
    EXPECT_TRUE(projekt().Benutzer[0]->Admin);
    EXPECT_FALSE(projekt().Benutzer[1]->Admin);
    // So it is written for the target, too.
    EXPECT_TRUE(projekt().Benutzer[1]->targetSatz().endsWith(QStringLiteral(";False)")))
        << projekt().Benutzer[1]->targetSatz().toStdString();

    // With the administrator gone from the list, the next new user is one again.
    projekt().Benutzer[0]->Admin = false;
    // Both earlier users are still in the list. What counts is that none of them is an
    // administrator, not that the list is empty.
    const Stand dritter = neuMitVorgaben(QStringLiteral("Ersatz"));
    EXPECT_TRUE(dritter.angekreuzt);
    EXPECT_TRUE(dritter.gesperrt);
    ASSERT_EQ(projekt().Benutzer.size(), 3u);
    EXPECT_TRUE(projekt().Benutzer[2]->Admin);
}

TEST_F(TabellenSeitenTest, LastAdministratorCannotBeDeletedOrDemoted)
{
    const struct {
        const char *name;
        bool admin;
    } benutzer[] = {{"Chef", true}, {"A", false}, {"B", false}};
    for (const auto &b : benutzer) {
        auto neu = std::make_unique<tBenutzer>(QString::fromLatin1(b.name));
        neu->Admin = b.admin;
        // The number is fetched before the user is added, and each user is added before the next
        // number is fetched; otherwise the users would receive the same number.
        neu->Kennung = uint16_t(projekt().GetFreeBenutzerKennung());
        projekt().Benutzer.push_back(std::move(neu));
    }
    seiten.show_projekt();
    BenutzerSeite &seite = *seiten.benutzer;

    // Demoting in the dialog: it is handed LastAdmin and keeps the right.
    seite.auswaehlen(0);
    bool letzterAdmin = false;
    dialogOk<TDialogBenutzer>([&](TDialogBenutzer &d) {
        letzterAdmin = d.LastAdmin;
        d.AdvEdit3->setText(QStringLiteral("5"));
        // The handler unticks the box and confirms, yet the right must still be there after the
        // edit.
        d.AdvOfficeCheckBox2->setChecked(false);
    });
    seite.TBBenutzerEditClick();
    EXPECT_TRUE(letzterAdmin);
    EXPECT_TRUE(projekt().Benutzer[0]->Admin);

    // All three selected, administrator first: he stays, the others go.
    auswaehlen(seite, {0, 1, 2});
    // One answer is enough, as the question covers the whole selection.
    umgebung.antworten = {j_bk};
    umgebung.meldungen.clear();
    seite.TBBenutzerDeleteClick();
    // The administrator comes first in the selection, while both normal users still exist, and is
    // kept. The others are deleted all the same, so one refusal does not stop the rest.
    ASSERT_EQ(projekt().Benutzer.size(), 1u);
    EXPECT_EQ(projekt().Benutzer[0]->Benutzername, QStringLiteral("Chef"));
    // The question and a single refusal; the two users that were deleted cause no message.
    ASSERT_EQ(umgebung.meldungen.size(), 2);
    EXPECT_TRUE(umgebung.meldungen[1].startsWith(QStringLiteral("Benutzer ist letzer Runtime-Adninistrator")));

    // Without normal users he may go.
    seite.auswaehlen(0);
    umgebung.antworten = {j_bk};
    seite.TBBenutzerDeleteClick();
    // The rule protects the last administrator only while other users remain, so the list may
    // become empty.
    EXPECT_TRUE(projekt().Benutzer.empty());
}

} // namespace
