#include "ProjektDatei.h"

#include "BitmapOrdner.h"
#include "GrafikBezug.h"
#include "MsgInfo.h"
#include "ProjektLeser.h"
#include "SpeicherSpuren.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include "SafeFile.h" // platform

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

CheckupZiel &checkupZiel()
{
    static CheckupZiel ziel;
    return ziel;
}

void fehler(const SprachText &text, const QString &einsatz = QString())
{
    QString meldung = tSprachObjekt::getsprachtext(text);
    if (!einsatz.isNull())
        meldung = prozent_durch_text(meldung, einsatz);
    show_msginfo(MsgFehler, KnoepfeWeiter, meldung);
}

// The file name with its extension replaced.
QString mitEndung(const QString &dateiname, const QString &endung)
{
    const QString name = QFileInfo(dateiname).fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString ordner = dateiname.left(dateiname.size() - name.size());
    return ordner + (punkt > 0 ? name.left(punkt) : name) + QLatin1Char('.') + endung;
}

bool speichernFehler(tProjekt &projekt, const QString &grund)
{
    projekt.veraendert = true;
    fehler(SprachTexte::Programm::ESpeichern, grund);
    return false;
}

// The file is whole, but pictures are missing from the bitmap folder.
bool unvollstaendig(tProjekt &projekt, QStringList kopierfehler)
{
    projekt.veraendert = true;
    kopierfehler.removeDuplicates();
    fehler(SprachTexte::Programm::EUnvollstaendig, kopierfehler.join(QLatin1Char('#')));
    return false;
}

QString grund(const QString &datei, const QString &systemtext)
{
    return QDir::toNativeSeparators(datei) + QStringLiteral(": ") + systemtext;
}

// The old file becomes the backup (a second name of it), then the new file
// takes the name in one rename: at every moment the name holds the old or
// the new file whole. Without an old file the backup there is left alone.
// False with `was` on failure; the name is untouched then.
bool tauschen(const QString &name, const QString &temp, const QString &bak, QString &was)
{
    if (QFile::exists(name) && (!qvx::SafeFile::remove(bak, &was) || !qvx::SafeFile::keepAs(name, bak, &was)))
        return false;
    return qvx::SafeFile::replace(temp, name, &was);
}

} // namespace

ProjektTextDatei &projekt_textdatei()
{
    static ProjektTextDatei datei;
    return datei;
}

void save_line_utf8(const QString &value)
{
    projekt_textdatei().schreibeZeile(value);
}

std::optional<QString> lade_line_utf8()
{
    return projekt_textdatei().leseZeile();
}

CheckupZiel setCheckupZiel(CheckupZiel ziel)
{
    CheckupZiel vorher = std::move(checkupZiel());
    checkupZiel() = std::move(ziel);
    return vorher;
}

void checkup_backinfo(int32_t level, const QString &value)
{
    const QString zeile = QString(std::max(level, 0), QLatin1Char(' ')) + value;
    if (const CheckupZiel &ziel = checkupZiel())
        ziel(zeile);
    else
        qInfo("%s", qUtf8Printable(zeile));
}

ProjektDatei::Format ProjektDatei::format(const QString &pfad)
{
    // The first line tells; the rest of the file is read by the loader.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return Format::Unlesbar;
    const QByteArray erste = datei.readLine();
    if (datei.error() != QFileDevice::NoError)
        return Format::Unlesbar;
    if (erste.contains("{V7}"))
        return Format::V7;
    if (erste.contains("; ---"))
        return Format::Abschnitte;
    return Format::Unbekannt;
}

std::unique_ptr<tProjekt> ProjektDatei::laden(const QString &pfad)
{
    ProjektTextDatei &datei = projekt_textdatei();
    if (!datei.oeffnenLesen(pfad)) {
        fehler(SprachTexte::Programm::EProjektLoadError);
        return nullptr;
    }
    if (!datei.leseZeile().value_or(QString()).contains(QLatin1String("{V7}"))) {
        datei.oeffnenLesen(QByteArray());
        fehler(SprachTexte::Programm::EProjektfehler0);
        return nullptr;
    }
    auto projekt = std::make_unique<tProjekt>();
    projekt->V7LoadFromProjekt(pfad, lade_line_utf8);
    datei.oeffnenLesen(QByteArray());
    projekt->bildtasten_aufloesen();
    projekt->check_for_bmps();
    projekt->veraendert = false;
    return projekt;
}

bool ProjektDatei::speichern(tProjekt &projekt)
{
    QStringList kopierfehler;
    SpeicherSpuren spuren;
    if (!schreiben(projekt, kopierfehler, false)) {
        // The records may name pictures copied meanwhile; those stay.
        spuren.leereOrdnerEntfernen();
        return false;
    }
    if (!kopierfehler.isEmpty())
        return unvollstaendig(projekt, kopierfehler);
    projekt.veraendert = false;
    fehlendeNennen(projekt.fehlendeBilder());
    return true;
}

bool ProjektDatei::speichernUnter(tProjekt &projekt, const QString &dateiname)
{
    // What this save makes at the new place goes again when it fails.
    SpeicherSpuren spuren;
    // The pictures go first: without every one of them no file is written
    // at the new place and the project stays as it was.
    QStringList fehlend;
    QStringList kopierfehler = bilderKopieren(projekt, dateiname, fehlend);
    QString schreibfehler;
    if (kopierfehler.isEmpty()) {
        const QString filename = projekt.filename;
        const QString verzeichnis = projekt.BMPVerzeichnis;
        const QStringList pfade = projekt.bitmapPfade();
        const bool veraendert = projekt.veraendert;
        projekt.bitmapsVerankern();
        projekt.filename = dateiname;
        if (schreiben(projekt, kopierfehler, true, &schreibfehler) && kopierfehler.isEmpty()) {
            projekt.veraendert = false;
            fehlendeNennen(fehlend);
            return true;
        }
        projekt.filename = filename;
        projekt.BMPVerzeichnis = verzeichnis;
        projekt.bitmapPfadeSetzen(pfade);
        projekt.veraendert = veraendert;
    }
    spuren.entfernen();
    nichtGespeichertUnter(projekt, kopierfehler, schreibfehler);
    return false;
}

void ProjektDatei::fehlendeNennen(const QStringList &fehlend)
{
    if (fehlend.isEmpty())
        return;
    ProjektLeser bericht({}, 0);
    bericht.fehlendeBilderNennen(fehlend);
    show_msginfo(MsgWarnung, KnoepfeWeiter, bericht.bericht().join(QLatin1Char('#')));
}

void ProjektDatei::nichtGespeichertUnter(const tProjekt &projekt, QStringList kopierfehler, const QString &schreibfehler)
{
    QString meldung;
    if (!kopierfehler.isEmpty()) {
        kopierfehler.removeDuplicates();
        meldung = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EUnvollstaendigUnter),
                                     kopierfehler.join(QLatin1Char('#')));
    } else {
        meldung = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::ESpeichernUnter), schreibfehler);
    }
    // What is true of the project now: it has its old file, or none yet.
    const SprachText &bleibt = projekt.filename.isEmpty() ? SprachTexte::Programm::EUnterOhneDatei
                                                          : SprachTexte::Programm::EUnterBleibtDatei;
    show_msginfo(MsgFehler, KnoepfeWeiter, meldung + QLatin1Char('#') + tSprachObjekt::getsprachtext(bleibt));
}

QStringList ProjektDatei::bilderKopieren(tProjekt &projekt, const QString &dateiname, QStringList &fehlend)
{
    const BitmapOrdner alt(projekt.projektordner(), projekt.BMPVerzeichnis);
    const BitmapOrdner neuerOrdner(QFileInfo(dateiname).absolutePath(), bmpVerzeichnis(dateiname));
    GrafikBezug neu(neuerOrdner, {});
    QStringList fremd;
    for (QString pfad : projekt.bitmapPfade()) {
        alt.verankern(pfad);
        if (!pfad.isEmpty() && !BitmapOrdner::gesperrt(pfad) && alt.datei(pfad).isEmpty()) {
            // Missing where the project is: its path stays, and must not
            // name another project's file at the new place.
            if (!fehlend.contains(pfad))
                fehlend << pfad;
            if (!neuerOrdner.datei(pfad).isEmpty() && !fremd.contains(pfad))
                fremd << pfad;
            continue;
        }
        neu.uebernehmen(pfad);
    }
    QStringList fehler = neu.fehler();
    const QString grund = tSprachObjekt::getsprachtext(SprachTexte::Grafiklist::EFehltAmOrt);
    for (const QString &pfad : std::as_const(fremd))
        fehler << prozent_durch_text(
            prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Grafiklist::EKopie), pfad), grund);
    return fehler;
}

bool ProjektDatei::schreiben(tProjekt &projekt, QStringList &kopierfehler, bool ganz, QString *fehler)
{
    const QString name = projekt.filename;
    if (name.isEmpty())
        return false;
    // A failure is reported here, or handed to the caller through `fehler`.
    const auto gescheitert = [&projekt, fehler](const QString &was) {
        if (!fehler)
            return speichernFehler(projekt, was);
        projekt.veraendert = true;
        *fehler = was;
        return false;
    };
    const QFileInfo info(name);
    const QString ordner = bmpVerzeichnis(name);
    QString was;
    QStringList gemacht;
    const bool ordnerDa = qvx::SafeFile::makeFolders(info.dir().filePath(ordner), &gemacht, &was);
    SpeicherSpuren::ordner(gemacht);
    if (!ordnerDa)
        return gescheitert(was);

    // A link stays: the file it leads to is replaced, its backup beside it.
    const QString ziel = qvx::SafeFile::throughLink(name);
    if (!qvx::SafeFile::mayReplace(ziel, &was))
        return gescheitert(was);
    const QString temp = tempName(ziel);
    ProjektTextDatei &datei = projekt_textdatei();
    if (!datei.oeffnenSchreiben(temp, ziel))
        return gescheitert(grund(temp, datei.fehlerText()));
    projekt.BMPVerzeichnis = ordner;
    {
        GrafikBezug::sammelnIn(&kopierfehler);
        const auto zurueck = qScopeGuard([] { GrafikBezug::sammelnIn(nullptr); });
        projekt.V7SaveToProjekt(save_line_utf8);
    }
    if (!datei.schliessen()) {
        was = grund(temp, datei.fehlerText());
        QFile::remove(temp);
        return gescheitert(was);
    }
    if (ganz && !kopierfehler.isEmpty()) {
        QFile::remove(temp);
        return false;
    }
    if (!tauschen(ziel, temp, bakName(ziel), was)) {
        QFile::remove(temp);
        return gescheitert(was);
    }
    return true;
}

QString ProjektDatei::tempName(const QString &dateiname)
{
    return mitEndung(dateiname, QStringLiteral("$$$"));
}

QString ProjektDatei::bakName(const QString &dateiname)
{
    return mitEndung(dateiname, QStringLiteral("BAK"));
}

QString ProjektDatei::bmpVerzeichnis(const QString &dateiname)
{
    return QFileInfo(dateiname).completeBaseName();
}
