#pragma once

class THauptFenster;
struct SprachText;

// The main window's captions, hints, labels, column titles and list items
// from the language file: one row per lookup, applied in the table's order to
// the control of that name. Rows whose control does not exist are left out.
// Some rows are followed by a step of their own: the user log group is
// hidden after its caption, a colour selector takes the width of its
// caption plus 40 pixels, and the object tree is rebuilt after its caption.
class Sprachtabelle {
public:
    // Element sets the text of item number `spalte` of a drop-down.
    enum Art { Titel, Hinweis, Beschriftung, Einheit, Eintrag, Spalte, Element };
    struct Zeile {
        const SprachText *text;
        const char *ziel;
        Art art;
        int spalte = 0;
    };

    static void anwenden(THauptFenster &fenster);
    // Every row, for tests.
    static const Zeile *begin();
    static const Zeile *end();
};
