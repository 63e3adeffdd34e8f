#pragma once

#include "Grenzwertfelder.h"

#include "tSatzDialog.h" // editor/model/dialogs

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TFarbauswahlBox;
class tGrafikobjekt;
class tObjektPlotgraf;
class tVariable;

// "Plotgraf Objekt": the value and status variable, the lower and upper
// value, the direction, the sample interval, the kind of time scale and its
// colour. OK needs both variables and two whole numbers; until then the
// dialog stays open. Everything, the scale colour included, is taken over
// on OK only.
class TDialogObjektPlotgraf : public tSatzDialog {
    Q_OBJECT
public:
    // `variablen` is the list offered; without one, that of the project in work.
    explicit TDialogObjektPlotgraf(tObjektPlotgraf &objekt, QWidget *parent = nullptr,
                                   const std::vector<std::unique_ptr<tVariable>> *variablen = nullptr);

    QLabel *LabelVar1;
    QComboBox *Varibox;
    QLabel *LabelVar2;
    QComboBox *Varibox1;
    QLabel *LabelMin;
    QLabel *LabelMax;
    Grenzwertfelder grenzen;
    QLineEdit *Edit2;
    QLineEdit *Edit1;
    QLabel *LabelRichtung;
    QComboBox *RichtungBox;
    QLabel *LabelZeit;
    QComboBox *Timebox;
    QLabel *LabelScala;
    QComboBox *Scalebox;
    QLabel *Label1;
    TFarbauswahlBox *SpeedButton1;

    // The scale colour chosen so far; the object takes it on OK.
    uint32_t skalenfarbe() const { return m_farbe; }

protected:
    bool uebernehmen() override;

private:
    void texteSetzen();
    void fuellen();

    tObjektPlotgraf &m_objekt;
    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
    uint32_t m_farbe;
};

// The properties command of a trend plot: true after OK.
bool plotgraf_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
