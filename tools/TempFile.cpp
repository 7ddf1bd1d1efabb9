// SPDX-License-Identifier: MIT
#include "TempFile.h"

#include <geoconv/system/TemporaryFileRegistry.h>

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace geoconv::cli {
namespace {

// Whether a progress bar stands on the terminal (standard error) without a line end, or
// is being drawn. Written by the drawing code, read by the signal handler: the one flag
// of the process. The library's worker threads block the signals, so the handler runs on
// a thread of the tool, which draws the bar: no bar is written after the handler's blanks.
std::atomic<int> g_progressLineDrawn{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the flag without a lock");

// Blanks over the bar, between two carriage returns; at least as wide as the bar.
constexpr char kClearProgressLine[] = "\r                                                                \r";

extern "C" void RemoveTemporaryFilesAndDie(int signal)
{
    CTemporaryFileRegistry::RemoveAll();
    if (g_progressLineDrawn.load() != 0) {
        const ssize_t written = ::write(STDERR_FILENO, kClearProgressLine, sizeof kClearProgressLine - 1);
        static_cast<void>(written);  // nothing more can be done about it here
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

}  // namespace

void SetProgressLineDrawn(bool drawn) { g_progressLineDrawn.store(drawn ? 1 : 0); }

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndDie;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        // A signal ignored by whoever started the run (nohup, a shell's background
        // job) stays ignored.
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace geoconv::cli
