// The text, date and time tools in a shown main window: dialog, one click,
// save and reopen, the properties dialog with undo, and the target image.
#include "HauptFensterUmgebung.h"

#include "BildBefehle.h"
#include "BildEditor.h"
#include "BildVarList.h"
#include "BildWerkzeuge.h"
#include "BilderSeite.h"
#include "BlattMaus.h"
#include "ObjListe.h"
#include "THauptFenster.h"

#include "TDialogObjektEinAusgabe.h" // editor/objects/dialogs
#include "TDialogObjektText.h"  // editor/objects/dialogs
#include "tDialogObjektDatum.h" // editor/objects/dialogs
#include "tDialogObjektZeit.h"  // editor/objects/dialogs
#include "tBild.h"              // editor/objects
#include "tObjektZeit.h"        // editor/objects
#include "tObjektEinAusgabe.h"  // editor/objects

#include "DownloadVorbereitung.h" // editor/model
#include "qvxtypes.h"             // editor/model
#include "tOberflaeche.h"         // editor/model
#include "tProjekt.h"             // editor/model
#include "toptionen.h"            // editor/model
#include "tVariable.h"            // editor/model

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Joins the project lines that each object writes for itself, in list order. The tests compare
// these lines as a snapshot of the picture before and after saving, cancelling or undoing.
QStringList satzzeilen(const tBild &bild)
{
    QStringList z;
    for (const auto &o : bild.bildobjekte)
        o->V7SaveToProjekt([&z](const QString &zeile) { z << zeile; });
    return z;
}

// The shipped fonts in the program folder, so that the workspace lists them.
void fontsKopieren(const TempDir &programm)
{
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir().mkpath(programm.file(QStringLiteral("fonts")));
    for (const QFileInfo &font : QDir(QStringLiteral(QVX_DATA_DIR "/fonts")).entryInfoList({"*.fon", "*.FON"}))
        QFile::copy(font.filePath(), programm.file(QStringLiteral("fonts/") + font.fileName()));
}

// Gives each test its own main window showing a new picture. Tests pick a tool with
// befehlAusloesen, place with blattKlicken and answer dialogs through beimDialog, which has to be
// called before the command that opens the dialog.
class AnkerTextWerkzeuge : public ::testing::Test {
protected:
    AnkerTextWerkzeuge()
    {
        // The tests expect objects at exactly the clicked point, so this option is fixed here
        // instead of being taken over from whatever ran before.
        optionen.FangTyp = 0;
        // Has to precede the window, which is built with the fonts already in the program folder.
        fontsKopieren(umgebung.programm);
        fenster = std::make_unique<THauptFenster>();
        bild = neuesBildZeigen(*fenster);
        // Cleared after the picture was added, so that a later true can only come from what the
        // test itself does.
        projekt().veraendert = false;
    }
    ~AnkerTextWerkzeuge() override
    {
        // The window goes first, while the test's options still apply; only then is the global
        // options object put back.
        fenster.reset();
        optionen = m_optionen;
        downloaddateien_leeren();
    }

    // Looks the project up on each call, so it follows a reload. It dereferences the pointer
    // unchecked, hence the null assertion after load_projekt.
    tProjekt &projekt() { return *THauptFenster::projekt(); }
    BildEditor &editor() { return *fenster->bildEditor(); }
    int knoten() { return editor().objListe->wurzel()->childCount(); }
    // The target image's picture file of `bild`; the font must be beside it.
    QByteArray zielbild()
    {
        DownloadVorbereitung vorbereitung(projekt(), umgebung.programm.path());
        QDir().mkpath(vorbereitung.zielordner());
        downloaddateien_leeren();
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
        // If the picture file does not open, the result is empty and the caller's contains() fails
        // as well.
        EXPECT_TRUE(vorbereitung.zielErzeugen()) << vorbereitung.fehler().toStdString();
        EXPECT_TRUE(QFile::exists(vorbereitung.zielordner() + QStringLiteral("/S008X016.FON")));
        QFile pic(vorbereitung.zielordner() + QStringLiteral("/%1.pic").arg(bild->bildnummer));
        EXPECT_TRUE(pic.open(QIODevice::ReadOnly));
        return pic.readAll();
    }

    // This initializer runs before the constructor body changes the options, so it holds the
    // values the destructor restores.
    toptionen m_optionen = optionen;
    // Declared before the window and therefore destroyed after it.
    HauptFensterUmgebung umgebung;
    std::unique_ptr<THauptFenster> fenster;
    // Not owned: the picture belongs to the project, so the pointer must be fetched again once the
    // project has been closed and reloaded.
    tBild *bild = nullptr;
};

} // namespace

TEST_F(AnkerTextWerkzeuge, TheTimeToolPlacesAFieldThatSurvivesSaveReopenEditUndoAndTheTarget)
{
    bool gezeigt = false;
    beimDialog<tDialogObjektZeit>([&](tDialogObjektZeit &d) {
        gezeigt = true;
        EXPECT_TRUE(d.std24->isChecked());
        EXPECT_TRUE(d.mfn->isChecked());
        EXPECT_EQ(d.AM_str->text(), "AM");
        EXPECT_EQ(d.fontbox->currentText(), Oberflaeche->ZeichensatzSuchen("S008X016.FON")->FontName);
        d.okKnopf()->click();
    });
    befehlAusloesen(&editor(), "but_clockaus");
    // Proves that the dialog really opened; otherwise the expectations inside the lambda would be
    // skipped silently.
    ASSERT_TRUE(gezeigt);
    // OK only arms the tool. The picture stays empty until the click on the sheet, which also
    // returns the editor to selection mode.
    EXPECT_EQ(editor().zustand.work_mode, 15);
    EXPECT_TRUE(bild->bildobjekte.empty());
    blattKlicken(editor().blatt, {100, 50});

    // Fatal, because the lines below index the first object.
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(bild->GetUndoCount(), 1);
    EXPECT_EQ(knoten(), 1);
    EXPECT_EQ(editor().objListe->wurzel()->child(0)->text(0), "ZeitAusgabe");
    EXPECT_TRUE(projekt().veraendert);
    EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
    const QStringList gesetzt = satzzeilen(*bild);
    EXPECT_EQ(gesetzt, QStringList{R"(-ObjektZeit("";0;0;0;0;16777215;1;100;50;"S008X016.FON";3;"AM";"PM";":"))"});
    EXPECT_EQ(bild->bildobjekte[0]->width, 40);

    const QString datei = umgebung.projekte.file(QStringLiteral("Uhr.qvx"));
    // The same path is used for saving and loading, so the comparison below is against the file
    // just written.
    projekt().filename = datei;
    ASSERT_TRUE(fenster->TB_SaveClick()) << umgebung.meldungen.join('\n').toStdString();
    fenster->schliessen2->trigger();
    fenster->load_projekt(datei);
    ASSERT_NE(THauptFenster::projekt(), nullptr) << umgebung.meldungen.join('\n').toStdString();
    // Closing the project ended the life of the old picture, so the pointer is taken anew from the
    // loaded project.
    bild = static_cast<tBild *>(projekt().Bilder.back().get());
    EXPECT_EQ(satzzeilen(*bild), gesetzt);

    // The properties dialog keeps the markers; one undo gives the field back.
    bild->zoomfaktor = 1.0;
    fenster->show_bild(bild);
    beimDialog<tDialogObjektZeit>([](tDialogObjektZeit &d) {
        EXPECT_EQ(d.AM_str->text(), "AM");
        d.std12->setChecked(true);
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(bild->bildobjekte[0].get());
    // Read back from the picture's list after the edit, not through a reference taken before it.
    auto &zeit = static_cast<tObjektZeit &>(*bild->bildobjekte[0]);
    EXPECT_EQ(zeit.status, tObjektZeit::FuehrendeNull);
    EXPECT_EQ(zeit.stAM, "AM");
    // 16 more than the 40 of the 24-hour field, which matches two characters of 8 pixels for the
    // marker.
    EXPECT_EQ(zeit.width, 56);
    EXPECT_EQ(bild->GetUndoCount(), 1);
    befehlAusloesen(&editor(), "ToolButUndo");
    EXPECT_EQ(satzzeilen(*bild), gesetzt);

    // The undo came first, so the target carries the original values. Its record has another head
    // than the project's and lacks the leading empty string and the 1 before 100;50. The line
    // breaks on both sides pin the whole line.
    EXPECT_TRUE(zielbild().contains("\r\n-(OZeit;0;0;0;0;16777215;100;50;\"S008X016.FON\";3;\"AM\";\"PM\";\":\")\r\n"));
}


TEST_F(AnkerTextWerkzeuge, TextAndDateToolsPlaceWhatTheirDialogsSetAndCancelPlacesNothing)
{
    // One row per tool: the button, a function that prepares the dialog's answer (true for OK,
    // false for Cancel) and the project line expected after placing.
    struct Fall {
        const char *name;
        const char *knopf;
        std::function<void(bool ok)> dialogBeantworten;
        QString satz;
    };
    const Fall faelle[] = {
        {"text", "but_text",
         [](bool ok) {
             beimDialog<TDialogObjektText>([ok](TDialogObjektText &d) {
                 // Also checked in the second pass, where it shows that the text typed before the
                 // cancel was not carried over.
                 EXPECT_TRUE(d.Edit1->text().isEmpty());
                 d.Edit1->setText(QStringLiteral("Kessel"));
                 (ok ? d.okKnopf() : d.abbruchKnopf())->click();
             });
         },
         R"(-ObjektText("";0;0;0;0;1;0;16777215;1;30;40;"S008X016.FON";"Kessel"))"},
        {"date", "but_dateaus",
         [](bool ok) {
             beimDialog<tDialogObjektDatum>([ok](tDialogObjektDatum &d) {
                 EXPECT_TRUE(d.TMJ->isChecked());
                 (ok ? d.okKnopf() : d.abbruchKnopf())->click();
             });
         },
         R"(-ObjektDatum("";0;0;0;0;16777215;1;30;40;"S008X016.FON";58;"."))"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The rows share one window, so objects and undo steps of the previous row are removed;
        // otherwise the counts below would add up.
        bild->bildobjekte.clear();
        bild->UnDo.clear();
        fall.dialogBeantworten(false);
        befehlAusloesen(&editor(), fall.knopf);
        // After a cancel no tool may stay armed, so the following click on the sheet must place
        // nothing.
        EXPECT_EQ(editor().zustand.work_mode, BildEditorZustand::Auswahl);
        blattKlicken(editor().blatt, {30, 40});
        EXPECT_TRUE(bild->bildobjekte.empty());

        fall.dialogBeantworten(true);
        befehlAusloesen(&editor(), fall.knopf);
        blattKlicken(editor().blatt, {30, 40});
        EXPECT_EQ(satzzeilen(*bild), QStringList{fall.satz});
        // Covers both passes: a step left behind by the cancelled one would make this 2.
        EXPECT_EQ(bild->GetUndoCount(), 1);
    }
}

TEST_F(AnkerTextWerkzeuge, FieldToolsPresetTheirVariantAndCancelPlacesNothing)
{
    auto v = std::make_unique<tVariable>();
    v->VariablenName = QStringLiteral("Temperatur");
    // Deliberately different from the variable's row 0 in the combo box, so the check of InVarIdx
    // tells an index from a row.
    v->VariablenIndex = 3;
    projekt().variablen.push_back(std::move(v));
    using V = tObjektEinAusgabe::Variante;
    struct Fall {
        const char *knopf;
        V variante;
        const char *maske;
    };
    const Fall faelle[] = {
        {"but_ausgabe", V::Ausgabe, "####"},         {"but_eingabe", V::Eingabe, "####"},
        {"but_scalausgabe", V::SkalAusgabe, "####"}, {"but_scaleingabe", V::SkalEingabe, "####"},
        {"but_barcodeein", V::Barcode, "$$$$$"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        bild->bildobjekte.clear();
        bild->UnDo.clear();
        // Cancel runs before OK on the same picture, so the single object and single undo step
        // found afterwards stem from the OK pass.
        for (bool ok : {false, true}) {
            beimDialog<TDialogObjektEinAusgabe>([ok](TDialogObjektEinAusgabe &d) {
                EXPECT_EQ(d.Fontbox->currentText(), Oberflaeche->ZeichensatzSuchen("S008X016.FON")->FontName);
                EXPECT_EQ(d.faktorKnoepfe->checkedId(), 3);
                d.VariboxIn->setCurrentIndex(0);
                (ok ? d.okKnopf() : d.abbruchKnopf())->click();
            });
            befehlAusloesen(&editor(), fall.knopf);
            blattKlicken(editor().blatt, {30, 40});
            EXPECT_EQ(bild->bildobjekte.size(), ok ? 1u : 0u);
        }
        ASSERT_EQ(bild->bildobjekte.size(), 1u);
        // The reference cast throws on an object of another type, which fails the test instead of
        // reading a wrong object.
        auto &feld = dynamic_cast<tObjektEinAusgabe &>(*bild->bildobjekte[0]);
        EXPECT_EQ(feld.variante(), fall.variante);
        EXPECT_EQ(feld.maske(), fall.maske);
        EXPECT_EQ(feld.InVarIdx, 3);
        EXPECT_EQ(feld.punkt, (tpunkt{30, 40}));
        EXPECT_EQ(bild->GetUndoCount(), 1);
        // The properties button shows the tool of the field's variant.
        EXPECT_EQ(BildBefehle::objektarten().at(feld.getkennung()).werkzeug(feld), int(fall.variante));
    }
}

TEST_F(AnkerTextWerkzeuge, FieldPropertiesCancelKeepsOkIsUndoneAndTheTargetCarriesTheField)
{
    auto v = std::make_unique<tVariable>();
    v->VariablenName = QStringLiteral("Druck");
    v->VariablenIndex = 1;
    projekt().variablen.push_back(std::move(v));
    // Built and inserted directly, without the tool, so the undo count starts at 0 and counts
    // edits only.
    auto neu = std::make_unique<tObjektEinAusgabe>();
    neu->werkzeugvorgaben(tObjektEinAusgabe::Variante::Ausgabe);
    neu->InVarIdx = 1;
    neu->platzieren(100, 50);
    // Stays valid after the move below, since moving the unique_ptr hands over ownership and
    // leaves the object where it is.
    tObjektEinAusgabe &feld = *neu;
    bild->bildobjekte.push_back(std::move(neu));
    const QStringList vorher = satzzeilen(*bild);

    // Changes two inputs before cancelling, so the unchanged record shows that the dialog's edits
    // are not written through to the object.
    beimDialog<TDialogObjektEinAusgabe>([](TDialogObjektEinAusgabe &d) {
        d.TextfeldBox->click();
        d.Edit2->setText("9");
        d.abbruchKnopf()->click();
    });
    editor().befehle->edit_objekt(&feld);
    EXPECT_EQ(satzzeilen(*bild), vorher);
    EXPECT_EQ(bild->GetUndoCount(), 0);

    beimDialog<TDialogObjektEinAusgabe>([](TDialogObjektEinAusgabe &d) {
        d.Edit2->setText("2");
        d.okKnopf()->click();
    });
    editor().befehle->edit_objekt(&feld);
    auto &geaendert = static_cast<tObjektEinAusgabe &>(*bild->bildobjekte[0]);
    // Two decimals extend "####" to "####.##", seven characters of 8 pixels each, so the width
    // becomes 56.
    EXPECT_EQ(geaendert.maske(), "####.##");
    EXPECT_EQ(geaendert.width, 7 * 8);
    EXPECT_EQ(bild->GetUndoCount(), 1);
    befehlAusloesen(&editor(), "ToolButUndo");
    EXPECT_EQ(satzzeilen(*bild), vorher);

    // Generated after the undo, hence the mask "####" again and not the edited one.
    EXPECT_TRUE(zielbild().contains("\r\n-(OEinAusgabe;0;0;0;15;1;1;0;1;100;50;\"S008X016.FON\";1;1;False;0;"
                                       "\"####\";True;False;1;0;False;0;0;False;False;0;False;False)\r\n"));
}

TEST_F(AnkerTextWerkzeuge, TheVariableGridFollowsPlacingChangingAndDeletingAField)
{
    for (auto [name, index] : {std::pair{"Temperatur", 3}, std::pair{"Druck", 1}}) {
        auto v = std::make_unique<tVariable>();
        v->VariablenName = QString::fromLatin1(name);
        v->VariablenIndex = uint16_t(index);
        projekt().variablen.push_back(std::move(v));
    }
    // Prepares the answer for one dialog, so it is called anew before each command. It finds the
    // variable by name and does not depend on the order of the combo box.
    const auto variableWaehlen = [](const char *name) {
        beimDialog<TDialogObjektEinAusgabe>([name](TDialogObjektEinAusgabe &d) {
            d.VariboxIn->setCurrentIndex(d.VariboxIn->findText(QString::fromLatin1(name)));
            d.okKnopf()->click();
        });
    };
    // Bound once and read after each step, so the same grid has to update itself without being
    // opened again.
    const BildVarList &gitter = *editor().bildVarList;
    variableWaehlen("Temperatur");
    befehlAusloesen(&editor(), "but_eingabe");
    blattKlicken(editor().blatt, {30, 40});
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    EXPECT_EQ(gitter.namen(), QStringList{"Temperatur"});

    variableWaehlen("Druck");
    editor().befehle->edit_objekt(bild->bildobjekte[0].get());
    // The old name must be gone too: the grid lists what the fields use now, not what they once
    // used.
    EXPECT_EQ(gitter.namen(), QStringList{"Druck"});

    bild->bildobjekte[0]->setmarkiert(true);
    // The answer is queued before the delete command, which asks for confirmation while it runs.
    umgebung.antworten.push_back(j_bk);
    editor().befehle->ToolButDeleteClick();
    EXPECT_TRUE(bild->bildobjekte.empty());
    EXPECT_TRUE(gitter.namen().isEmpty());
}
