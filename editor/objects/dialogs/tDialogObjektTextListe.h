#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
class tGrafikobjekt;
class tObjektTextliste;
class tTextliste;
class tVariable;

// "Textlisten Objekt": text list, font, variables and user level of a
// text-list object. OK needs a list and a variable (and a write variable for
// an input with one); until then the dialog stays open and the object is
// unchanged.
class tDialogObjektTextListe : public tSatzDialog {
    Q_OBJECT
public:
    explicit tDialogObjektTextListe(tObjektTextliste &objekt, QWidget *parent = nullptr);

    QComboBox *Textbox = nullptr;
    QComboBox *FontBox = nullptr;
    QCheckBox *IsOutputOnly = nullptr;
    QComboBox *VariboxR = nullptr;
    QCheckBox *IsOutVar = nullptr;
    QComboBox *VariboxW = nullptr;
    QCheckBox *IsUserLevelAktive = nullptr;
    QComboBox *UserLevel = nullptr;

    // Enables the controls by the check boxes.
    void UpdateControls();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    void fuellen();
    void texteSetzen();
    bool pruefen();

    tObjektTextliste &m_objekt;
    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
    const std::vector<std::unique_ptr<tTextliste>> *m_listen;
    QLabel *m_textLabel, *m_fontLabel, *m_lesenLabel, *m_schreibenLabel, *m_ebeneLabel;
};

// The properties dialog of a text-list object: true after OK.
bool textliste_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
