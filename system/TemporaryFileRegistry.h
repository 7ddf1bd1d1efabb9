// SPDX-License-Identifier: MIT
// CTemporaryFileRegistry: the temporary files of this process that have a name right
// now, so that a host's signal handler can remove them before the process ends by the
// signal (geoconv's tool does so for SIGINT, SIGTERM, SIGHUP and SIGPIPE). A file
// without a name needs no entry: it goes with the process. What no handler can remove
// (a process killed by SIGKILL) is left to later runs (CTemporaryFileOwner).
//
// This is the one piece of process-wide mutable state of the library, and it is kept
// to the minimum: a fixed table of slots, each a folder descriptor and a file name.
// Add and Remove take a mutex and are safe from any thread; RemoveAll takes no lock,
// allocates nothing and calls only unlinkat, so it is safe in a signal handler. A slot
// is published whole (its state set last, with release order), so the handler sees
// either a complete entry or none. When the table is full a file is still made but
// not registered: only a signal's cleanup misses it.
#pragma once

#include <geoconv/platform/Export.h>

class GEOCONV_API CTemporaryFileRegistry {
public:
    // Registers the file name in the folder of dirFd (AT_FDCWD: name is a path taken
    // from the working folder, best absolute); returns the slot, or -1 when the table
    // is full or the name too long. dirFd must stay open until Remove.
    static int Add(int dirFd, const char* name) noexcept;
    // Forgets slot (-1 is ignored); the file itself is not touched.
    static void Remove(int slot) noexcept;
    // Unlinks every registered file. Async-signal-safe; the entries stay registered.
    static void RemoveAll() noexcept;
};
