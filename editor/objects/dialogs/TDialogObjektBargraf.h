#pragma once

#include "Grenzwertfelder.h"

#include "tSatzDialog.h" // editor/model/dialogs

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class tGrafikobjekt;
class tObjektBargraf;
class tVariable;

// "Bargraf": the variable, the upper and lower value and the direction of a
// bar graph. OK needs a variable and two whole numbers; until then the
// dialog stays open and the object is unchanged.
class TDialogObjektBargraf : public tSatzDialog {
    Q_OBJECT
public:
    // `variablen` is the list offered; without one, that of the project in work.
    explicit TDialogObjektBargraf(tObjektBargraf &objekt, QWidget *parent = nullptr,
                                  const std::vector<std::unique_ptr<tVariable>> *variablen = nullptr);

    QLabel *LabelVariable;
    QComboBox *Varibox;
    QLabel *LabelMax;
    QLabel *LabelMin;
    Grenzwertfelder grenzen;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLabel *LabelRichtung;
    QComboBox *Laufrichtung;

protected:
    bool uebernehmen() override;

private:
    void texteSetzen();
    void fuellen();

    tObjektBargraf &m_objekt;
    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
};

// The properties command of a bar graph: true after OK.
bool bargraf_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
