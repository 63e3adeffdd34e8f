#pragma once

class AlarmSeite;
class BenutzerSeite;
class GrafiklistenSeite;
class MeldungenSeite;
class THauptFenster;
class TextlistenSeite;
class VariablenSeite;

// The table pages of the main window besides the pictures: alarms,
// variables, text lists, graphic lists, operating messages and users, each
// on its tab of the window.
class TabellenSeiten {
public:
    explicit TabellenSeiten(THauptFenster &fenster);

    AlarmSeite *alarme;
    VariablenSeite *variablen;
    TextlistenSeite *textlisten;
    GrafiklistenSeite *grafiklisten;
    MeldungenSeite *meldungen;
    BenutzerSeite *benutzer;

    // Every page filled from the open project, or emptied without one.
    void show_projekt();
};
