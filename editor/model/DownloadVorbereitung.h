#pragma once

#include "ZielSchreiber.h"
#include "tGrundObjekt.h"

#include <QString>

#include <functional>

class tProjekt;

// The steps that every download command (serial line, USB stick, FTP) runs
// before it hands the target image folder "download.$$$" to its transport:
//   1. projektPruefen(): a changed project is saved after asking, then
//      checked; the needed-files table is emptied and the folder created;
//   2. (the command's own dialog)
//   3. zielErzeugen(): the folder is emptied, the project writes its target
//      files into it (create_targetfiles) and the fonts they need are copied
//      from the program folder's "fonts" (copy_fonts).
// The runtime's files, the ".cfg" and the sending are the transport's part.
// Every step that fails leaves its reason in fehler(); an image that is not
// complete is never reported as built.
class DownloadVorbereitung {
public:
    // The main window's save command; true when the project was saved.
    using Sichern = std::function<bool()>;

    // `programpfad`: the folder that holds "fonts" and gets "download.$$$".
    DownloadVorbereitung(tProjekt &projekt, QString programpfad);

    // Why step 1 ended a download before anything was built.
    enum class Grund { Keiner, NichtGesichert, PruefungFehler, Ordner };

    QString zielordner() const;
    const QString &fehler() const { return m_fehler; }
    Grund grund() const { return m_grund; }

    // Step 1. The question ("Programm", "CQuerySichern") is asked only for a
    // changed project; any answer but "Ja", or a save that leaves the project
    // changed, ends with false. The check reports through `bericht` between
    // "Starte überprüfung ..." and "beendet mit Fehler." or "beendet ohne
    // Fehler." (level 0); a failed check ends with false.
    bool projektPruefen(const Sichern &sichern, const BackinfoProcedure &bericht);
    // Step 3: leeren(), create_targetfiles(), copy_fonts().
    bool zielErzeugen(const ZielSchreiber::Fortschritt &fortschritt = {});

    // Deletes every file of the target folder (sub-folders stay); the
    // folder is made, or kept, readable by its owner only (it holds the
    // users' passwords while a download runs).
    bool leeren();
    // Removes the target folder with everything in it.
    bool entfernen();
    // The project's target image (ZielSchreiber), then the trend plots' axis
    // font "3_______.fon" joins the needed-files table.
    bool create_targetfiles(const ZielSchreiber::Fortschritt &fortschritt = {});
    // Copies every ".FON" of the needed-files table from "fonts" under its
    // upper-case name and empties the table up to its first empty entry. A
    // font that is missing, not a plain file name, or cannot be copied stops
    // the step with its name.
    bool copy_fonts();

    static constexpr char16_t Achsenfont[] = u"3_______.fon";

private:
    bool fehlschlag(const QString &text, Grund grund = Grund::Ordner);
    bool ordnerAnlegen();

    tProjekt &m_projekt;
    QString m_programpfad;
    QString m_fehler;
    Grund m_grund = Grund::Keiner;
};
