#pragma once

#include "DialogHilfen.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class tTerminal;

// The terminal type the dialog works on: the caller sets it to the project's
// terminal type before the dialog opens; after OK it is the chosen one.
extern tTerminal *AktTerminal;

// Choice of the project's terminal type among the workspace's terminal types,
// with the type's preview picture and information lines. AktTerminal changes
// only on OK.
class tDialogTerminal : public QDialog {
    Q_OBJECT
public:
    explicit tDialogTerminal(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QLabel *bildterminal;
    QPlainTextEdit *Memo1;
    QGroupBox *GroupWahl;
    QGroupBox *GroupVorschau;
    QGroupBox *GroupInfo;
    DialogKnoepfe Knoepfe;

    // The terminal type the list shows chosen; nullptr without one.
    tTerminal *Auswahl() const { return m_auswahl; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aktivieren();
    void zeigen(int zeile);
    void uebernehmen();

    tTerminal *m_auswahl = nullptr;
};
