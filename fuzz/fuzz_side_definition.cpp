// SPDX-License-Identifier: MIT
// Side definitions from fuzzed lines: a line that starts with "+" is a PROJ string,
// any other line a method code's digits, a space and a parameter token, or "ellps " and
// an ellipsoid token. Invariants: a refusal leaves the side untouched and says why; an
// accepted PROJ string is written (or refused with a message) as a canonical string
// that reads back and writes again to the same text; an accepted token writes a
// canonical token that reads back and writes again to the same text.
#include <geoconv/projection/ProjStringReader.h>
#include <geoconv/projection/ProjStringWriter.h>
#include <geoconv/projection/SideToken.h>

#include "FuzzInput.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& given, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "fuzz_side_definition: %s\n  given  \"%s\"\n  first  \"%s\"\n  second \"%s\"\n", what,
                 given.c_str(), first.c_str(), second.c_str());
    std::abort();
}

void ProjString(const std::string& line)
{
    geoconv::SideDefinition side;
    side.axis = "sen";  // not a value the reader gives: shows an untouched side
    std::string message;
    if (!CProjStringReader::Read(line, side, message)) {
        if (message.empty()) Fail("refused without a message", line, "", "");
        if (side.axis != "sen") Fail("a refusal changed the side", line, message, "");
        return;
    }
    std::string first, second;
    if (!CProjStringWriter::Write(side, first, message)) {
        if (message.empty()) Fail("not written and no message", line, "", "");
        return;
    }
    geoconv::SideDefinition back;
    if (!CProjStringReader::Read(first, back, message)) Fail("the written string is refused", line, first, message);
    if (!CProjStringWriter::Write(back, second, message) || second != first)
        Fail("the written string does not write back to itself", line, first, second);
}

void Token(const std::string& line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return;
    const std::string head = line.substr(0, space), token = line.substr(space + 1);
    geoconv::SideDefinition side;
    side.axis = "sen";
    std::string message;
    if (head == "ellps") {
        const double a = side.parameters.a;
        if (!CSideToken::ReadEllipsoid(token, side, message)) {
            if (message.empty() || side.parameters.a != a) Fail("bad ellipsoid refusal", line, message, "");
            return;
        }
        const std::string first = CSideToken::WriteEllipsoid(side);
        geoconv::SideDefinition back;
        if (!CSideToken::ReadEllipsoid(first, back, message))
            Fail("the written ellipsoid is refused", line, first, message);
        const std::string second = CSideToken::WriteEllipsoid(back);
        if (second != first || back.parameters.a != side.parameters.a || back.parameters.f != side.parameters.f)
            Fail("the written ellipsoid does not read back", line, first, second);
        return;
    }
    if (head.empty() || head.size() > 5 || head.find_first_not_of("0123456789") != std::string::npos) return;
    const auto method = static_cast<geoconv::ProjectionMethod>(std::atoi(head.c_str()));
    if (!CSideToken::ReadParameters(method, token, side, message)) {
        if (message.empty()) Fail("refused without a message", line, "", "");
        if (side.axis != "sen") Fail("a refusal changed the side", line, message, "");
        return;
    }
    const std::string first = CSideToken::WriteParameters(side);
    geoconv::SideDefinition back;
    if (!CSideToken::ReadParameters(method, first, back, message))
        Fail("the written token is refused", line, first, message);
    const std::string second = CSideToken::WriteParameters(back);
    if (second != first) Fail("the written token does not write back to itself", line, first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string rest(reinterpret_cast<const char*>(data), size);
    for (int lines = 0; !rest.empty() && lines < 16; ++lines) {
        const std::string line = fuzzinput::TakeLine(rest);
        if (!line.empty() && line[0] == '+')
            ProjString(line);
        else
            Token(line);
    }
    return 0;
}
