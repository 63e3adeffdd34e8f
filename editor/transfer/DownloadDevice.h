#pragma once

#include "srrec.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class DownloadProtocol;
class QSaveFile;

// The device side of the downloader protocol: answers the requests of a
// master from one folder of the local file system. Paths and names are
// resolved inside that folder only: ".." and anything that would lead out of
// it (a link, say) are refused with an input/output result, never followed.
class DownloadDevice {
public:
    DownloadDevice(DownloadProtocol &link, const QString &folder);
    ~DownloadDevice();

    // Waits up to `ms` for a request and answers it; true when one was served.
    bool serve(int ms);
    // Answers the request that stands in the link's answer buffer.
    void answerRequest();
    // The current folder of the device, as a local path.
    QString currentFolder() const;

    void req_version();
    void req_getlw();
    void req_setlw();
    void req_getdir();
    void req_setdir();
    void req_makedir();
    void req_deldir();
    void req_firstdir();
    void req_nextdir();
    void req_erase();
    void req_send();
    void req_receive();
    void req_quit();
    void req_mode();
    void req_disksize();
    void req_kennung();

private:
    uint8_t resolve(const QString &path, QString &local) const;
    uint8_t resolveRequestPath(QString &local) const;
    uint8_t resolveEntry(QString &local) const;
    bool inside(const QString &local) const;
    void reply(uint8_t result, int size = 2);
    void replyEntry(uint8_t result);
    uint8_t receiveBlock();

    DownloadProtocol &m_link;
    QString m_root;
    QStringList m_cwd;
    QChar m_drive = u'C';
    QList<QFileInfo> m_found;
    int m_next = 0;
    std::unique_ptr<QSaveFile> m_file;
    uint32_t m_fileSize = 0;
};
