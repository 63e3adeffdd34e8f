#pragma once

#include <QString>

class QFontComboBox;
class QWidget;
class TFarbauswahlBox;

// The colour and font selectors of the object dialogs.

// A colour selector named `name`; `mitTransparent` adds the entry for no
// colour.
TFarbauswahlBox *farbauswahl(QWidget *eltern, const char *name, bool mitTransparent = true);
// The captions of the selector's special entries (section "TabBilEdit").
void farbauswahlTexte(TFarbauswahlBox *box);

// A selector of the system's fonts that also takes a name it does not list.
QFontComboBox *schriftauswahl(QWidget *eltern, const char *name);
// Shows `name`, selecting its entry when the list has one.
void schriftZeigen(QFontComboBox *box, const QString &name);
