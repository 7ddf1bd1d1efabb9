// Temporary files of the tool: a new, private file in the system's temporary folder
// (the copy of standard input, the output bound for standard output, the built-in
// parameter file), removed when its object goes and, like every temporary file of
// the library (platform/TemporaryFileRegistry.h), when a signal ends the run.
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

// A new empty file, mode 0600, in the temporary folder, removed by the destructor.
class PendingFile {
public:
    // Throws CliError (exit 1) when the temporary folder does not take a new file.
    explicit PendingFile(const std::string& stem);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    int m_nSlot = -1;
};

// Writes text into a new file in the temporary folder, removed with the object.
// Throws CliError (exit 1) when it cannot.
std::unique_ptr<PendingFile> WriteTemporaryFile(std::string_view text, const std::string& stem);

}  // namespace geoconv::cli
