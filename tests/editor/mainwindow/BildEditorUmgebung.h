/*
 * Provides the shared fixture for editor tests: it swaps in a private workspace, opens one picture
 * in a visible editor and offers helpers to place objects, send mouse input and read the marks.
 * SetUp redirects the globals Oberflaeche, optionen and AktBild, and TearDown puts the first two
 * back and clears the third. The helpers need SetUp to have run, since they work through the
 * project, picture and editor it creates.
 */
#pragma once

#include "BildEditor.h"
#include "BlattMaus.h"

#include "tBild.h"           // editor/objects
#include "tObjektRechteck.h" // editor/objects

#include "tOberflaeche.h" // editor/model
#include "tProjekt.h"     // editor/model
#include "tTerminal.h"    // editor/model
#include "toptionen.h"    // editor/model

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A project with a 640 x 480 terminal, one picture open in a shown editor
// and the grid and snap options as each test sets them.
class BildEditorUmgebung : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = Oberflaeche;
        m_optionen = optionen;
        Oberflaeche = &m_arbeitsbereich;
        // Has to exist before projekt() is called, which dereferences it without a check.
        m_arbeitsbereich.OpenProjekt = std::make_unique<tProjekt>();
        projekt().Plattform = &m_terminal;
        projekt().veraendert = false;
        optionen.RasterAbstand = 10;
        optionen.RasterTyp = 1;
        optionen.FangAbstand = 10;
        optionen.FangTyp = 0;
        bild = neuesBild();
        editor = std::make_unique<BildEditor>();
        editor->resize(800, 600);
        editor->show();
        editor->show_bild(bild);
    }
    void TearDown() override
    {
        // The editor goes first, while its picture still exists. AktBild is cleared before the
        // project is released, so that it never points to a destroyed picture.
        editor.reset();
        AktBild = nullptr;
        m_arbeitsbereich.OpenProjekt.reset();
        optionen = m_optionen;
        Oberflaeche = m_vorher;
    }

    tProjekt &projekt() { return *m_arbeitsbereich.OpenProjekt; }
    // A workspace pen and fill that differ from every default, for the tools.
    static void werkzeugstil()
    {
        // Writes through the global pointer, which SetUp has aimed at m_arbeitsbereich, so the
        // values end with the test.
        Oberflaeche->StiftFarbe = 0x123456;
        Oberflaeche->StiftMuster = 2;
        Oberflaeche->StiftBreite = 3;
        Oberflaeche->Fuellfarbe = 0x654321;
        Oberflaeche->FuellMuster = 0;
    }
    tBild *neuesBild()
    {
        auto b = std::make_unique<tBild>();
        b->zoomfaktor = 1.0;
        // Taken before the move, which leaves b empty. The project owns the picture from then on.
        tBild *zeiger = b.get();
        projekt().Bilder.push_back(std::move(b));
        return zeiger;
    }
    tObjektRechteck &rechteck(double x1, double y1, double x2, double y2)
    {
        auto r = std::make_unique<tObjektRechteck>();
        r->platzieren(x1, y1, x2, y2);
        // Appended directly, bypassing the editor, so undo counts in the tests reflect editor
        // actions alone.
        bild->bildobjekte.push_back(std::move(r));
        return static_cast<tObjektRechteck &>(*bild->bildobjekte.back());
    }
    QWidget *blatt() { return editor->blatt; }
    void bewegen(QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier) { blattBewegen(blatt(), p, tasten); }
    void klicken(QPoint p, Qt::KeyboardModifiers tasten = Qt::NoModifier, Qt::MouseButton knopf = Qt::LeftButton)
    {
        blattKlicken(blatt(), p, tasten, knopf);
    }
    void ziehen(QPoint von, const std::vector<QPoint> &ueber) { blattZiehen(blatt(), von, ueber); }
    std::vector<bool> markierungen()
    {
        // One entry per object, bottom first, so comparing the result also checks the number of
        // objects.
        std::vector<bool> m;
        for (auto &o : bild->bildobjekte)
            m.push_back(o->getmarkiert());
        return m;
    }

    tBild *bild = nullptr;
    std::unique_ptr<BildEditor> editor;

private:
    tOberflaeche *m_vorher = nullptr;
    toptionen m_optionen;
    tOberflaeche m_arbeitsbereich;
    tTerminal m_terminal;
};
