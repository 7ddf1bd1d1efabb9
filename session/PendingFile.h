// SPDX-License-Identifier: MIT
// CPendingFile: a new, private file for one session (a copy of standard input, an
// output bound for standard output, the built-in parameter file, a pickled parameter
// file's content), which has no name in any folder wherever the system allows, so that
// it goes with the process however the process ends (SIGKILL included): an unnamed file
// of the system's temporary folder (O_TMPFILE), or one whose name is removed as soon as
// it is open, or a file in memory (memfd) for a small text. The library reads it by the
// name of its descriptor, "/proc/self/fd/N". Only where there is no such name (no /proc)
// does the file keep a name in the temporary folder for its life
// (".STEM.geoconv-OWNER-RANDOM", system/TemporaryFileOwner.h), removed when its object
// goes, when a signal handler calls CTemporaryFileRegistry::RemoveAll
// (system/TemporaryFileRegistry.h), or by a later run once its writer is gone.
// Files that replace an output are written through CFileReplacement
// (system/FileReplacement.h), never through a file of this kind.
#pragma once

#include <geoconv/platform/Export.h>

#include <memory>
#include <string>
#include <string_view>

class GEOCONV_API CPendingFile {
public:
    // A new empty file, mode 0600, open for reading and writing, gone with the object.
    // Throws CSessionError (fault of the system: faultData) when the temporary folder
    // does not take a new file.
    explicit CPendingFile(const std::string& stem);
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    ~CPendingFile();

    // A small file in memory (memfd) instead; nullptr where the system has none.
    static std::unique_ptr<CPendingFile> InMemory(const std::string& stem);
    // A new file (in memory where the system allows) that holds text. Throws
    // CSessionError (faultData) when it cannot be written.
    static std::unique_ptr<CPendingFile> WithText(std::string_view text, const std::string& stem);

    // The path by which the library opens the file ("/proc/self/fd/N", or its name).
    const std::string& Path() const { return m_strPath; }
    // The descriptor of the file, open for reading and writing.
    int Descriptor() const { return m_nFd; }

private:
    CPendingFile() = default;

    std::string m_strPath;
    std::string m_strName;  // the file's name, where it keeps one
    int m_nFd = -1;
    int m_nSlot = -1;
};
