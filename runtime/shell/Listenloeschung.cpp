/*
 * Acknowledges all alarms, and clears the history or the journal after a question to the operator.
 * Acknowledging goes on after the call returns: alarmeQuittieren() sends, the timer repeats
 * auftragPruefen() until the write order is no longer pending or the tries run out, and
 * gegangeneEntfernen() then takes out the alarms that are no longer active. The two deletions go
 * ahead only when nachfragen() returns true.
 */
#include "Listenloeschung.h"

#include "ListenPanels.h"
#include "PlcExchange.h"
#include "SpsBereiche.h"
#include "TAlarmHistory.h"
#include "TBetriebsMeldungen.h"
#include "TRTMain.h"
#include "dialogs/DialogKontext.h"
#include "dialogs/EigenerDialog.h"
#include "dialogs/TLogon.h"
#include "dialogs/TMessagedialog.h"
#include "tActiveAlarmList.h"
#include "tActiveAlarmObj.h"
#include "tProjekt.h"
#include "tUserList.h"

#include <QScopeGuard>

namespace qvx::rt {

namespace {
constexpr int Takt = 10;          // ms
constexpr int HoechstVersuche = 100;
constexpr int Ja = 6;
} // namespace

Listenloeschung::Listenloeschung(TRTMain &form)
    : m_form(form)
    , m_journal(*form.projekt(), form.sprache())
{
    m_warten.setInterval(Takt);
    connect(&m_warten, &QTimer::timeout, this, &Listenloeschung::auftragPruefen);
}

void Listenloeschung::alarmeQuittieren()
{
    tActiveAlarmList &liste = *m_form.projekt()->ActiveAlarme;
    for (int i = 0; i < liste.Count(); ++i) {
        if (tActiveAlarmObj *eintrag = liste.Items(i); eintrag && !eintrag->Quittiert())
            m_form.bereiche()->quittieren(*eintrag);
    }
    m_form.bereiche()->sofortSenden();
    m_versuche = 0;
    // Started before the first check, because auftragPruefen() stops the timer when no order is
    // pending; the other way round it would go on ticking.
    m_warten.start();
    auftragPruefen();
}

void Listenloeschung::auftragPruefen()
{
    const tProjekt &p = *m_form.projekt();
    const bool offen = p.TransWriteEnable && m_form.exchange().orderPending(WriteOrder::Send, p.TransWriteAdrHi,
                                                                            p.TransWriteAdrLo, t_wblock::Words);
    // The first check comes without delay, so the 100th, which gives up waiting, follows after 99
    // ticks of 10 ms, about one second.
    if (offen && ++m_versuche < HoechstVersuche)
        return;
    m_warten.stop();
    gegangeneEntfernen();
}

void Listenloeschung::gegangeneEntfernen()
{
    tActiveAlarmList &liste = *m_form.projekt()->ActiveAlarme;
    // Runs backwards, so that a removal shifts only entries already checked.
    for (int i = liste.Count() - 1; i >= 0; --i) {
        const tActiveAlarmObj *eintrag = liste.Items(i);
        if (eintrag && !eintrag->Aktiv())
            m_form.bereiche()->AlarmKillListenIndex(i);
    }
    m_form.panels()->AlarmDraw();
}

bool Listenloeschung::nachfragen(const LaufzeitText &frage)
{
    m_form.DialogOffen = true;
    // Resets the flag on every way out, the early return included.
    const auto zu = qScopeGuard([this] { m_form.DialogOffen = false; });
    tUserList &benutzer = *m_form.projekt()->Benutzer;
    const auto erlaubt = [&benutzer] { return benutzer.OhneBenutzer() || benutzer.CurrentUser; };
    if (!erlaubt())
        EigenerDialog<TLogon>(m_form.dialogKontext())->exec();
    if (!erlaubt())
        return false;
    const QString text = m_journal.text(frage) + QLatin1Char('\n') + m_journal.text(LaufzeitTexte::T10812);
    // The question is the logged-on user's: a log-off takes it away, and a
    // "Ja" under another log-on deletes nothing.
    const uint64_t anmeldung = benutzer.Anmeldung();
    const bool ja = TMessagedialog::zeigen(1, m_journal.text(LaufzeitTexte::T5008), text, &benutzer) == Ja;
    // The log-on can change while the question is open, so the permission is checked again.
    return ja && erlaubt() && benutzer.Anmeldung() == anmeldung;
}

void Listenloeschung::historieLoeschen()
{
    if (!nachfragen(LaufzeitTexte::T10811))
        return;
    m_form.projekt()->AlarmHistory->DeleteAll();
    m_journal.eintragen(m_journal.text(LaufzeitTexte::T10813));
    m_form.panels()->SetAlarmMessage();
}

void Listenloeschung::meldungenLoeschen()
{
    if (!nachfragen(LaufzeitTexte::T10814))
        return;
    m_form.projekt()->BetriebsMeldungen->DeleteAll();
    // Comes after DeleteAll(), which would otherwise delete an entry in the same journal along
    // with the rest.
    m_journal.eintragen(m_journal.text(LaufzeitTexte::T10815));
    m_form.panels()->ShowMeldungPanel();
}

} // namespace qvx::rt
