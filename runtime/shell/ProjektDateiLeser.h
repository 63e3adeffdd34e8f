#pragma once

#include "Zieldatei.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qvx::rt {

class LadeAnzeige;
class Ladebericht;
class TFeldLeser;
class tProjekt;
class tadrmaster;

// Reads the target project file "PROJECT.RUN" into the runtime project and
// the address master: terminal, project settings, coupling, variables and
// fixed PLC areas, operating messages, alarms, text and graphic lists, user
// settings and the list of pictures. A record counts only at the start of
// its line; damaged and unknown records are reported and skipped. A list
// whose end line is missing ends at the next record that is not one of its
// items (or at the end of the file).
class ProjektDateiLeser {
public:
    ProjektDateiLeser(tProjekt &projekt, tadrmaster &adrmaster, Ladebericht &bericht, LadeAnzeige *anzeige = nullptr);

    // False when the file cannot be opened (reported).
    bool lesen(const QString &pfad);
    // Records recognised in the last read.
    int saetze() const { return m_saetze; }

    // Appends an operating-message text (at most 200 characters).
    static void MeldungInsertVonProjekt(tProjekt &projekt, uint16_t nummer, const QString &text);

private:
    void satz(QString zeile);
    bool listensatz(QString zeile);
    bool einfacherSatz(QString &zeile);
    void startbild(TFeldLeser &f);
    void terminal(TFeldLeser &f);
    void projektSettings(TFeldLeser &f);
    void steuerung(TFeldLeser &f);
    void variable(TFeldLeser &f);
    void meldeSettings(TFeldLeser &f);
    void meldung(TFeldLeser &f);
    void alarmSettings(TFeldLeser &f);
    void benutzerSettings(TFeldLeser &f);
    void picture(TFeldLeser &f);
    void textliste(TFeldLeser &f);
    void grafikliste(TFeldLeser &f);
    // Reads the lines of an open list up to its end line; `item` takes each item line.
    template <class Item>
    void listeLesen(QStringView itemTag, QStringView endTag, Item &&item);
    void pruefen(const TFeldLeser &f, QStringView tag);
    void melden(const QString &was);

    tProjekt &m_projekt;
    tadrmaster &m_adrmaster;
    Ladebericht &m_bericht;
    Zieldatei m_datei;
    int m_saetze = 0;
    bool m_sortiert = false;
};

} // namespace qvx::rt
