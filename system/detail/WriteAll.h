// SPDX-License-Identifier: MIT
// Internal to the library: writing a whole buffer to a file descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace geoconv::detail {

// Writes all size bytes of data to fd, resuming after short writes and interrupted
// calls; false (errno set) on the first write that fails.
inline bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace geoconv::detail
