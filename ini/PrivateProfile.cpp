// SPDX-License-Identifier: MIT
#include <geoconv/ini/PrivateProfile.h>

#include "ini/detail/ProfileCache.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using geoconv::detail::ProfileCache;
using geoconv::detail::ProfileText;

namespace {

// Copies text, cut to size - 1 characters, and a terminator; returns the count copied.
DWORD CopyText(std::string_view text, char* buffer, DWORD size)
{
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies the entries each followed by a terminator and the whole by one more, as many
// whole entries as fit from the first on; returns the count without the final terminator.
DWORD CopyList(const std::vector<std::string_view>& entries, char* buffer, DWORD size)
{
    std::size_t pos = 0;
    for (const std::string_view entry : entries) {
        if (pos + entry.size() + 2 > size) break;
        if (!entry.empty()) std::memcpy(buffer + pos, entry.data(), entry.size());
        pos += entry.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    if (pos == 0 && size > 1) buffer[1] = '\0';  // an empty list reads as two terminators
    return static_cast<DWORD>(pos);
}

bool HasLineEnd(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer, DWORD size,
                               const char* fileName)
{
    if (!buffer || size == 0) return 0;
    if (!fileName) return CopyText(def ? def : "", buffer, size);

    DWORD copied = 0;
    bool found = false;
    ProfileCache::Instance().Read(fileName, [&](const ProfileText* text) {
        if (!text) return;
        if (!section || !key) {
            std::vector<std::string_view> names;
            if (!section)
                names = text->SectionNames();
            else if (!text->KeyNames(section, names))
                return;
            copied = CopyList(names, buffer, size);
            found = true;
            return;
        }
        std::string_view value;
        if (text->FindValue(section, key, value)) {
            copied = CopyText(value, buffer, size);
            found = true;
        }
    });
    if (found) return copied;
    if (!section || !key) return CopyList({}, buffer, size);
    return CopyText(def ? def : "", buffer, size);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!section || !fileName || !*fileName) return FALSE;
    if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return FALSE;
    return ProfileCache::Instance().Write(fileName, section, key, value) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionA(const char* section, char* buffer, DWORD size, const char* fileName)
{
    if (!buffer || size == 0) return 0;
    std::vector<std::string_view> lines;
    DWORD copied = 0;
    if (section && fileName) {
        ProfileCache::Instance().Read(fileName, [&](const ProfileText* text) {
            if (text && text->SectionLines(section, lines))
                copied = CopyList(lines, buffer, size);
            else
                copied = CopyList({}, buffer, size);
        });
        return copied;
    }
    return CopyList({}, buffer, size);
}

namespace geoconv {

std::string GetProfileString(const char* section, const char* key, const char* def, const char* file)
{
    constexpr DWORD kFirstValueBuffer = 256;           // grows until the whole value fits
    constexpr DWORD kMaxValueBuffer = DWORD{1} << 26;  // a value longer than this is cut
    std::vector<char> buffer(kFirstValueBuffer);
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        const DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
        if (n + 1 < size || size >= kMaxValueBuffer) return std::string(buffer.data(), n < size ? n : size - 1);
        buffer.resize(buffer.size() * 2);  // cut at size - 1: read again with more room
    }
}

}  // namespace geoconv
