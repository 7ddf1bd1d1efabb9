// SPDX-License-Identifier: MIT
#include <geoconv/system/FileLock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each turn of the loop follows one replacement of the file by another writer; a file
// replaced this often while we wait is given up on (the caller goes on unlocked).
constexpr int kMaxAttempts = 1000;

// The locks this thread holds, by file, each with the count of its nestings.
struct HeldLock {
    std::uint64_t device;
    std::uint64_t inode;
    unsigned count;
};
thread_local std::vector<HeldLock> t_heldLocks;

// The file that a write to path replaces: the target of a symbolic link, else path.
std::string LockTarget(const char* path)
{
    struct stat st {};
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path, resolved)) return resolved;
    }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int OpenForLock(const char* path)
{
    // Non-blocking, so that a FIFO in the file's place does not stall the open; any
    // access mode will do for flock.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

CFileLock::CFileLock(const char* path, Mode mode)
{
    if (!path || !*path) return;
    const std::string target = LockTarget(path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int fd = OpenForLock(target.c_str());
        struct stat named {};
        if (fd < 0) {
            if (errno != ENOENT || mode != exclusive) return;
            // No file yet: its folder stands for it until the file is made.
            const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0 || !Take(folder, exclusive)) return;
            if (m_fd < 0 || ::stat(target.c_str(), &named) != 0) return;  // nested, or still missing: held
            Drop();                                                       // made meanwhile: lock the file itself
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return;
        }
        if (!Take(fd, mode) || m_fd < 0) return;  // not to be had, or nested in a lock of this thread
        if (::stat(target.c_str(), &named) == 0 && SameFile(opened, named)) return;
        Drop();  // replaced while we waited: lock what the path names now
    }
}

// Locks fd (or finds the file already locked by this thread, then closes fd); false
// when the lock cannot be had, fd then closed.
bool CFileLock::Take(int fd, Mode mode)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    const auto device = static_cast<std::uint64_t>(st.st_dev);
    const auto inode = static_cast<std::uint64_t>(st.st_ino);
    if (Nest(device, inode)) {
        ::close(fd);
        return true;
    }
    int result;
    do {
        result = ::flock(fd, mode == exclusive ? LOCK_EX : LOCK_SH);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_nDevice = device;
    m_nInode = inode;
    m_bHeld = true;
    t_heldLocks.push_back({device, inode, 1});
    return true;
}

bool CFileLock::Nest(std::uint64_t device, std::uint64_t inode)
{
    for (HeldLock& held : t_heldLocks)
        if (held.device == device && held.inode == inode) {
            ++held.count;
            m_nDevice = device;
            m_nInode = inode;
            m_bHeld = true;
            return true;
        }
    return false;
}

CFileLock::~CFileLock() { Drop(); }

void CFileLock::Drop()
{
    if (!m_bHeld) return;
    for (auto it = t_heldLocks.begin(); it != t_heldLocks.end(); ++it)
        if (it->device == m_nDevice && it->inode == m_nInode) {
            if (m_fd >= 0 || --it->count == 0) t_heldLocks.erase(it);
            break;
        }
    if (m_fd >= 0) ::close(m_fd);  // closing its only descriptor lets the lock go
    m_fd = -1;
    m_bHeld = false;
}
