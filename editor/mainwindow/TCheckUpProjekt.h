#pragma once

#include <QDialog>

#include <cstdint>

class QPlainTextEdit;

// The report window of the project check. Created once at start; a check
// clears it, adds its report line by line and hides it again when nothing
// was found.
class TCheckUpProjekt : public QDialog {
    Q_OBJECT
public:
    explicit TCheckUpProjekt(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

    void pruefungBeginnt();
    void zeile(int32_t level, const QString &text);
    void pruefungEndet(bool ok);
};

extern TCheckUpProjekt *CheckUpProjekt;
