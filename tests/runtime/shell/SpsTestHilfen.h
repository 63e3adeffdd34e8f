#pragma once

// Helpers of the tests of the PLC areas: a PLC memory that the test scripts,
// the runtime's main cycle with its PLC areas over a project whose areas lie
// apart, and recording stand-ins for the alarm list, history and users.

#include "GTCUnit.h"
#include "Hauptzyklus.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "SpsBereiche.h"
#include "TSettings.h"
#include "TzEditObj.h"
#include "tProjekt.h"
#include "tadrmaster.h"

#include <QImage>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace testhilfe {

using namespace qvx::rt;

// The active-alarm list as far as the PLC areas use it: entries with number,
// presence and acknowledgement, and every call recorded.
class AlarmListe : public tActiveAlarmList {
public:
    bool AlarmEnable(int n) override
    {
        gekommen.push_back(n);
        if (ExistsActiveAlarmNumber(n))
            return false;
        if (tActiveAlarmObj *e = finden(n)) {
            e->setAktiv(true);
            e->setQuittiert(false);
        } else {
            eintraege.push_back(eintrag(n, true, false));
        }
        return unterbrechend.count(n) > 0;
    }
    void AlarmDisable(int n) override
    {
        gegangen.push_back(n);
        for (size_t i = 0; i < eintraege.size(); ++i) {
            if (eintraege[i].Nummer() == n && eintraege[i].Aktiv()) {
                eintraege[i].setAktiv(false);
                if (eintraege[i].Quittiert())
                    eintraege.erase(eintraege.begin() + long(i));
                return;
            }
        }
    }
    void AlarmDisableAll() override
    {
        ++alleGegangen;
        std::erase_if(eintraege, [](const tActiveAlarmObj &e) { return e.Aktiv(); });
    }
    void AlarmKillListenIndex(int i) override
    {
        entfernt.push_back(i);
        if (i >= 0 && i < Count())
            eintraege.erase(eintraege.begin() + i);
    }
    bool ExistsActiveAlarmNumber(int n) const override
    {
        return std::any_of(eintraege.begin(), eintraege.end(),
                           [n](const tActiveAlarmObj &e) { return e.Nummer() == n && e.Aktiv(); });
    }
    int Count() const override { return int(eintraege.size()); }
    tActiveAlarmObj *Items(int i) override { return i >= 0 && i < Count() ? &eintraege[size_t(i)] : nullptr; }
    void AlarmDraw() override { ++gezeichnet; }

    static tActiveAlarmObj eintrag(int n, bool aktiv, bool quittiert)
    {
        tActiveAlarmObj e;
        e.setNummer(n);
        e.setAktiv(aktiv);
        e.setQuittiert(quittiert);
        return e;
    }
    tActiveAlarmObj *finden(int n)
    {
        for (tActiveAlarmObj &e : eintraege) {
            if (e.Nummer() == n)
                return &e;
        }
        return nullptr;
    }
    std::vector<int> nummern() const
    {
        std::vector<int> n;
        for (const tActiveAlarmObj &e : eintraege)
            n.push_back(e.Nummer());
        return n;
    }
    void vergessen() { gekommen.clear(), gegangen.clear(), entfernt.clear(); }

    std::vector<tActiveAlarmObj> eintraege;
    std::set<int> unterbrechend;
    std::vector<int> gekommen, gegangen, entfernt;
    int alleGegangen = 0;
    int gezeichnet = 0;
};

class Historie : public TAlarmHistory {
public:
    int Count() const override { return anzahl; }
    void DeleteAll() override { ++geloescht; }
    int anzahl = 0;
    int geloescht = 0;
};

class Benutzerliste : public tUserList {
public:
    void TriggerLogoutTicker() override { ++abmeldezeitNeu; }
    int abmeldezeitNeu = 0;
};

// A PLC's word memory, safe from any thread: words by value (high byte first
// on the wire, as the drivers keep them in the images).
class SpsSpeicher {
public:
    void setzen(int index, uint16_t wert)
    {
        std::lock_guard lock(m_mutex);
        m_speicher.setValue(index, wert, false);
    }
    uint16_t wert(int index) const
    {
        std::lock_guard lock(m_mutex);
        return m_speicher.value(index, false);
    }
    // The PLC's words into the read image / words of the write image into the PLC.
    void lesen(PlcExchange &exchange, int index, int worte) const
    {
        std::vector<uint8_t> bytes(size_t(worte) * 2);
        {
            std::lock_guard lock(m_mutex);
            m_speicher.readBytes(index, bytes.data(), worte);
        }
        exchange.storeRead(index, bytes.data(), worte);
    }
    void schreiben(PlcExchange &exchange, int index, int worte)
    {
        std::vector<uint8_t> bytes(size_t(worte) * 2);
        exchange.readWriteImage(index, bytes.data(), worte);
        std::lock_guard lock(m_mutex);
        m_speicher.writeBytes(index, bytes.data(), worte);
    }

private:
    mutable std::mutex m_mutex;
    PlcImage m_speicher;
};

// Where the areas lie: block from the PLC at 1,0; to the PLC at 2,0;
// acknowledgement 3,0; LEDs 4,0; messages 5,0; user 6,0.
constexpr int Lesen = 256, Schreiben = 512, Quittung = 768, Leds = 1024, Melden = 1280, Benutzer = 1536;

// The 1400 ms timer of the block to the PLC, taken once for all tests.
inline int transferTimer()
{
    static const int nummer = swtimer_anlegen();
    return nummer;
}

// A project with the PLC areas, pictures 1 (start), 2 and 3, the main cycle and its areas.
class Bereiche {
public:
    Bereiche()
    {
        projekt.BetriebsMeldungen = std::make_unique<Journal>();
        projekt.ActiveAlarme = std::make_unique<AlarmListe>();
        projekt.AlarmHistory = std::make_unique<Historie>();
        projekt.Benutzer = std::make_unique<Benutzerliste>();
        projekt.loaded = true;
        projekt.startbild = 1;
        auto bereich = [](bool &an, uint16_t &hi, uint16_t &lo, uint16_t adrHi) { an = true, hi = adrHi, lo = 0; };
        bereich(projekt.TransReadEnable, projekt.TransReadAdrHi, projekt.TransReadAdrLo, 1);
        bereich(projekt.TransWriteEnable, projekt.TransWriteAdrHi, projekt.TransWriteAdrLo, 2);
        bereich(projekt.QBitsReadEnable, projekt.QBitsReadAdrHi, projekt.QBitsReadAdrLo, 3);
        bereich(projekt.LEDRegEnable, projekt.LEDRegAdrHi, projekt.LEDRegAdrLo, 4);
        bereich(projekt.MeldungenAktiv, projekt.MeldeRegHi, projekt.MeldeRegLo, 5);
        bereich(projekt.BenutzerRueckAktiv, projekt.BenutzerRueckAdrHi, projekt.BenutzerRueckAdrLo, 6);
        master.insert_area(1, 0, 22, true);
        master.insert_area(3, 0, 15, true);
        master.insert_area(4, 0, 2, true);
        master.insert_area(5, 0, 1, true);
        master.create_varadr();
        for (uint16_t nr : {1, 2, 3})
            bild(nr);
        swtimer_setzen(transferTimer(), 1400);
        bereiche.setZyklus(&zyklus);
        zyklus.AktBildNummer = 1;
        zyklus.ActivateBild();
    }
    ~Bereiche() { FokusObjekt = nullptr; }

    TZeichenblatt &bild(uint16_t nummer)
    {
        auto b = std::make_unique<tBildItem>();
        b->Bildnummer = nummer;
        b->blatt = std::make_unique<TZeichenblatt>();
        b->blatt->setWidth(32);
        b->blatt->setHeight(24);
        b->blatt->setPaintbox(&ausgabe);
        projekt.BilderIdx.push_back({nummer, int(projekt.Bilder.size())});
        projekt.Bilder.push_back(std::move(b));
        return *projekt.Bilder.back()->blatt;
    }
    TZeichenblatt &blatt(uint16_t nummer) { return *projekt.Bilder[size_t(zyklus.GetBildObjektIndex(nummer))]->blatt; }

    AlarmListe &alarme() { return static_cast<AlarmListe &>(*projekt.ActiveAlarme); }
    Historie &historie() { return static_cast<Historie &>(*projekt.AlarmHistory); }
    Benutzerliste &benutzer() { return static_cast<Benutzerliste &>(*projekt.Benutzer); }
    Journal &journal() { return static_cast<Journal &>(*projekt.BetriebsMeldungen); }

    // A word of the PLC's block to the panel.
    void plcWort(int wort, uint16_t wert) { plc.setzen(Lesen + wort, wert); }
    // A word of the panel's block to the PLC as it went out.
    uint16_t anSps(int wort) const { return plc.wert(Schreiben + wort); }

    // What the communication thread does between two cycles: serves every
    // order of the ring (or gives each up) and reads the fixed areas.
    void bedienen(bool gelingt = true)
    {
        while (auto next = exchange.nextOrder()) {
            const WriteOrder &o = next->order;
            const int index = PlcImage::indexOf(o.AdrHi, o.AdrLo);
            if (!gelingt) {
                exchange.orderFailed(next->position);
                continue;
            }
            if (o.Art == WriteOrder::Send) {
                exchange.copyWriteToRead(index, o.Anzahl);
                plc.schreiben(exchange, index, o.Anzahl);
                ++gesendet[index];
            } else {
                plc.lesen(exchange, index, o.Anzahl);
            }
            exchange.orderServed(next->position);
        }
    }
    void durchlauf()
    {
        for (auto [index, worte] : {std::pair{Lesen, 22}, {Quittung, 15}, {Leds, 2}, {Melden, 1}})
            plc.lesen(exchange, index, worte);
        exchange.updateHealth([](PlcLinkHealth &h) { ++h.Durchlaeufe; });
    }
    // One main cycle on fresh PLC words; the orders it queued are served after it.
    void zyklusLaufen(int mal = 1, bool gelingt = true)
    {
        for (int i = 0; i < mal; ++i) {
            bedienen(gelingt);
            durchlauf();
            zyklus.PLCBildIst = uint16_t(zyklus.PanelZustand != 0 ? 0 : zyklus.AktBildNummer);
            zyklus._main();
            bedienen(gelingt);
        }
    }

    SpsSpeicher plc;
    std::map<int, int> gesendet;  // send orders by word index
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    Hauptform form;
    SpsBereiche bereiche{projekt, master, exchange, form, settings, transferTimer()};
    Hauptzyklus zyklus{projekt, master, exchange, form, bereiche, settings};
    QImage ausgabe{32, 24, QImage::Format_RGB32};
};

} // namespace testhilfe
