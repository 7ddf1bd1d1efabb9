// SPDX-License-Identifier: MIT
// The reasons for parameter file values that are no number: which value each reader
// would give as NaN, named by section, key and text, the text shown safely.
#include <geoconv/paramfile/ParameterValue.h>

#include "TempIni.h"

#include <gtest/gtest.h>

#include <string>

using NProjectionParameterFile::CParameterValue;
using namespace std::string_literals;

namespace {

const std::string kValuesIni =
    "[ellipsoid]\nGood\n\n"
    "[Good]\na=6378137\n1/f=298.257\n\n"
    "[Empty]\na=\n1/f=\n\n"
    "[Control]\na=6378137\n1/f=298.257\x1b[2J\\\n\n"
    "[Long]\na=" + std::string(100, '7') + "x\n\n"
    "[OldToNew]\n1:Good->Other=111.00697 -94.97846 -74.97962\n2:Good->Third=1 2 3 4 5 6 7 8\n"
    "3:Good->Other=1,2 3 4\n"s;

TEST(ParameterValue, NamesTheValueThatIsNoNumber)
{
    const TempIni ini(kValuesIni);
    const CString file(ini.Path()), name("'p'");
    // clang-format off
    struct Case { const char* section; const char* reason; };
    const Case ellipsoids[] = {
        {"Good", ""},
        {"Empty", ""},                             // empty values keep their own meaning
        {"Missing", ""},
        {"Control", "section [Control] of 'p': the value of '1/f' is '298.257\\x1B[2J\\', which is no number"
                    " (one number alone, blanks around it allowed)"},
        {"Long", "section [Long] of 'p': the value of 'a' is '777777777777777777777777777777777777777777777777777"
                 "777777777...', which is no number (one number alone, blanks around it allowed)"},
    };
    // clang-format on
    for (const auto& c : ellipsoids)
        EXPECT_EQ(CParameterValue::Ellipsoid(file, CString(c.section), name), c.reason) << c.section;

    // The line each lookup takes: type 1 before type 3 for Good->Other.
    EXPECT_EQ(CParameterValue::Conversion(file, CString("Good"), CString("Other"), name), "");
    EXPECT_EQ(CParameterValue::Conversion(file, 3, CString("Good"), CString("Other"), name),
              "section [OldToNew] of 'p': the value of '3:Good->Other' is '1,2 3 4', which is no list of numbers"
              " (up to seven numbers separated by blanks)");
    EXPECT_EQ(CParameterValue::Conversion(file, CString("Good"), CString("Third"), name),
              "section [OldToNew] of 'p': the value of '2:Good->Third' is '1 2 3 4 5 6 7 8', which is no list of"
              " numbers (up to seven numbers separated by blanks)");
    EXPECT_EQ(CParameterValue::Conversion(file, CString("Other"), CString("Good"), name), "");
}

}  // namespace
