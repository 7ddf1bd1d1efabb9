// SPDX-License-Identifier: MIT
// The three conversions that bench_pipeline and bench_batch time, in geoconv's and in
// PROJ's terms, with the parameter file and the random geodetic points they run on:
//   Forward:  geodetic degrees on China-1954 (Krasovsky) to Gauss-Krueger zone 20 with prefix;
//   Inverse:  the same zone back to degrees;
//   Datum:    Gauss zone 20 on China-1954 to UTM zone 50 on WGS-84, three-parameter shift.
// and the forward and inverse again on the accurate transverse Mercator (flag bit 3).
#pragma once

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/projection/Projection.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bench {

constexpr double kRho = 57.29577951308232;  // degrees per radian

const char* const kDegrees1954 = "China-1954 Gauss 6,20,0,2 2,2 0,0";
const char* const kGauss1954 = "China-1954 Gauss 6,20,0,2 2,1 0,0";
const char* const kUtm84 = "WGS-84 UTM 6,50,0,0 2,1 0,0";
const char* const kAccurate1954 = "China-1954 Gauss 6,20,0,10 2,1 0,0";  // flag bit 3

#if defined(GEOCONV_HAVE_PROJ)
const char* const kProjGauss = "+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass";
const char* const kProjDatum =
    "+proj=pipeline +step +inv +proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass "
    "+step +proj=cart +ellps=krass +step +proj=helmert +x=-100 +y=-248 +z=259 "
    "+step +inv +proj=cart +ellps=WGS84 +step +proj=utm +zone=50 +ellps=WGS84";
#endif

// Writes the default parameter file with the three-parameter record of the datum case
// to path; returns path.
inline std::string WriteParameterFile(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << NProjectionParameterFile::DefaultParameterFileText() << "1:China-1954->WGS-84=-100 -248 259\n";
    return path.string();
}

inline CProjection MakeProjection(const char* in, const char* out, const std::string& parameterFile)
{
    CProjection projection;
    projection.SetArgv(in, out);
    projection.Initial(CString(parameterFile));
    return projection;
}

// Calls add(latitude, longitude) for count random geodetic points, latitude 20..50 N,
// longitude 114..120 E, in degrees; the same points on every run.
template <class Add>
void GenerateGeodeticPoints(std::size_t count, Add add)
{
    std::mt19937_64 rng(20261222);
    std::uniform_real_distribution<double> lat(20, 50), lon(114, 120);
    for (std::size_t i = 0; i < count; ++i) {
        const double latitude = lat(rng);
        const double longitude = lon(rng);
        add(latitude, longitude);
    }
}

}  // namespace bench
