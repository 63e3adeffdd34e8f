#pragma once

#include <QComboBox>
#include <cstdint>

// A colour drop-down: 40 standard colours, then the entry for a colour of
// the user's own (it opens the colour dialog) and, when asked for, the entry
// for no colour ($1FFFFFFF). A colour outside the list shows on the
// custom entry. Colours are the system's values $00BBGGRR.
class TFarbauswahlBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int Standardfarben = 40;
    // Position of the custom-colour entry.
    static constexpr int EigeneFarbe = Standardfarben;

    explicit TFarbauswahlBox(QWidget *parent = nullptr, bool mitKeinerFarbe = false);

    uint32_t farbe() const { return m_farbe; }
    void setFarbe(uint32_t farbe);
    // Caption of the custom-colour entry.
    void setEigeneFarbeText(const QString &text);

    // The colour of a standard entry.
    static uint32_t standardfarbe(int position);

signals:
    // The user chose a colour (a standard one, a mixed one on OK, or none).
    void farbeGewaehlt(uint32_t farbe);

private:
    void gewaehlt(int position);
    void anzeigen();

    uint32_t m_farbe = 0;
    bool m_mitKeiner;
};
