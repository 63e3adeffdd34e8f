#pragma once

#include <QString>

// Copies of whole files for the target image and the USB stick: the source
// is read completely and written under the target name only when every byte
// arrived, replacing a file of that name. The copy keeps the source's
// permission bits where the file system has them (the runtime program stays
// executable).
namespace FileCopy {

// False with the reason in `error` when the source cannot be read or the
// target cannot be written.
bool copy(const QString &source, const QString &target, QString *error = nullptr);

} // namespace FileCopy
