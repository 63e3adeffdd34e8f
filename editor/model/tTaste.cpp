/*
 * Holds the function of one soft key and reads, writes and checks it. The project record keeps the
 * picture or variable by name, while the target record carries a number that referenz() looks up
 * at the moment of writing. The check and the target output both ask aufgeloest(), so they judge a
 * reference alike. The overloads without a project parameter fetch the project in work and pass it
 * to the ones that take it.
 */
#include "tTaste.h"

#include "MsgInfo.h"
#include "RecordFields.h"
#include "RecordLine.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tVariable.h"

#include <limits>

namespace {

constexpr char16_t TagNeu[] = u"-KeyNew(";
constexpr char16_t TagAlt[] = u"-Key(";
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

// The position counts from 0 in the order of projekt.Bilder, so moving a picture changes the
// number in the target record. The comparison is case-sensitive, and of two pictures with the same
// name the first one wins.
int32_t bildposition(const tProjekt &projekt, const QString &name)
{
    for (size_t i = 0; i < projekt.Bilder.size(); ++i)
        if (projekt.Bilder[i]->Bildname == name)
            return int32_t(i);
    return -1;
}

// Returns the variable's own VariablenIndex, not its place in the list.
int32_t variablennummer(const tProjekt &projekt, const QString &name)
{
    for (const auto &variable : projekt.variablen)
        if (variable->VariablenName == name)
            return variable->VariablenIndex;
    return -1;
}

// The special function of code 9; -1 when FunkValue is no whole number.
int32_t sonderfunktion(const QString &wert)
{
    bool ok = false;
    const int32_t nummer = wert.trimmed().toInt(&ok);
    return ok ? nummer : -1;
}

// The older record gives a picture by number only. Its third field is read but not kept.
bool readAlt(tTaste &taste, const QString &StIn)
{
    RecordFields f(StIn, TagAlt);
    const int32_t code = f.nextInt(0, std::numeric_limits<uint16_t>::max());
    const int32_t bild = f.nextInt();
    f.nextString();
    if (!f.ok())
        return false;
    // Nothing is assigned before ok() has passed, so a damaged line leaves the key untouched.
    taste.TastenCode = static_cast<uint16_t>(code);
    taste.OldBildNum = bild;
    taste.FunkValue = QString::fromUtf16(tTaste::Platzhalter);
    // Picture 0 means no call: FunkCode then stays as it was, which is FunkOhne in a fresh key.
    if (bild != 0)
        taste.FunkCode = tTaste::FunkBildaufruf;
    return true;
}

} // namespace

tTaste::tTaste()
{
    datatype = SatzTasten;
}

QString tTaste::projektSatz() const
{
    // The order of these fields is the file format; V7LoadFromProjekt() reads them back in the
    // same order, so both must change together.
    return RecordLine::Satz(TagNeu)
        .zahl(TastenCode)
        .text(TastenName)
        .wahr(PWEbeneEnabled)
        .zahl(PasswortEbene)
        .zahl(FunkCode)
        .text(FunkValue)
        .wahr(FunkMinMaxEnabled)
        .zahl(FunkCountMin)
        .zahl(FunkCountMax)
        .wahr(FunkCountStop)
        .wahr(FunkEinrast)
        .zahl(OldBildNum)
        .zahl(FunkCountStep)
        .ende();
}

// Copies field by field and leaves the tGrundObjekt part of this key alone, which a plain
// assignment would overwrite. A new field has to be added here by hand.
void tTaste::belegungKopieren(const tTaste &von)
{
    TastenName = von.TastenName;
    TastenCode = von.TastenCode;
    OldBildNum = von.OldBildNum;
    FunkCode = von.FunkCode;
    FunkValue = von.FunkValue;
    FunkMinMaxEnabled = von.FunkMinMaxEnabled;
    FunkCountStep = von.FunkCountStep;
    FunkCountMin = von.FunkCountMin;
    FunkCountMax = von.FunkCountMax;
    FunkCountStop = von.FunkCountStop;
    FunkEinrast = von.FunkEinrast;
    PWEbeneEnabled = von.PWEbeneEnabled;
    PasswortEbene = von.PasswortEbene;
}

void tTaste::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz());
}

bool tTaste::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    if (!RecordFields::isRecord(StIn, TagNeu))
        return readAlt(*this, StIn);
    RecordFields f(StIn, TagNeu);
    // Starting from a copy of the key keeps what the record does not supply, such as TastenName,
    // through the assignment at the end.
    tTaste gelesen(*this);
    gelesen.TastenCode = static_cast<uint16_t>(f.nextInt(0, std::numeric_limits<uint16_t>::max()));
    // Steps over the name; without this call every later field would be read one place too early.
    f.nextString();
    gelesen.PWEbeneEnabled = f.nextBool();
    gelesen.PasswortEbene = f.nextInt(Int32Min, Int32Max);
    gelesen.FunkCode = f.nextInt();
    gelesen.FunkValue = f.nextString();
    gelesen.FunkMinMaxEnabled = f.nextBool();
    gelesen.FunkCountMin = f.nextInt();
    gelesen.FunkCountMax = f.nextInt();
    gelesen.FunkCountStop = f.nextBool();
    gelesen.FunkEinrast = f.nextBool();
    gelesen.OldBildNum = f.nextInt();
    gelesen.FunkCountStep = f.nextInt();
    if (!f.ok())
        return false;
    *this = gelesen;
    return true;
}

// What the number means depends on FunkCode. A picture call (1) naming the third picture gives 2,
// and one naming the first gives 0, the same as a key without function. A code outside the known
// ones, such as 2, gives -1.
int32_t tTaste::referenz(const tProjekt &projekt) const
{
    if (FunkCode == FunkOhne)
        return 0;
    if (FunkCode == FunkBildaufruf)
        return bildposition(projekt, FunkValue);
    if (mitVariable(FunkCode))
        return variablennummer(projekt, FunkValue);
    if (FunkCode == FunkSonder)
        return sonderfunktion(FunkValue);
    return -1;
}

// Judges names only: a special function passes whatever FunkValue holds.
bool tTaste::aufgeloest(const tProjekt &projekt) const
{
    if (FunkCode == FunkBildaufruf)
        return bildposition(projekt, FunkValue) >= 0;
    if (mitVariable(FunkCode))
        return variablennummer(projekt, FunkValue) >= 0;
    return true;
}

QString tTaste::targetSatz(const tProjekt &projekt) const
{
    // TastenName and OldBildNum stay out of the target record.
    return RecordLine::target(u"Key", {setpara_int(TastenCode), setpara_bool(PWEbeneEnabled), setpara_int(PasswortEbene),
                                       setpara_int(FunkCode), setpara_int(referenz(projekt)),
                                       setpara_bool(FunkMinMaxEnabled), setpara_int(FunkCountMin),
                                       setpara_int(FunkCountMax), setpara_bool(FunkCountStop), setpara_bool(FunkEinrast),
                                       setpara_int(FunkCountStep)});
}

void tTaste::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    const tProjekt *projekt = aktuelles_projekt();
    // A default-constructed project stands in when none is in work, so the lookups below have one
    // to search.
    const tProjekt leer;
    const tProjekt &bezug = projekt ? *projekt : leer;
    // The message does not stop the output; the record follows in either case.
    if (!aufgeloest(bezug))
        show_msginfo(MsgFehler, KnoepfeWeiter,
                     tSprachObjekt::getsprachtext(FunkCode == FunkBildaufruf ? SprachTexte::TastenDialog::Error00
                                                                              : SprachTexte::TastenDialog::Error01));
    SaveProc(targetSatz(bezug));
}

bool tTaste::ValidCheck(const tProjekt &projekt, int32_t level, const BackinfoProcedure &BackInfo) const
{
    if (aufgeloest(projekt))
        return true;
    // Two messages are enough, because aufgeloest() fails only for picture calls and variable
    // functions.
    const SprachText &meldung = FunkCode == FunkBildaufruf ? SprachTexte::ValidCheck::Error07 : SprachTexte::ValidCheck::Error03;
    if (BackInfo)
        BackInfo(level, QStringLiteral("Taste [") + TastenName + QStringLiteral("] ") + tSprachObjekt::getsprachtext(meldung));
    return false;
}

bool tTaste::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    const tProjekt *projekt = aktuelles_projekt();
    const tProjekt leer;
    return ValidCheck(projekt ? *projekt : leer, level, BackInfo);
}

bool tTaste::VariableUsed(uint16_t nr, const tProjekt &projekt) const
{
    if (!mitVariable(FunkCode))
        return false;
    // Name and number must both match. The search goes on past a variable of the same name with
    // another number, whereas variablennummer() stops at the first name.
    for (const auto &variable : projekt.variablen)
        if (variable->VariablenName == FunkValue && variable->VariablenIndex == nr)
            return true;
    return false;
}

bool tTaste::VariableUsed(uint16_t nr)
{
    const tProjekt *projekt = aktuelles_projekt();
    // Without a project in work no variable counts as used.
    return projekt && VariableUsed(nr, *projekt);
}
