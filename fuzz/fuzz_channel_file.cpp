// Feeds arbitrary bytes to the channel-file reader as a file and reads every
// channel the way the font loader and the old-project import do.
#include "tDymFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// One file for every input, in a folder of its own that goes at the process's end.
const QString &fuzzFile()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("channel.bin"));
    return path;
}

void readChannel(tDymFile &file, int channel, int32_t jump)
{
    // A guard after a small buffer: the reader must never write past the span.
    std::array<uint8_t, 1024 + 16> buffer{};
    const std::span<uint8_t> slot(buffer.data(), 1024);
    const int32_t count = std::min<int32_t>(file.satzanzahl(channel), 300);
    for (int32_t i = 0; i < count; ++i)
        file.satz_lesen(channel, slot);
    file.satznr_setzen(channel, jump);
    file.satz_lesen(channel, slot.first(4));
    file.satz_lesen(channel, slot);
    for (size_t i = 1024; i < buffer.size(); ++i)
        if (buffer[i] != 0)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile out(fuzzFile());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(reinterpret_cast<const char *>(data), qint64(size));
    out.close();

    int32_t jump = 0;
    if (size >= 4)
        std::memcpy(&jump, data + size - 4, 4);

    tDymFile file;
    file.oeffnen(fuzzFile());
    file.satzgroesse_setzen(0, 31);
    file.satzgroesse_setzen(1, 9);
    file.satzgroesse_setzen(2, 4);
    for (int channel = -1; channel <= tDymFile::KanalAnzahl; ++channel)
        readChannel(file, channel, jump);
    file.schliessen();
    return 0;
}
