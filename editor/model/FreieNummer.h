#pragma once

#include <QSet>

#include <cstdint>

// The smallest number from `von` to `bis` that is not in `vergeben`; -1 when
// every one is taken. The free-number routines of the records use it.
int32_t freie_nummer(const QSet<int32_t> &vergeben, int32_t von, int32_t bis);

// The numbers a list of records uses, read by `nummer`.
template <typename Liste, typename Nummer>
QSet<int32_t> vergebene_nummern(const Liste &liste, Nummer nummer)
{
    QSet<int32_t> vergeben;
    for (const auto &eintrag : liste)
        vergeben.insert(int32_t(nummer(*eintrag)));
    return vergeben;
}
