// SPDX-License-Identifier: MIT
// Helpers shared by the fuzz targets: splitting a fuzz input into lines, and a
// scratch file of this process.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzinput {

// Takes the next line (without its "\n") off the front of rest; the whole rest when
// it has no line end.
inline std::string TakeLine(std::string& rest)
{
    const std::size_t end = rest.find('\n');
    std::string line = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return line;
}

// The text up to its first NUL, as a C string would hold it.
inline std::string CText(const std::string& s) { return s.substr(0, s.find('\0')); }

// A path in the temporary folder named after the process and a tag.
inline std::string ScratchPath(const char* tag)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/geoconv_fuzz_" + std::to_string(getpid()) + "_" + tag;
}

inline bool WriteFile(const std::string& path, const std::string& content)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    return std::fclose(f) == 0 && ok;
}

inline bool ReadFile(const std::string& path, std::string& content)
{
    content.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    std::fclose(f);
    return true;
}

}  // namespace fuzzinput
