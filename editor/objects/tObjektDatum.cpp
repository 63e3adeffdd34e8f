/*
 * Formats the date field's text and moves its settings in and out of the project, target and older
 * formats. The text records meet in restLesen, which takes status and Tz and then recomputes the
 * field, while oldladen picks the same two values out of raw bytes. The status bits steer both
 * datumstext and zellen, so a new date form has to be handled in both.
 */
#include "tObjektDatum.h"

#include "RecordFields.h"  // editor/model
#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include "CodePage.h" // platform

namespace {

// Right-aligned in two places, the blank a zero when `null`.
QString zweistellig(int wert, bool null)
{
    return QString::number(wert).rightJustified(2, null ? u'0' : u' ');
}

} // namespace

tObjektDatum::tObjektDatum()
{
    symbolindex = 13;
    kennung = 13;
}

void tObjektDatum::werkzeugvorgaben()
{
    font = QStringLiteral("S008X016.FON");
    fonthoehe = 16;
    fontbreite = 8;
    Tz = QStringLiteral(".");
    status = TMJ | TMN | MMN | JHA;
}

// With the tool's defaults 5 March 2024 becomes "05.03.2024"; without TMN, MMN and JHA it becomes
// " 5. 3.24".
QString tObjektDatum::datumstext(uint8_t status, const QString &Tz, QDate datum)
{
    const QString tag = zweistellig(datum.day(), status & TMN);
    const QString monat = zweistellig(datum.month(), status & MMN);
    QString jahr = QString::number(datum.year()).rightJustified(4, u' ');
    if (!(status & JHA))
        jahr = jahr.right(2);
    if (status & JMT)
        return jahr + Tz + monat + Tz + tag;
    if (status & TMJ)
        return tag + Tz + monat + Tz + jahr;
    if (status & MTJ)
        return monat + Tz + tag + Tz + jahr;
    return {};
}

QString tObjektDatum::anzeigetext(const QDateTime &jetzt) const
{
    return datumstext(status, Tz, jetzt.date());
}

// Two places each for day and month, two separators and the year: 2+1+2+1+4 = 10. One cell is
// counted per separator, so Tz is taken as a single character.
int tObjektDatum::zellen()
{
    return status & JHA ? 10 : 8;
}

void tObjektDatum::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(kurzSatz(Tag, setpara_int(status) + u';' + Setpara_string(Tz)));
}

void tObjektDatum::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(kurzZielsatz(Zieltag, setpara_int(status) + u';' + Setpara_string(ansi_nach_oem(Tz))));
}

bool tObjektDatum::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    return kurzKopfLesen(f) && restLesen(f);
}

bool tObjektDatum::restLesen(RecordFields &f)
{
    status = uint8_t(f.nextInt());
    Tz = f.nextString();
    fontVorgeben();
    NeuBerechnen();
    return f.ok();
}

bool tObjektDatum::oldladen(const tload &ldprg)
{
    QByteArray rest;
    // The reads follow the byte order of the data: head, font, one status byte, one separator
    // byte, then the switch data.
    if (!altKopfLesen(ldprg) || !altFontLesen(ldprg) || !altBytes(ldprg, 2, rest))
        return false;
    status = uint8_t(rest[0]);
    Tz = qvx::CodePage::fromWindows1252(rest.mid(1));
    const bool ok = loadswitch(ldprg);
    NeuBerechnen();
    return ok;
}

bool tObjektDatum::newladen(QString &st)
{
    RecordFields f = neuKopfLesen(st);
    font = f.nextString();
    const bool ok = restLesen(f);
    st = f.rest();
    return ok;
}

QString tObjektDatum::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::DatumObj::NoName);
}

int32_t tObjektDatum::getsize()
{
    return 97;
}

std::unique_ptr<tGrafikobjekt> tObjektDatum::objcopy()
{
    auto kopie = std::make_unique<tObjektDatum>();
    ankerKopieren(*kopie);
    // The fields declared in this class are copied by hand, so a new one needs its own line here.
    kopie->status = status;
    kopie->Tz = Tz;
    return kopie;
}
