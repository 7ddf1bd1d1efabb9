// SPDX-License-Identifier: MIT
#include "ini/detail/ProfileCache.h"
#include "platform/detail/WriteNotice.h"
#include "system/detail/WriteAll.h"

#include <geoconv/system/FileReplacement.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace geoconv::detail {

namespace {

constexpr std::size_t kMaxEntries = 8;
constexpr std::size_t kMaxWrittenRecords = 16;
constexpr std::size_t kMaxCachedBytes = std::size_t{64} << 20;
// A status-change time this far from the present can no longer be shared by a later
// change: file timestamps advance in clock ticks (10 ms at most); a file system that
// keeps whole seconds only (no nanoseconds at all) gets the longer bound.
constexpr std::int64_t kSettleNs = 50'000'000;
constexpr std::int64_t kSettleWholeSecondsNs = 3'000'000'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// Whether a modification time set by Stamp was kept to the nanosecond.
bool FineGrained(std::int64_t mtimeNs) { return mtimeNs % kNsPerSecond != 0; }

std::int64_t SettleNs(std::int64_t timeNs) { return timeNs % kNsPerSecond == 0 ? kSettleWholeSecondsNs : kSettleNs; }

// A change made from now on gets a later status-change time than this one.
bool Settled(std::int64_t ctimeNs) { return NowNs() - ctimeNs > SettleNs(ctimeNs); }

// A change made up to now got an earlier status-change time than this one.
bool FarAhead(std::int64_t ctimeNs) { return ctimeNs - NowNs() > SettleNs(ctimeNs); }

timespec NowTimespec()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The file that a write to path changes: the target of a symbolic link, so that the
// link stays a link.
std::string WriteTarget(const char* path)
{
    struct stat st {};
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path, resolved)) return resolved;
    }
    return path;
}

}  // namespace

// Never destroyed: a host's static CFile may still close (and note) its file while the
// program's statics are being destroyed.
ProfileCache& ProfileCache::Instance()
{
    static ProfileCache* const cache = new ProfileCache;
    return *cache;
}

ProfileCache::FileKey ProfileCache::KeyOf(const struct stat& st)
{
    ProfileCache::FileKey key;
    key.device = static_cast<std::uint64_t>(st.st_dev);
    key.inode = static_cast<std::uint64_t>(st.st_ino);
    key.size = static_cast<std::uint64_t>(st.st_size);
    key.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec;
    key.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNsPerSecond + st.st_ctim.tv_nsec;
    return key;
}

// Sets the modification time of a file this process has just written to the precise
// present time, which a later change by anyone else (stamped from the clock tick)
// will not share, and reads its key; true when the key now tells this content apart.
bool ProfileCache::Stamp(int fd, const char* path, FileKey& key)
{
    const timespec times[2] = {{0, UTIME_OMIT}, NowTimespec()};
    const bool set = fd >= 0 ? ::futimens(fd, times) == 0 : ::utimensat(AT_FDCWD, path, times, 0) == 0;
    struct stat st {};
    if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(path, &st)) != 0) return false;
    key = KeyOf(st);
    return set && FineGrained(key.mtimeNs);
}

ProfileCache::Status ProfileCache::ReadWhole(const char* path, std::string& bytes, FileKey& key)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Status::unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::notRegular;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return Status::unreadable;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    // The key of the bytes read: a change while reading shows as a later mismatch.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Status::unreadable;
    }
    ::close(fd);
    key = KeyOf(st);
    return Status::ok;
}

ProfileCache::Entry* ProfileCache::Find(const char* path)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->path == path) {
            if (it != m_entries.begin()) m_entries.splice(m_entries.begin(), m_entries, it);
            return &m_entries.front();
        }
    return nullptr;
}

void ProfileCache::Drop(const char* path)
{
    m_entries.remove_if([path](const Entry& e) { return e.path == path; });
}

// Another spelling of the same file's path may hold an entry of it under the old
// identity; an inode number can be reused, so both the old and the new are dropped.
void ProfileCache::DropOthers(const Entry& keep, const FileKey& a, const FileKey& b)
{
    m_entries.remove_if([&](const Entry& e) {
        return &e != &keep
               && ((e.key.device == a.device && e.key.inode == a.inode)
                   || (e.key.device == b.device && e.key.inode == b.inode));
    });
}

ProfileCache::Entry& ProfileCache::Put(const char* path, ProfileText text, const FileKey& key, bool trusted)
{
    Entry* entry = Find(path);
    if (!entry) {
        m_entries.emplace_front();
        entry = &m_entries.front();
        entry->path = path;
    }
    entry->text = std::move(text);
    entry->key = key;
    entry->trusted = trusted;

    std::size_t bytes = 0;
    for (const Entry& e : m_entries) bytes += e.text.Text().size();
    while (m_entries.size() > 1 && (m_entries.size() > kMaxEntries || bytes > kMaxCachedBytes)) {
        bytes -= m_entries.back().text.Text().size();
        m_entries.pop_back();
    }
    return m_entries.front();
}

bool ProfileCache::WrittenByUs(const char* path, const FileKey& key) const
{
    for (const auto& [p, k] : m_written)
        if (p == path) return k == key;
    return false;
}

bool ProfileCache::Trusted(const Entry& entry, const FileKey& key)
{
    return entry.key == key && (entry.trusted || FarAhead(key.ctimeNs));
}

ProfileCache::Entry* ProfileCache::Fresh(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    Entry* entry = Find(path);
    return entry && Trusted(*entry, KeyOf(st)) ? entry : nullptr;
}

std::uint64_t ProfileCache::FileReads()
{
    ProfileCache& cache = Instance();
    std::lock_guard<std::mutex> lock(cache.m_mutex);
    return cache.m_nFileReads;
}

ProfileCache::Entry* ProfileCache::Current(const char* path, Status& status)
{
    struct stat st {};
    if (::stat(path, &st) != 0) {
        status = errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::unreadable;
        Drop(path);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        status = Status::notRegular;
        Drop(path);
        return nullptr;
    }
    Entry* entry = Find(path);
    if (entry && Trusted(*entry, KeyOf(st))) {
        status = Status::ok;
        return entry;
    }

    std::string bytes;
    FileKey key;
    ++m_nFileReads;
    status = ReadWhole(path, bytes, key);
    if (status != Status::ok) {
        Drop(path);
        return nullptr;
    }
    const bool trusted = Settled(key.ctimeNs) || WrittenByUs(path, key);
    if (entry && entry->key == key && entry->text.Text() == bytes) {
        entry->trusted = trusted;
        return entry;
    }
    return &Put(path, ProfileText(std::move(bytes)), key, trusted);
}

ProfileCache::AppendResult ProfileCache::AppendTo(const std::string& target, const FileKey& expected,
                                                  const std::string& suffix, FileKey& key, bool& stamped)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? AppendResult::fileChanged : AppendResult::failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || KeyOf(st) != expected) {
        ::close(fd);
        return AppendResult::fileChanged;
    }
    // A failed append is cut back, so the file is left as it was.
    const off_t oldSize = st.st_size;
    if (!WriteAll(fd, suffix.data(), suffix.size())) {
        if (::ftruncate(fd, oldSize) != 0) { /* nothing more can be done */
        }
        ::close(fd);
        return AppendResult::failed;
    }
    stamped = Stamp(fd, nullptr, key);
    if (::close(fd) != 0) {
        if (::truncate(target.c_str(), oldSize) != 0) { /* nothing more can be done */
        }
        return AppendResult::failed;
    }
    return AppendResult::done;
}

// Replaces the file at target by text (system/FileReplacement.h: a new file beside
// it renamed into place, the permissions kept; a file that may not be written is
// refused).
bool ProfileCache::Replace(const std::string& target, const std::string& text, FileKey& key, bool& stamped)
{
    CFileReplacement replacement;
    if (!replacement.Open(target.c_str())) return false;
    if (replacement.GetKind() == CFileReplacement::Kind::direct) return false;  // no INI file
    if (!replacement.Write(text.data(), text.size())) return false;
    if (replacement.GetKind() == CFileReplacement::Kind::copyInPlace) {
        // The file itself (whose lock we hold) takes the content: stamped after.
        if (!replacement.Commit()) return false;
        stamped = Stamp(-1, target.c_str(), key);
        return true;
    }
    // Stamped before the rename: once renamed, the path names a file whose lock we do
    // not hold, which another writer may be changing already. The rename changes the
    // status-change time, so the key is read again from our own descriptor, and counts
    // only while the file is still as we wrote it (its size and our stamp).
    FileKey written;
    stamped = Stamp(replacement.GetDescriptor(), nullptr, written);
    const int own = ::fcntl(replacement.GetDescriptor(), F_DUPFD_CLOEXEC, 0);
    const bool committed = replacement.Commit();
    struct stat st {};
    const bool known = own >= 0 && ::fstat(own, &st) == 0;
    if (own >= 0) ::close(own);
    if (!committed) return false;
    key = known ? KeyOf(st) : written;
    stamped = stamped && known && key.size == written.size && key.mtimeNs == written.mtimeNs;
    return true;
}

bool ProfileCache::Write(const char* path, std::string_view section, const char* key, const char* value)
{
    // The whole change, from reading the file to putting the new one in place, under
    // the file's lock: another writer's change is either wholly before it or after it.
    const CFileLock fileLock(path, CFileLock::exclusive);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Status status;
        Entry* entry = Current(path, status);
        if (status != Status::ok && status != Status::missing) return false;

        const ProfileText empty;
        const ProfileText& text = entry ? entry->text : empty;
        ProfileText::Change change = text.ChangeFor(section, key, value);
        if (change.kind == ProfileText::Change::none) return true;

        const std::string target = WriteTarget(path);
        if (change.kind == ProfileText::Change::append && entry) {
            const FileKey oldKey = entry->key;
            FileKey newKey;
            bool stamped = false;
            switch (AppendTo(target, oldKey, change.text, newKey, stamped)) {
            case AppendResult::done:
                entry->text.Append(change.text);
                entry->key = newKey;
                entry->trusted = stamped;
                DropOthers(*entry, oldKey, newKey);
                return true;
            case AppendResult::failed: Drop(path); return false;
            case AppendResult::fileChanged: Drop(path); continue;  // read it again and redo the change
            }
        }

        const FileKey oldKey = entry ? entry->key : FileKey{};
        std::string whole = change.kind == ProfileText::Change::append ? text.Text() + change.text
                                                                       : std::move(change.text);
        FileKey newKey;
        bool stamped = false;
        if (!Replace(target, whole, newKey, stamped)) return false;
        Entry& updated = Put(path, ProfileText(std::move(whole)), newKey, stamped);
        DropOthers(updated, oldKey, newKey);
        return true;
    }
    return false;
}

void ProfileCache::NoteWritten(const char* path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_written.remove_if([path](const auto& record) { return record.first == path; });
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        Drop(path);
        return;
    }
    // Entries of this file (by any spelling) may hold a key the new content shares.
    const FileKey before = KeyOf(st);
    m_entries.remove_if([&](const Entry& e) {
        return e.path == path || (e.key.device == before.device && e.key.inode == before.inode);
    });
    if (Settled(before.ctimeNs)) return;  // not changed just now: nothing to tell apart
    FileKey key;
    if (!Stamp(-1, path, key)) return;
    m_written.emplace_front(path, key);
    if (m_written.size() > kMaxWrittenRecords) m_written.pop_back();
}

void NoteFileWritten(const char* path) { ProfileCache::Instance().NoteWritten(path); }

}  // namespace geoconv::detail
