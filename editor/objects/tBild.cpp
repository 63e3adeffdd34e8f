/*
 * Holds one process picture: its soft keys, its graphic objects in drawing order and its undo
 * snapshots, and moves them between memory, the project text, the target file and the canvas.
 * Loading goes line by line: kopfLesen takes the head, then zeileLesen sends each further line to
 * a key or to a newly made object, and whatever is skipped is noted in Ladefehler. Saving writes
 * head, keys, objects and end in that order. Undo swaps a whole copied object list back in, once
 * the variables it needs have been found.
 */
#include "tBild.h"

#include "BitmapNutzer.h"
#include "MarkierteObjekte.h"
#include "Mausprotokoll.h"
#include "ObjektTabelle.h"
#include "tObjektGrafikGruppe.h"

#include "BitmapOrdner.h"  // editor/model
#include "GrafikBezug.h"   // editor/model
#include "RecordFields.h"  // editor/model
#include "ZielSchreiber.h" // editor/model
#include "ZielTextdatei.h" // editor/model
#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tProjekt.h"      // editor/model
#include "tTaste.h"        // editor/model

#include <array>
#include <limits>


tBild *AktBild = nullptr;

namespace {

constexpr char16_t KeyTag[] = u"-Key(";
constexpr char16_t KeyNewTag[] = u"-KeyNew(";
// Keys per modifier: F1 to F16, then S1 to S12.
constexpr int TastenJeStufe = 28;

} // namespace

// Makes all 112 keys at once, each with its fixed name and code. Loading only looks keys up by
// code and fills them; it never adds one.
tBild::tBild()
{
    datatype = SatzBilder;
    Bildname = tSprachObjekt::getsprachtext(SprachTexte::Bild::NoName);
    tasten.reserve(Tastenanzahl);
    for (int position = 0; position < Tastenanzahl; ++position) {
        auto t = std::make_unique<tTaste>();
        t->TastenName = tastenname(position);
        t->TastenCode = tastencode(position);
        tasten.push_back(std::move(t));
    }
}

// The position counts through 28 keys per modifier. Position 45 gives 45 / 28 = 1 and 45 % 28 =
// 17, which is past the sixteen F keys, so the name is "Shift-" and S(17 - 15), that is
// "Shift-S2".
QString tBild::tastenname(int position)
{
    // Made once; every picture's keys share the texts.
    static const std::array<QString, Tastenanzahl> namen = [] {
        const QString stufen[] = {QString(), QStringLiteral("Shift-"), QStringLiteral("Ctrl-"), QStringLiteral("Alt-")};
        std::array<QString, Tastenanzahl> n;
        for (int p = 0; p < Tastenanzahl; ++p) {
            const int k = p % TastenJeStufe;
            const QString taste = k < 16 ? QStringLiteral("F%1").arg(k + 1) : QStringLiteral("S%1").arg(k - 15);
            n[size_t(p)] = stufen[(p / TastenJeStufe) % 4] + taste;
        }
        return n;
    }();
    return namen[size_t(position % Tastenanzahl)];
}

// The codes come in three blocks, each with its own distance between modifiers: F1 to F12 step by
// 12, F13 to F16 by 20 and S1 to S12 by 32. Position 45 has m = 1 and k = 18 and gets 129 + 32 + 1
// = 162. No code occurs twice among the 112 positions, which taste() relies on, since it returns
// the first match.
uint16_t tBild::tastencode(int position)
{
    const int m = position / TastenJeStufe, k = position % TastenJeStufe + 1;
    if (k <= 12)
        return uint16_t(12 * m + k);
    if (k <= 16)
        return uint16_t(49 + 20 * m + (k - 13));
    return uint16_t(129 + 32 * m + (k - 17));
}

std::vector<tTaste *> tBild::bildtasten()
{
    std::vector<tTaste *> liste;
    for (const auto &t : tasten)
        liste.push_back(t.get());
    return liste;
}

// Visits the objects through objekt_durchlaufen and picks out the bitmap users by dynamic_cast. A
// call handles only the users whose hatBitmapNummer() equals `nummerierte`.
void tBild::bitmapsBelegen(tProjekt &projekt, bool nummerierte)
{
    for (const auto &objekt : bildobjekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            auto *nutzer = dynamic_cast<BitmapNutzer *>(&o);
            if (nutzer && nutzer->hatBitmapNummer() == nummerierte)
                nutzer->bitmapBelegen(projekt);
        });
}

namespace {
void bitmapsUebernehmenIn(const tGrafikObjektArray &objekte, GrafikBezug &bezug)
{
    for (const auto &objekt : objekte)
        objekt_durchlaufen(*objekt, [&](tGrafikobjekt &o) {
            if (auto *nutzer = dynamic_cast<BitmapNutzer *>(&o))
                nutzer->bitmapUebernehmen(bezug);
        });
}
} // namespace

void tBild::bitmapsUebernehmen(GrafikBezug &bezug)
{
    bitmapsUebernehmenIn(bildobjekte, bezug);
}

// The snapshots need the same treatment as the live objects, because UnDoPop makes one of them the
// picture's object list again.
void tBild::undoBitmapsUebernehmen(GrafikBezug &bezug)
{
    for (const tGrafikObjektArray &schritt : UnDo)
        bitmapsUebernehmenIn(schritt, bezug);
}

tTaste *tBild::taste(int32_t code)
{
    for (const auto &t : tasten)
        if (t->TastenCode == code)
            return t.get();
    return nullptr;
}

// The global pointer must not outlive the picture it points to.
tBild::~tBild()
{
    if (AktBild == this)
        AktBild = nullptr;
}

void tBild::UnDoPush()
{
    UnDoPush(UnDoKopie());
}

// An object whose UndoKopie gives nothing is left out of the snapshot, so it is also missing after
// an undo to it.
tGrafikObjektArray tBild::UnDoKopie() const
{
    tGrafikObjektArray snapshot;
    for (const auto &objekt : bildobjekte)
        if (auto kopie = objekt->UndoKopie())
            snapshot.push_back(std::move(kopie));
    return snapshot;
}

void tBild::UnDoPush(tGrafikObjektArray snapshot)
{
    // Room is made before the push, so the stack never holds more than UndoTiefe steps.
    if (UnDo.size() >= UndoTiefe)
        UnDo.pop_front();
    UndoSchritt schritt;
    // The names must be collected before the next line moves the objects out of `snapshot`.
    schritt.variablen = VariablenBindung::namen(snapshot, aktuelles_projekt());
    // The cast assigns only the object list inside the step and leaves `variablen` as just filled.
    static_cast<tGrafikObjektArray &>(schritt) = std::move(snapshot);
    UnDo.push_back(std::move(schritt));
}

QStringList tBild::UnDoPop()
{
    if (UnDo.empty())
        return {};
    UndoSchritt &schritt = UnDo.back();
    const VariablenBindung bindung(schritt.variablen, aktuelles_projekt());
    // Losses are looked for before anything is changed. On a loss both the picture and the stack
    // stay as they were, and the undo can be tried again later.
    const QStringList verloren = bindung.verluste(
        schritt, tSprachObjekt::getsprachtext(SprachTexte::Programm::EUndoVariableFehlt));
    if (!verloren.isEmpty())
        return verloren;
    bindung.anwenden(schritt);
    bildobjekte = std::move(static_cast<tGrafikObjektArray &>(schritt));
    // `schritt` refers into the deque, so the step may be removed only after its objects have been
    // moved out.
    UnDo.pop_back();
    for (const auto &objekt : bildobjekte) {
        objekt->changed = true;
        objekt->NeuBerechnen();
    }
    return {};
}

void tBild::zeichnen(TCanvas &can)
{
    const QSize schirm = terminal_aufloesung();
    // Pen and brush share the background colour, so the filled rectangle shows no border.
    can.Pen = {hgfarbe, 1, TCanvas::psSolid, TCanvas::pmCopy};
    can.Brush = {hgfarbe, TCanvas::bsSolid, {}};
    can.Rectangle(0, 0, schirm.width() + 1, schirm.height() + 1);
    for (const auto &o : bildobjekte)
        o->draw(can);
}

// Exclusive-or drawing means that a second call with the same steps turns the same pixels back,
// which removes the grid. Steps of at least 2 also make sure that no pixel is hit twice within one
// call.
void tBild::grid(TCanvas &can, int16_t x, int16_t y, bool art)
{
    const int sx = x < 2 ? 4 : x, sy = y < 2 ? 4 : y;
    can.Pen.Mode = TCanvas::pmXor;
    if (art) {
        const QSize schirm = terminal_aufloesung();
        can.Pen.Color = 0xFFFFFF;
        for (int j = 0; j * sy <= schirm.height(); ++j)
            for (int i = 0; i * sx <= schirm.width(); ++i)
                can.Pixel(i * sx, j * sy);
    }
    // Without this, whatever is drawn next on the canvas would still be inverted.
    can.Pen.Mode = TCanvas::pmCopy;
}

// The field order must stay the same as in kopfLesen. The colour is written as a signed number and
// cast back when read, so all 32 bits survive. A key without a function writes no record.
void tBild::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(Tag.toString() + setpara_int(Bildindex) + u';' + setpara_int(bildnummer) + u';' + Setpara_string(Bildname) + u';'
             + setpara_int(int32_t(hgfarbe)) + u';' + setpara_bool(BildUserAccess) + u';'
             + setpara_int(BildUserLevel) + u')');
    for (const auto &t : tasten)
        if (t->FunkCode != tTaste::FunkOhne)
            t->V7SaveToProjekt(SaveProc);
    for (const auto &objekt : bildobjekte)
        objekt->V7SaveToProjekt(SaveProc);
    SaveProc(Endtag.toString());
}

QString tBild::zielordner()
{
    return ZielSchreiber::zielordner();
}

void tBild::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    ZielSchreiben(SaveProc, zielordner());
}

bool tBild::ZielSchreiben(const SaveProcedure &SaveProc, const QString &ordner)
{
    const QString kopf = QStringLiteral("-(Picture;") + setpara_int(bildnummer) + u';' + setpara_int(int32_t(hgfarbe))
        + u';' + setpara_bool(BildUserAccess) + u';' + setpara_int(BildUserLevel) + u')';
    if (SaveProc)
        SaveProc(kopf);
    // Objects report their failures in the project's Zielfehler while they write. It is emptied
    // first, so that what stands there after the loops comes from this run.
    tProjekt *projekt = aktuelles_projekt();
    if (projekt)
        projekt->Zielfehler.clear();
    ZielTextdatei datei;
    datei.zeile(kopf);
    const SaveProcedure zeile = datei.schreiber();
    for (const auto &t : tasten)
        if (t->FunkCode != tTaste::FunkOhne)
            t->V7SaveToTarget(zeile);
    for (const auto &objekt : bildobjekte) {
        objekt->V7SaveToTarget(zeile);
        // Noted for every object, whatever getfont answers; for a kind without a font of its own
        // that is the empty default of tGrObjekt.
        download_datei_merken(objekt->getfont());
    }
    zeile(QStringLiteral("-(PictureEnd)"));
    Zielfehler.clear();
    // An object that could not write its own files (touch area faces).
    if (projekt && !projekt->Zielfehler.isEmpty()) {
        Zielfehler = projekt->Zielfehler;
        return false;
    }
    return datei.schreiben(ordner + u'/' + QString::number(bildnummer) + QStringLiteral(".pic"), Zielfehler);
}

bool tBild::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    const auto allePruefen = [&](const auto &liste) {
        for (const auto &eintrag : liste)
            if (!eintrag->ValidCheck(level + 2, BackInfo))
                return false;
        return true;
    };
    // The && chain stops at the first failing part, so the later parts are not checked at all and
    // the user sees one problem at a time.
    const bool ok = nummerPruefen(level + 2, BackInfo) && namePruefen(level + 2, BackInfo) && allePruefen(tasten)
        && allePruefen(bildobjekte);
    if (!ok)
        fehlerMelden(level, BackInfo);
    return ok;
}

// All fields go into locals first and reach the members only when every one was readable, so a
// damaged head changes nothing in the picture. The range 0 to 65535 keeps the casts to 16 bits
// from cutting a number. A line without the tag is refused without an entry in Ladefehler.
bool tBild::kopfLesen(const QString &zeile)
{
    constexpr int32_t Wort = std::numeric_limits<uint16_t>::max();
    RecordFields f(zeile, Tag);
    if (!f.hasTag())
        return false;
    const int32_t index = f.nextInt(0, Wort);
    const int32_t nummer = f.nextInt(0, Wort);
    const QString name = f.nextString();
    const int32_t farbe = f.nextInt();
    const bool zugang = f.nextBool();
    const int32_t ebene = f.nextInt(0, Wort);
    if (!f.ok()) {
        ladefehlerMelden({.zeile = Startzeile, .unbekannt = false, .kopf = true});
        return false;
    }
    Bildindex = uint16_t(index);
    bildnummer = uint16_t(nummer);
    Bildname = name;
    hgfarbe = uint32_t(farbe);
    BildUserAccess = zugang;
    BildUserLevel = uint16_t(ebene);
    return true;
}

// Line numbers only grow during a load, so looking back from the newest entry while the number is
// the same finds every report of that line. The first report wins: a second one for the same line
// and the same path, or again without a path, is dropped.
void tBild::ladefehlerMelden(const Ladefehler_t &fehler)
{
    // One report per line and refused path: a line that ended a cut-off group comes again.
    for (auto it = Ladefehler.rbegin(); it != Ladefehler.rend() && it->zeile == fehler.zeile; ++it)
        if (it->gesperrt == fehler.gesperrt)
            return;
    Ladefehler.push_back(fehler);
}

// Reads just the code here to find the key; the key then parses the whole line itself. With f.ok()
// true but no key found, the code was readable and is reported as unknown; otherwise the line
// counts as damaged.
bool tBild::tasteLesen(const QString &zeile, int nummer)
{
    const bool neu = RecordFields::isRecord(zeile, KeyNewTag);
    RecordFields f(zeile, neu ? KeyNewTag : KeyTag);
    const int32_t code = f.nextInt();
    tTaste *t = f.ok() ? taste(code) : nullptr;
    if (!t) {
        ladefehlerMelden({nummer, f.ok()});
        return false;
    }
    if (!t->V7LoadFromProjekt(zeile, {})) {
        ladefehlerMelden({nummer, false});
        return false;
    }
    return true;
}

// `nummer` is a reference to the caller's counter. A group pulls its own lines through LadeProc
// and so raises it, which lets the reports below name the line reached at that moment instead of
// the line of the group's head.
bool tBild::zeileLesen(const QString &zeile, const LadeProcedure &LadeProc, const int &nummer,
                       std::optional<QString> &zurueck)
{
    if (RecordFields::isRecord(zeile, KeyTag) || RecordFields::isRecord(zeile, KeyNewTag))
        return tasteLesen(zeile, nummer);
    const ObjektArt *art = objekt_art_fuer(zeile);
    if (!art) {
        ladefehlerMelden({nummer, true});
        return false;
    }
    std::unique_ptr<tGrafikobjekt> objekt = art->erzeugen();
    // The kind tells a group, without asking the object.
    auto *gruppe = art->tag == tObjektGrafikGruppe::Tag ? static_cast<tObjektGrafikGruppe *>(objekt.get()) : nullptr;
    if (gruppe)
        gruppe->Melder = [&](tObjektGrafikGruppe::Ladegrund grund) {
            if (grund == tObjektGrafikGruppe::Ladegrund::Gesperrt)
                gesperrteMelden(nummer);
            else
                ladefehlerMelden({nummer, grund == tObjektGrafikGruppe::Ladegrund::Unbekannt,
                                  grund == tObjektGrafikGruppe::Ladegrund::ZuTief});
        };
    const bool gelesen = objekt->V7LoadFromProjekt(zeile, LadeProc);
    if (gruppe) {
        // A group keeps what it read and has reported its own lines.
        gruppe->Melder = nullptr;
        // The line that ended the group early belongs to the picture. It goes back to the caller's
        // reader, which delivers it next.
        zurueck = std::move(gruppe->Abbruchzeile);
        gruppe->Abbruchzeile.reset();
        // Only a group with a broken head is dropped. One that failed further down is kept with
        // what it read.
        if (gruppe->kopfFehlerhaft())
            return false;
    } else {
        if (!gelesen)
            ladefehlerMelden({nummer, false});
        // The paths refused by this line belong to it, read whole or not.
        gesperrteMelden(nummer);
        if (!gelesen)
            return false;
        objekt->NeuBerechnen();
    }
    bildobjekte.push_back(std::move(objekt));
    return gelesen;
}

void tBild::gesperrteMelden(int zeile)
{
    for (const QString &pfad : BitmapOrdner::neuGesperrt())
        ladefehlerMelden({.zeile = zeile, .unbekannt = false, .gesperrt = pfad});
}

bool tBild::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc)
{
    Ladefehler.clear();
    // The answer is thrown away on purpose: it empties the list of paths refused earlier, which
    // would otherwise be reported for this picture.
    BitmapOrdner::neuGesperrt();
    // The old objects are cleared only after this test, so a bad head leaves them in place.
    if (!kopfLesen(StIn))
        return false;
    anz_objekte = 0;
    mem_belegt = 0;
    zoomfaktor = 1.0;
    PosX = 0;
    PosY = 0;
    bildobjekte.clear();
    // Counts every line pulled, also those a group reads for itself.
    int nummer = Startzeile;
    // A line that ended a group early is read again.
    std::optional<QString> zurueck;
    // Hands out a returned line first and does not count it again. With Startzeile 1 the first
    // line after the head gets number 2, and blank and comment lines count too, so the numbers
    // match the text.
    const LadeProcedure gezaehlt = [&]() -> std::optional<QString> {
        if (zurueck) {
            std::optional<QString> zeile = std::move(zurueck);
            zurueck.reset();
            return zeile;
        }
        std::optional<QString> zeile = LadeProc ? LadeProc() : std::nullopt;
        if (zeile)
            ++nummer;
        return zeile;
    };
    while (const std::optional<QString> zeile = gezaehlt()) {
        // The end was reached, but the answer is still false when any line was skipped on the way.
        if (RecordFields::isRecord(*zeile, Endtag))
            return Ladefehler.empty();
        const QStringView inhalt = QStringView(*zeile).trimmed();
        if (inhalt.isEmpty() || inhalt.startsWith(u';'))
            continue;
        // The result is not needed here: a bad line is already in Ladefehler, and reading goes on
        // with the next one.
        zeileLesen(*zeile, gezaehlt, nummer, zurueck);
    }
    // Cut off: the picture keeps what it read.
    ladefehlerMelden({.zeile = nummer, .unbekannt = false, .ohneEnde = true});
    return false;
}
