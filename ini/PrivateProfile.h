// SPDX-License-Identifier: MIT
// The private-profile (INI) functions over a text file of sections and keys:
//
//   [section]
//   key=value
//
// Rules of this implementation:
// - Lines end in "\n" or "\r\n"; both are read. A rewritten file keeps every line it
//   does not change byte for byte; new lines take the line end of the file's first line
//   ("\n" for a new file).
// - A section header is a line whose first non-blank character is "["; the name is
//   the text up to the next "]", blanks around it removed. Section and key names are
//   compared without regard to ASCII letter case. The first section of a name counts.
// - A key is the text before the first "=" of a line, blanks around it removed; the value
//   the text after it, blanks around it removed. Lines whose first non-blank character
//   is ";" are comments. A line without "=" is no key.
// - GetPrivateProfileSectionA delivers each non-blank, non-comment line of the section,
//   blanks around it removed, each followed by a terminator, and one terminator more.
// - WritePrivateProfileStringA adds a missing key after the last line of its section that
//   is not blank, and a missing section at the end of the file (after an empty line when
//   the file does not already end in one); an existing key's line becomes "key=value".
//   A null value removes the key (its every line in the section), a null key the whole
//   section (every section of that name); setting the value a key already has leaves
//   the file untouched. A section, key or value holding a line end is refused (it
//   would break the file's lines), and so is a file that may not be written and one
//   that is no regular file (a FIFO, a device). Other texts are written as given and
//   read back by the rules above: blanks around a key or value removed, a key holding
//   "=" read up to it, a section name up to its first "]". The file is replaced whole as
//   <geoconv/system/FileReplacement.h> describes (a temporary file beside it, flushed
//   and renamed into place; a link stays a link, the permissions stay, a file with
//   several hard links is rewritten for all its names); a change that only adds lines
//   at the end is appended in place and cut back when it fails. Either way a failed
//   write leaves the old file as it was.
// - Writers in several processes or threads at once: each write reads, changes and
//   puts the file in place under the file's exclusive advisory lock, and a read that
//   must read the file afresh does so under its shared lock (<geoconv/system/FileLock.h>),
//   so no write that reported success is lost to another writer's, and no reader sees
//   a write half done.
// - A null key lists the key names of the section, a null section the section names,
//   in the form GetPrivateProfileSectionA delivers.
// - The parsed form of the files used last is kept and reused while a file is unchanged,
//   so the results are always those of reading the file afresh (ini/detail/ProfileCache.h).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/Types.h>

#include <string>

// Copies the value of key in section of file into buffer (at most size - 1 characters
// and a terminator), or def when the file, section or key is missing. Returns the count
// of characters copied, without the terminator.
GEOCONV_API DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer,
                                           DWORD size, const char* fileName);

// Sets key in section of file to value, creating file, section and key as needed.
// Returns TRUE on success, FALSE when the write was refused or the file could not be
// written.
GEOCONV_API BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                            const char* fileName);

// Copies the lines of section, each followed by a terminator and the whole by one more,
// into buffer. Lines that do not fit whole are left out. Returns the count of characters
// copied without the final terminator; 0 for a missing file or section or an empty one.
GEOCONV_API DWORD GetPrivateProfileSectionA(const char* section, char* buffer, DWORD size, const char* fileName);

namespace geoconv {

// The whole value text of key in section of file, or def when the file, the section or
// the key is missing (GetPrivateProfileStringA with a buffer that grows until the value
// fits, up to 64 MiB; a longer value is cut there). Empty for a key with an empty value.
// The library's one reader of a value whose length it does not know.
GEOCONV_API std::string GetProfileString(const char* section, const char* key, const char* def, const char* file);

}  // namespace geoconv
