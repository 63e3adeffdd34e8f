#pragma once

#include "tAnkerTextDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class tGrafikobjekt;
class tObjektDatum;

// "Datum-Objekt": order, leading zeros, century, separator and font of a
// date field, with a preview of today's date. A field without an order
// opens with day, month, year.
class tDialogObjektDatum : public tAnkerTextDialog {
    Q_OBJECT
public:
    explicit tDialogObjektDatum(tObjektDatum &objekt, QWidget *parent = nullptr);

    QRadioButton *MTJ = nullptr;
    QRadioButton *TMJ = nullptr;
    QRadioButton *JMT = nullptr;
    QCheckBox *TMN = nullptr;
    QCheckBox *MMN = nullptr;
    QCheckBox *JHA = nullptr;
    QLineEdit *TZ_Str = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *fontLabel = nullptr;

    // The format bits the controls show.
    uint8_t status() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
    QString vorschautext() const override;

private:
    void texteSetzen();
    void werteZeigen();

    tObjektDatum &m_datum;
};

// Shows the dialog for a date field; true on OK.
bool datum_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
