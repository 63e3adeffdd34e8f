#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QToolButton;
class QTreeWidget;
class tTaste;

// The soft keys of a picture that the project's terminal type can produce,
// each with a short text of its function; the key dialog edits one of them.
// It works on the working list Funktionstasten, which the caller fills with
// copies of the picture's keys and copies back after OK.
class TDialogFunktionsTasten : public QDialog {
    Q_OBJECT
public:
    using TFunktionstasten = std::vector<std::unique_ptr<tTaste>>;
    // The working list, one entry per soft key of the picture.
    static TFunktionstasten Funktionstasten;

    explicit TDialogFunktionsTasten(QWidget *parent = nullptr);

    // The function text of entry `nr` of Funktionstasten; empty for an
    // entry that does not exist.
    static QString getTastenFuntionText(int nr);
    static QString getTastenFuntionText(const tTaste &taste);

    // Rebuilds the list: one row per entry and physical key of the
    // terminal type that produces the entry's code on one of its levels.
    void listeAufbauen();
    // Opens the key dialog on the selected row's entry.
    void tasteAendern();
    // The entry a row shows; -1 for none.
    int eintrag(int zeile) const;

    QTreeWidget *BildTastenliste = nullptr;
    QToolButton *Button_OK = nullptr;
    QToolButton *Button_Cancel = nullptr;
    QToolButton *Button_KeyEdit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aufbauen();
    void texteSetzen();
};
