/*
 * Writes and reads text fields of capacity + 1 bytes with the length in the first; longer text is
 * cut, and a stored length above the capacity is limited to it. The capacity must not exceed 255,
 * the most that byte holds.
 */
#include "ShortString.h"

#include "CodePage.h"

#include <cstring>

void ShortString::put(uint8_t *field, int capacity, const QByteArray &text)
{
    const int length = qMin(int(text.size()), capacity);
    std::memset(field, 0, size_t(capacity) + 1);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.constData(), size_t(length));
}

void ShortString::put(uint8_t *field, int capacity, const QString &text)
{
    put(field, capacity, qvx::CodePage::toWindows1252(text));
}

QByteArray ShortString::bytes(const uint8_t *field, int capacity)
{
    const int length = qMin(int(field[0]), capacity);
    return QByteArray(reinterpret_cast<const char *>(field + 1), length);
}

QString ShortString::text(const uint8_t *field, int capacity)
{
    return qvx::CodePage::fromWindows1252(bytes(field, capacity));
}
