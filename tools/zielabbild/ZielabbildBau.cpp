#include "ZielabbildBau.h"

#include "BildLeser.h"           // editor/objects
#include "DownloadVorbereitung.h" // editor/model
#include "MsgInfo.h"
#include "Paths.h"
#include "ProjektDatei.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "toptionen.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

namespace {

// A link the copy keeps as a link: one that leads nowhere or out of
// `ordner`. A link inside it is copied as the file or folder it names, so the
// copy reads as the original does and writes nothing through it.
bool alsLink(const QString &link, const QString &ordner)
{
    return QFileInfo(link).canonicalFilePath().isEmpty() || qvx::Paths::leadsOutside(ordner, link);
}

} // namespace

namespace {

// Puts a global back when the build ends.
template <class T>
class Zuruecksetzen {
public:
    Zuruecksetzen(T &ziel, T wert)
        : m_ziel(ziel)
        , m_vorher(std::exchange(ziel, std::move(wert)))
    {
    }
    ~Zuruecksetzen() { m_ziel = std::move(m_vorher); }
    Zuruecksetzen(const Zuruecksetzen &) = delete;
    Zuruecksetzen &operator=(const Zuruecksetzen &) = delete;

private:
    T &m_ziel;
    T m_vorher;
};

} // namespace

ZielabbildBau::ZielabbildBau(QString programmordner)
    : m_programmordner(std::move(programmordner))
{
}

bool ZielabbildBau::bauen(const QString &projektdatei, const QString &zielordner)
{
    m_fehler.clear();
    m_bericht.clear();
    Zuruecksetzen pfad(optionen.programpfad, m_programmordner);
    tOberflaeche arbeitsbereich;
    m_bericht << arbeitsbereich.generieren();
    Zuruecksetzen bereich(Oberflaeche, &arbeitsbereich);
    // The editor's messages join the report; questions get their "no".
    const MsgInfoHandler vorher = setMsgInfoHandler([this](uint8_t, uint8_t knoepfe, const QString &text) {
        m_bericht << text;
        return msginfoCancelAnswer(knoepfe);
    });
    const auto zurueck = qScopeGuard([&vorher] { setMsgInfoHandler(vorher); });
    bild_satzart_anmelden();
    // Writing the image puts the touch keys' faces into the bitmap folder:
    // the build works on a copy and leaves the project's own files alone.
    QTemporaryDir kopie;
    const QString arbeitsdatei = kopie.filePath(QFileInfo(projektdatei).fileName());
    if (!kopie.isValid() || !projektKopieren(projektdatei, kopie.path()))
        return false;
    const std::unique_ptr<tProjekt> projekt = ProjektDatei::laden(arbeitsdatei);
    if (!projekt)
        return fehlschlag(QStringLiteral("%1: not a project that can be read").arg(projektdatei));
    ProjektBezug bezug(projekt.get());

    // The image is built where a download builds it, below a program folder
    // of its own that sees the fonts.
    QTemporaryDir programm;
    if (!programm.isValid()
        || !QFile::link(QDir(m_programmordner).absoluteFilePath(QStringLiteral("fonts")),
                        programm.filePath(QStringLiteral("fonts"))))
        return fehlschlag(QStringLiteral("no folder for the image"));
    DownloadVorbereitung download(*projekt, programm.path());
    const auto bericht = [this](int32_t, const QString &zeile) { m_bericht << zeile; };
    if (!download.projektPruefen([] { return false; }, bericht))
        return fehlschlag(download.fehler());
    if (!download.zielErzeugen())
        return fehlschlag(download.fehler());
    const bool kopiert = kopieren(download.zielordner(), zielordner, download.zielordner());
    download.entfernen();
    return kopiert;
}

bool ZielabbildBau::projektKopieren(const QString &projektdatei, const QString &nach)
{
    const QFileInfo datei(projektdatei);
    if (!QFile::copy(projektdatei, QDir(nach).filePath(datei.fileName())))
        return fehlschlag(QStringLiteral("%1: cannot be read").arg(projektdatei));
    // The bitmap folder beside it, named after the project.
    const QString bilder = datei.dir().filePath(datei.completeBaseName());
    const QString kopie = QDir(nach).filePath(datei.completeBaseName());
    if (QFileInfo(bilder).isSymLink() && alsLink(bilder, datei.absolutePath()))
        return linkKopieren(bilder, kopie);
    if (!QFileInfo(bilder).isDir())
        return true;
    return kopieren(bilder, kopie, datei.absolutePath());
}

bool ZielabbildBau::kopieren(const QString &von, const QString &nach, const QString &innerhalb)
{
    QDir ziel(nach);
    if (!ziel.mkpath(QStringLiteral(".")))
        return fehlschlag(QStringLiteral("%1: cannot be made").arg(nach));
    // System: a dangling link an earlier build left is listed too.
    for (const QString &name : ziel.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!ziel.remove(name))
            return fehlschlag(QStringLiteral("%1: cannot be removed").arg(ziel.filePath(name)));
    const QDir quelle(von);
    for (const QString &name : quelle.entryList(QDir::Files | QDir::Hidden)) {
        if (QFileInfo(quelle.filePath(name)).isSymLink() && alsLink(quelle.filePath(name), innerhalb)) {
            if (!linkKopieren(quelle.filePath(name), ziel.filePath(name)))
                return false;
        } else if (!QFile::copy(quelle.filePath(name), ziel.filePath(name))) {
            return fehlschlag(QStringLiteral("%1: cannot be written").arg(ziel.filePath(name)));
        }
    }
    return true;
}

bool ZielabbildBau::linkKopieren(const QString &link, const QString &nach)
{
    if (!QFile::link(QFileInfo(link).symLinkTarget(), nach))
        return fehlschlag(QStringLiteral("%1: cannot be written").arg(nach));
    return true;
}

bool ZielabbildBau::fehlschlag(const QString &text)
{
    m_fehler = text;
    return false;
}
