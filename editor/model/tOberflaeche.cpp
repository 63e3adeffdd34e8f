/*
 * Lists the fonts, couplings and terminal types found below the program folder and answers lookups
 * in these lists. generate calls generieren, which empties and refills the three lists and returns
 * a report line for a file that could not be read or has damaged lines. The terminal and coupling
 * lookups share two templates that receive the compared field as a member pointer: a plain search,
 * and one for projects that falls back to the front of the list and tells the user. Pointers
 * returned by the lookups belong to the lists and hold until the next refill.
 */
#include "tOberflaeche.h"

#include "Definitionsdatei.h"
#include "MsgInfo.h"
#include "Paths.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"
#include "tfnttyp.h"
#include "toptionen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Null until the workspace exists; the project code tests it before use.
tOberflaeche *Oberflaeche = nullptr;

namespace {

// Lines of the warning after generate beyond which the rest is only counted.
constexpr int MeldungszeilenMaximal = 20;

QString programmordner()
{
    // A path set in the options goes before the program's own folder.
    return optionen.programpfad.isEmpty() ? qvx::Paths::programDir() : optionen.programpfad;
}

QString ordner(const QString &relativ)
{
    return qvx::Paths::findNoCase(programmordner(), relativ);
}

// The files of `verzeichnis` with this extension (any case), by name.
QFileInfoList dateien(const QString &verzeichnis, const QString &endung)
{
    QFileInfoList liste;
    const QFileInfoList alle = QDir(verzeichnis).entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden);
    for (const QFileInfo &info : alle) {
        // suffix() is the part after the last dot, so "a.b.DEF" counts as a "def" file.
        if (info.suffix().compare(endung, Qt::CaseInsensitive) == 0)
            liste << info;
    }
    std::sort(liste.begin(), liste.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const int ohneFall = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        // "A.def" and "a.def" can lie side by side on a case-sensitive file system; the exact
        // comparison gives them a fixed order too.
        return ohneFall != 0 ? ohneFall < 0 : a.fileName() < b.fileName();
    });
    return liste;
}

QString text(const SprachText &eintrag, const QString &erster, const QString &zweiter = QString())
{
    // The inner call runs first, so erster goes in before zweiter.
    return prozent_durch_text(prozent_durch_text(tSprachObjekt::getsprachtext(eintrag), erster), zweiter);
}

// Reads every definition file of a folder into a new object of type T each.
template <typename T>
void definitionenLesen(const QString &verzeichnis, std::vector<std::unique_ptr<T>> &liste, QStringList &bericht)
{
    for (const QFileInfo &info : dateien(verzeichnis, QStringLiteral("def"))) {
        auto objekt = std::make_unique<T>();
        if (!objekt->laden(info.filePath())) {
            // A failed load without line errors means that nothing could be read, and the object
            // is dropped. With line errors the file is reported but its object still joins the
            // list.
            if (objekt->Ladefehler.isEmpty()) {
                bericht << text(SprachTexte::Oberflaeche::ENichtLesbar, info.fileName());
                continue;
            }
            bericht << text(SprachTexte::Oberflaeche::EZeilen, info.fileName(),
                            Definitionsdatei::zeilenText(objekt->Ladefehler));
        }
        liste.push_back(std::move(objekt));
    }
}

// The first object whose identification equals `kennung`.
template <typename T, typename Feld>
T *suchen(const std::vector<std::unique_ptr<T>> &liste, Feld feld, const QString &kennung)
{
    // The comparison is exact, including case. If two files carry the same identification, the one
    // earlier in file name order is found.
    for (const std::unique_ptr<T> &objekt : liste) {
        if ((*objekt).*feld == kennung)
            return objekt.get();
    }
    return nullptr;
}

// The object a project names or the first installed one, with a message
// when it had to stand in.
template <typename T, typename Feld>
T *fuerProjekt(const std::vector<std::unique_ptr<T>> &liste, Feld feld, Feld name, const QString &kennung,
               const SprachText &ersetzt, const SprachText &fehlt)
{
    // An exact match is returned without a message.
    if (T *gefunden = suchen(liste, feld, kennung))
        return gefunden;
    if (liste.empty()) {
        show_msginfo(MsgWarnung, KnoepfeWeiter, text(fehlt, kennung));
        return nullptr;
    }
    T *ersatz = liste.front().get();
    show_msginfo(MsgWarnung, KnoepfeWeiter, text(ersetzt, kennung, (*ersatz).*name));
    return ersatz;
}

} // namespace

tOberflaeche::tOberflaeche()
{
    datatype = SatzOberflaeche;
}

tOberflaeche::~tOberflaeche() = default;

QString tOberflaeche::fontOrdner()
{
    return ordner(QStringLiteral("fonts"));
}

QString tOberflaeche::kopplungenOrdner()
{
    return ordner(QStringLiteral("system/kopplungen"));
}

QString tOberflaeche::terminalOrdner()
{
    return ordner(QStringLiteral("system/Terminals"));
}

QStringList tOberflaeche::generieren()
{
    QStringList bericht;
    // Destroys the terminals and couplings held so far. A loaded project keeps pointers to them in
    // Plattform and Steuerung, so these must be set anew after a refill.
    Terminals.clear();
    Steuerungen.clear();
    ZeichensatzListe.clear();
    for (const QFileInfo &info : dateien(fontOrdner(), QStringLiteral("fon"))) {
        tfnttyp::Kopfdaten kopf;
        if (!tfnttyp::kopfdaten_lesen(info.filePath(), kopf)) {
            bericht << text(SprachTexte::Oberflaeche::EZeichensatz, info.fileName());
            continue;
        }
        tZeichensatz font;
        font.FontName = tZeichensatz::anzeigename(kopf.kurzname, kopf.langname);
        // Width and height keep their low byte: 16 stays 16, 264 becomes 8.
        font.sizex = uint16_t(kopf.sx) & 0xFF;
        font.sizey = uint16_t(kopf.sy) & 0xFF;
        font.filename = info.fileName();
        // Capped instead of wrapped: a file of 5 GiB is listed with 4294967295 bytes.
        font.filesize = uint32_t(std::min<qint64>(info.size(), UINT32_MAX));
        ZeichensatzListe.push_back(font);
    }
    definitionenLesen(kopplungenOrdner(), Steuerungen, bericht);
    definitionenLesen(terminalOrdner(), Terminals, bericht);
    return bericht;
}

void tOberflaeche::generate()
{
    const QStringList bericht = generieren();
    if (bericht.isEmpty())
        return;
    QStringList zeilen{tSprachObjekt::getsprachtext(SprachTexte::Oberflaeche::EDateien)};
    zeilen << bericht.mid(0, MeldungszeilenMaximal);
    // With 23 report lines, 20 are shown and a last line gives the remaining 3.
    if (bericht.size() > MeldungszeilenMaximal)
        zeilen << text(SprachTexte::Oberflaeche::EWeitere, QString::number(bericht.size() - MeldungszeilenMaximal));
    show_msginfo(MsgWarnung, KnoepfeWeiter, zeilen.join(QLatin1Char('#')));
}

tTerminal *tOberflaeche::TerminalSuchen(const QString &kennung) const
{
    return suchen(Terminals, &tTerminal::Kennung, kennung);
}

tSteuerung *tOberflaeche::SteuerungSuchen(const QString &spsKennung) const
{
    return suchen(Steuerungen, &tSteuerung::SPSKennung, spsKennung);
}

tTerminal *tOberflaeche::TerminalFuerProjekt(const QString &kennung) const
{
    return fuerProjekt(Terminals, &tTerminal::Kennung, &tTerminal::PanelName, kennung, SprachTexte::Oberflaeche::ETerminalErsetzt,
                       SprachTexte::Oberflaeche::ETerminalFehlt);
}

tSteuerung *tOberflaeche::SteuerungFuerProjekt(const QString &spsKennung) const
{
    return fuerProjekt(Steuerungen, &tSteuerung::SPSKennung, &tSteuerung::SteuerungName, spsKennung, SprachTexte::Oberflaeche::ESteuerungErsetzt,
                       SprachTexte::Oberflaeche::ESteuerungFehlt);
}

const tZeichensatz *tOberflaeche::ZeichensatzSuchen(const QString &filename) const
{
    for (const tZeichensatz &font : ZeichensatzListe) {
        // The address lies inside the vector itself, so adding a font can invalidate it as well as
        // a refill.
        if (font.filename.compare(filename, Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}
