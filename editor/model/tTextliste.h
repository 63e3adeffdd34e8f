#pragma once

#include "ListenLeser.h"
#include "tGrundObjekt.h"
#include "tTextListenItem.h"

#include <memory>
#include <vector>

// A numbered set of texts, each tied to a compare value; a text-list object
// shows the text of its variable's value. The list evaluates by bit or by value.
class tTextliste : public tGrundObjekt {
public:
    tTextliste();
    ~tTextliste() override;
    // A copy owns copies of the texts.
    tTextliste(const tTextliste &other);
    tTextliste &operator=(const tTextliste &other);

    QString ListenName;
    uint16_t ListenIndex = 1;
    bool vergleichsart = false;   // false by bit ("Bit"), true by value ("Wert")
    std::vector<std::unique_ptr<tTextListenItem>> TextItems;

    // "-TextList(" name; number; "Wert" or "Bit" ")", the texts, "-TextListEnd".
    // A list without texts writes its first and last line, so that it is
    // read back (the check refuses it for the target).
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(TextList;" number; by value ")", the texts, "-(TextListEnd)";
    // nothing for a list without texts.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The list line and its further lines up to "-TextListEnd". False when the
    // list line is damaged (nothing is taken) or a line of the list was
    // skipped (the rest is taken).
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The same, telling `leser`'s caller about each skipped line.
    bool lesen(const QString &StIn, ListenLeser &leser);
    // As lesen(), but false only when the list line is damaged (nothing is
    // taken); skipped lines go to `leser`'s caller alone.
    bool listeLesen(const QString &StIn, ListenLeser &leser);
    // Does nothing: a text list is not read from a definition file.
    bool laden(const QString &filename) override;
    // A list without texts is refused; then its texts are checked.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // The number of characters of the longest text; 0 without texts.
    int getmaxlength() const;
    // The next compare value no text uses: in a bit list the first unused of
    // 1, 2, 4 .. 32768 (0 when all are used), in a value list the smallest
    // unused value from 0 (0 when all are used).
    uint16_t freier_vergleichswert(bool nachWert) const;

    static constexpr char16_t EndeTag[] = u"-TextListEnd";
    // An empty line ends a text list as well.
    static QStringList endeZeilen() { return {QString::fromUtf16(EndeTag), QString()}; }
};

using tTextListen = std::vector<std::unique_ptr<tTextliste>>;

// The smallest number from 1 that no text list of the list uses; 0 when all are taken.
uint16_t GetFreeListenIndex(const tTextListen &listen);
