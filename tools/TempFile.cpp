#include "TempFile.h"

#include "CliOptions.h"
#include "CliText.h"

#include <geoconv/platform/TemporaryFileOwner.h>
#include <geoconv/platform/TemporaryFileRegistry.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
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

// The name under which this process opens its descriptor fd again, when the system
// has one that leads to that very file; empty otherwise.
std::string DescriptorPath(int fd)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    struct stat own {}, named {};
    if (::fstat(fd, &own) != 0 || ::stat(path.c_str(), &named) != 0 || own.st_dev != named.st_dev
        || own.st_ino != named.st_ino)
        return std::string();
    return path;
}

std::uint64_t Seed(int attempt)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull
           ^ static_cast<std::uint64_t>(now.tv_sec) << 32 ^ static_cast<std::uint64_t>(attempt);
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
    std::unique_ptr<PendingFile> file = PendingFile::InMemory(stem);
    if (!file) file = std::make_unique<PendingFile>(stem);
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(file->Descriptor(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok)
        throw CliError(kExitDataError, "cannot write the temporary file " + Quoted(file->Path()) + ": " + ErrorText(errno));
    return file;
}

std::unique_ptr<PendingFile> PendingFile::InMemory(const std::string& stem)
{
#ifdef __linux__
    const int fd = ::memfd_create(stem.c_str(), MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    std::unique_ptr<PendingFile> file(new PendingFile());
    file->m_nFd = fd;
    file->m_strPath = DescriptorPath(fd);
    if (file->m_strPath.empty()) return nullptr;   // closed by the destructor
    return file;
#else
    static_cast<void>(stem);
    return nullptr;
#endif
}

PendingFile::PendingFile(const std::string& stem)
{
    const std::string folder = TemporaryFolder();
    int error = EEXIST;
#if defined(__linux__) && defined(O_TMPFILE)
    m_nFd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kPrivateMode);
    if (m_nFd >= 0) {
        m_strPath = DescriptorPath(m_nFd);
        if (!m_strPath.empty()) return;
        ::close(m_nFd);
        m_nFd = -1;
    }
#endif
    // A named file: what runs that were killed left in the folder goes first.
    CTemporaryFileOwner::RemoveLeftovers(folder.c_str());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = folder + "/" + CTemporaryFileOwner::NewName(stem, Seed(attempt));
        // Registered before it exists: no signal falls between creation and registration.
        const int slot = CTemporaryFileRegistry::Add(AT_FDCWD, path.c_str());
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kPrivateMode);
        if (fd >= 0) {
            m_nFd = fd;
            m_strPath = DescriptorPath(fd);
            if (!m_strPath.empty() && ::unlink(path.c_str()) == 0) {
                CTemporaryFileRegistry::Remove(slot);   // no name from here on
                return;
            }
            m_strPath = m_strName = path;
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
    if (m_nFd >= 0) ::close(m_nFd);
    if (!m_strName.empty()) ::unlink(m_strName.c_str());
    CTemporaryFileRegistry::Remove(m_nSlot);
}

}  // namespace geoconv::cli
