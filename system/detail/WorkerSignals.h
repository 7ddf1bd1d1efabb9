// SPDX-License-Identifier: MIT
// Internal to the library: the signal mask of the worker threads it starts.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace geoconv::detail {

// Blocks, in the calling thread, the signals that ask a process to end (interrupt,
// termination, hangup, broken pipe), so that the kernel delivers them to a thread of the
// caller instead: a worker thread of the library never runs the caller's handler. A
// handler that cleans up (a progress line on the terminal, temporary files) then runs
// on the thread that draws and writes, never beside it. Called first by each worker.
inline void BlockEndingSignalsInWorker() noexcept
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

}  // namespace geoconv::detail
