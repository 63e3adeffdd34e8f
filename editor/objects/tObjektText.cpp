/*
 * Holds one fixed line of text with its font and carries it through the project, target and older
 * record formats. The loaders read font and text in the order of their format, put defaults in
 * place of empty values where the format calls for it, and then run NeuBerechnen so that the box
 * fits the final text. The text is kept in Windows characters and converted to code page 437 for
 * the target and for counting cells.
 */
#include "tObjektText.h"

#include "RecordFields.h"  // editor/model
#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include "CodePage.h" // platform

tObjektText::tObjektText()
{
    fonthoehe = 16;
    fontbreite = 8;
    symbolindex = 6;
    kennung = 5;
}

void tObjektText::werkzeugvorgaben()
{
    font = QStringLiteral("S008X016.FON");
    fonthoehe = 16;
    fontbreite = 8;
    punkt = {};
}

QString tObjektText::anzeigetext(const QDateTime &) const
{
    return TextString;
}

int tObjektText::zellen()
{
    // Counts the converted text, the same form that V7SaveToTarget writes, so the width rests on
    // the characters the target gets.
    return int(qvx::CodePage::shownInCp437(TextString).size());
}

void tObjektText::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, true, ankerfelder() + u';' + Setpara_string(font) + u';' + Setpara_string(TextString)));
}

void tObjektText::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, true,
                          zielankerfelder() + u';' + Setpara_string(qvx::CodePage::shownInCp437(TextString)) + u';'
                              + Setpara_string(font)));
}

bool tObjektText::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!formKopfLesen(f, true))
        return false;
    SW_Grenzwert = runden(SW_Grenzwert);
    punkteLesen(f, punkte());
    // The project record has the font before the text; the target record and newladen have them
    // the other way round.
    font = f.nextString();
    TextString = f.nextString();
    // Has to come before NeuBerechnen, or the box would be worked out for the empty text.
    leerenTextVorgeben();
    NeuBerechnen();
    return f.ok();
}

void tObjektText::leerenTextVorgeben()
{
    if (TextString.isEmpty())
        TextString = tSprachObjekt::getsprachtext(SprachTexte::TextObj::NoText);
    fontVorgeben();
}

bool tObjektText::oldladen(const tload &ldprg)
{
    QByteArray text;
    // The || chain reads header, text and font strictly in turn and stops at the first failure,
    // before the object's text is touched.
    if (!altKopfLesen(ldprg) || !altKurztext(ldprg, text) || !altFontLesen(ldprg))
        return false;
    TextString = oem_nach_ansi(qvx::CodePage::fromWindows1252(text));
    const bool ok = loadswitch(ldprg);
    NeuBerechnen();
    return ok;
}

bool tObjektText::newladen(QString &st)
{
    RecordFields f = neuKopfLesen(st);
    TextString = f.nextString();
    font = f.nextString();
    leerenTextVorgeben();
    NeuBerechnen();
    // Hands back what this object didn't consume, so the caller can go on reading there.
    st = f.rest();
    return f.ok();
}

QString tObjektText::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::TextObj::NoName);
}

int32_t tObjektText::getsize()
{
    return 794;
}

std::unique_ptr<tGrafikobjekt> tObjektText::objcopy()
{
    auto kopie = std::make_unique<tObjektText>();
    ankerKopieren(*kopie);
    kopie->TextString = TextString;
    return kopie;
}
