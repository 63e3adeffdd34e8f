#pragma once

#include <QString>

// Two texts that take turns for lines read one after another: a reader
// usually lets go of a line before it reads the next but one, so a line is
// filled into a text that no one else holds, without allocating. A text
// still held elsewhere is left to its holder and a new one takes its place.
class Zeilenpuffer {
public:
    // The text for the next line, held by no one else; it keeps what it held before.
    QString &naechster();

private:
    QString m_texte[2];
    bool m_wechsel = false;
};
