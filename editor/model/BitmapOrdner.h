#pragma once

#include <QString>
#include <QStringList>

// The project's bitmap folder: the folder beside the project file, named like
// it without its extension, that gathers copies of the picture files the
// project uses. Records name the copies by their path relative to the
// project's folder ("Anlage\pumpe.bmp").
class BitmapOrdner {
public:
    // `projektOrdner` is the folder of the project file, `verzeichnis` the
    // bitmap folder's name (tProjekt::BMPVerzeichnis).
    BitmapOrdner(QString projektOrdner, QString verzeichnis);

    enum Ergebnis {
        Uebernommen,  // the picture lies in the bitmap folder; `pfad` names it there
        Fehlt,        // the picture file does not exist; `pfad` is unchanged
        Fehler,       // the copy failed or the file is no picture; `pfad` is
                      // unchanged, fehler() says why
    };

    // Brings the picture that the record path `pfad` names into the bitmap
    // folder and then points `pfad` at it. A file of the same name that is
    // identical is used as it is; a different one is left alone and the
    // picture is copied under a free name ("pumpe_1.bmp"). The path moves
    // only after a complete copy. Without a project folder or bitmap folder
    // nothing happens (Fehlt, unless the file exists: Uebernommen unchanged).
    Ergebnis uebernehmen(QString &pfad);
    const QString &fehler() const { return m_fehler; }

    // A relative record path that names a file becomes that file's absolute
    // path, so that it still names the file once the project file moves to
    // another folder or name; other paths stay as they are.
    void verankern(QString &pfad) const;

    // The file a record path names: an absolute path as it is, a relative
    // one below the project's folder (letter case ignored). Empty when no
    // such file exists or the path is refused.
    QString datei(const QString &pfad) const;
    // A relative record path that names a file out of the project's folder
    // once links are followed (a linked picture or bitmap folder).
    bool fuehrtHinaus(const QString &pfad) const;
    // Whether a file may be opened by the record path: not empty, not
    // refused, and not leading out (such a path is refused from now on).
    bool zugelassen(const QString &pfad) const;
    // The path a permitted record path names (as datei(), the file need not
    // exist); empty when it is not permitted (see zugelassen()).
    QString zugelassenerPfad(const QString &pfad) const;

    // A path that a project file, the clipboard or an older project named
    // although it leads out of the project's folder (absolute, with a ".."
    // part, or through a link): for the rest of the session no file is opened by it, and
    // the readers report it (neuGesperrt). A file the user picks in a dialog
    // is free again (freigeben).
    static void sperren(const QString &pfad);
    static void freigeben(const QString &pfad);
    static bool gesperrt(const QString &pfad);
    // The paths refused since the last call, each once.
    static QStringList neuGesperrt();
    // Whether neuGesperrt() would list any.
    static bool hatNeuGesperrte();

private:
    // A relative record path whose file `gefunden` lies out of the project's folder.
    bool hinaus(const QString &pfad, const QString &gefunden) const;
    QString zielOrdner() const;
    // The record path of a file of the bitmap folder.
    QString imOrdner(const QString &name) const;

    QString m_projektOrdner;
    QString m_verzeichnis;
    QString m_fehler;
};
