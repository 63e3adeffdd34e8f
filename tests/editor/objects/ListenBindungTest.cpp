/*
 * Checks how objects that are carried from one project to another keep pointing at the lists they
 * meant. The helpers fill an origin and a destination with numbered text lists and named graphic
 * lists, and build objects that refer to them. The test collects the names behind the objects'
 * numbers at the origin, then applies them to the destination, which changes the objects in place
 * and returns a line for each list that could not be found.
 */
#include "ListenBindung.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektGrafikListe.h"
#include "tObjektTextliste.h"

#include "tGrafikliste.h"
#include "tProjekt.h"
#include "tTextliste.h"

#include <gtest/gtest.h>

namespace {

void textliste(tProjekt &p, uint16_t nummer, const QString &name)
{
    auto l = std::make_unique<tTextliste>();
    l->ListenIndex = nummer;
    l->ListenName = name;
    p.TextListen.push_back(std::move(l));
}

void grafikliste(tProjekt &p, const char *name)
{
    auto l = std::make_unique<tGrafikliste>();
    l->Name = QString::fromUtf8(name);
    p.Grafiklisten.push_back(std::move(l));
}

std::unique_ptr<tObjektTextliste> textobjekt(const char *name, int32_t liste)
{
    auto o = std::make_unique<tObjektTextliste>();
    o->Objektname = QString::fromLatin1(name);
    o->ListeIndex = liste;
    return o;
}

tObjektTextliste &text(const tGrafikObjektArray &objekte, size_t i)
{
    // The cast to a reference throws when the object is of another type, and at() throws past the
    // end, so a wrong index fails the test.
    return dynamic_cast<tObjektTextliste &>(*objekte.at(i));
}

} // namespace

TEST(ListenBindung, TextListsFollowTheirNamesAndGraphicListsWithoutANamesakeAreNamed)
{
    tProjekt von;
    textliste(von, 1, QStringLiteral("Betrieb"));
    textliste(von, 2, QStringLiteral("Zustände"));
    textliste(von, 3, QStringLiteral("Modus"));
    tProjekt nach;
    textliste(nach, 1, QStringLiteral("Betrieb"));
    textliste(nach, 2, QStringLiteral("Alarme"));
    textliste(nach, 7, QStringLiteral("Zustände"));
    grafikliste(nach, "Ventile");

    tGrafikObjektArray objekte;
    objekte.push_back(textobjekt("Gleich", 1));
    objekte.push_back(textobjekt("Anders", 2));
    objekte.push_back(textobjekt("Fehlt", 3));
    objekte.push_back(textobjekt("Ohne", 9)); // no list at the origin either: stays
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    gruppe->Objektname = QStringLiteral("G");
    gruppe->appendobj(textobjekt("Innen", 2));
    for (const char *name : {"Ventile", "Motoren"}) {
        auto g = std::make_unique<tObjektGrafikListe>();
        g->Objektname = QString::fromLatin1(name);
        g->NameGrafikliste = QString::fromLatin1(name);
        gruppe->appendobj(std::move(g));
    }
    objekte.push_back(std::move(gruppe));

    // The names have to be taken before anwenden changes the numbers. Two objects use list 2,
    // which still gives one key, and 9 gives none because `von` has no such list.
    const ListenBindung::Namen namen = ListenBindung::textlisten(objekte, von);
    EXPECT_EQ(namen.keys(), (QList<int32_t>{1, 2, 3}));
    const QStringList zeilen = ListenBindung::anwenden(objekte, namen, nach);

    EXPECT_EQ(text(objekte, 0).ListeIndex, 1);
    // "Zustände" is number 2 at the origin and 7 here. Keeping the 2 would have shown "Alarme".
    EXPECT_EQ(text(objekte, 1).ListeIndex, 7);
    // "Modus" has no namesake in `nach`, so the reference is set to 0 and reported. That differs
    // from the 9 below, which had no name to look for and is left alone.
    EXPECT_EQ(text(objekte, 2).ListeIndex, 0);
    EXPECT_EQ(text(objekte, 3).ListeIndex, 9);
    const auto &g = dynamic_cast<tObjektGrafikGruppe &>(*objekte.at(4));
    EXPECT_EQ(dynamic_cast<tObjektTextliste &>(*g.Items.at(0)).ListeIndex, 7);
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen[0].startsWith("Objekt [Fehlt]: die Textliste [Modus]")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith("Objekt [Motoren]: die Grafikliste [Motoren]")) << zeilen[1].toStdString();
}
