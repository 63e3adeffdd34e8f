/*
 * Reads a picture file line by line and builds the picture from it. The head record creates the
 * sheet and its background; each further line up to the end record goes through zeileLesen, which
 * takes it as a soft key or passes it on as an object. The picture joins the project only after
 * its lines are read. Errors in single records are reported with file and line, and loading goes
 * on.
 */
#include "BildDateiLeser.h"

#include "LadeAnzeige.h"
#include "Ladebericht.h"
#include "Paths.h"
#include "TFeldLeser.h"
#include "TargetRecords.h"
#include "objekt_aus_satz.h"
#include "plotliste.h"
#include "tProjekt.h"
#include "tbar.h"
#include "udeclare.h"


#include <algorithm>
#include <limits>

namespace qvx::rt {

namespace TR = TargetRecords;

namespace {

// The last index tasteLesen uses in FuSTasten, itself included.
constexpr int HoechsterTastencode = 256;
constexpr int32_t Trendkennung = 9;
// A key record has ten fields up to the latching flag; an eleventh is the step.
constexpr int TastenfelderOhneSchritt = 10;

// Object tags whose classes this build does not have yet; their records are
// passed over without a report.
bool istObjektsatz(const QString &zeile)
{
    static const QStringView tags[] = {TR::OLine,       TR::OBar,         TR::OKreis,     TR::OPoly,  TR::OText,
                                       TR::OBargraf,    TR::OPlotgraf,    TR::OTextListe, TR::OEinAusgabe,
                                       TR::OZeit,       TR::ODatum,       TR::OBitmap,    TR::OGrafikList,
                                       TR::OBenutzerPanel, TR::OTouchfeld};
    const QStringView t = QStringView(zeile).trimmed();
    // Compares only the beginning, as the fields follow the tag on the same line.
    return std::any_of(std::begin(tags), std::end(tags), [t](QStringView tag) { return t.startsWith(tag); });
}

// Fields of a record without quoted texts, counted from the rest behind its tag.
int felder(const QString &rest)
{
    return static_cast<int>(rest.count(QLatin1Char(';'))) + 1;
}

// For these function codes the key's reference is a variable number, which tasteLesen turns into
// an index.
bool istVariablenfunktion(int32_t funkCode)
{
    return funkCode >= 3 && funkCode <= 8;
}

} // namespace

BildDateiLeser::BildDateiLeser(tProjekt &projekt, Ladebericht &bericht, LadeAnzeige *anzeige, QImage *ausgabe)
    : m_projekt(projekt)
    , m_bericht(bericht)
    , m_anzeige(anzeige)
    , m_ausgabe(ausgabe)
    , m_datei(anzeige, &bericht)
    , m_ordner(Paths::runtimeFolder(QStringLiteral("projekt")))
{
}

QString BildDateiLeser::dateiname(int BildNummer)
{
    return QString::number(BildNummer) + TR::PictureExtension.toString();
}

int BildDateiLeser::BildLaden(int BildNummer)
{
    const QString name = dateiname(BildNummer);
    m_eingabefelder = 0;
    const QString pfad = m_ordner.find(name);
    if (m_anzeige)
        m_anzeige->fortschrittOn();
    if (!m_datei.oeffnen(pfad, name)) {
        m_datei.schliessen();
        m_bericht.melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20604), name));
        return -1;
    }
    int position = -1;
    // An empty file gives an empty head and so ends in the same report as a wrong first record.
    QString kopf = m_datei.naechsteZeile().value_or(QString());
    if (satz_erkennen(TR::Picture, kopf)) {
        auto bild = std::make_unique<tBildItem>();
        TFeldLeser f(kopf);
        kopfLesen(*bild, f);
        bool ende = false;
        while (!ende) {
            std::optional<QString> zeile = m_datei.naechsteZeile();
            if (!zeile)
                break;
            ende = satz_erkennen(TR::PictureEnd, *zeile);
            if (!ende)
                zeileLesen(*bild, *zeile);
        }
        // The file ended before its end record: this is reported, but the picture is kept with
        // what was read.
        if (!ende)
            melden(m_bericht.sprachtext(LaufzeitTexte::T20607));
        m_projekt.Bilder.push_back(std::move(bild));
        // The place in the list, not the picture number: with four pictures already there, the new
        // one gets 4.
        position = static_cast<int>(m_projekt.Bilder.size()) - 1;
    } else {
        m_bericht.melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20605), name));
    }
    m_datei.schliessen();
    return position;
}

// Takes the name and line number from the open file, so it has to be called before the file is
// closed.
void BildDateiLeser::melden(const QString &was)
{
    m_bericht.zeile(m_datei.name(), m_datei.zeilennummer(), was);
}

// The order of the reads is the order of the fields in the record. A faulty head is reported, yet
// the sheet is still made, because the lines that follow add their objects to it.
void BildDateiLeser::kopfLesen(tBildItem &bild, TFeldLeser &f)
{
    bild.Bildnummer = static_cast<uint16_t>(f.ganzzahl("picture number"));
    bild.hgfarbe = static_cast<uint32_t>(f.ganzzahl("background colour"));
    bild.BildUserAccess = f.wahrheit("user access");
    bild.BildUserLevel = f.ganzzahl("user level");
    if (!f.fehlerfrei())
        melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20603),
                                      TR::Picture.toString() + QLatin1Char(' ') + f.fehler()));
    bild.FuSTasten = ttasten{};
    bild.blatt = std::make_unique<TZeichenblatt>();
    bild.blatt->PosVersetzenNach(0, 0);
    bild.blatt->setWidth(m_projekt.displaydimx);
    bild.blatt->setHeight(m_projekt.displaydimy);
    bild.blatt->setPaintbox(m_ausgabe);
    // Comes last, since it needs the sheet and the colour, and before any object of the file, so
    // the background is the sheet's first graphic.
    hintergrund(bild);
}

void BildDateiLeser::hintergrund(tBildItem &bild)
{
    // Head (no switching), pen (colour, width 1, solid), fill (colour, pattern 1), the four corners.
    const int32_t x = m_projekt.displaydimx;
    const int32_t y = m_projekt.displaydimy;
    // Undoes the cast in kopfLesen, so a colour with its top bit set is written as a negative
    // number again.
    const auto farbe = static_cast<int32_t>(bild.hgfarbe);
    auto rechteck = std::make_unique<tbar>();
    // A display of 640 by 480 gives the corners 0,0 and 640,0 and 640,480 and 0,480, each as x and
    // y.
    rechteck->laden(QStringLiteral("0;0;0;%1;1;0;%1;1;0;0;%2;0;%2;%3;0;%3)").arg(farbe).arg(x).arg(y));
    rechteck->setVisible(true);
    bild.blatt->AddGrafik(std::move(rechteck));
}

void BildDateiLeser::zeileLesen(tBildItem &bild, const QString &zeile)
{
    const QString t = zeile.trimmed();
    if (t.isEmpty() || t == QLatin1String("-EOL-"))
        return;
    // Tested on a copy, because a recognised tag is taken off the line while objektLesen needs the
    // line complete.
    QString rest = zeile;
    if (satz_erkennen(TR::Key, rest)) {
        TFeldLeser f(rest);
        tasteLesen(bild, f, felder(rest) > TastenfelderOhneSchritt);
        if (!f.fehlerfrei())
            melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20603),
                                          TR::Key.toString() + QLatin1Char(' ') + f.fehler()));
        return;
    }
    objektLesen(bild, zeile);
}

void BildDateiLeser::tasteLesen(tBildItem &bild, TFeldLeser &f, bool mitSchritt)
{
    const int32_t code = f.ganzzahl("key code");
    Ttaste taste;
    // A negative code wraps to a high index, -1 to 65535, and so fails the limit test at the end.
    taste.TastenIndex = static_cast<uint16_t>(code);
    taste.PWEbeneEnabled = f.wahrheit("level enabled");
    taste.PasswortEbene = f.ganzzahl("level");
    taste.FunkCode = f.ganzzahl("function code");
    taste.FunkValue = f.ganzzahl("function reference");
    if (istVariablenfunktion(taste.FunkCode))  // 1-based in the file; 0 and below: none
        taste.FunkValue = taste.FunkValue > 0 ? taste.FunkValue - 1 : -1;
    taste.FunkMinMaxEnabled = f.wahrheit("limits enabled");
    taste.FunkCountMin = f.ganzzahl("minimum");
    taste.FunkCountMax = f.ganzzahl("maximum");
    taste.FunkCountStop = f.wahrheit("stop at limits");
    taste.FunkEinrast = f.wahrheit("latching");
    taste.FunkCountStep = mitSchritt ? f.ganzzahl("step") : 0;
    // A later record with the same code replaces the earlier key.
    if (taste.TastenIndex <= HoechsterTastencode)
        bild.FuSTasten[size_t(taste.TastenIndex)] = taste;
}

void BildDateiLeser::objektLesen(tBildItem &bild, const QString &zeile)
{
    const QString herkunft = QStringLiteral("%1, %2").arg(m_datei.name()).arg(m_datei.zeilennummer());
    std::unique_ptr<TzObj> objekt = objekt_aus_satz(zeile, herkunft);
    if (!objekt) {
        // No object was made: a known object tag is passed over, and any other line is reported as
        // unknown.
        if (!istObjektsatz(zeile))
            melden(m_bericht.sprachtext(LaufzeitTexte::T20602));
        return;
    }
    // Numbered before the sheet takes the object over; objects without input use up no number.
    if (objekt->bin_eingabefeld())
        objekt->EingabeFeldNummer = ++m_eingabefelder;
    // The sheet owns the object after the move, so the plain pointer is kept for the trend test.
    TzObj *neu = objekt.get();
    bild.blatt->AddGrafik(std::move(objekt));
    // A trend that the plot list does not take is reported but stays in the sheet.
    if (neu->getkennung() == Trendkennung && !plotliste_eintragen(neu))
        melden(m_bericht.sprachtext(LaufzeitTexte::T20620));
}

} // namespace qvx::rt
