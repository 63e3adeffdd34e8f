#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The protocol's short strings: a length byte and at most `capacity`
// Windows-1252 characters; the field always occupies capacity + 1 bytes.
class ShortString {
public:
    static constexpr int Str12 = 12;    // 8.3 names and masks
    static constexpr int PathStr = 128; // directory paths

    // Writes `text` cut to `capacity` characters into a zeroed field.
    static void put(uint8_t *field, int capacity, const QByteArray &text);
    static void put(uint8_t *field, int capacity, const QString &text);
    static QByteArray bytes(const uint8_t *field, int capacity);
    static QString text(const uint8_t *field, int capacity);
};
