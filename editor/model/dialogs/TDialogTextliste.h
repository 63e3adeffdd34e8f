#pragma once

#include "tSatzDialog.h"
#include "tTextliste.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The text list that TDialogTextliste edits: a new list or a copy of the
// edited one, which the caller adopts after OK and discards after Abbruch.
extern tTextliste *AktTextliste;

// Edits a text list: its name, its mode (only while it has no texts) and its
// texts, which are added, changed, copied and removed in the list at once.
class TDialogTextliste : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogTextliste(QWidget *parent = nullptr);

    int32_t ColumnToSort = 0;

    QLineEdit *Edit1 = nullptr;       // name
    QComboBox *ComboBox1 = nullptr;   // "BIT-Orientiert", "Wert-Orientiert"
    QTreeWidget *ListView1 = nullptr; // value caption, text
    QToolButton *NewTextliste = nullptr;
    QToolButton *EditTextliste = nullptr;
    QToolButton *CopyTextliste = nullptr;
    QToolButton *DelTextliste = nullptr;

    // The caption of a compare value: "Bit  0" .. "Bit 15" in a bit list
    // (nothing for a value that is no single bit), the number in a value list.
    static QString wertText(uint16_t wert, bool nachWert);

    // The commands of the buttons; the item dialog is shown modally.
    void neuerText();
    void textAendern();
    void textKopieren();
    void textLoeschen();
    // Sorts the rows by a column, ascending.
    void sortieren(int spalte);

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
    // Shows the item dialog on AktTextItem; true on OK.
    virtual bool textDialog(bool nachWert);

private:
    bool nachWert() const;
    QTreeWidgetItem *zeile(tTextListenItem *item);
    void zeileZeigen(QTreeWidgetItem *zeile);
    void artFreigeben();
    static tTextListenItem *item(const QTreeWidgetItem *zeile);

    QLabel *m_nameLabel = nullptr;
    QLabel *m_typLabel = nullptr;
};
