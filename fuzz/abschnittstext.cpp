// Feeds arbitrary bytes to the reader of the older sectioned project text: it
// must never fail, name only lines the file has, and what it read must save,
// load and save again to the same project text.
#include "AbschnittsLeser.h"
#include "BildLeser.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void pruefen(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

// A workspace with one terminal type and one coupling of old file names.
tOberflaeche &arbeitsbereich()
{
    static tOberflaeche bereich;
    if (bereich.Terminals.empty()) {
        bereich.Terminals.push_back(std::make_unique<tTerminal>());
        bereich.Terminals.back()->DOSVersion = QStringLiteral("PNL.TRM");
        bereich.Steuerungen.push_back(std::make_unique<tSteuerung>());
        bereich.Steuerungen.back()->DOSVersion = QStringLiteral("DRV.DRV");
    }
    return bereich;
}

QStringList gespeichert(tProjekt &projekt)
{
    QStringList zeilen;
    projekt.V7SaveToProjekt([&](const QString &zeile) { zeilen << zeile; });
    return zeilen;
}

QStringList nochmals(const QStringList &zeilen)
{
    tProjekt projekt;
    qsizetype i = 1;
    projekt.V7LoadFromProjekt(QStringLiteral("fuzz.qvx"), [&]() -> std::optional<QString> {
        return i < zeilen.size() ? std::optional<QString>(zeilen[i++]) : std::nullopt;
    });
    return gespeichert(projekt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static qsizetype zeilen = 0;
    static const bool still = [] {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &text) {
            // Every line number a message names lies in the file.
            static const QRegularExpression nummer(QStringLiteral("Zeile (\\d+):"));
            for (auto it = nummer.globalMatch(text); it.hasNext();)
                pruefen(it.next().captured(1).toLongLong() <= zeilen);
            return msginfoCancelAnswer(knoepfe);
        });
        bild_satzart_anmelden();
        Oberflaeche = &arbeitsbereich();
        return true;
    }();
    (void)still;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    zeilen = bytes.count('\n') + 1;
    tProjekt projekt;
    const ProjektBezug bezug(&projekt);
    if (!AbschnittsLeser(bytes, projekt, {}).lesen(QStringLiteral("fuzz.qvx")))
        return 0;
    const QStringList text = gespeichert(projekt);
    pruefen(nochmals(text) == text);
    return 0;
}
