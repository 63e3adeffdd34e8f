#pragma once

#include "TDialogRahmen.h"

#include <QStringList>

class QComboBox;
class QLabel;

namespace qvx::rt {

// Chooses the language of the runtime's texts among the language files
// ("*.rlf", any case) of the program folder, each shown with its flag
// "<name>.bmp" from there when it exists. OK stores the choice in the
// settings file and switches the texts.
class TDia_Sprache : public TDialogRahmen {
    Q_OBJECT
public:
    TDia_Sprache(QWidget *hauptform, tSprache *sprache, tUserList *benutzer);

    // The languages of the program folder, sorted without regard to case.
    static QStringList sprachen();

    QComboBox *ComboBox1;
    QLabel *combobox1Label;
    TNewImageButton *OK_Button;
    TNewImageButton *Cancel_Button;

protected:
    void FormActivate() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void listeFuellen();
    int inGebrauch() const;
    void OK_ButtonClick();

    tSprache *m_texte;
};

} // namespace qvx::rt
