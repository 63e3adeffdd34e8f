/*
 * Resolves, writes and reads files below a temporary folder and can point QVX_ROOT and
 * QVX_PROGRAM_DIR at it, with the destructor putting back the values kept for the redirected ones.
 */
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDir::TempDir() = default;

TempDir::~TempDir()
{
    if (m_root)
        qputenv("QVX_ROOT", m_oldRoot);
    if (m_program)
        qputenv("QVX_PROGRAM_DIR", m_oldProgramDir);
}

QString TempDir::file(const QString &relative) const
{
    return m_dir.filePath(relative);
}

QString TempDir::write(const QString &relative, const QByteArray &bytes) const
{
    const QString name = file(relative);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return name;
}

QByteArray TempDir::read(const QString &relative) const
{
    QFile f(file(relative));
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempDir::useAsRoot()
{
    m_oldRoot = qgetenv("QVX_ROOT");
    m_root = true;
    qputenv("QVX_ROOT", path().toLocal8Bit());
}

void TempDir::useAsProgramDir()
{
    m_oldProgramDir = qgetenv("QVX_PROGRAM_DIR");
    m_program = true;
    qputenv("QVX_PROGRAM_DIR", path().toLocal8Bit());
}
