/*
 * Builds each object twice, once with its handles made before it is loaded or placed and once
 * without, and takes both through the same steps. After each step the pair is compared by drawn
 * picture, saved lines or handle list. Listing the handles calls Boebel(), which makes them, so
 * any check that an object has none must come before the first griffbild on it.
 */
#include "ObjektTabelle.h"
#include "ObjektTestHilfen.h"
#include "tObjektKreis.h"

#include <gtest/gtest.h>

// Handles are made on first use; an object whose handles were made at once
// must look, answer and save the same at every step.
namespace {

using Bauen = std::function<std::unique_ptr<tGrafikobjekt>(bool sofort)>;

Bauen ausSatz(QString satz)
{
    // Captures the record by value, because the returned function outlives the parameter and is
    // called many times.
    return [satz](bool sofort) {
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_zeile(satz);
        if (sofort)
            o->Boebel();
        o->V7LoadFromProjekt(satz, {});
        return o;
    };
}

std::unique_ptr<tGrafikobjekt> kreis(bool sofort)
{
    // Made by placing instead of from a record, but in the same order: handles first if wanted,
    // then the geometry, so existing handles have to follow it.
    auto k = std::make_unique<tObjektKreis>();
    if (sofort)
        k->Boebel();
    k->platzieren(60, 50, 90, 70);
    return k;
}

// Every handle's index, shape, box, visibility and colour.
QString griffbild(tGrafikobjekt &o)
{
    QStringList teile;
    for (const auto &b : o.Boebel())
        teile << QString("%1:%2:%3,%4,%5,%6:%7:%8")
                     .arg(b->findex)
                     .arg(int(b->fShape))
                     .arg(b->left)
                     .arg(b->top)
                     .arg(b->width)
                     .arg(b->height)
                     .arg(b->GetVisible())
                     .arg(b->farbe);
    return teile.join(u' ');
}

QImage gezeichnet(tGrafikobjekt &o)
{
    // The painter is ended before the image is handed out, and each call uses a new sheet, so
    // nothing of an earlier drawing remains.
    Blatt blatt(160, 120, 0x000000);
    o.draw(*blatt.canvas);
    blatt.maler->end();
    return blatt.bild;
}

QString satz(tGrafikobjekt &o)
{
    return zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); }).join(u'\n');
}

struct Fall {
    const char *name;
    Bauen bauen;
};

const std::vector<Fall> &faelle()
{
    // Built once on the first call and kept, so the returned reference stays valid for both tests.
    static const std::vector<Fall> alle{
        {"rectangle", ausSatz(R"(-ObjektRechteck("R";0;0;0;0;1;0;16777215;3;10;10;50;10;50;30;10;30))")},
        {"line", ausSatz(R"(-ObjektLine("L";0;0;0;255;1;0;10.4;20.5;30.5;40.6))")},
        {"polygon", ausSatz(R"(-ObjektPolygon("P";0;0;0;0;1;0;255;1;4;10;10;50;10;30.5;40.5;10;10))")},
        {"circle", kreis},
    };
    return alle;
}

} // namespace

TEST(GriffeBeiBedarf, UnmarkedObjectsDrawAndSaveWithoutHandlesAndMarkingShowsTheSameHandles)
{
    for (const Fall &fall : faelle()) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<tGrafikobjekt> sofort = fall.bauen(true), spaet = fall.bauen(false);
        EXPECT_FALSE(spaet->griffeAngelegt());
        EXPECT_EQ(gezeichnet(*spaet), gezeichnet(*sofort));
        EXPECT_EQ(satz(*spaet), satz(*sofort));
        // Asked again after drawing and saving, since either could have made the handles on the
        // way. It must stay ahead of the griffbild calls below.
        EXPECT_FALSE(spaet->griffeAngelegt());

        sofort->setmarkiert(true);
        spaet->setmarkiert(true);
        EXPECT_EQ(griffbild(*spaet), griffbild(*sofort));
        EXPECT_EQ(gezeichnet(*spaet), gezeichnet(*sofort));
        // Ends with the normal mode, so the way back from the points and rotate handles is checked
        // as well as the way there.
        for (TBoebelMode modus : {qle_bmPoints, qle_bmRotate, qle_bmNormal}) {
            sofort->setBoebelMode(modus);
            spaet->setBoebelMode(modus);
            EXPECT_EQ(griffbild(*spaet), griffbild(*sofort)) << int(modus);
            EXPECT_EQ(gezeichnet(*spaet), gezeichnet(*sofort)) << int(modus);
        }
    }
}

TEST(GriffeBeiBedarf, AClickOnAnUnmarkedObjectAnswersAsWithHandlesMadeAtOnce)
{
    for (const Fall &fall : faelle()) {
        SCOPED_TRACE(fall.name);
        for (const QPoint klick : {QPoint(10, 10), QPoint(0, 0), QPoint(150, 110)}) {
            // A new pair for every click, so no click meets marks or handles left by the one
            // before.
            std::unique_ptr<tGrafikobjekt> sofort = fall.bauen(true), spaet = fall.bauen(false);
            const int x = klick.x(), y = klick.y();
            EXPECT_EQ(spaet->HMouseDown(Qt::LeftButton, Qt::NoModifier, x, y),
                      sofort->HMouseDown(Qt::LeftButton, Qt::NoModifier, x, y));
            EXPECT_EQ(spaet->changed, sofort->changed);
            // From here on the late object has its handles too, because this comparison makes
            // them. Only the press above is therefore met without handles; the release below is
            // not.
            EXPECT_EQ(griffbild(*spaet), griffbild(*sofort));
            spaet->HMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
            sofort->HMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
            EXPECT_EQ(griffbild(*spaet), griffbild(*sofort));
        }
    }
}
