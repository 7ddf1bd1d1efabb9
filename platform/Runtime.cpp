// SPDX-License-Identifier: MIT
#include <geoconv/platform/Runtime.h>

#include <cstring>
#include <string_view>

namespace {

// Copies part into out (capacity bytes with the terminator), cut to fit.
void CopyPart(std::string_view part, char* out, std::size_t capacity)
{
    if (!out || capacity == 0) return;
    const std::size_t n = part.size() < capacity - 1 ? part.size() : capacity - 1;
    if (n > 0) std::memcpy(out, part.data(), n);
    out[n] = '\0';
}

}  // namespace

geoconv::PathParts geoconv::SplitPath(std::string_view rest) noexcept
{
    PathParts p;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
        p.drive = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    const std::size_t lastSep = rest.find_last_of("\\/");
    if (lastSep != std::string_view::npos) {
        p.dir = rest.substr(0, lastSep + 1);
        rest.remove_prefix(lastSep + 1);
    }
    const std::size_t dot = rest.rfind('.');
    p.name = dot == std::string_view::npos ? rest : rest.substr(0, dot);
    if (dot != std::string_view::npos) p.ext = rest.substr(dot);
    return p;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    const geoconv::PathParts p = geoconv::SplitPath(path ? std::string_view(path) : std::string_view());
    CopyPart(p.drive, drive, _MAX_DRIVE);
    CopyPart(p.dir, dir, _MAX_DIR);
    CopyPart(p.name, fname, _MAX_FNAME);
    CopyPart(p.ext, ext, _MAX_EXT);
}

char* _strupr(char* text)
{
    if (!text) return text;
    for (char* p = text; *p; ++p) *p = geoconv::AsciiUpper(*p);
    return text;
}
