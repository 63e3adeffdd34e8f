#pragma once

#include <QTableWidget>

#include <cstdint>

class tBild;
class tProjekt;
class tVariable;

// The variable grid of the open picture: row 0 holds the column titles
// (the hidden header's texts, so the localisation sets them as column
// titles), each further row one variable that the picture's soft keys or
// objects use: its name and its address.
class BildVarList : public QTableWidget {
    Q_OBJECT
public:
    explicit BildVarList(QWidget *eltern = nullptr);

    // An address as the editor shows it: "DB<high> DW<low>" for the
    // couplings of controller type 1 and 2, else the number.
    static QString adresstext(uint32_t adresse, uint16_t steuerungstyp);
    static QString adresstext(const tVariable &variable);

    // Cuts the grid to its title row, then lists each variable once in the
    // order of first use: the soft keys first, then the objects (a group
    // through its members).
    void generate_bildvarliste(tBild *bild, const tProjekt *projekt);
    // The first variable of `projekt` named as column 0 of `zeile`; nullptr
    // for the title row or a name the project does not have.
    tVariable *variable(int zeile, const tProjekt &projekt) const;
    // The variable names listed, in row order (without the title row).
    QStringList namen() const;

private:
    void titelZeigen();
    void zeileAnhaengen(const tVariable &variable, uint16_t steuerungstyp);
};
