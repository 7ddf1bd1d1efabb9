// The private-profile read delivers at most size - 1 characters; a value that fills
// the buffer may have been cut, so read again with a buffer twice as large.
#include "geodesy/detail/ProfileValue.h"

#include <geoconv/platform/PrivateProfile.h>

#include <cstdint>
#include <vector>

namespace {

constexpr DWORD kFirstBufferSize = 256;
constexpr DWORD kLargestBufferSize = DWORD{1} << 30;

}  // namespace

namespace geoconv {

std::string GetProfileValue(const char* section, const char* key, const char* def,
                            const char* file)
{
    std::vector<char> buffer;
    for (DWORD size = kFirstBufferSize;; size *= 2) {
        buffer.assign(size, '\0');
        const DWORD count = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
        if (count < size - 1 || size >= kLargestBufferSize)
            return std::string(buffer.data(), count < size ? count : size - 1);
    }
}

}  // namespace geoconv
