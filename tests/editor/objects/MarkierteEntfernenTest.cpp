/*
 * Checks the removal of marked objects from a picture, with and without reaching into groups. Each
 * case builds the same small picture with other marks, removes, and compares three results: the
 * picture written as text, the returned count and the objects handed to the callback.
 */
#include "MarkierteEntfernen.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektLinie.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<tObjektLinie> linie(const QString &name, bool markiert)
{
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{0, 0}, tpunkt{10, 10}};
    l->Objektname = name;
    l->NeuBerechnen();
    l->setmarkiert(markiert);
    return l;
}

// Calls itself for a group and puts its members in brackets, so one string shows both order and
// nesting.
QString namen(const tGrafikObjektArray &liste)
{
    QStringList ergebnis;
    for (const auto &o : liste)
        ergebnis << (o->ifgruppenobject()
                         ? u'[' + namen(static_cast<tObjektGrafikGruppe &>(*o).Items) + u']'
                         : o->Objektname);
    return ergebnis.join(u' ');
}

// A, a group G of M1 and M2, B; `mMarkiert` marks M1 on its own.
tGrafikObjektArray bild(bool aMarkiert, bool m1Markiert, bool m2Markiert)
{
    tGrafikObjektArray liste;
    liste.push_back(linie("A", aMarkiert));
    auto g = std::make_unique<tObjektGrafikGruppe>();
    g->appendobj(linie("M1", false));
    g->appendobj(linie("M2", false));
    // The marks are set after appendobj, so the cases do not depend on what appending does to a
    // member's mark.
    g->Items[0]->setmarkiert(m1Markiert);
    g->Items[1]->setmarkiert(m2Markiert);
    liste.push_back(std::move(g));
    liste.push_back(linie("B", false));
    return liste;
}

} // namespace

TEST(MarkierteEntfernen, DeleteReachesMembersAndDropsEmptiedGroupsCutDoesNot)
{
    // `anzahl` includes a group that is dropped because it became empty: with M1 and M2 marked and
    // inGruppen true, two members and G make 3. With inGruppen false the same marks remove
    // nothing.
    struct Fall {
        bool a, m1, m2, inGruppen;
        const char *rest;
        int anzahl;
    } faelle[] = {
        {true, false, false, true, "[M1 M2] B", 1},
        {false, true, false, true, "A [M2] B", 1},
        {false, true, true, true, "A B", 3},
        {true, true, false, false, "[M1 M2] B", 1},
        {false, true, true, false, "A [M1 M2] B", 0},
    };
    for (const Fall &f : faelle) {
        auto liste = bild(f.a, f.m1, f.m2);
        QStringList gesehen;
        const int n = markierte_entfernen(liste, f.inGruppen,
                                          [&](tGrafikobjekt &o) { gesehen << o.Objektname; });
        EXPECT_EQ(namen(liste), QString::fromLatin1(f.rest)) << f.rest;
        EXPECT_EQ(n, f.anzahl) << f.rest;
        EXPECT_EQ(gesehen.size(), f.anzahl) << f.rest;
    }
}
