// SPDX-License-Identifier: MIT
// CProjection::CreateDefaultProjection: the built-in parameter file written to a path.
#include <geoconv/projection/Projection.h>

#include "ini/detail/ProfileCache.h"
#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/platform/MessageBox.h>
#include <geoconv/system/FileReplacement.h>

#include <string_view>

namespace {

constexpr const char* kOpenFileError = "Open file error";

}  // namespace

// The default file replaces what path held (system/FileReplacement.h), so a file
// that cannot be written whole leaves the one that was there unchanged. Any such
// failure shows the one message of the library.
void CProjection::CreateDefaultProjection(CString path)
{
    const std::string_view text = NProjectionParameterFile::DefaultParameterFileText();
    CFileReplacement replacement;
    if (!replacement.Open(path) || !replacement.Write(text.data(), text.size()) || !replacement.Commit()) {
        AfxMessageBox(kOpenFileError, MB_OK, 0);
        return;
    }
    geoconv::detail::ProfileCache::Instance().NoteWritten(path);
}
