#pragma once

#include "tProjekt.h"

#include <QStringList>

#include <memory>

// The project text of a project, line by line.
inline QStringList gespeichert(tProjekt &projekt)
{
    QStringList zeilen;
    projekt.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
    return zeilen;
}

// Reads `zeilen` (without the first line) into a fresh project "Anlage.qvx".
inline std::unique_ptr<tProjekt> gelesen(const QStringList &zeilen, bool *ok = nullptr)
{
    auto projekt = std::make_unique<tProjekt>();
    qsizetype i = 0;
    const bool ergebnis = projekt->V7LoadFromProjekt("Anlage.qvx", [&]() -> std::optional<QString> {
        if (i >= zeilen.size())
            return std::nullopt;
        return zeilen[i++];
    });
    if (ok)
        *ok = ergebnis;
    return projekt;
}
