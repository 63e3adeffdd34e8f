/*
 * Checks the input/output field, one class whose three flags make it one of five variants. satz
 * and ziel build matching project and target lines, so the same fixed values run through the
 * record, drawing and copy tests. altKopf and altSchluss frame the old binary records, which are
 * read by objects that objekt_fuer_altkennung made for a kind code; that code decides the layout
 * and the variant. Other tests cover the mask, the use of variables, the validity check and an
 * older record tag inside a group.
 */
#include "AnkerTextUmgebung.h"
#include "tObjektEinAusgabe.h"
#include "tObjektGrafikGruppe.h"

#include "qvxtypes.h"
#include "tProjekt.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

class tObjektEinAusgabeTest : public AnkerTextUmgebung {};

using V = tObjektEinAusgabe::Variante;

// The project record of a field with these flags and mask; the rest fixed.
QString satz(const char *tag, const char *maske, const char *ausgabe, const char *skal, const char *pw,
             const char *barcode)
{
    // The arguments fill %1 to %6 in one call, so a percent sign inside a value is not taken for a
    // placeholder. The fixed part has factor 0.1, InVarIdx 4 and the scale pair 2.5 and -1.
    return QString::fromUtf8(R"(%1"Feld";0;0;0;15;1;1;255;0;10.5;20;"S008X016.FON";0.1;4;True;9;"%2";%3;%4;2.5;-1;)"
                             R"(True;100;-5;%5;True;3;%6;False))")
        .arg(QLatin1String(tag), QLatin1String(maske), QLatin1String(ausgabe), QLatin1String(skal),
             QLatin1String(pw), QLatin1String(barcode));
}

QString ziel(const char *maske, const char *ausgabe, const char *skal, const char *pw, const char *barcode)
{
    // The target line has no object name and a fixed tag, so each placeholder number is one lower
    // than in satz, and the position 10.5 becomes 10.
    return QString::fromUtf8(R"(-(OEinAusgabe;0;0;0;15;1;1;255;0;10;20;"S008X016.FON";0.1;4;True;9;"%1";%2;%3;2.5;-1;)"
                             R"(True;100;-5;%4;True;3;%5;False))")
        .arg(QLatin1String(maske), QLatin1String(ausgabe), QLatin1String(skal), QLatin1String(pw),
             QLatin1String(barcode));
}

std::unique_ptr<tObjektEinAusgabe> gelesen(const QString &zeile)
{
    // EXPECT_TRUE and not ASSERT_TRUE, because a fatal assertion returns without a value and
    // cannot stand in a function that returns one. The empty loader is enough, as the record is a
    // single line.
    auto f = std::make_unique<tObjektEinAusgabe>();
    EXPECT_TRUE(f->V7LoadFromProjekt(zeile, {}));
    return f;
}

// The common style block (pen 0, width 1, fill index 15, solid), the
// anchor (-3, 40), the font name and the cell height and width 16 x 8.
QByteArray altKopf()
{
    return QByteArray("\x00\x01\x00\x0F\x01", 5) + le16(-3) + le16(40) + QByteArray("S008X016.FON") + "\x10\x08";
}

// Variable 4 and a rule word of 0.
QByteArray altSchluss()
{
    return le16(4) + le16(0);
}

} // namespace

TEST_F(tObjektEinAusgabeTest, RecordTable)
{
    // In the last row the fields left out come back as 0, False or an empty string. The font name
    // stays empty too, unlike in the date object, which falls back to SYST_008.FON.
    satzTabelle({
        {"numericInput", satz("-ObjektEinAusgabe(", "####.##", "False", "False", "False", "False"),
         satz("-ObjektEinAusgabe(", "####.##", "False", "False", "False", "False"),
         ziel("####.##", "False", "False", "False", "False")},
        {"onlyDecimals", satz("-ObjektEinAusgabe(", ".##", "True", "False", "False", "False"),
         satz("-ObjektEinAusgabe(", ".##", "True", "False", "False", "False"),
         ziel(".##", "True", "False", "False", "False")},
        {"textBarcode", satz("-ObjektEinAusgabe(", "$$$$$", "False", "False", "False", "True"),
         satz("-ObjektEinAusgabe(", "$$$$$", "False", "False", "False", "True"),
         ziel("$$$$$", "False", "False", "False", "True")},
        {"passwordKeepsItsMask", satz("-ObjektEinAusgabe(", "####.##", "False", "True", "True", "False"),
         satz("-ObjektEinAusgabe(", "####.##", "False", "True", "True", "False"),
         ziel("####.##", "False", "True", "True", "False")},
        {"missingTrailingFields", R"(-ObjektEinAusgabe("f";0;0;0;5))",
         R"(-ObjektEinAusgabe("f";0;0;0;5;0;0;0;0;0;0;"";0;0;False;0;"";False;False;0;0;False;0;0;False;False;0;False;False))",
         R"(-(OEinAusgabe;0;0;0;5;0;0;0;0;0;0;"";0;0;False;0;"";False;False;0;0;False;0;0;False;False;0;False;False))"},
    });
}

TEST_F(tObjektEinAusgabeTest, TargetLineHas28FieldsAndTheProjectLine29)
{
    auto f = gelesen(satz("-ObjektEinAusgabe(", "####.##", "False", "False", "False", "False"));
    QString projekt, zielzeile;
    f->V7SaveToProjekt([&](const QString &z) { projekt = z; });
    f->V7SaveToTarget([&](const QString &z) { zielzeile = z; });
    // The project line has 28 semicolons between its 29 fields. In the target line the first
    // semicolon follows the tag, so section 0 is the tag and 28 semicolons stand for 28 fields.
    EXPECT_EQ(projekt.count(u';') + 1, 29);
    EXPECT_EQ(zielzeile.count(u';'), 28);
    EXPECT_EQ(zielzeile.section(u';', 13, 13), "4"); // InVarIdx as it is, 1-based
    EXPECT_EQ(zielzeile.section(u';', 15, 15), "9");
}

TEST_F(tObjektEinAusgabeTest, MaskAndCellsByDigits)
{
    struct Fall {
        const char *name;
        bool art;
        uint8_t vk, nk;
        const char *maske;
        int zellen;
    };
    // Text takes one cell for each place, a number with decimals one more for the point: 4 + 2 + 1
    // = 7. With no places before the point a number gets more cells than its mask has characters,
    // 4 for .## and 2 for the empty mask.
    const Fall faelle[] = {
        {"fourAndTwo", false, 4, 2, "####.##", 7}, {"onlyDecimals", false, 0, 2, ".##", 4},
        {"noDecimals", false, 3, 0, "###", 3},     {"text", true, 5, 0, "$$$$$", 5},
        {"emptyText", true, 0, 0, "", 0},           {"nothing", false, 0, 0, "", 2},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektEinAusgabe f;
        f.fontname = QStringLiteral("S008X016.FON");
        f.art = fall.art;
        f.vk = fall.vk;
        f.nk = fall.nk;
        f.platzieren(10.5, 3);
        EXPECT_EQ(f.maske(), fall.maske);
        EXPECT_EQ(f.width, fall.zellen * 8);
        EXPECT_EQ(f.height, 16);
        EXPECT_EQ(f.left, 10);
        tObjektEinAusgabe zurueck;
        zurueck.maskeLesen(f.maske(), true);
        EXPECT_EQ(zurueck.vk, fall.vk);
        EXPECT_EQ(zurueck.nk, fall.nk);
        // An empty mask has no $ to mark it as text, so the empty text field comes back as a
        // number.
        EXPECT_EQ(zurueck.art, fall.art && fall.vk > 0);
    }
    tObjektEinAusgabe lang;
    // vk is eight bits wide and wraps: 300 places leave 300 - 256 = 44.
    lang.maskeLesen(QString(300, u'#'), true);
    EXPECT_EQ(lang.vk, 300 % 256);
    // With false as second argument the mask still sets the number of places, but its $ signs do
    // not turn the field into text.
    lang.maskeLesen(QStringLiteral("$$"), false);
    EXPECT_FALSE(lang.art);
    EXPECT_EQ(lang.vk, 2);
}

TEST_F(tObjektEinAusgabeTest, PasswordFieldDrawsAsterisks)
{
    // Digits become asterisks and the decimal point stays. Pattern 0 draws no background, while
    // pattern 1 puts FuellFarbe behind the text.
    auto f = gelesen(satz("-ObjektEinAusgabe(", "####.##", "False", "False", "True", "False"));
    f->FuellMuster = 0;
    EXPECT_EQ(gezeichnet(*f, 80, 40, 0xFFFFFF),
              erwartetesBild(80, 40, 0xFFFFFF, 10, 20, f->StiftFarbe, f->fontname, "****.**"));
    f->PasswortFeld = false;
    f->FuellMuster = 1;
    EXPECT_EQ(gezeichnet(*f, 80, 40, 0xFFFFFF),
              erwartetesBild(80, 40, 0xFFFFFF, 10, 20, f->StiftFarbe, f->fontname, "####.##", f->FuellFarbe));
    f->art = true;
    f->vk = 3;
    f->PasswortFeld = true;
    EXPECT_EQ(f->anzeigetext({}), "***");
}

TEST_F(tObjektEinAusgabeTest, VariantByFlags)
{
    struct Fall {
        const char *name;
        bool ausgabe, skal, barcode;
        V variante;
        const char *text;
        int16_t symbol;
        uint8_t alteKennung;
    };
    // ausgabefeld decides first and makes BarcodeEnabled count for nothing, as the first row
    // shows. For inputs the barcode flag comes before skalliert, so the third row with both set is
    // a barcode field.
    const Fall faelle[] = {
        {"output", true, false, true, V::Ausgabe, "Ausgabefeld", 9, 7},
        {"scaledOutput", true, true, false, V::SkalAusgabe, "Skallierbares Ausgabefeld", 14, 12},
        {"barcode", false, true, true, V::Barcode, "Barcodeeingabefeld", 11, 10},
        {"scaledInput", false, true, false, V::SkalEingabe, "Skallierbares Eingabefeld", 15, 11},
        {"input", false, false, false, V::Eingabe, "Eingabefeld", 10, 6},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektEinAusgabe f;
        f.ausgabefeld = fall.ausgabe;
        f.skalliert = fall.skal;
        f.BarcodeEnabled = fall.barcode;
        EXPECT_EQ(f.variante(), fall.variante);
        EXPECT_EQ(f.getsymbolindex(), fall.symbol);
        // Cleared first to show that name() also stores the symbol index of the variant.
        f.symbolindex = 0;
        EXPECT_EQ(f.name(), fall.text);
        EXPECT_EQ(f.symbolindex, fall.symbol);
        EXPECT_EQ(f.getkennung(), 6);
        std::unique_ptr<tGrafikobjekt> alt = objekt_fuer_altkennung(fall.alteKennung);
        ASSERT_TRUE(dynamic_cast<tObjektEinAusgabe *>(alt.get()));
        // An object made for an old kind code keeps that code, while one from the plain
        // constructor reports 6 for each variant.
        EXPECT_EQ(alt->getkennung(), fall.alteKennung);
    }
}

TEST_F(tObjektEinAusgabeTest, ConstructorAndToolDefaults)
{
    tObjektEinAusgabe f;
    EXPECT_EQ(f.ObereGrenze, 65535);
    EXPECT_EQ(f.faktor, 0);
    EXPECT_TRUE(f.fontname.isEmpty());
    EXPECT_EQ(f.getsize(), 451);
    EXPECT_TRUE(f.Boebel().empty());
    f.werkzeugvorgaben(V::Barcode);
    EXPECT_EQ(f.variante(), V::Barcode);
    EXPECT_EQ(f.maske(), "$$$$$");
    EXPECT_EQ(f.faktor_m, 1.0);
    // The second call works on the barcode field just set up, so it must also undo the text kind:
    // the mask goes from $$$$$ to ####.
    f.werkzeugvorgaben(V::SkalAusgabe);
    EXPECT_EQ(f.variante(), V::SkalAusgabe);
    EXPECT_EQ(f.maske(), "####");
    EXPECT_EQ(f.faktor, 1.0);
    EXPECT_EQ(f.ObereGrenze, 0);
}

TEST_F(tObjektEinAusgabeTest, CopyAndUndoKeepTheFieldsButKindCodeIsSix)
{
    auto f = gelesen(satz("-ObjektEinAusgabe(", "##.#", "True", "True", "False", "False"));
    // A kind code from an old file must not travel with a copy: objcopy gives 6 and an empty
    // object name. UndoKopie keeps the name, since its project record has to equal the original's.
    f->kennung = 12;
    auto kopie = f->objcopy();
    EXPECT_EQ(kopie->getkennung(), 6);
    EXPECT_TRUE(kopie->Objektname.isEmpty());
    auto undo = f->UndoKopie();
    const auto text = [](tGrafikobjekt &o) { return zeilen([&](const SaveProcedure &s) { o.V7SaveToProjekt(s); }); };
    EXPECT_EQ(text(*undo), text(*f));
    EXPECT_EQ(kopie->width, f->width);
}

TEST_F(tObjektEinAusgabeTest, VariablesUsedAndRenumbered)
{
    tObjektEinAusgabe f;
    f.InVarIdx = 4;
    f.OutVarIdx = 9;
    EXPECT_TRUE(f.VariableUsed(4));
    EXPECT_FALSE(f.VariableUsed(9)); // stale without a separate write variable
    // Renumbering also reaches the write index while it is switched off, so that it still points
    // to its variable when OutVarEnable is set later.
    f.ChangeVarIdx(9, 11);
    EXPECT_EQ(f.OutVarIdx, 11);
    f.OutVarEnable = true;
    EXPECT_TRUE(f.VariableUsed(11));
    f.ChangeVarIdx(4, 5);
    EXPECT_EQ(f.InVarIdx, 5);
}

TEST_F(tObjektEinAusgabeTest, CheckReportsMissingVariables)
{
    tProjekt projekt;
    // ValidCheck is given no project, so the variables are found through this binding; index 3 is
    // the only one present. bezug is declared after projekt and is therefore destroyed before it.
    ProjektBezug bezug(&projekt);
    auto v = std::make_unique<tVariable>();
    v->VariablenIndex = 3;
    projekt.variablen.push_back(std::move(v));
    struct Fall {
        const char *name;
        bool separat;
        uint16_t ein, aus;
        const char *meldung; // empty: valid
    };
    // Without a separate write variable the index 7 is not checked. When both indexes are missing,
    // only the message for the write variable comes.
    const Fall faelle[] = {
        {"valid", false, 3, 7, ""},
        {"validWithWrite", true, 3, 3, ""},
        {"noVariable", false, 4, 3, "Objekt [Eingabefeld] keine gültige Schreibe/Lese-Variable angegeben."},
        {"noRead", true, 4, 3, "Objekt [Eingabefeld] keine gültige Lese-Variable angegeben."},
        {"bothMissing", true, 4, 5, "Objekt [Eingabefeld] keine gültige Schreibe-Variable angegeben."},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektEinAusgabe f;
        f.OutVarEnable = fall.separat;
        f.InVarIdx = fall.ein;
        f.OutVarIdx = fall.aus;
        QStringList meldungen;
        const bool gut = f.ValidCheck(2, [&](int32_t level, const QString &z) {
            EXPECT_EQ(level, 2);
            meldungen << z;
        });
        EXPECT_EQ(gut, !*fall.meldung);
        EXPECT_EQ(meldungen, *fall.meldung ? QStringList{QString::fromUtf8(fall.meldung)} : QStringList{});
    }
}

TEST_F(tObjektEinAusgabeTest, OldBinaryLayoutsByKindCode)
{
    // Kind 11: digits, then m = 100 and b = 0 as 6-byte reals.
    const QByteArray skaliert = altKopf() + "\x03\x01" + QByteArray("\x87\x00\x00\x00\x00\x48", 6)
        + QByteArray(6, '\0') + altSchluss();
    auto f = objekt_fuer_altkennung(11);
    auto &s = static_cast<tObjektEinAusgabe &>(*f);
    ASSERT_TRUE(s.oldladen(byteLeser(skaliert)));
    // The exponent byte 0x87 is 135, less 129 gives 6, and the last byte 0x48 adds 72 / 128 to 1,
    // so the value is 1.5625 * 64 = 100.
    EXPECT_EQ(s.faktor_m, 100.0);
    EXPECT_EQ(s.Offset_b, 0.0);
    EXPECT_EQ(s.maske(), "###.#");
    EXPECT_EQ(s.variante(), V::SkalEingabe);
    EXPECT_EQ(s.InVarIdx, 4);
    EXPECT_EQ(s.punkt, (tpunkt{-3, 40}));
    EXPECT_EQ(s.FuellFarbe, vga_farbe(15));

    // Kind 6: art, digits, factor byte, then a second cell size (width, height).
    const QByteArray eingabe = altKopf() + QByteArray("\x00\x04\x02\x0A\x07\x0C", 6) + altSchluss();
    auto e = objekt_fuer_altkennung(6);
    auto &ein = static_cast<tObjektEinAusgabe &>(*e);
    Oberflaeche = nullptr; // no font list: the record's cell size stays
    ASSERT_TRUE(ein.oldladen(byteLeser(eingabe)));
    EXPECT_EQ(ein.fontbreite, 7);
    EXPECT_EQ(ein.fonthoehe, 12);
    EXPECT_EQ(ein.width, 7 * 7);
    EXPECT_EQ(ein.faktor, 10);
    // The head says solid with fill index 15, but loading kind 6 ends with pattern 0 and a fixed
    // colour.
    EXPECT_EQ(ein.FuellMuster, 0);
    EXPECT_EQ(ein.FuellFarbe, 0x0000FFu);
    EXPECT_EQ(ein.variante(), V::Eingabe);

    // Kind 10: no second cell size.
    const QByteArray barcode = altKopf() + QByteArray("\x01\x06\x00\x01", 4) + altSchluss();
    auto b = objekt_fuer_altkennung(10);
    auto &bc = static_cast<tObjektEinAusgabe &>(*b);
    ASSERT_TRUE(bc.oldladen(byteLeser(barcode)));
    EXPECT_EQ(bc.maske(), "$$$$$$");
    EXPECT_EQ(bc.fontbreite, 8);
    EXPECT_EQ(bc.variante(), V::Barcode);

    // Cut short anywhere: reported.
    for (auto [ganz, art] : {std::pair{skaliert, 11}, {eingabe, 6}, {barcode, 10}})
        for (qsizetype laenge = 0; laenge < ganz.size(); ++laenge) {
            // A new object for each length, because a failed read may already have stored some
            // fields.
            auto kurz = objekt_fuer_altkennung(uint8_t(art));
            EXPECT_FALSE(kurz->oldladen(byteLeser(ganz.left(laenge)))) << art << " " << laenge;
        }
}

TEST_F(tObjektEinAusgabeTest, OldSectionedLayoutsByKindCode)
{
    auto a = objekt_fuer_altkennung(7);
    // The style fields equal those of the second record below and end in 1, yet the output field
    // of kind 7 gets pattern 0, while kind 12 keeps 1.
    QString st = R"(0;0;0;0;1;0;15;1;"Aus";5;6;"S008X016.FON";0.01;4;"$$$";weiter)";
    ASSERT_TRUE(a->newladen(st));
    auto &aus = static_cast<tObjektEinAusgabe &>(*a);
    EXPECT_EQ(aus.Objektname, "Aus");
    EXPECT_EQ(aus.maske(), "$$$");
    EXPECT_EQ(aus.faktor, 0.01);
    EXPECT_EQ(aus.FuellMuster, 0);
    EXPECT_EQ(aus.variante(), V::Ausgabe);
    EXPECT_EQ(aus.getsymbolindex(), 9);

    auto s = objekt_fuer_altkennung(12);
    st = R"(0;0;0;0;1;0;15;1;"Skal";5;6;"S008X016.FON";"$$.#";2.5;-1;8)";
    ASSERT_TRUE(s->newladen(st));
    auto &skal = static_cast<tObjektEinAusgabe &>(*s);
    // The mask mixes both signs and is read as a number: two places before the point, one after
    // it.
    EXPECT_FALSE(skal.art);
    EXPECT_EQ(skal.vk, 2);
    EXPECT_EQ(skal.nk, 1);
    EXPECT_EQ(skal.faktor_m, 2.5);
    EXPECT_EQ(skal.Offset_b, -1);
    EXPECT_EQ(skal.InVarIdx, 8);
    EXPECT_EQ(skal.FuellMuster, 1);
    EXPECT_EQ(skal.variante(), V::SkalAusgabe);
}

TEST_F(tObjektEinAusgabeTest, OlderTagsAreGroupMembersOnly)
{
    // objekt_fuer_zeile does not know this older tag, but a group accepts it for its members. Once
    // read, the field is an ordinary one: it has kind 6 and is written with the current tag.
    const QString alt = satz("-ObjektScalEingabe(", "###", "False", "True", "False", "False");
    EXPECT_FALSE(objekt_fuer_zeile(alt));
    tObjektGrafikGruppe g;
    ASSERT_TRUE(g.V7LoadFromProjekt(R"(-Group("g";0;0;0))", lader({alt, "-GroupEnd"})));
    ASSERT_EQ(g.Items.size(), 1u);
    auto &f = dynamic_cast<tObjektEinAusgabe &>(*g.Items[0]);
    EXPECT_EQ(f.Objektname, "Feld");
    EXPECT_EQ(f.maske(), "###");
    EXPECT_EQ(f.variante(), V::SkalEingabe);
    EXPECT_EQ(f.faktor_m, 2.5);
    EXPECT_EQ(f.getkennung(), 6);
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { f.V7SaveToProjekt(s); }),
              QStringList{satz("-ObjektEinAusgabe(", "###", "False", "True", "False", "False")});
}
