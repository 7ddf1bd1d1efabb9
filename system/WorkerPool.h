// SPDX-License-Identifier: MIT
// CWorkerPool: a fixed set of threads a host creates once and hands to the calls that
// can share their work out (CProjection::ExchangeArray), so that a host converting many
// arrays does not start and join threads for each one: on a virtual machine that costs
// tens of microseconds a thread, as long as converting tens of thousands of points.
//
// How it runs:
// - The pool of N threads counts the caller's: Run starts the task on the N - 1 threads
//   it keeps waiting, runs it on the calling thread as worker 0 and returns when every
//   worker has returned. The task shares its work out itself (for example by taking
//   slices from an atomic counter), so a thread the system holds back leaves its share
//   to the others, and the result never depends on N.
// - One Run at a time: a second thread that calls Run on the same pool waits for the
//   first to finish. A task must not call Run on its own pool (it would wait for itself).
// - A thread that cannot be started leaves the pool smaller (Threads() tells); the work
//   is done all the same.
// - The pool's threads block the signals that ask the process to end, so that the
//   host's handler runs on one of the host's threads.
// - The first exception a worker's task throws is thrown again by Run on the caller's
//   thread once every worker has returned; the others are dropped.
// - Destroying the pool ends and joins its threads; it must not be running then.
// Separate pools are independent; nothing is shared between them.
#pragma once

#include <geoconv/platform/Export.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class GEOCONV_API CWorkerPool {
public:
    // Threads of a pool at most, whatever the caller asks for.
    static constexpr unsigned kMaxThreads = 256;

    // threads: the count of threads that take part in each Run, the caller's included
    // (0: one per core).
    explicit CWorkerPool(unsigned threads = 0);
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;
    ~CWorkerPool();

    // Threads that take part in each Run, the caller's included: at least 1.
    unsigned Threads() const noexcept { return static_cast<unsigned>(m_threads.size()) + 1; }

    // Calls task(w) once on each thread of the pool, w from 0 (the calling thread) to
    // Threads() - 1, and returns when all calls have returned.
    void Run(const std::function<void(unsigned)>& task);

private:
    void Serve(unsigned worker);

    std::vector<std::thread> m_threads;
    std::mutex m_run;                    // one Run at a time
    std::mutex m_mutex;                  // the fields below
    std::condition_variable m_start;     // a new round, or stopping
    std::condition_variable m_finished;  // a worker returned
    const std::function<void(unsigned)>* m_task = nullptr;
    unsigned long long m_round = 0;  // rounds started
    unsigned m_running = 0;          // workers of this round not yet returned
    std::exception_ptr m_error;      // the first a worker threw this round
    bool m_stopping = false;
};
