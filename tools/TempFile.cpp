#include "TempFile.h"

#include "CliOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace geoconv::cli {
namespace {

// The temporary files that exist now, for the signal handler: a fixed table of paths
// that the handler can read without allocating (unlink is safe in a handler). This is
// the one piece of process-wide state of the tool.
constexpr std::size_t kMaxLiveFiles = 8;
constexpr std::size_t kMaxPathLength = 4096;
struct LiveFile {
    volatile std::sig_atomic_t used;
    char path[kMaxPathLength];
};
LiveFile g_liveFiles[kMaxLiveFiles];

void Track(const std::string& path)
{
    if (path.size() >= kMaxPathLength) return;
    for (LiveFile& f : g_liveFiles)
        if (!f.used) {
            std::memcpy(f.path, path.c_str(), path.size() + 1);
            f.used = 1;
            return;
        }
}

void Untrack(const std::string& path)
{
    for (LiveFile& f : g_liveFiles)
        if (f.used && path == f.path) {
            f.used = 0;
            return;
        }
}

extern "C" void RemoveLiveFilesAndDie(int signal)
{
    for (LiveFile& f : g_liveFiles)
        if (f.used) unlink(f.path);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

std::string ErrorText(int error) { return std::strerror(error); }

// mkstemp on dir/prefixXXXXXX; returns the path, or empty with errno set.
std::string MakeUnique(const std::string& dir, const std::string& prefix)
{
    std::string pattern = (dir.empty() ? std::string() : dir + "/") + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) return std::string();
    close(fd);
    return std::string(buffer.data());
}

std::string TemporaryFolder()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(signal, RemoveLiveFilesAndDie);
}

std::unique_ptr<PendingFile> WriteTemporaryFile(std::string_view text, const std::string& stem)
{
    auto file = std::make_unique<PendingFile>(stem);
    std::FILE* stream = std::fopen(file->Path().c_str(), "wb");
    bool ok = stream != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    if (stream && std::fclose(stream) != 0) ok = false;
    if (!ok)
        throw CliError(kExitDataError, "cannot write the temporary file '" + file->Path() + "': " + ErrorText(errno));
    return file;
}

PendingFile::PendingFile(const std::string& target, const std::string& what)
    : m_strTarget(target), m_strWhat(what)
{
    const std::filesystem::path t(target);
    std::string dir = t.parent_path().string();
    const std::string name = t.filename().string();
    m_strPath = MakeUnique(dir, "." + name + ".geoconv-");
    if (m_strPath.empty()) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot open " + what + " '" + target + "': " + ErrorText(error));
    }
    Track(m_strPath);
}

PendingFile::PendingFile(const std::string& stem)
{
    m_strPath = MakeUnique(TemporaryFolder(), stem + "-");
    if (m_strPath.empty())
        throw CliError(kExitDataError, "cannot create a temporary file in '" + TemporaryFolder() + "': "
                                           + ErrorText(errno));
    Track(m_strPath);
}

PendingFile::~PendingFile()
{
    if (!m_bCommitted && !m_strPath.empty()) std::remove(m_strPath.c_str());
    Untrack(m_strPath);
}

void PendingFile::Commit()
{
    mode_t mode = 0;
    struct stat existing {};
    if (stat(m_strTarget.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = static_cast<mode_t>(0666 & ~mask);
    }
    chmod(m_strPath.c_str(), mode);
    if (std::rename(m_strPath.c_str(), m_strTarget.c_str()) != 0) {
        const int error = errno;
        throw CliError(kExitDataError, "cannot write " + m_strWhat + " '" + m_strTarget + "': " + ErrorText(error));
    }
    m_bCommitted = true;
    Untrack(m_strPath);
}

}  // namespace geoconv::cli
