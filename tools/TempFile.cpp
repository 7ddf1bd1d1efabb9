#include "TempFile.h"

#include "CliOptions.h"
#include "CliText.h"

#include <geoconv/platform/TemporaryFileRegistry.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace geoconv::cli {
namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kPrivateMode = 0600;

// Whether a progress bar stands on the terminal (standard error) without a line end, or
// is being drawn. Written by the drawing code, read by the signal handler: the one flag
// of the process. The library's worker threads block the signals, so the handler runs on
// a thread of the tool, which draws the bar: no bar is written after the handler's blanks.
std::atomic<int> g_progressLineDrawn {0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the flag without a lock");

// Blanks over the bar, between two carriage returns; at least as wide as the bar.
constexpr char kClearProgressLine[] =
    "\r                                                                \r";

extern "C" void RemoveTemporaryFilesAndDie(int signal)
{
    CTemporaryFileRegistry::RemoveAll();
    if (g_progressLineDrawn.load() != 0) {
        const ssize_t written = ::write(STDERR_FILENO, kClearProgressLine, sizeof kClearProgressLine - 1);
        static_cast<void>(written);                // nothing more can be done about it here
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

std::string ErrorText(int error) { return std::strerror(error); }

std::string TemporaryFolder()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    const std::filesystem::path absolute = std::filesystem::absolute(ec ? std::filesystem::path("/tmp") : dir, ec);
    return absolute.string();
}

// Six characters of a name no other run is likely to pick; the exclusive creation
// settles any collision.
std::string UniquePart(int attempt)
{
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t bits = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull
                         ^ static_cast<std::uint64_t>(::getpid()) << 32 ^ static_cast<std::uint64_t>(attempt);
    bits ^= bits >> 29;
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text.push_back(kAlphabet[bits % (sizeof kAlphabet - 1)]);
        bits /= sizeof kAlphabet - 1;
    }
    return text;
}

}  // namespace

void SetProgressLineDrawn(bool drawn)
{
    g_progressLineDrawn.store(drawn ? 1 : 0);
}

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

std::unique_ptr<PendingFile> WriteTemporaryFile(std::string_view text, const std::string& stem)
{
    auto file = std::make_unique<PendingFile>(stem);
    const int fd = ::open(file->Path().c_str(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    const int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false;
    if (!ok)
        throw CliError(kExitDataError, "cannot write the temporary file " + Quoted(file->Path()) + ": " + ErrorText(error));
    return file;
}

PendingFile::PendingFile(const std::string& stem)
{
    const std::string folder = TemporaryFolder();
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder + "/" + stem + "-" + UniquePart(attempt);
        // Registered before it exists: no signal falls between creation and registration.
        const int slot = CTemporaryFileRegistry::Add(AT_FDCWD, path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kPrivateMode);
        if (fd >= 0) {
            ::close(fd);
            m_strPath = path;
            m_nSlot = slot;
            return;
        }
        error = errno;
        CTemporaryFileRegistry::Remove(slot);
        if (error != EEXIST) break;
    }
    throw CliError(kExitDataError, "cannot create a temporary file in " + Quoted(folder) + ": " + ErrorText(error));
}

PendingFile::~PendingFile()
{
    if (!m_strPath.empty()) ::unlink(m_strPath.c_str());
    CTemporaryFileRegistry::Remove(m_nSlot);
}

}  // namespace geoconv::cli
