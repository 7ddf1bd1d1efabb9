// Temporary files of the tool: a new, private file of a given content in the system's
// temporary folder, and a file beside a target that is moved into its place once
// complete, so that a failed run leaves no partial file behind.
#pragma once

#include <string>
#include <string_view>

namespace geoconv::cli {

// Writes text into a new file in the temporary folder; returns its path. Throws
// CliError (exit 1) when it cannot.
std::string WriteTemporaryFile(std::string_view text, const std::string& stem);

// A new empty file beside target (same folder), removed by the destructor unless
// Commit moved it onto target.
class PendingFile {
public:
    // Throws CliError (exit 1) naming target when the folder does not take a new file.
    PendingFile(const std::string& target, const std::string& what);
    // In the temporary folder, for output that goes elsewhere (standard output).
    explicit PendingFile(const std::string& stem);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    const std::string& Path() const { return m_strPath; }
    // Renames the file onto the target, with the target's permissions if it existed,
    // else the usual ones for a new file. Throws CliError (exit 1) on failure.
    void Commit();

private:
    std::string m_strPath;
    std::string m_strTarget;
    std::string m_strWhat;
    bool m_bCommitted = false;
};

}  // namespace geoconv::cli
