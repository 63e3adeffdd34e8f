/*
 * Owns the texts of a list and reads or writes them as a block between a first and a last line.
 * For loading, V7LoadFromProjekt() sets up the reader, listeLesen() consumes the block, and
 * lesen() adds the verdict on skipped lines. The two functions at the end find unused numbers by
 * collecting those already taken.
 */
#include "tTextliste.h"

#include "FreieNummer.h"
#include "RecordFields.h"
#include "tSprachObjekt.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-TextList(";
constexpr char16_t TextTag[] = u"-Text(";
constexpr int32_t Wort = std::numeric_limits<uint16_t>::max();
} // namespace

tTextliste::tTextliste()
{
    datatype = SatzTextListe;
}

tTextliste::~tTextliste() = default;

// The texts are held by unique_ptr, so each is rebuilt through its own copy constructor. A new
// member must be added here and in operator= by hand.
tTextliste::tTextliste(const tTextliste &other)
    : tGrundObjekt(other)
    , ListenName(other.ListenName)
    , ListenIndex(other.ListenIndex)
    , vergleichsart(other.vergleichsart)
{
    for (const auto &item : other.TextItems)
        TextItems.push_back(std::make_unique<tTextListenItem>(*item));
}

tTextliste &tTextliste::operator=(const tTextliste &other)
{
    if (this != &other) {
        // The copy is complete before this list changes, so a failure while building it leaves the
        // list as it was.
        tTextliste kopie(other);
        tGrundObjekt::operator=(kopie);
        ListenName = kopie.ListenName;
        ListenIndex = kopie.ListenIndex;
        vergleichsart = kopie.vergleichsart;
        TextItems = std::move(kopie.TextItems);
    }
    return *this;
}

void tTextliste::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(QString::fromUtf16(Tag) + Setpara_string(ListenName) + QLatin1Char(';') + setpara_int(ListenIndex)
             + QLatin1Char(';') + Setpara_string(vergleichsart ? QStringLiteral("Wert") : QStringLiteral("Bit"))
             + QLatin1Char(')'));
    for (const auto &item : TextItems)
        item->V7SaveToProjekt(SaveProc);
    SaveProc(QString::fromUtf16(EndeTag));
}

void tTextliste::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    if (TextItems.empty())
        return;
    SaveProc(QStringLiteral("-(TextList;") + setpara_int(ListenIndex) + QLatin1Char(';') + setpara_bool(vergleichsart)
             + QLatin1Char(')'));
    for (const auto &item : TextItems)
        item->V7SaveToTarget(SaveProc);
    SaveProc(QStringLiteral("-(TextListEnd)"));
}

bool tTextliste::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc)
{
    ListenLeser leser(LadeProc, endeZeilen());
    return lesen(StIn, leser);
}

bool tTextliste::lesen(const QString &StIn, ListenLeser &leser)
{
    // The order matters: fehlerfrei() can speak for the block only after listeLesen() has gone
    // through it.
    return listeLesen(StIn, leser) && leser.fehlerfrei();
}

bool tTextliste::listeLesen(const QString &StIn, ListenLeser &leser)
{
    RecordFields f(StIn, Tag);
    const QString name = f.nextString();
    const int32_t index = f.nextInt();
    const QString art = f.nextString();
    // A damaged first line does not end the reading. The loop below still consumes the texts up to
    // the end line, which would otherwise be left for whoever reads next.
    const bool kopfGut = f.ok() && index >= 0 && index <= Wort;
    std::vector<std::unique_ptr<tTextListenItem>> items;
    while (const std::optional<QString> zeile = leser.naechstes(TextTag)) {
        auto item = std::make_unique<tTextListenItem>();
        // A text is a single line and asks for no further ones, so an empty LadeProc is enough.
        if (item->V7LoadFromProjekt(*zeile, {}))
            items.push_back(std::move(item));
        else
            leser.beschaedigt();
    }
    if (!kopfGut)
        return false;
    ListenName = name;
    ListenIndex = static_cast<uint16_t>(index);
    // Anything other than exactly "Wert" makes a bit list.
    vergleichsart = art == QLatin1String("Wert");
    TextItems = std::move(items);
    return true;
}

bool tTextliste::laden(const QString &)
{
    return true;
}

bool tTextliste::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    if (!TextItems.empty()) {
        // The first text that fails ends the check, so later ones are not reported.
        for (const auto &item : TextItems)
            if (!item->ValidCheck(level + 2, BackInfo))
                return false;
        return true;
    }
    if (BackInfo)
        BackInfo(level, QStringLiteral("Textliste [") + ListenName + QStringLiteral("] ")
                            + tSprachObjekt::getsprachtext(SprachTexte::ValidCheck::Error10));
    return false;
}

int tTextliste::getmaxlength() const
{
    int laenge = 0;
    // size() counts UTF-16 units, so a character outside the basic plane counts as two.
    for (const auto &item : TextItems)
        laenge = std::max(laenge, int(item->TextString.size()));
    return laenge;
}

// With 1, 2 and 8 taken a bit list gets 4; with 0, 1 and 3 taken a value list gets 2. Only exact
// powers of two block a bit, so a text with value 3 leaves both 1 and 2 free. In a value list 0
// can be a real free value as well as the sign that none is left.
uint16_t tTextliste::freier_vergleichswert(bool nachWert) const
{
    const QSet<int32_t> vergeben =
        vergebene_nummern(TextItems, [](const tTextListenItem &item) { return item.vergleichswert; });
    if (nachWert) {
        const int32_t wert = freie_nummer(vergeben, 0, Wort);
        return static_cast<uint16_t>(wert < 0 ? 0 : wert);
    }
    for (int bit = 0; bit < 16; ++bit)
        if (!vergeben.contains(1 << bit))
            return static_cast<uint16_t>(1 << bit);
    return 0;
}

// The search starts at 1, which keeps 0 free as the sign that no number is left. With 1, 2 and 4
// taken the result is 3.
uint16_t GetFreeListenIndex(const tTextListen &listen)
{
    const int32_t nummer =
        freie_nummer(vergebene_nummern(listen, [](const tTextliste &l) { return l.ListenIndex; }), 1, Wort);
    return static_cast<uint16_t>(nummer < 0 ? 0 : nummer);
}
