/*
 * Implements a picture field whose image and fixed size come from a graphic list of the project.
 * The object holds the list by name only and looks it up afresh on each use, so check, size and
 * preview follow the project currently in work. Loading and copying fill the fields first and call
 * NeuBerechnen last, because the rectangle depends on the corner points, `fixedsize` and the list
 * name together.
 */
#include "tObjektGrafikListe.h"

#include "Bilddatei.h"     // editor/model
#include "GrafikBezug.h"   // editor/model
#include "RecordFields.h"  // editor/model
#include "tGrafikItem.h"   // editor/model
#include "tGrafikliste.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QPainter>

#include <algorithm>

tObjektGrafikListe::tObjektGrafikListe()
{
    symbolindex = 20;
    kennung = 21;
}

// Searches the lists in order and returns the first whose name matches exactly, so of two lists
// with the same name the later one is never reached. Null without a project or a match; each
// caller here tests for it. The project keeps ownership of the result.
tGrafikliste *tObjektGrafikListe::liste() const
{
    if (const tProjekt *projekt = aktuelles_projekt())
        for (const auto &l : projekt->Grafiklisten)
            if (l->Name == NameGrafikliste)
                return l.get();
    return nullptr;
}

QString tObjektGrafikListe::ersteBilddatei() const
{
    const tGrafikliste *l = liste();
    if (!l || l->Items.empty())
        return {};
    // At most 255 characters of the entry's name are used to find the file.
    return grafik_bezug().ordner.datei(l->Items.front()->ObjektName.left(255));
}

// The order of the fields is the file format: V7LoadFromProjekt reads them back by position, so a
// change here needs the same change there.
void tObjektGrafikListe::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(Tag.toString() + Setpara_string(Objektname) + u';' + zielkopf() + u';' + zielpunktfelder(punkt) + u';'
             + Setpara_string(NameGrafikliste) + u';' + setpara_bool(NurAusgabefeld) + u';' + setpara_bool(SepWriteAdr)
             + u';' + setpara_int(AdrRead) + u';' + setpara_int(AdrWrite) + u';' + setpara_bool(Transparent) + u';'
             + setpara_int(int32_t(TFarbe)) + u';' + setpara_bool(PWEbeneEnabled) + u';' + setpara_int(PasswortEbene)
             + u';' + setpara_bool(fixedsize) + u')');
}

// Unlike the project record, this one carries neither the object name nor `fixedsize`.
void tObjektGrafikListe::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(Zieltag.toString() + zielkopf() + u';' + zielpunktfelder(punkt) + u';' + Setpara_string(NameGrafikliste)
             + u';' + setpara_bool(NurAusgabefeld) + u';' + setpara_bool(SepWriteAdr) + u';' + setpara_int(AdrRead)
             + u';' + setpara_int(AdrWrite) + u';' + setpara_bool(Transparent) + u';' + setpara_int(int32_t(TFarbe))
             + u';' + setpara_bool(PWEbeneEnabled) + u';' + setpara_int(PasswortEbene) + u')');
}

bool tObjektGrafikListe::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    // The name is optional: without a leading quote the text already stands at the integer head,
    // and reading a string here would shift every later field.
    if (f.rest().startsWith(u'"'))
        Objektname = f.nextString();
    ganzzahlkopfLesen(f);
    NameGrafikliste = f.nextString();
    NurAusgabefeld = f.nextBool();
    SepWriteAdr = f.nextBool();
    AdrRead = uint16_t(f.nextInt(0, 65535));
    AdrWrite = uint16_t(f.nextInt(0, 65535));
    Transparent = f.nextBool();
    // The colour is written through int32_t, so one with the top bit set appears as a negative
    // number; 0xFFFFFFFF is written as -1, and this cast turns it back.
    TFarbe = uint32_t(f.nextInt());
    PWEbeneEnabled = f.nextBool();
    PasswortEbene = uint16_t(f.nextInt(0, 65535));
    fixedsize = f.nextBool();
    // Has to follow the last field, since it needs both the list name and `fixedsize`. A damaged
    // record still leaves the object filled and computed; only the result tells the caller.
    NeuBerechnen();
    return f.ok();
}

// One error at most is reported here: the base class check comes first, then the variables, and
// the missing list only when the variables are in order.
bool tObjektGrafikListe::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tZweiEckObjekt::ValidCheck(level, BackInfo))
        return false;
    const SprachText *fehler = variablenFehler(SepWriteAdr, AdrRead, AdrWrite);
    if (!fehler && !liste())
        fehler = &SprachTexte::ValidCheck::Error12;
    return !fehler || pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(*fehler));
}

void tObjektGrafikListe::NeuBerechnen()
{
    if (!fixedsize) {
        tZweiEckObjekt::NeuBerechnen();
        return;
    }
    // The upper left of the two corners stays put and the list's size replaces the other one.
    // Corners (50, 80) and (10, 20) with a list of 32 by 16 give the points (10, 20) and (42, 36).
    // When the list is not found, width, height and points stay as they were.
    left = runden(std::min(punkt[0].x, punkt[1].x));
    top = runden(std::min(punkt[0].y, punkt[1].y));
    if (const tGrafikliste *l = liste()) {
        width = l->breite;
        height = l->hoehe;
        punkt = {tpunkt{left, top}, tpunkt{left + width, top + height}};
    }
    GroesseGriffeSetzen(0);
}

void tObjektGrafikListe::draw(TCanvas &blatt)
{
    const QImage bild = Bilddatei::laden(ersteBilddatei());
    if (!bild.isNull()) {
        const QImage gestreckt = Bilddatei::strecken(bild, int(width), int(height));
        QPainter &p = blatt.painter();
        // The painter is shared with the objects drawn next, so the changed composition mode must
        // not outlast this picture.
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(runden(left), runden(top)), Transparent ? Bilddatei::ohneFarbe(gestreckt, TFarbe) : gestreckt);
        p.restore();
    }
    tZweiEckObjekt::draw(blatt);
}

QString tObjektGrafikListe::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::GrafiklistObj::NoName);
}

int32_t tObjektGrafikListe::getsize()
{
    // Like the bitmap object: the list's pictures count with the list.
    return 70;
}

// The write variable counts even when `SepWriteAdr` is off, matching VariablenBesuchen and
// ChangeVarIdx.
bool tObjektGrafikListe::VariableUsed(int32_t nr)
{
    return tZweiEckObjekt::VariableUsed(nr) || nr == AdrRead || nr == AdrWrite;
}

void tObjektGrafikListe::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tZweiEckObjekt::VariablenBesuchen(besuch);
    besuch(AdrRead);
    besuch(AdrWrite);
}

bool tObjektGrafikListe::GrafikListUsed(const QString &aname)
{
    return NameGrafikliste == aname;
}

void tObjektGrafikListe::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tZweiEckObjekt::ChangeVarIdx(aoldidx, anewidx);
    // Two separate tests, because both addresses may name the same variable and must then both
    // move to the new number.
    if (AdrRead == aoldidx)
        AdrRead = anewidx;
    if (AdrWrite == aoldidx)
        AdrWrite = anewidx;
}

// Copies field by field, so a new member has to be added here too. `Objektname` is not among the
// copied fields.
std::unique_ptr<tGrafikobjekt> tObjektGrafikListe::objcopy()
{
    auto kopie = std::make_unique<tObjektGrafikListe>();
    kopie->SW_Art = SW_Art;
    kopie->SW_VarIdx = SW_VarIdx;
    kopie->SW_Grenzwert = SW_Grenzwert;
    kopie->punkt = punkt;
    kopie->NameGrafikliste = NameGrafikliste;
    kopie->NurAusgabefeld = NurAusgabefeld;
    kopie->SepWriteAdr = SepWriteAdr;
    kopie->AdrRead = AdrRead;
    kopie->AdrWrite = AdrWrite;
    kopie->Transparent = Transparent;
    kopie->TFarbe = TFarbe;
    kopie->PWEbeneEnabled = PWEbeneEnabled;
    kopie->PasswortEbene = PasswortEbene;
    kopie->fixedsize = fixedsize;
    kopie->NeuBerechnen();
    return kopie;
}
