/*
 * Turns a picture record of a project into a tBild and appends it to the project's Bilder.
 * bild_satzart_anmelden registers the handler under the picture's tag; the handler then gets the
 * record's first line and the reader that supplies the rest.
 */
#include "BildLeser.h"

#include "tBild.h"

#include "ProjektLeser.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

namespace {

const SprachText &grund(const tBild::Ladefehler_t &fehler)
{
    // The order ranks the flags: an error with several set is named by the first that matches.
    if (fehler.zuTief)
        return SprachTexte::Programm::EZeileZuTief;
    if (fehler.ohneEnde)
        return SprachTexte::Programm::EZeileOhneEnde;
    return fehler.unbekannt ? SprachTexte::Programm::EZeileUnbekannt : SprachTexte::Programm::EZeileFehlerhaft;
}

bool bildLesen(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)
{
    auto bild = std::make_unique<tBild>();
    bild->Startzeile = leser.zeile();
    // A damaged head takes no lines: the picture is skipped, its lines are reported one by one.
    if (!bild->V7LoadFromProjekt(zeile, leser.ladeProc())
        && (bild->Ladefehler.empty() || bild->Ladefehler.front().kopf))
        return false;
    // Damage below the head does not cost the picture: it is kept, and each error is reported.
    for (const tBild::Ladefehler_t &fehler : bild->Ladefehler)
        leser.fehler(fehler.zeile, fehler.gesperrt.isEmpty() ? tSprachObjekt::getsprachtext(grund(fehler))
                                                             : ProjektLeser::gesperrtText(fehler.gesperrt));
    projekt.Bilder.push_back(std::move(bild));
    return true;
}

} // namespace

void bild_satzart_anmelden()
{
    tProjekt::satzartAnmelden(tBild::Tag.toString(), bildLesen);
}
