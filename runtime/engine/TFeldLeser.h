#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qvx::rt {

// Reads the fields of one record line behind its tag, in order, with the
// record reader's conversions, and notes the first field that is missing or
// not of its kind. A damaged field still gives what the conversion makes of
// it (0, false, the text as it stands), so a damaged record reads as far as
// it goes and never fails.
class TFeldLeser {
public:
    explicit TFeldLeser(QString rest);

    int32_t ganzzahl(const char *feld);
    // A number the record keeps in 16 bits (a picture or bitmap number):
    // outside 0 to 65535 it is damage, noted as written, and gives none.
    std::optional<uint16_t> wortzahl(const char *feld);
    // A number that must be whole as written (qvx::WholeNumber) and lie in
    // min..max: "0.5", "5e-1", "1x" or one out of range are damage and give 0.
    int32_t ganzeZahl(const char *feld, int32_t min, int32_t max);
    // A coordinate or size: beyond +-Koordinatengrenze it is damage and is
    // clamped, so no arithmetic on it can overflow.
    static constexpr int32_t Koordinatengrenze = 32767;
    int32_t koordinate(const char *feld);
    double zahl(const char *feld);
    bool wahrheit(const char *feld);
    // A quoted text, unquoted.
    QString text(const char *feld);
    // The field exactly as written, blanks trimmed.
    QString roh(const char *feld);
    // Skips one field.
    void ueberspringen();
    // Notes damage when the record goes on after the fields read: a further
    // field, or text behind its closing parenthesis (a second record whose
    // line end was lost).
    void schluss();

    // Notes damage of the field just read (the first damage is kept).
    void vermerken(const char *feld, const QString &was);
    // Notes damage of several fields together, in its own words.
    void vermerken(const QString &was);

    bool fehlerfrei() const { return m_fehler.isEmpty(); }
    // A coordinate or size was out of range (and clamped).
    bool ausserhalb() const { return m_ausserhalb; }
    // The first damage found: field number (from 1), name and what is wrong.
    const QString &fehler() const { return m_fehler; }

private:
    std::optional<QString> naechstes(const char *feld);
    // The next field where it stands in the record.
    std::optional<QStringView> naechsteStelle(const char *feld);
    // Notes a field that is no number.
    void zahlPruefen(const char *feld, const QString &wert);

    QString m_rest;
    qsizetype m_pos = 0;  // where the next field starts in m_rest
    int m_nummer = 0;
    QString m_fehler;
    bool m_ausserhalb = false;
};

} // namespace qvx::rt
