#include "Zwischenablagetext.h"

#include "ObjektTabelle.h"
#include "tObjektGrafikGruppe.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList zeilenTeilen(const QString &text)
{
    static const QRegularExpression trenner(QStringLiteral("\r\n|\n|\r"));
    return text.split(trenner);
}

bool leer(const QString &zeile)
{
    return zeile.trimmed().isEmpty();
}

// Reads the object whose record begins `zeilen` and removes the lines it
// took (always at least one). nullptr when it gave no object.
std::unique_ptr<tGrafikobjekt> objektLesen(const ObjektArt &art, QStringList &zeilen, Zwischenablageinhalt &inhalt)
{
    int &uebersprungen = inhalt.uebersprungen;
    std::unique_ptr<tGrafikobjekt> objekt = art.erzeugen();
    auto *gruppe = dynamic_cast<tObjektGrafikGruppe *>(objekt.get());
    if (gruppe)
        gruppe->Melder = [&inhalt](tObjektGrafikGruppe::Ladegrund grund) {
            ++inhalt.uebersprungen;
            if (grund == tObjektGrafikGruppe::Ladegrund::ZuTief)
                ++inhalt.zuTief;
        };
    const qsizetype vorher = zeilen.size();
    const bool ok = objekt->V7LoadFromClpbrd(zeilen);
    if (zeilen.size() == vorher)
        zeilen.removeFirst();
    if (gruppe) {
        // A group keeps the members it read; a line that ended it early
        // belongs to no object of the clipboard.
        gruppe->Melder = nullptr;
        gruppe->Abbruchzeile.reset();
        if (gruppe->Items.empty()) {
            ++uebersprungen;
            return nullptr;
        }
    } else if (!ok) {
        ++uebersprungen;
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
    QStringList zeilen = zeilenTeilen(text);
    zeilen.removeFirst();
    while (!zeilen.isEmpty()) {
        const ObjektArt *art = objekt_art_fuer(zeilen.front());
        if (!art) {
            if (!leer(zeilen.front()))
                ++inhalt.uebersprungen;
            zeilen.removeFirst();
            continue;
        }
        if (std::unique_ptr<tGrafikobjekt> o = objektLesen(*art, zeilen, inhalt))
            inhalt.objekte.push_back(std::move(o));
    }
    return inhalt;
}
