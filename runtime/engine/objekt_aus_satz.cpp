/*
 * Turns one line of a picture file into a picture object. A table pairs each record tag with a
 * factory; the first tag that matches creates the object, which then reads its own fields through
 * laden. Damage is reported but does not stop the object from being returned.
 */
#include "objekt_aus_satz.h"

#include "TBildUmgebung.h"
#include "TTextListenObjekt.h"
#include "TargetRecords.h"
#include "tBenutzerPanel.h"
#include "tBitmapListe.h"
#include "tObjektTouchfeld.h"
#include "tbar.h"
#include "tbargraf.h"
#include "tcircle.h"
#include "tdateobj.h"
#include "teinausobj.h"
#include "tline.h"
#include "tplotobj.h"
#include "tpoly.h"
#include "tqvxbitmap.h"
#include "ttext.h"
#include "ttimeobj.h"
#include "udeclare.h"

#include <functional>

namespace qvx::rt {

namespace {

struct Objektart {
    QStringView tag;
    std::function<std::unique_ptr<TzObj>()> erzeugen;
};

// Gives all factories the same signature, so a new object kind needs only its class and a row in
// the table.
template <class T>
std::unique_ptr<TzObj> neu()
{
    return std::make_unique<T>();
}

// In the order the picture file reader tests them.
const Objektart Objektarten[] = {
    {TargetRecords::OLine, neu<tline>}, {TargetRecords::OBar, neu<tbar>},   {TargetRecords::OKreis, neu<tcircle>},
    {TargetRecords::OPoly, neu<tpoly>}, {TargetRecords::OText, neu<ttext>}, {TargetRecords::OBitmap, neu<tqvxbitmap>},
    // Values and clock.
    {TargetRecords::OBargraf, neu<tbargraf>}, {TargetRecords::OPlotgraf, neu<tplotobj>},
    {TargetRecords::OZeit, neu<ttimeobj>}, {TargetRecords::ODatum, neu<tdateobj>},
    // Input/output field.
    {TargetRecords::OEinAusgabe, neu<teinausobj>},
    // Lists, user panel and touch key.
    {TargetRecords::OTextListe, neu<TTextListenObjekt>}, {TargetRecords::OGrafikList, neu<tBitmapListe>},
    {TargetRecords::OBenutzerPanel, neu<tBenutzerPanel>}, {TargetRecords::OTouchfeld, neu<tObjektTouchfeld>},
};

} // namespace

std::unique_ptr<TzObj> objekt_aus_satz(const QString &zeile, const QString &herkunft)
{
    for (const Objektart &art : Objektarten) {
        // Each test starts from a fresh copy, because after a match rest must hold just the fields
        // behind the tag for laden.
        QString rest = zeile;
        if (!satz_erkennen(art.tag, rest))
            continue;
        std::unique_ptr<TzObj> objekt = art.erzeugen();
        // Set before laden, so that a visibility which laden chooses is not overwritten.
        objekt->setVisible(true);
        if (!objekt->laden(rest)) {
            const QString ort = herkunft.isEmpty() ? QString() : herkunft + QStringLiteral(": ");
            TBildUmgebung::aktuell().melden(QStringLiteral("%1damaged record %2: %3")
                                                .arg(ort, art.tag.toString(), objekt->Ladefehler()));
        }
        // Tested whether or not laden succeeded; the unique_ptr destroys the object on this way
        // out.
        if (objekt->Ausserhalb())
            return nullptr;
        return objekt;
    }
    // An unknown tag gives null without a message.
    return nullptr;
}

} // namespace qvx::rt
