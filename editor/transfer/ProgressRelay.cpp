/*
 * Packs each progress call with copies of its values into a closure and queues it under a mutex,
 * so that another thread can replay the queue later on its own progress object.
 */
#include "ProgressRelay.h"

void ProgressRelay::add(Kind kind, std::function<void(DownloadProgress &)> run)
{
    std::lock_guard lock(m_mutex);
    // Only the newest entry is compared: File, File keeps just the second, while File, Status,
    // File keeps all three in order.
    if (kind != Kind::Other && !m_calls.empty() && m_calls.back().kind == kind)
        m_calls.back().run = std::move(run);
    else
        m_calls.push_back({kind, std::move(run)});
}

void ProgressRelay::setprogresstext(bool wo, const QString &st)
{
    add(Kind::Other, [wo, st](DownloadProgress &p) { p.setprogresstext(wo, st); });
}

void ProgressRelay::fileProgress(int64_t position, int64_t size)
{
    add(Kind::File, [position, size](DownloadProgress &p) { p.fileProgress(position, size); });
}

void ProgressRelay::totalMaximum(int64_t bytes)
{
    add(Kind::Other, [bytes](DownloadProgress &p) { p.totalMaximum(bytes); });
}

void ProgressRelay::totalProgress(int64_t bytes)
{
    add(Kind::Other, [bytes](DownloadProgress &p) { p.totalProgress(bytes); });
}

void ProgressRelay::statusText(const QString &text)
{
    add(Kind::Status, [text](DownloadProgress &p) { p.statusText(text); });
}

void ProgressRelay::forward(DownloadProgress &target)
{
    std::vector<Call> calls;
    {
        // The lock covers just the swap, so the worker can go on adding while the target's calls
        // run.
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
    }
    for (const Call &call : calls)
        call.run(target);
}
