// A damaged terminal or coupling definition file: it loads what it can,
// names only lines that exist, and what was read writes records that read
// back to the same values.
#include "Definitionsdatei.h"
#include "tSteuerung.h"
#include "tTerminal.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Writes the input to one temporary file and loads it first as a tTerminal, then as a tSteuerung,
// so both loaders meet the same damage. Each load must agree with the list of bad lines it leaves
// behind, and the object's project text is then read into a fresh object and compared. A broken
// expectation aborts, which the fuzzer records as a crash.
void pruefen(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

void zeilenPruefen(const QList<int> &fehler, qsizetype anzahl)
{
    int vorige = 0;
    for (int zeile : fehler) {
        pruefen(zeile > vorige && zeile <= anzahl);
        vorige = zeile;
    }
}

QString zeile(tGrundObjekt &objekt)
{
    QString ergebnis;
    objekt.V7SaveToProjekt([&](const QString &z) { ergebnis += z; });
    return ergebnis;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("test.def"));
    {
        // The inner block closes the file, so its buffered bytes are written before the loaders
        // open it by name.
        QFile datei(name);
        if (!datei.open(QIODevice::WriteOnly)
            || datei.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            return 0;
    }
    // An unreadable file counts as 0 lines, so any line number reported for it aborts.
    const qsizetype anzahl = Definitionsdatei::zeilen(name).value_or(QStringList()).size();

    tTerminal terminal;
    pruefen(terminal.laden(name) == terminal.Ladefehler.isEmpty());
    zeilenPruefen(terminal.Ladefehler, anzahl);
    pruefen(terminal.PanelName == terminal.Terminalname);
    pruefen(terminal.AufloesungX > 0 && terminal.AufloesungY > 0);
    tTerminal terminalGelesen;
    pruefen(terminalGelesen.V7LoadFromProjekt(zeile(terminal), {}));
    pruefen(terminalGelesen.Kennung == terminal.Kennung);

    tSteuerung steuerung;
    pruefen(steuerung.laden(name) == steuerung.Ladefehler.isEmpty());
    zeilenPruefen(steuerung.Ladefehler, anzahl);
    pruefen(steuerung.SteuerungName == steuerung.SPSName);
    tSteuerung steuerungGelesen;
    steuerungGelesen.Treiberkennung = steuerung.Treiberkennung;
    pruefen(steuerungGelesen.V7LoadFromProjekt(zeile(steuerung), {}));
    pruefen(zeile(steuerungGelesen) == zeile(steuerung));
    return 0;
}
