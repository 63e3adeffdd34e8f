#pragma once

#include "TCanvas.h"
#include "VariablenBindung.h"
#include "tGrafikobjekt.h"
#include "tBildBasis.h" // editor/model

#include <QList>
#include <QStringList>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class tProjekt;
class tTaste;

// An undo snapshot: copies of the objects, and the names that the variable
// numbers they use had when it was pushed.
struct UndoSchritt : tGrafikObjektArray {
    VariablenBindung::Namen variablen;
};

// A process picture: name, number, background, the graphic objects in
// drawing order and the undo stack of the picture editor. The project owns
// its pictures as tBildBasis.
class tBild : public tBildBasis {
public:
    static constexpr QStringView Tag = u"-Picture(";
    static constexpr QStringView Endtag = u"-PictureEnd";
    static constexpr int UndoTiefe = 10;
    static constexpr int Tastenanzahl = 112;

    tBild();
    ~tBild() override;
    tBild(const tBild &) = delete;
    tBild &operator=(const tBild &) = delete;

    uint32_t hgfarbe = 0;
    // The soft keys F1-F16 and S1-S12, plain and with "Shift-", "Ctrl-" and
    // "Alt-", each with its name and code.
    std::vector<std::unique_ptr<tTaste>> tasten;
    tGrafikObjektArray bildobjekte;
    // Snapshots of the object list, the newest last.
    std::deque<UndoSchritt> UnDo;
    uint16_t BildUserLevel = 0;
    bool BildUserAccess = false;
    int32_t anz_objekte = 0;
    int32_t mem_belegt = 0;
    double zoomfaktor = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t RangeX = 0;
    int32_t RangeY = 0;
    bool changed = false;

    // Pushes a copy of every object (names kept); the oldest of ten goes.
    void UnDoPush();
    // A copy of every object as a snapshot holds it, taken before a change
    // that may not happen (a dialog), and pushed when it does.
    tGrafikObjektArray UnDoKopie() const;
    // Notes the names of the variables of the project in work that the
    // snapshot's objects use.
    void UnDoPush(tGrafikObjektArray snapshot);
    // Makes the newest snapshot the picture's objects, each object on the
    // variable it used (by name where the number now names another one);
    // nothing without one. When a variable of the snapshot is gone, the
    // snapshot stays and the answer names each object and variable
    // ("Objekt [name]: Variable ..."); empty on success.
    QStringList UnDoPop();
    int GetUndoCount() const { return static_cast<int>(UnDo.size()); }

    // The picture at terminal resolution: the background over the whole
    // screen, then every object in order (marked ones with their frames).
    void zeichnen(TCanvas &can);
    // The editor grid: every x-th and y-th pixel of the terminal's screen
    // inverted (exclusive-or) when `art`; steps below 2 become 4.
    void grid(TCanvas &can, int16_t x, int16_t y, bool art);

    std::vector<tTaste *> bildtasten() override;
    void bitmapsBelegen(tProjekt &projekt, bool nummerierte) override;
    void bitmapsUebernehmen(GrafikBezug &bezug) override;
    void undoBitmapsUebernehmen(GrafikBezug &bezug) override;
    // The soft key with this code; nullptr when no key has it.
    tTaste *taste(int32_t code);
    // Name and code of the soft key at `position` (0 to 111).
    static QString tastenname(int position);
    static uint16_t tastencode(int position);

    // The picture line, the keys that have a function, the objects, the end.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The target's picture line through SaveProc, and the picture file
    // (zielordner() + "/" + bildnummer + ".pic"): the same line, the target
    // records of the keys that have a function and of the objects and "-(PictureEnd)", in the ANSI code page with CRLF,
    // written whole or not at all. The fonts of the objects join the needed
    // files. A file that could not be written, or a character that the code
    // page cannot hold, leaves Zielfehler set (ZielTextdatei).
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The same into `ordner`; false (and Zielfehler) when the picture file
    // could not be written.
    bool ZielSchreiben(const SaveProcedure &SaveProc, const QString &ordner) override;
    // The folder of the target image: "download.$$$" in the program folder.
    static QString zielordner();
    // The number (no other picture of the project in work has it), then the
    // keys, then the objects, each at level + 2, stopping at the first
    // failure, which the picture reports at `level`.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // Reads the "-Picture(" line and pulls its keys and objects up to
    // "-PictureEnd" (or the end of the file, reported at the last line). A key record goes to the soft
    // key with its code. A damaged or unknown line (a key code that no soft
    // key has, an object tag of no known kind) is
    // skipped; its number goes to Ladefehler and the answer is false. A
    // damaged head (cut off, a number out of range) reads nothing more and
    // is the only line in Ladefehler. A line without the tag reads nothing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;

    // A line the last read skipped, numbered so that the "-Picture(" line
    // has the number Startzeile: of no kind known here, or damaged.
    struct Ladefehler_t {
        int zeile;
        bool unbekannt;
        // A group head nested deeper than groups may be.
        bool zuTief = false;
        // The file ends at this line, before "-PictureEnd".
        bool ohneEnde = false;
        // The "-Picture(" line itself: nothing was read.
        bool kopf = false;
        // A picture path of the line's record that is refused (kept, never opened).
        QString gesperrt = {};
    };
    std::vector<Ladefehler_t> Ladefehler;
    int Startzeile = 1;

private:
    void ladefehlerMelden(const Ladefehler_t &fehler);
    // Notes each path refused since the last call at line `zeile`.
    void gesperrteMelden(int zeile);
    bool kopfLesen(const QString &zeile);
    bool tasteLesen(const QString &zeile, int nummer);
    // One object line; `nummer` is the count of lines pulled so far, and
    // `zurueck` takes a line that ended a group early.
    bool zeileLesen(const QString &zeile, const LadeProcedure &LadeProc, const int &nummer,
                    std::optional<QString> &zurueck);
};

// The picture open in the editor; drags push their undo snapshot on it.
extern tBild *AktBild;
