// SPDX-License-Identifier: MIT
// The batch interface: CProjection::ExchangeArray after fuzzed descriptions of both
// sides and fuzzed values, with each instruction set this processor runs. Input: the
// input side's argument string, a line end, the output side's, a line end, one byte of
// rules and shape, then the values (eight bytes each, three per tuple).
// Invariant: every bit of every tuple is what Exchange(double*, 3) gives for it alone.
#include "FuzzInput.h"

#include <geoconv/projection/Projection.h>

#include "projection/detail/BatchPlan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using geoconv::batch::Isa;
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzzinput::CText(fuzzinput::TakeLine(rest));
    const std::string out = fuzzinput::CText(fuzzinput::TakeLine(rest));
    if (rest.empty()) return 0;
    const auto knobs = static_cast<unsigned char>(rest[0]);
    rest.erase(0, 1);
    const std::size_t count = rest.size() / (3 * sizeof(double));
    std::vector<double> tuples(3 * count + 3);  // one tuple more: never an empty array
    if (count > 0) std::memcpy(tuples.data(), rest.data(), 3 * count * sizeof(double));

    // Rules 0 to 2 each; a flattening of the globe or a flat one (bisections per tuple).
    const double flattening = (knobs & 0x30) == 0x30 ? 0.3 : 1 / 298.257223563;
    CProjection p;
    p.SetArgv(CString(in.c_str()), CString(out.c_str()));
    p.SetEarch(knobs % 3, (knobs / 3) % 3);
    p.Initial(6378137.0, flattening);
    if ((knobs & 0x40) != 0) {  // a three-parameter record on both kernels
        for (CEllipsoid* e : {static_cast<CEllipsoid*>(&p.m_GaussIn), static_cast<CEllipsoid*>(&p.m_LambertIn)}) {
            e->m_Conversion.m_nType = (knobs & 0x80) != 0 ? 2 : 1;
            const double v[7] = {-100, -248, 259, 0.1, -0.35, -0.79, 2e-7};
            std::memcpy(e->m_Conversion.m_dParameter, v, sizeof v);
        }
        p.m_GaussOut.Initial(6378245.0, 1 / 298.3);
    }

    std::vector<double> expected = tuples;
    for (std::size_t i = 0; i < count; ++i) p.Exchange(&expected[3 * i], 3);

    const auto stride = static_cast<std::ptrdiff_t>(3 * sizeof(double));
    for (Isa isa : {Isa::PerTuple, Isa::Sse2, Isa::Avx2, Isa::Avx512}) {
        if (!geoconv::batch::IsaAvailable(isa)) continue;
        std::vector<double> got = tuples;
        CProjection q(p);
        const std::size_t r = geoconv::batch::ExchangeArrayWith(isa, q, count, got.data(), stride, got.data() + 1,
                                                                stride, got.data() + 2, stride, 1);
        if (r != count || std::memcmp(got.data(), expected.data(), got.size() * sizeof(double)) != 0) {
            std::fprintf(stderr,
                         "fuzz_batch: instruction set %d differs from the point pipeline\n  in  \"%s\"\n"
                         "  out \"%s\"\n",
                         static_cast<int>(isa), in.c_str(), out.c_str());
            std::abort();
        }
    }
    return 0;
}
