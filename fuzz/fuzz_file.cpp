// SPDX-License-Identifier: MIT
// Text data file conversion: CProjection::Exchange(input, output, "w") on a file of
// fuzzed bytes, with fuzzed argument strings for both sides. Input: the input side's
// argument string, a line end, the output side's, a line end, then the file.
// Invariants: the result is 0; the output ends in "\n\n"; progress fractions rise from
// above 0 to at most 1; and, for files within the classic limits (lines below 999
// characters, tokens up to 255, no NUL, no projection statement, line ends "\n"
// only), the output has the same tokens in the same order, tuples in place of tuples.
#include "FuzzInput.h"

#include <geoconv/projection/Projection.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& file, const std::string& output)
{
    std::fprintf(stderr, "fuzz_file: %s\n  file   \"%s\"\n  output \"%s\"\n", what, file.c_str(), output.c_str());
    std::abort();
}

struct Watched : CProjection {
    std::vector<double> fractions;
    void SetProgressPos(double fraction) override { fractions.push_back(fraction); }
};

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> Tokens(const std::string& s)
{
    std::vector<std::string> t;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Space(s[i])) ++i;
        const std::size_t b = i;
        while (i < s.size() && !Space(s[i])) ++i;
        if (i > b) t.push_back(s.substr(b, i - b));
    }
    return t;
}

bool WithinClassicLimits(const std::string& file)
{
    if (file.find_first_of(std::string("\0\r\v\f", 4)) != std::string::npos) return false;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        if (end - start >= 999) return false;
        std::string upper = file.substr(start, end - start);
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (upper.compare(0, 10, "PROJECTION") == 0) return false;
        start = end + 1;
    }
    for (const auto& t : Tokens(file))
        if (t.size() > 255) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string inPath = fuzzinput::ScratchPath("in.txt");
    static const std::string outPath = fuzzinput::ScratchPath("out.txt");
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string out = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string& file = rest;
    if (!fuzzinput::WriteFile(inPath, file)) return 0;

    Watched p;
    p.SetArgv(CString(in.c_str()), CString(out.c_str()));
    p.Initial(6378137.0, 1 / 298.257223563);
    const int r = p.Exchange(CString(inPath.c_str()), CString(outPath.c_str()), "w");
    std::string output;
    if (r != 0) Fail("the conversion did not succeed", file, std::to_string(r));
    if (!fuzzinput::ReadFile(outPath, output)) Fail("no output file", file, "");
    if (output.size() < 2 || output.compare(output.size() - 2, 2, "\n\n") != 0)
        Fail("the output does not end in two line ends", file, output);

    double last = 0;
    for (double f : p.fractions) {
        if (!(f > 0 && f <= 1 && f >= last)) Fail("progress fractions out of order", file, std::to_string(f));
        last = f;
    }
    if (!file.empty() && !p.fractions.empty() && p.fractions.back() != 1.0 && WithinClassicLimits(file))
        Fail("the last progress fraction is not 1", file, std::to_string(p.fractions.back()));

    if (WithinClassicLimits(file)) {
        const auto a = Tokens(file);
        const auto b = Tokens(output);
        if (a.size() != b.size()) Fail("the output has another count of tokens", file, output);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].find(',') == std::string::npos && a[i] != b[i])
                Fail("a token without a comma was changed", file, output);
    }
    return 0;
}
