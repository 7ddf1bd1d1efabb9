// SPDX-License-Identifier: MIT
// PROJ strings into side definitions and back: every served key with the value it
// sets, the method each string is, every refusal with its message, and the canonical
// string that reads back to the same side. Expected values are the strings' own
// numbers (degrees to radians), PROJ's catalogs (`proj -le`, `proj -lu`, `cs2cs -lm`)
// and EPSG's definitions of the CRSs the strings come from (projinfo EPSG:nnnn -o PROJ);
// oracle_side_definition holds the same strings to PROJ's own reading.
#include <geoconv/projection/ProjStringReader.h>
#include <geoconv/projection/ProjStringWriter.h>
#include <geoconv/projection/SideToken.h>

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using geoconv::ProjectionMethod;
using geoconv::SideDefinition;
using M = ProjectionMethod;

// Sides hold angles in radians while the tables give them in degrees, so the angle accessors below
// multiply by this factor. A +lat_0=49 is held as about 0.855211 and comes back as 49; the row
// with +lat_0=0.5r runs the other way and expects 0.5 * kRho, about 28.65 degrees.
constexpr double kRho = 57.29577951308232;  // degrees per radian

// These accessors are plain functions of one signature, so that a table row can name the field it
// checks by a function pointer. Those for angles return degrees; the rest return the stored number
// unchanged.
double Lat0(const SideDefinition& s) { return s.parameters.latitudeOfOrigin * kRho; }
// Three sources end in this one field: +lon_0, the +lonc of omerc, and the zone of utm. For a zone
// the rows expect 6 * zone - 183, so zone 1 gives -177, zone 31 gives 3 and zone 60 gives 177.
double Lon0(const SideDefinition& s) { return s.parameters.centralMeridian * kRho; }
double K0(const SideDefinition& s) { return s.parameters.scaleFactor; }
double FE(const SideDefinition& s) { return s.parameters.falseEasting; }
double FN(const SideDefinition& s) { return s.parameters.falseNorthing; }
// Besides +lat_1 this field takes the latitude of true scale: +lat_ts=42 of merc and +lat_ts=-71
// of stere are both checked through it. The Krovak row expects 78.5 here although its string has
// no key for that parallel, so the method itself supplies it.
double Sp1(const SideDefinition& s) { return s.parameters.standardParallel1 * kRho; }
// An absent +lat_2 means 0 for aea, and the row with only +lat_1=20 expects that. For lcc the same
// absence is read as the one-parallel method when +lat_0 equals +lat_1, and refused otherwise.
double Sp2(const SideDefinition& s) { return s.parameters.standardParallel2 * kRho; }
double Alpha(const SideDefinition& s) { return s.parameters.azimuth * kRho; }
// When a string gives +alpha without +gamma, the rows expect this to equal the azimuth,
// 323.025796466667 in the Malaysian string. With +alpha=30 +gamma=29 it must be 29, which shows
// that the default does not overwrite a given value.
double Gamma(const SideDefinition& s) { return s.parameters.rectifiedGridAngle * kRho; }
double A(const SideDefinition& s) { return s.parameters.a; }
double F(const SideDefinition& s) { return s.parameters.f; }
// Rows for a sphere must use F instead: their flattening is 0, and the division here would give
// infinity, which no finite expected value can match.
double InvF(const SideDefinition& s) { return 1 / s.parameters.f; }
// Holds the factor from the side's unit to metres, whether it came from a name or a number. A
// quotient is worked out when read: +to_meter=1/39.37 gives about 0.0254.
double Unit(const SideDefinition& s) { return s.metresPerUnit; }
// The prime meridian is kept apart from the central meridian and is not added to it, so a side
// with +pm=ferro returns -17.666666666666668 here while Lon0 still returns the longitude the
// string gave.
double Pm(const SideDefinition& s) { return s.primeMeridian * kRho; }
// The count is turned into a double only to fit the accessor signature. Rows expect 0 for no
// shift, 3 for translations alone and 7 for the full set; 0, 3 and 7 are exact in a double, so the
// tolerance plays no part.
double ShiftCount(const SideDefinition& s) { return s.toWgs84.count; }
double Dx(const SideDefinition& s) { return s.toWgs84.dx; }
// There is no kRho here: the rotations stay in the unit of +towgs84, so the seventh-value string
// with 0.842 as its sixth number must give 0.842 back and not a value in radians.
double Rz(const SideDefinition& s) { return s.toWgs84.rz; }
double Ds(const SideDefinition& s) { return s.toWgs84.ds; }

// One field of the side a string reads to.
struct FieldCase {
    const char* text;
    ProjectionMethod method;
    // A row checks a single field, so a string with several keys worth checking appears once for
    // each of them. Adding a check on another field means adding an accessor above, not changing
    // the test loop.
    double (*field)(const SideDefinition&);
    // Given in the unit the accessor returns: degrees for angles, the plain stored number for the
    // others.
    double expected;
};

// Gives neither +units, +pm nor +axis, so other tests can use it to check what the reader fills in
// for them: m, greenwich and enu. The writer then spells out +units=m but leaves out the other
// two.
const char* const kAiry = "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy";
// Two different parallels, 49 and 44, make this the two-parallel method, and +lat_0=46.5 need not
// equal either. The keys +no_defs and +type=crs must pass without changing the side.
const char* const kLambert93 =
    "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0"
    " +units=m +no_defs +type=crs";
// Equal axes of 6378137 together with the null grid are what turn merc into the pseudo Mercator;
// the side then has the flattening of WGS 84 and not the 0 that +a and +b describe. Here +lat_ts=0
// and +k=1 stand together and are accepted, whereas +lat_ts=30 with +k=0.9 is in the refusals.
const char* const kPseudo =
    "+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m"
    " +nadgrids=@null +wktext +no_defs +type=crs";
// The +alpha here agrees with the cone axis that the method fixes, which is why it is accepted;
// +alpha=30 is in the refusals. Without +axis the string reads as the north-orientated method.
const char* const kKrovakEastNorth =
    "+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778"
    " +k=0.9999 +x_0=0 +y_0=0 +ellps=bessel +towgs84=589,76,480,0,0,0,0 +units=m";
// The longitude counts from Ferro: 42.5 - 17.6667 is 24.8333 east of Greenwich, the meridian of
// the string above. The side must keep 42.5 and the prime meridian separately, and the rows check
// both. The +axis=swu is what selects M::Krovak.
const char* const kKrovakFerro =
    "+proj=krovak +axis=swu +lat_0=49.5 +lon_0=42.5 +alpha=30.2881397527778 +k=0.9999"
    " +x_0=0 +y_0=0 +ellps=bessel +pm=ferro +units=m";
// The flag +no_uoff, like +no_off, selects variant A; the omerc strings without either read as
// variant B. The centre longitude must come as +lonc, since omerc refuses +lon_0.
const char* const kWisconsin =
    "+proj=omerc +no_uoff +lat_0=45.3091666666667 +lonc=-86 +alpha=337.25556"
    " +gamma=337.25556 +k=0.9996 +x_0=2546731.496 +y_0=-4354009.816 +datum=NAD83 +units=m";

// clang-format off
const FieldCase kFieldCases[] = {
    // Transverse Mercator (EPSG:27700), each key.
    {kAiry, M::TransverseMercator, Lat0, 49},
    {kAiry, M::TransverseMercator, Lon0, -2},
    {kAiry, M::TransverseMercator, K0, 0.9996012717},
    {kAiry, M::TransverseMercator, FE, 400000},
    {kAiry, M::TransverseMercator, FN, -100000},
    {kAiry, M::TransverseMercator, A, 6377563.396},
    {kAiry, M::TransverseMercator, InvF, 299.3249646},
    {"+proj=tmerc +k=0.5 +ellps=GRS80", M::TransverseMercator, K0, 0.5},
    {"+proj=tmerc +ellps=GRS80", M::TransverseMercator, K0, 1},
    // South-orientated (EPSG:2053).
    {"+proj=tmerc +axis=wsu +lon_0=29 +x_0=0 +y_0=0 +ellps=WGS84", M::TransverseMercatorSouthOrientated, Lon0, 29},
    // UTM zones.
    {"+proj=utm +zone=1 +ellps=WGS84", M::TransverseMercator, Lon0, -177},
    {"+proj=utm +zone=31 +ellps=WGS84", M::TransverseMercator, Lon0, 3},
    {"+proj=utm +zone=60 +datum=WGS84", M::TransverseMercator, Lon0, 177},
    {"+proj=utm +zone=33 +ellps=WGS84", M::TransverseMercator, K0, 0.9996},
    {"+proj=utm +zone=33 +ellps=WGS84", M::TransverseMercator, FE, 500000},
    {"+proj=utm +zone=33 +ellps=WGS84", M::TransverseMercator, FN, 0},
    {"+proj=utm +zone=33 +south +ellps=WGS84", M::TransverseMercator, FN, 10000000},
    {"+proj=utm +zone=33 +south +ellps=WGS84", M::TransverseMercator, Lat0, 0},
    // Lambert conic: one parallel (lat_0 = lat_1, no or an equal lat_2), two parallels.
    {"+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +ellps=clrk80ign +pm=paris",
     M::LambertConicConformal1SP, Lat0, 46.8},
    {"+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +ellps=clrk80ign +pm=paris",
     M::LambertConicConformal1SP, K0, 0.99987742},
    {"+proj=lcc +lat_1=18 +lat_2=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66",
     M::LambertConicConformal2SP, Sp2, 18},
    {"+proj=lcc +lat_1=18 +lat_2=18 +lat_0=18 +lon_0=-77 +k_0=0.9999 +ellps=clrk66", M::LambertConicConformal1SP, K0,
     0.9999},
    {kLambert93, M::LambertConicConformal2SP, Sp1, 49},
    {kLambert93, M::LambertConicConformal2SP, Sp2, 44},
    {kLambert93, M::LambertConicConformal2SP, Lat0, 46.5},
    {kLambert93, M::LambertConicConformal2SP, FN, 6600000},
    {"+proj=lcc +lat_1=40 +lat_2=40 +lat_0=35 +ellps=GRS80", M::LambertConicConformal2SP, Lat0, 35},
    {"+proj=lcc +axis=wnu +lat_1=40 +lat_0=40 +x_0=-1000 +ellps=GRS80", M::LambertConicConformal1SP, FE, -1000},
    // Mercator A and B, and the pseudo Mercator in its two PROJ forms.
    {"+proj=merc +lon_0=110 +k=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", M::MercatorVariantA, K0, 0.997},
    {"+proj=merc +lon_0=110 +k=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", M::MercatorVariantA, Lon0, 110},
    {"+proj=merc +lat_ts=42 +lon_0=51 +ellps=krass", M::MercatorVariantB, Sp1, 42},
    {"+proj=merc +lat_ts=0 +k=1 +ellps=WGS84", M::MercatorVariantB, Sp1, 0},
    {"+proj=merc +a=6371000 +b=6371000 +nadgrids=@null", M::MercatorVariantA, F, 0},
    {"+proj=merc +a=6378137 +b=6378137 +nadgrids=@null", M::PopularVisualisationPseudoMercator, A, 6378137},
    {kPseudo, M::PopularVisualisationPseudoMercator, InvF, 298.257223563},
    {"+proj=webmerc +datum=WGS84 +lon_0=3", M::PopularVisualisationPseudoMercator, Lon0, 3},
    // Albers, Lambert azimuthal, Cassini, oblique stereographic (EPSG:5070, 3035, 2066, 28992).
    {"+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +datum=NAD83", M::AlbersEqualArea, Sp1, 29.5},
    {"+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +datum=NAD83", M::AlbersEqualArea, Sp2, 45.5},
    {"+proj=aea +lat_1=20 +ellps=GRS80", M::AlbersEqualArea, Sp2, 0},
    {"+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", M::LambertAzimuthalEqualArea, FE, 4321000},
    {"+proj=cass +lat_0=10.4416666666667 +lon_0=-61.3333333333333 +x_0=86501.46392052 +y_0=65379.0134283"
     " +a=6378293.645208759 +b=6356617.987679838 +to_meter=0.201166195164",
     M::CassiniSoldner, Unit, 0.201166195164},
    {"+proj=cass +hyperbolic +lat_0=-16.25 +lon_0=179.333333333333 +x_0=251727.9155 +y_0=334519.9537 +ellps=clrk80",
     M::HyperbolicCassiniSoldner, Lat0, -16.25},
    {"+proj=sterea +lat_0=52.1561605555556 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 +ellps=bessel",
     M::ObliqueStereographic, K0, 0.9999079},
    // Polar stereographic A and B (EPSG:5041 style, EPSG:3031).
    {"+proj=stere +lat_0=90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000 +datum=WGS84", M::PolarStereographicVariantA,
     K0, 0.994},
    {"+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +datum=WGS84", M::PolarStereographicVariantB, Sp1, -71},
    {"+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +datum=WGS84", M::PolarStereographicVariantB, Lat0, -90},
    // Hotine oblique Mercator B (Malaysia RSO style) and A (EPSG:3078); gamma defaults to alpha.
    {"+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.025796466667 +k=0.99984 +x_0=804671 +y_0=0 +ellps=evrst48",
     M::HotineObliqueMercatorVariantB, Gamma, 323.025796466667},
    {"+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.025796466667 +k=0.99984 +x_0=804671 +y_0=0 +ellps=evrst48",
     M::HotineObliqueMercatorVariantB, Lon0, 102.25},
    {kWisconsin, M::HotineObliqueMercatorVariantA, Alpha, 337.25556},
    {kWisconsin, M::HotineObliqueMercatorVariantA, K0, 0.9996},
    {"+proj=omerc +no_off +lat_0=4 +lonc=1 +alpha=30 +gamma=29 +ellps=GRS80", M::HotineObliqueMercatorVariantA, Gamma,
     29},
    // Krovak: PROJ's krovak is east-north (EPSG:5514); +axis=swu the south-west Krovak
    // (EPSG:2065).
    {kKrovakEastNorth, M::KrovakNorthOrientated, Lat0, 49.5},
    {kKrovakEastNorth, M::KrovakNorthOrientated, Sp1, 78.5},
    {kKrovakEastNorth, M::KrovakNorthOrientated, Alpha, 30.28813975277778},
    {kKrovakEastNorth, M::KrovakNorthOrientated, Dx, 589},
    {kKrovakFerro, M::Krovak, Lon0, 42.5},
    {kKrovakFerro, M::Krovak, Pm, -17.666666666666668},
    {"+proj=krovak", M::KrovakNorthOrientated, Lon0, 24.833333333333333},
    {"+proj=krovak", M::KrovakNorthOrientated, K0, 0.9999},
    {"+proj=krovak", M::KrovakNorthOrientated, A, 6377397.155},
    // Geographic under each of PROJ's names.
    {"+proj=longlat +ellps=WGS84", M::Geographic, A, 6378137},
    {"+proj=latlong +ellps=intl", M::Geographic, InvF, 297},
    {"+proj=lonlat +datum=NAD83", M::Geographic, InvF, 298.257222101},
    {"+proj=latlon +R=6371000", M::Geographic, A, 6371000},
    // Angles: decimal degrees, PROJ's DMS forms, radians.
    {"+proj=tmerc +lat_0=49d30'N +ellps=GRS80", M::TransverseMercator, Lat0, 49.5},
    {"+proj=tmerc +lat_0=49d30'S +ellps=GRS80", M::TransverseMercator, Lat0, -49.5},
    {"+proj=tmerc +lon_0=2d20'14.025\"E +ellps=GRS80", M::TransverseMercator, Lon0, 2.3372291666666667},
    {"+proj=tmerc +lon_0=17d40'W +ellps=GRS80", M::TransverseMercator, Lon0, -17.666666666666668},
    {"+proj=tmerc +lon_0=-17d40 +ellps=GRS80", M::TransverseMercator, Lon0, -17.666666666666668},
    {"+proj=tmerc +lon_0=12d +ellps=GRS80", M::TransverseMercator, Lon0, 12},
    {"+proj=tmerc +lon_0=12d30'36 +ellps=GRS80", M::TransverseMercator, Lon0, 12.51},
    {"+proj=tmerc +lon_0=12.5E +ellps=GRS80", M::TransverseMercator, Lon0, 12.5},
    {"+proj=tmerc +lat_0=0.5r +ellps=GRS80", M::TransverseMercator, Lat0, 0.5 * kRho},
    {"+proj=tmerc +lat_0=-90 +ellps=GRS80", M::TransverseMercator, Lat0, -90},
    // The ellipsoid by its values: a with rf, b or f; R; a alone (a sphere, as PROJ).
    {"+proj=tmerc +a=6378388 +rf=297", M::TransverseMercator, InvF, 297},
    {"+proj=tmerc +a=6378206.4 +b=6356583.8", M::TransverseMercator, F, (6378206.4 - 6356583.8) / 6378206.4},
    {"+proj=tmerc +a=6378137 +f=0.0033528106647474805", M::TransverseMercator, F, 0.0033528106647474805},
    {"+proj=tmerc +R=6371000", M::TransverseMercator, F, 0},
    {"+proj=tmerc +a=6371000", M::TransverseMercator, F, 0},
    {"+proj=tmerc +ellps=clrk66", M::TransverseMercator, F, (6378206.4 - 6356583.8) / 6378206.4},
    {"+proj=tmerc +ellps=sphere", M::TransverseMercator, F, 0},
    // Linear units by PROJ's names and factors (decimetre: what PROJ applies).
    {"+proj=tmerc +ellps=GRS80 +units=m", M::TransverseMercator, Unit, 1},
    {"+proj=tmerc +ellps=GRS80 +units=km", M::TransverseMercator, Unit, 1000},
    {"+proj=tmerc +ellps=GRS80 +units=ft", M::TransverseMercator, Unit, 0.3048},
    {"+proj=tmerc +ellps=GRS80 +units=us-ft", M::TransverseMercator, Unit, 0.304800609601219},
    {"+proj=tmerc +ellps=GRS80 +units=ind-ft", M::TransverseMercator, Unit, 0.30479841},
    {"+proj=tmerc +ellps=GRS80 +units=ch", M::TransverseMercator, Unit, 20.1168},
    {"+proj=tmerc +ellps=GRS80 +units=link", M::TransverseMercator, Unit, 0.201168},
    {"+proj=tmerc +ellps=GRS80 +units=dm", M::TransverseMercator, Unit, 0.1},
    {"+proj=tmerc +ellps=GRS80 +units=mi", M::TransverseMercator, Unit, 1609.344},
    {"+proj=tmerc +ellps=GRS80 +to_meter=1/39.37", M::TransverseMercator, Unit, 1 / 39.37},
    {"+proj=tmerc +ellps=GRS80 +to_meter=0.3047972654", M::TransverseMercator, Unit, 0.3047972654},
    // Prime meridians by PROJ's names (cs2cs -lm) and as angles.
    {"+proj=longlat +ellps=GRS80 +pm=greenwich", M::Geographic, Pm, 0},
    {"+proj=longlat +ellps=GRS80 +pm=paris", M::Geographic, Pm, 2.33722917},   // EPSG's Paris, as PROJ's CRS
    {"+proj=longlat +ellps=GRS80 +pm=ferro", M::Geographic, Pm, -17.666666666666668},
    {"+proj=longlat +ellps=GRS80 +pm=lisbon", M::Geographic, Pm, -9.13190611111111},
    {"+proj=longlat +ellps=GRS80 +pm=-17.5", M::Geographic, Pm, -17.5},
    {"+proj=longlat +ellps=GRS80 +pm=2d20'14.025\"E", M::Geographic, Pm, 2.3372291666666667},
    // Shifts: +towgs84 with 3 and 7 values, and PROJ's datums.
    {"+proj=longlat +ellps=GRS80 +towgs84=-199.87,74.79,246.62", M::Geographic, ShiftCount, 3},
    {"+proj=longlat +ellps=GRS80 +towgs84=-199.87,74.79,246.62", M::Geographic, Dx, -199.87},
    {"+proj=longlat +ellps=airy +towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489", M::Geographic, Rz, 0.842},
    {"+proj=longlat +ellps=airy +towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489", M::Geographic, Ds, -20.489},
    {"+proj=longlat +datum=OSGB36", M::Geographic, Ds, -20.4894},
    {"+proj=longlat +datum=OSGB36", M::Geographic, A, 6377563.396},
    {"+proj=longlat +datum=GGRS87", M::Geographic, Dx, -199.87},
    {"+proj=longlat +datum=ire65", M::Geographic, ShiftCount, 7},
    {"+proj=longlat +datum=WGS84", M::Geographic, ShiftCount, 3},
    {"+proj=longlat +datum=carthage", M::Geographic, Dx, -263},
    {"+proj=longlat +ellps=GRS80", M::Geographic, ShiftCount, 0},
    // Keys without effect on a result.
    {"+proj=tmerc +ellps=GRS80 +no_defs +type=crs +wktext +title=Some_title +lat_0=1", M::TransverseMercator, Lat0, 1},
    {"proj=tmerc ellps=GRS80 lat_0=2", M::TransverseMercator, Lat0, 2},
};
// clang-format on

TEST(ProjStringReader, ServedKeysSetTheirFields)
{
    for (const FieldCase& c : kFieldCases) {
        // A new side for each row keeps a value set by an earlier string from passing as the
        // result of this one.
        SideDefinition side;
        std::string message;
        // A failed read leaves nothing worth checking in the side, so the assertion ends the test
        // here, and later rows are not run until this one reads.
        ASSERT_TRUE(CProjStringReader::Read(c.text, side, message)) << c.text << ": " << message;
        EXPECT_EQ(side.method, c.method) << c.text;
        // The tolerance has a relative part of a few units in the last place, for the way through
        // radians and back, and an absolute part for expected values of 0, where the relative part
        // vanishes. For 49 degrees it allows 5e-14, for a false easting of 500000 about 5e-10.
        EXPECT_NEAR(c.field(side), c.expected, std::fabs(c.expected) * 1e-15 + 1e-15) << c.text;
        // Checked for every row, so a side read from a PROJ string must have this set whatever its
        // method, geographic or projected.
        EXPECT_TRUE(side.ellipsoidalHeights) << c.text;
    }
}

// Names live beside the numbers they stand for, and an empty name means that the string gave the
// quantity by value. These names decide whether the writer can use +ellps, +units or +pm again, or
// must write numbers.
TEST(ProjStringReader, NamesAxesAndDatumsAreKept)
{
    struct NameCase {
        const char* text;
        // Filled from +ellps or through the datum, as OSGB36 gives airy. It is empty for +a with
        // +rf, even where the numbers are close to those of a named ellipsoid.
        const char* ellipsoid;
        // Empty when only an ellipsoid is given, even GRS80. The pseudo Mercator string is the
        // exception among these rows: it names no datum and still yields WGS84.
        const char* datum;
        // Without +units or +to_meter this is m, for a geographic side too. A factor given by
        // +to_meter leaves it empty, so m and an empty name are different states.
        const char* unit;
        // With no +pm the name is greenwich; with an angle such as +pm=-3 it is empty, and the
        // angle alone describes the meridian.
        const char* pm;
        // The order is kept as given and is enu by default. For tmerc, wsu also changes the
        // method, and for krovak swu does; on utm the order nwu is only kept.
        const char* axis;
    };
    const NameCase cases[] = {
        {kAiry, "airy", "", "m", "greenwich", "enu"},
        {"+proj=longlat +datum=OSGB36 +axis=neu", "airy", "OSGB36", "m", "greenwich", "neu"},
        {"+proj=tmerc +a=6378137 +rf=298.257 +units=us-ft +pm=paris", "", "", "us-ft", "paris", "enu"},
        {"+proj=tmerc +ellps=GRS80 +to_meter=0.3 +pm=-3", "GRS80", "", "", "", "enu"},
        {"+proj=tmerc +ellps=GRS80 +axis=wsu", "GRS80", "", "m", "greenwich", "wsu"},
        {kKrovakFerro, "bessel", "", "m", "ferro", "swu"},
        {kPseudo, "WGS84", "WGS84", "m", "greenwich", "enu"},
        {"+proj=utm +zone=32 +ellps=GRS80 +axis=nwu", "GRS80", "", "m", "greenwich", "nwu"},
    };
    for (const NameCase& c : cases) {
        SideDefinition side;
        std::string message;
        ASSERT_TRUE(CProjStringReader::Read(c.text, side, message)) << c.text << ": " << message;
        EXPECT_EQ(side.ellipsoidName, c.ellipsoid) << c.text;
        EXPECT_EQ(side.datumName, c.datum) << c.text;
        EXPECT_EQ(side.linearUnitName, c.unit) << c.text;
        EXPECT_EQ(side.primeMeridianName, c.pm) << c.text;
        EXPECT_EQ(side.axis, c.axis) << c.text;
    }
}

TEST(ProjStringReader, PseudoMercatorFormsAreTheSameSide)
{
    // PROJ's spherical form of EPSG:3857 is the pseudo Mercator on WGS 84 without a
    // shift step; the null grid on another sphere stays Mercator A with the null grid.
    SideDefinition merc, webmerc, other;
    // Reused by the three reads below; each assertion prints it straight after its own read, so it
    // shows the reason for that read alone.
    std::string message;
    ASSERT_TRUE(CProjStringReader::Read(kPseudo, merc, message)) << message;
    ASSERT_TRUE(CProjStringReader::Read("+proj=webmerc +datum=WGS84", webmerc, message)) << message;
    EXPECT_EQ(merc.method, webmerc.method);
    // Exact comparison is right here because both forms must end at the same WGS 84 constants. Had
    // the first string kept its sphere, the flattening would be 0 against 1/298.257223563 and the
    // next check would fail.
    EXPECT_EQ(merc.parameters.a, webmerc.parameters.a);
    EXPECT_EQ(merc.parameters.f, webmerc.parameters.f);
    // In this form the null grid only helps to recognise the method, so it must not stay behind as
    // a shift; otherwise the two sides would differ and the writer's +proj=webmerc would not read
    // back to the same side.
    EXPECT_FALSE(merc.toWgs84.nullGrid);
    // The radius decides: 6371000 is not the 6378137 of the pseudo Mercator, so the sphere and the
    // null grid are both taken at their word.
    ASSERT_TRUE(CProjStringReader::Read("+proj=merc +R=6371000 +nadgrids=@null", other, message)) << message;
    EXPECT_EQ(other.method, M::MercatorVariantA);
    EXPECT_TRUE(other.toWgs84.nullGrid);
    // The null grid is a flag of its own and not a shift with zero values, so the count of shift
    // values stays 0 beside it.
    EXPECT_EQ(other.toWgs84.count, 0);
}

// A string that is refused, and the part of the message that says why.
struct RefusalCase {
    const char* text;
    // Matched anywhere in the message, so a row may give just the part that tells this refusal
    // from others. Rows that start with the method also check that the message names it.
    const char* message;
};

// clang-format off
const RefusalCase kRefusals[] = {
    // Keys and methods not served.
    {"+proj=tmerc +foo=1 +ellps=GRS80", "+proj=tmerc: the key +foo is not served"},
    {"+proj=tmerc +approx +ellps=GRS80", "+proj=tmerc: the key +approx is not served (PROJ's faster series"},
    {"+proj=utm +zone=32 +approx +ellps=GRS80", "the key +approx is not served"},
    {"+proj=utm +zone=32 +lon_0=9 +ellps=GRS80", "+proj=utm: the key +lon_0 is not served (+proj=utm takes +zone"},
    {"+proj=utm +zone=32 +x_0=0 +ellps=GRS80", "+proj=utm: the key +x_0 is not served"},
    {"+proj=utm +zone=32 +k=0.9996 +ellps=GRS80", "+proj=utm: the key +k is not served"},
    {"+proj=omerc +lat_1=10 +lon_1=2 +lat_2=20 +lon_2=5 +alpha=3 +ellps=GRS80", "the key +lat_1 is not served"},
    {"+proj=omerc +lat_0=4 +lon_0=102 +alpha=3 +ellps=GRS80", "+proj=omerc: the key +lon_0 is not served"},
    {"+proj=omerc +lat_0=4 +lonc=102 +alpha=3 +no_rot +ellps=GRS80", "the key +no_rot is not served"},
    {"+proj=krovak +czech", "+proj=krovak: the key +czech is not served"},
    {"+proj=longlat +ellps=GRS80 +units=m", "+proj=longlat: the key +units is not served (a geographic side"},
    {"+proj=longlat +ellps=GRS80 +lon_0=3", "+proj=longlat: the key +lon_0 is not served"},
    {"+proj=laea +k=1 +ellps=GRS80", "+proj=laea: the key +k is not served"},
    {"+proj=webmerc +k=1 +datum=WGS84", "+proj=webmerc: the key +k is not served"},
    {"+proj=tmerc +geoidgrids=egm96_15.gtx +ellps=GRS80", "the key +geoidgrids is not served"},
    {"+proj=tmerc +vunits=m +ellps=GRS80", "the key +vunits is not served"},
    {"+proj=tmerc +es=0.006 +a=6378137", "the key +es is not served"},
    {"+proj=robin +ellps=GRS80", "+proj=robin is not served (served: tmerc"},
    {"+proj=etmerc +ellps=GRS80", "+proj=etmerc is not served"},
    {"+ellps=GRS80 +lat_0=1", "a PROJ string needs +proj="},
    {"", "a PROJ string needs +proj="},
    {"+proj +ellps=GRS80", "+proj needs a value"},
    {"+proj=tmerc +type=coordinate_operation +ellps=GRS80", "+proj=tmerc: +type=coordinate_operation is not served"},
    // Keys given badly.
    {"+proj=tmerc +lat_0=1 +lat_0=2 +ellps=GRS80", "+proj=tmerc: the key +lat_0 is given twice"},
    {"+proj=tmerc + +ellps=GRS80", "'+' is not a key"},
    {"+proj=tmerc +=3 +ellps=GRS80", "'+=3' is not a key"},
    {"+proj=utm +zone=32 +south=1 +ellps=GRS80", "+south=1: +south takes no value"},
    {"+proj=tmerc +lat_0 +ellps=GRS80", "+lat_0 needs a value"},
    {"+proj=tmerc +lat_0= +ellps=GRS80", "+lat_0 needs a value"},
    {"+proj=tmerc +lat_0=abc +ellps=GRS80", "+proj=tmerc: +lat_0=abc is not an angle"},
    {"+proj=tmerc +lat_0=nan +ellps=GRS80", "+lat_0=nan is not an angle"},
    {"+proj=tmerc +lon_0=inf +ellps=GRS80", "+lon_0=inf is not an angle"},
    {"+proj=tmerc +lat_0=49,5 +ellps=GRS80", "+lat_0=49,5 is not an angle"},
    {"+proj=tmerc +lat_0=49d70' +ellps=GRS80", "+lat_0=49d70' is not an angle"},
    {"+proj=tmerc +lat_0=49d30x +ellps=GRS80", "+lat_0=49d30x is not an angle"},
    {"+proj=tmerc +lat_0=d30 +ellps=GRS80", "+lat_0=d30 is not an angle"},
    {"+proj=tmerc +lat_0=-49d30'N +ellps=GRS80", "+lat_0=-49d30'N is not an angle"},
    {"+proj=tmerc +lat_0=91 +ellps=GRS80", "+lat_0=91 is not a latitude"},
    {"+proj=tmerc +x_0=1e999 +ellps=GRS80", "+x_0=1e999 is not a number"},
    {"+proj=tmerc +y_0=12m +ellps=GRS80", "+y_0=12m is not a number"},
    {"+proj=tmerc +k=0 +ellps=GRS80", "+k=0 is not above 0"},
    {"+proj=tmerc +k_0=-1 +ellps=GRS80", "+k_0=-1 is not above 0"},
    {"+proj=tmerc +k=1 +k_0=1 +ellps=GRS80", "+k_0 and +k are both given"},
    // The ellipsoid.
    {"+proj=tmerc", "+proj=tmerc: give the ellipsoid"},
    {"+proj=tmerc +ellps=foo", "+ellps=foo is not an ellipsoid of PROJ's list"},
    {"+proj=tmerc +ellps=grs80", "+ellps=grs80 is not an ellipsoid of PROJ's list"},
    {"+proj=tmerc +ellps=GRS80 +a=6378137", "give +ellps or +a with +b, +rf or +f, not both"},
    {"+proj=tmerc +rf=298.257", "+b, +rf and +f need +a"},
    {"+proj=tmerc +a=6378137 +rf=298 +b=6356000", "give one of +b, +rf and +f with +a"},
    {"+proj=tmerc +a=-1 +rf=298", "+a=-1 is not above 0"},
    {"+proj=tmerc +a=6378137 +b=6400000", "+b=6400000 is above +a"},
    {"+proj=tmerc +a=6378137 +rf=0", "+rf=0 is not an inverse flattening above 1"},
    // Found by fuzz_side_definition: a flattening of 1 in a double, which was written as
    // +rf=1 and refused when read back.
    {"+proj=merc +a=6.4e120 +b=6378", "+b=6378 is too small against +a (a flattening of 1)"},
    {"+proj=tmerc +a=6378137 +f=1", "+f=1 is not a flattening from 0 up to 1"},
    {"+proj=tmerc +R=6371000 +ellps=GRS80", "+R gives a sphere: the key +ellps is not served with it"},
    {"+proj=tmerc +R=0", "+R=0 is not above 0"},
    // Datums and shifts.
    {"+proj=longlat +datum=NAD27", "+datum=NAD27 shifts by grids (@conus,@alaska,@ntv2_0.gsb,@ntv1_can.dat), which are"
                                   " not served: give +ellps=clrk66 and +towgs84"},
    {"+proj=longlat +datum=potsdam", "+datum=potsdam shifts by grids"},
    {"+proj=longlat +datum=foo", "+datum=foo is not a datum of PROJ's list"},
    {"+proj=longlat +datum=WGS84 +ellps=WGS84", "+datum sets the ellipsoid: the key +ellps is not served with it"},
    {"+proj=longlat +datum=OSGB36 +towgs84=1,2,3", "+datum sets the shift: the key +towgs84 is not served with it"},
    {"+proj=longlat +ellps=GRS80 +towgs84=1,2", "+towgs84=1,2 is not 3 or 7 numbers separated by commas"},
    {"+proj=longlat +ellps=GRS80 +towgs84=1,2,3,4,5,6", "+towgs84=1,2,3,4,5,6 is not 3 or 7 numbers"},
    {"+proj=longlat +ellps=GRS80 +towgs84=1,2,3,4,5,6,7,8", "+towgs84=1,2,3,4,5,6,7,8 is not 3 or 7 numbers"},
    {"+proj=longlat +ellps=GRS80 +towgs84=1,,3", "+towgs84=1,,3 is not 3 or 7 numbers"},
    {"+proj=longlat +ellps=GRS80 +towgs84=1,2,x", "+towgs84=1,2,x is not 3 or 7 numbers"},
    {"+proj=longlat +ellps=GRS80 +nadgrids=@conus", "+nadgrids=@conus: grid shifts are not served"},
    {"+proj=longlat +ellps=GRS80 +nadgrids=@null +towgs84=0,0,0", "+towgs84 and +nadgrids are both given"},
    // Prime meridian, units, axes.
    {"+proj=longlat +ellps=GRS80 +pm=foo", "+pm=foo is neither a prime meridian of PROJ's list"},
    {"+proj=longlat +ellps=GRS80 +pm=Paris", "+pm=Paris is neither a prime meridian of PROJ's list"},
    {"+proj=tmerc +ellps=GRS80 +units=furlong", "+units=furlong is not a unit of PROJ's list"},
    {"+proj=tmerc +ellps=GRS80 +units=foot", "+units=foot is not a unit of PROJ's list"},
    {"+proj=tmerc +ellps=GRS80 +units=M", "+units=M is not a unit of PROJ's list"},
    {"+proj=tmerc +ellps=GRS80 +to_meter=0", "+to_meter=0 is not a factor above 0"},
    {"+proj=tmerc +ellps=GRS80 +to_meter=1/0", "+to_meter=1/0 is not a factor above 0"},
    {"+proj=tmerc +ellps=GRS80 +to_meter=abc", "+to_meter=abc is not a factor above 0"},
    {"+proj=tmerc +ellps=GRS80 +units=m +to_meter=1", "+units and +to_meter are both given"},
    {"+proj=tmerc +ellps=GRS80 +axis=enx", "+axis=enx is not three letters, one each of e or w, n or s, u or d"},
    {"+proj=tmerc +ellps=GRS80 +axis=een", "+axis=een is not three letters"},
    {"+proj=tmerc +ellps=GRS80 +axis=en", "+axis=en is not three letters"},
    {"+proj=tmerc +ellps=GRS80 +axis=ENU", "+axis=ENU is not three letters"},
    // Each method's own rules.
    {"+proj=utm +ellps=GRS80", "+proj=utm needs +zone (1 to 60)"},
    {"+proj=utm +zone=0 +ellps=GRS80", "+zone=0 is not a zone from 1 to 60"},
    {"+proj=utm +zone=61 +ellps=GRS80", "+zone=61 is not a zone from 1 to 60"},
    {"+proj=utm +zone=32N +ellps=GRS80", "+zone=32N is not a zone from 1 to 60"},
    {"+proj=lcc +lat_0=45 +ellps=GRS80", "+proj=lcc needs +lat_1"},
    {"+proj=lcc +lat_1=45 +ellps=GRS80", "without +lat_2, PROJ reads +lat_1=45 two ways (a tangent cone, or a second"
                                         " parallel at 0): give +lat_0=45 for the one-parallel method, or +lat_2"},
    {"+proj=lcc +lat_1=45 +lat_0=40 +ellps=GRS80", "without +lat_2, PROJ reads +lat_1=45 two ways"},
    {"+proj=lcc +lat_1=30 +lat_2=-30 +ellps=GRS80", "+lat_1 and +lat_2 are opposite: no cone"},
    {"+proj=lcc +lat_1=30 +lat_2=40 +k_0=0.9999 +ellps=GRS80", "a scale factor with two standard parallels"},
    {"+proj=aea +lat_2=40 +ellps=GRS80", "+proj=aea needs +lat_1 and +lat_2"},
    {"+proj=aea +lat_1=30 +lat_2=-30 +ellps=GRS80", "+lat_1 and +lat_2 are opposite"},
    {"+proj=merc +lat_0=10 +ellps=GRS80", "+lat_0=10 is not served (PROJ's merc ignores +lat_0"},
    {"+proj=merc +lat_ts=90 +ellps=GRS80", "+lat_ts=90 is a pole: no Mercator"},
    {"+proj=merc +lat_ts=30 +k=0.9 +ellps=GRS80", "+lat_ts sets the scale (PROJ drops +k_0=0.9 with it): give one"},
    {"+proj=webmerc +lat_0=10 +datum=WGS84", "+lat_0=10 is not served (PROJ's webmerc ignores +lat_0"},
    {"+proj=stere +lat_0=45 +ellps=GRS80", "+proj=stere: +lat_0=45: a stereographic projection about another point"
                                           " than a pole is not an EPSG method (+proj=sterea is the oblique"},
    {"+proj=stere +ellps=GRS80", "+lat_0=0: a stereographic projection about another point than a pole"},
    {"+proj=stere +lat_0=90 +lat_ts=-70 +ellps=GRS80", "+lat_ts=-70 is on the other hemisphere than +lat_0"},
    {"+proj=stere +lat_0=90 +lat_ts=70 +k=0.99 +ellps=GRS80", "+lat_ts sets the scale"},
    {"+proj=omerc +lat_0=4 +lonc=102 +ellps=GRS80", "+proj=omerc needs +alpha"},
    {"+proj=omerc +lat_0=4 +lonc=102 +alpha=3 +no_uoff +no_off +ellps=GRS80", "+no_uoff and +no_off are both given"},
    {"+proj=krovak +alpha=30", "+alpha=30 is not served (PROJ's krovak fixes the cone axis"},
    {"+proj=krovak +lat_ts=70", "+lat_ts=70 is not served (PROJ's krovak fixes the pseudo standard parallel"},
    // A false origin that PROJ's CRS and its operation read two ways.
    {"+proj=krovak +x_0=10", "+proj=krovak: +proj=krovak with +x_0 or +y_0 other than 0: PROJ's CRS reads them as"
                             " the false easting and northing, its operation adds them before negating the values"},
    {"+proj=krovak +axis=swu +y_0=-5", "+proj=krovak with +x_0 or +y_0 other than 0"},
    {"+proj=tmerc +axis=wsu +x_0=-100 +ellps=WGS84", "+proj=tmerc: +axis=wsu with +x_0 or +y_0 other than 0"},
    {"+proj=utm +zone=35 +south +axis=wsu +ellps=WGS84", "+axis=wsu with +x_0 or +y_0 other than 0"},
    // Control bytes in a value are quoted, not passed to the message as they are.
    {"+proj=tmerc +lat_0=\x1b[31m +ellps=GRS80", "+lat_0=\\x1B[31m is not an angle"},
};
// clang-format on

TEST(ProjStringReader, RefusalsNameTheKeyAndTheValue)
{
    // The checks in this loop are expectations and not assertions, so one wrong message does not
    // hide the rows after it.
    for (const RefusalCase& c : kRefusals) {
        SideDefinition side;
        // A marker to show whether a refused read touches the side. No refused string asks for
        // neu, so any axis the reader stored, default or given, would replace it and fail the last
        // check of the loop.
        side.axis = "neu";
        std::string message;
        EXPECT_FALSE(CProjStringReader::Read(c.text, side, message)) << c.text;
        // The second part of the contract: a refusal must also fill the message. The full message
        // is printed on failure, since the search result alone would not show what differs.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n  message: " << message;
        EXPECT_EQ(side.axis, "neu") << "a refused string changed the side: " << c.text;
    }
}

// Compares every double with ==, without tolerance, so a round trip passes only if the writer
// gives enough digits to restore the same value. The fields are listed by hand: one added to the
// side must be added here too, or its loss in a round trip goes unnoticed. A NaN in any compared
// number makes the result false, even for a side compared with itself.
bool SameSide(const SideDefinition& x, const SideDefinition& y)
{
    const geoconv::MethodParameters &p = x.parameters, &q = y.parameters;
    const geoconv::DatumShiftToWgs84 &s = x.toWgs84, &t = y.toWgs84;
    return x.method == y.method && p.a == q.a && p.f == q.f && p.latitudeOfOrigin == q.latitudeOfOrigin
           && p.centralMeridian == q.centralMeridian && p.scaleFactor == q.scaleFactor
           && p.falseEasting == q.falseEasting && p.falseNorthing == q.falseNorthing
           && p.standardParallel1 == q.standardParallel1 && p.standardParallel2 == q.standardParallel2
           && p.azimuth == q.azimuth && p.rectifiedGridAngle == q.rectifiedGridAngle
           && x.ellipsoidName == y.ellipsoidName && x.datumName == y.datumName && x.primeMeridian == y.primeMeridian
           && x.primeMeridianName == y.primeMeridianName && x.metresPerUnit == y.metresPerUnit
           && x.linearUnitName == y.linearUnitName && x.radiansPerUnit == y.radiansPerUnit
           && x.angularUnitName == y.angularUnitName && x.axis == y.axis && s.count == t.count && s.dx == t.dx
           && s.dy == t.dy && s.dz == t.dz && s.rx == t.rx && s.ry == t.ry && s.rz == t.rz && s.ds == t.ds
           && s.convention == t.convention && s.nullGrid == t.nullGrid && x.ellipsoidalHeights == y.ellipsoidalHeights;
}

TEST(ProjStringWriter, EveryServedStringReadsBackToTheSameSide)
{
    // Uses the strings of the field test, so a new row there is also a new round trip here.
    // Strings that share a side or appear several times are simply checked again.
    for (const FieldCase& c : kFieldCases) {
        SideDefinition side, back;
        std::string message, text;
        ASSERT_TRUE(CProjStringReader::Read(c.text, side, message)) << c.text << ": " << message;
        ASSERT_TRUE(CProjStringWriter::Write(side, text, message)) << c.text << ": " << message;
        ASSERT_TRUE(CProjStringReader::Read(text, back, message)) << text << ": " << message;
        // The sides must agree, not the strings: +proj=utm +zone=33 is written as +proj=tmerc with
        // +lon_0=15, and this check proves that nothing was lost by the change of form.
        EXPECT_TRUE(SameSide(side, back)) << c.text << "\n  written: " << text;
        // Writing the side that was read back must give the same text. This makes the written form
        // a fixed point, so strings passed through reader and writer repeatedly do not drift in
        // key order or digits.
        std::string again;
        ASSERT_TRUE(CProjStringWriter::Write(back, again, message));
        EXPECT_EQ(again, text) << c.text;
    }
}

TEST(ProjStringWriter, WritesTheCanonicalString)
{
    const struct {
        const char* text;
        // Compared as a whole, so key order, spacing and number format are all part of the
        // expectation. Values that were defaults are spelled out, as +lon_0=0 and +k_0=1, while an
        // enu axis and the Greenwich meridian are left out. UTM zone 33 south becomes tmerc with
        // lon_0 = 6 * 33 - 183 = 15 and a false northing of 10000000. Geographic sides get no
        // +units, because the reader refuses that key for them.
        const char* written;
    } cases[] = {
        {kAiry,
         "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy +units=m"
         " +type=crs"},
        {"+proj=utm +zone=33 +south +ellps=WGS84",
         "+proj=tmerc +lat_0=0 +lon_0=15 +k_0=0.9996 +x_0=500000 +y_0=10000000 +ellps=WGS84 +units=m +type=crs"},
        {"+proj=tmerc +axis=wsu +lon_0=29 +ellps=WGS84",
         "+proj=tmerc +axis=wsu +lat_0=0 +lon_0=29 +k_0=1 +x_0=0 +y_0=0 +ellps=WGS84 +units=m +type=crs"},
        {"+proj=longlat +datum=OSGB36 +pm=ferro", "+proj=longlat +datum=OSGB36 +pm=ferro +type=crs"},
        {"+proj=longlat +a=6378388 +rf=297 +towgs84=1,2,3",
         "+proj=longlat +a=6378388 +rf=297 +towgs84=1,2,3 +type=crs"},
        {"+proj=lcc +lat_1=45 +lat_0=45 +ellps=GRS80 +units=us-ft",
         "+proj=lcc +lat_0=45 +lat_1=45 +lon_0=0 +k_0=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft +type=crs"},
        {kPseudo, "+proj=webmerc +lon_0=0 +x_0=0 +y_0=0 +datum=WGS84 +units=m +type=crs"},
        {"+proj=merc +R=6371000 +nadgrids=@null +to_meter=1/3",
         "+proj=merc +lon_0=0 +k_0=1 +x_0=0 +y_0=0 +R=6371000 +nadgrids=@null +to_meter=0.3333333333333333"
         " +type=crs"},
        // Found by fuzz_side_definition: a factor too small for fixed point with 40
        // decimals, written in the exponent form that reads back.
        {"+proj=tmerc +ellps=GRS80 +to_meter=1/6.6666666666666666e111",
         "+proj=tmerc +lat_0=0 +lon_0=0 +k_0=1 +x_0=0 +y_0=0 +ellps=GRS80 +to_meter=1.5e-112 +type=crs"},
        {"+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.025796466667 +ellps=evrst48",
         "+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.025796466667 +gamma=323.025796466667 +k_0=1 +x_0=0"
         " +y_0=0 +ellps=evrst48 +units=m +type=crs"},
    };
    for (const auto& c : cases) {
        SideDefinition side;
        std::string message, text;
        ASSERT_TRUE(CProjStringReader::Read(c.text, side, message)) << c.text << ": " << message;
        ASSERT_TRUE(CProjStringWriter::Write(side, text, message)) << c.text << ": " << message;
        EXPECT_EQ(text, c.written) << c.text;
    }
}

// The +towgs84 values carry no mark of their rotation convention and the reader takes them as
// position vector, so the writer must turn the signs of the three rotations. Here 0.02, -0.25 and
// -0.13 become -0.02, 0.25 and 0.13, while translations and scale stay. Writing them unchanged
// would apply the rotations the wrong way round.
TEST(ProjStringWriter, CoordinateFrameShiftIsWrittenInPositionVectorForm)
{
    // Filled by hand because reading a PROJ string gives position vector rotations, so it cannot
    // supply this input. The method is left at its default, which the writer gives as
    // +proj=longlat.
    SideDefinition side;
    side.toWgs84.count = 7;
    side.toWgs84.dx = 24;
    side.toWgs84.dy = -123;
    side.toWgs84.dz = -94;
    side.toWgs84.rx = 0.02;
    side.toWgs84.ry = -0.25;
    side.toWgs84.rz = -0.13;
    side.toWgs84.ds = 1.1;
    side.toWgs84.convention = geoconv::RotationConvention::CoordinateFrame;
    // Name, axis and flattening are set together, as a read of +ellps=krass would leave them. The
    // expected string carries the name alone, without +a and +rf.
    side.ellipsoidName = "krass";
    side.parameters.a = 6378245;
    side.parameters.f = 1 / 298.3;
    std::string text, message;
    ASSERT_TRUE(CProjStringWriter::Write(side, text, message)) << message;
    EXPECT_EQ(text, "+proj=longlat +ellps=krass +towgs84=24,-123,-94,-0.02,0.25,0.13,1.1 +type=crs");
    SideDefinition back;
    ASSERT_TRUE(CProjStringReader::Read(text, back, message)) << message;
    // The side that comes back describes the same shift but is not equal field by field:
    // convention and rotation signs both differ from the input. That is why SameSide is not used
    // here.
    EXPECT_EQ(back.toWgs84.convention, geoconv::RotationConvention::PositionVector);
    EXPECT_EQ(back.toWgs84.rx, -0.02);
    EXPECT_EQ(back.toWgs84.rz, 0.13);
}

// The orientated methods as PROJ writes them: the plain method with the axes reversed;
// the west-orientated Lambert's westing W = FE - E' is the east value E' - FE.
TEST(ProjStringWriter, OrientatedMethodsAsPROJWritesThem)
{
    const struct {
        M method;
        // In the comma-separated form that CSideToken reads, not a PROJ string. Parameters left
        // out get the method's defaults: the Krovak token gives neither lat_0 nor k_0, and 49.5
        // and 0.9999 still appear in the written string.
        const char* token;
        const char* written;
        // Differs from the first method only for the west-orientated Lambert, which comes back as
        // the one-parallel Lambert with the axis order wnu. That method therefore does not survive
        // a round trip by name, only by the coordinates it gives.
        M readBack;
        // For the Lambert row the sign turns. With FE = 1000 and E' = 300 the westing is 700; the
        // plain method with +x_0=-1000 gives the east value 300 - 1000 = -700, and the west axis
        // makes it 700 again.
        double falseEastingBack;
    } cases[] = {
        {M::TransverseMercatorSouthOrientated, "lon_0=29",
         "+proj=tmerc +axis=wsu +lat_0=0 +lon_0=29 +k_0=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=m +type=crs",
         M::TransverseMercatorSouthOrientated, 0},
        {M::Krovak, "lon_0=42.5,pm=ferro",
         "+proj=krovak +axis=swu +lat_0=49.5 +lon_0=42.5 +k_0=0.9999 +x_0=0 +y_0=0 +ellps=GRS80 +pm=ferro +units=m"
         " +type=crs",
         M::Krovak, 0},
        {M::LambertConicConformalWestOrientated, "lat_0=40,k_0=0.9999,x_0=1000",
         "+proj=lcc +axis=wnu +lat_0=40 +lat_1=40 +lon_0=0 +k_0=0.9999 +x_0=-1000 +y_0=0 +ellps=GRS80 +units=m"
         " +type=crs",
         M::LambertConicConformal1SP, -1000},
    };
    for (const auto& c : cases) {
        SideDefinition side;
        std::string message, text;
        // The ellipsoid is read separately because the tokens in the table hold only method
        // parameters and the prime meridian.
        ASSERT_TRUE(CSideToken::ReadEllipsoid("GRS80", side, message)) << message;
        ASSERT_TRUE(CSideToken::ReadParameters(c.method, c.token, side, message)) << c.token << ": " << message;
        ASSERT_TRUE(CProjStringWriter::Write(side, text, message)) << c.token << ": " << message;
        EXPECT_EQ(text, c.written);
        SideDefinition back;
        ASSERT_TRUE(CProjStringReader::Read(text, back, message)) << text << ": " << message;
        EXPECT_EQ(back.method, c.readBack) << text;
        EXPECT_EQ(back.parameters.falseEasting, c.falseEastingBack) << text;
        // The tokens name no axis order, yet the written strings do, so reading the parameters of
        // an orientated method must already have set it on the side. This check holds that order
        // against the one the PROJ string brings back.
        EXPECT_EQ(back.axis, side.axis) << text;
    }
}

TEST(ProjStringWriter, RefusesWhatPROJCannotExpress)
{
    // Only the method matters for this case, so the other fields keep their defaults.
    SideDefinition polarC;
    polarC.method = M::PolarStereographicVariantC;
    SideDefinition krovak;
    krovak.method = M::Krovak;
    // Half a radian is about 28.65 degrees, away from the 30.288 that PROJ's krovak fixes. Writing
    // the string without the azimuth would silently describe another cone.
    krovak.parameters.azimuth = 0.5;
    SideDefinition grad;
    grad.angularUnitName = "grad";
    // Pi / 200, the size of a grad in radians, so 100 grads make a right angle. The method stays
    // at its default, so this case concerns only the angular unit.
    grad.radiansPerUnit = 0.015707963267948967;
    SideDefinition unknown;
    // The cast produces a method value that matches no known method. The writer has to refuse it
    // and give the number in the message, as there is no name to print.
    unknown.method = static_cast<M>(9999);
    SideDefinition southWithFalseOrigin;
    southWithFalseOrigin.method = M::TransverseMercatorSouthOrientated;
    // Any value other than 0 will do. The reader refuses the matching +axis=wsu with +x_0 or +y_0,
    // so a string written for this side could not be read back.
    southWithFalseOrigin.parameters.falseEasting = 100;
    const struct {
        // Points at the local sides above, which live until the end of the test, so the table
        // needs no copies of them.
        const SideDefinition* side;
        const char* message;
    } cases[] = {
        {&polarC, "polar stereographic variant C has no PROJ string form"},
        {&krovak, "PROJ's krovak fixes the cone axis"},
        {&grad, "the unit grad has no PROJ form"},
        {&unknown, "the method 9999 is not a method of the library"},
        {&southWithFalseOrigin, "Transverse Mercator (South Orientated) with a false easting or northing other than 0"},
    };
    for (const auto& c : cases) {
        // A marker for the output: a refused write must leave the caller's text as it was, neither
        // cleared nor holding a half-built string.
        std::string text = "untouched", message;
        EXPECT_FALSE(CProjStringWriter::Write(*c.side, text, message));
        EXPECT_EQ(text, "untouched");
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Reading and writing numbers must use a decimal point whatever the locale of the thread. With a
// locale that expects a comma, a dependent parser could stop at the point and take 49.5 as 49, and
// a dependent writer could print 49,5, which the reader refuses.
TEST(ProjStringReader, IndependentOfACommaDecimalLocale)
{
    locale_t comma = CommaLocale();
    // Skipping leaves the test at once. Nothing has been switched or needs freeing yet, as there
    // is no locale in hand.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // Changes the locale of this thread alone and returns the one in force before, which has to be
    // put back before the test ends.
    const locale_t previous = uselocale(comma);
    char check[16];
    // Proves that the comma locale is really in force. Without this the test could pass under a
    // locale with a decimal point and show nothing.
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    const bool active = std::strcmp(check, "1,5") == 0;
    SideDefinition side;
    std::string message, text;
    // Results are kept in booleans and not asserted here, because a failed assertion returns from
    // the test and would leave the comma locale active for whatever runs next on this thread.
    const bool read = CProjStringReader::Read(
        "+proj=tmerc +lat_0=49.5 +k_0=0.9996 +x_0=0.25 +a=6378137 +rf=298.257222101 +to_meter=0.3048", side, message);
    // The short circuit keeps the writer from running on a side that was not read, and leaves the
    // reader's message in place for the assertion below.
    const bool written = read && CProjStringWriter::Write(side, text, message);
    // The order matters: the thread must stop using the comma locale before it is freed, and both
    // must happen before the first assertion that can return.
    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(active) << "the locale does not print a comma: " << check;
    ASSERT_TRUE(read) << message;
    ASSERT_TRUE(written) << message;
    // Exact, unlike the field test. A value cut at the decimal point would give 49 here, 0 for the
    // false easting and 0 for the unit factor, so each of these numbers has a fraction that
    // matters.
    EXPECT_EQ(side.parameters.latitudeOfOrigin * kRho, 49.5);
    EXPECT_EQ(side.parameters.falseEasting, 0.25);
    EXPECT_EQ(side.metresPerUnit, 0.3048);
    // The text was built while the comma locale was active, so every decimal point in it comes
    // from the writer's own formatting and not from the locale restored since.
    EXPECT_EQ(text,
              "+proj=tmerc +lat_0=49.5 +lon_0=0 +k_0=0.9996 +x_0=0.25 +y_0=0 +a=6378137 +rf=298.257222101"
              " +to_meter=0.3048 +type=crs");
}

}  // namespace
