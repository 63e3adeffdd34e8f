#pragma once

#include "qvxtypes.h" // editor/model

#include <QString>

class QLineEdit;
class QWidget;

// The upper ("Edit1") and lower ("Edit2") bound of the graph dialogs: whole
// numbers with a leading minus sign, shown rounded.
class Grenzwertfelder {
public:
    explicit Grenzwertfelder(QWidget *eltern);

    QLineEdit *Edit1; // upper
    QLineEdit *Edit2; // lower

    void zeigen(const real48 &maxwert, const real48 &minwert);
    // The first edit that holds no whole number, or nullptr when both do.
    QLineEdit *fehlerfeld() const;
    // The warning about an edit that holds no whole number.
    static QString fehlertext(const QLineEdit *feld);
    // The bounds; only after fehlerfeld() gave nullptr.
    void lesen(real48 &maxwert, real48 &minwert) const;
};
