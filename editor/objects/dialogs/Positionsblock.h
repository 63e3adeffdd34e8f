#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QButtonGroup;
class QToolButton;

// A placement chosen by a block of 3 x 3 buttons of which exactly one is
// down. The buttons are named by the block's name and two letters: the row
// (O top, M middle, U bottom), then the column (L left, M middle, R right).
// Values: column 0 left to 2 right, row 0 top to 2 bottom.
class Positionsblock : public QWidget {
    Q_OBJECT
public:
    Positionsblock(QWidget *parent, const char *name);

    int spalte() const;
    int zeile() const;
    // Puts the button of (spalte, zeile) down; values outside 0..2 count as 1.
    void setzen(int spalte, int zeile);
    // The button of a place.
    QToolButton *knopf(int spalte, int zeile) const { return m_knoepfe[zeile * 3 + spalte]; }

signals:
    // The user put another button down.
    void geaendert();

private:
    int gedrueckt() const;

    QButtonGroup *m_gruppe;
    std::array<QToolButton *, 9> m_knoepfe{};
};
