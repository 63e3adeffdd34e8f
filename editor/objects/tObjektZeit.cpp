/*
 * Turns a time of day into display text for a time field and moves the field's settings between
 * its record formats. Both text readers parse a header and then share restLesen, while oldladen
 * takes the same values from a byte stream. All three finish with NeuBerechnen after a complete
 * read, because status, stPM and Tz decide the cell count in zellen.
 */
#include "tObjektZeit.h"

#include "RecordFields.h"  // editor/model
#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include "CodePage.h" // platform

tObjektZeit::tObjektZeit()
{
    symbolindex = 12;
    kennung = 14;
}

void tObjektZeit::werkzeugvorgaben()
{
    font = QStringLiteral("S008X016.FON");
    fonthoehe = 16;
    fontbreite = 8;
    // With Std24 set the two markers below are stored but not shown until the bit is cleared.
    status = Std24 | FuehrendeNull;
    stAM = QStringLiteral(" AM");
    stPM = QStringLiteral(" PM");
    Tz = QStringLiteral(":");
}

QString tObjektZeit::zeittext(uint8_t status, const QString &stAM, const QString &stPM, const QString &Tz, QTime zeit)
{
    const bool std12 = !(status & Std24);
    int stunde = zeit.hour();
    if (std12) {
        // Hours 0 and 12 both leave 0 and are shown as 12, while 13 becomes 1.
        stunde %= 12;
        if (stunde == 0)
            stunde = 12;
    }
    // For 9:05 this gives "09:05" with FuehrendeNull and " 9:05" without it, so the width stays
    // the same.
    const QString text = (QString::number(stunde).rightJustified(2, status & FuehrendeNull ? u'0' : u' ') + Tz
                          + QString::number(zeit.minute()).rightJustified(2, u'0'))
                             .left(MaxZeichen);
    if (!std12)
        return text;
    // The test needs the unreduced hour, since `stunde` is 12 for both 0:30 and 12:30.
    return (text + (zeit.hour() >= 12 ? stPM : stAM)).left(MaxZeichen);
}

QString tObjektZeit::anzeigetext(const QDateTime &jetzt) const
{
    return zeittext(status, stAM, stPM, Tz, jetzt.time());
}

int tObjektZeit::zellen()
{
    // The 4 stands for the digits: ":" and " PM" give 4 + 1 + 3 = 8 cells, or 5 in 24-hour mode.
    return int(4 + Tz.size() + (status & Std24 ? 0 : stPM.size()));
}

void tObjektZeit::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(kurzSatz(Tag, setpara_int(status) + u';' + Setpara_string(stAM) + u';' + Setpara_string(stPM) + u';'
                               + Setpara_string(Tz)));
}

void tObjektZeit::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(kurzZielsatz(Zieltag, setpara_int(status) + u';' + Setpara_string(ansi_nach_oem(stAM)) + u';'
                                       + Setpara_string(ansi_nach_oem(stPM)) + u';'
                                       + Setpara_string(ansi_nach_oem(Tz))));
}

bool tObjektZeit::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    return kurzKopfLesen(f) && restLesen(f);
}

bool tObjektZeit::restLesen(RecordFields &f)
{
    // The read order must match the write order in V7SaveToProjekt.
    status = uint8_t(f.nextInt());
    stAM = f.nextString();
    stPM = f.nextString();
    Tz = f.nextString();
    fontVorgeben();
    NeuBerechnen();
    return f.ok();
}

bool tObjektZeit::oldladen(const tload &ldprg)
{
    QByteArray wert, am, pm, trenner;
    // The reads run in stream order and stop at the first failure, before status and the texts are
    // touched.
    if (!altKopfLesen(ldprg) || !altFontLesen(ldprg) || !altBytes(ldprg, 1, wert) || !altKurztext(ldprg, am)
        || !altKurztext(ldprg, pm) || !altBytes(ldprg, 1, trenner))
        return false;
    status = uint8_t(wert[0]);
    stAM = qvx::CodePage::fromWindows1252(am);
    stPM = qvx::CodePage::fromWindows1252(pm);
    Tz = qvx::CodePage::fromWindows1252(trenner);
    // The result is kept so that NeuBerechnen runs even when this last read fails.
    const bool ok = loadswitch(ldprg);
    NeuBerechnen();
    return ok;
}

bool tObjektZeit::newladen(QString &st)
{
    RecordFields f = neuKopfLesen(st);
    font = f.nextString();
    const bool ok = restLesen(f);
    // Hands the unread remainder back to the caller, so it has to come after restLesen.
    st = f.rest();
    return ok;
}

QString tObjektZeit::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::ZeitObj::NoName);
}

int32_t tObjektZeit::getsize()
{
    return 105;
}

std::unique_ptr<tGrafikobjekt> tObjektZeit::objcopy()
{
    auto kopie = std::make_unique<tObjektZeit>();
    ankerKopieren(*kopie);
    kopie->status = status;
    kopie->stAM = stAM;
    kopie->stPM = stPM;
    kopie->Tz = Tz;
    return kopie;
}
