/*
 * Loads the project in a fixed order: project file, users, pictures, create_varadr, start picture
 * and settings, after which the start picture is activated. projekt_laden drives the order and
 * gives the readers the same project, report and progress display. bilderLaden stores each
 * picture's load result in BilderIdx, and startbildWaehlen chooses from these results. A request
 * to end is looked for after the project file, before each picture and after the picture phase.
 */
#include "ProjektLader.h"

#include "Beendigungssignale.h"
#include "BildDateiLeser.h"
#include "Hauptzyklus.h"
#include "LadeAnzeige.h"
#include "Ladebericht.h"
#include "Paths.h"
#include "ProjektDateiLeser.h"
#include "TBetriebsMeldungen.h"
#include "TSettings.h"
#include "TargetRecords.h"
#include "plotliste.h"
#include "tProjekt.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QFileInfo>

namespace qvx::rt {

ProjektLader::ProjektLader(tProjekt &projekt, tadrmaster &adrmaster, Hauptzyklus &zyklus, TSettings &settings,
                           Ladebericht &bericht, LadeAnzeige *anzeige, QImage *ausgabe)
    : m_projekt(projekt)
    , m_adrmaster(adrmaster)
    , m_zyklus(zyklus)
    , m_settings(settings)
    , m_bericht(bericht)
    , m_anzeige(anzeige)
    , m_ausgabe(ausgabe)
{
}

QString ProjektLader::projektdatei()
{
    return Paths::findNoCase(Paths::runtimeFolder(QStringLiteral("projekt")),
                             TargetRecords::ProjectFile.toString());
}

ProjektLader::Ergebnis ProjektLader::projekt_laden()
{
    const QString pfad = projektdatei();
    if (!QFileInfo(pfad).isFile())
        return Ergebnis::KeineProjektdatei;
    // SpsBereiche::meldungsregister_schritt keeps its place in this field; 0 makes it begin by
    // looking for a new message.
    m_projekt.MeldeStep = 0;
    plotliste_loeschen();
    if (m_anzeige) {
        m_anzeige->fortschrittOn();
        m_anzeige->setminvalue(0);
    }
    ProjektDateiLeser(m_projekt, m_adrmaster, m_bericht, m_anzeige).lesen(pfad);
    if (Beendigungssignale::angefordert())
        return Ergebnis::Abgebrochen;
    m_projekt.Benutzer->LoadUserList();
    for (const QString &fehler : m_projekt.Benutzer->Lesefehler())
        m_bericht.melden(fehler);
    if (const QString grund = m_projekt.Benutzer->Zurueckgehalten(); !grund.isEmpty())
        m_bericht.melden(grund);
    if (const QString schutz = m_projekt.Benutzer->Geschuetzt(); !schutz.isEmpty() && m_projekt.BetriebsMeldungen)
        m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), m_bericht.sprachtext(LaufzeitTexte::T20002),
                                            m_bericht.sprachtext(LaufzeitTexte::T20007), schutz);
    bilderLaden();
    if (Beendigungssignale::angefordert())
        return Ergebnis::Abgebrochen;
    m_adrmaster.create_varadr();
    startbildWaehlen();
    m_projekt.loaded = true;
    // Taken only here because the port values come out of the project that has just been read.
    const ProjektPortwerte portwerte = ProjektPortwerte::aus(m_projekt);
    settings_laden(m_settings, &portwerte);
    m_zyklus.ActivateBild();
    return Ergebnis::Geladen;
}

void ProjektLader::bilderLaden()
{
    BildDateiLeser leser(m_projekt, m_bericht, m_anzeige, m_ausgabe);
    for (tBildIdxItem &eintrag : m_projekt.BilderIdx) {
        if (Beendigungssignale::angefordert())
            return;
        m_zyklus.AktBildNummer = eintrag.Bildnummer;
        // A negative index marks a picture that did not load; startbildWaehlen and the picture
        // calls pass over it.
        eintrag.Index = leser.BildLaden(eintrag.Bildnummer);
    }
}

// Takes the first loaded picture unless the configured start picture is loaded too. With pictures
// 5, 7 and 9 and startbild 7, nummer is first 5, then 7, and the loop ends. If 7 did not load, 5
// stays; if none loaded, nummer stays 0.
void ProjektLader::startbildWaehlen()
{
    int nummer = 0;
    bool gefunden = false;
    for (const tBildIdxItem &eintrag : m_projekt.BilderIdx) {
        if (eintrag.Index < 0)
            continue;
        if (!gefunden || eintrag.Bildnummer == m_projekt.startbild)
            nummer = eintrag.Bildnummer;
        if (eintrag.Bildnummer == m_projekt.startbild)
            break;
        gefunden = true;
    }
    if (!m_zyklus.bild_vorhanden(nummer))
        m_bericht.keineBilder();
    m_zyklus.AktBildNummer = nummer;
    const auto wort = static_cast<uint16_t>(nummer);
    // Shown, requested and previous picture start out equal, so no picture change is pending
    // before the PLC asks for one.
    m_zyklus.PLCBildIst = wort;
    m_zyklus.PLCBildSoll = wort;
    m_zyklus.PLCBildAlt = wort;
}

} // namespace qvx::rt
