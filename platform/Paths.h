#pragma once

#include <QString>

// Where the programs find and keep their files, and how stored names become paths.
namespace qvx::Paths {

// The runtime's drive root ("\projekt\", "\history\" lie below it): QVX_ROOT or "/".
QString runtimeRoot();
// A folder below the runtime root, e.g. runtimeFolder("history").
QString runtimeFolder(const QString &name);
// The editor's program folder: QVX_PROGRAM_DIR or the executable's folder.
QString programDir();
// The installer's fixed installation folder: QVX_INSTALL_DIR or /opt/VENNIK/QVXZorvproV7.
QString installDir();

// Path of `name` (which may hold "\" or "/" separators) below `folder`, every
// component matched without regard to case. Returns the path as spelled on
// disk when it exists, otherwise `folder` joined with `name` as given.
QString findNoCase(const QString &folder, const QString &name);
// True when the file exists under any spelling of its case.
bool existsNoCase(const QString &folder, const QString &name);

// A relative path from a record ("Anlage\bild.bmp") resolved against `baseFolder`.
QString resolveRecordPath(const QString &baseFolder, const QString &recordPath);
// A relative path as records store it: separators become "\".
QString toRecordPath(const QString &relativePath);

// True when `path` is a regular file (a symbolic link counts by its target)
// that lies inside `folder` once both are resolved: no FIFO, device or
// folder, and no link out of the folder.
bool isRegularFileInside(const QString &folder, const QString &path);
// The same for the folder that names `path`.
bool isRegularFileInside(const QString &path);
// True when `path` exists and, its links followed, lies out of `folder`
// (a link, or a linked folder on its way, that points elsewhere). A path
// that names nothing leads nowhere.
bool leadsOutside(const QString &folder, const QString &path);

// A relative path from a record that stays below the folder it is resolved
// against: no root, no drive or ":", no ".." part (the empty path too).
bool isInsideRecordPath(const QString &recordPath);

// A plain file name: not empty, no folder parts, not "." or "..".
bool isPlainFileName(const QString &name);

// Entries of `folder` whose names are no text in the file name encoding (the
// folder listings pass over them), sorted, with the undecodable bytes shown
// as replacement characters.
QStringList undecodableNames(const QString &folder);

} // namespace qvx::Paths
