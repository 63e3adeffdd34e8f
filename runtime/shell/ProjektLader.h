#pragma once

#include <QString>

class QImage;

namespace qvx::rt {

class Hauptzyklus;
class LadeAnzeige;
class Ladebericht;
struct TSettings;
class tProjekt;
class tadrmaster;

// Loads the whole target image at start-up: the project file, the users, every
// picture file; then chooses the start picture, reads the settings again
// (with the project's port values) and enters the start picture.
class ProjektLader {
public:
    enum class Ergebnis {
        Geladen,            // loaded; problems, if any, are in the report
        KeineProjektdatei,  // there is no project file: the runtime cannot start
        Abgebrochen         // asked to end while loading: the rest is left, nothing reported
    };

    ProjektLader(tProjekt &projekt, tadrmaster &adrmaster, Hauptzyklus &zyklus, TSettings &settings,
                 Ladebericht &bericht, LadeAnzeige *anzeige = nullptr, QImage *ausgabe = nullptr);

    Ergebnis projekt_laden();

    // "PROJECT.RUN" in the runtime's project folder, in the case found on disk.
    static QString projektdatei();

private:
    void bilderLaden();
    void startbildWaehlen();

    tProjekt &m_projekt;
    tadrmaster &m_adrmaster;
    Hauptzyklus &m_zyklus;
    TSettings &m_settings;
    Ladebericht &m_bericht;
    LadeAnzeige *m_anzeige;
    QImage *m_ausgabe;
};

} // namespace qvx::rt
