// An alarm flood: the PLC flips all 240 alarm bits every 20 ms for 10 s. The
// history file is rewritten at most twice a second (counted by the renames
// onto it that inotify reports), and what the file holds is never more than a
// second behind the history.
#include "TAlarmHistory.h"
#include "TSettings.h"
#include "TempDir.h"
#include "tActiveAlarmList.h"
#include "tAlarmListObj.h"
#include "udeclare.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace qvx::rt;

namespace {

constexpr int Alarme = 240;
constexpr int TaktMs = 20;
constexpr int DauerMs = 10'000;

// The renames onto one file of a folder, as inotify reports them.
class Umbenennungen {
public:
    Umbenennungen(const QString &ordner, QByteArray name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(std::move(name))
    {
        inotify_add_watch(m_fd, QFile::encodeName(ordner).constData(), IN_MOVED_TO);
    }
    ~Umbenennungen() { ::close(m_fd); }
    bool bereit() const { return m_fd >= 0; }
    // How many arrived since the last call.
    int neue()
    {
        int anzahl = 0;
        alignas(inotify_event) char puffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, puffer, sizeof puffer)) > 0) {
            for (char *p = puffer; p < puffer + n;) {
                const auto *ereignis = reinterpret_cast<const inotify_event *>(p);
                if (ereignis->len > 0 && m_name == ereignis->name)
                    ++anzahl;
                p += sizeof(inotify_event) + ereignis->len;
            }
        }
        return anzahl;
    }

private:
    int m_fd;
    QByteArray m_name;
};

// The time text of the newest entry in the file; empty when there is none.
QString neuesteZeit(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QString();
    QString zeile = QString::fromLatin1(datei.readLine());
    if (!satz_erkennen(u"-History(", zeile))
        return QString();
    naechstes_feld(zeile);
    return feld_entquoten(naechstes_feld(zeile));
}

// When the save that wrote the file began, in ms since the epoch: the file is
// written under another name and renamed, so its birth is its save's start
// (its last change where the file system keeps no birth).
qint64 saveBeginn(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QDateTime geboren = info.birthTime();
    return (geboren.isValid() ? geboren : info.lastModified()).toMSecsSinceEpoch();
}

} // namespace

TEST(Alarmflut, AllAlarmsFlippingEvery20msWriteTheHistoryAtMostTwiceASecondAndLoseAtMostOneSecond)
{
    TempDir root;
    root.useAsRoot();
    QDir().mkpath(root.file(QStringLiteral("history")));
    Settings.AccessHistory = true;
    const QString pfad = root.file(QStringLiteral("history/History.log"));
    Umbenennungen saves(root.file(QStringLiteral("history")), "History.log");
    ASSERT_TRUE(saves.bereit());

    tAlarmListObj definitionen;
    for (int n = 0; n < Alarme; ++n)  // dynamic, history when coming and going
        definitionen.Add(QStringLiteral("%1;\"SYS_0816.FON\";13;\"Alarm %1\")").arg(n));
    // Each flip gets a moment of its own, so the file tells which flip it holds last.
    QDateTime moment(QDate(2024, 3, 5), QTime(6, 0, 0));
    std::map<QString, int> flipNachZeit;
    std::vector<qint64> flipFertig;  // when each flip was done, ms since the start
    std::vector<qint64> saveZeiten;  // when the last save of each look began
    // At most how long after the program decided on each of those saves its
    // file was born: the save ran after the look before, which on a busy
    // machine can be a while before the file was made.
    std::vector<qint64> saveVerzug;
    size_t anzahlSaves = 0;
    int schlimmsterRueckstand = 0;
    {
        TAlarmHistory historie;
        historie.Uhr = [&moment] { return moment; };
        tActiveAlarmList liste;
        liste.fLinkToAlarmHistory(&historie);
        liste.fLinkToAlarms(&definitionen);
        liste.Uhr = [&moment] { return moment; };

        QElapsedTimer uhr;
        uhr.start();
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        qint64 zuletztGesehen = start;
        for (int flip = 0; uhr.elapsed() < DauerMs; ++flip) {
            moment = moment.addSecs(1);
            flipNachZeit[zeit_text(moment.time())] = flip;
            for (int n = 0; n < Alarme; ++n) {
                if (flip % 2 == 0)
                    liste.AlarmEnable(n);
                else
                    liste.AlarmDisable(n);
            }
            flipFertig.push_back(uhr.elapsed());
            const qint64 naechster = (flip + 1) * qint64(TaktMs);
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
                const int neu = saves.neue();
                anzahlSaves += neu;
                // A save may run inside a flip, long before it is seen here:
                // the file's own birth says when its save began.
                if (neu > 0) {
                    const qint64 beginn = saveBeginn(pfad);
                    saveZeiten.push_back(beginn - start);
                    saveVerzug.push_back(std::max<qint64>(0, beginn - zuletztGesehen));
                }
                zuletztGesehen = jetzt;
            } while (uhr.elapsed() < naechster);

            // Every flip done more than a second ago is in the file.
            const auto gespeichert = flipNachZeit.find(neuesteZeit(pfad));
            const int imFile = gespeichert == flipNachZeit.end() ? -1 : gespeichert->second;
            int faellig = -1;
            while (faellig + 1 <= flip && flipFertig[size_t(faellig + 1)] < uhr.elapsed() - 1000)
                ++faellig;
            schlimmsterRueckstand = std::max(schlimmsterRueckstand, faellig - imFile);
        }
    }
    EXPECT_LE(schlimmsterRueckstand, 0) << "flips missing from the file that were done more than a second ago";
    ASSERT_GE(anzahlSaves, size_t(DauerMs / 1000)) << "the file follows the flood";
    EXPECT_LE(anzahlSaves, size_t(2 * DauerMs / 1000 + 1));
    // Any three saves span a second (less a little for the file clock),
    // counted from the first one's decision.
    for (size_t i = 2; i < saveZeiten.size(); ++i)
        EXPECT_GE(saveZeiten[i] - saveZeiten[i - 2] + saveVerzug[i - 2], 1000 - 2 * TaktMs)
            << "saves " << i - 2 << " to " << i << ", the first born up to " << saveVerzug[i - 2]
            << " ms after its decision";
    // The normal end saves the last flip.
    const auto letzter = flipNachZeit.find(neuesteZeit(pfad));
    ASSERT_NE(letzter, flipNachZeit.end());
    EXPECT_EQ(letzter->second, int(flipFertig.size()) - 1);
}
