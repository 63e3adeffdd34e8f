// Feeds arbitrary bytes to the binary project import: the first two bytes
// (little-endian) give the length of the ".PRJ" part, the rest is the picture
// file "BLD00001.BIN" beside it, which is also read on its own. Nothing may
// crash or read on; an imported project must write its project text, and
// each picture must count exactly the objects it holds.
#include "AltBildDatei.h"
#include "AltProjektImport.h"
#include "BildLeser.h"
#include "tBild.h"

#include "MsgInfo.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void pruefen(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

void schreiben(const QString &pfad, const QByteArray &daten)
{
    QFile f(pfad);
    pruefen(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pruefen(f.write(daten) == daten.size());
}

void zaehlungPruefen(const tBild &bild)
{
    pruefen(bild.anz_objekte == int32_t(bild.bildobjekte.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir ordner;
    static tOberflaeche arbeitsbereich;
    static const bool still = [] {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        bild_satzart_anmelden();
        arbeitsbereich.Terminals.push_back(std::make_unique<tTerminal>());
        arbeitsbereich.Steuerungen.push_back(std::make_unique<tSteuerung>());
        Oberflaeche = &arbeitsbereich;
        return true;
    }();
    (void)still;
    if (size < 2)
        return 0;
    const QByteArray alles(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype laenge = std::min<qsizetype>(uint8_t(alles[0]) | uint8_t(alles[1]) << 8, alles.size() - 2);
    const QByteArray bilddatei = alles.mid(2 + laenge);

    QByteArray kopie = bilddatei;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    tBild einzeln;
    AltBildDatei::lesen(puffer, einzeln);
    zaehlungPruefen(einzeln);

    schreiben(ordner.filePath(QStringLiteral("ANLAGE.PRJ")), alles.mid(2, laenge));
    schreiben(ordner.filePath(QStringLiteral("BLD00001.BIN")), bilddatei);
    tProjekt projekt;
    if (!AltProjektImport::lesen(ordner.filePath(QStringLiteral("ANLAGE.PRJ")), projekt)) {
        pruefen(projekt.Bilder.empty() && projekt.alarme.empty() && projekt.variablen.empty());
        return 0;
    }
    for (const auto &bild : projekt.Bilder)
        zaehlungPruefen(static_cast<const tBild &>(*bild));
    QStringList zeilen;
    projekt.V7SaveToProjekt([&](const QString &zeile) { zeilen << zeile; });
    pruefen(!zeilen.isEmpty());
    return 0;
}
