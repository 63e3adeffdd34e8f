/*
 * Checks cut, copy and paste of picture objects through the system clipboard, and the copy of a
 * whole picture as an image. Objects travel as the text lines they would have in a project file,
 * below a header line that decides whether a paste is possible. The tests compare such lines
 * before and after, so the content and order of the objects are covered together. The second
 * fixture pastes between projects, where variables and text lists are found again by name, bitmaps
 * are copied into the target's folder, and whatever cannot be matched is reported.
 */
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "BildZwischenablage.h"
#include "BilderSeite.h"
#include "ObjListe.h"
#include "THauptFenster.h"

#include "tBild.h"               // editor/objects
#include "tObjektBargraf.h"      // editor/objects
#include "tObjektBitmap.h"       // editor/objects
#include "tObjektEinAusgabe.h"   // editor/objects
#include "tObjektGrafikListe.h"  // editor/objects
#include "tObjektTextliste.h"    // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects
#include "tObjektKreis.h"        // editor/objects
#include "tObjektLinie.h"        // editor/objects
#include "tObjektRechteck.h"     // editor/objects
#include "tProjekt.h"            // editor/model
#include "tTextliste.h"          // editor/model
#include "tTerminal.h"           // editor/model
#include "tVariable.h"           // editor/model

#include "ColorValue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The first line of the clipboard text. A paste accepts the text just with this line in exactly
// this case.
const QString Kopf = QStringLiteral("QVX-Zorv-pro V7");

// The points are written directly, so NeuBerechnen() has to bring the values derived from them up
// to date.
std::unique_ptr<tObjektLinie> linie(const char *name, double x1, double y1, double x2, double y2)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{x1, y1}, tpunkt{x2, y2}};
    l->Objektname = QString::fromLatin1(name);
    l->NeuBerechnen();
    return l;
}

std::unique_ptr<tObjektRechteck> rechteck(const char *name, double x1, double y1, double x2, double y2)
{
    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(x1, y1, x2, y2);
    r->Objektname = QString::fromLatin1(name);
    return r;
}

// A group "G" of a line and a circle.
std::unique_ptr<tObjektGrafikGruppe> gruppe()
{
    auto g = std::make_unique<tObjektGrafikGruppe>();
    g->Objektname = QStringLiteral("G");
    g->appendobj(linie("G1", 100, 100, 140, 120));
    auto k = std::make_unique<tObjektKreis>();
    k->platzieren(150, 150, 170, 170);
    k->Objektname = QStringLiteral("G2");
    g->appendobj(std::move(k));
    return g;
}

// The lines an object writes into a project file. Comparing them covers what would be saved
// without naming each field.
QStringList satzzeilen(tGrafikobjekt &o)
{
    QStringList z;
    o.V7SaveToProjekt([&z](const QString &zeile) { z << zeile; });
    return z;
}

// Joins the lines in the order of the objects, so a changed stacking order shows up as a
// difference too.
QStringList satzzeilen(const tBild &bild)
{
    QStringList z;
    for (const auto &o : bild.bildobjekte)
        z << satzzeilen(*o);
    return z;
}

// Looks at the top level of the picture; a marked member inside a group is not listed.
QStringList markierte(const tBild &bild)
{
    QStringList namen;
    for (const auto &o : bild.bildobjekte)
        if (o->getmarkiert())
            namen << o->Objektname;
    return namen;
}

QString ablagetext()
{
    return QGuiApplication::clipboard()->text();
}

// A new project with two pictures open in the editor page.
class BildZwischenablageTest : public ::testing::Test {
protected:
    // The clipboard outlives a single test, so it is cleared here. Text left from an earlier test
    // would otherwise keep the paste commands enabled.
    BildZwischenablageTest()
    {
        fenster.Neu1->trigger();
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        erstes = static_cast<tBild *>(projekt().Bilder[0].get());
        zweites = static_cast<tBild *>(projekt().Bilder[1].get());
        QGuiApplication::clipboard()->clear();
    }

    // Asks for the project on each call instead of keeping a reference, because several tests
    // close the project and open another.
    tProjekt &projekt() { return *THauptFenster::projekt(); }
    BildEditor &editor() { return *fenster.bildEditor(); }
    BildZwischenablage &ablage() { return *editor().zwischenablage; }

    // Opens `bild` with `objekte`, the named ones marked, and unchanged.
    void oeffnen(tBild *bild, std::vector<std::unique_ptr<tGrafikobjekt>> objekte, QStringList markiert)
    {
        for (auto &o : objekte) {
            // Sets the mark in both directions, so an object that is not named ends up unmarked.
            // Objects are appended to those already in the picture.
            o->setmarkiert(markiert.contains(o->Objektname));
            bild->bildobjekte.push_back(std::move(o));
        }
        fenster.show_bild(bild);
        projekt().veraendert = false;
        // The marks were set without the editor noticing, so the commands have to be told to
        // update their state.
        emit editor().UpdateButtons();
    }
    std::vector<std::unique_ptr<tGrafikobjekt>> beispiel()
    {
        // The tests address these by position: "A" is 0, "B" is 1, the group "G" is 2 and "C" is
        // 3.
        std::vector<std::unique_ptr<tGrafikobjekt>> o;
        o.push_back(linie("A", 10, 10, 60, 20));
        o.push_back(rechteck("B", 20, 30, 80, 90));
        o.push_back(gruppe());
        o.push_back(linie("C", 5, 200, 300, 210));
        return o;
    }

    // Declared before the window, so it is set up first and taken down last.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    tBild *erstes = nullptr;
    tBild *zweites = nullptr;
};

TEST_F(BildZwischenablageTest, CopiedObjectsPasteIntoAnotherPictureAndSurviveSaveAndReopen)
{
    oeffnen(erstes, beispiel(), {"B", "G"});
    // Taken before the copy, to show afterwards that copying changed nothing in the source.
    const QStringList vorher = satzzeilen(*erstes);
    ablage().ToolButKopie->trigger();
    const QStringList kopiert = QStringList{satzzeilen(*erstes->bildobjekte[1]) + satzzeilen(*erstes->bildobjekte[2])};
    // The text is the header, then the marked objects in picture order, with CR LF between the
    // lines and after the last one.
    EXPECT_EQ(ablagetext(), (QStringList{Kopf} + kopiert).join("\r\n") + "\r\n");
    EXPECT_EQ(satzzeilen(*erstes), vorher);
    EXPECT_EQ(erstes->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);
    EXPECT_TRUE(ablage().ToolButPaste->isEnabled());
    EXPECT_TRUE(ablage().Einfgen2->isEnabled());

    std::vector<std::unique_ptr<tGrafikobjekt>> vorhanden;
    // Starts out marked, so the test can see the mark move from here to the pasted objects.
    vorhanden.push_back(linie("Z", 1, 1, 2, 2));
    oeffnen(zweites, std::move(vorhanden), {"Z"});
    ablage().ToolButPaste->trigger();
    EXPECT_EQ(satzzeilen(*zweites), satzzeilen(*linie("Z", 1, 1, 2, 2)) + kopiert);
    EXPECT_EQ(markierte(*zweites), (QStringList{"B", "G"}));
    // Two objects arrive, but the paste as a whole is a single undo step.
    EXPECT_EQ(zweites->GetUndoCount(), 1);
    EXPECT_TRUE(projekt().veraendert);
    // The tree carries the pasted objects, the group with its members.
    ObjListe &baum = *editor().objListe;
    ASSERT_NE(baum.wurzel(), nullptr);
    ASSERT_EQ(baum.wurzel()->childCount(), 3);
    // Child positions match object positions: "Z" is 0, the pasted "B" is 1 and the pasted group
    // is 2.
    EXPECT_EQ(ObjListe::objekt(baum.wurzel()->child(1)), zweites->bildobjekte[1].get());
    EXPECT_EQ(ObjListe::objekt(baum.wurzel()->child(2)), zweites->bildobjekte[2].get());
    EXPECT_EQ(baum.wurzel()->child(2)->childCount(), 2);

    // Pasting again into the same picture lies over the first copies.
    ablage().Einfgen2->trigger();
    EXPECT_EQ(satzzeilen(*zweites), satzzeilen(*linie("Z", 1, 1, 2, 2)) + kopiert + kopiert);
    EXPECT_EQ(markierte(*zweites), (QStringList{"B", "G"}));
    // The first copy loses its mark, so the two names listed above belong to the new copies.
    EXPECT_FALSE(zweites->bildobjekte[1]->getmarkiert());

    const QStringList erwartet = satzzeilen(*zweites);
    const QString datei = umgebung.projekte.file(QStringLiteral("Ablage.qvx"));
    // Gives the save its target file.
    projekt().filename = datei;
    ASSERT_TRUE(fenster.TB_SaveClick()) << umgebung.meldungen.join('\n').toStdString();
    fenster.schliessen2->trigger();
    // Closing ends the life of the pictures, so `erstes` and `zweites` must not be used from here
    // on. The reopened ones are fetched through projekt() instead.
    ASSERT_EQ(THauptFenster::projekt(), nullptr);
    fenster.load_projekt(datei);
    ASSERT_NE(THauptFenster::projekt(), nullptr) << umgebung.meldungen.join('\n').toStdString();
    ASSERT_EQ(projekt().Bilder.size(), 2u);
    EXPECT_EQ(satzzeilen(*static_cast<tBild *>(projekt().Bilder[1].get())), erwartet);
    EXPECT_EQ(satzzeilen(*static_cast<tBild *>(projekt().Bilder[0].get())), vorher);
}

TEST_F(BildZwischenablageTest, TextWithoutTheHeaderPastesNothingButIsOneUndoStep)
{
    oeffnen(erstes, beispiel(), {"A"});
    const QStringList vorher = satzzeilen(*erstes);
    struct Fall {
        const char *name;
        QString text;
    };
    // The first text has a record that could be read but no header, and the second has the header
    // in lower case. Both must be turned down like the empty clipboard.
    const Fall faelle[] = {
        {"otherText", QStringLiteral("Hallo\r\n-ObjektLine(\"x\";0;0;0;255;1;0;1;1;2;2)\r\n")},
        {"headerInOtherCase", QStringLiteral("qvx-zorv-pro v7\r\n-ObjektLine(\"x\";0;0;0;255;1;0;1;1;2;2)\r\n")},
        {"empty", QString()},
    };
    // Counts the undo steps across the cases, because they all work on the same picture.
    int schritte = 0;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QGuiApplication::clipboard()->setText(fall.text);
        EXPECT_FALSE(BildZwischenablage::einfuegenMoeglich());
        EXPECT_FALSE(ablage().ToolButPaste->isEnabled());
        EXPECT_FALSE(ablage().Einfgen2->isEnabled());
        // Calls the handler directly, since trigger() does nothing on a disabled action. The
        // refused paste still records an undo step, but leaves the objects, the mark on "A" and
        // the changed flag alone.
        ablage().Einfgen2Click();
        EXPECT_EQ(erstes->GetUndoCount(), ++schritte);
        EXPECT_EQ(satzzeilen(*erstes), vorher);
        EXPECT_EQ(markierte(*erstes), QStringList{"A"});
        EXPECT_FALSE(projekt().veraendert);
    }
    // The header alone pastes nothing and unmarks all.
    QGuiApplication::clipboard()->setText(Kopf + "\r\n");
    EXPECT_TRUE(ablage().ToolButPaste->isEnabled());
    ablage().ToolButPaste->trigger();
    EXPECT_EQ(erstes->GetUndoCount(), ++schritte);
    EXPECT_EQ(satzzeilen(*erstes), vorher);
    EXPECT_TRUE(markierte(*erstes).isEmpty());
}

TEST_F(BildZwischenablageTest, CutTakesTheMarkedObjectsAndUndoBringsThemBack)
{
    oeffnen(erstes, beispiel(), {"B", "G"});
    const QStringList vorher = satzzeilen(*erstes);
    // Must be read before the cut, which takes these two objects out of the picture.
    const QStringList ausgeschnitten = satzzeilen(*erstes->bildobjekte[1]) + satzzeilen(*erstes->bildobjekte[2]);
    ablage().ToolButCut->trigger();
    EXPECT_EQ(ablagetext(), (QStringList{Kopf} + ausgeschnitten).join("\r\n") + "\r\n");
    EXPECT_EQ(satzzeilen(*erstes), satzzeilen(*linie("A", 10, 10, 60, 20)) + satzzeilen(*linie("C", 5, 200, 300, 210)));
    EXPECT_EQ(erstes->GetUndoCount(), 1);
    EXPECT_TRUE(projekt().veraendert);
    ObjListe &baum = *editor().objListe;
    ASSERT_EQ(baum.wurzel()->childCount(), 2);
    EXPECT_EQ(ObjListe::objekt(baum.wurzel()->child(0)), erstes->bildobjekte[0].get());
    // "C" has moved from position 3 to 1, and its node must point to the object at the new place.
    EXPECT_EQ(ObjListe::objekt(baum.wurzel()->child(1)), erstes->bildobjekte[1].get());

    erstes->UnDoPop();
    // Undo puts the objects back in their old positions, not at the end, so the complete list
    // matches.
    EXPECT_EQ(satzzeilen(*erstes), vorher);

    // What was cut pastes back on top.
    projekt().veraendert = false;
    ablage().Einfgen2Click();
    // Unlike undo, a paste appends. The restored originals stay in place and the cut pair follows
    // as a second copy.
    EXPECT_EQ(satzzeilen(*erstes), vorher + ausgeschnitten);
}

TEST_F(BildZwischenablageTest, CutLeavesAMemberMarkedInsideAnUnmarkedGroup)
{
    oeffnen(erstes, beispiel(), {"A"});
    // Refers to the group itself, not to its slot in the list, so it stays usable after the cut
    // moves the group from position 2 to 1.
    auto &g = static_cast<tObjektGrafikGruppe &>(*erstes->bildobjekte[2]);
    g.Items[0]->setmarkiert(true);
    const QStringList vorher = satzzeilen(*erstes);
    ablage().Ausschneiden2->trigger();
    EXPECT_EQ(ablagetext(), Kopf + "\r\n" + satzzeilen(*linie("A", 10, 10, 60, 20)).join("\r\n") + "\r\n");
    // "A" comes first and fills one line, so dropping the first line leaves what should remain.
    EXPECT_EQ(satzzeilen(*erstes), vorher.mid(1));
    ASSERT_EQ(erstes->bildobjekte.size(), 3u);
    ASSERT_EQ(g.Items.size(), 2u);
    EXPECT_TRUE(g.Items[0]->getmarkiert());

    // With only the member marked, cut takes nothing and puts nothing.
    erstes->bildobjekte.clear();
    // The list had to be emptied first because oeffnen() appends; now the group is at position 2
    // again. The earlier `g` went with the old objects and must not be used any more.
    oeffnen(erstes, beispiel(), {});
    static_cast<tObjektGrafikGruppe &>(*erstes->bildobjekte[2]).Items[1]->setmarkiert(true);
    const QStringList ganz = satzzeilen(*erstes);
    projekt().veraendert = false;
    ablage().Ausschneiden2Click();
    // The earlier text is replaced by the bare header, as no object on the top level is marked.
    EXPECT_EQ(ablagetext(), Kopf + "\r\n");
    EXPECT_EQ(satzzeilen(*erstes), ganz);
    EXPECT_FALSE(projekt().veraendert);
}

TEST_F(BildZwischenablageTest, PictureAsBitmapOnlyOnTheEditorPageWithAProject)
{
    oeffnen(erstes, {}, {});
    erstes->hgfarbe = 0x0000FF; // red
    auto r = rechteck("R", 20, 20, 60, 60);
    r->FuellFarbe = 0xFF0000; // blue
    erstes->bildobjekte.push_back(std::move(r));
    // The command shows just on the editor page, so the page has to be switched before its
    // visibility is checked.
    fenster.viewstate(THauptFenster::Bildeditor);
    ASSERT_TRUE(fenster.tb_PicToClip->isVisible());
    ASSERT_TRUE(fenster.tb_PicToClip->isEnabled());
    fenster.tb_PicToClip->trigger();
    const QImage bild = QGuiApplication::clipboard()->image();
    // The image has the resolution of the target terminal, whatever size the editor window has.
    ASSERT_EQ(bild.size(), QSize(projekt().Plattform->AufloesungX, projekt().Plattform->AufloesungY));
    // The rectangle covers 20 to 60 in both directions, so (5,5) shows the background and (40,40)
    // the fill. The last pixel proves that the background reaches the far corner.
    EXPECT_EQ(qvx::ColorValue::fromQColor(bild.pixelColor(5, 5)), 0x0000FFu);
    EXPECT_EQ(qvx::ColorValue::fromQColor(bild.pixelColor(40, 40)), 0xFF0000u);
    EXPECT_EQ(qvx::ColorValue::fromQColor(bild.pixelColor(bild.width() - 1, bild.height() - 1)), 0x0000FFu);

    // The page decides whether the command is visible, and the project whether it is enabled; the
    // two are checked apart.
    fenster.viewstate(THauptFenster::Uebersicht);
    EXPECT_FALSE(fenster.tb_PicToClip->isVisible());
    fenster.viewstate(THauptFenster::Bildeditor);
    fenster.schliessen2->trigger();
    ASSERT_EQ(THauptFenster::projekt(), nullptr);
    EXPECT_FALSE(fenster.tb_PicToClip->isEnabled());
}

TEST_F(BildZwischenablageTest, CommandsSitInTheToolBarAndMenuAndFollowMarkingAndClipboard)
{
    const QList<QAction *> eintraege = editor().AdvPopupMenu1->actions();
    for (QAction *a : {ablage().Ausschneiden2, ablage().Kopieren3, ablage().Einfgen2})
        EXPECT_TRUE(eintraege.contains(a)) << a->objectName().toStdString();
    EXPECT_EQ(ablage().Einfgen2->text(), QStringLiteral("Einfügen"));
    EXPECT_EQ(ablage().ToolButCut->toolTip(), QStringLiteral("Objekt(e) ausschneiden"));

    oeffnen(erstes, beispiel(), {});
    EXPECT_FALSE(ablage().ToolButCut->isEnabled());
    EXPECT_FALSE(ablage().ToolButKopie->isEnabled());
    EXPECT_FALSE(ablage().ToolButPaste->isEnabled());
    // A member marked on its own counts as marked.
    static_cast<tObjektGrafikGruppe &>(*erstes->bildobjekte[2]).Items[0]->setmarkiert(true);
    // A mark set directly on an object gives no notice, so the signal has to be sent by hand.
    emit editor().UpdateButtons();
    EXPECT_TRUE(ablage().ToolButCut->isEnabled());
    EXPECT_TRUE(ablage().ToolButKopie->isEnabled());
    // The paste commands follow the clipboard without the signal. A plain line feed after the
    // header is accepted as well as CR LF.
    QGuiApplication::clipboard()->setText(Kopf + QStringLiteral("\n"));
    EXPECT_TRUE(ablage().ToolButPaste->isEnabled());
    EXPECT_TRUE(ablage().Einfgen2->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_FALSE(ablage().ToolButPaste->isEnabled());
    EXPECT_FALSE(ablage().Einfgen2->isEnabled());
}

// Pasting between projects whose numbers name other variables.
class ProjektwechselTest : public BildZwischenablageTest {
protected:
    // The number is what objects refer to; it is independent of the variable's position in the
    // list, where it is appended.
    void variable(uint16_t nummer, const char *name, uint32_t adresse)
    {
        auto v = std::make_unique<tVariable>(QString::fromUtf8(name));
        v->VariablenIndex = nummer;
        v->adresse = adresse;
        projekt().variablen.push_back(std::move(v));
    }
    // The project in `ordner` as "<name>.qvx" with its bitmap folder.
    void ablegen(const QString &ordner, const QString &name)
    {
        // Creates the folder and sets the path, but does not save the project. The bitmaps belong
        // in the folder below it that has the project's name, for example "a/Anlage/".
        QDir().mkpath(umgebung.projekte.file(ordner));
        projekt().filename = umgebung.projekte.file(ordner + "/" + name + ".qvx");
        projekt().BMPVerzeichnis = name;
    }
    QString bmp(const QString &pfad, Qt::GlobalColor farbe)
    {
        const QString datei = umgebung.projekte.file(pfad);
        QDir().mkpath(QFileInfo(datei).absolutePath());
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(farbe);
        // EXPECT is used because ASSERT needs a function without a return value.
        EXPECT_TRUE(bild.save(datei, "BMP"));
        return datei;
    }
    // Five objects at fixed positions: fields on variables 6 and 3, a bar graph on 1, a text list
    // reading and writing 3, and a bitmap. The numbers have a meaning only in the project they are
    // copied from.
    static std::vector<std::unique_ptr<tGrafikobjekt>> objekte()
    {
        std::vector<std::unique_ptr<tGrafikobjekt>> o;
        for (auto [name, nummer] : {std::pair{"Soll", 6}, std::pair{"Temp", 3}}) {
            auto f = std::make_unique<tObjektEinAusgabe>();
            f->Objektname = QString::fromLatin1(name);
            f->InVarIdx = uint16_t(nummer);
            o.push_back(std::move(f));
        }
        auto b = std::make_unique<tObjektBargraf>();
        b->Objektname = QStringLiteral("Balken");
        b->badresse = 1;
        b->platzieren(100, 10, 120, 90);
        o.push_back(std::move(b));
        auto l = std::make_unique<tObjektTextliste>();
        l->Objektname = QStringLiteral("Liste");
        l->InVarIdx = 3;
        l->OutVarIdx = 3;
        o.push_back(std::move(l));
        auto bitmap = std::make_unique<tObjektBitmap>();
        bitmap->Objektname = QStringLiteral("Ventil");
        // The name is relative to the project: the bitmap folder, a backslash, then the file.
        bitmap->BMPFileName = QStringLiteral("Anlage\\ventil.bmp");
        bitmap->platzieren(200, 10, 208, 18);
        o.push_back(std::move(bitmap));
        return o;
    }
    // A copy of every object out of project "a/Anlage.qvx" (variables 6
    // "Sollwert", 3 "Temperatur", 1 "Fuellstand"), then a new project with
    // one picture open that has the given variables.
    template <typename Variablen>
    void kopierenNach(Variablen variablen)
    {
        // The path, the variables and the bitmap must be in place before the copy, because that is
        // when the origin of the objects is known.
        ablegen("a", "Anlage");
        variable(6, "Sollwert", 100);
        variable(3, "Temperatur", 101);
        variable(1, "Fuellstand", 330);
        bmp("a/Anlage/ventil.bmp", Qt::red);
        QStringList alle;
        // objekte() builds a new set on each call, so this one merely lends its names for the
        // marking.
        for (const auto &o : objekte())
            alle << o->Objektname;
        oeffnen(erstes, objekte(), alle);
        ablage().ToolButKopie->trigger();
        // The source project is closed before the paste, so the names of its variables have to
        // come from what the copy left behind.
        fenster.schliessen2->trigger();
        fenster.Neu1->trigger();
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        // Runs when the new project is the current one, so helpers such as variable() and
        // ablegen() now act on the target.
        variablen();
        // `erstes` and `zweites` belonged to the closed project; from here on the tests work with
        // `ziel`.
        ziel = static_cast<tBild *>(projekt().Bilder[0].get());
        fenster.show_bild(ziel);
        // Drops whatever was reported on the way, so the tests count the messages of the paste
        // alone.
        umgebung.meldungen.clear();
    }
    template <typename T>
    T &objekt(int i)
    {
        // Casting to a reference and using at() make a wrong kind or position throw, which fails
        // the test instead of reading a wrong object.
        return dynamic_cast<T &>(*ziel->bildobjekte.at(size_t(i)));
    }
    QStringList pruefung()
    {
        QStringList zeilen;
        // Collects the lines of the project check, so that a test can search them for the expected
        // complaint.
        projekt().ValidCheck(0, [&zeilen](int32_t, const QString &t) { zeilen << t; });
        return zeilen;
    }

    tBild *ziel = nullptr;
};

TEST_F(ProjektwechselTest, PastedObjectsStayOnTheVariablesOfTheirNamesOrAreNamed)
{
    // Numbers 6 and 3 exist in the target too but name other variables, so a match by number would
    // be wrong. By name, 6 "Sollwert" becomes 12, 3 "Temperatur" becomes 9, and 1 "Fuellstand"
    // finds nothing.
    kopierenNach([this] {
        ablegen("b", "Ziel");
        variable(6, "Sinus", 512);
        variable(3, "Pumpe2", 121);
        variable(9, "Temperatur", 700);
        variable(12, "Sollwert", 701);
    });
    // A different picture under the same relative path as the original. A paste that merely kept
    // the name would show this blue one instead of the red one.
    bmp("b/Anlage/ventil.bmp", Qt::blue);
    ablage().ToolButPaste->trigger();
    ASSERT_EQ(ziel->bildobjekte.size(), 5u);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(0).InVarIdx, 12);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(1).InVarIdx, 9);
    // Zero means no variable. Keeping the old number 1 could tie the bar graph to a variable it
    // was never meant for.
    EXPECT_EQ(objekt<tObjektBargraf>(2).badresse, 0);
    EXPECT_EQ(objekt<tObjektTextliste>(3).InVarIdx, 9);
    EXPECT_EQ(objekt<tObjektTextliste>(3).OutVarIdx, 9);
    // The picture is the origin's, copied into this project's bitmap folder.
    EXPECT_EQ(objekt<tObjektBitmap>(4).BMPFileName, QStringLiteral("Ziel\\ventil.bmp"));
    EXPECT_EQ(QImage(umgebung.projekte.file("b/Ziel/ventil.bmp")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QImage(umgebung.projekte.file("b/Anlage/ventil.bmp")).pixelColor(1, 1), QColor(Qt::blue));

    // The paste says which object lost its variable, and so does the check.
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains("Objekt [Balken]: die Variable [Fuellstand]"))
        << umgebung.meldungen[0].toStdString();
    // Rules out both the object "Soll" and the variable "Sollwert", since both were matched.
    EXPECT_FALSE(umgebung.meldungen[0].contains("Soll")) << umgebung.meldungen[0].toStdString();
    const QStringList bericht = pruefung();
    // The check stops at the first object in order that fails: the bar graph.
    EXPECT_EQ(bericht.filter("Objekt [").size(), 1) << bericht.join('\n').toStdString();
    // The check names the kind of the object, "Bargraf", where the message of the paste used its
    // own name, "Balken".
    EXPECT_EQ(bericht.filter("Objekt [Bargraf] keine gültige Lese-Variable").size(), 1)
        << bericht.join('\n').toStdString();

    // The save finds the picture where the object names it.
    ASSERT_TRUE(fenster.TB_SaveClick()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_TRUE(projekt().fehlendeBilder().isEmpty());
}

TEST_F(ProjektwechselTest, PictureThatCannotBeTakenIsNamedAtThePaste)
{
    struct Fall {
        const char *name;
        bool mitHerkunft;
    };
    for (const Fall fall : {Fall{"originFileGone", true}, Fall{"textOfAnotherProgram", false}}) {
        SCOPED_TRACE(fall.name);
        kopierenNach([this] { ablegen("c", "Drittes"); });
        // Removed between copy and paste: the picture is fetched from its file when pasting, so
        // the paste has to notice the loss.
        QFile::remove(umgebung.projekte.file("a/Anlage/ventil.bmp"));
        // Puts the same text back as plain text, which drops what the copy had stored beside it
        // about the origin.
        if (!fall.mitHerkunft)
            QGuiApplication::clipboard()->setText(ablagetext());
        ablage().ToolButPaste->trigger();
        ASSERT_EQ(ziel->bildobjekte.size(), 5u);
        ASSERT_EQ(umgebung.meldungen.size(), 1);
        EXPECT_TRUE(umgebung.meldungen[0].contains("Objekt [Ventil]: die Bilddatei Anlage\\ventil.bmp"))
            << umgebung.meldungen[0].toStdString();
        // Without the origin the numbers stay as the clipboard has them.
        EXPECT_EQ(objekt<tObjektEinAusgabe>(0).InVarIdx, fall.mitHerkunft ? 0 : 6);
        // kopierenNach() expects a fresh project with one picture in `erstes`, so the next round
        // gets one.
        fenster.schliessen2->trigger();
        fenster.Neu1->trigger();
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        erstes = static_cast<tBild *>(projekt().Bilder[0].get());
    }
}

TEST_F(ProjektwechselTest, PasteIntoTheSameProjectKeepsTheRecords)
{
    ablegen("a", "Anlage");
    // Just "Soll" and the bitmap are copied, so the other variables of objekte() are not needed.
    variable(6, "Sollwert", 100);
    bmp("a/Anlage/ventil.bmp", Qt::red);
    oeffnen(erstes, objekte(), {"Soll", "Ventil"});
    const QStringList vorher = satzzeilen(*erstes);
    ablage().ToolButKopie->trigger();
    // Renamed between copy and paste: still the same project's variable.
    projekt().variablen[0]->VariablenName = QStringLiteral("Neu");
    oeffnen(zweites, {}, {});
    ablage().ToolButPaste->trigger();
    ASSERT_EQ(zweites->bildobjekte.size(), 2u);
    // "Soll" is the first object and fills one line, so the first line of the source is its whole
    // record.
    EXPECT_EQ(satzzeilen(*zweites->bildobjekte[0]), QStringList{vorher[0]});
    EXPECT_EQ(dynamic_cast<tObjektBitmap &>(*zweites->bildobjekte[1]).BMPFileName,
              QStringLiteral("Anlage\\ventil.bmp"));
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
}

TEST_F(ProjektwechselTest, TextListObjectsFollowTheirListsNameAndMissingListsAreNamed)
{
    // Adds text lists by number and name to the current project, each with one entry. It serves
    // the source and the target alike, because projekt() is looked up on each call.
    const auto listen = [this](std::initializer_list<std::pair<int, const char *>> namen) {
        for (auto [nummer, name] : namen) {
            auto l = std::make_unique<tTextliste>();
            l->ListenIndex = uint16_t(nummer);
            l->ListenName = QString::fromUtf8(name);
            l->TextItems.push_back(std::make_unique<tTextListenItem>());
            projekt().TextListen.push_back(std::move(l));
        }
    };
    ablegen("a", "Anlage");
    variable(6, "Sollwert", 100);
    listen({{2, "Zustände"}, {3, "Modus"}});
    std::vector<std::unique_ptr<tGrafikobjekt>> o;
    for (auto [name, nummer] : {std::pair{"Zustand", 2}, std::pair{"Betriebsart", 3}}) {
        auto t = std::make_unique<tObjektTextliste>();
        t->Objektname = QString::fromLatin1(name);
        t->ListeIndex = nummer;
        // Variable 6 is "Sollwert" in both projects, so the variables cause no message and the
        // lists can be judged alone.
        t->InVarIdx = 6;
        o.push_back(std::move(t));
    }
    auto g = std::make_unique<tObjektGrafikListe>();
    g->Objektname = QStringLiteral("Symbol");
    // This object refers to its list by name. No such list is created in the target, so the paste
    // has to report it.
    g->NameGrafikliste = QStringLiteral("Ventile");
    o.push_back(std::move(g));
    oeffnen(erstes, std::move(o), {"Zustand", "Betriebsart", "Symbol"});
    ablage().ToolButKopie->trigger();
    fenster.schliessen2->trigger();
    fenster.Neu1->trigger();
    bildAnlegen(fenster.bilderSeite()->TBbildNeu);
    ablegen("b", "Ziel");
    variable(6, "Sollwert", 100);
    // Number 2 is taken by another list here. "Zustände" moves from 2 to 5, while "Modus" is
    // absent and leaves its object with 0.
    listen({{2, "Alarme"}, {5, "Zustände"}});
    ziel = static_cast<tBild *>(projekt().Bilder[0].get());
    fenster.show_bild(ziel);
    umgebung.meldungen.clear();

    ablage().ToolButPaste->trigger();
    ASSERT_EQ(ziel->bildobjekte.size(), 3u);
    EXPECT_EQ(objekt<tObjektTextliste>(0).ListeIndex, 5);
    EXPECT_EQ(objekt<tObjektTextliste>(1).ListeIndex, 0);
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    // Text-list objects keep no name of their own: the kind names them.
    for (const char *zeile : {"Objekt [Textlisteneingabe]: die Textliste [Modus]", "Objekt [Symbol]: die Grafikliste [Ventile]"})
        EXPECT_TRUE(umgebung.meldungen[0].contains(zeile)) << umgebung.meldungen[0].toStdString();
    EXPECT_FALSE(umgebung.meldungen[0].contains("[Zustände]")) << umgebung.meldungen[0].toStdString();
    const QStringList bericht = pruefung();
    // Agrees with the paste: one object has lost its text list, the other found its own.
    EXPECT_EQ(bericht.filter("keine gültige Textliste angegeben").size(), 1) << bericht.join('\n').toStdString();
}

TEST_F(ProjektwechselTest, TwoUnsavedProjectsOneAfterTheOtherAreTwoProjects)
{
    // Neither project gets a file name in this test, so a path cannot tell them apart. If they
    // passed for one project, "Soll" would keep 6 and end up on "Sinus"; matched by name, it moves
    // to 12.
    variable(6, "Sollwert", 100);
    oeffnen(erstes, objekte(), {"Soll"});
    ablage().ToolButKopie->trigger();
    fenster.schliessen2->trigger();
    fenster.Neu1->trigger();
    bildAnlegen(fenster.bilderSeite()->TBbildNeu);
    variable(6, "Sinus", 512);
    variable(12, "Sollwert", 701);
    ziel = static_cast<tBild *>(projekt().Bilder[0].get());
    fenster.show_bild(ziel);
    ablage().ToolButPaste->trigger();
    ASSERT_EQ(ziel->bildobjekte.size(), 1u);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(0).InVarIdx, 12);
}

TEST_F(ProjektwechselTest, CutVariableDeletedAndItsNumberTakenPasteIntoTheSameProjectSaysSo)
{
    ablegen("a", "Anlage");
    variable(6, "Sollwert", 100);
    variable(3, "Temperatur", 101);
    oeffnen(erstes, objekte(), {"Soll", "Temp"});
    ablage().ToolButCut->trigger();
    // Renamed: still its variable. Deleted, its number given again: not.
    projekt().variablen[1]->VariablenName = QStringLiteral("Temperatur neu");
    // The first entry is "Sollwert", number 6. The next line gives that number to "Sinus", so the
    // number alone would wrongly look like a match.
    projekt().variablen.erase(projekt().variablen.begin());
    variable(6, "Sinus", 512);
    umgebung.meldungen.clear();
    ablage().ToolButPaste->trigger();
    // objekt() reads from `ziel`, which here is the very picture the objects were cut from.
    ziel = erstes;
    // Three objects stayed after the cut and the two pasted ones follow at positions 3 and 4.
    // "Soll" has lost its variable, while "Temp" keeps 3 although that variable was renamed.
    ASSERT_EQ(ziel->bildobjekte.size(), 5u);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(3).InVarIdx, 0);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(4).InVarIdx, 3);
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains("Objekt [Soll]: die Variable [Sollwert]"))
        << umgebung.meldungen[0].toStdString();
}

TEST_F(ProjektwechselTest, APictureOfTheTargetsNameIsNeverOverwrittenAndAPasteTwiceTakesOneCopy)
{
    kopierenNach([this] { ablegen("b", "Ziel"); });
    // Differs from the incoming name in case alone. It counts as taken all the same, so the copy
    // gets the name "ventil_1.bmp".
    bmp("b/Ziel/VENTIL.bmp", Qt::blue);
    ablage().ToolButPaste->trigger();
    ablage().ToolButPaste->trigger();
    ASSERT_EQ(ziel->bildobjekte.size(), 10u);
    // Each paste brings five objects with the bitmap last, hence 4 and 9. The second paste finds
    // the copy made by the first and uses it again, so the folder ends up with two files, not
    // three.
    for (int i : {4, 9})
        EXPECT_EQ(objekt<tObjektBitmap>(i).BMPFileName, QStringLiteral("Ziel\\ventil_1.bmp"));
    EXPECT_EQ(QImage(umgebung.projekte.file("b/Ziel/VENTIL.bmp")).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(QImage(umgebung.projekte.file("b/Ziel/ventil_1.bmp")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QDir(umgebung.projekte.file("b/Ziel")).entryList(QDir::Files).size(), 2);
}

TEST_F(ProjektwechselTest, UndoOfAPasteFromAnotherProjectAndThePasteAgain)
{
    kopierenNach([this] {
        ablegen("b", "Ziel");
        variable(6, "Sinus", 512);
        variable(12, "Sollwert", 701);
    });
    // An object already in the target shows that undo removes the pasted ones alone; it also moves
    // "Soll" to position 1.
    ziel->bildobjekte.push_back(std::make_unique<tObjektEinAusgabe>());
    const QStringList vorher = satzzeilen(*ziel);
    ablage().ToolButPaste->trigger();
    const QStringList eingefuegt = satzzeilen(*ziel);
    EXPECT_EQ(objekt<tObjektEinAusgabe>(1).InVarIdx, 12);
    EXPECT_TRUE(ziel->UnDoPop().isEmpty());
    EXPECT_EQ(satzzeilen(*ziel), vorher);
    ablage().ToolButPaste->trigger();
    // The same lines come out again, including the bitmap name, so the file copied by the first
    // paste does not push the second one to a new name.
    EXPECT_EQ(satzzeilen(*ziel), eingefuegt);
}

} // namespace
