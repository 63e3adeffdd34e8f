#pragma once

#include <QString>

#include <cstdint>

class QDateTime;
class QFileInfo;

// A file entry as the downloader protocol carries it: 22 packed bytes,
// little-endian (attr, DOS date and time, size, 8.3 name as str12).
struct srrec {
    static constexpr int Size = 22;
    static constexpr uint8_t VolumeLabel = 0x08;
    static constexpr uint8_t Directory = 0x10;

    uint8_t attr = 0;
    uint32_t time = 0;
    uint32_t size = 0;
    QString name;

    bool isFile() const { return (attr & (VolumeLabel | Directory)) == 0; }

    void write(uint8_t *bytes) const;
    static srrec read(const uint8_t *bytes);

    // The entry of a local file or folder; the name is cut to 12 characters.
    static srrec convertsr(const QFileInfo &search);
    // True when `name` fits the 12-character name field unchanged.
    static bool fitsNameField(const QString &name);
    // Packed DOS date (high word) and time (low word) and back.
    static uint32_t dosTime(const QDateTime &stamp);
    static QDateTime fromDosTime(uint32_t packed);
};
