#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

// The choice of the printed sections: project data, pictures (all, the one
// of the chosen number, none), alarms, variables and text lists.
class TDialogOptionenDruck : public QDialog {
    Q_OBJECT
public:
    explicit TDialogOptionenDruck(QWidget *parent = nullptr);

    QPushButton *btnOk, *btnCancel;
    QRadioButton *rbPrjJa, *rbPrjNein;
    QRadioButton *rbAlle, *rbAuswahl, *rbKeines;
    QComboBox *cbImgNr;
    QRadioButton *rbAlarmJa, *rbAlarmNein;
    QRadioButton *rbVarJa, *rbVarNein;
    QRadioButton *rbTextJa, *rbTextNein;

    // Caption, the forms' light blue and the client size of both print dialogs.
    static void formSetzen(QDialog &dialog, const QString &titel, QSize groesse);

    void rbAuswahlClick();
    void rbAlleClick();

private:
    QRadioButton *knopf(const char *name, const QString &text);
};
