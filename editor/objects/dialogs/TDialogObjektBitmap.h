#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <QString>

class BildVorschau;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class tGrafikobjekt;
class tObjektBitmap;

// "Bitmap-Objekt": the picture file of a bitmap object, whether it keeps
// the picture's size and its transparent colour, picked from the preview.
// The dialog edits working copies; the object changes only on OK.
class TDialogObjektBitmap : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogObjektBitmap(tObjektBitmap &objekt, QWidget *parent = nullptr);

    // Working copies.
    QString filename;
    bool transparent = false;
    bool scalable = false;
    uint32_t TFarbe = 0;

    QToolButton *ToolButton1 = nullptr; // load a picture
    QCheckBox *CheckBox1 = nullptr;     // keep the picture's size
    QCheckBox *CheckBox2 = nullptr;     // transparent
    QLabel *Label1 = nullptr;
    QFrame *Panel4 = nullptr;           // the transparent colour
    QLabel *Label4 = nullptr;
    QFrame *Panel3 = nullptr;           // the colour under the mouse
    QGroupBox *AdvGroupBox2 = nullptr;
    BildVorschau *bmpvorschau = nullptr;

    // Takes `pfad` as the picture: the options' bitmap folder follows it.
    void bildWaehlen(const QString &pfad);
    // Paints the preview from the working copies.
    void FormPaint();

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    void texteSetzen();
    void ToolButton1Click();

    tObjektBitmap &m_objekt;
};

// The properties dialog of a bitmap object: true after OK.
bool bitmap_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
