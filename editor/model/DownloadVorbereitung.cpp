/*
 * Builds the target image folder in two stages. projektPruefen settles unsaved changes, runs the
 * project's check and empties the needed-files table; zielErzeugen then empties the folder, writes
 * the target files and copies the fonts. The table Downloaddateien joins the steps: names noted
 * while the image is built are what copy_fonts works through. A step that fails leaves its text in
 * m_fehler and returns false, which stops the steps after it.
 */
#include "DownloadVorbereitung.h"

#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include "Paths.h"    // platform
#include "SafeFile.h" // platform

#include <QDir>
#include <QFile>
#include <QFileInfo>

DownloadVorbereitung::DownloadVorbereitung(tProjekt &projekt, QString programpfad)
    : m_projekt(projekt)
    , m_programpfad(std::move(programpfad))
{
}

QString DownloadVorbereitung::zielordner() const
{
    return m_programpfad + QStringLiteral("/download.$$$");
}

// The result is false in every case, so a step can record its failure and leave in one return
// statement.
bool DownloadVorbereitung::fehlschlag(const QString &text, Grund grund)
{
    m_fehler = text;
    m_grund = grund;
    return false;
}

bool DownloadVorbereitung::ordnerAnlegen()
{
    constexpr QFile::Permissions NurBesitzer = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // mkpath also succeeds for a folder that exists already, so the permissions are set anew on
    // one left by an earlier run.
    if (QDir().mkpath(zielordner()) && QFile::setPermissions(zielordner(), NurBesitzer))
        return true;
    return fehlschlag(
        prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::EZielordner), zielordner()));
}

bool DownloadVorbereitung::entfernen()
{
    return QDir(zielordner()).removeRecursively();
}

bool DownloadVorbereitung::projektPruefen(const Sichern &sichern, const BackinfoProcedure &bericht)
{
    m_fehler.clear();
    m_grund = Grund::Keiner;
    if (m_projekt.veraendert) {
        const QString frage = tSprachObjekt::getsprachtext(SprachTexte::Programm::CQuerySichern);
        // The order counts: sichern runs only after Ja, and veraendert is read again last because
        // a save may report success and still leave the project changed. An empty sichern counts
        // as not saved.
        if (show_msginfo(MsgAbfrage, KnoepfeJaNein, frage) != j_bk || !sichern || !sichern()
            || m_projekt.veraendert)
            return fehlschlag(tSprachObjekt::getsprachtext(SprachTexte::Download::ENichtGesichert),
                              Grund::NichtGesichert);
    }
    const auto melden = [&](const QString &text) {
        if (bericht)
            bericht(0, text);
    };
    melden(QStringLiteral("Starte überprüfung ..."));
    if (!m_projekt.ValidCheck(0, bericht)) {
        melden(QStringLiteral("beendet mit Fehler."));
        return fehlschlag(tSprachObjekt::getsprachtext(SprachTexte::Download::EPruefung), Grund::PruefungFehler);
    }
    melden(QStringLiteral("beendet ohne Fehler."));
    downloaddateien_leeren();
    return ordnerAnlegen();
}

bool DownloadVorbereitung::zielErzeugen(const ZielSchreiber::Fortschritt &fortschritt)
{
    // The folder must be emptied before the new files go in, and the fonts come last because
    // create_targetfiles adds the axis font to the table they are read from.
    return leeren() && create_targetfiles(fortschritt) && copy_fonts();
}

bool DownloadVorbereitung::leeren()
{
    m_fehler.clear();
    QDir ordner(zielordner());
    if (!ordnerAnlegen())
        return false;
    // Hidden and system entries are named explicitly, since a plain file filter would pass over
    // them and leave them in the image.
    for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!ordner.remove(name))
            return fehlschlag(prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::EZielordner),
                                                 ordner.filePath(name)));
    return true;
}

bool DownloadVorbereitung::create_targetfiles(const ZielSchreiber::Fortschritt &fortschritt)
{
    m_fehler.clear();
    ZielSchreiber schreiber(m_projekt, zielordner(), fortschritt);
    if (!schreiber.schreiben())
        return fehlschlag(schreiber.fehler());
    download_datei_merken(QString::fromUtf16(Achsenfont));
    return true;
}

bool DownloadVorbereitung::copy_fonts()
{
    m_fehler.clear();
    const QString fonts = qvx::Paths::findNoCase(m_programpfad, QStringLiteral("fonts"));
    // Entries are taken out even after a failure, so no name stays behind for the next download.
    // With A.FON, B.FON, C.FON and B.FON missing, A is copied, B sets m_fehler, and C is only
    // cleared; the message thus names the first font that failed.
    for (QString &eintrag : Downloaddateien) {
        if (eintrag.isEmpty())
            break;
        const QString name = std::exchange(eintrag, QString());
        if (!m_fehler.isEmpty() || !name.contains(QLatin1String(".FON")))
            continue;
        const QString quelle = qvx::Paths::findNoCase(fonts, name);
        QFile datei(quelle);
        QString grund;
        // The name is tested before anything is opened, so an entry with a path in it is neither
        // read nor written.
        if (!qvx::Paths::isPlainFileName(name) || !datei.open(QIODevice::ReadOnly)
            || !qvx::SafeFile::write(zielordner() + QLatin1Char('/') + name, datei.readAll(), &grund))
            m_fehler = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::EZeichensatzKopie),
                                          name);
    }
    return m_fehler.isEmpty();
}
