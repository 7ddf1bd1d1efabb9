// SPDX-License-Identifier: MIT
// Internal to the library: what a path names, for the readers that take regular files
// only (parameter files) or streams but no devices (data files).
#pragma once

#include <sys/stat.h>

namespace geoconv::detail {

enum class FileKind { missing, regular, directory, stream, device };

// The kind of what path names, symbolic links followed: stream for a FIFO or a socket,
// device for a character or block device; missing when it cannot be looked up.
inline FileKind KindOfPath(const char* path)
{
    struct stat st {};
    if (path == nullptr || ::stat(path, &st) != 0) return FileKind::missing;
    if (S_ISREG(st.st_mode)) return FileKind::regular;
    if (S_ISDIR(st.st_mode)) return FileKind::directory;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FileKind::stream;
    return FileKind::device;
}

// True when path names something that is there but is no regular file.
inline bool IsPresentButNotRegular(const char* path)
{
    const FileKind kind = KindOfPath(path);
    return kind != FileKind::missing && kind != FileKind::regular;
}

}  // namespace geoconv::detail
