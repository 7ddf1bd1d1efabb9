// SPDX-License-Identifier: MIT
#include <geoconv/system/FileReplacement.h>

#include <geoconv/system/TemporaryFileOwner.h>
#include <geoconv/system/TemporaryFileRegistry.h>

#include "system/detail/WorkerSignals.h"
#include "system/detail/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxLinks = 40;       // links followed before ELOOP, as the kernel does
constexpr int kNameAttempts = 100;  // tries for a free temporary name
constexpr std::size_t kCopyBlock = std::size_t{1} << 16;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
constexpr mode_t kModeBits = 07777;
// The write-back of a replacing file is started after each such step written, so that
// the flush at Commit finds little left to write; the step before the last is waited
// for, which keeps the dirty pages of one file at about two steps.
constexpr unsigned long long kWritebackStep = 8ull << 20;
// The background flush runs after each such step written. A flush costs the device's
// write cache its content (on a virtual disk: the host's), which at Commit alone would
// be the whole file at once; a few MiB at a time it overlaps the writing.
constexpr unsigned long long kBackgroundFlushStep = 16ull << 20;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/dev/stdout", "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N": the descriptor N of
// this process, which is written through a duplicate (its file offset and append mode
// kept), not opened again.
bool DescriptorOfName(const char* path, int& descriptor)
{
    if (std::strcmp(path, "/dev/stdout") == 0) {
        descriptor = STDOUT_FILENO;
        return true;
    }
    if (std::strcmp(path, "/dev/stderr") == 0) {
        descriptor = STDERR_FILENO;
        return true;
    }
    const char* digits = nullptr;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        const std::size_t n = std::strlen(prefix);
        if (std::strncmp(path, prefix, n) == 0) digits = path + n;
    }
    if (digits == nullptr || *digits == '\0') return false;
    long value = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9' || p - digits >= 9) return false;
        value = value * 10 + (*p - '0');
    }
    descriptor = static_cast<int>(value);
    return true;
}

// The path a write to path ends up at: symbolic links followed to the file (which may
// be missing). False with errno set when a link cannot be read or there are too many.
bool FollowLinks(const char* path, std::string& target)
{
    std::string p = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            target = p;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = p;
            return true;
        }
        std::vector<char> text(PATH_MAX);
        const ssize_t n = ::readlink(p.c_str(), text.data(), text.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) >= text.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::string link(text.data(), static_cast<std::size_t>(n));
        if (link.empty()) {
            errno = ENOENT;
            return false;
        }
        const std::string folder = FolderOf(p);
        p = link[0] == '/' || folder.empty() ? link : (folder == "/" ? "/" : folder + "/") + link;
    }
    errno = ELOOP;
    return false;
}

// The seed of a temporary name that no other run is likely to pick: the clock, the
// process and the object mixed (CTemporaryFileOwner::NewName); the exclusive creation
// settles any collision.
std::uint64_t Seed(const void* object, int attempt)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30)
           ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ reinterpret_cast<std::uintptr_t>(object)
           ^ (static_cast<std::uint64_t>(attempt) << 20);
}

// The name under which this process opens its own descriptor fd again.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// fsync, where a file system that cannot flush (EINVAL: it keeps nothing to flush)
// counts as done.
bool Flush(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

}  // namespace

// The thread of StartBackgroundFlush: fdatasync of the temporary file whenever a step
// more was written since its last one; the first error is kept for Commit.
struct CFileReplacement::BackgroundFlush {
    std::mutex mutex;
    std::condition_variable wake;
    unsigned long long written = 0;  // as Write told it
    unsigned long long flushed = 0;  // up to the last flush begun
    bool stopping = false;
    int error = 0;
    std::thread thread;

    void Run(int fd)
    {
        geoconv::detail::BlockEndingSignalsInWorker();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || written - flushed >= kBackgroundFlushStep; });
            if (stopping) return;
            flushed = written;
            lock.unlock();
#ifdef __linux__
            const bool done = ::fdatasync(fd) == 0 || errno == EINVAL;
#else
            const bool done = Flush(fd);
#endif
            const int failure = done ? 0 : errno;
            lock.lock();
            if (failure != 0 && error == 0) error = failure;
        }
    }
};

CFileReplacement::CFileReplacement() = default;

CFileReplacement::CFileReplacement(const char* path) { Open(path); }

CFileReplacement::~CFileReplacement() { Abandon(); }

bool CFileReplacement::StartBackgroundFlush()
{
    if (m_kind != Kind::replace || m_fd < 0 || m_flush) return false;
    auto flush = std::make_unique<BackgroundFlush>();
    flush->written = m_written;
    flush->flushed = m_written;
    try {
        flush->thread = std::thread([f = flush.get(), fd = m_fd] { f->Run(fd); });
    } catch (const std::exception&) {
        return false;  // Commit flushes it all, as without
    }
    m_flush = std::move(flush);
    return true;
}

// Ends the background flush; its error (if any) becomes this object's.
void CFileReplacement::StopBackgroundFlush()
{
    if (!m_flush) return;
    {
        const std::lock_guard<std::mutex> lock(m_flush->mutex);
        m_flush->stopping = true;
    }
    m_flush->wake.notify_one();
    m_flush->thread.join();
    const int error = m_flush->error;
    m_flush.reset();
    if (error != 0) Fail(error);
}

bool CFileReplacement::Fail(int error)
{
    m_failed = true;
    if (m_error == 0) m_error = error != 0 ? error : EIO;
    return false;
}

bool CFileReplacement::Open(const char* path)
{
    Abandon();
    m_failed = false;
    m_error = 0;
    m_targetWritten = 0;
    m_target.clear();
    m_name.clear();
    if (path == nullptr || *path == '\0') return Fail(ENOENT);

    int descriptor = -1;
    if (DescriptorOfName(path, descriptor)) return OpenDirect(path, descriptor);
    struct stat st {};
    if (::stat(path, &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(st.st_mode)) return OpenDirect(path, -1);
    } else if (errno != ENOENT) {
        return Fail(errno);
    }

    if (!FollowLinks(path, m_target)) return Fail(errno);
    m_name = NameOf(m_target);
    if (m_name.empty() || m_name == "." || m_name == "..") return Fail(EISDIR);
    struct stat existing {};
    if (::lstat(m_target.c_str(), &existing) != 0) {
        if (errno != ENOENT) return Fail(errno);
        return OpenTemporary(nullptr);
    }
    if (S_ISDIR(existing.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(existing.st_mode)) return OpenDirect(m_target.c_str(), -1);
    // The rename alone would ask only the folder: a file that may not be written is
    // refused here, as a redirection refuses it.
    const int probe = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return Fail(errno);
    if (existing.st_nlink > 1) {
        m_inPlaceFd = probe;
    } else {
        ::close(probe);
    }
    return OpenTemporary(&existing);
}

bool CFileReplacement::OpenDirect(const char* path, int descriptor)
{
    int fd = -1;
    if (descriptor >= 0) {
        fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd >= 0 && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
            ::close(fd);
            return Fail(EBADF);
        }
    } else {
        do {
            fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) return Fail(errno);
    m_target = path;
    m_fd = fd;
    m_kind = Kind::direct;
    return true;
}

bool CFileReplacement::OpenTemporary(const struct stat* existing)
{
    const std::string folder = FolderOf(m_target);
    const char* folderPath = folder.empty() ? "." : folder.c_str();
    m_dirFd = ::open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    // A folder that may be written but not listed: enough to create and rename in,
    // though not to flush.
    if (m_dirFd < 0 && errno == EACCES) m_dirFd = ::open(folderPath, O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
    if (m_dirFd < 0) {
        const int error = errno;
        Abandon();
        return Fail(error);
    }

    // Created with at most the final permissions (the umask may narrow them until the
    // fchmod below, never widen them).
    const mode_t createMode = existing ? (existing->st_mode & 0777) : kNewFileMode;
    int fd = OpenUnnamed(createMode);
    int error = 0;
    if (fd < 0) fd = CreateNamed(createMode, error);
    if (fd < 0) {
        Abandon();
        return Fail(error);
    }
    m_fd = fd;
    m_written = 0;
    m_writebackStart = 0;
    if (!m_unnamed) m_tempPath = folder.empty() ? m_tempName : (folder == "/" ? "/" : folder + "/") + m_tempName;
    m_kind = m_inPlaceFd >= 0 ? Kind::copyInPlace : Kind::replace;

    if (existing) {
        struct stat mine {};
        if (::fstat(fd, &mine) == 0 && (mine.st_uid != existing->st_uid || mine.st_gid != existing->st_gid)) {
            // The owner where this process may set it, else at least the group.
            if (::fchown(fd, existing->st_uid, existing->st_gid) != 0
                && ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0) {
                // keeps this process's owner and group
            }
        }
        if (::fchmod(fd, existing->st_mode & kModeBits) != 0) {
            // keeps the narrower mode of the creation
        }
    }
    return true;
}

// A temporary file without a name in the target's folder; -1 where the system or the
// file system has none (then a named one is made), or where it could not be given a
// name at Commit (no /proc: linkat of a descriptor needs it, or a privilege).
int CFileReplacement::OpenUnnamed(mode_t mode)
{
#if defined(__linux__) && defined(O_TMPFILE)
    const int fd = ::openat(m_dirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) return -1;  // EOPNOTSUPP, EISDIR (old kernels), ...: named
    struct stat own {
    }, named{};
    if (::fstat(fd, &own) != 0 || ::stat(DescriptorPath(fd).c_str(), &named) != 0 || own.st_ino != named.st_ino
        || own.st_dev != named.st_dev) {
        ::close(fd);
        return -1;
    }
    m_unnamed = true;
    return fd;
#else
    static_cast<void>(mode);
    return -1;
#endif
}

// A temporary file created exclusively under a new name (CTemporaryFileOwner) in the
// target's folder, registered before it exists so that no signal falls between its
// creation and its registration; -1 with error set when none could be made.
int CFileReplacement::CreateNamed(mode_t mode, int& error)
{
    error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_tempName = CTemporaryFileOwner::NewName(m_name, Seed(this, attempt));
        m_slot = CTemporaryFileRegistry::Add(m_dirFd, m_tempName.c_str());
        const int fd = ::openat(m_dirFd, m_tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) return fd;
        error = errno;
        CTemporaryFileRegistry::Remove(m_slot);
        m_slot = -1;
        m_tempName.clear();
        if (error != EEXIST) return -1;
    }
    return -1;
}

// The unnamed temporary file gets its temporary name (registered first, as a named one
// is), right before the rename; false with errno set when it cannot.
bool CFileReplacement::NameUnnamed()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_tempName = CTemporaryFileOwner::NewName(m_name, Seed(this, attempt));
        m_slot = CTemporaryFileRegistry::Add(m_dirFd, m_tempName.c_str());
        int done = ::linkat(AT_FDCWD, DescriptorPath(m_fd).c_str(), m_dirFd, m_tempName.c_str(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
        if (done != 0 && errno != EEXIST) done = ::linkat(m_fd, "", m_dirFd, m_tempName.c_str(), AT_EMPTY_PATH);
#endif
        if (done == 0) {
            m_unnamed = false;
            return true;
        }
        const int error = errno;
        CTemporaryFileRegistry::Remove(m_slot);
        m_slot = -1;
        m_tempName.clear();
        if (error != EEXIST) {
            errno = error;
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

int CFileReplacement::RemoveLeftovers(const char* path)
{
    if (path == nullptr || *path == '\0') return 0;
    std::string target;
    if (!FollowLinks(path, target)) return 0;
    const std::string folder = FolderOf(target);
    return CTemporaryFileOwner::RemoveLeftovers(folder.c_str());
}

bool CFileReplacement::Write(const void* data, std::size_t size)
{
    if (m_fd < 0) return Fail(EBADF);
    if (m_failed) return false;
    if (!geoconv::detail::WriteAll(m_fd, static_cast<const char*>(data), size)) return Fail(errno);
    if (m_kind == Kind::replace) StartWriteback(size);
    return true;
}

// Linux only, and only for the temporary file that Commit flushes (the copy for a
// hard-linked target is read back and dropped, a direct target is not flushed). Its
// errors are left to that flush, which reports any that matter.
void CFileReplacement::StartWriteback(std::size_t size)
{
    m_written += size;
    if (m_flush) {
        bool due = false;
        {
            const std::lock_guard<std::mutex> lock(m_flush->mutex);
            m_flush->written = m_written;
            due = m_written - m_flush->flushed >= kBackgroundFlushStep;
        }
        if (due) m_flush->wake.notify_one();
    }
#ifdef __linux__
    while (m_written - m_writebackStart >= kWritebackStep) {
        const auto start = static_cast<off_t>(m_writebackStart);
        const auto step = static_cast<off_t>(kWritebackStep);
        ::sync_file_range(m_fd, start, step, SYNC_FILE_RANGE_WRITE);
        if (m_writebackStart >= kWritebackStep) {
            ::sync_file_range(m_fd, start - step, step,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        }
        m_writebackStart += kWritebackStep;
    }
#endif
}

bool CFileReplacement::Commit()
{
    StopBackgroundFlush();
    if (m_fd < 0 || m_failed) {
        Fail(EBADF);
        Abandon();
        return false;
    }
    int error = 0;
    switch (m_kind) {
    case Kind::direct:
        if (::close(m_fd) != 0 && errno != EINTR) error = errno;
        m_fd = -1;
        break;
    case Kind::replace:
        if (!Flush(m_fd)) error = errno;
        if (error == 0 && m_unnamed && !NameUnnamed()) error = errno;
        if (::close(m_fd) != 0 && error == 0 && errno != EINTR) error = errno;
        m_fd = -1;
        if (error == 0 && ::renameat(m_dirFd, m_tempName.c_str(), m_dirFd, m_name.c_str()) != 0) error = errno;
        if (error == 0) {
            CTemporaryFileRegistry::Remove(m_slot);
            m_slot = -1;
            m_tempName.clear();
            m_tempPath.clear();
            // The rename is durable once the folder is flushed; the content is in place
            // either way (a folder opened only to be named cannot be flushed).
            Flush(m_dirFd);
        }
        break;
    case Kind::copyInPlace: {
        std::vector<char> block(kCopyBlock);
        off_t offset = 0;
        for (;;) {
            const ssize_t n = ::pread(m_fd, block.data(), block.size(), offset);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                break;
            }
            if (n == 0) break;
            std::size_t done = 0;
            while (done < static_cast<std::size_t>(n)) {
                const ssize_t w = ::pwrite(m_inPlaceFd, block.data() + done, static_cast<std::size_t>(n) - done,
                                           offset + static_cast<off_t>(done));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) {
                    error = errno;
                    break;
                }
                done += static_cast<std::size_t>(w);
                m_targetWritten = static_cast<unsigned long long>(offset) + done;
            }
            if (error != 0) break;
            offset += n;
        }
        if (error == 0 && ::ftruncate(m_inPlaceFd, offset) != 0) error = errno;
        if (error == 0 && !Flush(m_inPlaceFd)) error = errno;
        if (::close(m_inPlaceFd) != 0 && error == 0 && errno != EINTR) error = errno;
        m_inPlaceFd = -1;
        break;
    }
    case Kind::none: error = EBADF; break;
    }
    Abandon();  // what is left: the temporary file, the folder
    if (error != 0) return Fail(error);
    return true;
}

void CFileReplacement::Abandon()
{
    StopBackgroundFlush();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.empty() && m_dirFd >= 0) ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
    CTemporaryFileRegistry::Remove(m_slot);
    m_slot = -1;
    m_tempName.clear();
    m_tempPath.clear();
    if (m_inPlaceFd >= 0) ::close(m_inPlaceFd);
    m_inPlaceFd = -1;
    CloseFolder();
    m_kind = Kind::none;
    m_unnamed = false;
}

void CFileReplacement::CloseFolder()
{
    if (m_dirFd >= 0) ::close(m_dirFd);
    m_dirFd = -1;
}
