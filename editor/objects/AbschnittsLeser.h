#pragma once

#include "ProjektLeser.h" // editor/model
#include "SprachText.h"   // editor/model
#include "Zeilenpuffer.h"  // editor/model

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class tBild;
class tGrafikobjekt;
class tObjektGrafikGruppe;
class tProjekt;

// Reads the older sectioned project text (Windows-1252, first line "; ---")
// into a fresh project: "[Name]" headers choose the section, "-" lines are
// its records (key lines in the head, terminal and PLC sections, record
// texts in the others). Damaged records are skipped and listed with their
// line numbers in one report at the end; the loader's own messages are shown
// once each per file.
class AbschnittsLeser {
public:
    // What the progress window shows: the read position of the file's size,
    // and the section being read.
    struct Anzeige {
        std::function<void(qint64 groesse, qint64 position)> fortschritt;
        std::function<void(const QString &text)> abschnitt;
    };

    // Reads the file `pfad` into `projekt` (the project in work). False, with
    // a message, when it cannot be read or gives no terminal type or coupling.
    static bool laden(const QString &pfad, tProjekt &projekt, const Anzeige &anzeige = {});

    // Reads the whole file `text` (its first line must contain "; ---");
    // `pfad` names it in messages and becomes the project's file name.
    AbschnittsLeser(const QByteArray &text, tProjekt &projekt, Anzeige anzeige);
    bool lesen(const QString &pfad);

    // When `zeile` begins with `key`: the text between its first two double
    // quotes (empty without them) replaces it, and true.
    static bool get_headvalue(QString &zeile, QStringView key);

private:
    // A line that is not empty: its first character and the rest, cut after
    // character 5001 (`abschneiden`), and its number from 1.
    struct Zeile {
        char16_t erstes = 0;
        QString inhalt;
        int nummer = 0;
    };
    // The next line that is not empty; nothing at the end of the file.
    std::optional<Zeile> naechsteZeile(bool abschneiden = true);
    // The next naechsteZeile() gives `zeile` again (a group ended by a line
    // of the enclosing picture or section).
    void zurueckgeben(Zeile zeile);
    void abschnittBeginnen(const QString &name);
    void satz(QString inhalt);
    void kopfSatz(QString inhalt);
    void terminalSatz(QString inhalt);
    void steuerungSatz(QString inhalt);
    bool variableSatz(const QString &inhalt);
    bool alarmSatz(const QString &inhalt);
    bool textlistenSatz(const QString &inhalt);
    bool bildSatz(const QString &inhalt);
    bool tasteSatz(const QString &inhalt);
    bool meldungsSatz(const QString &inhalt);
    void objektSatz(const QString &inhalt);
    // A group from its head's fields and the member lines up to "-GroupEnd".
    std::unique_ptr<tObjektGrafikGruppe> load_oldgroup(const QString &felder, int tiefe);
    // An "Object(" record's object, read and recomputed; nullptr when its
    // kind is unknown (shown) or the record is damaged (listed).
    std::unique_ptr<tGrafikobjekt> objektLesen(const QString &inhalt);

    // The loader's own messages, each shown once per file.
    void melden(uint8_t art, const SprachText &meldung);
    // The line read last (or `zeile`) is damaged, of no kind or in the
    // wrong place.
    void fehlerhaft(std::optional<int> zeile = std::nullopt);
    void unbekannt();
    // unbekannt() for a record reader: the line is dealt with.
    bool uebergehen();

    const QByteArray m_text;
    tProjekt &m_projekt;
    Anzeige m_anzeige;
    // The line report (lines skipped, with their numbers).
    ProjektLeser m_bericht;
    qsizetype m_position = 0;
    int m_zeile = 0;
    std::optional<Zeile> m_zurueck;
    Zeilenpuffer m_puffer;
    int m_abschnitt = 0;
    tBild *m_bild = nullptr;
    QSet<const SprachText *> m_gemeldet;
};
