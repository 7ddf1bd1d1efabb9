// SPDX-License-Identifier: MIT
#include <geoconv/platform/ModuleFile.h>

#include <unistd.h>

#include <cstring>
#include <string>

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size)
{
    if (buffer && size > 0) buffer[0] = '\0';
    if (module != nullptr || !buffer || size == 0) return 0;

    // readlink neither terminates nor tells whether it cut the path: grow until it fits.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return 0;
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            break;
        }
        if (path.size() >= (std::size_t{1} << 20)) return 0;
        path.resize(path.size() * 2);
    }

    const std::size_t copied = path.size() < size - 1 ? path.size() : size - 1;
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}
