#pragma once

#include "LaufzeitText.h"
#include "PlcWriteResult.h"
#include "Transferbloecke.h"
#include "t_wblock.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qvx::rt {

class Hauptzyklus;
class HauptformDienste;
class PlcExchange;
class TzEditObj;
class tActiveAlarmObj;
struct TSettings;
class tProjekt;
class tSprache;
class tadrmaster;

// The fixed PLC areas: the transfer block from the PLC (picture request,
// user level, control bits, alarm bits, clock, commands) with the LED
// register, the transfer block to the PLC, the acknowledgement register, the
// operating-message register and the user register. Main thread only; the
// communication thread serves the orders it queues.
class SpsBereiche : public Transferbloecke {
public:
    // Command bits of word 21's low byte.
    static constexpr uint16_t KommandoHistorieLoeschen = 0x01;
    static constexpr uint16_t KommandoAlarmReset = 0x04;
    static constexpr uint16_t KommandoUhrStellen = 0x08;
    static constexpr uint16_t Kommandos = KommandoHistorieLoeschen | KommandoAlarmReset | KommandoUhrStellen;
    static constexpr int Alarme = 240;
    static constexpr int HistorieGross = 500;

    // `transferblockTimer`: the software timer of 1400 ms.
    SpsBereiche(tProjekt &projekt, tadrmaster &adrmaster, PlcExchange &exchange, HauptformDienste &form,
                const TSettings &settings, int transferblockTimer);
    // The cycle whose picture, picture request and level these areas drive.
    void setZyklus(Hauptzyklus *zyklus) { m_zyklus = zyklus; }
    void setSprache(const tSprache *sprache) { m_sprache = sprache; }

    // ---- Transferbloecke ----
    void Transferblock_bearbeiten() override;
    void transferblock() override;
    void AlarmSammelQuittierung(const std::array<uint16_t, 15> &SammelQuitierbits) override;
    void meldungsregister_schritt() override;
    void Benutzerkennung_senden() override;
    bool AlarmVorhanden() const override;
    uint16_t TransferblockLesen(int wort) const override;

    // ---- alarms ----
    void AlarmEnable(int AlarmNummer);
    void AlarmDisable(int AlarmNummer);
    void AlarmKillListenIndex(int Index);
    // The main form's own per-alarm reset: nothing (the list's AlarmDisableAll does the work).
    void AlarmDisableAll(int AlarmNummer) {}
    // The logged-on user is logged off automatically: journal, nobody to the
    // PLC, the start picture.
    void automatischAbmelden();
    // The acknowledged alarms as bits, with those acknowledged but not yet
    // carried to the PLC by a block the link took (their entries may be gone).
    void AlarmGetQuittierung(std::array<uint16_t, 15> &bits) const;
    // The operator acknowledged list entry `Index`.
    void AlarmQuitierung(int Index);
    // Marks the entry acknowledged; its bit is owed to the PLC until a block
    // the link took carried it, also when the entry leaves the list before.
    void quittieren(tActiveAlarmObj &eintrag);
    // Fills the block's picture, status and acknowledgement words and sends it.
    void sofortSenden();

    // LEDs of the soft keys: on and flashing (the LED timer shows them).
    uint16_t PLCLEDSetOn = 0;
    uint16_t PLCLEDSetFl = 0;
    // The PLC releases the screen-off countdown (control bit 13).
    bool PLCBildschirmFreigabe = false;
    // The block to the PLC; the key handling sets its key bits.
    t_wblock Schreibblock;

private:
    std::array<uint16_t, 22> lesen(uint16_t adrHi, uint16_t adrLo, int worte) const;
    void fokusAnfordern(uint16_t feld);
    void ledBits(uint16_t steuerwort);
    void steuerflanken(uint16_t steuerwort);
    void kommandos(const std::array<uint16_t, 22> &block);
    bool uhrStellen(const std::array<uint16_t, 22> &block);
    void alarmbits(const std::array<uint16_t, 22> &block);
    void alarmpanelSchliessenWennLeer();
    uint16_t histstateBits() const;
    // Owed acknowledgements no block on its way carries.
    bool quittungOffen() const;
    void quittungGesendet(PlcWriteResult ergebnis);
    // Owed bits of a block the thread served are paid.
    void quittungAbgleichen();
    void meldungHolen();
    void meldungJournalisieren();
    void meldungLoeschen();
    uint16_t meldeWort(int wort) const;
    void journal(const LaufzeitText &art, const LaufzeitText &besitzer, const QString &text,
                 const QString &datum = QString(), const QString &zeit = QString());
    QString text(const LaufzeitText &lt) const;

    tProjekt &m_projekt;
    tadrmaster &m_adrmaster;
    PlcExchange &m_exchange;
    HauptformDienste &m_form;
    const TSettings &m_settings;
    const int m_timer;
    Hauptzyklus *m_zyklus = nullptr;
    const tSprache *m_sprache = nullptr;

    std::array<uint16_t, 22> m_block{};  // the block from the PLC as last evaluated
    uint16_t m_steuerwortAlt = 0;
    uint16_t m_fokusAlt = 0;
    uint16_t m_kommandosAlt = 0;  // command bits seen set in the last evaluation
    uint16_t m_histstateGesendet = 0;
    bool m_gesendet = false;  // a block has gone out since the start
    bool m_benutzerkennungOffen = false;  // the link took no user number; sent when it returns
    std::array<uint16_t, 15> m_quittungOffen{};  // acknowledgements no block has carried yet
    std::array<uint16_t, 15> m_quittungUnterwegs{};  // those in the block last queued
    int32_t m_verworfenBeimSenden = 0;  // orders given up by then

    // The message register's orders and what a completed one must wait for.
    uint16_t m_meldeWorte = 0;
    int32_t m_verworfenVorher = 0;
    int32_t m_durchlaufNach = 0;
};

} // namespace qvx::rt
