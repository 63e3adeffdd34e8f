#pragma once

#include <QDialog>

#include <cstdint>

class QPlainTextEdit;
class tProjekt;

// The report window of the project check: a memo that fills the window and
// takes the check's report line by line, each indented by its level. One
// window is created at start; the check command and the downloads use it.
class TCheckUpProjekt : public QDialog {
    Q_OBJECT
public:
    explicit TCheckUpProjekt(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

    // Shows the window (not modal) and empties the memo.
    void pruefungBeginnt();
    // One line of the report: `level` blanks and the text.
    void zeile(int32_t level, const QString &text);
    // The end of a download's check: a clean check hides the window, one
    // with errors leaves it open in front.
    void pruefungEndet(bool ok);
    // Checks `projekt` with its report in the memo, from "Starte
    // überprüfung ..." to "beendet ohne Fehler." or "beendet mit Fehler.";
    // the window stays open. The check's answer.
    bool pruefen(tProjekt &projekt);
};

extern TCheckUpProjekt *CheckUpProjekt;
