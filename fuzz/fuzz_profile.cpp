// SPDX-License-Identifier: MIT
// The private-profile (INI) functions on fuzzed file contents. Input: one control line
// "section<TAB>key<TAB>value<TAB>size", then the file. Every section header of the file
// is listed and every key of it read, into areas of a fuzzed size; then the key is
// written into a copy of the file.
// Invariants: results fit their areas and say how much was copied; after writing, the
// key reads back as the value written, and every other section reads as before.
#include "FuzzInput.h"

#include <geoconv/ini/PrivateProfile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& a, const std::string& b)
{
    std::fprintf(stderr, "fuzz_profile: %s\n  \"%s\"\n  \"%s\"\n", what, a.c_str(), b.c_str());
    std::abort();
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (Blank(s[b]) || s[b] == '\r')) ++b;
    while (e > b && (Blank(s[e - 1]) || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// Section names and, per section, key names, as a reader of the file sees them.
std::map<std::string, std::vector<std::string>> Layout(const std::string& file)
{
    std::map<std::string, std::vector<std::string>> out;
    std::string current;
    bool inSection = false;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        const std::string line = Trim(file.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            const std::size_t close = line.find(']');
            current = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = true;
            out[current];
        } else if (inSection && !line.empty() && line[0] != ';') {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) out[current].push_back(Trim(line.substr(0, eq)));
        }
        if (out.size() > 16) break;
    }
    return out;
}

std::string Section(const char* name, const std::string& path, DWORD size)
{
    std::vector<char> area(size + 1, '\x7f');
    const DWORD n = GetPrivateProfileSectionA(name, area.data(), size, path.c_str());
    if (area[size] != '\x7f') Fail("GetPrivateProfileSectionA wrote past its area", name, "");
    if (size >= 1 && n > size - 1) Fail("GetPrivateProfileSectionA count beyond its area", name, std::to_string(n));
    if (n > 0 && (area[n - 1] != '\0' || area[n] != '\0'))
        Fail("GetPrivateProfileSectionA result not ended by two terminators", name, std::to_string(n));
    return std::string(area.data(), n);
}

std::string Value(const char* section, const char* key, const std::string& path, DWORD size)
{
    std::vector<char> area(size + 1, '\x7f');
    const DWORD n = GetPrivateProfileStringA(section, key,
                                             "\x01"
                                             "default",
                                             area.data(), size, path.c_str());
    if (area[size] != '\x7f') Fail("GetPrivateProfileStringA wrote past its area", section, key);
    // A value holding NUL bytes is copied with them (the count is then larger than the
    // C text), so only the count and the terminator behind it are checked.
    if (size > 0 && (n > size - 1 || area[n] != '\0'))
        Fail("GetPrivateProfileStringA count differs from its text", section, key);
    return size > 0 ? std::string(area.data(), n) : std::string();
}

bool WellFormed(const std::string& s, const char* forbidden)
{
    return !s.empty() && Trim(s) == s && s.find_first_of(forbidden) == std::string::npos
           && s.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzzinput::ScratchPath("profile.ini");
    static const std::string copy = fuzzinput::ScratchPath("profile_copy.ini");
    std::string file(reinterpret_cast<const char*>(data), size);
    std::string control = fuzzinput::TakeLine(file);
    std::vector<std::string> fields;
    for (int k = 0; k < 3; ++k) {
        const std::size_t tab = control.find('\t');
        fields.push_back(control.substr(0, tab));
        control = tab == std::string::npos ? std::string() : control.substr(tab + 1);
    }
    const std::string& wsection = fields[0];
    const std::string& wkey = fields[1];
    const std::string wvalue = Trim(fuzzinput::CText(fields[2]));
    const DWORD small = static_cast<DWORD>(std::strtoul(control.c_str(), nullptr, 10) % 300u);

    if (!fuzzinput::WriteFile(path, file) || !fuzzinput::WriteFile(copy, file)) return 0;
    const auto layout = Layout(file);
    std::map<std::string, std::string> before;
    for (const auto& [name, keys] : layout) {
        const std::string cname = fuzzinput::CText(name);
        before[Lower(cname)] = Section(cname.c_str(), path, 32000);
        Section(cname.c_str(), path, small);
        for (const auto& key : keys) {
            const std::string ckey = fuzzinput::CText(key);
            const std::string full = Value(cname.c_str(), ckey.c_str(), path, 4096);
            const std::string cut = Value(cname.c_str(), ckey.c_str(), path, small);
            if (full.compare(0, cut.size(), cut) != 0) Fail("a cut value is no prefix of the value", full, cut);
        }
    }

    // The same bytes under a name never read before give the same sections: what the
    // functions keep of files read earlier never shows through.
    static unsigned serial = 0;
    const std::string fresh = fuzzinput::ScratchPath(("fresh" + std::to_string(serial++ % 4096) + ".ini").c_str());
    if (fuzzinput::WriteFile(fresh, file)) {
        for (const auto& [lower, text] : before)
            if (Section(lower.c_str(), fresh, 32000) != text)
                Fail("a section reads otherwise from a fresh file", lower, text);
        std::remove(fresh.c_str());
    }

    const std::string csection = fuzzinput::CText(wsection);
    const std::string ckey = fuzzinput::CText(wkey);
    if (!WritePrivateProfileStringA(csection.c_str(), ckey.c_str(), wvalue.c_str(), copy.c_str())) return 0;
    const bool simple = WellFormed(csection, "[]\r\n") && WellFormed(ckey, "=[;\r\n")
                        && wvalue.find_first_of("\r\n") == std::string::npos;
    if (simple) {
        const std::string got = Value(csection.c_str(), ckey.c_str(), copy, 4096);
        if (got != wvalue) Fail("a written key does not read back", wvalue, got);
        for (const auto& [lower, text] : before) {
            if (lower == Lower(csection)) continue;
            if (Section(lower.c_str(), copy, 32000) != text) Fail("another section changed", lower, text);
        }
        WritePrivateProfileStringA(csection.c_str(), ckey.c_str(), nullptr, copy.c_str());
        if (Value(csection.c_str(), ckey.c_str(), copy, 4096) != "\x01" "default")
            Fail("a removed key still reads", csection, ckey);
    }
    return 0;
}
