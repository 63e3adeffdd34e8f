#pragma once

#include "TBildUmgebung.h"

#include <cstdint>

class QWidget;

namespace qvx::rt {

class Hauptzyklus;
class Ladebericht;
class Transferbloecke;
class tProjekt;
class tSprache;

// What the picture engine asks of the running program, answered from the
// main cycle, the transfer blocks, the blink signal and the project. Reports
// go into the load report while the project loads, else into the journal.
// Installed for its lifetime.
class RTBildUmgebung : public TBildUmgebung {
public:
    RTBildUmgebung(tProjekt &projekt, Hauptzyklus &zyklus, Transferbloecke &transfer, const uint16_t &signal500ms);
    ~RTBildUmgebung() override;

    void setSprache(const tSprache *sprache) { m_sprache = sprache; }
    // The report of the load under way; nullptr when loading has ended.
    void setLadebericht(Ladebericht *bericht) { m_bericht = bericht; }

    int _500msSignal() const override { return m_signal500ms; }
    bool AlarmVorhanden() const override;
    uint16_t TransferblockLesen(int wort) const override;
    int aktuelleBildnummer() const override;
    bool projektHatBenutzer() const override;
    std::optional<int> angemeldeteEbene() const override;
    std::optional<QString> angemeldeterName() const override;
    int plcEbene() const override;
    void melden(const QString &text) override;

    // ---- Input objects ----
    // The address master that input objects write through; the main form
    // that owns their on-screen keyboard.
    void setVariablen(VariableAccess *variablen) { m_variablen = variablen; }
    void setHauptform(QWidget *hauptform) { m_hauptform = hauptform; }
    QString text(const LaufzeitText &lt) const override;
    VariableAccess *variablen() const override { return m_variablen; }
    std::optional<SpsAdresse> variablenAdresse(int nr) const override;
    int adressSchreibweise() const override;
    void eingabeJournal(const QString &meldung) override;
    void fehlerZeigen(const QString &meldung) override;
    void ohneVerbindung() override;
    // The log-on is the main form's runtime function 0.
    void freigabeErbitten(int ebene) override;
    std::optional<QString> tastaturZeigen(const Tastaturwunsch &wunsch) override;

    // ---- Touch keys ----
    void bildAufrufen(int position) override;
    // The main form's runtime-function entry.
    void laufzeitfunktion(int nummer) override;

private:
    // The logged-on user's name, or the text for "user".
    QString besitzer() const;

    tProjekt &m_projekt;
    Hauptzyklus &m_zyklus;
    Transferbloecke &m_transfer;
    const uint16_t &m_signal500ms;
    const tSprache *m_sprache = nullptr;
    Ladebericht *m_bericht = nullptr;
    VariableAccess *m_variablen = nullptr;
    QWidget *m_hauptform = nullptr;
};

} // namespace qvx::rt
