#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Sets or clears the capability `faehigkeit` (below 32) in the calling
// thread's effective set. Clearing: true when it was set (to be given back);
// setting: true when that worked.
inline bool faehigkeitSetzen(unsigned faehigkeit, bool an)
{
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct daten[2]{};
    if (syscall(SYS_capget, &kopf, daten) != 0)
        return false;
    const unsigned bit = 1u << faehigkeit;
    const bool war = daten[0].effective & bit;
    if (an)
        daten[0].effective |= bit & daten[0].permitted;
    else
        daten[0].effective &= ~bit;
    return syscall(SYS_capset, &kopf, daten) == 0 && (an || war);
}

// Makes a folder read-only while it lives, so that writing into it fails even
// when the tests run as root: the calling thread's effective right to ignore
// file permissions is dropped as well (and given back at the end).
class Schreibschutz {
public:
    explicit Schreibschutz(const QString &ordner)
        : m_ordner(ordner)
        , m_rechte(QFile::permissions(ordner))
    {
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        m_entzogen = effektiv(false);
    }
    ~Schreibschutz()
    {
        if (m_entzogen)
            effektiv(true);
        QFile::setPermissions(m_ordner, m_rechte);
    }
    Schreibschutz(const Schreibschutz &) = delete;
    Schreibschutz &operator=(const Schreibschutz &) = delete;

private:
    static bool effektiv(bool an) { return faehigkeitSetzen(CAP_DAC_OVERRIDE, an); }

    QString m_ordner;
    QFile::Permissions m_rechte;
    bool m_entzogen = false;
};
