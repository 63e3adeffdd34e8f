#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The three entry fields of one PLC register address: data block (bits 8 to
// 15), data word (bits 0 to 7) and the whole address, in decimal. A field
// stores only its own part, and only a value its range accepts (0..255,
// 0..65535); when it was left, or at every change where the register asks so.
class RegisterFelder : public QObject {
    Q_OBJECT
public:
    using Lesen = std::function<int32_t()>;
    using Schreiben = std::function<void(int32_t)>;

    // The fields are named `name` + "DB", "DW" and "Adr" and placed in `raster`
    // from column `spalte` of row `zeile`.
    RegisterFelder(QWidget *eltern, QGridLayout *raster, int zeile, int spalte, const QString &name, Lesen lesen,
                   Schreiben schreiben, bool beiJederAenderung);

    QLineEdit *DB;
    QLineEdit *DW;
    QLineEdit *Adr;

    // The three fields from the address.
    void anzeigen();
    // The data block and word fields, or the address field alone.
    void dbdwSichtbar(bool sichtbar);
    void freigeben(bool frei);

    // The new address when `wert` is typed into the field.
    static int32_t dbSetzen(int32_t alt, int32_t wert);
    static int32_t dwSetzen(int32_t alt, int32_t wert);

private:
    QLineEdit *feld(QWidget *eltern, const QString &name, int hoechstwert);
    void uebernehmen(QLineEdit *feld);

    Lesen m_lesen;
    Schreiben m_schreiben;
};
