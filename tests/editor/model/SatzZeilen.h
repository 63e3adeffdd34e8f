#pragma once

#include "tGrundObjekt.h"

#include <QStringList>

#include <optional>

// The lines a record writes, and a line reader over given lines.
inline QStringList projektZeilen(tGrundObjekt &satz)
{
    QStringList zeilen;
    satz.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
    return zeilen;
}

inline QStringList zielZeilen(tGrundObjekt &satz)
{
    QStringList zeilen;
    satz.V7SaveToTarget([&](const QString &z) { zeilen << z; });
    return zeilen;
}

// Hands out `zeilen` one by one, then nothing.
inline LadeProcedure zeilenLeser(const QStringList &zeilen, int *gelesen = nullptr)
{
    auto rest = std::make_shared<QStringList>(zeilen);
    return [rest, gelesen]() -> std::optional<QString> {
        if (rest->isEmpty())
            return std::nullopt;
        if (gelesen)
            ++*gelesen;
        return rest->takeFirst();
    };
}

// Reads a multi-line record from its lines: the first is handed over, the
// others are pulled.
inline bool zurueckLesen(tGrundObjekt &satz, const QStringList &zeilen)
{
    QStringList rest = zeilen;
    const QString erste = rest.takeFirst();
    return satz.V7LoadFromProjekt(erste, zeilenLeser(rest));
}
