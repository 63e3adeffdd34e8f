#pragma once

#include <QProcessEnvironment>
#include <QString>

// Loads the module `modul` into a program started with `env` (LD_PRELOAD).
// In a sanitizer build the preloaded module comes before the sanitizer's
// runtime, which then must not refuse to start.
inline void modulVorladen(QProcessEnvironment &env, const QString &modul)
{
    env.insert(QStringLiteral("LD_PRELOAD"), modul);
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
}
