// The drawing surface of a shown main window under the mouse as the window
// system delivers it: a double click opens an object's dialog, and the
// release of its second click goes to that dialog (the main window is
// blocked while it is open).
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "THauptFenster.h"

#include "tBild.h"           // editor/objects
#include "tObjektBargraf.h"  // editor/objects

#include "toptionen.h" // editor/model

#include <QDialog>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ErsterKlick : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_optionen = optionen;
        optionen.FangTyp = 0;
        bild = neuesBildZeigen(fenster);
        balken(40, 40, 120, 80);
        balken(200, 40, 280, 80);
        fenster.show_bild(bild);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }
    void TearDown() override { optionen = m_optionen; }

    void balken(double x1, double y1, double x2, double y2)
    {
        auto b = std::make_unique<tObjektBargraf>();
        b->platzieren(x1, y1, x2, y2);
        bild->bildobjekte.push_back(std::move(b));
    }
    QWidget *blatt() { return fenster.bildEditor()->blatt; }
    // One mouse event of the window system at a surface point.
    void maus(QEvent::Type art, QPoint p, Qt::MouseButtons gehalten, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QWindow *fensterGriff = fenster.windowHandle();
        const QPoint lokal = blatt()->mapTo(&fenster, p);
        m_zeit += art == QEvent::MouseMove ? 1 : 20;
        qt_handleMouseEvent(fensterGriff, lokal, fensterGriff->mapToGlobal(lokal), gehalten,
                            art == QEvent::MouseMove ? Qt::NoButton : knopf, art, Qt::NoModifier, m_zeit);
    }
    void klicken(QPoint p)
    {
        m_zeit += 2000; // no double click with what went before
        maus(QEvent::MouseMove, p, Qt::NoButton);
        maus(QEvent::MouseButtonPress, p, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    // A double click whose dialog is cancelled; the second release comes
    // while the dialog is open.
    void doppelklickenUndAbbrechen(QPoint p)
    {
        m_zeit += 2000;
        maus(QEvent::MouseMove, p, Qt::NoButton);
        maus(QEvent::MouseButtonPress, p, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, p, Qt::NoButton);
        bool offen = false;
        beimDialog<QDialog>([&](QDialog &dialog) {
            offen = true;
            maus(QEvent::MouseButtonRelease, p, Qt::NoButton);
            dialog.reject();
        });
        maus(QEvent::MouseButtonPress, p, Qt::LeftButton);
        EXPECT_TRUE(offen);
    }
    std::vector<bool> markierungen() const
    {
        std::vector<bool> m;
        for (const auto &o : bild->bildobjekte)
            m.push_back(o->getmarkiert());
        return m;
    }
    QRectF rahmen(size_t i) const
    {
        const auto &o = *bild->bildobjekte.at(i);
        return {o.left, o.top, o.width, o.height};
    }

    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    tBild *bild = nullptr;

private:
    toptionen m_optionen;
    int m_zeit = 100000;
};

TEST_F(ErsterKlick, AfterACancelledDoubleClickDialogTheFirstClickSelects)
{
    const QRectF vorher = rahmen(0);
    doppelklickenUndAbbrechen({80, 60});
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, false}));

    klicken({240, 60});
    EXPECT_EQ(markierungen(), (std::vector<bool>{false, true}));
    // The press the dialog ended does not drag the first object along.
    EXPECT_EQ(rahmen(0), vorher);
    EXPECT_EQ(fenster.bildEditor()->zustand.work_mode, BildEditorZustand::Auswahl);
    EXPECT_EQ(bild->GetUndoCount(), 0);
}

TEST_F(ErsterKlick, ADoubleClickWithoutDialogEndsWithItsOwnRelease)
{
    const QPoint leer{400, 300};
    klicken(leer);
    maus(QEvent::MouseButtonPress, leer, Qt::LeftButton);
    EXPECT_EQ(fenster.bildEditor()->zustand.work_mode, BildEditorZustand::Abgebrochen);
    maus(QEvent::MouseButtonRelease, leer, Qt::NoButton);
    EXPECT_EQ(fenster.bildEditor()->zustand.work_mode, BildEditorZustand::Auswahl);

    klicken({80, 60});
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, false}));
}

} // namespace
