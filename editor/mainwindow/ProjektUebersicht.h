#pragma once

#include <QObject>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolBar;
class QWidget;
class RegisterFelder;
class THauptFenster;
class tProjekt;

// The overview page (project head, terminal type and coupling, the PLC
// register areas) and the project-wide settings on the alarm, message and
// user pages. Every value lives in the open project; the handlers write it
// back at once.
class ProjektUebersicht : public QObject {
    Q_OBJECT
public:
    explicit ProjektUebersicht(THauptFenster &fenster);

    // Overview page.
    QToolBar *Werkzeuge;
    QAction *AdvToolBarButton4;
    QAction *AdvToolBarButton5;
    QGroupBox *AdvGroupBox1;
    QLineEdit *PrjNameStr;
    QLineEdit *PrjAutorStr;
    QLabel *Label3, *Label4, *Label5;
    QLabel *PrjcreateStr;
    QLabel *PrjChangedStr;
    QPlainTextEdit *PrjInfoStr;
    QGroupBox *GroupBox1;
    QCheckBox *TransWriteEnable, *TransReadEnable, *QuitReadEnable, *LEDRegEnable;
    QLabel *TransWriteLabel, *TransReadLabel, *QuitReadLabel, *LEDRegLabel;
    QCheckBox *NumTastEnable;
    QGroupBox *GroupBox2;
    QLabel *PrjSpsStr;
    QLabel *Image4;
    QGroupBox *AdvGroupBox2;
    QLabel *PrjTerminalStr;
    QLabel *Image3;
    // Register fields: transfer block from and to the PLC, acknowledgements,
    // LED register; message register; user register.
    RegisterFelder *TransRead, *TransWrite, *QuitRead, *LEDReg, *Melde, *Benutzer;

    // Alarm page.
    QGroupBox *AdvPanelGroup1;
    QComboBox *AdvComboBox1;
    // Message page.
    QGroupBox *AdvPanelGroup4;
    QCheckBox *CheckBox1;
    QLabel *LabelMelderegister;
    // User page.
    QGroupBox *AdvPanelGroup7;
    QGroupBox *AdvGroupBox3;
    QCheckBox *CheckBox3;
    QGroupBox *AdvGroupBox4;
    QCheckBox *CheckBox2;
    QLineEdit *AdvEdit1;
    QSpinBox *AdvEdit2;

    // The overview's part of filling the views from the open project.
    void show_projekt();
    void update_settings();
    void aenderungsdatumZeigen();

    // Handlers.
    void PrjNameStrChange();
    void PrjAutorStrChange();
    void PrjInfoStrChange();
    // The memo text of the head's three info lines; trailing empty lines
    // are left out.
    static QString infoText(const QString &info1, const QString &info2, const QString &info3);
    // The head's three info lines of a memo text: what lies beyond the
    // third line joins the third, so nothing typed is lost.
    static std::array<QString, 3> infoZeilen(const QString &text);
    void TermChangeButClick();
    void BitBtn3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void AdvComboBox1Change(int index);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void infoBegrenzen();
    struct Register {
        QCheckBox *schalter;
        QLabel *label;
        RegisterFelder *felder;
        bool tProjekt::*an;
    };
    void uebersichtAnlegen();
    void alarmSeiteAnlegen();
    void meldeSeiteAnlegen();
    void benutzerSeiteAnlegen();
    std::array<Register, 4> register_() const;
    void terminalZeigen();
    void steuerungZeigen();
    // Message and user registers as data block and word (controller types 1
    // and 2) or as one address field (otherwise, also without a coupling).
    void zusatzregisterSichtbarkeit();
    void meldeFreigabe();

    THauptFenster &m_fenster;
};
