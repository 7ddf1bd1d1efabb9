// SPDX-License-Identifier: MIT
// ProfileCache: the parsed form of the few INI files used last, kept so that many
// single-key calls on one file do not parse it again each time. Internal to the
// platform layer; its results are always those of reading the file afresh:
// - an entry is reused only while the file's identity (device and inode), size,
//   modification time and status-change time (nanoseconds) are those seen when it was
//   parsed. Every write changes the status-change time, and no tool sets it back
//   (cp -p, touch -r and rsync -t restore the modification time only);
// - a file whose status-change time is too close to the present to tell a later change
//   apart (timestamps advance in clock ticks) is compared byte for byte with the entry
//   until that time has passed. A time far in the future (a clock set back) cannot be
//   shared by a change made now either, so such an entry costs one comparison with the
//   clock per call; a modification time in the future costs nothing;
// - the library's own writes (the INI writer, and CFile/CStdioFile closing a file
//   they wrote) set the file's modification time to the precise present time, which no
//   later change by clock tick shares, and so need no such comparison; the INI writer
//   updates the entry in place.
// It holds at most a few files (least recently used first out) and is thread-safe:
// one mutex covers every call. Between processes, a change is made under the file's
// exclusive lock (<geoconv/system/FileLock.h>) and a file is read afresh under its shared lock,
// so that no write is lost to another writer and no reader sees a change half made;
// those locks are taken before the mutex, never while holding it.
#pragma once

#include "ini/detail/ProfileText.h"
#include <geoconv/platform/Export.h>
#include <geoconv/system/FileLock.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

struct stat;

namespace geoconv::detail {

class ProfileCache {
public:
    static ProfileCache& Instance();

    // Calls use(text) under the lock with the file's current parsed form, or with null
    // when the file cannot be read (missing, not a regular file, not readable).
    template <class Use>
    void Read(const char* path, Use&& use)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (Entry* entry = Fresh(path)) {
                use(&entry->text);
                return;
            }
        }
        CFileLock fileLock(path, CFileLock::shared);  // no writer halfway through
        std::lock_guard<std::mutex> lock(m_mutex);
        Status status;
        Entry* entry = Current(path, status);
        use(entry ? &entry->text : nullptr);
    }

    // Sets, or with a null value removes, key in section (a null key removes the
    // section) and writes the file; false when the file could not be read or written,
    // which then stays as it was.
    bool Write(const char* path, std::string_view section, const char* key, const char* value);

    // The file at path was just written by this process (by other means than Write).
    void NoteWritten(const char* path);

    // How many times a file was read whole so far, by all calls (for tests).
    GEOCONV_API static std::uint64_t FileReads();

private:
    struct FileKey {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        bool operator==(const FileKey& o) const
        {
            return device == o.device && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs
                   && ctimeNs == o.ctimeNs;
        }
        bool operator!=(const FileKey& o) const { return !(*this == o); }
    };
    struct Entry {
        std::string path;
        FileKey key;
        bool trusted = false;  // key alone proves the text current
        // (else it does while its status-change time lies far enough in the future)
        ProfileText text;
    };
    enum class Status { ok, missing, notRegular, unreadable };
    enum class AppendResult { done, failed, fileChanged };

    ProfileCache() = default;

    Entry* Fresh(const char* path);  // the entry when its key proves it current
    Entry* Current(const char* path, Status& status);
    static bool Trusted(const Entry& entry, const FileKey& key);
    Entry* Find(const char* path);  // moves it to the front
    void Drop(const char* path);
    void DropOthers(const Entry& keep, const FileKey& a, const FileKey& b);
    Entry& Put(const char* path, ProfileText text, const FileKey& key, bool trusted);
    bool WrittenByUs(const char* path, const FileKey& key) const;
    static FileKey KeyOf(const struct stat& st);
    static Status ReadWhole(const char* path, std::string& bytes, FileKey& key);
    static AppendResult AppendTo(const std::string& target, const FileKey& expected, const std::string& suffix,
                                 FileKey& key, bool& stamped);
    static bool Replace(const std::string& target, const std::string& text, FileKey& key, bool& stamped);
    static bool Stamp(int fd, const char* path, FileKey& key);

    std::mutex m_mutex;
    std::list<Entry> m_entries;                            // most recently used first
    std::list<std::pair<std::string, FileKey>> m_written;  // files this process wrote last
    std::uint64_t m_nFileReads = 0;
};

}  // namespace geoconv::detail
