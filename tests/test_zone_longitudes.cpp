// SPDX-License-Identifier: MIT
// Longitudes about the zone meridians. tests/data/zone_results.txt holds, bit for bit,
// what the library gave for a grid of points before the longitude difference from the
// central meridian was reduced: fixed UTM and Gauss-Krueger zones of both widths on
// both sides of Greenwich with their longitudes within 180 degrees of the meridian
// (western ones as 180 to 360), automatic zones, custom central meridians and Lambert
// cones, forward and inverse, with and without the zone prefix and the mirroring rules.
// Every row whose result lay within 180 degrees of Greenwich must stay exactly as it was.
//
// The table is written by this program when GEOCONV_WRITE_ZONE_TABLE names a file; it was
// written once by the library of that time and is not to be rewritten by a later one.
#include <geoconv/projection/Projection.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;
const char* const kGeodetic = "WGS-84 Gauss 6,-1,0,2 0,2";  // L, B in decimal degrees

// One conversion: forward (geodetic to plane) or inverse, of one side with one rule pair.
struct Row {
    bool forward = true;
    std::string plane;  // the plane side's argument string
    int northRule = 0;
    int eastRule = 0;
    double in[2] = {0, 0};  // east first
    double out[2] = {0, 0};
};

void Convert(Row& row)
{
    CProjection projection;
    projection.SetInArgv(CString(row.forward ? kGeodetic : row.plane.c_str()));
    projection.SetOutArgv(CString(row.forward ? row.plane.c_str() : kGeodetic));
    projection.SetEarch(row.eastRule, row.northRule);
    projection.Initial(kWgs84A, kWgs84F);
    double p[2] = {row.in[0], row.in[1]};
    projection.Exchange(p, 2);
    row.out[0] = p[0];
    row.out[1] = p[1];
}

std::uint64_t Bits(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

double FromBits(const std::string& hex)
{
    const std::uint64_t bits = std::strtoull(hex.c_str(), nullptr, 16);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Central meridian in degrees of a fixed zone as the zone rule of the library gives it
// (western zones 183 to 360).
double Meridian(bool utm, int width, int zone)
{
    int g = zone;
    if (utm) g = width == 6 ? (zone > 30 ? zone - 30 : zone + 30) : (zone > 60 ? zone - 60 : zone + 60);
    return width == 6 ? 6.0 * g - 3 : 3.0 * g;
}

std::string ZoneSide(const char* type, int width, int zone, unsigned flags)
{
    return "WGS-84 " + std::string(type) + " " + std::to_string(width) + "," + std::to_string(zone) + ",0,"
           + std::to_string(flags) + " 1,1";
}

// The grid of the table.
std::vector<Row> Grid()
{
    std::vector<Row> rows;
    const double latitudes[] = {-65, -20.5, 0, 47.5, 78};
    const double norths[] = {-7000000, -2500000, 0, 5500000, 8800000};
    const double easts[] = {-330000, -12345.625, 210000};
    struct Rules {
        int north, east;
    };
    const Rules plainRules[] = {{0, 0}};
    const Rules allRules[] = {{0, 0}, {1, 1}, {1, 0}, {0, 2}};

    auto add = [&rows](bool forward, const std::string& plane, const Rules& r, double e, double n) {
        Row row;
        row.forward = forward;
        row.plane = plane;
        row.northRule = r.north;
        row.eastRule = r.east;
        row.in[0] = e;
        row.in[1] = n;
        rows.push_back(row);
    };

    struct Fixed {
        const char* type;
        int width;
        std::vector<int> zones;
    };
    const Fixed fixed[] = {
        {"UTM", 6, {1, 2, 7, 12, 18, 24, 29, 30, 31, 32, 40, 50, 59, 60}},
        {"UTM", 3, {1, 2, 30, 59, 60, 61, 62, 90, 119, 120}},
        {"Gauss", 6, {1, 13, 20, 30, 31, 32, 45, 48, 60}},
        {"Gauss", 3, {1, 30, 59, 60, 61, 62, 95, 119, 120}},
    };
    const double differences[] = {-3.3, -0.7, 0, 2.95};
    for (const Fixed& f : fixed) {
        const bool utm = std::strcmp(f.type, "UTM") == 0;
        for (int zone : f.zones) {
            const double L0 = Meridian(utm, f.width, zone);
            const bool rich = zone == 18 || zone == 50 || zone == 20 || zone == 95;
            for (unsigned flags : rich ? std::vector<unsigned>{2u, 0u} : std::vector<unsigned>{2u}) {
                const std::string side = ZoneSide(f.type, f.width, zone, flags);
                const bool allOfThem = flags == 2 && rich;
                for (const Rules& r : allOfThem ? std::vector<Rules>(std::begin(allRules), std::end(allRules))
                                                : std::vector<Rules>(std::begin(plainRules), std::end(plainRules))) {
                    for (double B : latitudes)
                        for (double d : differences) add(true, side, r, L0 + d, B);
                    // The plane values of kernel values x and y under the rules.
                    const double prefix = flags == 2 ? zone * 1000000.0 : 0;
                    for (double x : norths)
                        for (double y : easts) {
                            const double X = r.north == 1 ? 10000000 - x : x;
                            const double Y = r.east == 0   ? prefix + 500000 + y
                                             : r.east == 1 ? prefix + (500000 - y)
                                                           : y;
                            add(false, side, r, Y, X);
                        }
                }
            }
        }
    }

    // Automatic zones: every longitude of the grid, in both notations of a western one.
    for (const char* type : {"UTM", "Gauss"})
        for (int width : {6, 3}) {
            const std::string side = ZoneSide(type, width, -1, 2);
            for (double L = -179.9; L < 360; L += 11.3)
                for (double B : {-47.5, 0.0, 61.0}) add(true, side, plainRules[0], L, B);
            const std::vector<int> prefixes = std::strcmp(type, "UTM") == 0
                                                  ? std::vector<int>{1, 18, 30, 31, 50, 60}
                                                  : std::vector<int>{-29, -12, -1, 0, 1, 20, 45, 60};
            for (int z : prefixes)
                for (double X : norths)
                    for (double y : easts) add(false, side, plainRules[0], z * 1000000.0 + 500000 + y, X);
        }

    // Custom central meridians (packed DMS) and Lambert cones, east and west.
    struct Meridional {
        std::string side;
        double L0;
    };
    const Meridional meridional[] = {
        {"WGS-84 Gauss 6,-1,1173000,1 1,1", 117.5},
        {"WGS-84 UTM 6,-1,2853000,1 1,1", 285.5},
        {"WGS-84 Lambert 105,25,47,0 1,1", 105},
        {"WGS-84 Lambert 255,25,47,0 1,1", 255},
    };
    const double wide[] = {-20, -3, 0, 4, 15};
    for (const Meridional& m : meridional) {
        for (double B : {20.0, 35.5, 50.0})
            for (double d : wide) add(true, m.side, plainRules[0], m.L0 + d, B);
        for (double X : {2500000.0, 4200000.0})
            for (double y : easts) add(false, m.side, plainRules[0], 500000 + y, X);
    }
    return rows;
}

std::string TablePath() { return std::string(GEOCONV_TEST_DATA) + "/zone_results.txt"; }

// A line "S side|north rule,east rule" names the plane side and the rule pair of the rows
// after it; a row is "F" (forward) or "I" (inverse) and four numbers, the input east
// and north and the output's first and second, as the 16 hexadecimal digits of their bits.
std::vector<Row> ReadTable()
{
    std::vector<Row> rows;
    std::ifstream file(TablePath());
    std::string line;
    Row side;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == 'S') {
            const std::size_t bar = line.find('|');
            side.plane = line.substr(2, bar - 2);
            std::sscanf(line.c_str() + bar + 1, "%d,%d", &side.northRule, &side.eastRule);
            continue;
        }
        std::istringstream fields(line);
        std::string direction, numbers[4];
        fields >> direction >> numbers[0] >> numbers[1] >> numbers[2] >> numbers[3];
        if (!fields || (direction != "F" && direction != "I")) {
            ADD_FAILURE() << "bad table line: " << line;
            continue;
        }
        Row row = side;
        row.forward = direction == "F";
        row.in[0] = FromBits(numbers[0]);
        row.in[1] = FromBits(numbers[1]);
        row.out[0] = FromBits(numbers[2]);
        row.out[1] = FromBits(numbers[3]);
        rows.push_back(row);
    }
    return rows;
}

std::string Describe(const Row& row)
{
    std::ostringstream text;
    text.precision(17);
    text << (row.forward ? "forward " : "inverse ") << row.plane << " " << row.northRule << "," << row.eastRule
         << " in " << row.in[0] << "," << row.in[1];
    return text.str();
}

TEST(ZoneTable, WriteWhenAsked)
{
    const char* path = std::getenv("GEOCONV_WRITE_ZONE_TABLE");
    if (path == nullptr) GTEST_SKIP() << "GEOCONV_WRITE_ZONE_TABLE not set";
    std::ofstream file(path);
    file << "# S plane side|north rule,east rule; then rows: F (forward) or I (inverse), in east, in north,\n"
            "# out first, out second, as the hexadecimal digits of their bits. Geodetic side '"
         << kGeodetic << "', ellipsoid WGS-84\n";
    std::string current;
    for (Row row : Grid()) {
        Convert(row);
        const std::string side = row.plane + "|" + std::to_string(row.northRule) + "," + std::to_string(row.eastRule);
        if (side != current) file << "S " << side << '\n';
        current = side;
        char numbers[80];
        std::snprintf(numbers, sizeof numbers, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64,
                      Bits(row.in[0]), Bits(row.in[1]), Bits(row.out[0]), Bits(row.out[1]));
        file << (row.forward ? "F " : "I ") << numbers << '\n';
    }
    ASSERT_TRUE(file.good());
}

// An inverse whose longitude came out beyond 180 degrees east or west is the fault that
// was mended.
bool LeftTheRange(const Row& row) { return !row.forward && !(row.out[0] > -180 && row.out[0] <= 180); }

TEST(ZoneTable, ResultsWithinHalfATurnAreUnchanged)
{
    const std::vector<Row> table = ReadTable();
    ASSERT_GT(table.size(), 2000u);
    int compared = 0;
    for (const Row& old : table) {
        if (LeftTheRange(old)) continue;
        Row row = old;
        Convert(row);
        ++compared;
        EXPECT_EQ(Bits(row.out[0]), Bits(old.out[0])) << Describe(old) << ": " << row.out[0] << " was " << old.out[0];
        EXPECT_EQ(Bits(row.out[1]), Bits(old.out[1])) << Describe(old) << ": " << row.out[1] << " was " << old.out[1];
    }
    EXPECT_GT(compared, 2000);
}

// The mend: an inverse that gave a longitude beyond 180 degrees gives the same
// longitude within (-180, 180], and the same latitude bit for bit.
TEST(ZoneTable, InverseLongitudesComeOutWithinHalfATurn)
{
    int mended = 0;
    for (const Row& old : ReadTable()) {
        if (!LeftTheRange(old)) continue;
        Row row = old;
        Convert(row);
        ++mended;
        EXPECT_GT(row.out[0], -180) << Describe(old);
        EXPECT_LE(row.out[0], 180) << Describe(old);
        EXPECT_NEAR(row.out[0], std::remainder(old.out[0], 360.0), 1e-9) << Describe(old);
        EXPECT_EQ(Bits(row.out[1]), Bits(old.out[1])) << Describe(old);
    }
    EXPECT_GT(mended, 300);
}

// A longitude a whole turn away is the same longitude: each forward row of a fixed zone,
// custom meridian or cone written a turn west (and, for those below 180, a turn east)
// gives its plane values. An automatic zone takes its number from the longitude as
// written, so it is not among them.
bool IsAutomaticZone(const Row& row) { return row.plane.find(",-1,0,") != std::string::npos; }

TEST(ZoneTable, ForwardTakesALongitudeAWholeTurnAway)
{
    for (const Row& old : ReadTable()) {
        if (!old.forward || IsAutomaticZone(old)) continue;
        for (double turn : {-360.0, 360.0}) {
            if (turn > 0 && old.in[0] >= 180) continue;
            Row row = old;
            row.in[0] += turn;
            Convert(row);
            EXPECT_NEAR(row.out[0], old.out[0], 1e-6) << Describe(row);
            EXPECT_NEAR(row.out[1], old.out[1], 1e-6) << Describe(row);
        }
    }
}

}  // namespace
