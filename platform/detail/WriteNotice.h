// SPDX-License-Identifier: MIT
// Internal to the library: how the legacy file classes tell the INI functions' cache
// that they changed a file. The legacy layer sits below the INI format and includes
// none of it; the cache (ini/ProfileCache.cpp) defines this function, which hands the
// path to ProfileCache::NoteWritten.
#pragma once

namespace geoconv::detail {

// path: the file's name as it was opened; called after the file is closed.
void NoteFileWritten(const char* path);

}  // namespace geoconv::detail
