// SPDX-License-Identifier: MIT
// Argument strings: CProjectionParameter::SetArgv on fuzzed lines, one after another
// into the same record, then GetArgv. Invariants: the printed text reads back into a
// new record that prints the same text, but for what reading changes by design (a
// short ellipsoid name is expanded, a number text "-0" of a small negative value
// prints again as "0"); the text of that record is a fixed point of reading and
// printing. Mercator and Albers are lossy by design (their empty parameter token
// shifts the tokens) and only printed. Each line also goes through the EPSG shorthands:
// a shorthand gives an argument string that prints back as itself, a refusal a message,
// and any other text touches neither.
#include <geoconv/projection/ArgvShorthand.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& given, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "fuzz_argv: %s\n  given  \"%s\"\n  print  \"%s\"\n  again  \"%s\"\n", what, given.c_str(),
                 first.c_str(), second.c_str());
    std::abort();
}

// Every comma field "-0" of a printed text read as "0".
std::string WithoutNegativeZero(const std::string& s)
{
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const bool fieldStart = i == 0 || s[i - 1] == ',' || s[i - 1] == ' ';
        if (fieldStart && s.compare(i, 2, "-0") == 0 && (i + 2 == s.size() || s[i + 2] == ',' || s[i + 2] == ' ')) {
            out += '0';
            i += 2;
        } else {
            out += s[i++];
        }
    }
    return out;
}

void CheckRecord(CProjectionParameter& p, const std::string& given)
{
    const std::string first = p.GetArgv().str();
    const int type = p.m_nProjectionType;
    if (CProjectionParameter::TypeName(type) == nullptr) {
        if (!first.empty()) Fail("a record of no type printed a text", given, first, "");
        return;
    }
    if (first.empty()) Fail("a record of a known type printed nothing", given, first, "");
    if (type == CProjectionParameter::typeMercator || type == CProjectionParameter::typeAlbers)
        return;  // lossy by design

    CProjectionParameter q;
    const int r = q.SetArgv(CString(first));
    if (r != 5) Fail("the printed text is not read as five tokens", given, first, std::to_string(r));
    const std::string second = q.GetArgv().str();
    // Reading expands a short ellipsoid name ("80" of a new record): all after the name
    // reads back as printed.
    const std::size_t blank1 = first.find(' ');
    const std::size_t blank2 = second.find(' ');
    if (blank1 == std::string::npos || blank2 == std::string::npos
        || second.substr(blank2) != WithoutNegativeZero(first.substr(blank1)))
        Fail("the printed text does not read back", given, first, second);
    CProjectionParameter again;
    if (again.SetArgv(CString(second)) != 5 || again.GetArgv().str() != second)
        Fail("printing is not a fixed point", given, second, again.GetArgv().str());
    if (q.m_nProjectionType != type || q.m_nUnit != p.m_nUnit || q.m_nAxisOrder != p.m_nAxisOrder
        || q.m_nEarchX != p.m_nEarchX || q.m_nEarchY != p.m_nEarchY)
        Fail("the printed text does not carry the record", given, first, second);
    if (CProjectionParameter::IsGaussType(type)
        && (q.m_nZoneWidth != p.m_nZoneWidth || q.m_nZone != p.m_nZone || q.m_nFlags != p.m_nFlags))
        Fail("the printed text does not carry the zone", given, first, second);
    if (CProjectionParameter::IsDefinedType(type)
        && q.m_strDefinition.str() != (p.m_strDefinition.IsEmpty() ? std::string("-") : p.m_strDefinition.str()))
        Fail("the printed text does not carry the definition", given, first, second);

    CProjectionParameter copy(p);
    if (copy.GetArgv().str() != first) Fail("a copy prints another text", given, first, copy.GetArgv().str());
}

void CheckShorthand(const std::string& line)
{
    CString argv("unset"), message("unset");
    const int r = CArgvShorthand::Expand(CString(line.c_str()), argv, message);
    if (r == 1) {
        CProjectionParameter side;
        if (side.SetArgv(argv) != 5 || side.GetArgv().str() != argv.str())
            Fail("a shorthand's argument string does not print back as itself", line, argv.str(), side.GetArgv().str());
    } else if (r == -1) {
        if (message.str().empty() || message.str() == "unset") Fail("a refused shorthand has no message", line, "", "");
        if (argv.str() != "unset") Fail("a refused shorthand set the argument string", line, argv.str(), "");
    } else if (r == 0) {
        if (argv.str() != "unset" || message.str() != "unset")
            Fail("no shorthand, yet a result", line, argv.str(), message.str());
    } else {
        Fail("Expand result out of range", line, std::to_string(r), "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    CProjectionParameter p;
    std::size_t start = 0;
    int lines = 0;
    while (start <= all.size() && lines < 8) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        const CProjectionParameter before(p);
        const int r = p.SetArgv(CString(line.c_str()));  // a C text ends at its first NUL
        if (r != 0 && r != 2 && r != 3 && r != 5) Fail("SetArgv result out of range", line, std::to_string(r), "");
        if (r == 0 && p.GetArgv().str() != CProjectionParameter(before).GetArgv().str())
            Fail("SetArgv returned 0 and changed the record", line, "", "");
        CheckRecord(p, line);
        CheckShorthand(line);
        start = end + 1;
        ++lines;
    }
    return 0;
}
