#pragma once

#include "tMeldung.h"
#include "tSatzDialog.h"

class QLabel;
class QLineEdit;

// The operating message that TDialogMeldung edits; set before the dialog is shown.
extern tMeldung *AktMeldung;

// Edits one operating message: its number (1 to 65535, not used by another
// message) and its text. The message changes only on OK.
class TDialogMeldung : public tSatzDialog {
    Q_OBJECT
public:
    // `meldungen` are the messages of the project, AktMeldung among them when
    // it is edited; nullptr: those of the project in work.
    explicit TDialogMeldung(QWidget *parent = nullptr, const tMeldungen *meldungen = nullptr);

    QLineEdit *Edit1 = nullptr;  // text
    QLineEdit *Edit2 = nullptr;  // number
    QLabel *LabelNummer = nullptr;
    QLabel *LabelText = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    const tMeldungen *m_meldungen;
};
