// CReplacementFile: the new version of a file, built beside it under a temporary name
// and put in its place only when it is complete. Until Commit the file at the target
// path stays byte for byte as it was; a replacement that is not committed removes its
// temporary file. The target keeps its permissions (a new file gets the usual ones), and
// a target that is a symbolic link has the file it points to replaced, not the link.
// Internal to the library.
#pragma once

#include <filesystem>
#include <string>

namespace NProjectionParameterFile {

class CReplacementFile {
public:
    // Reserves a temporary name in the target's directory (an empty file created there);
    // IsReserved() is false when that directory cannot take a new file or when the
    // target exists and may not be written.
    explicit CReplacementFile(const char* path);
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;
    ~CReplacementFile();                           // removes the temporary file unless committed

    bool IsReserved() const { return !m_temp.empty(); }
    // The path to build the new file at.
    const char* GetTempPath() const { return m_tempText.c_str(); }
    // Renames the temporary file onto the target. False when that fails; the temporary
    // file is then removed and the target is as it was.
    bool Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    std::string m_tempText;
    std::filesystem::perms m_perms = std::filesystem::perms::unknown;
};

}  // namespace NProjectionParameterFile
