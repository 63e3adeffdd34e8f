#pragma once

#include <QDialog>

namespace qvx::rt {

// The runtime's message box (an error box with "Weiter", a question with
// "Nein" and "Ja"). Stand-in: created with the main form and never shown.
class TMessagedialog : public QDialog {
    Q_OBJECT
public:
    explicit TMessagedialog(QWidget *parent = nullptr);
};

} // namespace qvx::rt
