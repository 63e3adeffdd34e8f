#pragma once

#include "TBetriebsMeldungen.h"

#include <QStringList>

#include <mutex>

// A journal the communication thread writes while the test reads it; each
// entry as "kind|owner|message".
class ModbusTestJournal : public qvx::rt::TBetriebsMeldungen {
public:
    void insert(const QString &, const QString &, const QString &art, const QString &besitzer,
                const QString &msg) override
    {
        std::lock_guard lock(m_mutex);
        m_lines << art + QLatin1Char('|') + besitzer + QLatin1Char('|') + msg;
    }
    QStringList lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    int count(const QString &line) const { return int(lines().count(line)); }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};
