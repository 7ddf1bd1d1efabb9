// SPDX-License-Identifier: MIT
// The parameter file in memory: CEllipsoidFile::Read on a fuzzed file, Write into a
// copy, Read of the copy, and once more. Invariants: the written file reads back into
// the same entries in the same order (numbers within the decimals they are written
// with; conversion values 4 to 7 of types 1 and 3 are not written), and a second round
// gives exactly the entries of the first (a conversion line that is no list of numbers
// stays one: seven NaN). Entries whose names cannot stand in a file
// (a "]" in a name, names alike but for letter case, the names of the file's own
// sections) are lossy by design and end the comparison.
#include "FuzzInput.h"

#include <geoconv/paramfile/EllipsoidFile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& a, const std::string& b)
{
    std::fprintf(stderr, "fuzz_ellipsoid_file: %s\n  \"%s\"\n  \"%s\"\n", what, a.c_str(), b.c_str());
    std::abort();
}

struct Entries {
    int result = 0;
    std::vector<CEllipsoidItem> ellipsoids;
    std::vector<CConversionItem> conversions;
};

Entries ReadBack(const std::string& path)
{
    CEllipsoidFile f;
    Entries e;
    e.result = f.Read(path.c_str());
    for (POSITION pos = f.m_listEllipsoid.GetHeadPosition(); pos;)
        e.ellipsoids.push_back(f.m_listEllipsoid.GetNext(pos));
    for (POSITION pos = f.m_listConversion.GetHeadPosition(); pos;)
        e.conversions.push_back(f.m_listConversion.GetNext(pos));
    return e;
}

bool Close(double a, double b, double absolute)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= absolute + 1e-15 * std::fabs(a);
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

bool NamesStand(const Entries& e)
{
    std::set<std::string> seen;
    for (const auto& item : e.ellipsoids) {
        const std::string name = item.m_strName.str();
        const std::string lower = Lower(name);
        if (name.find_first_of(std::string("[]\0", 3)) != std::string::npos) return false;
        if (lower == "ellipsoid" || lower == "oldtonew") return false;
        if (!seen.insert(lower).second) return false;
    }
    return true;
}

bool Writable(const Entries& e)
{
    for (const auto& item : e.ellipsoids)
        for (const CString* text : {&item.m_strName, &item.m_strDate, &item.m_strAppend})
            if (text->str().find_first_of("\r\n") != std::string::npos) return false;
    return true;
}

// Entries a and b are the same; tolerance 0 asks for the same doubles.
void Compare(const Entries& a, const Entries& b, bool exact, const std::string& file)
{
    if (a.ellipsoids.size() != b.ellipsoids.size())
        Fail("another count of ellipsoids", std::to_string(a.ellipsoids.size()), std::to_string(b.ellipsoids.size()));
    for (std::size_t i = 0; i < a.ellipsoids.size(); ++i) {
        const auto& x = a.ellipsoids[i];
        const auto& y = b.ellipsoids[i];
        if (x.m_strName != y.m_strName || x.m_strDate != y.m_strDate || x.m_strAppend != y.m_strAppend)
            Fail("an ellipsoid entry's texts changed",
                 x.m_strName.str() + "|" + x.m_strDate.str() + "|" + x.m_strAppend.str(),
                 y.m_strName.str() + "|" + y.m_strDate.str() + "|" + y.m_strAppend.str());
        const double tol = exact ? 0 : 0.5e-10;
        if (!Close(x.m_dA, y.m_dA, tol) || !Close(x.m_dF, y.m_dF, tol))
            Fail("an ellipsoid entry's numbers changed", x.m_strName.str(), file);
    }
    if (a.conversions.size() != b.conversions.size())
        Fail("another count of conversions", std::to_string(a.conversions.size()),
             std::to_string(b.conversions.size()));
    for (std::size_t i = 0; i < a.conversions.size(); ++i) {
        const auto& x = a.conversions[i];
        const auto& y = b.conversions[i];
        if (x.m_nType != y.m_nType || x.m_strFrom != y.m_strFrom || x.m_strTo != y.m_strTo)
            Fail("a conversion entry's key changed", x.m_strFrom.str() + "->" + x.m_strTo.str(),
                 y.m_strFrom.str() + "->" + y.m_strTo.str());
        const bool shiftOnly = x.m_nType == CConversionParameter::typeShift3
                               || x.m_nType == CConversionParameter::typeMolodensky;
        const int written = shiftOnly ? 3 : 7;
        // A line whose values are no list of numbers reads as seven NaN and is written
        // as NaN, which reads back as such a line again.
        const double unwritten = std::isnan(x.m_dParameter[0]) ? x.m_dParameter[0] : 0.0;
        for (int k = 0; k < 7; ++k) {
            const double want = k < written ? x.m_dParameter[k] : unwritten;
            if (!Close(want, y.m_dParameter[k], exact ? 0 : 0.5e-15 + 1e-15 * std::fabs(want)))
                Fail("a conversion value changed", x.m_strFrom.str() + "->" + x.m_strTo.str(), std::to_string(k));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzzinput::ScratchPath("ellipsoid.ini");
    static const std::string copy1 = fuzzinput::ScratchPath("ellipsoid_1.ini");
    static const std::string copy2 = fuzzinput::ScratchPath("ellipsoid_2.ini");
    const std::string file(reinterpret_cast<const char*>(data), size);
    if (!fuzzinput::WriteFile(path, file)) return 0;

    CEllipsoidFile f;
    const int r = f.Read(path.c_str());
    if (r != 0 && r != 1) Fail("Read result out of range", std::to_string(r), file);
    if (r == 0 && !f.m_listEllipsoid.IsEmpty()) Fail("Read gave 0 but listed ellipsoids", "", file);
    const int listed = f.m_listEllipsoid.GetCount();
    const int converted = f.m_listConversion.GetCount();
    const int written = f.Write(copy1.c_str());
    if (f.m_listEllipsoid.GetCount() != listed || f.m_listConversion.GetCount() != converted)
        Fail("Write changed the lists", "", file);
    const Entries first = ReadBack(path);
    std::remove(copy2.c_str());

    // A text holding a carriage return (a lone one inside a line of the file) cannot be
    // written as an INI line: Write then refuses the whole file and says so.
    if (written == 0) {
        if (Writable(first)) Fail("Write failed on entries that a file can hold", "", file);
        return 0;
    }
    const Entries second = ReadBack(copy1);
    if (file.find('\0') != std::string::npos || !NamesStand(first)) return 0;
    if (second.result != (first.ellipsoids.empty() ? 0 : 1)) Fail("the copy reads with another result", "", file);
    Compare(first, second, false, file);

    CEllipsoidFile g;
    g.Read(copy1.c_str());
    if (g.Write(copy2.c_str()) == 0) Fail("a written copy cannot be written again", "", file);
    const Entries third = ReadBack(copy2);
    Compare(second, third, true, file);
    return 0;
}
