#pragma once

#include "tDymFile.h" // editor/model

#include <QByteArray>
#include <QString>

#include <functional>

class tBild;
class tProjekt;

// Where the binary import stands: the whole import from `min` to `max` at
// `position`, the current part from `teilmin` to `teilmax` at `teilposition`.
struct ImportFortschritt {
    qint64 min = 0;
    qint64 max = 0;
    qint64 position = 0;
    QString teiltext;
    QString kopftext;
    qint64 teilposition = 0;
    qint64 teilmax = 0;
    qint64 teilmin = 0;
};

// Import of the predecessor's binary project (".PRJ"): a channel file with
// the head (channel 0), the pictures (2), the alarms (4) and the variables
// (5); each picture's objects lie in a binary picture file in the same
// folder. Reads into a fresh project that is not the open one; warnings and
// errors go to show_msginfo. The project's `filename` stays empty.
class AltProjektImport {
public:
    using Fortschritt = std::function<void(const ImportFortschritt &)>;

    static constexpr int KanalKopf = 0;
    static constexpr int KanalBilder = 2;
    static constexpr int KanalAlarme = 4;
    static constexpr int KanalVariablen = 5;

    // Fills the fresh `projekt`; false, after a message, when the file could
    // not be opened or is no channel file with a head (nothing is read then).
    static bool lesen(const QString &pfad, tProjekt &projekt, const Fortschritt &fortschritt = {});
    // The open-error number (1 to 8) of the channel-file reader's `code` for
    // `pfad`; 0 for a failure of another kind.
    static int oeffnungsfehler(uint16_t code, const QString &pfad);

private:
    AltProjektImport(const QString &pfad, tProjekt &projekt, const Fortschritt &fortschritt);
    ~AltProjektImport();

    bool oeffnen();
    void kopfLesen();
    void zielgeraeteWaehlen(const QByteArray &kopf);
    void alarmeLesen();
    void variablenLesen();
    void bilderLesen();
    void bildLesen(tBild &bild, const QByteArray &satz);
    void bilddateiLesen(tBild &bild, const QString &datei);
    void bildnummernVergeben();
    // The number of whole records of the channel the file holds; a shorter
    // file marks the import cut off.
    int32_t saetze(int kanal);
    // Record `nummer` of the channel, at least `mindestens` bytes, zeros
    // where the file has none.
    QByteArray satz(int kanal, int32_t nummer, int mindestens);
    void melden(qint64 position, const QString &teiltext, qint64 teil, qint64 teilmax);

    QString m_pfad;
    QString m_ordner;
    Fortschritt m_fortschritt;
    tDymFile m_datei;
    tProjekt &m_projekt;
    qint64 m_dateigroesse = 0;
    qint64 m_gesamt = 0;
    int32_t m_alarme = 0;
    int32_t m_variablen = 0;
    int32_t m_bilder = 0;
    bool m_abgeschnitten = false;
};
