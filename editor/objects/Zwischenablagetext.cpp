/*
 * Writes marked picture objects as clipboard text and reads such text back into objects.
 * `zwischenablage_lesen` checks the header, then works through a list of lines that shrinks from
 * the front: the object table picks the kind, `objektLesen` lets the new object take its record,
 * and what cannot be read is noted by line number. Those numbers come from the original line count
 * less the lines left, so lines may only be removed from the front. `zwischenablage_bericht` turns
 * the notes into one message.
 */
#include "Zwischenablagetext.h"

#include "ObjektTabelle.h"
#include "tObjektGrafikGruppe.h"

#include "BitmapOrdner.h"   // editor/model
#include "ProjektLeser.h"   // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList zeilenTeilen(const QString &text)
{
    // CR LF stands first so that it counts as one break; matched as two, it would add an empty
    // line and shift the line numbers reported.
    static const QRegularExpression trenner(QStringLiteral("\r\n|\n|\r"));
    return text.split(trenner);
}

bool leer(const QString &zeile)
{
    return zeile.trimmed().isEmpty();
}

// Reads the object whose record begins `zeilen` and removes the lines it
// took (always at least one). nullptr when it gave no object.
void ueberspringen(Zwischenablageinhalt &inhalt, int zeile)
{
    ++inhalt.uebersprungen;
    inhalt.fehlerzeilen.push_back(zeile);
}

// The picture paths refused since the last call, noted at `zeile`.
void gesperrteNotieren(Zwischenablageinhalt &inhalt, int zeile)
{
    for (const QString &pfad : BitmapOrdner::neuGesperrt())
        inhalt.gesperrt.emplace_back(zeile, pfad);
}

// `gesamt` is the number of lines of the text.
std::unique_ptr<tGrafikobjekt> objektLesen(const ObjektArt &art, QStringList &zeilen, Zwischenablageinhalt &inhalt,
                                           qsizetype gesamt)
{
    const int erste = int(gesamt - zeilen.size() + 1);
    std::unique_ptr<tGrafikobjekt> objekt = art.erzeugen();
    auto *gruppe = dynamic_cast<tObjektGrafikGruppe *>(objekt.get());
    // The callback holds references to `zeilen` and `inhalt`, so it is taken off again below
    // before the group, which may outlive both, is handed out.
    if (gruppe)
        gruppe->Melder = [&inhalt, &zeilen, gesamt](tObjektGrafikGruppe::Ladegrund grund) {
            // The line the group reported is the one it took last.
            const int zeile = int(gesamt - zeilen.size());
            if (grund == tObjektGrafikGruppe::Ladegrund::Gesperrt)
                return gesperrteNotieren(inhalt, zeile);
            ueberspringen(inhalt, zeile);
            if (grund == tObjektGrafikGruppe::Ladegrund::ZuTief)
                ++inhalt.zuTief;
        };
    const qsizetype vorher = zeilen.size();
    const bool ok = objekt->V7LoadFromClpbrd(zeilen);
    // A record that took no line would be met again by the caller's loop forever, so its first
    // line is dropped here.
    if (zeilen.size() == vorher)
        zeilen.removeFirst();
    if (gruppe) {
        // A group keeps the members it read; a line that ended it early
        // belongs to no object of the clipboard.
        gruppe->Melder = nullptr;
        gruppe->Abbruchzeile.reset();
        if (gruppe->Items.empty()) {
            // A damaged head has reported itself.
            if (!gruppe->kopfFehlerhaft())
                ueberspringen(inhalt, erste);
            return nullptr;
        }
    } else if (!ok) {
        ueberspringen(inhalt, erste);
        return nullptr;
    }
    if (!gruppe)
        objekt->NeuBerechnen();
    return objekt;
}

} // namespace

QString zwischenablage_text(const tGrafikObjektArray &objekte)
{
    QStringList zeilen{Zwischenablagekopf.toString()};
    for (const auto &o : objekte)
        if (o->getmarkiert())
            o->V7SaveToClpbrd(zeilen);
    return zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool zwischenablage_passt(QStringView text)
{
    qsizetype ende = 0;
    // The whole first line is compared, so a trailing blank or a longer version text after the
    // header makes it fail.
    while (ende < text.size() && text[ende] != u'\r' && text[ende] != u'\n')
        ++ende;
    return text.first(ende) == Zwischenablagekopf;
}

Zwischenablageinhalt zwischenablage_lesen(const QString &text)
{
    Zwischenablageinhalt inhalt;
    if (!zwischenablage_passt(text))
        return inhalt;
    inhalt.kopfOk = true;
    // Empties the list of refused paths, so that those left from earlier loading are not noted
    // against this text.
    BitmapOrdner::neuGesperrt();
    QStringList zeilen = zeilenTeilen(text);
    const qsizetype gesamt = zeilen.size();
    zeilen.removeFirst();
    while (!zeilen.isEmpty()) {
        const ObjektArt *art = objekt_art_fuer(zeilen.front());
        if (!art) {
            // Blank lines, such as the empty piece after the last line break, are dropped without
            // being counted as damage.
            if (!leer(zeilen.front()))
                ueberspringen(inhalt, int(gesamt - zeilen.size() + 1));
            zeilen.removeFirst();
            continue;
        }
        // Must be taken before `objektLesen`, which shortens the list.
        const int zeile = int(gesamt - zeilen.size() + 1);
        std::unique_ptr<tGrafikobjekt> o = objektLesen(*art, zeilen, inhalt, gesamt);
        // Picks up the refused paths that a group's callback has not already noted at a line of
        // its own; they are noted even if no object came of the record.
        gesperrteNotieren(inhalt, zeile);
        if (o)
            inhalt.objekte.push_back(std::move(o));
    }
    return inhalt;
}

QString zwischenablage_bericht(const Zwischenablageinhalt &inhalt)
{
    if (inhalt.fehlerzeilen.empty() && inhalt.gesperrt.empty())
        return {};
    // The reader loads nothing here; it only collects the messages and words them with their line
    // numbers.
    ProjektLeser bericht(LadeProcedure(), 0);
    const QString grund = tSprachObjekt::getsprachtext(SprachTexte::Programm::EZeileFehlerhaft);
    for (const int zeile : inhalt.fehlerzeilen)
        bericht.fehler(zeile, grund);
    for (const auto &[zeile, pfad] : inhalt.gesperrt)
        bericht.fehler(zeile, ProjektLeser::gesperrtText(pfad));
    return tSprachObjekt::getsprachtext(SprachTexte::Programm::EZwischenablageBericht) + QLatin1Char('#')
        + bericht.bericht().join(QLatin1Char('#'));
}
