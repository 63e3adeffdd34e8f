// Requests from the serial line as the loader's device side takes them in:
// the first byte chooses between raw line bytes (odd) and a well-framed
// request whose payload is the rest (even), so the checks and every request
// handler are reached. Answers go nowhere (no port).
#include "DownloadDevice.h"
#include "DownloadProtocol.h"
#include "DownloaderFrame.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static DownloadProtocol link;
    static int runs = 0;
    if (runs++ % 256 == 0) {
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        link.init();
        link.setslave(1);
    }
    if (size == 0)
        return 0;
    DownloadDevice device(link, folder.path());
    link.resetReceive();
    const int length = int(std::min<size_t>(size - 1, DownloadProtocol::BufferSize));
    if (data[0] & 1) {
        link.takeIn(data + 1, length);
    } else {
        const QByteArray frame = DownloaderFrame::build(1, data + 1, length);
        link.takeIn(reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()));
    }
    if (link.frameComplete() && link.e_blk())
        device.answerRequest();
    return 0;
}
