/*
 * Adapts pasted objects in stages: first the variables, then the text lists, then the picture
 * files. Each stage adds its message lines to one list, which goes back to the caller. How far it
 * goes depends on the origin: the same project ends after the variables, and an unknown origin
 * skips straight to the pictures.
 */
#include "Einfuegeanpassung.h"

#include "BitmapNutzer.h"
#include "MarkierteObjekte.h"

#include "BitmapOrdner.h"   // editor/model
#include "GrafikBezug.h"    // editor/model
#include "qvxtypes.h"       // editor/model
#include "tProjekt.h"       // editor/model
#include "tSprachObjekt.h"  // editor/model

QStringList Einfuegeanpassung::anpassen(tGrafikObjektArray &objekte,
                                        const std::optional<Zwischenablageherkunft> &herkunft, tProjekt *ziel)
{
    QStringList zeilen;
    if (!ziel)
        return zeilen;
    if (herkunft) {
        // In the same project too: a variable deleted since the copy may
        // have left its number to another.
        const VariablenBindung bindung(herkunft->variablen, ziel);
        // The losses are gathered before anwenden rebinds the objects, while they still carry the
        // numbers they were copied with.
        zeilen << bindung.verluste(objekte,
                                   tSprachObjekt::getsprachtext(SprachTexte::Programm::EEinfuegenOhneVariable));
        bindung.anwenden(objekte);
        // Within one project the lists and picture paths still refer to the same things, so
        // nothing is left to carry over.
        if (herkunft->gleichesProjekt(*ziel))
            return zeilen;
        zeilen << ListenBindung::anwenden(objekte, herkunft->textlisten, *ziel);
    }
    bilderHolen(objekte, herkunft ? &*herkunft : nullptr, *ziel, zeilen);
    return zeilen;
}

void Einfuegeanpassung::bilderHolen(tGrafikObjektArray &objekte, const Zwischenablageherkunft *herkunft,
                                    tProjekt &ziel, QStringList &zeilen)
{
    const BitmapOrdner quelle(herkunft ? herkunft->projektordner : ziel.projektordner(), QString());
    BitmapOrdner zielordner(ziel.projektordner(), ziel.BMPVerzeichnis);
    const QString text = tSprachObjekt::getsprachtext(SprachTexte::Programm::EEinfuegenBilddatei);
    for (const auto &objekt : objekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            auto *nutzer = dynamic_cast<BitmapNutzer *>(&o);
            if (!nutzer)
                return;
            const auto melden = [&](const QString &pfad, const QString &grund) {
                // The text's placeholders are filled in order, the object's name first and then
                // the path; a reason, if there is one, follows in brackets.
                QString zeile = prozent_durch_text(prozent_durch_text(text, o.ObjName()), pfad);
                zeilen << (grund.isEmpty() ? zeile : zeile + QStringLiteral(" (") + grund + QLatin1Char(')'));
            };
            // The visitor gets each path by reference, so assigning to it changes the object
            // itself. A path that is empty, not found or not copied stays as it was.
            GrafikBezug bezug = GrafikBezug::besuchend([&](QString &pfad) {
                if (pfad.isEmpty())
                    return;
                const QString datei = quelle.datei(pfad);
                if (datei.isEmpty())
                    return melden(pfad, QString());
                // Without an origin the file was looked up in the target itself, so finding it is
                // enough and nothing is copied.
                if (!herkunft)
                    return;
                QString neu = datei;
                if (zielordner.uebernehmen(neu) != BitmapOrdner::Uebernommen)
                    return melden(pfad, zielordner.fehler());
                pfad = neu;
            });
            nutzer->bitmapUebernehmen(bezug);
            o.changed = true;
        });
}
