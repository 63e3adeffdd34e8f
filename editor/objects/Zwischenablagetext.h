#pragma once

#include "tGrafikobjekt.h"

#include <QString>
#include <QStringView>

#include <vector>

// The clipboard text of picture objects: the line "QVX-Zorv-pro V7", then
// the clipboard records of the objects, every line ended by CR LF. Cut, copy
// and paste of the picture editor, in this or another editor, meet in it.

inline constexpr QStringView Zwischenablagekopf = u"QVX-Zorv-pro V7";

// The text of the marked objects of `objekte` in their order (bottom-most
// first). Only this level counts: a member marked inside an unmarked group
// is not written.
QString zwischenablage_text(const tGrafikObjektArray &objekte);

// True when the first line of `text` is exactly the header.
bool zwischenablage_passt(QStringView text);

// What a clipboard text holds.
struct Zwischenablageinhalt {
    bool kopfOk = false;
    // In the order of the text, bounds computed, unmarked.
    tGrafikObjektArray objekte;
    // Damage found: lines of no kind and damaged records skipped (also
    // inside groups), groups without their end or without members.
    int uebersprungen = 0;
    // Of these, group heads nested deeper than groups may be (their members
    // joined the deepest group allowed).
    int zuTief = 0;
    // The numbers of those lines (the header is line 1), in order.
    std::vector<int> fehlerzeilen;
    // Picture paths out of the project's folder that records named (line,
    // path): the objects are kept, the files never opened.
    std::vector<std::pair<int, QString>> gesperrt;
};

// Reads the objects of a clipboard text (lines ended by CR LF or LF). Only a
// tag at the start of a line (after blanks) begins an object, and the first
// tag of the object table that does decides its kind; a group takes its
// members up to "-GroupEnd" and keeps them when the text ends before it.
// Lines of no kind and damaged records are skipped; nothing without the
// header.
Zwischenablageinhalt zwischenablage_lesen(const QString &text);

// The warning that names the lines a paste skipped; empty when none.
QString zwischenablage_bericht(const Zwischenablageinhalt &inhalt);
