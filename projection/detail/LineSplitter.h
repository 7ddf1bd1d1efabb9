// SPDX-License-Identifier: MIT
// Internal to the file conversion: the one rule that cuts a data file's text into
// lines. A line ends at a line feed ("\n"); a carriage return right before it belongs
// to the line end ("\r\n"), any other carriage return to the line. The file's last
// line may have no line end.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace geoconv::file {

// The text of line without a carriage return at its end: for a line whose line feed
// was found (line: the bytes before it).
inline std::string_view WithoutCarriageReturn(std::string_view line) noexcept
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The line that starts at p (p < end): its text into line, whether it has a line end
// into hasEnd; returns where the next line starts (end after the last line).
inline const char* NextLine(const char* p, const char* end, std::string_view& line, bool& hasEnd) noexcept
{
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (found == nullptr) {
        line = std::string_view(p, static_cast<std::size_t>(end - p));
        hasEnd = false;
        return end;
    }
    const char* const lineEnd = static_cast<const char*>(found);
    line = WithoutCarriageReturn(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
    hasEnd = true;
    return lineEnd + 1;
}

// The lines of text in order, to f(line, hasEnd, next), next: the offset in text where
// the line after it starts (its line end counted); f returns false to end the walk.
// Returns false when f did.
template <class F>
bool ForEachLine(std::string_view text, F&& f)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        std::string_view line;
        bool hasEnd = false;
        p = NextLine(p, end, line, hasEnd);
        if (!f(line, hasEnd, static_cast<std::size_t>(p - text.data()))) return false;
    }
    return true;
}

// The bytes of text's first lines lines, their line ends included (all of text when it
// holds fewer).
inline std::size_t LinesBytes(std::string_view text, long long lines) noexcept
{
    const char* p = text.data();
    const char* const end = p + text.size();
    std::string_view line;
    bool hasEnd = false;
    for (long long n = 0; n < lines && p < end; ++n) p = NextLine(p, end, line, hasEnd);
    return static_cast<std::size_t>(p - text.data());
}

}  // namespace geoconv::file
