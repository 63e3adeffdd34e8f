#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QToolButton;

// The editor's own icons: small SVG files in the resource folder
// ":/symbole", one style for all. Controls find theirs by their objectName.
class Symbole {
public:
    // The icon of the file `datei` (without ".svg"); null when there is none.
    static QIcon bild(const QString &datei);
    // The file name of the icon that the control `objektname` shows; empty
    // when it has none.
    static QString dateiFuer(const QString &objektname);
    // The icon of the control `objektname`; null when it has none.
    static QIcon fuer(const QString &objektname);
    // Gives the control the icon of its objectName and lets its text follow
    // its hint, so an entry in a tool bar's overflow menu reads like the hint.
    static void ausstatten(QAction *aktion);
    static void ausstatten(QToolButton *knopf);
    // Sets the hint, and the text where the control follows its hint.
    static void hinweisSetzen(QAction *aktion, const QString &hinweis);
    static void hinweisSetzen(QToolButton *knopf, const QString &hinweis);
};
