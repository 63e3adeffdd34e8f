/*
 * Holds the device and name of a running import in two file-wide variables, so only one import can
 * run at a time.
 */
#include "OldProjectFile.h"

#include <QIODevice>

namespace {
QIODevice *g_device = nullptr;
QString g_importFileName;
} // namespace

void OldProjectFile::setDevice(QIODevice *device)
{
    g_device = device;
}

QIODevice *OldProjectFile::device()
{
    return g_device;
}

uint16_t OldProjectFile::read(void *data, uint16_t count)
{
    if (!g_device || !data || count == 0)
        return 0;
    const qint64 got = g_device->read(static_cast<char *>(data), count);
    // QIODevice::read gives -1 on an error, which becomes 0 here like the end.
    return got > 0 ? static_cast<uint16_t>(got) : 0;
}

QString OldProjectFile::importFileName()
{
    return g_importFileName;
}

void OldProjectFile::setImportFileName(const QString &name)
{
    g_importFileName = name;
}
