// SPDX-License-Identifier: MIT
// The errors of the two transverse Mercator series over a grid, as CSV on standard output:
// the Gauss-Krueger series (CProjectionGaussKruger, powers of the longitude difference)
// and the accurate transverse Mercator (CProjectionTransverseMercator, Krueger's series
// to n^6), each against GeographicLib's exact transverse Mercator (TransverseMercatorExact,
// scale 1 on the meridian) on WGS 84. scripts/plot-tm-error draws the picture of the docs
// from it.
//
// Grid: latitude 0 to 89 degrees and distance from the central meridian 0 to 4,000 km
// (the exact easting), in the steps given on the command line (default 0.5 degree and
// 25 km); the longitude difference of a point is the one whose exact easting is that
// distance on that latitude (bisection). A distance the latitude cannot reach (it
// exceeds the easting at 90 degrees of longitude, (90 - latitude) degrees of arc) is left
// out. Columns, metres:
//   lat_deg, distance_km, lon_deg      the point
//   gk_forward_m, tm_forward_m         the larger of |dx| and |dy| from the exact plane point
//   gk_inverse_m, tm_inverse_m         the inverse of the exact plane point: distance on the
//                                      ground from the point (a dphi, a cos(phi) dlambda)
//   gk_roundtrip_m, tm_roundtrip_m     the inverse of the series' own forward, the same way
// A result that is not a number (the Gauss-Krueger inverse near the poles, beyond its
// domain) is printed as nan.
//
//     tm_error_grid [LATITUDE_STEP_DEG [DISTANCE_STEP_KM]]
#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include <GeographicLib/TransverseMercatorExact.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kRho = 57.29577951308232;  // degrees per radian
constexpr double kA = 6378137.0;
constexpr double kInvF = 298.257223563;
constexpr double kMaxLatitude = 89.0;    // degrees
constexpr double kMaxDistance = 4000.0;  // km

// The distance on the ground between two geographic points close to each other, metres.
double GroundDistance(double phi, double lambda, double phi2, double lambda2)
{
    return std::hypot(kA * (phi2 - phi), kA * std::cos(phi) * (lambda2 - lambda));
}

// The longitude difference (degrees) whose exact easting at lat is east, or NaN when
// the latitude does not reach it.
double LongitudeOf(const GeographicLib::TransverseMercatorExact& exact, double lat, double east)
{
    double lo = 0, hi = 90;
    double x = 0, y = 0;
    exact.Forward(0.0, lat, hi, x, y);
    if (!(x >= east)) return std::nan("");
    for (int i = 0; i < 64 && hi - lo > 1e-14; ++i) {
        const double mid = 0.5 * (lo + hi);
        exact.Forward(0.0, lat, mid, x, y);
        (x < east ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A positive finite step from argv, or the default.
double StepOf(int argc, char** argv, int index, double fallback)
{
    if (argc <= index) return fallback;
    char* end = nullptr;
    const double v = std::strtod(argv[index], &end);
    if (end == argv[index] || *end != '\0' || !(v > 0) || !std::isfinite(v)) {
        std::fprintf(stderr, "tm_error_grid: not a positive step: '%s'\n", argv[index]);
        std::exit(2);
    }
    return v;
}

void PrintValue(double v, bool last)
{
    if (std::isfinite(v))
        std::printf("%.3e", v);
    else
        std::printf("nan");
    std::printf(last ? "\n" : ",");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 3) {
        std::fprintf(stderr, "usage: tm_error_grid [LATITUDE_STEP_DEG [DISTANCE_STEP_KM]]\n");
        return 2;
    }
    const double latStep = StepOf(argc, argv, 1, 0.5);
    const double distanceStep = StepOf(argc, argv, 2, 25.0);

    const GeographicLib::TransverseMercatorExact exact(kA, 1 / kInvF, 1.0);
    const CProjectionGaussKruger gk(kA, 1 / kInvF);
    const CProjectionTransverseMercator tm(kA, 1 / kInvF);

    std::printf(
        "lat_deg,distance_km,lon_deg,gk_forward_m,tm_forward_m,gk_inverse_m,tm_inverse_m,"
        "gk_roundtrip_m,tm_roundtrip_m\n");
    const int lats = static_cast<int>(std::floor(kMaxLatitude / latStep + 1e-9));
    const int distances = static_cast<int>(std::floor(kMaxDistance / distanceStep + 1e-9));
    for (int i = 0; i <= lats; ++i) {
        const double lat = i * latStep;
        for (int j = 0; j <= distances; ++j) {
            const double distance = j * distanceStep;
            const double lon = LongitudeOf(exact, lat, distance * 1000);
            if (std::isnan(lon)) continue;
            double east = 0, north = 0;
            exact.Forward(0.0, lat, lon, east, north);
            const double phi = lat / kRho, lambda = lon / kRho;

            double gkX = phi, gkY = lambda;
            gk.GaussXY(gkX, gkY);
            double tmX = phi, tmY = lambda;
            tm.Forward(tmX, tmY);
            const double gkForward = std::max(std::fabs(gkX - north), std::fabs(gkY - east));
            const double tmForward = std::max(std::fabs(tmX - north), std::fabs(tmY - east));

            double gkB = north, gkL = east;
            gk.GaussBL(gkB, gkL);
            double tmB = north, tmL = east;
            tm.Inverse(tmB, tmL);

            gk.GaussBL(gkX, gkY);
            tm.Inverse(tmX, tmY);

            std::printf("%.4f,%.3f,%.9f,", lat, distance, lon);
            PrintValue(gkForward, false);
            PrintValue(tmForward, false);
            PrintValue(GroundDistance(phi, lambda, gkB, gkL), false);
            PrintValue(GroundDistance(phi, lambda, tmB, tmL), false);
            PrintValue(GroundDistance(phi, lambda, gkX, gkY), false);
            PrintValue(GroundDistance(phi, lambda, tmX, tmY), true);
        }
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
