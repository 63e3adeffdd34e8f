#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder that also serves as the runtime root (QVX_ROOT) and,
// when asked, as the program folder (QVX_PROGRAM_DIR) for the lifetime of a test.
class TempDir {
public:
    TempDir();
    ~TempDir();

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const;
    // Writes bytes to a file below the folder, creating its folders.
    QString write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    void useAsRoot();
    void useAsProgramDir();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldRoot, m_oldProgramDir;
    bool m_root = false, m_program = false;
};
