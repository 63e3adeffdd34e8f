#pragma once

#include "Speichertakt.h"
#include "TListenAnsicht.h"
#include "tHistoryRecord.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qvx::rt {

class tSprache;

// The alarm history: at most 2000 came and went entries, newest first, kept in
// "\history\History.log" (Windows-1252, CR LF, one "-History(" record a line).
// The file is read at the first use and written whole after changes: at
// once after a quiet spell, during a flood of alarms at most twice a second
// (Speichertakt), so each change is on disk within a second, and at the end.
// A file that cannot be read leaves the history working in memory only and
// untouched on disk; a file with damaged lines is read as far as it is sound
// and its original is kept beside it. Main thread only.
class TAlarmHistory : public TListenAnsicht {
public:
    static constexpr int MaxEintraege = 2000;
    static constexpr int MaxZeichen = 255;

    TAlarmHistory();
    TAlarmHistory(const TAlarmHistory &) = delete;
    TAlarmHistory &operator=(const TAlarmHistory &) = delete;
    virtual ~TAlarmHistory();

    // Adds an entry at the top (nothing while the setting AccessHistory is
    // off). The text is in code page 437, as the alarm definitions keep it.
    void Insert(bool Art, const QString &AlarmText);
    // The number of entries; reads the file first when it has not been read.
    virtual int Count() const;
    // Erases the file and the entries (whatever AccessHistory says).
    virtual void DeleteAll();
    // Reads the file (creating it empty when missing); false on an input error.
    bool Load();
    // Writes every entry; false on an output error.
    bool Save();
    bool geladen() const { return m_geladen; }
    const std::vector<tHistoryRecord> &eintraege() const { return m_eintraege; }
    // The path of "History.log" below the runtime's history folder.
    static QString dateiname();
    // Where the original of a damaged file was kept ("" when none was).
    QString defekteKopie() const { return m_defekteKopie; }
    // The moment of an entry; tests set their own.
    std::function<QDateTime()> Uhr = [] { return QDateTime::currentDateTime(); };

    // ---- the view ----
    void setSprache(const tSprache *sprache) { m_sprache = sprache; }
    // The caption of the history panel; none: the history is not painted.
    std::function<void(const QString &)> Panel;
    const QImage &HistoryBitmap() const { return m_bild; }
    void UpdateDisplay();

    // Key codes 324 (up) and 327 (down) scroll by a row and are consumed (set to 0).
    void AlarmHandle(uint16_t &action);

protected:
    void neuMalen() override { UpdateDisplay(); }

private:
    bool laden();
    bool speichern();
    int gesamthoehe() const;
    QString text(const struct LaufzeitText &lt) const;

    mutable std::vector<tHistoryRecord> m_eintraege;
    mutable bool m_geladen = false;
    Speichertakt m_takt{[this] {
        if (m_geladen)
            speichern();
    }};
    mutable QString m_defekteKopie;
    const tSprache *m_sprache = nullptr;
    bool m_malen = false;
};

} // namespace qvx::rt
