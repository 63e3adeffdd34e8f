/*
 * Keeps an input/output field's variant, mask and variable links consistent while it is created,
 * loaded, checked, copied and saved. The variant is not stored: variante() derives it from three
 * flags, and the name and icon follow from it. Project and target records share restfelder(),
 * which restLesen() reads back in the same order. The two older formats have no such flags and
 * derive them from kennung through flagsAusKennung(). The loaders end with NeuBerechnen(), once
 * the mask and font are known.
 */
#include "tObjektEinAusgabe.h"

#include "RecordFields.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model

#include "Real48.h" // platform

#include <algorithm>

namespace {

// False as well when there is no current project, so a field cannot pass ValidCheck then.
bool variableDa(uint16_t index)
{
    const tProjekt *projekt = aktuelles_projekt();
    return projekt
        && std::any_of(projekt->variablen.begin(), projekt->variablen.end(),
                       [&](const auto &v) { return v->VariablenIndex == index; });
}

struct VariantenZeile {
    tObjektEinAusgabe::Variante variante;
    const SprachText &text;
    int16_t symbolindex;
};

// The search result is dereferenced unchecked, so every Variante needs a row in this table.
const VariantenZeile &variantenZeile(tObjektEinAusgabe::Variante v)
{
    using V = tObjektEinAusgabe::Variante;
    using namespace SprachTexte::EinAusObj;
    static const VariantenZeile zeilen[] = {
        {V::Ausgabe, NoName2, 9},      {V::SkalAusgabe, NoName1, 14}, {V::Barcode, NoName3, 11},
        {V::SkalEingabe, NoName4, 15}, {V::Eingabe, NoName5, 10},
    };
    return *std::find_if(std::begin(zeilen), std::end(zeilen), [v](const auto &z) { return z.variante == v; });
}

} // namespace

tObjektEinAusgabe::tObjektEinAusgabe()
{
    kennung = 6;
    fonthoehe = 0;
    fontbreite = 0;
    symbolindex = 10;
}

// The order of the tests settles mixed flags: ausgabefeld wins over BarcodeEnabled, and a barcode
// field ignores skalliert.
tObjektEinAusgabe::Variante tObjektEinAusgabe::variante() const
{
    if (ausgabefeld)
        return skalliert ? Variante::SkalAusgabe : Variante::Ausgabe;
    if (BarcodeEnabled)
        return Variante::Barcode;
    return skalliert ? Variante::SkalEingabe : Variante::Eingabe;
}

// Sets the flags so that variante() returns `v` again. A barcode field starts as the text mask
// "$$$$$", the others as "####".
void tObjektEinAusgabe::werkzeugvorgaben(Variante v)
{
    fontname = QStringLiteral("S008X016.FON");
    fonthoehe = 16;
    fontbreite = 8;
    nk = 0;
    faktor = 1.0;
    InVarIdx = OutVarIdx = 0;
    OutVarEnable = RCEnabled = PasswortFeld = PWEbeneEnabled = BarcodeOnly = false;
    ObereGrenze = UnterGrenze = 0;
    PasswortEbene = 0;
    faktor_m = 1.0;
    Offset_b = 0;
    art = v == Variante::Barcode;
    vk = art ? 5 : 4;
    ausgabefeld = v == Variante::Ausgabe || v == Variante::SkalAusgabe;
    skalliert = v == Variante::SkalAusgabe || v == Variante::SkalEingabe;
    BarcodeEnabled = v == Variante::Barcode;
}

// vk 4 and nk 2 give "####.##"; vk 0 and nk 2 give ".##". A text field ignores nk.
QString tObjektEinAusgabe::maske(bool art, uint8_t vk, uint8_t nk)
{
    if (art)
        return QString(vk, u'$');
    QString text(vk, u'#');
    if (nk > 0)
        text += u'.' + QString(nk, u'#');
    return text;
}

// Goes by lengths and the first point alone: "###.##" gives vk 3 and nk 2, "$$$" with `mitText`
// gives a text field with vk 3. An empty mask sets both to 0.
void tObjektEinAusgabe::maskeLesen(const QString &text, bool mitText)
{
    art = mitText && text.startsWith(u'$');
    const qsizetype punktStelle = art ? -1 : text.indexOf(u'.');
    if (punktStelle < 0) {
        vk = uint8_t(text.size());
        nk = 0;
    } else {
        vk = uint8_t(punktStelle);
        nk = uint8_t(text.size() - punktStelle - 1);
    }
}

QString tObjektEinAusgabe::anzeigetext(const QDateTime &) const
{
    QString text = maske();
    // The point stays visible: "####.##" becomes "****.**".
    if (PasswortFeld)
        text.replace(u'$', u'*').replace(u'#', u'*');
    return text;
}

int tObjektEinAusgabe::zellen()
{
    if (art)
        return vk;
    // Without places before the point the field is one cell wider than its mask: nk 2 gives 4
    // cells for ".##". It also keeps vk 0 with nk 0 from having no width.
    if (vk == 0)
        return nk + 2;
    return nk > 0 ? vk + nk + 1 : vk;
}

QString tObjektEinAusgabe::restfelder() const
{
    // The order is the file format and must match restLesen() field by field. art, vk and nk have
    // no fields of their own; they travel inside the mask.
    const QStringList felder = {
        setpara_float(faktor),   setpara_int(InVarIdx),  setpara_bool(OutVarEnable),  setpara_int(OutVarIdx),
        Setpara_string(maske()), setpara_bool(ausgabefeld), setpara_bool(skalliert),  setpara_float(faktor_m),
        setpara_float(Offset_b), setpara_bool(RCEnabled), setpara_float(ObereGrenze), setpara_float(UnterGrenze),
        setpara_bool(PasswortFeld), setpara_bool(PWEbeneEnabled), setpara_int(PasswortEbene),
        setpara_bool(BarcodeEnabled), setpara_bool(BarcodeOnly),
    };
    return felder.join(u';');
}

void tObjektEinAusgabe::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, true, ankerfelder() + u';' + Setpara_string(fontname) + u';' + restfelder()));
}

void tObjektEinAusgabe::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, true, zielankerfelder() + u';' + Setpara_string(fontname) + u';' + restfelder()));
}

bool tObjektEinAusgabe::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    // An older tag only decides where the fields begin. The variant comes from the flags in the
    // record, not from the tag.
    QStringView tag = Tag;
    for (QStringView alt : AlteTags)
        if (RecordFields::isRecord(StIn, alt))
            tag = alt;
    RecordFields f(StIn, tag);
    if (!formKopfLesen(f, true))
        return false;
    punkteLesen(f, punkte());
    fontname = f.nextString();
    return restLesen(f);
}

bool tObjektEinAusgabe::restLesen(RecordFields &f)
{
    faktor = f.nextFloat();
    InVarIdx = uint16_t(f.nextInt(0, 65535));
    OutVarEnable = f.nextBool();
    OutVarIdx = uint16_t(f.nextInt(0, 65535));
    // A leading "$" in the mask is what restores art, so text masks have to be allowed here.
    maskeLesen(f.nextString(), true);
    ausgabefeld = f.nextBool();
    skalliert = f.nextBool();
    faktor_m = f.nextFloat();
    Offset_b = f.nextFloat();
    RCEnabled = f.nextBool();
    ObereGrenze = f.nextFloat();
    UnterGrenze = f.nextFloat();
    PasswortFeld = f.nextBool();
    PWEbeneEnabled = f.nextBool();
    PasswortEbene = uint16_t(f.nextInt(0, 65535));
    BarcodeEnabled = f.nextBool();
    BarcodeOnly = f.nextBool();
    NeuBerechnen();
    return f.ok();
}

// Reports at most one message for the field, and only after the base check has passed.
bool tObjektEinAusgabe::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrafikobjekt::ValidCheck(level, BackInfo))
        return false;
    const bool lesen = variableDa(InVarIdx);
    // A disabled output variable counts as present, so a stale OutVarIdx does no harm.
    const bool schreiben = !OutVarEnable || variableDa(OutVarIdx);
    if (lesen && schreiben)
        return true;
    using namespace SprachTexte::ValidCheck;
    const SprachText *meldung = &Error02;
    // With output enabled, a missing output variable gives Error04 even if the input variable is
    // missing too; Error03 means that only the input variable is missing. Without output, Error02
    // is the one case left.
    if (OutVarEnable)
        meldung = schreiben ? &Error03 : &Error04;
    if (BackInfo)
        BackInfo(level, QStringLiteral("Objekt [") + name() + QStringLiteral("] ") + tSprachObjekt::getsprachtext(*meldung));
    return false;
}

// Code 6 sets none of the flags and so is a plain input; 7 is output, 10 barcode, 11 scaled input,
// 12 scaled output.
void tObjektEinAusgabe::flagsAusKennung()
{
    ausgabefeld = kennung == 7 || kennung == 12;
    skalliert = kennung == 11 || kennung == 12;
    BarcodeEnabled = kennung == 10;
}

// Reads the part of the binary record that differs by kind. Scaled kinds hold vk, nk and two
// six-byte reals, 14 bytes in all; the others hold art, vk, nk and a one-byte factor, followed by
// the cell size except for barcode fields.
bool tObjektEinAusgabe::altArtLesen(const tload &ldprg)
{
    QByteArray b;
    if (kennung == 11 || kennung == 12) {
        QByteArray m, o;
        if (!altBytes(ldprg, 2, b) || !altBytes(ldprg, 6, m) || !altBytes(ldprg, 6, o))
            return false;
        vk = uint8_t(b[0]);
        nk = uint8_t(b[1]);
        faktor_m = qvx::Real48::toDouble(reinterpret_cast<const uint8_t *>(m.constData()));
        Offset_b = qvx::Real48::toDouble(reinterpret_cast<const uint8_t *>(o.constData()));
        return true;
    }
    const bool zelle = kennung != 10;
    if (!altBytes(ldprg, zelle ? 6 : 4, b))
        return false;
    art = b[0] != 0;
    vk = uint8_t(b[1]);
    nk = uint8_t(b[2]);
    faktor = uint8_t(b[3]);
    if (zelle) {
        fontbreite = uint8_t(b[4]);
        fonthoehe = uint8_t(b[5]);
    }
    FuellMuster = 0;
    FuellFarbe = 0x0000FF;
    return true;
}

bool tObjektEinAusgabe::oldladen(const tload &ldprg)
{
    QByteArray adresse;
    // The chain stops at the first failed read, as the position of everything after it would be
    // wrong. The steps below still run, so a partly read field has matching flags and a computed
    // size.
    const bool ok = altKopfLesen(ldprg) && altFontLesen(ldprg) && altArtLesen(ldprg)
        && altBytes(ldprg, 2, adresse) && loadswitch(ldprg);
    flagsAusKennung();
    // The low byte comes first: 0x2C, 0x01 gives 300. The size test keeps InVarIdx unchanged when
    // the address was not reached.
    if (adresse.size() == 2)
        InVarIdx = uint16_t(uchar(adresse[0]) | uchar(adresse[1]) << 8);
    NeuBerechnen();
    return ok;
}

bool tObjektEinAusgabe::newladen(QString &st)
{
    RecordFields f = neuKopfLesen(st);
    // Must come before the fields, because skalliert selects which of the two field orders below
    // is read.
    flagsAusKennung();
    fontname = f.nextString();
    if (skalliert) {
        maskeLesen(f.nextString(), false);
        faktor_m = f.nextFloat();
        Offset_b = f.nextFloat();
        InVarIdx = uint16_t(f.nextInt(0, 65535));
    } else {
        FuellMuster = 0;
        faktor = f.nextFloat();
        InVarIdx = uint16_t(f.nextInt(0, 65535));
        maskeLesen(f.nextString(), true);
    }
    // Called for its side effect: it sets symbolindex to the variant just loaded.
    name();
    NeuBerechnen();
    st = f.rest();
    return f.ok();
}

QString tObjektEinAusgabe::name()
{
    const VariantenZeile &z = variantenZeile(variante());
    symbolindex = z.symbolindex;
    return tSprachObjekt::getsprachtext(z.text);
}

int16_t tObjektEinAusgabe::getsymbolindex()
{
    // The flags are public and can change without a call to name(), so the icon is worked out anew
    // on each request.
    symbolindex = variantenZeile(variante()).symbolindex;
    return symbolindex;
}

int32_t tObjektEinAusgabe::getsize()
{
    return 451;
}

bool tObjektEinAusgabe::VariableUsed(int32_t nr)
{
    return tGrafikobjekt::VariableUsed(nr) || InVarIdx == nr || (OutVarEnable && OutVarIdx == nr);
}

// The visitor gets references and can renumber in place. As in VariableUsed, OutVarIdx takes part
// only while output is enabled.
void tObjektEinAusgabe::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tGrafikobjekt::VariablenBesuchen(besuch);
    besuch(InVarIdx);
    if (OutVarEnable)
        besuch(OutVarIdx);
}

void tObjektEinAusgabe::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tGrafikobjekt::ChangeVarIdx(aoldidx, anewidx);
    if (InVarIdx == aoldidx)
        InVarIdx = anewidx;
    // Unlike the two methods above, this renumbers OutVarIdx even while output is disabled, so the
    // stored number follows its variable if output is enabled later.
    if (OutVarIdx == aoldidx)
        OutVarIdx = anewidx;
}

std::unique_ptr<tGrafikobjekt> tObjektEinAusgabe::objcopy()
{
    auto kopie = std::make_unique<tObjektEinAusgabe>();
    ankerKopieren(*kopie);
    // Assigns the whole base struct at once, so a value added to EinAusgabeWerte is copied without
    // a change here.
    static_cast<EinAusgabeWerte &>(*kopie) = *this;
    kopie->name();
    return kopie;
}
