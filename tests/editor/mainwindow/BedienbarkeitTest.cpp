/*
 * Checks that the main window can be used by sight: buttons and actions carry drawn icons instead
 * of symbol characters, bars show their controls without overflow, and list columns fit their
 * text. The fixture opens a window with a project and a picture and waits for its exposure,
 * because visibility and geometry are not settled earlier. Free helpers render icons to pixels and
 * classify texts, and the tests apply them to widgets found in the live window. Other tests cover
 * icon resources, tree icons, coupling names and command states after a picture change.
 */
#include "HauptFensterUmgebung.h"

#include "BildBefehle.h"
#include "BildEditor.h"
#include "BildVarList.h"
#include "BildWerkzeuge.h"
#include "BildZwischenablage.h"
#include "BilderSeite.h"
#include "ObjListe.h"
#include "Symbole.h"
#include "THauptFenster.h"

#include "TFarbauswahlBox.h" // editor/objects/dialogs

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects
#include "tObjektRechteck.h"     // editor/objects

#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "tSteuerung.h"   // editor/model

#include <QDirIterator>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

// True when the icon draws something at 16 pixels.
bool zeichnet(const QIcon &icon)
{
    if (icon.isNull())
        return false;
    // ARGB32 gives the loop an alpha value for the pixels it reads. One pixel that is not fully
    // transparent is enough, so an icon that exists but paints nothing still counts as not drawn.
    const QImage bild = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (qAlpha(bild.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// A face made of one character, or of no letter or digit at all ("+", "[-]").
bool symboltext(QString text)
{
    // Mnemonic markers go first, so that "&+" is judged as the single character "+".
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    // A button without text is no symbol face; its icon is checked separately.
    if (text.isEmpty())
        return false;
    // toUcs4 counts code points, so a symbol stored as a surrogate pair is still one character. A
    // lone letter such as "X" counts as a symbol face, a lone digit does not.
    if (text.toUcs4().size() == 1)
        return !text.front().isDigit();
    // For longer texts "[-]" gives true and "A4" gives false, because one letter or digit makes it
    // a readable text.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Buttons Qt adds on its own: tab scrollers and tool bar extensions.
bool vonQt(const QToolButton *k)
{
    // qobject_cast gives null for a missing parent or another class, so a button outside a tab bar
    // is judged by its name alone.
    return k->objectName().startsWith(QStringLiteral("qt_")) || qobject_cast<QTabBar *>(k->parentWidget());
}

class BedienbarkeitTest : public ::testing::Test {
protected:
    BedienbarkeitTest()
    {
        // The project comes first, because the picture is added to it.
        fenster.Neu1->trigger();
        bildAnlegen(fenster.bilderSeite()->TBbildNeu);
        // A fixed size keeps the overflow and column checks independent of the window's default
        // size.
        fenster.resize(1280, 1024);
        fenster.show();
        fenster.viewstate(THauptFenster::Bildeditor);
        // EXPECT stands here because the ASSERT macros return from the function, which a
        // constructor does not permit.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }

    // The actions a user meets: those of every tool bar and menu.
    QList<QAction *> aktionen() const
    {
        QList<QAction *> alle;
        QList<QWidget *> traeger;
        for (QToolBar *t : fenster.findChildren<QToolBar *>())
            traeger << t;
        for (QMenu *m : fenster.findChildren<QMenu *>())
            traeger << m;
        for (QWidget *t : traeger) {
            for (QAction *a : t->actions()) {
                // An action can sit in a tool bar and in a menu at once, so it is collected once.
                // Widget actions are left out because they stand for an embedded control, not for
                // a button with icon and text.
                if (!a->isSeparator() && !qobject_cast<QWidgetAction *>(a) && !alle.contains(a))
                    alle << a;
            }
        }
        return alle;
    }

    // Declared before the window, so the environment is set up before the window is built and
    // outlives it.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
};

TEST_F(BedienbarkeitTest, EveryToolButtonShowsADrawnIcon)
{
    int gezaehlt = 0;
    for (QToolButton *k : fenster.findChildren<QToolButton *>()) {
        if (vonQt(k))
            continue;
        ++gezaehlt;
        // A button with a default action is judged by that action's icon; the button's own icon
        // counts when there is no action.
        const QIcon icon = k->defaultAction() ? k->defaultAction()->icon() : k->icon();
        EXPECT_TRUE(zeichnet(icon)) << k->objectName().toStdString();
        EXPECT_FALSE(symboltext(k->text())) << k->objectName().toStdString() << " " << k->text().toStdString();
    }
    // The lower bound keeps the test from passing because the search found few or no buttons: the
    // drawing tools plus nine more must have been checked.
    EXPECT_GE(gezaehlt, BildWerkzeuge::Anzahl + 9);
}

TEST_F(BedienbarkeitTest, EveryActionOfToolBarsAndMenusShowsADrawnIcon)
{
    const QList<QAction *> alle = aktionen();
    EXPECT_GT(alle.size(), 80);
    for (QAction *a : alle) {
        // The message carries object name and text, since either may be empty.
        const std::string name = a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"";
        EXPECT_TRUE(zeichnet(a->icon())) << name;
        EXPECT_FALSE(symboltext(a->text())) << name;
    }
}

TEST_F(BedienbarkeitTest, PictureEditorBarsShowEveryControlWithoutOverflow)
{
    BildEditor &editor = *fenster.bildEditor();
    for (QToolBar *leiste : {editor.befehle->TB_bearbeiten, editor.befehle->TB_stil, editor.werkzeuge->TB_objekte}) {
        const std::string name = leiste->objectName().toStdString();
        ASSERT_TRUE(leiste->isVisible()) << name;
        // This is the button Qt shows when a tool bar is too narrow. It may not exist at all, so
        // null passes as well as hidden.
        auto *ueberlauf = leiste->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!ueberlauf || !ueberlauf->isVisible()) << name;
        for (QAction *a : leiste->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget *w = leiste->widgetForAction(a);
            ASSERT_NE(w, nullptr) << name << " " << a->objectName().toStdString();
            EXPECT_TRUE(w->isVisible()) << name << " " << a->objectName().toStdString();
            // A widget's geometry is given in its parent's coordinates, which makes it comparable
            // with the bar's own rect. A control cut off at the edge fails here even if it reports
            // itself visible.
            EXPECT_TRUE(leiste->rect().contains(w->geometry())) << name << " " << a->objectName().toStdString();
        }
    }
    // The variable grid beside the surface needs no sideways scrolling.
    EXPECT_EQ(editor.bildVarList->horizontalScrollBar()->maximum(), 0);
    // The named controls of the style and command bars.
    BildBefehle &b = *editor.befehle;
    for (QWidget *w : std::initializer_list<QWidget *>{b.ToolButton15, b.AdvColorSelector1, b.ToolButton16,
                                                      b.ToolButton17, b.ToolButton14})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QAction *a : {b.ToolButcopy, b.ToolButDelete, b.ToolButUndo, b.ToolButoptionen,
                       editor.zwischenablage->ToolButCut, editor.zwischenablage->ToolButKopie,
                       editor.zwischenablage->ToolButPaste}) {
        QWidget *w = b.TB_bearbeiten->widgetForAction(a);
        EXPECT_TRUE(w && w->isVisible()) << a->objectName().toStdString();
    }
}

TEST_F(BedienbarkeitTest, ToolTextsFollowTheirHintsForTheOverflowMenu)
{
    BildEditor &editor = *fenster.bildEditor();
    EXPECT_EQ(editor.werkzeuge->but_line->text(), editor.werkzeuge->but_line->toolTip());
    EXPECT_EQ(fenster.TB_Save->text(), fenster.TB_Save->toolTip());
    // Without this check two empty strings would satisfy the comparison above.
    EXPECT_FALSE(fenster.TB_Save->text().isEmpty());
    EXPECT_EQ(editor.befehle->ToolButUndo->text(), editor.befehle->ToolButUndo->toolTip());
}

TEST_F(BedienbarkeitTest, EveryIconFileIsNamedInUseAndDraws)
{
    QStringList dateien;
    // The icons are read from the compiled-in resources, so a newly added SVG file is tested
    // without editing a list here.
    QDirIterator it(QStringLiteral(":/symbole"), {QStringLiteral("*.svg")});
    while (it.hasNext())
        dateien << QFileInfo(it.next()).baseName();
    EXPECT_GT(dateien.size(), 60);
    for (const QString &d : dateien)
        EXPECT_TRUE(zeichnet(Symbole::bild(d))) << d.toStdString();
    // An unknown name gives a null icon, which zeichnet rejects; a file that cannot be found by
    // its base name would therefore fail the loop above.
    EXPECT_TRUE(Symbole::bild(QStringLiteral("gibtsnicht")).isNull());
    EXPECT_EQ(Symbole::dateiFuer(QStringLiteral("TBAlarmNeu")), QStringLiteral("neu"));
    EXPECT_EQ(Symbole::dateiFuer(QStringLiteral("TBVariableExport")), QStringLiteral("export"));
    // The ending "Neu" alone does not select a file: "TBAlarmNeu" gives "neu", but this unknown
    // button name gives nothing.
    EXPECT_TRUE(Symbole::dateiFuer(QStringLiteral("KeinKnopfNeu")).isEmpty());
}

TEST_F(BedienbarkeitTest, ObjectTreeHasTwoDrawnImagesPerSymbolThatDiffer)
{
    const std::vector<QIcon> &bilder = ObjListe::objekticons();
    // Images lie in pairs at i and i + 1. The even size must hold before the loop, or its last
    // step would read past the end.
    ASSERT_EQ(bilder.size() % 2, 0u);
    EXPECT_GE(bilder.size(), 2u * 23);
    for (size_t i = 0; i < bilder.size(); i += 2) {
        EXPECT_TRUE(zeichnet(bilder[i])) << i;
        EXPECT_NE(bilder[i].pixmap(16, 16).toImage(), bilder[i + 1].pixmap(16, 16).toImage()) << i;
    }
}

// Opening a picture shows the commands of what is marked in it, not of the
// picture open before.
TEST_F(BedienbarkeitTest, OpeningAPictureWithNothingMarkedDisablesTheObjectCommands)
{
    tProjekt &p = *THauptFenster::projekt();
    auto &erstes = static_cast<tBild &>(*p.Bilder.front());
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    for (double x : {0.0, 50.0}) {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(x, 0, x + 20, 20);
        gruppe->Items.push_back(std::move(r));
    }
    gruppe->NeuBerechnen();
    // The reference is taken before the move; it stays valid because moving the unique_ptr hands
    // over ownership and leaves the object where it is.
    tGrafikobjekt &g = *gruppe;
    erstes.bildobjekte.push_back(std::move(gruppe));
    fenster.show_bild(&erstes);
    g.setmarkiert(true);
    // The mark was set directly on the object, so the button states have to be refreshed by hand.
    emit fenster.bildEditor()->UpdateButtons();
    BildBefehle &b = *fenster.bildEditor()->befehle;
    // Proves that the command was enabled beforehand. Otherwise the disabled state checked after
    // the picture change would say nothing.
    ASSERT_TRUE(b.ToolButbreakegruppe->isEnabled());

    // No UpdateButtons is emitted after this, since creating and opening the picture has to
    // refresh the commands itself.
    bildAnlegen(fenster.bilderSeite()->TBbildNeu);
    ASSERT_EQ(AktBild, p.Bilder.back().get());
    for (QAction *a : {b.ButDrehLeft90, b.ButDrehRight90, b.ButMirrorHoriz, b.ButMirrorVert, b.ToolButinback,
                       b.ToolButinfront, b.ToolButoneback, b.ToolButonefront, b.ToolButbreakegruppe})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// Coupling names are read verbatim: the shipped definitions use one "/".
TEST_F(BedienbarkeitTest, CouplingNamesShowASingleSlash)
{
    QStringList namen;
    for (const auto &s : Oberflaeche->Steuerungen)
        namen << s->SteuerungName;
    EXPECT_TRUE(namen.contains(QStringLiteral("Profibus DP Siemens/Moeller"))) << namen.join(u',').toStdString();
    for (const QString &n : namen)
        EXPECT_FALSE(n.contains(QStringLiteral("//"))) << n.toStdString();
}

// A list page's columns are as wide as their contents; the last one stretches.
TEST_F(BedienbarkeitTest, ListColumnsFitTheirContents)
{
    fenster.viewstate(THauptFenster::Bilder);
    BilderSeite &seite = *fenster.bilderSeite();
    THauptFenster::projekt()->Bilder.front()->Bildname = QStringLiteral("Ein sehr langer Bildname für die Spalte");
    // The name was written straight into the project, so the list has to be rebuilt before its
    // columns can be measured.
    seite.generate_bildliste();
    QApplication::processEvents();
    // This is the bare text width without cell margins, hence a lower bound for the column.
    const int noetig = seite.liste->fontMetrics().horizontalAdvance(seite.modell->item(0, 0)->text());
    EXPECT_GE(seite.liste->columnWidth(0), noetig);
    const int spalten = seite.modell->columnCount();
    int summe = 0;
    for (int i = 0; i < spalten; ++i)
        summe += seite.liste->columnWidth(i);
    // The columns together must fill the viewport; one pixel of difference is tolerated.
    EXPECT_GE(summe, seite.liste->viewport()->width() - 1);
}

} // namespace
