#pragma once

#include <QString>
#include <cstdint>

class QIODevice;

// The old binary project that an import reads: the importer opens the file,
// hands it over here for the length of the import, and the readers of old
// picture data pull their bytes from it through block_lesen.
class OldProjectFile {
public:
    // The device to read from (not owned); nullptr ends the import.
    static void setDevice(QIODevice *device);
    static QIODevice *device();
    // Reads up to `count` bytes into `data`; the number read, 0 at the end,
    // on a read error or when no file is set.
    static uint16_t read(void *data, uint16_t count);

    // Name of the project being imported from an old binary project file.
    static QString importFileName();
    static void setImportFileName(const QString &name);

    // Sets the device for the lifetime of the scope and clears it afterwards.
    class Scope {
    public:
        explicit Scope(QIODevice *device) { setDevice(device); }
        ~Scope() { setDevice(nullptr); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };
};
