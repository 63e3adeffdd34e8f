#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

// Reading of the terminal and coupling definition files: text in the system's
// ANSI code page, one entry per line.
namespace Definitionsdatei {

// The lines of the file without their line ends (CR LF or LF); nothing when
// the file cannot be read.
std::optional<QStringList> zeilen(const QString &dateiname);

// Hands each line of the file to `zeileLesen`; `fehler` then holds the
// numbers (from 1) of the lines it refused. False when the file cannot be
// read or a line was refused.
bool lesen(const QString &dateiname, const std::function<bool(const QString &)> &zeileLesen, QList<int> &fehler);

// True when `wert` fits the integer type T.
template <typename T>
bool passt(int64_t wert)
{
    return wert >= int64_t(std::numeric_limits<T>::min()) && wert <= int64_t(std::numeric_limits<T>::max());
}

// Appends `eintrag` to a ";"-separated list (no ";" before the first entry).
void anhaengen(QString &liste, const QString &eintrag);

// "3, 7, 12": the numbers of damaged lines for a message.
QString zeilenText(const QList<int> &zeilennummern);

} // namespace Definitionsdatei
