#pragma once

#include "tGrafikliste.h"
#include "tSatzDialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The graphic list that tDialogGrafikliste edits: a new list or a copy of the
// edited one, which the caller adopts after OK and discards after Abbrechen.
extern tGrafikliste *AktGrafikliste;

// Edits a graphic list: its name (not that of another list of the project),
// the symbol size, and its entries, shown with their pictures at that size;
// entries whose picture file is missing show red.
class tDialogGrafikliste : public tSatzDialog {
    Q_OBJECT
public:
    // `listen` are the graphic lists of the project; nullptr: those of the
    // project in work.
    explicit tDialogGrafikliste(QWidget *parent = nullptr, const tGrafiklisten *listen = nullptr);

    QImage mybitmap;           // the symbol of the row drawn last
    int32_t ColumnToSort = 0;
    bool Sortdirection = false; // true: descending

    QLineEdit *AdvEdit1 = nullptr;     // name
    QSpinBox *AdvSpinEdit1 = nullptr;  // symbol width
    QSpinBox *AdvSpinEdit2 = nullptr;  // symbol height
    QTreeWidget *ListView2 = nullptr;
    QToolButton *NewGrafikSymbol = nullptr;
    QToolButton *EditGrafikSymbol = nullptr;
    QToolButton *CopyGrafikSymbol = nullptr;
    QToolButton *DelGrafikSymbol = nullptr;

    // Whether the row shows its picture (false: the file is missing).
    static bool symbolVorhanden(const QTreeWidgetItem *zeile);

    // The commands; the entry dialog is shown modally.
    void neuesSymbol();
    void symbolKopieren();
    void symbolAendern();
    void symbolLoeschen();
    void sortieren(int spalte);
    // Empties the list and fills it from the entries at the size of the fields.
    void listeAufbauen();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
    // Shows the entry dialog on AktGrafikItem; true on OK.
    virtual bool symbolDialog();

private:
    QSize symbolGroesse() const;
    void neuesSymbolAus(const QString &datei);
    static tGrafikItem *item(const QTreeWidgetItem *zeile);

    const tGrafiklisten *m_listen;
    QLabel *m_labels[3] = {};
};
