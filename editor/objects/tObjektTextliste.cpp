/*
 * Shows a text from one of the project's text lists, which it refers to by number and looks up
 * anew whenever it needs it. The list's longest text sets TextLen, which in turn is the box's
 * width in cells; it is refreshed before each recalculation and each drawing, since the list can
 * change independently of this object. Loading the old binary format also changes the project: the
 * texts inside the record become a new list there, and the object then points to it.
 */
#include "tObjektTextliste.h"

#include "RecordFields.h"     // editor/model
#include "qvxtypes.h"         // editor/model
#include "tProjekt.h"         // editor/model
#include "tSprachObjekt.h"    // editor/model
#include "tTextListenItem.h"  // editor/model
#include "tTextliste.h"       // editor/model

#include "CodePage.h" // platform

namespace {

uint16_t le16(const QByteArray &b)
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234. The uchar casts stop bytes from 0x80 up
    // from being sign-extended into the high byte. The array must hold at least two bytes.
    return uint16_t(uchar(b[0]) | uchar(b[1]) << 8);
}

} // namespace

tObjektTextliste::tObjektTextliste()
{
    symbolindex = 16;
    kennung = 16;
}

void tObjektTextliste::werkzeugvorgaben(bool ausgabe)
{
    TextLen = 0;
    fontbreite = 8;
    fonthoehe = 16;
    font = QStringLiteral("S008X016.FON");
    ListeIndex = 0;
    InVarIdx = 0;
    OutVarEnable = false;
    OutVarIdx = 0;
    PWEbeneEnabled = false;
    PasswortEbene = 0;
    ausgabefeld = ausgabe;
}

tTextliste *tObjektTextliste::liste() const
{
    if (const tProjekt *projekt = aktuelles_projekt())
        for (const auto &l : projekt->TextListen)
            if (l->ListenIndex == ListeIndex)
                return l.get();
    return nullptr;
}

QString tObjektTextliste::anzeigetext(const QDateTime &) const
{
    const tTextliste *l = liste();
    if (!l)
        return {};
    if (l->TextItems.empty())
        return LeereListe.toString();
    // Adds TextLen blanks and then cuts to TextLen, which serves short and long texts alike: with
    // TextLen 5, "Ein" becomes "Ein" and two blanks.
    return (l->TextItems.front()->TextString + text_vervielfachen(TextLen, QStringLiteral(" "))).left(TextLen);
}

void tObjektTextliste::textLenNachfuehren()
{
    // If the list isn't found, the last known length stays, such as the one read from an old
    // record.
    if (const tTextliste *l = liste())
        TextLen = uint8_t(l->getmaxlength());
}

void tObjektTextliste::NeuBerechnen()
{
    fontVorgeben();
    // zellen() answers TextLen, so the length must be up to date before the base class works out
    // the box.
    textLenNachfuehren();
    tAnkerText::NeuBerechnen();
}

void tObjektTextliste::draw(TCanvas &blatt)
{
    textLenNachfuehren();
    tAnkerText::draw(blatt);
}

void tObjektTextliste::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    // The field order is the file format and has to stay the same as in V7LoadFromProjekt. TextLen
    // isn't written, as it follows from the list.
    SaveProc(Tag.toString() + setpara_int(SW_Art) + u';' + setpara_int(SW_VarIdx) + u';' + setpara_float(SW_Grenzwert)
             + u';' + stiftfelder() + u';' + fuellfelder() + u';' + ankerfelder() + u';' + Setpara_string(font) + u';'
             + setpara_int(ListeIndex) + u';' + setpara_bool(ausgabefeld) + u';' + setpara_bool(PWEbeneEnabled) + u';'
             + setpara_int(PasswortEbene) + u';' + setpara_bool(OutVarEnable) + u';' + setpara_int(InVarIdx) + u';'
             + setpara_int(OutVarIdx) + u')');
}

void tObjektTextliste::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(kurzZielsatz(Zieltag, setpara_int(ListeIndex) + u';' + setpara_bool(ausgabefeld) + u';'
                                       + setpara_bool(PWEbeneEnabled) + u';' + setpara_int(PasswortEbene) + u';'
                                       + setpara_bool(OutVarEnable) + u';' + setpara_int(InVarIdx) + u';'
                                       + setpara_int(OutVarIdx)));
}

bool tObjektTextliste::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    QStringView tag = Tag;
    // The older tags differ only in the tag; the fields behind them are read alike, and
    // ausgabefeld comes from the record, not from the tag.
    for (QStringView alt : {AusgabeTag, EingabeTag})
        if (RecordFields::isRecord(StIn, alt))
            tag = alt;
    RecordFields f(StIn, tag);
    if (!f.hasTag())
        return false;
    SW_Art = uint16_t(f.nextInt());
    SW_VarIdx = uint16_t(f.nextInt());
    SW_Grenzwert = f.nextFloat();
    stiftLesen(f);
    fuellLesen(f);
    punkteLesen(f, punkte());
    font = f.nextString();
    ListeIndex = f.nextInt();
    ausgabefeld = f.nextBool();
    PWEbeneEnabled = f.nextBool();
    PasswortEbene = uint16_t(f.nextInt(0, 65535));
    OutVarEnable = f.nextBool();
    InVarIdx = uint16_t(f.nextInt(0, 65535));
    OutVarIdx = uint16_t(f.nextInt(0, 65535));
    NeuBerechnen();
    return f.ok();
}

bool tObjektTextliste::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tAnkerText::ValidCheck(level, BackInfo))
        return false;
    const SprachText *fehler = variablenFehler(OutVarEnable, InVarIdx, OutVarIdx);
    // A fault in the variables goes first; the missing list is reported only if there is none, so
    // one check gives one message at most.
    if (!fehler && !liste())
        fehler = &SprachTexte::ValidCheck::ETextlisteFehlt;
    return !fehler || pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(*fehler));
}

bool tObjektTextliste::oldladen(const tload &ldprg)
{
    // The record has no field for the direction; it follows from kennung, where 15 means output
    // only. The constructor sets 16, so the caller must set 15 before loading such an object.
    ausgabefeld = kennung == 15;
    QByteArray art, anzahl, laenge, variable;
    // Reads in the order of the record. The byte arrays are indexed below only once all these
    // reads have succeeded.
    if (!altKopfLesen(ldprg) || !altFontLesen(ldprg) || !altBytes(ldprg, 1, art) || !altBytes(ldprg, 2, anzahl)
        || !altBytes(ldprg, 1, laenge) || !altBytes(ldprg, 2, variable))
        return false;
    TextLen = uint8_t(laenge[0]);
    InVarIdx = le16(variable);
    // The texts lie between the fixed fields and the switch data, so the list must be read through
    // before loadswitch.
    const bool ok = altListeLesen(ldprg, uint8_t(art[0]), le16(anzahl)) && loadswitch(ldprg);
    NeuBerechnen();
    changed = true;
    return ok;
}

bool tObjektTextliste::altListeLesen(const tload &ldprg, uint8_t vergleichsart, uint16_t anzahl)
{
    tProjekt *projekt = aktuelles_projekt();
    tTextliste *neu = nullptr;
    if (projekt) {
        auto l = std::make_unique<tTextliste>();
        l->ListenIndex = projekt->GetFreeListenIndex();
        l->vergleichsart = vergleichsart == 2;
        l->ListenName = prozent_durch_zahl(tSprachObjekt::getsprachtext(SprachTexte::TextlisteObj::NoName3),
                                           l->ListenIndex, 3, 0);
        ListeIndex = l->ListenIndex;
        // The pointer stays valid after the move below, because the list itself doesn't change its
        // address, only its owner. The list joins the project before its texts are read, so if the
        // file ends early, it stays there with the texts read so far.
        neu = l.get();
        projekt->TextListen.push_back(std::move(l));
    }
    // Every text is read, whatever the count, so that what follows stays in place.
    for (int i = 0; i < anzahl; ++i) {
        QByteArray wert, text;
        if (!altBytes(ldprg, 2, wert) || !altKurztext(ldprg, text))
            return false;
        // Without a project the bytes are still consumed, but the texts are dropped.
        if (!neu)
            continue;
        auto item = std::make_unique<tTextListenItem>();
        item->vergleichswert = le16(wert);
        item->TextString = oem_nach_ansi(qvx::CodePage::fromWindows1252(text));
        neu->TextItems.push_back(std::move(item));
    }
    return true;
}

bool tObjektTextliste::newladen(QString &st)
{
    ausgabefeld = kennung == 15;
    RecordFields f = neuKopfLesen(st);
    font = f.nextString();
    InVarIdx = uint16_t(f.nextInt(0, 65535));
    ListeIndex = f.nextInt();
    // This format carries only the font, the input variable and the list number; password, output
    // variable and the rest keep their values.
    NeuBerechnen();
    st = f.rest();
    return f.ok();
}

QString tObjektTextliste::name()
{
    return tSprachObjekt::getsprachtext(ausgabefeld ? SprachTexte::TextlisteObj::NoName1
                                                    : SprachTexte::TextlisteObj::NoName2);
}

int32_t tObjektTextliste::getsize()
{
    return 372;
}

bool tObjektTextliste::VariableUsed(int32_t nr)
{
    // Both variables count even while OutVarEnable is off. VariablenBesuchen and ChangeVarIdx
    // treat them the same way, so a switched-off output variable keeps up with renumbering.
    return tAnkerText::VariableUsed(nr) || nr == OutVarIdx || nr == InVarIdx;
}

void tObjektTextliste::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tAnkerText::VariablenBesuchen(besuch);
    besuch(OutVarIdx);
    besuch(InVarIdx);
}

bool tObjektTextliste::TextListUsed(int32_t nr)
{
    return tAnkerText::TextListUsed(nr) || nr == ListeIndex;
}

void tObjektTextliste::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tAnkerText::ChangeVarIdx(aoldidx, anewidx);
    if (InVarIdx == aoldidx)
        InVarIdx = anewidx;
    // Not an else: both may name the same variable, and with 7 and 7 a change from 7 to 9 must
    // reach both.
    if (OutVarIdx == aoldidx)
        OutVarIdx = anewidx;
}

void tObjektTextliste::ChangeTxtIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tAnkerText::ChangeTxtIdx(aoldidx, anewidx);
    if (ListeIndex == aoldidx)
        ListeIndex = anewidx;
}

std::unique_ptr<tGrafikobjekt> tObjektTextliste::objcopy()
{
    auto kopie = std::make_unique<tObjektTextliste>();
    ankerKopieren(*kopie);
    kopie->ListeIndex = ListeIndex;
    kopie->TextLen = TextLen;
    kopie->ausgabefeld = ausgabefeld;
    kopie->PWEbeneEnabled = PWEbeneEnabled;
    kopie->PasswortEbene = PasswortEbene;
    kopie->OutVarEnable = OutVarEnable;
    kopie->InVarIdx = InVarIdx;
    kopie->OutVarIdx = OutVarIdx;
    // The constructor gave the copy 16; an output-only object with 15 would otherwise lose its
    // kind.
    kopie->kennung = kennung;
    return kopie;
}
