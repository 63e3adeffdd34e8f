#pragma once

#include "tAnkerTextDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class tGrafikobjekt;
class tObjektZeit;

// "Zeitausgabe Objekt": 12- or 24-hour mode, leading zero, markers,
// separator and font of a time field, with a preview of the current time.
// The marker edits show the field's markers; a new field from the time tool
// shows the language's markers instead. Typing is limited to two marker
// characters and one separator character; longer texts from a file stay.
class tDialogObjektZeit : public tAnkerTextDialog {
    Q_OBJECT
public:
    // `neu`: the field comes from the time tool.
    explicit tDialogObjektZeit(tObjektZeit &objekt, QWidget *parent = nullptr, bool neu = false);

    QRadioButton *std12 = nullptr;
    QRadioButton *std24 = nullptr;
    QRadioButton *ofn = nullptr;
    QRadioButton *mfn = nullptr;
    QLineEdit *AM_str = nullptr;
    QLineEdit *pm_str = nullptr;
    QLineEdit *tz_str = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *fontLabel = nullptr;

    // The format bits the controls show.
    uint8_t status() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
    QString vorschautext() const override;

private:
    void texteSetzen();
    void werteZeigen(bool neu);
    // The markers count only in 12-hour mode.
    void modusZeigen();

    tObjektZeit &m_zeit;
};

// Shows the dialog for a time field (`neu`: one from the time tool); true on OK.
bool zeit_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern, bool neu = false);
