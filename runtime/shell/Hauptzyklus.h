#pragma once

#include "Fehlerpanelregel.h"
#include "LaufzeitText.h"
#include "PlcReadEvent.h"
#include "PlcWriteResult.h"

#include <QString>

#include <cstdint>

namespace qvx::rt {

class HauptformDienste;
class PlcExchange;
struct TSettings;
class Transferbloecke;
class TzObj;
struct Ttaste;
class tBildItem;
class tProjekt;
class tSprache;
class tUserList;
class tadrmaster;

// The runtime's main cycle and picture change, without widgets: every read
// report of the communication thread takes the new PLC values into the shown
// picture and redraws it, then runs the rest of the cycle (input focus,
// acknowledgement register, transfer blocks, the PLC's picture request, the
// message register, the debug panel and the cycle time). Entering a picture
// marks exactly its variables and the fixed PLC areas as read. Main thread only.
class Hauptzyklus {
public:
    Hauptzyklus(tProjekt &projekt, tadrmaster &adrmaster, PlcExchange &exchange, HauptformDienste &form,
                Transferbloecke &transfer, const TSettings &settings);
    // The focused input object belongs to the pictures shown here: cleared.
    ~Hauptzyklus();
    Hauptzyklus(const Hauptzyklus &) = delete;
    Hauptzyklus &operator=(const Hauptzyklus &) = delete;

    // The language texts of journal entries and the error panel; none: the built-in ones.
    void setSprache(const tSprache *sprache) { m_sprache = sprache; }

    // The read event: "#" runs the cycle; every report feeds the error panel.
    void OnRead(const PlcReadEvent &event);
    // Values into the shown picture's objects, then its redraw.
    void daten_holen();
    void _main();
    // Gives the focus to the first visible input object when none holds it
    // and no refused press withdrew it.
    void first_eingabe();
    // Enter / leave the picture AktBildNummer.
    void ActivateBild();
    void DeActivateBild();
    // DeActivateBild, AktBildNummer := nummer, ActivateBild.
    void bildWechseln(int nummer);
    // Fetches the PLC's picture request at once; the cycle that the fetch
    // brings follows it. Returns without waiting.
    void NeueBildnummerholen();

    // Position in tProjekt::Bilder of the first picture with this number; -1
    // when there is none or it could not be loaded.
    int GetBildObjektIndex(int Bildnummer) const;
    bool bild_vorhanden(int bildnummer) const;
    // The shown picture's touch keys are released as when it is left.
    void touchtastenLoesen();
    // A released status key (or one whose picture is left): 0 for a
    // momentary key (the key's state, written when a lost link returns),
    // its present value for a latching one.
    PlcWriteResult statustasteLoesen(const Ttaste &taste);
    // The shown picture; nullptr when AktBildNummer names none.
    tBildItem *aktuellesBild() const;

    int AktBildNummer = 0;
    uint16_t PLCBildIst = 0;
    uint16_t PLCBildSoll = 0xFFFF;
    uint16_t PLCBildAlt = 0xFFFF;
    // The level from the PLC; the lowest until the PLC sends one.
    int PLCEbene = 25;
    int PanelZustand = 0;  // 0 none, 1 active alarms, 2 alarm history, 3 operating messages
    int FokusFeldNummer = 0;
    int Hauptzykluszeit = 0;  // ms between the ends of the last two cycles
    Fehlerpanelregel fehlerpanel;

private:
    void zyklus();
    void fehleranzeige(const PlcReadEvent &event);
    void quittierregister();
    // The PLC's picture request, when no list panel is up and the picture exists.
    void bildwechselDurchSteuerung();
    void werteUebernehmen(TzObj &objekt);
    void lesevariablenMarkieren(TzObj &objekt);
    void variablenFreigeben(TzObj &objekt);
    // A log-off: every picture's objects close what they held open for it.
    void abgemeldet();
    void tastenFreigeben(tBildItem &bild);
    void debugpanelAbgleichen();
    double wert(int32_t variable) const;
    bool istVariable(int32_t variable) const;
    void journal(const LaufzeitText &art, const LaufzeitText &besitzer, const QString &text);
    QString text(const LaufzeitText &lt) const;

    tProjekt &m_projekt;
    tadrmaster &m_adrmaster;
    PlcExchange &m_exchange;
    HauptformDienste &m_form;
    Transferbloecke &m_transfer;
    const TSettings &m_settings;
    const tSprache *m_sprache = nullptr;
    uint64_t m_zyklusende = 0;
    tUserList *m_benutzer = nullptr;  // the user list heard for log-offs
    int m_horcher = 0;
};

} // namespace qvx::rt
