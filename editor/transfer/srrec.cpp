/*
 * Converts a directory entry between file system data, its fields in memory and a packed
 * little-endian record. The record holds the attribute at byte 0, the time at 1, the size at 5 and
 * the name as a short string from 9; write and read must keep the same offsets.
 */
#include "srrec.h"

#include "CodePage.h"
#include "LittleEndian.h"
#include "ShortString.h"

#include <QDateTime>
#include <QFileInfo>

using LittleEndian::get32;
using LittleEndian::put32;

void srrec::write(uint8_t *bytes) const
{
    bytes[0] = attr;
    put32(bytes + 1, time);
    put32(bytes + 5, size);
    ShortString::put(bytes + 9, ShortString::Str12, name);
}

srrec srrec::read(const uint8_t *bytes)
{
    srrec entry;
    entry.attr = bytes[0];
    entry.time = get32(bytes + 1);
    entry.size = get32(bytes + 5);
    entry.name = ShortString::text(bytes + 9, ShortString::Str12);
    return entry;
}

srrec srrec::convertsr(const QFileInfo &search)
{
    srrec entry;
    if (search.isDir())
        entry.attr = Directory;
    else
        entry.attr = 0x20; // archive
    if (!search.isWritable())
        entry.attr |= 0x01;
    if (search.isHidden())
        entry.attr |= 0x02;
    entry.time = dosTime(search.lastModified());
    entry.size = search.isDir() ? 0 : uint32_t(search.size());
    // Longer names are cut without notice: "projekt_2024.bin" becomes "projekt_2024".
    // fitsNameField tells beforehand whether a name fits whole.
    entry.name = search.fileName().left(ShortString::Str12);
    return entry;
}

bool srrec::fitsNameField(const QString &name)
{
    if (name.isEmpty() || name.size() > ShortString::Str12)
        return false;
    for (const QChar ch : name) {
        if (qvx::CodePage::unicodeToWindows1252(ch) < 0)
            return false;
    }
    return true;
}

uint32_t srrec::dosTime(const QDateTime &stamp)
{
    const QDateTime local = stamp.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Seven bits hold the years since 1980, so 2107 is the last; other or invalid dates become
    // 1980-01-01, 00:00.
    if (!d.isValid() || d.year() < 1980 || d.year() > 2107)
        return (1u << 5 | 1u) << 16; // 1980-01-01
    const uint32_t date = uint32_t(d.year() - 1980) << 9 | uint32_t(d.month()) << 5 | uint32_t(d.day());
    // Seconds are stored halved: 10:30:45 keeps 22 and reads back as 10:30:44.
    const uint32_t time = uint32_t(t.hour()) << 11 | uint32_t(t.minute()) << 5 | uint32_t(t.second() / 2);
    return date << 16 | time;
}

QDateTime srrec::fromDosTime(uint32_t packed)
{
    const uint32_t date = packed >> 16, time = packed & 0xFFFF;
    // A packed value of 0 has month 0 and day 0 and so gives an invalid date.
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 0x0F), int(date & 0x1F));
    const QTime t(int(time >> 11), int(time >> 5 & 0x3F), int(time & 0x1F) * 2);
    return QDateTime(d, t);
}
