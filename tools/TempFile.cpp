// SPDX-License-Identifier: MIT
#include "TempFile.h"

#include "CliText.h"

#include <geoconv/system/TemporaryFileRegistry.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace geoconv::cli {
namespace {

constexpr const char* kMaxStreamLineText = "16 MiB";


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


CliError LineTooLong(const std::string& inputName)
{
    return CliError(kExitDataError, "cannot read input file " + inputName + ": a line longer than " + kMaxStreamLineText
                                        + " (the longest line of a stream)");
}

void CopyStreamTo(std::istream& in, const PendingFile& file)
{
    char buffer[1 << 16];
    std::size_t line = 0;  // bytes of the line so far
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto n = static_cast<std::size_t>(in.gcount());
        for (const char* p = buffer; p < buffer + n;) {
            const auto* end = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(buffer + n - p)));
            const auto part = static_cast<std::size_t>((end ? end : buffer + n) - p);
            if (part > kMaxStreamLine - line) throw LineTooLong("standard input");
            line = end ? 0 : line + part;
            p = end ? end + 1 : buffer + n;
        }
        for (std::size_t done = 0; done < n;) {
            const ssize_t w = ::write(file.Descriptor(), buffer + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                throw CliError(kExitDataError, "cannot copy standard input to a temporary file" + Reason(errno));
            done += static_cast<std::size_t>(w);
        }
    }
}


void CopyFileTo(const std::string& path, std::ostream& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw CliError(kExitDataError, "cannot read the converted temporary file " + Quoted(path) + Reason(errno));
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.write(buffer, static_cast<std::streamsize>(n));
    std::fclose(file);
    out.flush();
    if (!out) throw CliError(kExitDataError, WriteErrorMessage(out));
}

static bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

void CheckOutputFile(const std::string& input, const std::string& output)
{
    std::error_code ec;
    if (std::filesystem::is_directory(output, ec))
        throw CliError(kExitDataError, "cannot open output file " + Quoted(output) + ": it is a directory");
    if (!input.empty() && SameFile(input, output))
        throw CliError(kExitUsageError,
                       "refusing to overwrite input file " + Quoted(input) + ": INPUT and OUTPUT name the same file");
}

}  // namespace geoconv::cli
