#pragma once

#include "tProjekt.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class tVariable;

// Helpers shared by the record dialogs.

// A new control of type W in `eltern`, with the objectName `name`.
template <typename W>
W *element(QWidget *eltern, const char *name)
{
    auto *w = new W(eltern);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The accept ("Übernehmen") and cancel ("Abbruch") buttons that every record
// dialog shares: objectNames "OKButton" and "CancelButton", texts of section
// "Buttons". Enter presses the accept button, Escape cancels the dialog. The
// accept button only calls what the dialog connects to it; cancel rejects.
struct DialogKnoepfe {
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    explicit DialogKnoepfe(QDialog *dialog);
    // A new row with both buttons, for the dialog's layout.
    QHBoxLayout *leiste() const;
    // Captions and hints from the language file.
    void texteSetzen() const;
};

// Shows the preview picture `name` of a definition folder in `bild`; a name
// that is not a plain file name, or a picture that is missing or unreadable,
// leaves the preview empty. True when a picture is shown.
bool vorschauZeigen(QLabel *bild, const QString &ordner, const QString &name);

// A frame named `name` around `inhalt`; its title is set on activation.
QGroupBox *rahmen(QWidget *eltern, const char *name, QWidget *inhalt);

// The list is at least as wide as its longest entry, so that names show
// whole without sideways scrolling.
void ganzeEintraege(QListWidget *liste);

// The field is at least as wide as `zeichen` characters of its font.
void feldbreite(QWidget *feld, int zeichen);

// Every text field of `dialog` is at least as wide as its hint text
// (placeholder) needs.
void platzFuerHinweise(QWidget *dialog);

// `dialog` is at least as wide as its title bar needs for the whole title
// with the program's name.
void titelPlatz(QWidget *dialog);

// The five information lines of a definition, one per line.
void infoZeigen(QPlainTextEdit *memo, const QString &info1, const QString &info2, const QString &info3,
                const QString &info4, const QString &info5);

// The row a choice list starts on: that of `akt` itself, else the first entry
// for which `gleich` holds, else the first; -1 for an empty list.
template <typename T, typename Gleich>
int startzeile(const std::vector<std::unique_ptr<T>> &liste, const T *akt, Gleich gleich)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        if (liste[i].get() == akt)
            return int(i);
    }
    for (size_t i = 0; i < liste.size() && akt; ++i) {
        if (gleich(*liste[i], *akt))
            return int(i);
    }
    return liste.empty() ? -1 : 0;
}

// A record list of the project in work (aktuelles_projekt()); nullptr
// without a project. Dialogs given no list check against it.
template <typename T>
const T *projektliste(T tProjekt::*liste)
{
    tProjekt *projekt = aktuelles_projekt();
    return projekt ? &(projekt->*liste) : nullptr;
}

// The 26 user levels (section "Benutzer", "Ebene00" to "Ebene25") in `box`,
// index = level.
void benutzerebenenFuellen(QComboBox *box);

// The name of every variable of `liste` in `box`, in list order, with the
// first whose VariablenIndex is `nummer` selected (none: no selection).
void variablenFuellen(QComboBox *box, const std::vector<std::unique_ptr<tVariable>> *liste, uint16_t nummer);
// The VariablenIndex of the first variable named like the selected entry;
// nothing without a selection inside the list.
std::optional<uint16_t> gewaehlteVariable(const QComboBox *box, const std::vector<std::unique_ptr<tVariable>> *liste);

// The folder of a chosen picture file becomes the options' bitmap folder
// (with a closing "/"), where the next choice starts.
void bitmapordnerMerken(const QString &datei);
