/*
 * Carries list references from one project to another by name, because a number may mean a
 * different list in each. textlisten records the names behind the numbers used in the source
 * project, and anwenden later looks those names up in the target. Graphic lists are already
 * referred to by name, so for them it only checks that the target has one.
 */
#include "ListenBindung.h"

#include "MarkierteObjekte.h"
#include "tObjektGrafikListe.h"
#include "tObjektTextliste.h"

#include "qvxtypes.h"       // editor/model
#include "tGrafikliste.h"   // editor/model
#include "tProjekt.h"       // editor/model
#include "tSprachObjekt.h"  // editor/model
#include "tTextliste.h"     // editor/model

#include <algorithm>

namespace {

const tTextliste *textliste(const tProjekt &projekt, int32_t nummer)
{
    for (const auto &l : projekt.TextListen)
        if (l->ListenIndex == nummer)
            return l.get();
    return nullptr;
}

// The number of the text list named `name` in `projekt`; 0 when none has it.
int32_t nummerVon(const tProjekt &projekt, const QString &name)
{
    // The first list of that name wins if several share it.
    for (const auto &l : projekt.TextListen)
        if (l->ListenName == name)
            return l->ListenIndex;
    return 0;
}

bool hatGrafikliste(const tProjekt &projekt, const QString &name)
{
    return std::any_of(projekt.Grafiklisten.begin(), projekt.Grafiklisten.end(),
                       [&name](const auto &l) { return l->Name == name; });
}

QString zeile(const SprachText &text, tGrafikobjekt &o, const QString &liste)
{
    return prozent_durch_text(prozent_durch_text(tSprachObjekt::getsprachtext(text), o.ObjName()), liste);
}

} // namespace

ListenBindung::Namen ListenBindung::textlisten(const tGrafikObjektArray &objekte, const tProjekt &projekt)
{
    Namen namen;
    for (const auto &objekt : objekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            // Only numbers that resolve to a list get an entry; anwenden relies on that to leave
            // the others alone.
            if (const auto *t = dynamic_cast<tObjektTextliste *>(&o))
                if (const tTextliste *l = textliste(projekt, t->ListeIndex))
                    namen.insert(t->ListeIndex, l->ListenName);
        });
    return namen;
}

QStringList ListenBindung::anwenden(tGrafikObjektArray &objekte, const Namen &quelle, const tProjekt &ziel)
{
    QStringList zeilen;
    for (const auto &objekt : objekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            if (auto *t = dynamic_cast<tObjektTextliste *>(&o)) {
                const auto name = quelle.constFind(t->ListeIndex);
                // No name is known for this number, so there is nothing to look up and the object
                // keeps it.
                if (name == quelle.constEnd())
                    return;
                // If the same number already leads to a list of the same name, the object stays
                // unchanged and is not marked as changed.
                const tTextliste *hier = textliste(ziel, t->ListeIndex);
                if (hier && hier->ListenName == *name)
                    return;
                // Say number 3 was "Status" at the source, but in the target 3 is "Motor" and
                // "Status" is 5: the object goes from 3 to 5. Without a "Status" in the target it
                // gets 0 and a message line.
                t->ListeIndex = nummerVon(ziel, *name);
                t->changed = true;
                if (t->ListeIndex == 0)
                    zeilen << zeile(SprachTexte::Programm::EEinfuegenOhneTextliste, o, *name);
            } else if (auto *g = dynamic_cast<tObjektGrafikListe *>(&o)) {
                // An object that names no graphic list has lost nothing and is not reported; a
                // missing list is reported, but the name stays in the object.
                if (!g->NameGrafikliste.isEmpty() && !hatGrafikliste(ziel, g->NameGrafikliste))
                    zeilen << zeile(SprachTexte::Programm::EEinfuegenOhneGrafikliste, o, g->NameGrafikliste);
            }
        });
    return zeilen;
}
