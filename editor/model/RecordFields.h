#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

// Reads the fields of one record line in the writer's order with the checked
// codec readers and remembers the first field that was not well formed, so
// that a loader can report the line. Fields missing at the end of the line
// read as 0, false or the empty text and count as well formed. A record
// counts only whole: its closing ")" (outside quotes) ends the line, so a
// line cut off inside the record, or with text after it, is not ok().
//
//     RecordFields f(line, u"-Meldung(");
//     nummer = f.nextInt();
//     text = f.nextString();
//     return f.ok();
class RecordFields {
public:
    // The record's tag ("-Meldung(", "-(Meldung;") must begin the line after
    // leading blanks; without it no field is read and ok() is false.
    RecordFields(const QString &line, QStringView tag);

    // True when `line` is a record with this tag (leading blanks allowed).
    static bool isRecord(QStringView line, QStringView tag);

    QString next();
    double nextFloat();
    // The next values.size() fields as nextFloat() reads them one by one.
    void nextFloats(std::span<double> values);
    int32_t nextInt();
    // An integer that must lie in min..max to be well formed.
    int32_t nextInt(int32_t min, int32_t max);
    // A whole number as written (qvx::WholeNumber) in min..max; anything
    // else ("0.5", "5e-1", one out of range) is not well formed and reads 0.
    int32_t nextGanzeZahl(int32_t min, int32_t max);
    // The next values.size() fields as nextFloats(), each of which must lie
    // in -grenze..grenze to be well formed.
    void nextFloats(std::span<double> values, double grenze);
    bool nextBool();
    QString nextString();
    // A text naming a picture file by its path relative to the project's
    // folder. An absolute path, one with a ".." part or one that a link
    // leads out of the folder is kept but refused (BitmapOrdner::sperren):
    // its file is never opened.
    QString nextPfad();
    uint16_t nextAdresse();
    // An address of the older sectioned text: a part of "a,b" that is not
    // an integer is 0 and does not count as damage.
    uint16_t nextAdresseAlt();
    // An integer field the record keeps in its low `bits` bits (an address
    // in a single number, too): a larger or negative number is well formed,
    // reduced, and noted in kuerzungen() so that the reader can report it.
    uint32_t nextLowBits(int bits);
    uint16_t nextAdresseLowBits();

    struct Kuerzung {
        int feld;      // number from 1
        QString alt;   // the field as it stands in the line
        uint32_t neu;  // the value kept
    };
    const std::vector<Kuerzung> &kuerzungen() const { return m_kuerzungen; }

    // What is left of the line after the fields read so far.
    QString rest() const { return m_rest.toString(); }
    bool hasTag() const { return m_hasTag; }
    // True when the record's closing ")" follows its `count`-th field or a
    // later one: a record cut off or closed before that is not.
    bool closedAfter(int count) const;
    // For a record that ends after its `felder`-th field and its ";"
    // instead of a ")" ("-ProjektSettings(").
    void endetOhneKlammer(int felder);
    // For the fields of a line whose reader checks the line's end itself
    // (the older sectioned text hands on the rest of the line).
    void endeNichtPruefen() { m_endePruefen = false; }
    // True when the record ends where it should and nothing but blanks follows.
    bool geschlossen() const;
    bool ok() const { return m_hasTag && m_firstBad == 0 && (!m_endePruefen || geschlossen()); }
    // The number (from 1) of the first field that was not well formed; 0 when none.
    int firstBadField() const { return m_firstBad; }

private:
    template <typename T, typename Reader>
    T take(Reader reader);
    // Passes over a field of `laenge` characters read where it stands, and its separator.
    void ueberspringen(qsizetype laenge);
    // The next field split off where it stands, its separator noted.
    QStringView feldNehmen();
    // Notes a separator the readers passed: the first ")" ends the record.
    void trennerGelesen(const char16_t *trenner);
    // Finds where the record ends, once: closedAfter() and geschlossen() ask it.
    void endeBestimmen() const;

    QString m_line;
    QStringView m_fieldsStart;
    QStringView m_rest;
    int m_fields = 0;
    int m_firstBad = 0;
    int m_felderOhneKlammer = 0;
    bool m_endePruefen = true;
    bool m_hasTag = false;
    // The first ")" the readers passed, behind field m_schlussFeld.
    const char16_t *m_schluss = nullptr;
    int m_schlussFeld = 0;
    // The record's end, decided on the first question.
    mutable bool m_endeBestimmt = false;
    mutable int m_endeFeld = 0;  // the field the record ends behind; 0: never
    mutable bool m_nurBlanksDahinter = false;
    std::vector<Kuerzung> m_kuerzungen;
};
