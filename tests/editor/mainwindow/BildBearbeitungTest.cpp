// The picture editor end to end in a shown main window: a rectangle placed
// with the mouse, dragged, resized and rotated, each step undone, grouped
// with a line, saved and opened again.
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "BlattMaus.h"
#include "BilderSeite.h"
#include "THauptFenster.h"

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects

#include "tProjekt.h"  // editor/model
#include "toptionen.h" // editor/model

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds the four edges of an object, so that expected positions can be written as corners. The
// comparison is exact, which suits the whole-number coordinates used here.
struct Rahmen {
    double left, top, right, bottom;
    bool operator==(const Rahmen &) const = default;
};

// Lets GoogleTest print both rectangles in readable form when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Rahmen &r)
{
    return os << '(' << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ')';
}

// Fixture for one continuous editing session. The window is a member and therefore already built
// when SetUp changes the options.
class BildBearbeitung : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_optionen = optionen;
        optionen.FangTyp = 0;
        // The rotate command turns by this angle, and the test expects a quarter turn.
        optionen.Angle = 90;
        bild = neuesBildZeigen(fenster);
    }
    void TearDown() override { optionen = m_optionen; }

    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    QWidget *blatt() { return fenster.bildEditor()->blatt; }
    void ausloesen(const char *name) { befehlAusloesen(fenster.bildEditor(), name); }
    bool aktiv(const char *name) { return befehlAktiv(fenster.bildEditor(), name); }
    void klicken(QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier) { blattKlicken(blatt(), p, tasten); }
    // The drag passes through the midpoint, so the editor receives a move between press and target
    // as it would from a real mouse.
    void ziehen(QPoint von, QPoint nach) { blattZiehen(blatt(), von, {(von + nach) / 2, nach}); }
    // Runs a step on a project marked unchanged and checks that the step
    // marks it changed and adds one undo step.
    void schritt(const char *name, const std::function<void()> &tun)
    {
        // Cleared first, so that a set flag afterwards can be credited to the step.
        projekt().veraendert = false;
        const int undo = bild->GetUndoCount();
        tun();
        EXPECT_TRUE(projekt().veraendert) << name;
        // The undo stack has a limited depth; once UndoTiefe is reached, a further step leaves the
        // count unchanged.
        EXPECT_EQ(bild->GetUndoCount(), std::min(undo + 1, int(tBild::UndoTiefe))) << name;
    }
    // Converts position and size to edges. at() throws for a missing object instead of reading
    // past the end.
    Rahmen rahmen(size_t i = 0) const
    {
        const auto &o = *bild->bildobjekte.at(i);
        return {o.left, o.top, o.left + o.width, o.top + o.height};
    }
    // Undo is a change too, so the project has to be marked changed again after it.
    void rueckgaengig()
    {
        projekt().veraendert = false;
        ausloesen("ToolButUndo");
        EXPECT_TRUE(projekt().veraendert);
    }
    // The records of the saved file's pictures.
    QByteArray speichern(const QString &name)
    {
        const QString datei = umgebung.projekte.file(name);
        // The save command writes to the project's filename, which lets the helper choose the file
        // it reads back.
        projekt().filename = datei;
        fenster.TB_Save->trigger();
        EXPECT_FALSE(projekt().veraendert);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Cut at the first picture record, so that comparing two saves leaves out what stands
        // before the pictures.
        return text.mid(text.indexOf("-Picture("));
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    tBild *bild = nullptr;

private:
    toptionen m_optionen;
};

TEST_F(BildBearbeitung, PlaceDragResizeRotateUndoGroupSaveAndReopen)
{
    schritt("place", [&] {
        ausloesen("but_rect");
        klicken({50, 50});
        klicken({150, 100});
    });
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    const Rahmen platziert{50, 50, 150, 100};
    EXPECT_EQ(rahmen(), platziert);

    // (100, 75) is the middle of the rectangle; the click marks it, which the following drag
    // needs.
    klicken({100, 75});
    ASSERT_TRUE(bild->bildobjekte[0]->getmarkiert());
    // The drag moves by (10, 10), so 50, 50, 150, 100 becomes 60, 60, 160, 110.
    schritt("drag", [&] { ziehen({100, 75}, {110, 85}); });
    const Rahmen gezogen{60, 60, 160, 110};
    EXPECT_EQ(rahmen(), gezogen);

    // Starting at the bottom right corner resizes instead of moving: that corner follows by (20,
    // 20) while the top left one stays at (60, 60).
    schritt("resize", [&] { ziehen({160, 110}, {180, 130}); });
    const Rahmen vergroessert{60, 60, 180, 130};
    EXPECT_EQ(rahmen(), vergroessert);

    // The size 120 by 70 becomes 70 by 120, which gives 120 - 35 = 85 to 155 across and 95 - 60 =
    // 35 to 155 down.
    schritt("rotate", [&] { ausloesen("ButDrehRight90"); });
    // A quarter turn about the centre (120, 95) swaps width and height.
    EXPECT_EQ(rahmen(), (Rahmen{85, 35, 155, 155}));

    rueckgaengig();
    EXPECT_EQ(rahmen(), vergroessert);
    rueckgaengig();
    EXPECT_EQ(rahmen(), gezogen);
    rueckgaengig();
    EXPECT_EQ(rahmen(), platziert);
    // The fourth undo takes back the placing itself, so the picture is empty and the command
    // disables itself.
    rueckgaengig();
    EXPECT_TRUE(bild->bildobjekte.empty());
    EXPECT_EQ(bild->GetUndoCount(), 0);
    EXPECT_FALSE(aktiv("ToolButUndo"));

    schritt("place again", [&] {
        ausloesen("but_rect");
        klicken({50, 50});
        klicken({150, 100});
    });
    schritt("line", [&] {
        ausloesen("but_line");
        klicken({50, 150});
        klicken({150, 150});
    });
    klicken({100, 75});
    // Shift adds the line to the marks instead of replacing the marked rectangle, and grouping
    // needs both.
    klicken({100, 150}, Qt::ShiftModifier);
    EXPECT_TRUE(aktiv("ToolButmakegruppe"));
    schritt("group", [&] { ausloesen("ToolButmakegruppe"); });
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    // Checked before the cast below, which would be invalid for an object that is no group.
    ASSERT_TRUE(bild->bildobjekte[0]->ifgruppenobject());
    EXPECT_EQ(static_cast<tObjektGrafikGruppe &>(*bild->bildobjekte[0]).Items.size(), 2u);

    const QByteArray gespeichert = speichern(QStringLiteral("Anlage.qvx"));
    EXPECT_TRUE(gespeichert.contains("-Group(")) << gespeichert.constData();
    EXPECT_TRUE(gespeichert.contains("-ObjektRechteck(")) << gespeichert.constData();
    EXPECT_TRUE(gespeichert.contains("-ObjektLine(")) << gespeichert.constData();

    fenster.load_projekt(umgebung.projekte.file(QStringLiteral("Anlage.qvx")));
    ASSERT_NE(THauptFenster::projekt(), nullptr);
    // Loading replaced the project, so the old picture pointer must not be used any more and is
    // fetched anew.
    bild = static_cast<tBild *>(projekt().Bilder.back().get());
    ASSERT_EQ(bild->bildobjekte.size(), 1u);
    // Saving the loaded project again must give the same picture records byte for byte, so nothing
    // is lost or altered by reading.
    EXPECT_EQ(speichern(QStringLiteral("Wieder.qvx")), gespeichert);
}

} // namespace
