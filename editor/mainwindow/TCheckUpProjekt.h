#pragma once

#include <QDialog>

// The report window of the project check. Created once at start; the check
// command fills it.
class TCheckUpProjekt : public QDialog {
    Q_OBJECT
public:
    explicit TCheckUpProjekt(QWidget *parent = nullptr);
};

extern TCheckUpProjekt *CheckUpProjekt;
