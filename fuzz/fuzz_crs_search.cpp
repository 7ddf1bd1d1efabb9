// SPDX-License-Identifier: MIT
// The words of a search for EPSG systems (CEpsgSearch::Search) and a code's text
// (CEpsgCrsDescription::ReadCode) on arbitrary text. Invariants: letter case does not
// change what is found nor its order; a smaller limit keeps the first systems of a
// larger one; no system is found twice; a text read as a code is read the same with
// blanks around it, and a held code is described.
#include <geoconv/projection/EpsgCrsDescription.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "fuzz_crs_search: %s on '%s'\n", what, text.c_str());
    std::abort();
}

std::vector<long> Codes(const std::vector<const CEpsgRegistry::CCrs*>& found)
{
    std::vector<long> codes;
    for (const auto* crs : found) codes.push_back(crs->code);
    return codes;
}

std::string WithCase(std::string text, bool upper)
{
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 200) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::vector<long> all = Codes(CEpsgSearch::Search(text, 50));
    if (all.size() > 50) Fail("more systems than the limit", text);
    std::vector<long> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) Fail("a system found twice", text);
    if (Codes(CEpsgSearch::Search(WithCase(text, true), 50)) != Codes(CEpsgSearch::Search(WithCase(text, false), 50)))
        Fail("letter case changes what is found", text);
    const std::vector<long> first = Codes(CEpsgSearch::Search(text, 3));
    if (first.size() != std::min<std::size_t>(3, all.size()) || !std::equal(first.begin(), first.end(), all.begin()))
        Fail("a smaller limit is no prefix", text);

    long code = 0, again = 0;
    std::string message, message2;
    const int read = CEpsgCrsDescription::ReadCode(text, code, message);
    if (read < -1 || read > 1) Fail("ReadCode's result out of range", text);
    if (read == -1 && message.empty()) Fail("a refusal without a message", text);
    if (read == 1) {
        if (CEpsgCrsDescription::ReadCode("  " + text + " ", again, message2) != 1 || again != code)
            Fail("blanks around a code change it", text);
        CEpsgCrsDescription::CDescription d;
        std::string why;
        const bool held = CEpsgRegistry::Find(code) != nullptr;
        if (CEpsgCrsDescription::Describe(code, std::string(), d, why) != held) Fail("a held code not described", text);
        if (!held && why.empty()) Fail("a code not held without a reason", text);
    }
    return 0;
}
