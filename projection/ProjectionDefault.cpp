// CProjection::CreateDefaultProjection: the built-in parameter file written to a path.
#include <geoconv/projection/Projection.h>

#include <geoconv/paramfile/DefaultParameterFile.h>
#include "paramfile/detail/ReplacementFile.h"
#include <geoconv/platform/MessageBox.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kOpenFileError = "Open file error";

// The text to a new file at path (text mode); false when it cannot be created or
// written whole.
bool WriteText(const char* path, std::string_view text)
{
    std::FILE* file = std::fopen(path, "wt");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

// The default file is built beside path and put in its place only when complete, so
// a file that cannot be written whole leaves the one that was there unchanged. Any
// such failure shows the one message of the library.
void CProjection::CreateDefaultProjection(CString path)
{
    NProjectionParameterFile::CReplacementFile replacement(path);
    if (!replacement.IsReserved()
        || !WriteText(replacement.GetTempPath(), NProjectionParameterFile::DefaultParameterFileText())
        || !replacement.Commit()) {
        AfxMessageBox(kOpenFileError, MB_OK, 0);
    }
}
