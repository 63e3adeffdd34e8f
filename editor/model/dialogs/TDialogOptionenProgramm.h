#pragma once

#include "tSatzDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;

// "Programmeinstellungen": the editor's language. Lists the language files
// "system/*.BLF" of the program folder, each by its first line; the caller
// sets Sprache (a language code: the file name before its first dot) before
// showing and reads it after OK.
class TDialogOptionenProgramm : public tSatzDialog {
    Q_OBJECT
public:
    // `programmordner` holds "system/"; empty: that of the options.
    explicit TDialogOptionenProgramm(QWidget *parent = nullptr, const QString &programmordner = {});

    QLabel *LabelSprache;
    QComboBox *ComboBox1;
    // The chosen language code.
    QString Sprache;
    // The codes of the entries of ComboBox1, in order.
    QStringList Codes;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override { return true; }

private:
    void sprachenLesen(const QString &programmordner);
};
