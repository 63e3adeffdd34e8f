/*
 * Carries the variable numbers held by picture objects from one project state to another by way of
 * two tables, number to name and serial. `namen` takes the origin's table from the objects, the
 * constructor builds the target's from the project, and `verluste` and `anwenden` both ask
 * `zielnummer`, so the losses reported match the numbers written. Call `verluste` first: after
 * `anwenden` a lost number is already 0 and is passed over. The tables are copies, so a later
 * change to the project's variables needs a new binding.
 */
#include "VariablenBindung.h"

#include "MarkierteObjekte.h"
#include "tObjektGrafikGruppe.h"

#include "qvxtypes.h"   // editor/model
#include "tProjekt.h"   // editor/model
#include "tVariable.h"  // editor/model

namespace {

VariablenBindung::Namen variablenNamen(const tProjekt *projekt)
{
    VariablenBindung::Namen namen;
    if (projekt)
        for (const auto &v : projekt->variablen)
            namen.insert(v->VariablenIndex, {v->VariablenName, v->Laufnummer});
    return namen;
}

// The first number in `namen` whose variable passes `passt`; 0 for none.
template <typename Frage>
uint16_t suchen(const VariablenBindung::Namen &namen, Frage passt)
{
    for (auto it = namen.constBegin(); it != namen.constEnd(); ++it)
        if (passt(it.value()))
            return it.key();
    return 0;
}

// The numbers of the object itself; a group's members are visited apart.
void eigeneBesuchen(tGrafikobjekt &o, const std::function<void(uint16_t &)> &besuch)
{
    // The qualified call bypasses the group's override, which also visits the members; their
    // losses would otherwise be reported under the group's name as well.
    if (dynamic_cast<tObjektGrafikGruppe *>(&o))
        o.tGrObjekt::VariablenBesuchen(besuch);
    else
        o.VariablenBesuchen(besuch);
}

} // namespace

VariablenBindung::Namen VariablenBindung::namen(const tGrafikObjektArray &objekte, const tProjekt *projekt)
{
    const Namen alle = variablenNamen(projekt);
    Namen genutzt;
    for (const auto &o : objekte)
        o->VariablenBesuchen([&](uint16_t &nummer) {
            if (alle.contains(nummer))
                genutzt.insert(nummer, alle.value(nummer));
        });
    return genutzt;
}

VariablenBindung::VariablenBindung(Namen quelle, const tProjekt *ziel)
    : m_quelle(std::move(quelle))
    , m_ziel(variablenNamen(ziel))
{
}

uint16_t VariablenBindung::zielnummer(uint16_t nummer) const
{
    const auto quelle = m_quelle.constFind(nummer);
    if (quelle == m_quelle.constEnd())
        return nummer;
    // The same variable of the session first, wherever it went.
    const uint64_t lauf = quelle->laufnummer;
    // Serial 0 means unknown and must not be searched for, as it could match an unrelated variable
    // without a serial.
    if (lauf != 0)
        if (const uint16_t dieselbe = suchen(m_ziel, [lauf](const Bezug &b) { return b.laufnummer == lauf; }))
            return dieselbe;
    const QString &name = quelle->name;
    // With 5 = "Pumpe" at the origin but 5 = "Ventil" and 9 = "Pumpe" in the target, 5 fails the
    // name test and the search below gives 9; with no "Pumpe" it gives 0.
    const auto hier = m_ziel.constFind(nummer);
    if (hier != m_ziel.constEnd() && hier->name == name)
        return nummer;
    return suchen(m_ziel, [&name](const Bezug &b) { return b.name == name; });
}

QStringList VariablenBindung::verluste(const tGrafikObjektArray &objekte, const QString &meldung) const
{
    QStringList zeilen;
    for (const auto &objekt : objekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            eigeneBesuchen(o, [&](uint16_t &nummer) {
                if (nummer != 0 && zielnummer(nummer) == 0) {
                    const QString zeile = prozent_durch_text(prozent_durch_text(meldung, o.ObjName()), m_quelle.value(nummer).name);
                    if (!zeilen.contains(zeile))
                        zeilen << zeile;
                }
            });
        });
    return zeilen;
}

void VariablenBindung::anwenden(tGrafikObjektArray &objekte) const
{
    // Run this once per set of objects: a second run would take the new numbers for numbers of the
    // origin and could move them again.
    for (const auto &o : objekte)
        o->VariablenBesuchen([this](uint16_t &nummer) { nummer = zielnummer(nummer); });
}
