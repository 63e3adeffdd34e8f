#pragma once

#include "tAnkerTextDialog.h"

class QLabel;
class QLineEdit;
class QWidget;
class tGrafikobjekt;
class tObjektText;

// "Text Objekt": the text and font of a static text, with a preview. An
// empty text is refused.
class TDialogObjektText : public tAnkerTextDialog {
    Q_OBJECT
public:
    explicit TDialogObjektText(tObjektText &objekt, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QLabel *textLabel = nullptr;
    QLabel *fontLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;
    QString vorschautext() const override;

private:
    void texteSetzen();

    tObjektText &m_text;
};

// Shows the dialog for a static text; true on OK.
bool text_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern);
