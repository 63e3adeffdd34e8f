#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <memory>
#include <vector>

class BildVorschau;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QScrollBar;
class QWidget;
class tGrafikliste;
class tGrafikobjekt;
class tObjektGrafikListe;
class tVariable;

// "Grafiklisten-Objekt": graphic list, variables, size, transparency and
// user level of a graphic-list object, with a preview of each picture of
// the list. The controls are filled from the object whenever the dialog is
// shown and again after a warning, so a refused OK shows the stored values.
class TDialogObjektGrafikListe : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogObjektGrafikListe(tObjektGrafikListe &objekt, QWidget *parent = nullptr);

    // Working copies.
    QString UsedGrafikliste;
    uint32_t TFarbe = 0;

    QComboBox *GrafiklistBox = nullptr;
    QComboBox *VariboxR = nullptr;
    QCheckBox *CheckBox4 = nullptr; // separate write variable
    QComboBox *VariboxW = nullptr;
    QCheckBox *CheckBox5 = nullptr; // output only
    QCheckBox *CheckBox1 = nullptr; // fixed size
    QCheckBox *CheckBox2 = nullptr; // transparent
    QLabel *Label1 = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Panel3 = nullptr;
    QCheckBox *CheckBox3 = nullptr; // user levels
    QComboBox *Edit6 = nullptr;
    QGroupBox *AdvGroupBox1 = nullptr;
    QWidget *Panel2 = nullptr;
    BildVorschau *bmpvorschau = nullptr;
    QScrollBar *PropScrollbar1 = nullptr;

    // Fills the controls from the object (the activation of the form).
    void FormActivate();
    // Enables the controls by the check boxes and paints the preview.
    void UpdateControls();
    // The preview: the picture at the scroll bar's position.
    void FormPaint();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    void texteSetzen();
    void GrafiklistBoxChange();
    void bereichSetzen();
    bool pruefen();
    tGrafikliste *liste(const QString &name) const;

    tObjektGrafikListe &m_objekt;
    const std::vector<std::unique_ptr<tVariable>> *m_variablen;
    const std::vector<std::unique_ptr<tGrafikliste>> *m_listen;
    QLabel *m_listeLabel, *m_lesenLabel, *m_schreibenLabel, *m_ebeneLabel;
};

// The properties dialog of a graphic-list object: true after OK.
bool grafikliste_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
