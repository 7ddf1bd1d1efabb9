// SPDX-License-Identifier: MIT
// Archive loading: CProjection::Serialize from fuzzed bytes. Input: the format version
// (2 bytes, little-endian), then the archive's bytes. Invariants: loading either
// succeeds or throws CArchiveException, and never anything else; afterwards the object
// still describes both sides, initialises and converts a point; an object that loaded
// stores again, and that form, loaded into a new object and stored, gives the same
// bytes.
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/File.h>
#include <geoconv/projection/Projection.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_archive: %s\n", what);
    std::abort();
}

std::vector<BYTE> Store(CProjection& p, short version)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        p.Serialize(ar, version);
        ar.Close();
    }
    return file.GetData();
}

bool Load(CProjection& p, const BYTE* data, std::size_t size, short version)
{
    CMemFile file(data, static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        p.Serialize(ar, version);
        ar.Close();
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    std::int16_t version = 0;
    std::memcpy(&version, data, sizeof version);
    const BYTE* body = data + 2;
    const std::size_t length = size - 2;

    CProjection p;
    const bool loaded = Load(p, body, length, version);

    // Usable whatever happened: both sides print, the kernels initialise, a point converts.
    p.GetInArgv();
    p.GetOutArgv();
    p.Initial(6378137.0, 1 / 298.257223563);
    double point[4] = {3500000, 20500000, 0, 0};
    p.Exchange(point, 3);

    if (!loaded) return 0;
    const std::vector<BYTE> once = Store(p, 2010);
    CProjection q;
    if (!Load(q, once.data(), once.size(), 2010)) Fail("a stored object does not load");
    const std::vector<BYTE> twice = Store(q, 2010);
    if (once != twice) Fail("storing a loaded object gives other bytes");
    int east = 0, north = 0, east2 = 0, north2 = 0;
    p.GetEarch(east, north);
    q.GetEarch(east2, north2);
    if (east != east2 || north != north2) Fail("the rules did not survive a store and load");
    return 0;
}
