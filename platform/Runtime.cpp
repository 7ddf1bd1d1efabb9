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

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    std::string_view rest = path ? std::string_view(path) : std::string_view();

    std::string_view drivePart;
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
        drivePart = rest.substr(0, 2);
        rest.remove_prefix(2);
    }

    const std::size_t lastSep = rest.find_last_of("\\/");
    std::string_view dirPart;
    if (lastSep != std::string_view::npos) {
        dirPart = rest.substr(0, lastSep + 1);
        rest.remove_prefix(lastSep + 1);
    }

    const std::size_t dot = rest.rfind('.');
    std::string_view namePart = rest;
    std::string_view extPart;
    if (dot != std::string_view::npos) {
        namePart = rest.substr(0, dot);
        extPart = rest.substr(dot);
    }

    CopyPart(drivePart, drive, _MAX_DRIVE);
    CopyPart(dirPart, dir, _MAX_DIR);
    CopyPart(namePart, fname, _MAX_FNAME);
    CopyPart(extPart, ext, _MAX_EXT);
}

char* _strupr(char* text)
{
    if (!text) return text;
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    return text;
}
