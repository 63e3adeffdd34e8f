#pragma once

#include <QDialog>

namespace qvx::rt {

// The runtime menu with the settings. Stand-in: created with the main form
// and never shown.
class TEinstellungForm : public QDialog {
    Q_OBJECT
public:
    explicit TEinstellungForm(QWidget *parent = nullptr);
};

} // namespace qvx::rt
