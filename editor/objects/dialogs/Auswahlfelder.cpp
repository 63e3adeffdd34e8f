/*
 * Builds the colour and font selectors and fills in their language-dependent captions. Creation
 * sets no captions, so a dialog calls `farbauswahlTexte` after `farbauswahl`, and can call it
 * again for another language.
 */
#include "Auswahlfelder.h"

#include "TFarbauswahlBox.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "tSprachObjekt.h" // editor/model

#include <QFontComboBox>

TFarbauswahlBox *farbauswahl(QWidget *eltern, const char *name, bool mitTransparent)
{
    auto *box = new TFarbauswahlBox(eltern, mitTransparent);
    box->setObjectName(QString::fromLatin1(name));
    // As wide as its longest entry, the custom entry's caption in any language.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

void farbauswahlTexte(TFarbauswahlBox *box)
{
    box->setEigeneFarbeText(tSprachObjekt::getsprachtext(SprachTexte::TabBilEdit::CRGBColor));
    // The entry for no colour comes right after the custom one and is missing in a selector made
    // without it.
    if (box->count() > TFarbauswahlBox::EigeneFarbe + 1)
        box->setItemText(TFarbauswahlBox::EigeneFarbe + 1,
                         tSprachObjekt::getsprachtext(SprachTexte::TabBilEdit::CTransparent));
}

QFontComboBox *schriftauswahl(QWidget *eltern, const char *name)
{
    auto *box = element<QFontComboBox>(eltern, name);
    box->setEditable(true);
    return box;
}

void schriftZeigen(QFontComboBox *box, const QString &name)
{
    // Without a match the index is -1, which clears the selection. The text is set afterwards
    // because changing the index also changes it; the match ignores case, so this keeps the
    // spelling given.
    box->setCurrentIndex(box->findText(name, Qt::MatchFixedString));
    box->setEditText(name);
}
