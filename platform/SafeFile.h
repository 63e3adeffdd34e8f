#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Files are written whole or not at all: the bytes go to a temporary file
// beside the target ("<name>.qvxtmp"), every write is checked and synced, and
// only a complete file takes the name in one rename, which the folder then
// keeps (synced too). The new file keeps the mode and, where the system lets
// it, the group of the file it replaces. A failure leaves the old file as it
// was. A symbolic link is written through to the file it names; a stale
// temporary file (or a link or FIFO under its name) is removed, never opened.
namespace qvx::SafeFile {

inline constexpr const char *TempSuffix = ".qvxtmp";

enum class Access {
    Default,    // as the process creates files (an existing file keeps its mode)
    OwnerOnly,  // 0600: readable and writable by the owner only
};

bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr,
           Access access = Access::Default);
// False with "path: the system's reason" when `path` is a file the process
// may not write (made read-only): a replace must leave it as it is, as the
// system would for a write into it. True for no file and a writable one.
bool mayReplace(const QString &path, QString *error = nullptr);
// The file a write of `path` gives the new contents: the file its links
// lead to, or `path` itself.
QString throughLink(const QString &path);

// As write(), for a file that must stay inside `folder`: a link is written
// through only to a file inside it (links resolved). A link out of the folder,
// or a FIFO, device or folder under the name, is refused: nothing is written.
bool writeInside(const QString &folder, const QString &path, const QByteArray &bytes, QString *error = nullptr,
                 Access access = Access::Default);

// Something lies under the name that readInside and writeInside refuse.
bool refusedInside(const QString &folder, const QString &path);

enum class ReadResult {
    Read,     // the bytes are there
    Missing,  // no file (and no link) of that name
    Refused,  // a FIFO, device or folder, or a link out of the folder
    Failed,   // a regular file that could not be read
};
// Reads `path` whole (at most `limit` bytes when `limit` >= 0) when it is a
// regular file inside `folder` once links are resolved. A FIFO or device is
// never opened in a way that could block.
ReadResult readInside(const QString &folder, const QString &path, QByteArray &bytes, QString *error = nullptr,
                      qint64 limit = -1);

// Copies `source` whole to `target` (written as above).
bool copy(const QString &source, const QString &target, QString *error = nullptr);
// As copy(), the target taking the source's permission bits (a program stays
// executable) where the file system keeps them; where it cannot (FAT) the
// target has what the file system gives, and that is no failure.
bool copyWithPermissions(const QString &source, const QString &target, QString *error = nullptr);
// As copyWithPermissions(), for a `source` that must be a regular file inside
// `folder` once links are resolved: anything else (FIFO, device, socket,
// folder, a link out of the folder or to nothing) is refused without being
// opened in a way that could block. A link under the target's name is
// replaced itself, never written through.
bool copyFromInside(const QString &folder, const QString &source, const QString &target, QString *error = nullptr);
// The permission bits (the 0777 part of the mode) of `path`, links
// followed; none when it cannot be examined.
std::optional<int> permissionBits(const QString &path);
// Syncs the folder holding `path`, so a rename or link in it survives a crash.
bool syncFolder(const QString &path);
// Gives the file `path` the second name `copy` (a hard link, or a synced
// copy where links are not possible). `copy` must not exist.
bool keepAs(const QString &path, const QString &copy, QString *error = nullptr);
// Moves `from` over `to` in one atomic rename and syncs the folder.
bool replace(const QString &from, const QString &to, QString *error = nullptr);
// Makes the folder `path` with the folders above it that are missing; the
// folders it made go to *made (when given), the outermost first. False with
// "folder: the system's reason" in *error when one cannot be made.
bool makeFolders(const QString &path, QStringList *made = nullptr, QString *error = nullptr);
// Removes `path`; true when it is gone.
bool remove(const QString &path, QString *error = nullptr);

// For code that writes a file by hand before replace(): makes `temp` a new
// regular file (a file, link or FIFO of that name is removed, never opened)
// with the permission bits and, where the system lets it, the group of the
// regular file `replaced` (links followed); without one the umask applies.
// The descriptor open for writing, or -1 with the reason in *error.
int createTemp(const QString &temp, const QString &replaced, QString *error = nullptr);
// For code that writes files by hand: all `size` bytes to `fd`, going on
// after an interrupted write; false on an error or a write of nothing.
bool writeAll(int fd, const char *data, qint64 size);
// Puts "path: the reason errno gives" into *error (when given) and answers
// false; errno stays as it was.
bool failed(QString *error, const QString &path);

// Removes the temporary files a killed writer left in `folder`; their count.
int removeStrays(const QString &folder);

// Called before each file operation of these functions (for tests that stop
// a process between two of them); none by default.
void setStepHook(std::function<void()> hook);

} // namespace qvx::SafeFile
