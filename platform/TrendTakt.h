#pragma once

#include <cstdint>

// The sample interval of a trend plot as its picture record stores it: the
// position, from 1, in the editor's list 1 s, 2 s, 5 s, 10 s, 30 s, 1 min,
// 5 min, 10 min, 30 min. Editor and runtime read the code by this one rule.
namespace qvx::TrendTakt {

inline constexpr int Anzahl = 9;

// The interval in seconds of code `takt`; 0 for a code outside 1 to 9.
constexpr int sekunden(int takt)
{
    constexpr int32_t tabelle[Anzahl] = {1, 2, 5, 10, 30, 60, 300, 600, 1800};
    return takt >= 1 && takt <= Anzahl ? tabelle[takt - 1] : 0;
}

} // namespace qvx::TrendTakt
