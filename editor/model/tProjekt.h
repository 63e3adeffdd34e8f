#pragma once

#include "tGrundObjekt.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class GrafikBezug;
class ProjektLeser;
class tAlarm;
class tBMPListe;
class tBenutzer;
class tBildBasis;
class tGrafikliste;
class tKopf;
class tMeldung;
class tSteuerung;
class tTaste;
class tTerminal;
class tTextliste;
class tVariable;

// The open project: it owns its head and one list per record kind, and refers
// to its terminal type and coupling, which belong to the workspace. It writes
// and reads the project text ("{V7}"), checks itself for the target and keeps
// the list of the bitmap files its pictures use.
class tProjekt : public tGrundObjekt {
public:
    tProjekt();
    ~tProjekt() override;
    tProjekt(const tProjekt &) = delete;
    tProjekt &operator=(const tProjekt &) = delete;

    std::unique_ptr<tKopf> Kopfdaten;
    tTerminal *Plattform = nullptr;   // not owned
    tSteuerung *Steuerung = nullptr;  // not owned
    std::vector<std::unique_ptr<tVariable>> variablen;
    std::vector<std::unique_ptr<tAlarm>> alarme;
    int16_t AlarmBitSort = 0;         // 0 newest, 1 oldest, 2 lowest number on top
    bool MelungenAktiv = false;
    uint32_t MeldeRegister = 0;
    std::vector<std::unique_ptr<tMeldung>> meldungen;
    std::vector<std::unique_ptr<tBenutzer>> Benutzer;
    bool BR_Aktive = false;
    int32_t Benutzerregister = 0;
    bool BL_Aktive = false;
    QString BL_Ablage;
    int32_t BL_Groesse = 2000;
    bool TransReadEnable = true;
    int32_t TransReadAdr = 0;         // 22 words from the PLC
    bool transWriteenable = true;
    int32_t TransWriteAdr = 0;        // 21 words to the PLC
    bool QBitsReadEnable = false;
    int32_t QBitsReadAdr = 0;         // 15 words
    bool LEDRegEnable = true;
    int32_t LEDRegAdr = 0;            // 2 words
    bool Portsettingsfixed = true;
    std::vector<std::unique_ptr<tTaste>> tasten; // project-wide keys
    bool tranfernumtasten = false;
    std::vector<std::unique_ptr<tTextliste>> TextListen;
    std::vector<std::unique_ptr<tBildBasis>> Bilder;
    std::vector<std::unique_ptr<tBMPListe>> BMPListe;
    QString BMPVerzeichnis;           // the project file's name without extension
    std::vector<std::unique_ptr<tGrafikliste>> Grafiklisten;
    QString filename;
    bool veraendert = true;
    // Tells this project object from every other of the program run (one
    // made later may sit at the same address); never saved.
    const uint64_t Kennung;

    // Word counts of the PLC areas.
    static constexpr int TransReadWorte = 22;
    static constexpr int TransWriteWorte = 21;
    static constexpr int QBitsWorte = 15;
    static constexpr int LEDWorte = 2;
    static constexpr int MeldeWorte = 10;   // a numbered message: number, time, date, three values
    static constexpr int BenutzerWorte = 1;

    // The whole project text, line by line; then veraendert is false.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // Reads the lines after the first ("{V7}") into this fresh project. A
    // damaged or unknown line is skipped and reported (one message at the
    // end, with line numbers); the rest loads. Then `filename` is StIn and
    // veraendert false. False when a line was skipped.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // Reads one record line of a kind and pulls its further lines from
    // `leser`; false when the record was damaged (it is then reported).
    using Satzleser = std::function<bool(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)>;
    // Record kinds of the libraries above this one (pictures) join the reader
    // here: lines beginning with `tag` go to `leser` (a later call for the
    // same tag replaces the earlier).
    static void satzartAnmelden(const QString &tag, Satzleser leser);

    // Warns of fixed PLC areas in use that share a word (Steuerungsbereiche), then
    // checks variables, alarms, graphic lists, text lists, messages, users,
    // pictures and, when there are any, the project-wide keys in turn and
    // stops at the first record that fails.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // The target image into the folder "download.$$$" of the program folder
    // (ZielSchreiber); SaveProc is not used. A file that could not be written
    // leaves Zielfehler set.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Why the last target image is not complete; empty after success.
    QString Zielfehler;
    // One message per object whose target picture would not fit the
    // terminal's screen (ZielSchreiber::zuGross), gathered while the
    // pictures are written; any of them stops the target image.
    QStringList ZuGrosseBilder;

    // Registers one use of a bitmap file at a size and returns the target
    // number its user keeps (0 when all numbers are taken).
    int32_t InsertBMP(const QString &BmpName, int32_t dX, int32_t dY, int32_t HCDNummer);
    // Drops one use of a number.
    void RemoveBMP(int32_t HCDNummer);
    // Makes the bitmap list anew from its users: the bitmap objects of all
    // pictures and the entries of the graphic lists, those with a number
    // first so that they keep it; the list is in the order of the numbers.
    void check_for_bmps();
    // Makes every relative picture path of the bitmap users (and of the
    // objects the undo steps hold) absolute (from the project's present
    // folder) and the bitmap list anew, so that the
    // pictures are still found when `filename` changes; the next save
    // copies them into the new bitmap folder.
    void bitmapsVerankern();
    // Every picture path of the bitmap users, in a fixed order; the same
    // order sets them back (and makes the bitmap list anew).
    QStringList bitmapPfade();
    void bitmapPfadeSetzen(const QStringList &pfade);
    // The picture paths whose file is not there, each once; paths refused
    // as leading out of the project's folder are not among them.
    QStringList fehlendeBilder();
    // Gives every picture call of an older record ("-x-x-") the name of the
    // picture at position OldBildNum (from 1).
    void bildtasten_aufloesen();

    // The smallest number from 1 that no variable uses.
    uint16_t GetFreeVariablenIndex() const;
    // Likewise for alarms (from 0; -1 when 0..30000 are taken), operating
    // messages, users and text lists (0 when all are taken).
    int32_t GetFreeAlarmIndex() const;
    uint16_t GetFreeMeldeNummer() const;
    uint16_t GetFreeBenutzerKennung() const;
    uint16_t GetFreeListenIndex() const;
    // The folder of the project file, against which the records' relative
    // paths resolve; the options' projects folder while the project has no file.
    QString projektordner() const;
    // The coupling's controller type; 0 without a coupling.
    uint16_t steuerungstyp() const;

    // "-ProjektSettings(" with its 18 fields, each followed by ";".
    QString settingsSatz() const;

    // Largest target bitmap number.
    static constexpr int32_t MaxBMPNummer = 50000;

private:
    // "Prüfe Steuerungsbereiche..." and a warning for each pair of fixed PLC
    // areas that overlap; a warning does not fail the check.
    void bereichePruefen(int32_t level, const BackinfoProcedure &BackInfo) const;
    // "Prüfe Tasten..." and each project-wide key; nothing without keys.
    bool tastenPruefen(int32_t level, const BackinfoProcedure &BackInfo) const;
    // Brings the pictures of all bitmap users into the bitmap folder.
    void bitmapsSammeln();
    // Hands every picture path of the bitmap users to `bezug`.
    void bitmapsDurchlaufen(GrafikBezug &bezug);
    void grafiklistenSpeichern(const SaveProcedure &SaveProc);
};

// The project that record writers, checks and dialogs refer to: the one a
// ProjektBezug names (a project saving, loading or checking itself), else
// the open project of the workspace; none when there is neither.
tProjekt *aktuelles_projekt();
// The coupling type of that project; 0 when there is none.
uint16_t projekt_steuerungstyp();

// Names the project in work for as long as it lives.
class ProjektBezug {
public:
    explicit ProjektBezug(tProjekt *projekt);
    ~ProjektBezug();
    ProjektBezug(const ProjektBezug &) = delete;
    ProjektBezug &operator=(const ProjektBezug &) = delete;

private:
    tProjekt *m_vorher;
};
