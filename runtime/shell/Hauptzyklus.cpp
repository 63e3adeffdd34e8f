/*
 * Works through one cycle for each data report: the shown picture's objects take their values and
 * are drawn, then come focus, acknowledgement bits, transfer blocks and a picture request. The
 * error panel is fed afterwards, whether or not a cycle ran. A picture change is a pair of passes,
 * where leaving takes back read marks and entering sets those of the new picture and has the
 * blocks made anew. Both find their picture through AktBildNummer. FokusObjekt is no member of the
 * class, so it has to be cleared before the objects it may point to are gone.
 */
#include "Hauptzyklus.h"

#include "GTCUnit.h"
#include "HauptformDienste.h"
#include "PlcExchange.h"
#include "PlcFehlerText.h"
#include "TSettings.h"
#include "TargetRecords.h"
#include "Transferbloecke.h"
#include "TzEditObj.h"
#include "TzWertObjekt.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tUserList.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QTime>

#include <algorithm>
#include <exception>

namespace qvx::rt {

namespace TR = TargetRecords;

namespace {

// Kinds (getkennung) of the objects that take PLC values.
enum Kennung : uint8_t {
    Bargraf = 8,
    Trend = 9,
    TextlisteAlt = 15,
    Textliste = 16,
    EinAusgabe = 18,
    Grafikliste = 19,
    Touchfeld = 23,
};

// Lies within the 3 to 8 of istVariablenfunktion as well, so tastenFreigeben both releases a
// status key and unmarks its variable.
constexpr int StatusTaste = 8;

bool istVariablenfunktion(int32_t funkCode)
{
    return funkCode >= 3 && funkCode <= 8;
}

TzObj *zobj(TZeichenblatt &blatt, int i)
{
    // Null for sheet objects of another type, which jedesObjekt then passes over.
    return dynamic_cast<TzObj *>(blatt.objekt(i));
}

// Each picture object of the sheet in order; an error skips the rest of that object only.
template <class F>
void jedesObjekt(TZeichenblatt &blatt, F &&f)
{
    for (int i = 0; i < blatt.count(); ++i) {
        if (TzObj *objekt = zobj(blatt, i)) {
            try {
                f(*objekt);
            } catch (const std::exception &) {
                // The next object goes on.
            }
        }
    }
}

} // namespace

Hauptzyklus::Hauptzyklus(tProjekt &projekt, tadrmaster &adrmaster, PlcExchange &exchange, HauptformDienste &form,
                         Transferbloecke &transfer, const TSettings &settings)
    : m_projekt(projekt)
    , m_adrmaster(adrmaster)
    , m_exchange(exchange)
    , m_form(form)
    , m_transfer(transfer)
    , m_settings(settings)
    , m_benutzer(projekt.Benutzer.get())
{
    // The callback holds a bare `this`, so the registration must not outlive this object;
    // m_horcher is kept for the destructor.
    if (m_benutzer)
        m_horcher = m_benutzer->Zuhoeren([this] { abgemeldet(); });
}

Hauptzyklus::~Hauptzyklus()
{
    // m_benutzer does not own the list. If the project holds another one by now, the old pointer
    // may dangle and is only compared, not used.
    if (m_benutzer && m_benutzer == m_projekt.Benutzer.get())
        m_benutzer->Weghoeren(m_horcher);
    FokusObjekt = nullptr;
}

void Hauptzyklus::abgemeldet()
{
    // Goes through all pictures, not just the shown one; entries without a picture or a sheet are
    // skipped.
    for (const auto &bild : m_projekt.Bilder) {
        if (!bild || !bild->blatt)
            continue;
        jedesObjekt(*bild->blatt, [](TzObj &objekt) {
            if (auto *feld = dynamic_cast<TzEditObj *>(&objekt))
                feld->abgemeldet();
        });
    }
}

// ---------------------------------------------------------------- pictures

int Hauptzyklus::GetBildObjektIndex(int Bildnummer) const
{
    for (const tBildIdxItem &eintrag : m_projekt.BilderIdx) {
        if (eintrag.Bildnummer != Bildnummer)
            continue;
        // The first entry with the number decides. If its index is negative or past the end of
        // Bilder, the answer is -1 and a later duplicate is not tried.
        const bool geladen = eintrag.Index >= 0 && size_t(eintrag.Index) < m_projekt.Bilder.size();
        return geladen ? eintrag.Index : -1;
    }
    return -1;
}

bool Hauptzyklus::bild_vorhanden(int bildnummer) const
{
    return GetBildObjektIndex(bildnummer) >= 0;
}

tBildItem *Hauptzyklus::aktuellesBild() const
{
    const int index = GetBildObjektIndex(AktBildNummer);
    if (index < 0)
        return nullptr;
    tBildItem *bild = m_projekt.Bilder[size_t(index)].get();
    // Callers may use `blatt` without a check of their own, as a picture without a sheet counts as
    // none.
    return bild && bild->blatt ? bild : nullptr;
}

bool Hauptzyklus::istVariable(int32_t variable) const
{
    return variable >= 0 && size_t(variable) < m_projekt.Variablen.size();
}

double Hauptzyklus::wert(int32_t variable) const
{
    return text_zu_real(m_adrmaster.getvardata(variable));
}

// ---------------------------------------------------------------- read event

void Hauptzyklus::OnRead(const PlcReadEvent &event)
{
    // An exception ends the cycle at the step that threw and is journalled. It is caught here so
    // that the error panel still gets this report and the next one starts a new cycle.
    if (event.Zeichen == PlcReadEvent::Daten) {
        try {
            zyklus();
        } catch (const std::exception &e) {
            journal(LaufzeitTexte::T20005, LaufzeitTexte::T20003, QString::fromLocal8Bit(e.what()));
        }
    }
    fehleranzeige(event);
}

void Hauptzyklus::zyklus()
{
    daten_holen();
    _main();
}

void Hauptzyklus::fehleranzeige(const PlcReadEvent &event)
{
    const uint16_t code = event.error();
    // A coupling without data exchange journals its text once per connection itself.
    if (code != 0 && code != uint16_t(PlcFehler::KeineDaten) && m_settings.DriverErrorLogging)
        journal(LaufzeitTexte::T20005, LaufzeitTexte::T20003,
                m_form.treiber_name().trimmed() + QStringLiteral(" -> ") +
                    PlcFehlerText::fehler_text(event.status, m_sprache));
    // Done before the rule is asked, because a steady code that is already shown yields Nichts and
    // would not bring the panel forward again.
    if (m_form.fehlerpanelSichtbar())
        m_form.fehlerpanelNachVorne(text(LaufzeitTexte::T449));
    switch (fehlerpanel.melden(code)) {
    case Fehlerpanelregel::Aktion::Nichts:
        break;
    case Fehlerpanelregel::Aktion::Verbergen:
        m_form.fehlerpanelVerbergen();
        break;
    case Fehlerpanelregel::Aktion::Zeigen:
        m_form.fehlerpanelZeigen(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') +
                                 PlcFehlerText::fehlerquelle_text(event.source(), m_sprache) + QLatin1Char(' ') +
                                 PlcFehlerText::fehler_text(event.status, m_sprache));
        break;
    }
}

// ---------------------------------------------------------------- values

void Hauptzyklus::daten_holen()
{
    tBildItem *bild = aktuellesBild();
    if (!bild)
        return;
    // Comes before the objects are served, since wert() and the string fields take their values
    // from m_adrmaster.
    m_adrmaster.ReadFromSPS();
    TZeichenblatt &blatt = *bild->blatt;
    jedesObjekt(blatt, [this](TzObj &objekt) { werteUebernehmen(objekt); });
    // The sheet draws first; only then does Ausgabebereich describe what this pass changed.
    blatt.Zeigen();
    m_form.prozessbildAusgeben(blatt.Ausgabebereich());
}

void Hauptzyklus::werteUebernehmen(TzObj &objekt)
{
    // Runs for every object; the part below adds the values for the kinds that show or switch a
    // variable. A new kind needs its case here, in lesevariablenMarkieren and in
    // variablenFreigeben.
    objekt.Update_Values();
    if (auto *w = dynamic_cast<TzWertObjekt *>(&objekt)) {
        const int32_t variable = objekt.get_eaadresse(false);
        switch (objekt.getkennung()) {
        case Trend:
            w->setstatusvariable(wert(w->statusvariable()));
            w->setwertvariable(wert(variable));
            break;
        case EinAusgabe:
            // A field with a type other than 0 takes the text unchanged; type 0 takes it converted
            // to a number.
            if (w->gettyp())
                w->setstringvariable(m_adrmaster.getvardata(variable));
            else
                w->setwertvariable(wert(variable));
            break;
        case Touchfeld:
            w->setwertvariable(wert(variable));
            // A negative number means that the key has no lamp variable.
            if (w->ledvariable() >= 0)
                w->setLEDwertvariable(wert(w->ledvariable()));
            break;
        case Bargraf:
        case TextlisteAlt:
        case Textliste:
        case Grafikliste:
            w->setwertvariable(wert(variable));
            break;
        default:
            break;
        }
    }
    // Independent of the kind: any object with a switching type other than 0 gets the value of its
    // switching variable.
    if (objekt.schaltart != 0)
        objekt.setschaltvariable(wert(objekt.sadresse));
}

// ---------------------------------------------------------------- the rest of the cycle

void Hauptzyklus::_main()
{
    // Settles the focus first, so that FokusFeldNummer names the field that holds it in this
    // cycle, or 0 for none.
    first_eingabe();
    FokusFeldNummer = FokusObjekt ? FokusObjekt->EingabeFeldNummer : 0;
    if (m_projekt.QBitsReadEnable)
        quittierregister();
    m_transfer.transferblock();
    m_transfer.Transferblock_bearbeiten();
    bildwechselDurchSteuerung();
    if (m_projekt.MeldungenAktiv)
        m_transfer.meldungsregister_schritt();
    // Checked after the picture request, so a request held back by a panel gets through in the
    // cycle after this reset.
    if (!m_transfer.AlarmVorhanden() && !m_form.listenpanelSichtbar())
        PanelZustand = 0;
    debugpanelAbgleichen();
    const uint64_t jetzt = GetTick64();
    // The first cycle has no predecessor and reports 0. Later ones measure from end to end: ends
    // at 1000 and 1120 give 120 ms, including the wait for the report.
    Hauptzykluszeit = m_zyklusende == 0 ? 0 : static_cast<int>(jetzt - m_zyklusende);
    m_zyklusende = jetzt;
}

void Hauptzyklus::quittierregister()
{
    // Starts as zeros, so words missing from a shorter answer count as not set. The copy relies on
    // readValues returning no more than QBitsWords words.
    std::array<uint16_t, TR::QBitsWords> bits{};
    const std::vector<uint16_t> werte = m_exchange.readValues(m_projekt.QBitsReadAdrHi, m_projekt.QBitsReadAdrLo,
                                                              TR::QBitsWords, m_settings.SPSChangeByteInWord);
    std::copy(werte.begin(), werte.end(), bits.begin());
    m_transfer.AlarmSammelQuittierung(bits);
}

void Hauptzyklus::debugpanelAbgleichen()
{
    // Compares first, so the form is called only when the setting and the panel differ, not in
    // every cycle.
    if (m_form.debugpanelSichtbar() != m_settings.DebugMode)
        m_form.debugpanelSchalten(m_settings.DebugMode);
}

void Hauptzyklus::bildwechselDurchSteuerung()
{
    // PLCBildAlt is the last request carried out, not the shown picture. While the PLC keeps
    // sending the same number, a picture chosen by other means therefore stays. With 5 carried out
    // and 7 requested, an open list panel leaves PLCBildAlt at 5, and 7 is tried again each cycle
    // until the panel state is 0.
    if (PanelZustand != 0 || PLCBildSoll == PLCBildAlt || !bild_vorhanden(PLCBildSoll))
        return;
    const uint16_t alt = PLCBildAlt;
    bildWechseln(PLCBildSoll);
    m_form.hauptformNeuZeichnen();
    // The new picture at once, from the values at hand; its own blocks follow.
    daten_holen();
    QString meldung = prozent_zahl_einsetzen(text(LaufzeitTexte::T10819), 4, 0, alt);
    meldung = prozent_zahl_einsetzen(meldung, 4, 0, AktBildNummer);
    journal(LaufzeitTexte::T20006, LaufzeitTexte::T20008, meldung);
    // Set last: if a step above throws, the request still counts as new and is tried again in the
    // next cycle.
    PLCBildAlt = PLCBildSoll;
}

void Hauptzyklus::first_eingabe()
{
    tBildItem *bild = aktuellesBild();
    if (!bild)
        return;
    // An object that no longer takes input loses the focus even while FokusGesperrt is set; the
    // lock only prevents a new choice.
    if (FokusObjekt && !FokusObjekt->bin_eingabeobj()) {
        FokusObjekt->setfocus(false);
        FokusObjekt = nullptr;
    }
    if (FokusObjekt || FokusGesperrt)
        return;
    TZeichenblatt &blatt = *bild->blatt;
    // The order of the objects on the sheet decides which input field comes first.
    for (int i = 0; i < blatt.count(); ++i) {
        auto *objekt = dynamic_cast<TzEditObj *>(blatt.objekt(i));
        if (objekt && objekt->bin_eingabeobj() && objekt->visible()) {
            FokusObjekt = objekt;
            objekt->setfocus(true);
            return;
        }
    }
}

// ---------------------------------------------------------------- picture change

void Hauptzyklus::bildWechseln(int nummer)
{
    // Has to run before the number changes, because it finds the picture to leave through
    // AktBildNummer.
    DeActivateBild();
    AktBildNummer = nummer;
    ActivateBild();
}

void Hauptzyklus::ActivateBild()
{
    tBildItem *bild = aktuellesBild();
    if (!bild)
        return;
    TZeichenblatt &blatt = *bild->blatt;
    blatt.setVisible(true);
    // Marks are only added here; the call relies on DeActivateBild having taken back those of the
    // previous picture.
    jedesObjekt(blatt, [this](TzObj &objekt) { lesevariablenMarkieren(objekt); });
    for (const Ttaste &taste : bild->FuSTasten) {
        // FunkValue is a variable number only for these function codes, so the code is tested
        // before the value is used as one.
        if (istVariablenfunktion(taste.FunkCode) && istVariable(taste.FunkValue))
            m_adrmaster.SetVarState(taste.FunkValue, true);
    }
    const tProjekt &p = m_projekt;
    // Marks `worte` consecutive words: lo 100 with 4 words marks 100 to 103. With `an` false the
    // loop does not start.
    auto bereich = [this](bool an, uint16_t hi, uint16_t lo, int worte) {
        for (int k = 0; an && k < worte; ++k)
            m_adrmaster.SetAdrState(hi, static_cast<uint16_t>(lo + k), true);
    };
    bereich(p.TransReadEnable, p.TransReadAdrHi, p.TransReadAdrLo, TR::TransReadWords);
    bereich(p.QBitsReadEnable, p.QBitsReadAdrHi, p.QBitsReadAdrLo, TR::QBitsWords);
    bereich(p.LEDRegEnable, p.LEDRegAdrHi, p.LEDRegAdrLo, TR::LedRegWords);
    // Follows the last mark, so that the blocks are made from the complete set for this picture.
    m_adrmaster.MakeBlocks();
    // -1 stands for no watched word when the project has no transfer area to read.
    m_exchange.setWatchedWord(p.TransReadEnable ? PlcImage::indexOf(p.TransReadAdrHi, p.TransReadAdrLo) : -1);
    // A new picture: its first input object takes the focus again.
    FokusGesperrt = false;
    // Needs the lock lifted above and the old focus cleared by DeActivateBild; with either in
    // place it would return without choosing.
    first_eingabe();
    blatt.UpDate();
}

void Hauptzyklus::lesevariablenMarkieren(TzObj &objekt)
{
    // Objects without a variable carry a negative number, which must not reach SetVarState.
    auto markieren = [this](int32_t variable) {
        if (variable >= 0)
            m_adrmaster.SetVarState(variable, true);
    };
    if (auto *w = dynamic_cast<TzWertObjekt *>(&objekt)) {
        switch (objekt.getkennung()) {
        case Trend:
            markieren(objekt.get_eaadresse(false));
            markieren(w->statusvariable());
            break;
        // A touch key reads up to two variables, one for its function and one for its lamp; either
        // may be absent.
        case Touchfeld:
            markieren(w->funktionsvariable());
            markieren(w->ledvariable());
            break;
        case Bargraf:
        case TextlisteAlt:
        case Textliste:
        case EinAusgabe:
        case Grafikliste:
            markieren(objekt.get_eaadresse(false));
            break;
        default:
            break;
        }
    }
    if (objekt.schaltart != 0)
        markieren(objekt.sadresse);
}

void Hauptzyklus::DeActivateBild()
{
    tBildItem *bild = aktuellesBild();
    if (!bild)
        return;
    // The old blocks are dropped before the marks they were made from are taken back.
    m_adrmaster.BloeckeVerwerfen();
    tastenFreigeben(*bild);
    // FokusObjekt must not keep pointing into a picture that is being left; a null pointer also
    // lets ActivateBild choose anew.
    if (FokusObjekt) {
        FokusObjekt->setfocus(false);
        FokusObjekt = nullptr;
    }
    TZeichenblatt &blatt = *bild->blatt;
    blatt.setVisible(false);
    jedesObjekt(blatt, [this](TzObj &objekt) { variablenFreigeben(objekt); });
    m_form.listenpanelsNachVorne();
}

void Hauptzyklus::tastenFreigeben(tBildItem &bild)
{
    for (const Ttaste &taste : bild.FuSTasten) {
        if (!istVariable(taste.FunkValue))
            continue;
        // Released before the mark is taken back, since a latching key still reads its variable's
        // present value for the write.
        if (taste.FunkCode == StatusTaste)
            statustasteLoesen(taste);
        // If the next picture uses the same variable, ActivateBild marks it again.
        if (istVariablenfunktion(taste.FunkCode))
            m_adrmaster.SetVarState(taste.FunkValue, false);
    }
}

void Hauptzyklus::touchtastenLoesen()
{
    tBildItem *bild = aktuellesBild();
    if (!bild)
        return;
    // Only resets the keys. The read marks stay, because the picture is still shown.
    jedesObjekt(*bild->blatt, [](TzObj &objekt) {
        auto *w = dynamic_cast<TzWertObjekt *>(&objekt);
        if (w && objekt.getkennung() == Touchfeld)
            w->ResetBotton();
    });
}

PlcWriteResult Hauptzyklus::statustasteLoesen(const Ttaste &taste)
{
    // Checked here as well, since the method is public and can be called without the test in
    // tastenFreigeben.
    if (!istVariable(taste.FunkValue))
        return PlcWriteResult::Nothing;
    // Behind the press's write, should the driver not have served it yet.
    if (!taste.FunkEinrast)
        return m_adrmaster.setvardataZustand(taste.FunkValue, int_zu_text_breite(0, 5));
    // A latching key must not fall back to 0: a variable standing at 1 is written as 1 again.
    const int32_t wert = text_zu_int(m_adrmaster.getvardata(taste.FunkValue));
    return m_adrmaster.setvardataInFolge(taste.FunkValue, int_zu_text_breite(wert, 5));
}

void Hauptzyklus::variablenFreigeben(TzObj &objekt)
{
    auto freigeben = [this](int32_t variable) {
        if (variable >= 0)
            m_adrmaster.SetVarState(variable, false);
    };
    const uint8_t kennung = objekt.getkennung();
    if (auto *w = dynamic_cast<TzWertObjekt *>(&objekt)) {
        switch (kennung) {
        case TextlisteAlt:
        case Textliste:
        case EinAusgabe:
        case Grafikliste:
            freigeben(objekt.get_eaadresse(false));
            break;
        case Touchfeld:
            // The key is let go while its variables are still marked; the marks go afterwards.
            w->ResetBotton();
            freigeben(w->funktionsvariable());
            freigeben(w->ledvariable());
            break;
        default:
            break;  // bar graphs and trend plots stay read
        }
    }
    // A trend plot keeps its switching variable read too, whereas a bar graph gives it up and
    // keeps only its value.
    if (kennung != Trend && objekt.schaltart != 0)
        freigeben(objekt.sadresse);
}

// ---------------------------------------------------------------- the PLC's picture request

void Hauptzyklus::NeueBildnummerholen()
{
    const tProjekt &p = m_projekt;
    // Without a link the request could not be fetched.
    if (!p.TransReadEnable || !m_exchange.acceptsOrders())
        return;
    const uint8_t null[2] = {0, 0};
    // The stored word is zeroed first, so that a number left from an earlier read is not taken for
    // the answer to this fetch.
    m_exchange.storeRead(PlcImage::indexOf(p.TransReadAdrHi, p.TransReadAdrLo), null, 1);
    // Cleared before the order is queued; done afterwards, it could wipe out the completion of
    // this very order.
    m_exchange.clearOrderDone();
    // Served before the reads; the cycle its answer brings follows the request,
    // so nobody waits for it and the keys and the picture go on meanwhile.
    m_exchange.queue(WriteOrder::Fetch, p.TransReadAdrHi, p.TransReadAdrLo, 1);
    m_form.debugpanelAktualisieren();
}

// ---------------------------------------------------------------- texts

void Hauptzyklus::journal(const LaufzeitText &art, const LaufzeitText &besitzer, const QString &meldung)
{
    // Without a message list the entry is dropped silently, so callers need no check.
    if (m_projekt.BetriebsMeldungen)
        m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), text(art), text(besitzer), meldung);
}

QString Hauptzyklus::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

} // namespace qvx::rt
