// SPDX-License-Identifier: MIT
// CFileReplacement: the one way the library and its tool write a file that replaces
// what a path held, so that the path holds either the whole new content or what it
// held before. Open it for a target path, Write the content, Commit; an object that is
// destroyed uncommitted removes its temporary file and leaves the target as it was.
//
// By the kind of target:
// - missing, or a regular file with one link: the content goes to a new temporary
//   file in its folder, with the final permissions from the start (an existing file's
//   mode, and its owner and group where this process may set them; a new file gets
//   0666 less the umask). That file has no name while it is written (O_TMPFILE), so a
//   process killed outright (SIGKILL) leaves nothing; Commit flushes it to the disk,
//   gives it a temporary name (".NAME.geoconv-OWNER-RANDOM", platform/
//   TemporaryFileOwner.h), renames that onto the target at once and flushes the folder.
//   Where the file system refuses unnamed files, or the system cannot give one a name
//   later (no /proc), the file is created exclusively under that name from the start;
//   a writer killed then leaves it, and RemoveLeftovers of a later run removes it;
// - a symbolic link (also a chain of them, also one that points to a missing file):
//   the file it leads to is replaced the same way and the link stays;
// - a regular file with several hard links: the content is completed in a temporary
//   file beside it first (as above; one without a name never gets one); Commit then
//   copies it into the file itself, so every name of the file shows the new content
//   (a failure while copying, e.g. a full disk, is reported and may leave the file
//   partly written, GetTargetBytesWritten telling how much; nothing happens to it
//   before);
// - a FIFO, a character or block device, standard output or another open descriptor
//   named "/dev/stdout", "/dev/stderr", "/dev/fd/N" or "/proc/self/fd/N" (a shell's
//   ">(...)"): written directly and in order, no temporary file, no rename; what was
//   written stays written even when the writer does not commit; opening a FIFO waits
//   for its reader, as a shell's redirection does;
// - a target this process may not open for writing (a read-only file, a folder that
//   does not take new files, a socket, a missing folder): refused, GetError() telling
//   the system's reason, as a shell's redirection would.
// Any write error (ENOSPC on a full device included) is a failure of Commit.
// A replacing file's write-back starts while it is written; with StartBackgroundFlush a
// thread of the object flushes it to the disk as it grows, so that the flush at Commit
// (which stays, before the rename) finds little left.
// Every temporary file is registered with CTemporaryFileRegistry while it has a name.
// One object serves one thread at a time; objects are independent of each other.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <memory>
#include <string>

#include <sys/types.h>

struct stat;

class GEOCONV_API CFileReplacement {
public:
    enum class Kind { none, replace, copyInPlace, direct };

    CFileReplacement();
    explicit CFileReplacement(const char* path);
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;
    ~CFileReplacement();  // Abandon()

    // Prepares writing to path; false (GetError set) when the target cannot be written.
    bool Open(const char* path);
    bool IsOpen() const { return m_fd >= 0; }
    Kind GetKind() const { return m_kind; }
    // The descriptor the content goes to (the temporary file, or the target itself).
    int GetDescriptor() const { return m_fd; }
    // The file that Commit puts in place: the target after its links were followed.
    const std::string& GetTargetPath() const { return m_target; }
    // The temporary file's path; empty for a direct target and while the temporary
    // file has no name (see above: until Commit, wherever the system allows).
    const std::string& GetTempPath() const { return m_tempPath; }

    // Writes all size bytes; false on a write error, which Commit then reports again.
    bool Write(const void* data, std::size_t size);
    // For a large content written fast (a parallel conversion): a thread of this object
    // flushes the temporary file of a replace target (Kind::replace) to the disk after
    // each few MiB written, beside the writes, until Commit or Abandon; a flush error
    // fails Commit. false (nothing started) for other kinds, when it runs already, or
    // when no thread can be started. Write stays on one thread at a time.
    bool StartBackgroundFlush();
    // Puts the content in place; false (GetError set) when that failed: the temporary
    // file is then removed and a replaced target is as it was.
    bool Commit();
    // Removes the temporary file, if any; the target stays as it was.
    void Abandon();

    // The errno value of the first failure, 0 when there was none.
    int GetError() const { return m_error; }
    // After a failed Commit of a hard-linked target: the bytes at its start that were
    // overwritten with the new content before the failure (what follows them, if
    // anything, is the old content); 0 when the target is as it was.
    unsigned long long GetTargetBytesWritten() const { return m_targetWritten; }

    // Removes the temporary files that replacements of files in the folder of path
    // (its links followed, as Open follows them) left there because their writers were
    // killed: only those whose writers are provably gone (CTemporaryFileOwner); the
    // files of runs that go on stay. Returns how many were removed. A host calls it
    // once a run, not for each file: it reads the whole folder.
    static int RemoveLeftovers(const char* path);

private:
    bool Fail(int error);
    bool OpenDirect(const char* path, int descriptor);
    bool OpenTemporary(const struct stat* existing);
    int OpenUnnamed(mode_t mode);
    int CreateNamed(mode_t mode, int& error);
    bool NameUnnamed();
    void CloseFolder();
    void StartWriteback(std::size_t size);
    void StopBackgroundFlush();

    struct BackgroundFlush;

    Kind m_kind = Kind::none;
    int m_fd = -1;         // where Write goes
    int m_dirFd = -1;      // the target's folder
    int m_inPlaceFd = -1;  // the hard-linked target, for the copy
    int m_slot = -1;       // of CTemporaryFileRegistry
    bool m_failed = false;
    bool m_unnamed = false;  // the temporary file has no name yet
    int m_error = 0;
    unsigned long long m_written = 0;         // bytes written to the temporary file
    unsigned long long m_writebackStart = 0;  // the first byte whose write-back is not started
    unsigned long long m_targetWritten = 0;   // of a hard-linked target, by Commit
    std::string m_target;                     // the path the content ends up at
    std::string m_name;                       // its last component
    std::string m_tempName;                   // the temporary file's name in the folder
    std::string m_tempPath;
    std::unique_ptr<BackgroundFlush> m_flush;  // while StartBackgroundFlush runs
};
