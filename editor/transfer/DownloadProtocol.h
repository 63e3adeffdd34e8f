#pragma once

#include "DownloaderTimers.h"
#include "srrec.h"

#include <QString>

#include <array>
#include <cstdint>

class DownloadProgress;
class QFile;
class TComm;

// The downloader protocol over a serial port: frames, reception, the
// request/answer exchange with its retries, and the master's commands. The
// device side (DownloadDevice) uses the same transport. Waits poll the port
// about once a millisecond and call DownloadProgress::idle on every round.
class DownloadProtocol {
public:
    static constexpr int BufferSize = 2148;
    static constexpr int ReceiveSize = 1501;
    static constexpr int CheckLimit = 1400;
    static constexpr uint16_t Awaiting = 20000;
    static constexpr int BlockSize = 1024;
    // How long a version request's answer is waited for.
    static constexpr int SettleWait = 600;

    // Exchange results besides 0 and the device's own codes.
    static constexpr uint8_t WrongCommand = 154;
    static constexpr uint8_t WrongBlock = 200;
    static constexpr uint8_t NoAnswer = 255;
    // Send answers with this result count as accepted too.
    static constexpr uint8_t SendAccepted = 103;

    DownloadProtocol();

    // Empties the buffers and clears the timers.
    void init();
    void setPort(TComm *port) { m_port = port; }
    TComm *port() const { return m_port; }
    void setProgress(DownloadProgress *progress) { m_progress = progress; }
    DownloadProgress *progress() const { return m_progress; }

    void setslave(uint8_t nr) { m_address = nr; }
    uint8_t getslave() const { return m_address; }
    void setmaster(bool ja) { m_master = ja; }
    bool master() const { return m_master; }
    bool quit() const { return m_quit; }
    void setQuit(bool on) { m_quit = on; }
    // The abort operation; cleared when the window is activated.
    void AdvToolBarButton2Click() { m_abort = true; }
    void clearAbort() { m_abort = false; }
    bool aborted() const { return m_abort; }

    // The outgoing payload (byte 0: command number) and the last accepted one.
    uint8_t *request() { return m_request.data(); }
    const uint8_t *answer() const { return m_answer.data(); }
    int answerLength() const { return m_answerLength; }
    QString answerText(int offset, int capacity = 255) const;
    int received() const { return m_received; }
    bool gesendet() const { return m_gesendet; }

    // Folder of the editor's side that files are sent from and fetched into.
    void setLocalDir(const QString &folder) { m_localDir = folder; }
    QString localDir() const { return m_localDir; }
    // Bytes acknowledged by the terminal while sending files.
    int32_t gesamtsumme = 0;

    void s_blk(int anz);
    bool e_blk();
    uint8_t send_bef(int size, int tout);
    // Takes in the waiting bytes (the 1 ms receive tick).
    void Timer1Timer();
    void Com_altRxChar();
    void Com_altTxEmpty() { m_gesendet = true; }
    // Appends received bytes as far as the receive buffer holds them; returns
    // how many it took.
    int takeIn(const uint8_t *bytes, int count);
    // The received bytes make up the announced frame.
    bool frameComplete() const { return m_receivedCount >= m_expected; }
    int receivedCount() const { return m_receivedCount; }
    void resetReceive();

    int GetTimerHandle() { return m_timers.GetTimerHandle(); }
    void FreeTimerHandle(int nr) { m_timers.FreeTimerHandle(nr); }
    void SetTimerValue(int nr, int wert) { m_timers.SetTimerValue(nr, wert); }
    // One round of waiting, then the timer's zero flag.
    bool TimerZeroFlag(int nr);
    // Waits for `ms` on a software timer.
    void waitTimer(int ms);

    uint8_t bef_version();
    uint8_t bef_getlw();
    uint8_t bef_setlw(QChar lw);
    uint8_t bef_getdir();
    uint8_t bef_setdir(const QString &pfad);
    uint8_t bef_makedir(const QString &pfad);
    uint8_t bef_deldir(const QString &pfad);
    uint8_t bef_firstdir(const QString &name, srrec &sr);
    uint8_t bef_nextdir(srrec &sr);
    uint8_t bef_erase(const srrec &sr);
    uint8_t bef_send(const srrec &sr);
    uint8_t bef_receive(srrec &sr);
    uint8_t bef_speed(uint16_t &time);
    uint8_t bef_quit();
    uint8_t bef_mode(uint8_t nr);
    uint8_t bef_format();
    uint8_t bef_disksize(int32_t &size, int32_t &free);
    uint8_t bef_kennung();

    // Baud rate of speed number 1 (115200) to 12 (300); 0 for other numbers.
    static int speedOf(int nr);

private:
    uint8_t simple(uint8_t command, int tout);
    uint8_t withPath(uint8_t command, const QString &pfad);
    uint8_t broadcast(int size);
    uint8_t sendBlocks(const srrec &sr, QFile &file);
    bool fetchAnswerFits(const QString &name, uint16_t block, uint32_t offset, uint32_t size) const;
    void oweAnswers(int count, int waitMs);
    bool dropOwedAnswers();
    bool awaitOwed(int ms);
    bool settleLine();
    bool awaitAnswerTo(uint8_t command, int ms);
    bool frontAnswers(uint8_t command) const;
    void dropFrame();
    void pump();

    TComm *m_port = nullptr;
    DownloadProgress *m_progress = nullptr;
    std::array<uint8_t, BufferSize> m_request {};
    std::array<uint8_t, BufferSize> m_answer {};
    std::array<uint8_t, ReceiveSize> m_receive {};
    uint16_t m_receivedCount = 0;
    uint16_t m_expected = Awaiting;
    int m_answerLength = 0;
    uint8_t m_address = 0;
    bool m_master = false;
    bool m_quit = false;
    bool m_abort = false;
    bool m_gesendet = false;
    int m_received = 0;
    // Attempts of the last exchange still unanswered, and how long to wait for them.
    int m_owed = 0;
    int m_owedWait = 0;
    DownloaderTimers m_timers;
    QString m_localDir;
};
