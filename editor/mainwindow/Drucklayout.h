#pragma once

#include <QDate>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class tAlarm;
class tBild;
class tProjekt;
class tTextliste;
class tVariable;
class tBildBasis;

// The choice for one section of the printout.
enum TPrintOptionsAnswer : uint8_t { poYes = 0, poNo = 1, poAll = 2, poList = 3, poNothing = 4 };

// The sections chosen, and the picture number of poList (0: any picture).
struct DruckAuswahl {
    TPrintOptionsAnswer PrintPrjInfo = poYes;
    TPrintOptionsAnswer PrintImages = poAll;
    TPrintOptionsAnswer PrintAlarms = poYes;
    TPrintOptionsAnswer PrintVars = poYes;
    TPrintOptionsAnswer PrintTextList = poYes;
    int PrintImgNr = 0;
};

// One text of a block bitmap: pixel position, bitmap font, text in code page
// 437 form (as ansi_nach_oem gives it).
struct DruckText {
    int x = 0;
    int y = 0;
    QString font;
    QString text;
};

// One thing on a page. Titles are written in the page font at `mm`'s top
// left; every other block is a bitmap of `pixel` size stretched over `mm`.
struct DruckBlock {
    enum Art : uint8_t {
        Titel, Seitenkopf, Projektbox, Terminalbox, Steuerungsbox, Alarmbox, Variablenzeile, Bildzeile,
        Textkopf, Listentext, Bildabbild
    };
    Art art = Titel;
    QRectF mm;              // position and size on the page, millimetres
    QPoint versatz;         // further offset in dots (picture image)
    QSize pixel;            // bitmap size
    uint32_t grund = 0xFFFFFF; // shading of line blocks ($00BBGGRR)
    std::vector<DruckText> texte;
    // Alarm box: text area width, type bits and the text pieces of the
    // alarm's own font (positions inside the text area's bitmap).
    int cx = 0;
    uint8_t alarmtyp = 0;
    std::vector<DruckText> alarmzeilen;
    // Picture image: the picture and its terminal-sized bitmap.
    tBild *bild = nullptr;
    QSize bildgroesse;

    // The first text (titles: the title).
    QString text() const { return texte.empty() ? QString() : texte.front().text; }
};

struct DruckSeite {
    int nummer = 0;
    std::vector<DruckBlock> bloecke;
};

// The layout of the project printout: A4 pages with a header each, then the
// chosen sections, every block at its millimetre position. Nothing is
// painted here; DruckMaler turns a page into a drawing.
class Drucklayout {
public:
    static constexpr int W = 210;
    static constexpr int H = 297;

    // Builds every page from the open project (none without a project).
    // The shading of line blocks goes on from the previous build.
    std::vector<DruckSeite> aufbauen(const tProjekt *projekt, const DruckAuswahl &auswahl);

    // The text with `zeichen` put in front up to `breite` characters.
    static QString links_auffuellen(const QString &text, QChar zeichen, int breite);
    // The comparison column of a text-list entry.
    static QString vergleich_text(bool vergleichsart, uint16_t vergleichswert);
    // A label of the terminal and controller boxes: its last character
    // dropped, the first 16 (blank-padded), then ": ".
    static QString kurzlabel(const QString &label);

    bool toggle = false;
    QDate datum = QDate::currentDate();

private:
    void neueSeite();
    void seitenkopf();
    void titel(const QString &text, double x, double y);
    DruckBlock &block(DruckBlock::Art art, double x, double y, double b, double h, QSize pixel);
    DruckBlock &zeile(DruckBlock::Art art, double x, double y, double b, double h, QSize pixel);
    void projektdaten();
    void alarme();
    void variablen();
    void bilderliste();
    void textlisten();
    void textliste(const tTextliste &liste);
    void bilder();
    void bild(tBild &b);
    template <typename Satz>
    void tabelle(const QString &text, const std::vector<std::unique_ptr<Satz>> &liste,
                 void (Drucklayout::*zeilenblock)(const Satz *));
    // A line, or without a record the column header.
    void variablenzeile(const tVariable *v);
    void bilderzeile(const tBildBasis *b);
    void alarmbox(const tAlarm &a);
    void textkopf(const tTextliste &liste);

    const tProjekt *m_p = nullptr;
    DruckAuswahl m_auswahl;
    std::vector<DruckSeite> m_seiten;
    int yOffs = 0;
};
