/*
 * Answers the picture engine's questions and requests by passing them on to the project, the main
 * cycle, the transfer blocks and the main form. The constructor installs the object as the current
 * TBildUmgebung, through which other code such as the soft keys reaches it. The language, load
 * report, variables and main form are set later by pointer, and the main form is also the parent
 * of the keyboard dialog. Messages to the user are written to the journal if there is one, and
 * those about a refused input are shown in a dialog as well.
 */
#include "RTBildUmgebung.h"

#include "HauptformDienste.h"
#include "Hauptzyklus.h"
#include "Ladebericht.h"
#include "LaufzeitText.h"
#include "TBetriebsMeldungen.h"
#include "Transferbloecke.h"
#include "Treibertabelle.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "TzEditObj.h"
#include "udeclare.h"
#include "dialogs/Dialogstapel.h"
#include "dialogs/EigenerDialog.h"
#include "dialogs/TDialog_Keyboard.h"
#include "dialogs/TMessagedialog.h"

#include <QLineEdit>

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
    // Withdraws only itself: if another environment has been installed meanwhile, that one stays
    // in place.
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
    return m_projekt.Benutzer && !m_projekt.Benutzer->OhneBenutzer();
}

// No value means that nobody is logged on, which a caller can thus tell apart from a user whose
// level is 0.
std::optional<int> RTBildUmgebung::angemeldeteEbene() const
{
    if (!m_projekt.Benutzer || !m_projekt.Benutzer->CurrentUser)
        return std::nullopt;
    return m_projekt.Benutzer->CurrentUser->Ebene;
}

std::optional<QString> RTBildUmgebung::angemeldeterName() const
{
    if (!m_projekt.Benutzer || !m_projekt.Benutzer->CurrentUser)
        return std::nullopt;
    return m_projekt.Benutzer->CurrentUser->Benutzername;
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
    m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), this->text(LaufzeitTexte::T20005),
                                        this->text(LaufzeitTexte::T20003), text);
}

// ---------------------------------------------------------------- input objects

QString RTBildUmgebung::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

std::optional<SpsAdresse> RTBildUmgebung::variablenAdresse(int nr) const
{
    // The sign is tested before the cast, since -1 as size_t would be a huge number and no longer
    // recognisable as negative.
    if (nr < 0 || size_t(nr) >= m_projekt.Variablen.size())
        return std::nullopt;
    const tVarItem &v = m_projekt.Variablen[size_t(nr)];
    return SpsAdresse{v.AdrHi, v.AdrLo};
}

int RTBildUmgebung::adressSchreibweise() const
{
    return m_projekt.SPSSteuerungsTyp;
}

void RTBildUmgebung::eingabeJournal(const QString &meldung)
{
    if (m_projekt.BetriebsMeldungen)
        m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), text(LaufzeitTexte::T20004), besitzer(), meldung);
}

QString RTBildUmgebung::besitzer() const
{
    const tUserItem *benutzer = m_projekt.Benutzer ? m_projekt.Benutzer->CurrentUser : nullptr;
    return benutzer ? benutzer->Benutzername : text(LaufzeitTexte::T10001);
}

void RTBildUmgebung::fehlerZeigen(const QString &meldung)
{
    TMessagedialog::zeigen(0, text(LaufzeitTexte::T20005), meldung);
}

void RTBildUmgebung::ohneVerbindung()
{
    const QString meldung = prozent_text_einsetzen(text(LaufzeitTexte::T20139),
                                                   text_trimmen(Treibertabelle::treiber_name(m_projekt.SPSTreiberKennung)));
    if (m_projekt.BetriebsMeldungen)
        m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), text(LaufzeitTexte::T20005), besitzer(), meldung);
    fehlerZeigen(meldung);
}

void RTBildUmgebung::freigabeErbitten(int ebene)
{
    // The log-on is offered only while nobody is logged on. A user whose level does not suffice
    // goes straight to the refusal below.
    if (projektHatBenutzer() && !angemeldeterName())
        laufzeitfunktion(0);
    // Tested after the log-on, so a user who has just logged on with a sufficient level sees no
    // refusal.
    if (!ebeneFreigegeben(ebene))
        fehlerZeigen(text(LaufzeitTexte::T20114));
}

std::optional<QString> RTBildUmgebung::tastaturZeigen(const Tastaturwunsch &wunsch)
{
    EigenerDialog<TDialog_Keyboard> tastatur(m_hauptform);
    tastatur->MinValue = wunsch.MinValue;
    tastatur->MaxValue = wunsch.MaxValue;
    tastatur->Nachkomma = wunsch.Nachkomma;
    tastatur->setKeyboardType(wunsch.numerisch ? kbtNumeric : kbtAlpha);
    tastatur->setPassword(wunsch.passwort);
    // The key callback is copied into the lambda, so the dialog holds its own and does not depend
    // on the request object for it.
    tastatur->OnNumericKeyClick = [taste = wunsch.taste](QObject *, uint16_t key) {
        if (taste)
            taste(key);
    };
    tastatur->Eingabefeld->setText(wunsch.text);
    tastatur->setCaption(wunsch.caption);
    TastaturDialog = tastatur.get();
    // A log-off that locks the field takes its keyboard away, wherever the
    // focus or the picture went meanwhile; typing on it keeps the user
    // logged on.
    tUserList *benutzer = m_projekt.Benutzer.get();
    if (benutzer)
        tastatur->OnTaste = [benutzer] { benutzer->TriggerLogoutTicker(); };
    // The listener refers to the local keyboard and the caller's request, so it must not outlive
    // this call. It closes the keyboard when the field's release test turns false; a request
    // without such a test is left open.
    const int horcher = benutzer ? benutzer->Zuhoeren([&tastatur, &wunsch] {
        if (tastatur && wunsch.freigegeben && !wunsch.freigegeben())
            Dialogstapel::schliessen(tastatur.get());
    }) : 0;
    const bool ok = tastatur->exec() == QDialog::Accepted;
    // Done directly after exec, before the return paths below, so that no later log-on or log-off
    // calls a lambda whose references are dead.
    if (benutzer)
        benutzer->Weghoeren(horcher);
    TastaturDialog = nullptr;
    // The dialog can be gone once exec returns, so the holder is tested before the text is read
    // from it.
    if (!ok || !tastatur)
        return std::nullopt;
    return tastatur->Eingabefeld->text();
}

// ---------------------------------------------------------------- touch keys

void RTBildUmgebung::bildAufrufen(int position)
{
    // The position counts within BilderIdx and is no picture number. It is turned into the picture
    // number first, and that into the index in Bilder; a picture that did not load ends the call.
    if (position < 0 || size_t(position) >= m_projekt.BilderIdx.size())
        return;
    const int nummer = m_projekt.BilderIdx[size_t(position)].Bildnummer;
    const int index = m_zyklus.GetBildObjektIndex(nummer);
    if (index < 0)
        return;
    // The picture's level holds also without users (then the PLC's level counts).
    const tBildItem &bild = *m_projekt.Bilder[size_t(index)];
    if (bild.BildUserAccess && !ebeneFreigegeben(bild.BildUserLevel))
        return;
    m_zyklus.bildWechseln(nummer);
    // The cast gives null when no main form is set or it does not offer this interface; the
    // picture has then changed without a redraw from here.
    if (auto *form = dynamic_cast<HauptformDienste *>(m_hauptform))
        form->hauptformNeuZeichnen();
}

void RTBildUmgebung::laufzeitfunktion(int nummer)
{
    // The function is found by its name at run time, so renaming it in the form breaks this call
    // without a compile error. In the form's own thread Qt runs it directly, and it has finished
    // when this returns.
    if (m_hauptform)
        QMetaObject::invokeMethod(m_hauptform, "Laufzeitfunktion", Q_ARG(int, nummer));
}

} // namespace qvx::rt
