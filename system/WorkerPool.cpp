// SPDX-License-Identifier: MIT
// A pool of threads waiting for rounds of one task each.
#include <geoconv/system/WorkerPool.h>

#include "system/detail/WorkerSignals.h"

#include <algorithm>
#include <system_error>

// Runs one task on several threads at once, the calling thread taking part as worker 0 and the
// pool's threads as 1 and up. Run publishes the task and raises the round number; each Serve loop
// wakes on a new round, runs the task and counts itself out, and Run returns only after the last
// one.
CWorkerPool::CWorkerPool(unsigned threads)
{
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min(threads, kMaxThreads);
    m_threads.reserve(threads - 1);
    for (unsigned w = 1; w < threads; ++w) {
        try {
            m_threads.emplace_back([this, w] { Serve(w); });
        } catch (const std::system_error&) {
            break;  // the threads started do the work
        }
    }
}

CWorkerPool::~CWorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so a worker about to sleep cannot miss it.
        m_stopping = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void CWorkerPool::Run(const std::function<void(unsigned)>& task)
{
    // Held for the whole round, so concurrent callers take turns; a task must not call Run on its
    // own pool.
    const std::lock_guard<std::mutex> one(m_run);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_running = static_cast<unsigned>(m_threads.size());
        m_error = nullptr;
        ++m_round;
    }
    m_start.notify_all();
    std::exception_ptr own;
    try {
        task(0);
    } catch (...) {
        own = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits even when the caller's share threw, because workers still use the task through a
    // pointer.
    m_finished.wait(lock, [this] { return m_running == 0; });
    m_task = nullptr;
    // The caller's own exception wins over a worker's.
    if (!own) own = m_error;
    lock.unlock();
    if (own) std::rethrow_exception(own);
}

void CWorkerPool::Serve(unsigned worker)
{
    geoconv::detail::BlockEndingSignalsInWorker();
    unsigned long long seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Comparing rounds keeps a worker from running the same task twice.
        m_start.wait(lock, [this, seen] { return m_stopping || m_round != seen; });
        if (m_stopping) return;
        seen = m_round;
        const std::function<void(unsigned)>* task = m_task;
        lock.unlock();
        std::exception_ptr error;
        try {
            (*task)(worker);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !m_error) m_error = error;
        if (--m_running == 0) m_finished.notify_one();
    }
}
