#pragma once

#include "AlarmVorschau.h"
#include "tAlarm.h"
#include "tSatzDialog.h"

#include <QImage>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class tPaintBox;
class tZeichensatz;

// The alarm that TDialogAlarm edits; set before the dialog is created.
extern tAlarm *AktAlarm;

// Edits one alarm: number 0 to 239, text, font and flags, with a preview of
// the terminal's alarm line in the chosen font. The alarm changes only on OK.
class TDialogAlarm : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogAlarm(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;     // number
    QLineEdit *Edit2 = nullptr;     // text
    QComboBox *fontbox = nullptr;
    QCheckBox *CheckBox1 = nullptr; // flag 1: dynamic
    QCheckBox *CheckBox2 = nullptr; // flag 2: break
    QCheckBox *CheckBox3 = nullptr; // flag 4: history on coming
    QCheckBox *CheckBox4 = nullptr; // flag 8: history on going
    QFrame *Panel19 = nullptr;
    tPaintBox *PBAlarmView = nullptr;
    QLabel *Label5 = nullptr;

    // The font the preview uses and OK stores; nullptr when none is chosen.
    const tZeichensatz *aktuellerFont() const { return m_font; }
    // The alarm line as the preview draws it (the text bitmap of step 5).
    QImage textbild() const;
    // Characters per preview line.
    int zeichenProZeile() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    AlarmVorschau vorschauDaten() const;
    void fontsFuellen();
    void fontGewaehlt(int position);
    void texteSetzen();
    void werteZeigen();
    void vorschauZeichnen(QPainter &painter) const;
    int aufloesungX() const;

    const tZeichensatz *m_font = nullptr;
    QLabel *m_labels[3] = {};
};
