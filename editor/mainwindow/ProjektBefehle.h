#pragma once

#include <QString>

#include <functional>
#include <memory>

class THauptFenster;
class tProjekt;

// The commands that create, open, save and close the open project, and the
// project loader. At most one project is open (Oberflaeche->OpenProjekt).
// A load reads into a fresh project and replaces the open one only when it
// succeeded; a close whose save was wanted but failed is stopped, and so is
// the command that asked for it.
class ProjektBefehle {
public:
    explicit ProjektBefehle(THauptFenster &fenster);

    // New project with the workspace's first terminal type and coupling.
    void neu();
    // The open dialog, then laden.
    void oeffnen();
    // Saves under the project's file name, asking for one when it has none;
    // false when nothing was saved.
    bool speichern();
    // Always asks for the file name; a cancelled dialog keeps the old one.
    bool speichernUnter();
    // Closes the open project, asking to save it when it was changed; false
    // when the user wanted it saved and the save did not happen.
    bool schliessen();
    // Loads a project file (".qvx"; older formats are dispatched by name).
    void laden(const QString &pfad);

    // Reads a file of an older format into the fresh project it is given
    // (named by ProjektBezug meanwhile); reports its own messages and answers
    // whether the project may be opened.
    using Einleser = std::function<bool(tProjekt &projekt)>;
    // Runs `einleser` with the window's commands locked. When it succeeds the
    // project's bitmaps are registered, it is marked changed and replaces the
    // open project (after the save query), and the projects folder becomes
    // the folder of `pfad`; otherwise the open project stays as it was.
    // True when the imported project is open.
    bool importieren(const QString &pfad, const Einleser &einleser);

private:
    // Asks for a file name to save under; empty when cancelled.
    QString speichernDialog(const tProjekt &projekt);
    // Reads a "{V7}" project with progress; nullptr when it failed.
    std::unique_ptr<tProjekt> v7Lesen(const QString &pfad);
    // Reads the older sectioned project text with its progress window.
    bool abschnitteLesen(const QString &pfad, tProjekt &projekt);
    // The predecessor's binary project with its progress window; the project
    // keeps no file name, so the first save asks for one.
    void binaerImportieren(const QString &pfad);
    // Makes `projekt`, read from `pfad`, the open project; false when the
    // open one could not be closed.
    bool uebernehmen(const QString &pfad, std::unique_ptr<tProjekt> projekt);

    THauptFenster &m_fenster;
};
