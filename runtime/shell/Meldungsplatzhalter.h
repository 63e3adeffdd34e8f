#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace qvx::rt {

// The placeholders "{%1…}", "{%2…}" and "{%3…}" of an operating-message text:
// the characters up to "}" are a pattern of i places before and d after an
// optional "."; the value is divided by 10 d times and written in i + d + 1
// characters with d decimals (i characters without a point, d + 2 without
// places before it); a value that does not fit becomes as many asterisks. An
// empty pattern gives the value as a whole number.
class Meldungsplatzhalter {
public:
    static QString einsetzen(const QString &text, const std::array<uint32_t, 3> &werte);
    // One value by one pattern (the text between "{%k" and "}").
    static QString formatieren(QStringView muster, uint32_t wert);
};

} // namespace qvx::rt
