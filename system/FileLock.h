// SPDX-License-Identifier: MIT
// CFileLock: an advisory lock on one file for the span of a read-modify-write, between
// processes and between the threads of one process. The INI writer holds it around each
// change, CEllipsoidFile around Read and around Write; a host may hold one across a
// longer sequence of its own (its nested calls take it again at no cost).
//
// How it holds:
// - The lock is flock(2) on a descriptor of the file itself: exclusive for a writer,
//   shared for a reader that must see one version of the file throughout. A flock lock
//   belongs to an open file description, so two threads, each with a descriptor of its
//   own, exclude each other just as two processes do (a record lock of fcntl belongs
//   to the process and would not).
// - Writers replace a file by renaming a new one onto its name, so the file locked may
//   have stopped being the file of that name by the time the lock is granted. The path
//   is then looked up again and must still name the inode locked (device and inode of
//   fstat and stat agree), else the lock is let go and taken on what the path names
//   now. No lock file is made, so none is ever left behind.
// - A file that does not exist yet has no inode to lock: an exclusive lock takes its
//   folder instead, and a writer that then finds the file made meanwhile moves on to
//   the file's own lock.
// - A symbolic link is followed: the lock is on the file that a write through the link
//   replaces.
// - A thread that already holds a lock on the same file (or folder) takes it again at
//   no cost, and the outer lock decides its kind; without this, a second descriptor of
//   the same thread would wait for the first forever.
// - Where no lock can be had (the file or its folder cannot be opened, a file that is
//   not regular, a file system without flock), the lock is not held and the caller
//   goes on as it would have without one; IsHeld() tells.
// - While one holds the exclusive lock, the others wait: writers, and readers of the INI
//   functions that must read the file afresh (a reader served from their cache does not
//   wait).
// - A holder that replaces the file itself (each write of this library renames a new
//   file into place) holds the old file's lock from then on, and the new file is free
//   for the next writer: a host takes one lock for each read-modify-write.
// Limits: the lock is advisory (it binds this library and other flock users, not an
// editor); on file systems that emulate flock by record locks (NFS), threads of one
// process are not kept apart by it.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstdint>

class GEOCONV_API CFileLock {
public:
    enum Mode { shared, exclusive };

    // Waits until the lock on path is granted (or found impossible).
    explicit CFileLock(const char* path, Mode mode = exclusive);
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    ~CFileLock();  // lets the lock go

    // True while this object holds the lock, itself or through an outer lock of this
    // thread on the same file.
    bool IsHeld() const { return m_bHeld; }

private:
    bool Take(int fd, Mode mode);
    bool Nest(std::uint64_t device, std::uint64_t inode);
    void Drop();

    int m_fd = -1;  // the locked descriptor; -1 when nested or not held
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    bool m_bHeld = false;
};
