// SPDX-License-Identifier: MIT
// Loading both sides from a parameter file: CProjection::Initial on a fuzzed file with
// fuzzed descriptions of both sides, then the point pipeline on a fuzzed point. Input:
// the input side's argument string, a line end, the output side's, a line end, the
// point "x,y,h", a line end, then the file. The ellipsoid axes, flattenings and datum
// values read from the file (NaN, infinities, zero, huge numbers) must give defined
// results: Initial 0 or 1, the pipeline its count, and no undefined behaviour.
#include "FuzzInput.h"

#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/NumberScan.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzzinput::ScratchPath("initial.ini");
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string out = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string point = fuzzinput::TakeLine(rest);
    if (!fuzzinput::WriteFile(path, rest)) return 0;

    CProjection p;
    p.SetArgv(CString(in.c_str()), CString(out.c_str()));
    const int r = p.Initial(CString(path.c_str()));
    if (r != 0 && r != 1) {
        std::fprintf(stderr, "fuzz_initial: Initial gave %d\n", r);
        std::abort();
    }
    double values[4] = {3500000, 20500000, 0, 0};
    geoconv::ScanCommaDoubles(point, values, 3);
    if (p.Exchange(values, 3) != 3) {
        std::fprintf(stderr, "fuzz_initial: the pipeline did not return its count\n");
        std::abort();
    }
    char text[4 * 256] = "3500000,20500000";
    p.Exchange(text);
    return 0;
}
