/*
 * Resolves record paths to files, refuses relative ones that lead out of the project's folder, and
 * copies pictures into the bitmap folder. datei(), zugelassen() and uebernehmen() all go through
 * zugelassenerPfad(), which asks the refusal list first and adds a path that leads out. That list
 * is shared by all objects of the class, while m_fehler belongs to one object and is cleared at
 * the start of each uebernehmen().
 */
#include "BitmapOrdner.h"

#include "Bilddatei.h"
#include "Paths.h"
#include "SafeFile.h"
#include "SpeicherSpuren.h"
#include "tSprachObjekt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <utility>

namespace {
// How many other names are tried for a picture whose name is taken.
constexpr int MaxVersuche = 9999;

// Comparing sizes first spares reading a file that cannot match. A file that cannot be opened
// counts as different.
bool gleicherInhalt(const QString &datei, const QByteArray &bytes)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) && f.size() == bytes.size() && f.readAll() == bytes;
}

// pfade holds what is refused now, neu what the next neuGesperrt() will report. Freeing a path
// removes it from pfade only.
struct Sperren {
    QSet<QString> pfade;
    QStringList neu;
};

Sperren &sperrliste()
{
    static Sperren liste;
    return liste;
}

// More refused paths than this are not listed for the report.
constexpr qsizetype MaxNeuGesperrt = 100;

QString kandidat(const QFileInfo &quelle, int nummer)
{
    if (nummer == 0)
        return quelle.fileName();
    const QString suffix = quelle.suffix();
    // completeBaseName() keeps inner dots: number 2 turns "a.b.bmp" into "a.b_2.bmp".
    QString name = quelle.completeBaseName() + QLatin1Char('_') + QString::number(nummer);
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

// An absolute record path, in either separator.
bool absolut(const QString &pfad)
{
    return QDir::isAbsolutePath(QString(pfad).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace

BitmapOrdner::BitmapOrdner(QString projektOrdner, QString verzeichnis)
    : m_projektOrdner(std::move(projektOrdner))
    , m_verzeichnis(std::move(verzeichnis))
{
}

QString BitmapOrdner::zielOrdner() const
{
    return qvx::Paths::resolveRecordPath(m_projektOrdner, m_verzeichnis);
}

void BitmapOrdner::sperren(const QString &pfad)
{
    Sperren &liste = sperrliste();
    // Must run before the insert, after which the path would no longer look new. Once 100 are
    // waiting, further paths are still refused but not reported.
    if (!liste.pfade.contains(pfad) && liste.neu.size() < MaxNeuGesperrt)
        liste.neu << pfad;
    liste.pfade.insert(pfad);
}

void BitmapOrdner::freigeben(const QString &pfad)
{
    sperrliste().pfade.remove(pfad);
}

bool BitmapOrdner::gesperrt(const QString &pfad)
{
    const Sperren &liste = sperrliste();
    return !liste.pfade.isEmpty() && liste.pfade.contains(pfad);
}

QStringList BitmapOrdner::neuGesperrt()
{
    return std::exchange(sperrliste().neu, {});
}

bool BitmapOrdner::hatNeuGesperrte()
{
    return !sperrliste().neu.isEmpty();
}

bool BitmapOrdner::hinaus(const QString &pfad, const QString &gefunden) const
{
    // Absolute paths do not count as leading out here, and without a project folder nothing does.
    return !m_projektOrdner.isEmpty() && !absolut(pfad) && qvx::Paths::leadsOutside(m_projektOrdner, gefunden);
}

bool BitmapOrdner::fuehrtHinaus(const QString &pfad) const
{
    return !pfad.isEmpty() && hinaus(pfad, qvx::Paths::resolveRecordPath(m_projektOrdner, pfad));
}

QString BitmapOrdner::zugelassenerPfad(const QString &pfad) const
{
    if (pfad.isEmpty() || gesperrt(pfad))
        return {};
    const QString gefunden = qvx::Paths::resolveRecordPath(m_projektOrdner, pfad);
    if (!hinaus(pfad, gefunden))
        return gefunden;
    // The list keeps the record path as written, so another spelling of it is checked afresh.
    sperren(pfad);
    return {};
}

bool BitmapOrdner::zugelassen(const QString &pfad) const
{
    return !zugelassenerPfad(pfad).isEmpty();
}

QString BitmapOrdner::datei(const QString &pfad) const
{
    const QString gefunden = zugelassenerPfad(pfad);
    return !gefunden.isEmpty() && QFileInfo(gefunden).isFile() ? gefunden : QString();
}

void BitmapOrdner::verankern(QString &pfad) const
{
    if (absolut(pfad))
        return;
    const QString gefunden = datei(pfad);
    if (!gefunden.isEmpty())
        pfad = QFileInfo(gefunden).absoluteFilePath();
}

QString BitmapOrdner::imOrdner(const QString &name) const
{
    return qvx::Paths::toRecordPath(m_verzeichnis + QLatin1Char('/') + name);
}

BitmapOrdner::Ergebnis BitmapOrdner::uebernehmen(QString &pfad)
{
    m_fehler.clear();
    const QString quelle = datei(pfad);
    if (quelle.isEmpty())
        return Fehlt;
    if (m_projektOrdner.isEmpty() || m_verzeichnis.isEmpty())
        return Uebernommen;
    const QString ordner = zielOrdner();
    const QFileInfo quellInfo(quelle);
    // A picture already in the folder is neither decoded nor copied; only its record path is
    // rewritten.
    if (QFileInfo(quellInfo.absolutePath()) == QFileInfo(ordner)) {
        pfad = imOrdner(quellInfo.fileName());
        return Uebernommen;
    }
    QFile lesen(quelle);
    const QByteArray bytes = lesen.open(QIODevice::ReadOnly) ? lesen.readAll() : QByteArray();
    // A failed open also sets error(), so it ends here and is not taken for an empty file.
    if (lesen.error() != QFileDevice::NoError) {
        m_fehler = lesen.errorString();
        return Fehler;
    }
    // Only a picture goes into the folder (and from there to the target).
    if (!Bilddatei::istBild(bytes, quelle)) {
        m_fehler = tSprachObjekt::getsprachtext(SprachTexte::Grafiklist::EKeinBild);
        return Fehler;
    }
    QStringList gemacht;
    const bool ordnerDa = qvx::SafeFile::makeFolders(ordner, &gemacht, &m_fehler);
    // Stands ahead of the return so that folders made before a failure are noted too.
    SpeicherSpuren::ordner(gemacht);
    if (!ordnerDa)
        return Fehler;
    // Number 0 tries the picture's own name. If pumpe.bmp holds something else and pumpe_1.bmp is
    // identical, the latter is used without a copy; only a taken name with other content leads to
    // the next number.
    for (int nummer = 0; nummer <= MaxVersuche; ++nummer) {
        const QString name = kandidat(quellInfo, nummer);
        const QString vorhanden = qvx::Paths::findNoCase(ordner, name);
        if (QFileInfo::exists(vorhanden)) {
            if (!gleicherInhalt(vorhanden, bytes))
                continue;
            // Uses the name as found on disk, whose letter case may differ from the source's.
            pfad = imOrdner(QFileInfo(vorhanden).fileName());
            return Uebernommen;
        }
        const QString kopie = ordner + QLatin1Char('/') + name;
        // Only a name that held nothing, not even a link, is noted as made.
        const bool neu = !QFileInfo(kopie).isSymLink();
        if (!qvx::SafeFile::write(kopie, bytes, &m_fehler))
            return Fehler;
        if (neu)
            SpeicherSpuren::datei(kopie);
        pfad = imOrdner(name);
        return Uebernommen;
    }
    // Every name tried was taken; the error text is then just the folder's path.
    m_fehler = ordner;
    return Fehler;
}
