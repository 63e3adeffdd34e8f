// Feeds arbitrary bytes to the project file reader, with the records of every
// library registered (pictures with their objects and groups): it must never
// fail, and what it read must save, load and save again to the same text.
#include "BildLeser.h"
#include "MsgInfo.h"
#include "ProjektTextDatei.h"
#include "tProjekt.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

QStringList gespeichert(tProjekt &projekt)
{
    QStringList zeilen;
    projekt.V7SaveToProjekt([&](const QString &zeile) { zeilen << zeile; });
    return zeilen;
}

std::unique_ptr<tProjekt> gelesen(const QStringList &zeilen)
{
    auto projekt = std::make_unique<tProjekt>();
    qsizetype i = 1;
    projekt->V7LoadFromProjekt(QStringLiteral("fuzz.qvx"), [&]() -> std::optional<QString> {
        return i < zeilen.size() ? std::optional<QString>(zeilen[i++]) : std::nullopt;
    });
    return projekt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool still = [] {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        bild_satzart_anmelden();
        return true;
    }();
    (void)still;

    ProjektTextDatei datei;
    datei.oeffnenLesen(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    QStringList zeilen;
    while (const std::optional<QString> zeile = datei.leseZeile())
        zeilen << *zeile;
    if (zeilen.isEmpty() || !zeilen.first().contains(QLatin1String("{V7}")))
        return 0;

    const std::unique_ptr<tProjekt> erstes = gelesen(zeilen);
    const QStringList text = gespeichert(*erstes);
    const std::unique_ptr<tProjekt> zweites = gelesen(text);
    if (gespeichert(*zweites) != text)
        std::abort();
    return 0;
}
