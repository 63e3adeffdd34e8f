/*
 * Exchanges the fixed word areas between panel and PLC: the block read from the PLC, the block
 * written to it, the user register and the operating-message register. Transferblock_bearbeiten
 * reads a new block and derives from it the focus, picture request, level, LEDs, commands and
 * alarms. transferblock decides whether the answer block has to go out, and sofortSenden fills and
 * queues it. Control bits and commands act on their change, so the previous words are kept between
 * calls. Acknowledgements are held in two bit fields, owed and under way, until their order has
 * been served.
 */
#include "SpsBereiche.h"

#include "CodePage.h"
#include "GTCUnit.h"
#include "HauptformDienste.h"
#include "Meldungsplatzhalter.h"
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "SystemClock.h"
#include "TSettings.h"
#include "TargetRecords.h"
#include "TzEditObj.h"
#include "Uhrfehler.h"
#include "WriteOrder.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QDateTime>

#include <algorithm>

namespace qvx::rt {

namespace TR = TargetRecords;

namespace {

// Words of the block from the PLC.
enum Wort : int {
    Bildanforderung = 0,
    Ebene = 1,
    Steuerwort = 2,
    // Alarm n lies in word 3 + n / 16 at bit n % 16; alarm 20 is word 4, bit 4.
    ErstesAlarmwort = 3,
    // This word and the next two hold two BCD numbers each, the first named in the high byte.
    // uhrStellen reads them only on a clock command.
    JahrMonat = 18,
    TagStunde = 19,
    MinuteSekunde = 20,
    Kommandowort = 21,
};

// Control bits (word 2).
constexpr uint16_t LedAn1 = 0x0020, LedAn2 = 0x0040, LedAnT1 = 0x0080, LedAnT2 = 0x0100;
constexpr uint16_t LedBlink1 = 0x0200, LedBlink2 = 0x0400, LedBlinkT1 = 0x0800, LedBlinkT2 = 0x1000;
constexpr uint16_t Bildschirmfreigabe = 0x2000;
constexpr uint16_t AutoAbmelden = 0x4000;
constexpr uint16_t AbmeldezeitNeu = 0x8000;

// Status bits of Histstate.
constexpr uint16_t Gesendet = 0x0001;
constexpr uint16_t HistorieVoll = 0x0002;

// The operating-message register.
constexpr uint16_t Freitext = 0xFF00;
// Word 0 is the message number, words 1 to 3 the time and date, words 4 to 9 three values of two
// words each.
constexpr int MeldungWorte = 10;
constexpr int MeldeSchritte = 5;

// The LED masks that a terminal type uses for the two type-dependent control bits; ledBits looks
// them up by name.
struct TerminalLeds {
    const char *typ;
    uint16_t erster, zweiter;
};
constexpr TerminalLeds TerminalWerte[] = {
    {"ZEP302", 32, 64},   {"ZEP602", 64, 128},  {"ZEP603", 64, 128},  {"etBasic10_On_KVRA12", 64, 128},
    {"ZEP802", 256, 512}, {"ZEP803", 256, 512}, {"etBasic12_On_KVRA12", 256, 512},
};

// True only when a masked bit is set now and no masked bit was set before, so a bit that stays set
// acts once.
bool steigend(uint16_t jetzt, uint16_t vorher, uint16_t maske)
{
    return (jetzt & maske) && !(vorher & maske);
}

void bitSetzen(uint16_t &wort, uint16_t maske, bool an)
{
    wort = an ? uint16_t(wort | maske) : uint16_t(wort & ~maske);
}

// Two BCD digits; nothing when a nibble is no decimal digit.
std::optional<int> bcd(uint8_t byte)
{
    // 0x47 gives 47; 0x4A gives nothing because its low half is above 9.
    const int hoch = byte >> 4, tief = byte & 0x0F;
    if (hoch > 9 || tief > 9)
        return std::nullopt;
    return hoch * 10 + tief;
}

QString bcdText(uint8_t byte)
{
    // Unlike bcd this refuses nothing: a half above 9 appears as a letter, so 0x3F becomes "3F" in
    // the journal.
    const auto ziffer = [](int d) { return QChar(d < 10 ? u'0' + d : u'A' + d - 10); };
    return QString(ziffer(byte >> 4)) + ziffer(byte & 0x0F);
}

} // namespace

SpsBereiche::SpsBereiche(tProjekt &projekt, tadrmaster &adrmaster, PlcExchange &exchange, HauptformDienste &form,
                         const TSettings &settings, int transferblockTimer)
    : m_projekt(projekt)
    , m_adrmaster(adrmaster)
    , m_exchange(exchange)
    , m_form(form)
    , m_settings(settings)
    , m_timer(transferblockTimer)
{
}

// ---------------------------------------------------------------- words

std::array<uint16_t, 22> SpsBereiche::lesen(uint16_t adrHi, uint16_t adrLo, int worte) const
{
    std::array<uint16_t, 22> block{};
    const std::vector<uint16_t> werte = m_exchange.readValues(adrHi, adrLo, worte, m_settings.SPSChangeByteInWord);
    // Copies at most 22 words; if fewer were delivered, the rest stay 0.
    std::copy_n(werte.begin(), std::min(werte.size(), block.size()), block.begin());
    return block;
}

uint16_t SpsBereiche::TransferblockLesen(int wort) const
{
    // A word number outside the block reads as 0.
    return wort >= 0 && wort < TR::TransReadWords ? m_block[size_t(wort)] : 0;
}

// ---------------------------------------------------------------- block from the PLC

void SpsBereiche::Transferblock_bearbeiten()
{
    if (!m_projekt.TransReadEnable || !m_zyklus)
        return;
    // Saved before m_block is overwritten, because steuerflanken needs the old control word to
    // find rising bits.
    const uint16_t steuerwortAlt = m_block[Steuerwort];
    // Both LED masks are built anew on each pass: first from the LED register if it is enabled,
    // then ledBits adds the bits from the control word.
    PLCLEDSetOn = PLCLEDSetFl = 0;
    if (m_projekt.LEDRegEnable) {
        const auto led = lesen(m_projekt.LEDRegAdrHi, m_projekt.LEDRegAdrLo, TR::LedRegWords);
        PLCLEDSetOn = led[0];
        PLCLEDSetFl = led[1];
    }
    m_block = lesen(m_projekt.TransReadAdrHi, m_projekt.TransReadAdrLo, TR::TransReadWords);
    m_steuerwortAlt = steuerwortAlt;
    // Word 21 is shared: its high byte is the requested input field, its low byte the commands.
    fokusAnfordern(m_block[Kommandowort] >> 8);
    // 0 means no request and leaves the last requested picture standing.
    if (m_block[Bildanforderung] != 0)
        m_zyklus->PLCBildSoll = m_block[Bildanforderung];
    m_zyklus->PLCEbene = m_block[Ebene];
    ledBits(m_block[Steuerwort]);
    PLCBildschirmFreigabe = m_block[Steuerwort] & Bildschirmfreigabe;
    steuerflanken(m_block[Steuerwort]);
    kommandos(m_block);
    // A hidden alarm list is drawn when its panel paints.
    if (m_form.listenpanelSichtbar() || (m_zyklus && m_zyklus->PanelZustand != 0))
        m_projekt.ActiveAlarme->AlarmDraw();
    // Comes after kommandos so that the block handed over already carries the new command echo.
    m_adrmaster.settwbdata(Schreibblock);
}

void SpsBereiche::fokusAnfordern(uint16_t feld)
{
    if (feld == m_fokusAlt)
        return;
    // Remembered even if no focus can be given below. The PLC has to send another number, or 0,
    // before the same field can be requested again.
    m_fokusAlt = feld;
    tBildItem *bild = m_zyklus->aktuellesBild();
    if (feld == 0 || !FokusObjekt || !bild)
        return;
    TZeichenblatt &blatt = *bild->blatt;
    for (int i = 0; i < blatt.count(); ++i) {
        auto *objekt = dynamic_cast<TzEditObj *>(blatt.objekt(i));
        if (!objekt || objekt->EingabeFeldNummer != feld)
            continue;
        // A field locked for the user keeps its number but takes no focus.
        if (objekt != FokusObjekt && objekt->bin_eingabeobj()) {
            // The old field gives up the focus before FokusObjekt changes and the new field takes
            // it.
            FokusObjekt->setfocus(false);
            FokusObjekt = objekt;
            objekt->setfocus(true);
        }
        // The first object with the number ends the search, even when it took no focus.
        return;
    }
}

void SpsBereiche::ledBits(uint16_t steuerwort)
{
    // For a terminal type missing from the table both masks stay 0, and the type-dependent bits
    // light nothing.
    uint16_t erster = 0, zweiter = 0;
    for (const TerminalLeds &t : TerminalWerte) {
        if (m_projekt.terminaltyp == QLatin1String(t.typ)) {
            erster = t.erster;
            zweiter = t.zweiter;
        }
    }
    // Each row ties a control bit to the mask it adds to. On a ZEP802, LedAnT1 puts 256 into
    // PLCLEDSetOn and LedBlinkT2 puts 512 into PLCLEDSetFl.
    const struct {
        uint16_t bit;
        uint16_t &ziel;
        uint16_t wert;
    } leds[] = {
        {LedAn1, PLCLEDSetOn, 1},         {LedAn2, PLCLEDSetOn, 2},         {LedAnT1, PLCLEDSetOn, erster},
        {LedAnT2, PLCLEDSetOn, zweiter},  {LedBlink1, PLCLEDSetFl, 1},      {LedBlink2, PLCLEDSetFl, 2},
        {LedBlinkT1, PLCLEDSetFl, erster}, {LedBlinkT2, PLCLEDSetFl, zweiter},
    };
    for (const auto &led : leds) {
        if (steuerwort & led.bit)
            led.ziel |= led.wert;
    }
}

void SpsBereiche::steuerflanken(uint16_t steuerwort)
{
    if (steigend(steuerwort, m_steuerwortAlt, AutoAbmelden))
        automatischAbmelden();
    if (steigend(steuerwort, m_steuerwortAlt, AbmeldezeitNeu))
        m_projekt.Benutzer->TriggerLogoutTicker();
}

void SpsBereiche::automatischAbmelden()
{
    tUserList &benutzer = *m_projekt.Benutzer;
    if (!benutzer.CurrentUser)
        return;
    // Written before the log-off, since the entry needs the name of CurrentUser.
    journal(LaufzeitTexte::T20002, LaufzeitTexte::T20007,
            prozent_text_einsetzen(text(LaufzeitTexte::T10508), benutzer.CurrentUser->Benutzername));
    benutzer.Abmelden();
    // Tells the PLC about the log-off; with no user logged on the register gets 0.
    Benutzerkennung_senden();
    if (m_zyklus->bild_vorhanden(m_projekt.startbild))
        m_zyklus->bildWechseln(m_projekt.startbild);
}

void SpsBereiche::kommandos(const std::array<uint16_t, 22> &block)
{
    const uint16_t befehle = block[Kommandowort] & 0x00FF;
    // The commands that were not set on the last pass. With 0x01 before and 0x05 now, neu is 0x04,
    // so a command held by the PLC runs once.
    const uint16_t neu = befehle & ~m_kommandosAlt;
    m_kommandosAlt = befehle;
    uint16_t &echo = Schreibblock.tasten4;

    if (neu & KommandoHistorieLoeschen) {
        if (m_settings.AccessHistory)
            m_projekt.AlarmHistory->DeleteAll();
    }
    // The echo follows the command bit itself and falls when the PLC takes the command back, even
    // where the settings do not permit the deletion.
    bitSetzen(echo, KommandoHistorieLoeschen, befehle & KommandoHistorieLoeschen);

    // The clock is set once per command; a refusal is journalled and not echoed.
    if (neu & KommandoUhrStellen)
        bitSetzen(echo, KommandoUhrStellen, uhrStellen(block));
    else if (!(befehle & KommandoUhrStellen))
        bitSetzen(echo, KommandoUhrStellen, false);

    // A command bit outside Kommandos is journalled once when it rises and has no other effect.
    for (int bit = 0; bit < 8; ++bit) {
        if ((neu & (1u << bit)) && !(Kommandos & (1u << bit)))
            journal(LaufzeitTexte::T20005, LaufzeitTexte::T20008,
                    prozent_zahl_einsetzen(text(LaufzeitTexte::T20162), 1, 0, bit));
    }

    // While the reset is held, the alarm words are not evaluated; otherwise bits still set in the
    // block would raise the alarms again at once. Once the command falls, alarmbits takes them up
    // again.
    if (befehle & KommandoAlarmReset) {
        if (neu & KommandoAlarmReset) {
            m_projekt.ActiveAlarme->AlarmDisableAll();
            for (int n = 0; n < Alarme; ++n)
                AlarmDisableAll(n);
            alarmpanelSchliessenWennLeer();
        }
        bitSetzen(echo, KommandoAlarmReset, true);
    } else {
        bitSetzen(echo, KommandoAlarmReset, false);
        alarmbits(block);
    }
}

bool SpsBereiche::uhrStellen(const std::array<uint16_t, 22> &block)
{
    // Year and month share a word: 0x2403 gives year 24 and month 3.
    const auto jahr = bcd(uint8_t(block[JahrMonat] >> 8));
    const auto monat = bcd(uint8_t(block[JahrMonat]));
    const auto tag = bcd(uint8_t(block[TagStunde] >> 8));
    const auto stunde = bcd(uint8_t(block[TagStunde]));
    const auto minute = bcd(uint8_t(block[MinuteSekunde] >> 8));
    const auto sekunde = bcd(uint8_t(block[MinuteSekunde]));
    QDate datum;
    QTime zeit;
    if (jahr && monat && tag && stunde && minute && sekunde) {
        // Two-digit years up to 90 belong to 2000, later ones to 1900: 90 is 2090, 91 is 1991.
        datum = QDate(*jahr <= 90 ? 2000 + *jahr : 1900 + *jahr, *monat, *tag);
        zeit = QTime(*stunde, *minute, *sekunde, 0);
    }
    // Catches both kinds of bad input: if one digit was no BCD, date and time are still at their
    // invalid defaults, and a date such as 31 February is invalid as well.
    if (!datum.isValid() || !zeit.isValid()) {
        const QString worte = QStringLiteral("%1 %2 %3")
                                  .arg(block[JahrMonat], 4, 16, QLatin1Char('0'))
                                  .arg(block[TagStunde], 4, 16, QLatin1Char('0'))
                                  .arg(block[MinuteSekunde], 4, 16, QLatin1Char('0'))
                                  .toUpper();
        journal(LaufzeitTexte::T20005, LaufzeitTexte::T20008,
                prozent_text_einsetzen(text(LaufzeitTexte::T20160), worte));
        return false;
    }
    ClockError fehler;
    if (!SystemClock::instance().setLocalTime(QDateTime(datum, zeit), &fehler)) {
        const QString grund = uhrfehler_text(fehler, [this](const LaufzeitText &t) { return text(t); });
        journal(LaufzeitTexte::T20005, LaufzeitTexte::T20008, prozent_text_einsetzen(text(LaufzeitTexte::T20161), grund));
        return false;
    }
    return true;
}

void SpsBereiche::alarmbits(const std::array<uint16_t, 22> &block)
{
    for (int n = 0; n < Alarme; ++n) {
        if (block[size_t(ErstesAlarmwort + n / 16)] & (1u << (n % 16)))
            AlarmEnable(n);
        else
            AlarmDisable(n);
    }
}

// ---------------------------------------------------------------- alarms

bool SpsBereiche::AlarmVorhanden() const
{
    return m_projekt.ActiveAlarme->Count() > 0;
}

void SpsBereiche::AlarmEnable(int AlarmNummer)
{
    // An acknowledgement owed for an occurrence that went is not one of the new.
    if (AlarmNummer >= 0 && AlarmNummer < Alarme && !m_projekt.ActiveAlarme->ExistsActiveAlarmNumber(AlarmNummer))
        m_quittungOffen[size_t(AlarmNummer / 16)] &= uint16_t(~(1u << (AlarmNummer % 16)));
    // The panel is opened only when the list reports the alarm as enabled; an alarm bit that
    // merely stays set must not open it on every pass.
    if (!m_projekt.ActiveAlarme->AlarmEnable(AlarmNummer) || !m_zyklus)
        return;
    m_zyklus->PanelZustand = 1;
    // The picture's sheet is hidden while the alarm panel is up; alarmpanelSchliessenWennLeer
    // shows it again.
    if (tBildItem *bild = m_zyklus->aktuellesBild())
        bild->blatt->setVisible(false);
    m_form.alarmpanelZeigen(true);
}

void SpsBereiche::AlarmDisable(int AlarmNummer)
{
    tActiveAlarmList &liste = *m_projekt.ActiveAlarme;
    if (!liste.ExistsActiveAlarmNumber(AlarmNummer))
        return;
    liste.AlarmDisable(AlarmNummer);
    alarmpanelSchliessenWennLeer();
}

void SpsBereiche::AlarmKillListenIndex(int Index)
{
    tActiveAlarmList &liste = *m_projekt.ActiveAlarme;
    liste.AlarmKillListenIndex(Index);
    alarmpanelSchliessenWennLeer();
    liste.AlarmDraw();
}

void SpsBereiche::alarmpanelSchliessenWennLeer()
{
    // Closes only a panel in state 1, the state AlarmEnable sets; with another state the panel is
    // left as it is.
    if (m_projekt.ActiveAlarme->Count() != 0 || !m_zyklus || m_zyklus->PanelZustand != 1)
        return;
    m_zyklus->PanelZustand = 0;
    if (tBildItem *bild = m_zyklus->aktuellesBild())
        bild->blatt->setVisible(true);
    m_form.alarmpanelZeigen(false);
}

void SpsBereiche::AlarmGetQuittierung(std::array<uint16_t, 15> &bits) const
{
    bits.fill(0);
    // Acknowledged entries still in the list come first. The owed bits added at the end also cover
    // alarms whose entry has already left the list.
    tActiveAlarmList &liste = *m_projekt.ActiveAlarme;
    for (int i = 0; i < liste.Count(); ++i) {
        const tActiveAlarmObj *eintrag = liste.Items(i);
        if (eintrag && eintrag->Quittiert() && eintrag->Nummer() >= 0 && eintrag->Nummer() < Alarme)
            bits[size_t(eintrag->Nummer() / 16)] |= uint16_t(1u << (eintrag->Nummer() % 16));
    }
    for (size_t w = 0; w < bits.size(); ++w)
        bits[w] |= m_quittungOffen[w];
}

void SpsBereiche::quittieren(tActiveAlarmObj &eintrag)
{
    eintrag.setQuittiert(true);
    // Besides the mark on the entry the bit is kept here, so it survives the removal of the entry
    // until the PLC has been served.
    if (eintrag.Nummer() >= 0 && eintrag.Nummer() < Alarme)
        m_quittungOffen[size_t(eintrag.Nummer() / 16)] |= uint16_t(1u << (eintrag.Nummer() % 16));
}

bool SpsBereiche::quittungOffen() const
{
    for (size_t w = 0; w < m_quittungOffen.size(); ++w) {
        // Bits already on their way do not count, otherwise transferblock would queue the block
        // again on each pass.
        if (m_quittungOffen[w] & ~m_quittungUnterwegs[w])
            return true;
    }
    return false;
}

// A queued block has not reached the PLC yet: its bits stay owed until the
// thread served it, and are owed again when an order went with the link.
void SpsBereiche::quittungGesendet(PlcWriteResult ergebnis)
{
    // Without a link nothing changes here: the bits stay owed, and transferblock sends them once
    // orders are accepted again.
    if (ergebnis == PlcWriteResult::NichtVerbunden)
        return;
    // With this result both fields are emptied at once, as there is no order to wait for.
    if (ergebnis == PlcWriteResult::Nothing) {
        m_quittungOffen.fill(0);
        m_quittungUnterwegs.fill(0);
        return;
    }
    // Notes which bits this block carries, together with the count of dropped orders, so that
    // quittungAbgleichen can tell a served order from a lost one.
    m_quittungUnterwegs = m_quittungOffen;
    m_verworfenBeimSenden = m_exchange.health().AuftraegeVerworfen;
}

void SpsBereiche::quittungAbgleichen()
{
    if (std::all_of(m_quittungUnterwegs.begin(), m_quittungUnterwegs.end(), [](uint16_t w) { return w == 0; }))
        return;
    // An order has been dropped since the sending, and it may have been this block. The bits are
    // no longer under way but still owed, so they go out again.
    if (m_exchange.health().AuftraegeVerworfen != m_verworfenBeimSenden) {
        m_quittungUnterwegs.fill(0);
        return;
    }
    const bool unterwegs = m_exchange.deferredOrders() > 0 ||
                           m_exchange.orderPending(WriteOrder::Send, m_projekt.TransWriteAdrHi, m_projekt.TransWriteAdrLo,
                                                   uint16_t(t_wblock::Words));
    if (unterwegs)
        return;
    for (size_t w = 0; w < m_quittungOffen.size(); ++w)
        m_quittungOffen[w] &= uint16_t(~m_quittungUnterwegs[w]);
    m_quittungUnterwegs.fill(0);
}

void SpsBereiche::AlarmQuitierung(int Index)
{
    tActiveAlarmObj *eintrag = m_projekt.ActiveAlarme->Items(Index);
    if (!eintrag)
        return;
    quittieren(*eintrag);
    // An alarm still active stays in the list, marked as acknowledged. Its bit is owed now, so the
    // next transferblock sends it.
    if (eintrag->Aktiv()) {
        m_projekt.ActiveAlarme->AlarmDraw();
        return;
    }
    // The alarm has already gone, so the acknowledgement is sent first and then the entry is
    // removed.
    sofortSenden();
    AlarmKillListenIndex(Index);
}

void SpsBereiche::AlarmSammelQuittierung(const std::array<uint16_t, 15> &SammelQuitierbits)
{
    std::array<uint16_t, 15> quittiert{};
    AlarmGetQuittierung(quittiert);
    tActiveAlarmList &liste = *m_projekt.ActiveAlarme;
    bool markiert = false;
    for (int n = 0; n < Alarme; ++n) {
        const uint16_t maske = uint16_t(1u << (n % 16));
        // Skips alarms that were not asked for and those already acknowledged or still owed, so a
        // repeated request sends nothing new.
        if (!(SammelQuitierbits[size_t(n / 16)] & maske) || (quittiert[size_t(n / 16)] & maske))
            continue;
        // Runs through the whole list without stopping at a match, since several entries may have
        // the same number.
        for (int i = 0; i < liste.Count(); ++i) {
            tActiveAlarmObj *eintrag = liste.Items(i);
            if (eintrag && eintrag->Nummer() == n) {
                quittieren(*eintrag);
                markiert = true;
            }
        }
    }
    if (!markiert)
        return;
    sofortSenden();
    // Goes backwards because each removal moves the later entries down by one; going forwards
    // would skip the entry after it.
    for (int i = liste.Count() - 1; i >= 0; --i) {
        const tActiveAlarmObj *eintrag = liste.Items(i);
        if (eintrag && eintrag->Quittiert() && !eintrag->Aktiv())
            AlarmKillListenIndex(i);
    }
    liste.AlarmDraw();
}

// ---------------------------------------------------------------- block to the PLC

uint16_t SpsBereiche::histstateBits() const
{
    // Low byte for status bits, high byte for the focused field. Field 5 with the sent bit and a
    // large history gives 0x0503.
    uint16_t status = uint16_t(Schreibblock.Histstate & 0x00FF);
    bitSetzen(status, HistorieVoll, m_projekt.AlarmHistory->Count() > HistorieGross);
    const int fokus = m_zyklus ? m_zyklus->FokusFeldNummer : 0;
    return uint16_t(status | (fokus & 0xFF) << 8);
}

void SpsBereiche::transferblock()
{
    // A user number the link could not take goes out once it is back.
    if (m_benutzerkennungOffen && m_exchange.acceptsOrders())
        Benutzerkennung_senden();
    if (!m_projekt.TransWriteEnable || !m_zyklus)
        return;
    quittungAbgleichen();
    // The history-size bit counts as a change at once, like the picture and the focus.
    const uint16_t status = uint16_t(histstateBits() | (m_gesendet ? Gesendet : 0));
    Schreibblock.Histstate = status;
    const bool faellig = swtimer_abgelaufen(m_timer, true);
    // Owed acknowledgements go out as soon as the link takes a block.
    const bool quittung = quittungOffen() && m_exchange.acceptsOrders();
    // Nothing to do as long as the timer has not run out, no acknowledgement waits, and picture,
    // focus and status match the last block. Before the first block m_gesendet is false, so that
    // one always goes on.
    if (!faellig && !quittung && m_gesendet && Schreibblock.bildist == m_zyklus->PLCBildIst && status == m_histstateGesendet) {
        m_adrmaster.trans_gesendet = 0;
        return;
    }
    // 1 means that a block has already gone out since the last pass, for instance through an
    // acknowledgement. That block had the current state, so no second one is queued.
    if (m_adrmaster.trans_gesendet == 0)
        sofortSenden();
    m_adrmaster.trans_gesendet = 0;
}

void SpsBereiche::sofortSenden()
{
    Schreibblock.bildist = m_zyklus ? m_zyklus->PLCBildIst : 0;
    Schreibblock.Histstate = uint16_t(histstateBits() | Gesendet);
    AlarmGetQuittierung(Schreibblock.stoerback);
    // The block must be complete before it is handed over here, and handed over before
    // WriteTransBlock queues it.
    m_adrmaster.settwbdata(Schreibblock);
    m_adrmaster.trans_gesendet = 1;
    quittungGesendet(m_adrmaster.WriteTransBlock());
    m_histstateGesendet = Schreibblock.Histstate;
    m_gesendet = true;
}

// ---------------------------------------------------------------- user register

void SpsBereiche::Benutzerkennung_senden()
{
    const tProjekt &p = m_projekt;
    // An address that does not fit the image is refused before anything is written to it.
    if (!p.BenutzerRueckAktiv || !PlcImage::fits(PlcImage::indexOf(p.BenutzerRueckAdrHi, p.BenutzerRueckAdrLo), 1))
        return;
    const tUserItem *benutzer = p.Benutzer->CurrentUser;
    const uint16_t wert = benutzer ? uint16_t(benutzer->Kennung) : 0;
    // Low byte first: 0x0102 is stored as 02 01.
    uint8_t bytes[2] = {uint8_t(wert), uint8_t(wert >> 8)};
    m_adrmaster.data_send(bytes, p.BenutzerRueckAdrHi, p.BenutzerRueckAdrLo, TR::BenutzerRegWords);
    // If the link is down the number is remembered as open, and transferblock calls this method
    // again later.
    m_benutzerkennungOffen = m_exchange.queue(WriteOrder::Send, p.BenutzerRueckAdrHi, p.BenutzerRueckAdrLo,
                                              TR::BenutzerRegWords) == PlcWriteResult::NichtVerbunden;
    m_form.debugpanelAktualisieren();
}

// ---------------------------------------------------------------- operating-message register

uint16_t SpsBereiche::meldeWort(int wort) const
{
    // The register's words as they lie in the image.
    return m_exchange.readValues(m_projekt.MeldeRegHi, uint16_t(m_projekt.MeldeRegLo + wort), 1, true)[0];
}

// Moves one message through five steps, one step per call, and waits by returning instead of
// blocking: 0 looks for a message and fetches it, 1 waits and journals it, 2 clears the register,
// 3 waits for the clearing, and 4 waits until the image has been read afresh.
void SpsBereiche::meldungsregister_schritt()
{
    tProjekt &p = m_projekt;
    const PlcLinkHealth zustand = m_exchange.health();
    switch (p.MeldeStep) {
    case 0:
        meldungHolen();
        break;
    case 1:
        if (m_exchange.orderPending(WriteOrder::Fetch, p.MeldeRegHi, p.MeldeRegLo, m_meldeWorte))
            break;
        // A fetch that failed leaves old words: ask again.
        if (zustand.AuftraegeVerworfen != m_verworfenVorher) {
            p.MeldeStep = 0;
            break;
        }
        meldungJournalisieren();
        // The message is in the journal from here on. The later steps return to 2 at most, never
        // to 0 before the clearing is through, so it is not entered twice.
        p.MeldeStep = 2;
        break;
    case 2:
        meldungLoeschen();
        break;
    case 3:
        if (m_exchange.orderPending(WriteOrder::Send, p.MeldeRegHi, p.MeldeRegLo, TR::MeldeRegWords))
            break;
        if (zustand.AuftraegeVerworfen != m_verworfenVorher) {
            // The clearing was perhaps lost with the link, so only the clearing is repeated.
            p.MeldeStep = 2;
            break;
        }
        // A read that began before the clearing may still bring the old message back.
        m_durchlaufNach = zustand.Durchlaeufe + 2;
        p.MeldeStep = 4;
        break;
    case 4:
        // If the count stood at 40 when the clearing was served, step 0 comes back at 42.
        if (zustand.Durchlaeufe >= m_durchlaufNach)
            p.MeldeStep = 0;
        break;
    default:
        p.MeldeStep = 0;
        break;
    }
}

void SpsBereiche::meldungHolen()
{
    tProjekt &p = m_projekt;
    // 0 in the first word means that no message is waiting.
    const uint16_t wort0 = meldeWort(0);
    if (wort0 == 0)
        return;
    // A free text gives its length in characters; every character is fetched.
    const int zeichen = wort0 & 0xFF;
    // Two characters share a word, rounded up, plus the first word: 0xFF05 announces 5 characters
    // and needs 1 + 3 = 4 words.
    m_meldeWorte = uint16_t((wort0 & Freitext) == Freitext ? 1 + (zeichen + 1) / 2 : MeldungWorte);
    if (!PlcImage::fits(PlcImage::indexOf(p.MeldeRegHi, p.MeldeRegLo), m_meldeWorte))
        return;
    // Noted before the order is queued, so that a drop at any later moment shows as a difference
    // in step 1.
    m_verworfenVorher = m_exchange.health().AuftraegeVerworfen;
    // Without a link it is asked again in a later cycle.
    if (m_exchange.queue(WriteOrder::Fetch, p.MeldeRegHi, p.MeldeRegLo, m_meldeWorte) == PlcWriteResult::NichtVerbunden)
        return;
    m_form.debugpanelAktualisieren();
    p.MeldeStep = 1;
}

void SpsBereiche::meldungJournalisieren()
{
    const uint16_t wort0 = meldeWort(0);
    // The fetch may have brought a cleared register; nothing is journalled then, and the caller
    // still goes on to the clearing.
    if (wort0 == 0)
        return;
    if ((wort0 & Freitext) == Freitext) {
        const int zeichen = wort0 & 0xFF;
        QString freitext;
        for (int k = 0; k < zeichen; ++k) {
            const uint16_t wort = meldeWort(1 + k / 2);
            // The low byte holds the earlier character: characters 0 and 1 are the low and high
            // byte of word 1, character 2 is the low byte of word 2.
            const uint8_t byte = k % 2 == 0 ? uint8_t(wort) : uint8_t(wort >> 8);
            if (byte != 0)
                freitext += CodePage::windows1252ToUnicode(byte);
        }
        journal(LaufzeitTexte::T20009, LaufzeitTexte::T20008, freitext);
        return;
    }
    std::array<uint32_t, 3> werte{};
    // High word first, from the pairs 4 and 5, 6 and 7, 8 and 9: 0x0001 and 0x0002 give 65538.
    for (int k = 0; k < 3; ++k)
        werte[size_t(k)] = uint32_t(meldeWort(4 + 2 * k)) << 16 | meldeWort(5 + 2 * k);
    QString meldung;
    for (const tMeldungsItem &m : m_projekt.MeldeTexte) {
        if (m.RefWert == wort0) {
            meldung = Meldungsplatzhalter::einsetzen(m.Meldung, werte);
            break;
        }
    }
    if (meldung.isNull())
        meldung = QStringLiteral("Wrong operating message number [") + int_zu_text_breite(wort0, 3) +
                  QStringLiteral("] from PLC received !");
    const uint16_t w1 = meldeWort(1), w2 = meldeWort(2), w3 = meldeWort(3);
    // The words hold hour and minute, second and day, month and year. 0x1430, 0x1507 and 0x0324
    // give 14:30:15 on 07.03.2024. The digits are shown as received, without a check for a valid
    // date.
    const QString zeit = bcdText(uint8_t(w1 >> 8)) + u':' + bcdText(uint8_t(w1)) + u':' + bcdText(uint8_t(w2 >> 8));
    const QString datum =
        bcdText(uint8_t(w2)) + u'.' + bcdText(uint8_t(w3 >> 8)) + QStringLiteral(".20") + bcdText(uint8_t(w3));
    journal(LaufzeitTexte::T20009, LaufzeitTexte::T20008, meldung, datum, zeit);
}

void SpsBereiche::meldungLoeschen()
{
    tProjekt &p = m_projekt;
    const uint8_t null[2] = {0, 0};
    // The image is cleared first, then the order to send the register is queued.
    m_exchange.writeBoth(PlcImage::indexOf(p.MeldeRegHi, p.MeldeRegLo), null, TR::MeldeRegWords);
    m_verworfenVorher = m_exchange.health().AuftraegeVerworfen;
    // Without a link MeldeStep stays at 2, and the next call clears and queues again.
    if (m_exchange.queue(WriteOrder::Send, p.MeldeRegHi, p.MeldeRegLo, TR::MeldeRegWords) == PlcWriteResult::NichtVerbunden)
        return;
    m_form.debugpanelAktualisieren();
    p.MeldeStep = 3;
}

// ---------------------------------------------------------------- texts

void SpsBereiche::journal(const LaufzeitText &art, const LaufzeitText &besitzer, const QString &meldung,
                          const QString &datum, const QString &zeit)
{
    // A null date or time stands for the present one; messages from the PLC pass their own.
    if (m_projekt.BetriebsMeldungen)
        m_projekt.BetriebsMeldungen->insert(datum.isNull() ? datum_text() : datum, zeit.isNull() ? zeit_text() : zeit,
                                            text(art), text(besitzer), meldung);
}

QString SpsBereiche::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

} // namespace qvx::rt
