#include "RTBildUmgebung.h"

#include "Hauptzyklus.h"
#include "Ladebericht.h"
#include "LaufzeitText.h"
#include "TBetriebsMeldungen.h"
#include "Transferbloecke.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "udeclare.h"

namespace qvx::rt {

RTBildUmgebung::RTBildUmgebung(tProjekt &projekt, Hauptzyklus &zyklus, Transferbloecke &transfer,
                               const uint16_t &signal500ms)
    : m_projekt(projekt)
    , m_zyklus(zyklus)
    , m_transfer(transfer)
    , m_signal500ms(signal500ms)
{
    TBildUmgebung::installieren(this);
}

RTBildUmgebung::~RTBildUmgebung()
{
    if (&TBildUmgebung::aktuell() == this)
        TBildUmgebung::installieren(nullptr);
}

bool RTBildUmgebung::AlarmVorhanden() const
{
    return m_transfer.AlarmVorhanden();
}

uint16_t RTBildUmgebung::TransferblockLesen(int wort) const
{
    return m_transfer.TransferblockLesen(wort);
}

int RTBildUmgebung::aktuelleBildnummer() const
{
    return m_zyklus.AktBildNummer;
}

bool RTBildUmgebung::projektHatBenutzer() const
{
    return m_projekt.Benutzer && m_projekt.Benutzer->Count() > 0;
}

std::optional<int> RTBildUmgebung::angemeldeteEbene() const
{
    if (!m_projekt.Benutzer || !m_projekt.Benutzer->CurrentUser)
        return std::nullopt;
    return m_projekt.Benutzer->CurrentUser->Ebene;
}

int RTBildUmgebung::plcEbene() const
{
    return m_zyklus.PLCEbene;
}

void RTBildUmgebung::melden(const QString &text)
{
    if (m_bericht) {
        m_bericht->melden(text);
        return;
    }
    if (!m_projekt.BetriebsMeldungen)
        return;
    auto gt = [this](const LaufzeitText &lt) { return m_sprache ? m_sprache->GT(lt) : lt.standardText(); };
    m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), gt(LaufzeitTexte::T20005),
                                        gt(LaufzeitTexte::T20003), text);
}

} // namespace qvx::rt
