/*
 * Converts a PLC variable to and from its text records and holds the table of types on which the
 * type numbers rest. The save methods fetch the coupling type of the project in work, build one
 * record and hand it to the caller's procedure. Loading goes through lesen, which takes over a
 * record as a whole or not at all. The fields in a record carry no names, so projektSatz and lesen
 * must keep the same field order.
 */
#include "tVariable.h"

#include "RecordFields.h"
#include "RecordLine.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include <atomic>


namespace {
constexpr char16_t Tag[] = u"-Variable(";
} // namespace

// Entries may not be reordered, since their positions are written out as type numbers: "Word" is
// 3, "Double" is 12.
const std::array<tVartype, 13> VartypTabelle = {{
    {"No Type", 0, false},
    {"16Bits", 2, false},
    {"Integer", 2, false},
    {"Word", 2, false},
    {"Longint", 4, false},
    {"Hex", 2, false},
    {"ASCII", 2, true},
    {"BCD", 2, false},
    {"S5Timer", 2, false},
    {"S5Counter", 2, false},
    {"Single", 4, false},
    {"Real48", 6, false},
    {"Double", 8, false},
}};

int vartyp_index(const QString &name)
{
    for (size_t i = 0; i < VartypTabelle.size(); ++i)
        if (name == QLatin1String(VartypTabelle[i].text))
            return int(i);
    return -1;
}

QString vartypName(int index)
{
    // Filled on the first call; later calls copy a QString, which shares the text instead of
    // allocating it again.
    static const std::array<QString, VartypTabelle.size()> namen = [] {
        std::array<QString, VartypTabelle.size()> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = QString::fromLatin1(VartypTabelle[i].text);
        return n;
    }();
    // at() throws for an index outside the table, so a -1 from vartyp_index must be caught before
    // it gets here.
    return namen.at(size_t(index));
}

tVariable::tVariable()
    : tVariable(tSprachObjekt::getsprachtext(SprachTexte::Variable::NoName))
{
}

tVariable::tVariable(const QString &name)
    : VariablenName(name)
{
    datatype = SatzVariablen;
}

int tVariable::typnummer() const
{
    // An unknown name yields 13, one past the last entry, and targetSatz writes that number as it
    // stands.
    const int index = vartyp_index(vartype);
    return index < 0 ? int(VartypTabelle.size()) : index;
}

QString tVariable::projektSatz(uint16_t steuerungstyp) const
{
    return RecordLine::Satz(Tag)
        .zahl(VariablenIndex)
        .feld(setpara_AdresseProjekt(int32_t(adresse), steuerungstyp))
        .text(vartype)
        .zahl(laenge)
        .zahl(bindung)
        .text(VariablenName)
        .wahr(MaskEnabled)
        .zahl(BitMaske)
        .wahr(Normalisieren)
        .ende();
}

QString tVariable::targetSatz(uint16_t steuerungstyp) const
{
    return RecordLine::target(u"Variable", {setpara_int(VariablenIndex), setpara_Adresse(int32_t(adresse), steuerungstyp),
                                            setpara_int(typnummer()), setpara_int(laenge), setpara_int(bindung),
                                            setpara_bool(MaskEnabled), setpara_int(BitMaske), setpara_bool(Normalisieren)});
}

void tVariable::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz(projekt_steuerungstyp()));
}

void tVariable::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(targetSatz(projekt_steuerungstyp()));
}

bool tVariable::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return lesen(StIn, nullptr);
}

bool tVariable::lesen(const QString &StIn, std::vector<RecordFields::Kuerzung> *kuerzungen)
{
    RecordFields f(StIn, Tag);
    // The copy carries along what the record does not contain, such as Laufnummer, so the
    // assignment at the end keeps it.
    tVariable gelesen(*this);
    // Only the low 16 bits are kept: 65537 is read as 1.
    gelesen.VariablenIndex = static_cast<uint16_t>(f.nextLowBits(16));
    gelesen.adresse = f.nextAdresseLowBits();
    gelesen.vartype = f.nextString();
    gelesen.laenge = static_cast<uint16_t>(f.nextLowBits(16));
    gelesen.bindung = static_cast<uint8_t>(f.nextLowBits(8));
    gelesen.VariablenName = f.nextString();
    gelesen.MaskEnabled = f.nextBool();
    gelesen.BitMaske = static_cast<uint16_t>(f.nextLowBits(16));
    gelesen.Normalisieren = f.nextBool();
    if (!f.ok())
        return false;
    *this = gelesen;
    if (kuerzungen)
        *kuerzungen = f.kuerzungen();
    return true;
}

bool tVariable::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    return tGrundObjekt::ValidCheck(level, BackInfo);
}

uint64_t tVariable::neueLaufnummer()
{
    // Atomic, so that variables created on different threads still get different numbers. Copying
    // a tVariable does not come through here; the copy keeps the number of its source.
    static std::atomic<uint64_t> naechste{1};
    return naechste++;
}

uint16_t GetFreeVariablenIndex()
{
    const tProjekt *projekt = aktuelles_projekt();
    // Without a project in work the numbering begins at 1.
    return projekt ? projekt->GetFreeVariablenIndex() : 1;
}
