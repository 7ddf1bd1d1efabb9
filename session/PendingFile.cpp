// SPDX-License-Identifier: MIT
#include <geoconv/session/PendingFile.h>

#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/system/TemporaryFileOwner.h>
#include <geoconv/system/TemporaryFileRegistry.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using geoconv::session::Quoted;

constexpr int kNameAttempts = 100;
constexpr mode_t kPrivateMode = 0600;

std::string ErrorText(int error) { return std::strerror(error); }

std::string TemporaryFolder()
{
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    // Made absolute so that a later change of the working directory does not alter which file the
    // destructor unlinks.
    const std::filesystem::path absolute = std::filesystem::absolute(ec ? std::filesystem::path("/tmp") : dir, ec);
    return absolute.string();
}

// The name under which this process opens its descriptor fd again, when the system
// has one that leads to that very file; empty otherwise.
std::string DescriptorPath(int fd)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    struct stat own {
    }, named{};
    // stat follows the link under /proc, so equal device and inode numbers prove that the path
    // reaches this very file. Without /proc the stat fails and the result is empty.
    if (::fstat(fd, &own) != 0 || ::stat(path.c_str(), &named) != 0 || own.st_dev != named.st_dev
        || own.st_ino != named.st_ino)
        return std::string();
    return path;
}

std::uint64_t Seed(int attempt)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Both shifts and the product are done before the XORs. The attempt number changes the low
    // bits, so attempts 0 and 1 get different seeds even at the same clock reading.
    return static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull
           ^ static_cast<std::uint64_t>(now.tv_sec) << 32 ^ static_cast<std::uint64_t>(attempt);
}

}  // namespace

std::unique_ptr<CPendingFile> CPendingFile::WithText(std::string_view text, const std::string& stem)
{
    std::unique_ptr<CPendingFile> file = InMemory(stem);
    if (!file) file = std::make_unique<CPendingFile>(stem);
    bool ok = true;
    // write may take less than it is offered: of 10 bytes it may take 4, then the next round
    // offers the 6 from offset 4. Empty text writes nothing and succeeds.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(file->Descriptor(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure too, otherwise the loop could run forever without
        // progress.
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok)
        throw CSessionError(CDiagnostic::faultData,
                            "cannot write the temporary file " + Quoted(file->Path()) + ": " + ErrorText(errno));
    return file;
}

std::unique_ptr<CPendingFile> CPendingFile::InMemory(const std::string& stem)
{
#ifdef __linux__
    // The stem is only a label here, so several files may share it without clashing.
    const int fd = ::memfd_create(stem.c_str(), MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    std::unique_ptr<CPendingFile> file(new CPendingFile());
    file->m_nFd = fd;
    file->m_strPath = DescriptorPath(fd);
    if (file->m_strPath.empty()) return nullptr;  // closed by the destructor
    return file;
#else
    static_cast<void>(stem);
    return nullptr;
#endif
}

CPendingFile::CPendingFile(const std::string& stem)
{
    const std::string folder = TemporaryFolder();
    int error = EEXIST;
#if defined(__linux__) && defined(O_TMPFILE)
    // Creates a file that has no name in the folder, so nothing is left to unlink. Where the file
    // system does not support this, the open fails and a named file is tried.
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
        // O_EXCL makes the open fail when the name exists, even as a symbolic link, so a file of
        // someone else is never opened or cut short.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kPrivateMode);
        if (fd >= 0) {
            m_nFd = fd;
            m_strPath = DescriptorPath(fd);
            // The name goes only once the descriptor path is known to work, and the slot is
            // released only after the unlink, so the file is registered as long as it has a name.
            if (!m_strPath.empty() && ::unlink(path.c_str()) == 0) {
                CTemporaryFileRegistry::Remove(slot);  // no name from here on
                return;
            }
            // The file keeps its name, and the slot stays registered until the destructor has
            // unlinked it.
            m_strPath = m_strName = path;
            m_nSlot = slot;
            return;
        }
        error = errno;
        CTemporaryFileRegistry::Remove(slot);
        // Only a name already taken is worth another try; a full disk or a denied folder would
        // fail for the next name as well.
        if (error != EEXIST) break;
    }
    throw CSessionError(CDiagnostic::faultData,
                        "cannot create a temporary file in " + Quoted(folder) + ": " + ErrorText(error));
}

CPendingFile::~CPendingFile()
{
    if (m_nFd >= 0) ::close(m_nFd);
    if (!m_strName.empty()) ::unlink(m_strName.c_str());
    CTemporaryFileRegistry::Remove(m_nSlot);
}
