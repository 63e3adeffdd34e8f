/*
 * Fills a terminal type from the lines of its definition file. laden() has each line passed to
 * zeileLesen(), which finds the reader for the line's tag in the table Saetze. The reader takes
 * its fields in file order and changes the terminal only when the whole record has proved good. Of
 * all this the project stores just Kennung, and the target gets Kennung and the resolution.
 */
#include "tTerminal.h"

#include "Definitionsdatei.h"
#include "RecordFields.h"

#include <array>

namespace {

using Definitionsdatei::anhaengen;
using Definitionsdatei::passt;

// All nine strings are read before ok() is asked, so a header that breaks off midway leaves no
// half-filled terminal.
bool kopfLesen(tTerminal &t, RecordFields &f)
{
    std::array<QString, 9> werte;
    for (QString &wert : werte)
        wert = f.nextString();
    if (!f.ok())
        return false;
    t.Terminalname = werte[0];
    t.Bitmap = werte[1];
    t.Typnummer = werte[2];
    t.DOSVersion = werte[3];
    t.info1 = werte[4];
    t.info2 = werte[5];
    t.info3 = werte[6];
    t.info4 = werte[7];
    t.info5 = werte[8];
    return true;
}

bool displayLesen(tTerminal &t, RecordFields &f)
{
    const int32_t x = f.nextInt();
    const int32_t y = f.nextInt();
    // The third and fourth fields are not stored, but damage in them still rejects the line.
    f.nextInt();
    f.nextBool();
    // A picture needs at least one pixel each way.
    if (!f.ok() || x < 1 || y < 1 || !passt<uint16_t>(x) || !passt<uint16_t>(y))
        return false;
    // The range test above keeps these casts lossless; a width of 70000 would otherwise become
    // 4464.
    t.AufloesungX = uint16_t(x);
    t.AufloesungY = uint16_t(y);
    return true;
}

// Keeps no value. The reader exists so that a damaged line of this kind is reported, since a line
// with an unlisted tag counts as good.
bool farbtypLesen(tTerminal &, RecordFields &f)
{
    f.nextString();
    return f.ok();
}

bool memoryLesen(tTerminal &t, RecordFields &f)
{
    const int32_t work = f.nextInt();
    const int32_t prj = f.nextInt();
    if (!f.ok())
        return false;
    t.workmemory = work;
    t.prjmemory = prj;
    return true;
}

// The member to fill is a template argument, so one function serves five record types and each
// instance still fits the plain function pointer in Satz.
template <QString tTerminal::*feld>
bool listeLesen(tTerminal &t, RecordFields &f)
{
    const QString text = f.nextString();
    if (!f.ok())
        return false;
    anhaengen(t.*feld, text);
    return true;
}

// Names and codes alternate through the four levels, followed by the visible flag and the corners
// x1, y1, x2, y2. The first string names both the key and its plain level.
bool tasteLesen(tTerminal &t, RecordFields &f)
{
    tTastenfeld taste;
    taste.TastenName = f.nextString();
    taste.ebene1name = taste.TastenName;
    const int32_t ebene1 = f.nextInt();
    taste.ebene2name = f.nextString();
    const int32_t ebene2 = f.nextInt();
    taste.ebene3name = f.nextString();
    const int32_t ebene3 = f.nextInt();
    taste.ebene4name = f.nextString();
    const int32_t ebene4 = f.nextInt();
    taste.sichtbar = f.nextBool();
    std::array<int32_t, 4> ecken{};
    for (int32_t &ecke : ecken)
        ecke = f.nextInt();
    if (!f.ok())
        return false;
    // Codes and corners are read as 32-bit values and tested before narrowing. One value out of
    // range drops the whole key. Corners are signed: -5 is accepted, 40000 is not.
    for (int32_t nummer : {ebene1, ebene2, ebene3, ebene4}) {
        if (!passt<uint16_t>(nummer))
            return false;
    }
    for (int32_t ecke : ecken) {
        if (!passt<int16_t>(ecke))
            return false;
    }
    taste.ebene1nummer = uint16_t(ebene1);
    taste.ebene2nummer = uint16_t(ebene2);
    taste.ebene3nummer = uint16_t(ebene3);
    taste.ebene4nummer = uint16_t(ebene4);
    taste.x1 = int16_t(ecken[0]);
    taste.y1 = int16_t(ecken[1]);
    taste.x2 = int16_t(ecken[2]);
    taste.y2 = int16_t(ecken[3]);
    t.tastenfeld.push_back(taste);
    return true;
}

bool alarmsizeLesen(tTerminal &t, RecordFields &f)
{
    tAlarmsize groesse;
    groesse.x1 = f.nextInt();
    groesse.y1 = f.nextInt();
    groesse.x2 = f.nextInt();
    groesse.y2 = f.nextInt();
    if (!f.ok())
        return false;
    t.alarmsize = groesse;
    return true;
}

bool kennungLesen(tTerminal &t, RecordFields &f)
{
    const QString kennung = f.nextString();
    if (!f.ok())
        return false;
    t.Kennung = kennung;
    return true;
}

// Ties a tag to its reader. A reader that returns false must leave the terminal unchanged, because
// the good lines around a damaged one are kept.
struct Satz {
    const char16_t *tag;
    bool (*lesen)(tTerminal &, RecordFields &);
};

// The records of a terminal definition file, in the order they are tested.
constexpr Satz Saetze[] = {
    {u"-Head(", kopfLesen},
    {u"-Display(", displayLesen},
    {u"-Farbtyp(", farbtypLesen},
    {u"-Memory(", memoryLesen},
    {u"-Ports(", listeLesen<&tTerminal::ports>},
    {u"-Vartypes(", listeLesen<&tTerminal::AvailVartypen>},
    {u"-Key(", tasteLesen},
    {u"-Font(", listeLesen<&tTerminal::fonts>},
    {u"-Download(", listeLesen<&tTerminal::downloads>},
    {u"-Alarmsize(", alarmsizeLesen},
    {u"-Kennung(", kennungLesen},
    {u"-OS(", listeLesen<&tTerminal::OS>},
};

} // namespace

tTerminal::tTerminal()
{
    datatype = SatzTerminal;
}

// The first matching tag decides. A line that matches none returns true and so does not appear in
// Ladefehler.
bool tTerminal::zeileLesen(const QString &zeile)
{
    for (const Satz &satz : Saetze) {
        if (RecordFields::isRecord(zeile, satz.tag)) {
            RecordFields f(zeile, satz.tag);
            return satz.lesen(*this, f);
        }
    }
    return true;
}

bool tTerminal::laden(const QString &filename)
{
    const bool gelesen =
        Definitionsdatei::lesen(filename, [this](const QString &zeile) { return zeileLesen(zeile); }, Ladefehler);
    // Set after a failed read too, so PanelName follows Terminalname even when that still holds
    // its default.
    PanelName = Terminalname;
    return gelesen;
}

void tTerminal::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(QStringLiteral("-Terminal(") + Setpara_string(Kennung) + QLatin1Char(')'));
}

void tTerminal::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(QStringLiteral("-(Terminal;") + Setpara_string(Kennung) + QLatin1Char(';') + setpara_int(AufloesungX)
             + QLatin1Char(';') + setpara_int(AufloesungY) + QLatin1Char(')'));
}

bool tTerminal::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, u"-Terminal(");
    const QString kennung = f.nextString();
    if (!f.ok())
        return false;
    Kennung = kennung;
    return true;
}

bool tTerminal::hatPort(const QString &port) const
{
    // List entries are trimmed but `port` is not: " COM1" in the list matches "com1", while a
    // `port` of "COM1 " finds nothing. Empty `ports` still split into one empty entry, which only
    // an empty `port` matches.
    for (const QString &eintrag : ports.split(QLatin1Char(';'))) {
        if (eintrag.trimmed().compare(port, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
