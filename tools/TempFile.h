// Temporary files of the tool: a new, private file for the run (the copy of standard
// input where it cannot be read as it is, the output bound for standard output, the
// built-in parameter file), which has no name in any folder wherever the system allows,
// so that it goes with the process however the process ends (SIGKILL included):
// an unnamed file of the system's temporary folder (O_TMPFILE), or one whose name is
// removed as soon as it is open, or a file in memory (memfd) for a small text. The
// library reads it by the name of its descriptor, "/proc/self/fd/N". Only where there is
// no such name (no /proc) does the file keep a name in the temporary folder for its life
// (".STEM.geoconv-OWNER-RANDOM", platform/TemporaryFileOwner.h), removed when its object
// goes, when a signal ends the run (like every temporary file of the library,
// platform/TemporaryFileRegistry.h), or by a later run once its writer is gone.
// Files that replace an output are written through CFileReplacement
// (platform/FileReplacement.h), never through a file of this kind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace geoconv::cli {

// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the temporary files that exist at
// that moment, the library's included, before the process ends by the signal. A
// signal that is ignored when the run starts (nohup) stays ignored. Called once, by main.
void RemoveTemporaryFilesOnSignals();

// Tells the signal handler that a progress bar stands on standard error without a line
// end (drawn) or not: a run ended by a signal then clears it first.
void SetProgressLineDrawn(bool drawn);

// A new empty file, mode 0600, open for reading and writing, gone with the object.
class PendingFile {
public:
    // Throws CliError (exit 1) when the temporary folder does not take a new file.
    explicit PendingFile(const std::string& stem);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // A small file in memory (memfd) instead; nullptr where the system has none.
    static std::unique_ptr<PendingFile> InMemory(const std::string& stem);

    // The path by which the library opens the file ("/proc/self/fd/N", or its name).
    const std::string& Path() const { return m_strPath; }
    // The descriptor of the file, open for reading and writing.
    int Descriptor() const { return m_nFd; }

private:
    PendingFile() = default;

    std::string m_strPath;
    std::string m_strName;                         // the file's name, where it keeps one
    int m_nFd = -1;
    int m_nSlot = -1;
};

// Writes text into a new file in the temporary folder, removed with the object.
// Throws CliError (exit 1) when it cannot.
std::unique_ptr<PendingFile> WriteTemporaryFile(std::string_view text, const std::string& stem);

}  // namespace geoconv::cli
