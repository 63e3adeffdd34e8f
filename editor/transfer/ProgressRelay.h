#pragma once

#include "DownloadProgress.h"

#include <functional>
#include <mutex>
#include <vector>

// Progress reported by a worker thread, handed on in the window's thread: the
// worker calls the DownloadProgress operations on the relay, which only
// records them; forward() plays them to the window. Consecutive gauge and
// status updates collapse into the last one. The worker's questions get the
// silent answers.
class ProgressRelay : public DownloadProgress {
public:
    void setprogresstext(bool wo, const QString &st) override;
    void fileProgress(int64_t position, int64_t size) override;
    void totalMaximum(int64_t bytes) override;
    void totalProgress(int64_t bytes) override;
    void statusText(const QString &text) override;

    // Plays the recorded calls to `target` in their order (window thread).
    void forward(DownloadProgress &target);

private:
    enum class Kind { Other, File, Status };
    struct Call {
        Kind kind;
        std::function<void(DownloadProgress &)> run;
    };
    void add(Kind kind, std::function<void(DownloadProgress &)> run);

    std::mutex m_mutex;
    std::vector<Call> m_calls;
};
