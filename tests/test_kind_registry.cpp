// SPDX-License-Identifier: MIT
// The registry of the older projection kinds (projection/kinds/KindRegistry.h) as the
// library reads it: each kind's names select it and no other kind, and the zone numbers
// a kind with zones writes in front of the east value lead back to the longitude they
// came from. Both walk the registry, so a kind added to it is held to them as well.
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>

#include "projection/kinds/KindRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Side = CProjectionParameter;
namespace kinds = geoconv::lanes_scalar::kinds;

constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;
constexpr double kRoundTrip = 1e-7;  // degrees, about a centimetre

struct KindName {
    std::int32_t type;
    std::string name;
    std::string printed;  // kNames[0]
};

std::vector<KindName> RegistryNames()
{
    std::vector<KindName> names;
    kinds::AnyKind([&names](auto kind) {
        using Kind = decltype(kind);
        for (const char* name : Kind::kNames) names.push_back({Kind::kType, name, Kind::kNames[0]});
        return false;
    });
    return names;
}

std::string Cased(const std::string& name, int (*change)(int))
{
    std::string text;
    for (const char c : name) text += static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

std::string Folded(const std::string& name) { return Cased(name, std::tolower); }

// The type codes of the defined kinds with their names: an older kind named as one of
// them would never be selected, as SetPrjectionType looks at them first.
std::vector<KindName> DefinedNames()
{
    std::vector<KindName> names;
    for (std::int32_t type = Side::typeLongLat; type <= Side::typeDefinedLast; ++type)
        if (const char* name = Side::TypeName(type)) names.push_back({type, name, name});
    return names;
}

TEST(KindRegistry, EachNameSelectsItsKindAndNoOther)
{
    const std::vector<KindName> names = RegistryNames();
    ASSERT_FALSE(names.empty());
    std::vector<KindName> all = names;
    for (const KindName& d : DefinedNames()) all.push_back(d);
    for (const KindName& n : names) {
        for (const std::string& written : {n.name, Cased(n.name, std::toupper), Folded(n.name)}) {
            CProjectionParameter side;
            side.m_nProjectionType = Side::typeLongLat;  // a code the name must replace
            ASSERT_EQ(side.SetPrjectionType(CString(written)), 1) << written;
            EXPECT_EQ(side.m_nProjectionType, n.type) << written;
            EXPECT_EQ(side.GetPrjectionType().str(), n.printed) << written;
        }
        EXPECT_EQ(std::string(Side::TypeName(n.type)), n.printed);
        for (const KindName& other : all) {
            if (other.type != n.type) {
                EXPECT_NE(Folded(other.name), Folded(n.name)) << "types " << n.type << " and " << other.type;
            }
        }
    }
}

// A point taken out to a plane side with an automatic zone and the zone prefix, and
// back from the prefix alone, for every kind of the registry that has zones.
TEST(KindRegistry, AutomaticZonePrefixLeadsBackToTheLongitude)
{
    const char* const geodetic = "WGS-84 Gauss 6,-1,0,2 0,2";  // L, B in decimal degrees
    std::vector<std::pair<std::int32_t, std::string>> zoned;
    kinds::AnyKind([&zoned](auto kind) {
        using Kind = decltype(kind);
        if (Kind::kPlane == geoconv::detail::PlaneKind::Gauss) zoned.emplace_back(Kind::kType, Kind::kNames[0]);
        return false;
    });
    ASSERT_FALSE(zoned.empty());
    for (const auto& [type, name] : zoned) {
        for (const int width : {6, 3}) {
            const std::string plane = "WGS-84 " + name + " " + std::to_string(width) + ",-1,0,2 0,1";
            CProjection out;
            out.SetInArgv(CString(geodetic));
            out.SetOutArgv(CString(plane));
            out.SetEarch(0, 0);
            ASSERT_EQ(out.Initial(kWgs84A, kWgs84F), 1) << plane;
            CProjection back;
            back.SetInArgv(CString(plane));
            back.SetOutArgv(CString(geodetic));
            back.SetEarch(0, 0);
            ASSERT_EQ(back.Initial(kWgs84A, kWgs84F), 1) << plane;
            for (double L = -179.75; L < 180; L += 0.5) {
                const double B = 41.25;
                double p[2] = {L, B};
                out.Exchange(p, 2);
                const long long z = Side::ZoneOfPrefix(p[0]);
                EXPECT_TRUE(CSideCheck::IsAutoZonePrefix(type, width, z)) << plane << " L " << L << " zone " << z;
                double L0 = 0;
                ASSERT_TRUE(Side::ZoneCentralMeridian(type, width, z, L0)) << plane << " zone " << z;
                const double off = std::remainder(L - L0, 360.0);
                EXPECT_LE(std::fabs(off), width / 2.0 + 1e-9) << plane << " L " << L << " zone " << z;
                // Within the series' round trip at the zone's edge (a few 1e-9 degrees);
                // a wrong zone is degrees away.
                back.Exchange(p, 2);
                EXPECT_NEAR(std::remainder(p[0] - L, 360.0), 0, kRoundTrip) << plane << " L " << L;
                EXPECT_NEAR(p[1], B, kRoundTrip) << plane << " L " << L;
            }
        }
    }
}

}  // namespace
