// SPDX-License-Identifier: MIT
// Uses the installed package through its umbrella header only.
#include <geoconv/geoconv.h>

#include <cstdio>
#include <cstring>

int main()
{
    CString name("wgs-84");
    name.MakeUpper();

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << name << std::int32_t{6};
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString back;
    std::int32_t zoneWidth = 0;
    ar >> back >> zoneWidth;

    char value[32];
    const DWORD n =
        GetPrivateProfileStringA("WGS-84", "a", "6378137", value, sizeof value, "no-such-dir/Projection.ini");
    if (back != "WGS-84" || zoneWidth != 6 || n != 7 || std::strcmp(value, "6378137") != 0) {
        std::puts("geoconv consumer: wrong results");
        return 1;
    }
    std::puts("geoconv consumer: ok");
    return 0;
}
