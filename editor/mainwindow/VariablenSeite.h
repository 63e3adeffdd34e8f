#pragma once

#include "ListenSeite.h"

#include <QString>

#include <functional>
#include <utility>

class THauptFenster;
class tVariable;

// The variable page: the project's PLC variables with new, edit, rename in
// place, copy, delete (not while a picture uses them) and export.
class VariablenSeite : public ListenSeite {
    Q_OBJECT
public:
    VariablenSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBVariableEdit, *TBVariableDelete, *TBVariableKopie, *TBVariableNeu, *TBVariableImport,
        *TBVariableExport;

    // Chooses the export file; empty when cancelled. Tests replace it.
    std::function<QString(const QString &titel, const QString &vorschlag)> dateiWahl;

    // One row per variable of the open project.
    void generate_variableliste();

    void TBVariableNeuClick();
    void Variable_ListeDblClick();
    void TBVariableKopieClick();
    void TBVariableDeleteClick();
    void TBVariableExportClick();
    // The end of an in-place rename: an empty name or one another variable
    // has is refused and the old name stays.
    void Variable_ListeEdited(int zeile, const QString &name);

    tVariable *variable(int zeile) const;

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    // The text of a Ja/Nein cell.
    QString jaNeinZelle(bool wert) const;
    int vergleich(int spalte, int a, int b) const override;
    bool loeschbar(tGrundObjekt *satz) const override;
    void entfernen(tGrundObjekt *satz) override;

private:
    void umbenannt(QStandardItem *zelle);

    THauptFenster &m_fenster;
    bool m_fuellen = false;
    std::pair<QString, QString> m_janein;  // "Ja" and "Nein" while the list is filled
    mutable int m_verwendet = 0; // selected variables kept by the last delete
};
