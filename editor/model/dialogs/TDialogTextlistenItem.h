#pragma once

#include "tSatzDialog.h"
#include "tTextListenItem.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The text that TDialogTextlistenItem edits; set by the text-list dialog.
extern tTextListenItem *AktTextItem;

// Edits one text of a text list: its text and, in a bit list, the bit it
// stands for (one of 16 buttons), in a value list the value (0 to 65535).
class TDialogTextlistenItem : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogTextlistenItem(QWidget *parent = nullptr);

    bool Vergleichsart = false;  // true: value list

    QLineEdit *Edit1 = nullptr;  // text
    QLineEdit *Edit2 = nullptr;  // value
    QGroupBox *BitGruppe = nullptr;
    std::array<QRadioButton *, 16> RB{};  // RB00 .. RB15

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    QLabel *m_wertLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_bitLo = nullptr;
    QLabel *m_bitHi = nullptr;
};
