// SPDX-License-Identifier: MIT
// The parameter and ellipsoid tokens of a side: each method's keys with the values
// they set, the canonical token of each method reading back to the same side, and every
// refusal with its message. Expected values are the tokens' own numbers.
#include <geoconv/projection/SideToken.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using geoconv::ProjectionMethod;
using geoconv::SideDefinition;
using M = ProjectionMethod;

// Angles are held in radians, so the checks multiply by this factor to compare with the degrees
// written in a token. EXPECT_EQ on doubles is exact, so the product must land on the very same
// double. Where the last bits may differ the tests use EXPECT_NEAR instead.
constexpr double kRho = 57.29577951308232;  // degrees per radian

// Starts from a default side, so a value the token does not give is a default and not left over
// from an earlier read. EXPECT_TRUE is used because the ASSERT macros need a function returning
// void. After a failed read the side is still returned, and the caller's checks run on it.
SideDefinition Read(M method, const char* token)
{
    SideDefinition side;
    std::string message;
    EXPECT_TRUE(CSideToken::ReadParameters(method, token, side, message)) << token << ": " << message;
    return side;
}

TEST(SideToken, ReadsTheParametersOfEachMethod)
{
    const SideDefinition tm =
        Read(M::TransverseMercator, "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000,units=ft");
    // The read also stores the method in the side. WriteParameters depends on that, because it is
    // handed the side alone.
    EXPECT_EQ(tm.method, M::TransverseMercator);
    EXPECT_EQ(tm.parameters.latitudeOfOrigin * kRho, 49);
    EXPECT_EQ(tm.parameters.centralMeridian * kRho, -2);
    EXPECT_EQ(tm.parameters.scaleFactor, 0.9996012717);
    // The false origin keeps the number of the token: with units=ft it stays 400000 and is not
    // multiplied by 0.3048.
    EXPECT_EQ(tm.parameters.falseEasting, 400000);
    EXPECT_EQ(tm.parameters.falseNorthing, -100000);
    EXPECT_EQ(tm.metresPerUnit, 0.3048);
    EXPECT_EQ(tm.linearUnitName, "ft");

    // The south-orientated method takes FE as EPSG gives it (no PROJ negation here).
    const SideDefinition south = Read(M::TransverseMercatorSouthOrientated, "lon_0=29,x_0=100");
    EXPECT_EQ(south.parameters.falseEasting, 100);
    EXPECT_EQ(south.axis, "wsu");  // the method's own axes by default
    // An empty token is accepted where a method needs no key, so what is seen here is the method's
    // default alone. The defaults differ even between the two Krovak methods, so they cannot come
    // from the side's constructor.
    EXPECT_EQ(Read(M::Krovak, "").axis, "swu");
    EXPECT_EQ(Read(M::LambertConicConformalWestOrientated, "").axis, "wnu");
    EXPECT_EQ(Read(M::KrovakNorthOrientated, "").axis, "enu");

    const SideDefinition lcc =
        Read(M::LambertConicConformal2SP, "lat_0=46.5,lon_0=3,lat_1=49,lat_2=44,x_0=700000,y_0=6600000");
    // The parallels stay in the order of their keys, here the northern one first. They are not
    // sorted.
    EXPECT_EQ(lcc.parameters.standardParallel1 * kRho, 49);
    EXPECT_EQ(lcc.parameters.standardParallel2 * kRho, 44);

    const SideDefinition mercB = Read(M::MercatorVariantB, "lat_ts=42,lon_0=51");
    // lat_ts has no field of its own: it shares standardParallel1 with the lat_1 of the conic
    // methods.
    EXPECT_EQ(mercB.parameters.standardParallel1 * kRho, 42);

    const SideDefinition polarB = Read(M::PolarStereographicVariantB, "lat_ts=-71,lon_0=70,x_0=6000000,y_0=6000000");
    // No lat_0 is given. The pole comes from the sign of lat_ts, so -71 puts the origin at -90.
    // That is why lat_ts=0 is refused further down: it has no sign to choose a pole by.
    EXPECT_EQ(polarB.parameters.latitudeOfOrigin * kRho, -90);
    EXPECT_EQ(polarB.parameters.standardParallel1 * kRho, -71);

    const SideDefinition polarC = Read(M::PolarStereographicVariantC, "lat_ts=-67,lon_0=140,x_0=300000,y_0=200000");
    EXPECT_EQ(polarC.parameters.latitudeOfOrigin * kRho, -90);

    const SideDefinition omercB =
        Read(M::HotineObliqueMercatorVariantB, "lat_0=4,lonc=102.25,alpha=323.025796466667,k_0=0.99984");
    // lonc is stored in the same field as lon_0 is for other methods, so only the method tells
    // which key to write back.
    EXPECT_EQ(omercB.parameters.centralMeridian * kRho, 102.25);
    // Both sides are radians and compared exactly, so the default has to be the azimuth itself and
    // not a value computed anew.
    EXPECT_EQ(omercB.parameters.rectifiedGridAngle, omercB.parameters.azimuth);  // gamma defaults to alpha
    const SideDefinition omercA = Read(M::HotineObliqueMercatorVariantA, "lat_0=4,lonc=102.25,alpha=323,gamma=322");
    EXPECT_EQ(omercA.parameters.rectifiedGridAngle * kRho, 322);

    // Krovak's defaults are PROJ's.
    const SideDefinition krovak = Read(M::Krovak, "lon_0=42.5,pm=ferro");
    EXPECT_EQ(krovak.parameters.latitudeOfOrigin * kRho, 49.5);
    EXPECT_NEAR(krovak.parameters.azimuth * kRho, 30.28813975277778, 1e-13);
    // This is the parallel that the canonical Krovak token writes as lat_ts=78.5.
    EXPECT_EQ(krovak.parameters.standardParallel1 * kRho, 78.5);
    EXPECT_EQ(krovak.parameters.scaleFactor, 0.9999);
    EXPECT_NEAR(krovak.primeMeridian * kRho, -17.666666666666668, 1e-14);

    // For a geographic side, units= names an angular unit and fills angularUnitName and
    // radiansPerUnit, not the linear pair. The meridian's name is accepted with a capital here and
    // in lower case in the canonical cases, whereas an ellipsoid name must match in case.
    const SideDefinition geographic = Read(M::Geographic, "units=grad,pm=Paris,axis=neu");
    EXPECT_EQ(geographic.angularUnitName, "grad");
    EXPECT_EQ(geographic.radiansPerUnit, 3.141592653589793 / 200);
    // A grad is 0.9 degree, so 2.5969213 * 0.9 = 2.33722917 degrees.
    EXPECT_NEAR(geographic.primeMeridian * kRho, 2.33722917, 1e-14);  // EPSG's Paris: 2.5969213 grad
    EXPECT_EQ(geographic.axis, "neu");
    EXPECT_EQ(Read(M::Geographic, "units=rad").radiansPerUnit, 1);
    EXPECT_EQ(Read(M::Geographic, "").angularUnitName, "degree");
}

TEST(SideToken, ReadsUnitsShiftsAndTheirConventions)
{
    // A unit may be given by short name, by EPSG code or as a bare factor. The name follows the
    // form used: units=m gives "m" but EPSG:9001 gives "metre", both with factor 1, and to_meter
    // leaves the name empty. A factor may also be a quotient, which must equal the C++ division
    // 1200.0 / 3937 to the last bit.
    const struct {
        const char* token;
        double metresPerUnit;
        const char* name;
    } units[] = {
        {"units=m", 1, "m"},
        {"units=us-ft", 0.30480060960121924, "us-ft"},  // proj.db's double
        {"units=EPSG:9005", 0.3047972654, "Clarke's foot"},
        {"units=EPSG:9031", 1.0000135965, "German legal metre"},
        {"units=EPSG:9001", 1, "metre"},
        {"units=link", 0.201168, "link"},
        {"to_meter=0.201166195164", 0.201166195164, ""},
        {"to_meter=1200/3937", 1200.0 / 3937, ""},
    };
    for (const auto& c : units) {
        const SideDefinition side = Read(M::CassiniSoldner, c.token);
        EXPECT_EQ(side.metresPerUnit, c.metresPerUnit) << c.token;
        EXPECT_EQ(side.linearUnitName, c.name) << c.token;
    }
    // The comma separates both the keys and the numbers of towgs84, so bare numbers after this key
    // belong to it. Elsewhere they do not: x_0=1,5 is refused because of the '5'.
    const SideDefinition three = Read(M::Geographic, "towgs84=-199.87,74.79,246.62");
    EXPECT_EQ(three.toWgs84.count, 3);
    EXPECT_EQ(three.toWgs84.dz, 246.62);
    // The shift stands in the middle of the token to show where its list ends: after the seventh
    // number, x_0=5 is read as a key again.
    const SideDefinition seven =
        Read(M::TransverseMercator, "lat_0=49,towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489,x_0=5");
    EXPECT_EQ(seven.toWgs84.count, 7);
    EXPECT_EQ(seven.toWgs84.ds, -20.489);
    EXPECT_EQ(seven.parameters.falseEasting, 5);
    // The convention that holds when the token names none.
    EXPECT_EQ(seven.toWgs84.convention, geoconv::RotationConvention::PositionVector);
    // The convention comes before the shift it applies to, so the reader must not need towgs84
    // first.
    const SideDefinition frame = Read(M::Geographic, "convention=coordinate_frame,towgs84=1,2,3,0.1,0.2,0.3,4");
    EXPECT_EQ(frame.toWgs84.convention, geoconv::RotationConvention::CoordinateFrame);
    // The rotation keeps the sign written in the token. It is the convention field that tells how
    // to apply it, so code using rz must look at both.
    EXPECT_EQ(frame.toWgs84.rz, 0.3);
}

TEST(SideToken, KeepsTheEllipsoidAndReplacesTheRest)
{
    SideDefinition side;
    std::string message;
    // The ellipsoid is read first, as the reads below must leave it alone although it shares the
    // parameters struct with the values they replace. Resetting that whole struct would lose a.
    ASSERT_TRUE(CSideToken::ReadEllipsoid("bessel", side, message)) << message;
    // Sets a value in each group that the next read must put back to its default: parameter, unit,
    // meridian and axis.
    ASSERT_TRUE(CSideToken::ReadParameters(M::TransverseMercator, "lat_0=1,units=km,pm=ferro,axis=neu", side, message));
    ASSERT_TRUE(CSideToken::ReadParameters(M::CassiniSoldner, "lon_0=3", side, message)) << message;
    EXPECT_EQ(side.ellipsoidName, "bessel");
    EXPECT_EQ(side.parameters.a, 6377397.155);
    EXPECT_EQ(side.parameters.latitudeOfOrigin, 0);  // the earlier token's values are gone
    EXPECT_EQ(side.metresPerUnit, 1);
    EXPECT_EQ(side.primeMeridian, 0);
    EXPECT_EQ(side.axis, "enu");
}

// Every method's canonical token reads back to the same side, and writes the same again.
TEST(SideToken, CanonicalTokensReadBackToTheSameSide)
{
    // The canonical token writes the method's parameters in a fixed order with the defaults filled
    // in, then whatever differs from the default among unit, meridian, axis and shift. So axis=wsu
    // vanishes for the south-orientated method but axis=enu stays, and an omitted gamma is written
    // equal to alpha. Angles come out in decimal degrees: 2d20'14.025" is 2 + 20/60 + 14.025/3600
    // = 2.337229166666667.
    const struct {
        M method;
        const char* token;
        const char* written;  // nullptr: the token is canonical already
    } cases[] = {
        {M::Geographic, "", nullptr},
        {M::Geographic, "units=grad,pm=paris,axis=neu,towgs84=1,2,3", nullptr},
        {M::TransverseMercator, "lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000,units=ft", nullptr},
        {M::TransverseMercatorSouthOrientated, "lon_0=29,axis=wsu", "lat_0=0,lon_0=29,k_0=1,x_0=0,y_0=0"},
        {M::TransverseMercatorSouthOrientated, "lon_0=29,axis=enu", "lat_0=0,lon_0=29,k_0=1,x_0=0,y_0=0,axis=enu"},
        {M::CassiniSoldner,
         "lat_0=10.4416666666667,lon_0=-61.3333333333333,x_0=86501.46392052,y_0=65379.0134283,"
         "units=EPSG:9039",
         nullptr},
        {M::LambertConicConformal1SP, "lat_0=46.8,lon_0=0,k_0=0.99987742,x_0=600000,y_0=2200000,pm=paris", nullptr},
        {M::LambertConicConformal2SP, "lat_0=46.5,lon_0=3,lat_1=49,lat_2=44,x_0=700000,y_0=6600000", nullptr},
        {M::LambertConicConformalWestOrientated, "lat_0=40,k_0=0.9999,axis=wnu",
         "lat_0=40,lon_0=0,k_0=0.9999,x_0=0,y_0=0"},
        {M::AlbersEqualArea, "lat_0=23,lon_0=-96,lat_1=29.5,lat_2=45.5,x_0=0,y_0=0", nullptr},
        {M::MercatorVariantA, "lon_0=110,k_0=0.997,x_0=3900000,y_0=900000", nullptr},
        {M::MercatorVariantB, "lon_0=51,lat_ts=42,x_0=0,y_0=0", nullptr},
        {M::PopularVisualisationPseudoMercator, "lon_0=0,x_0=0,y_0=0", nullptr},
        {M::LambertAzimuthalEqualArea, "lat_0=52,lon_0=10,x_0=4321000,y_0=3210000", nullptr},
        {M::ObliqueStereographic, "lat_0=52.1561605555556,lon_0=5.38763888888889,k_0=0.9999079,x_0=155000,y_0=463000",
         nullptr},
        {M::PolarStereographicVariantA, "lat_0=90,lon_0=0,k_0=0.994,x_0=2000000,y_0=2000000", nullptr},
        {M::PolarStereographicVariantB, "lat_ts=-71,lon_0=0,x_0=0,y_0=0", nullptr},
        {M::PolarStereographicVariantC, "lat_ts=-67,lon_0=140,x_0=300000,y_0=200000", nullptr},
        {M::HotineObliqueMercatorVariantA,
         "lat_0=45.3091666666667,lonc=-86,alpha=337.25556,gamma=337.25556,"
         "k_0=0.9996,x_0=2546731.496,y_0=-4354009.816",
         nullptr},
        {M::HotineObliqueMercatorVariantB, "lat_0=4,lonc=102.25,alpha=323.025796466667,k_0=0.99984,x_0=804671",
         "lat_0=4,lonc=102.25,alpha=323.025796466667,gamma=323.025796466667,k_0=0.99984,x_0=804671,y_0=0"},
        {M::Krovak, "lon_0=42.5,pm=ferro,axis=swu",
         "lat_0=49.5,lon_0=42.5,alpha=30.28813975277778,lat_ts=78.5,k_0=0.9999,x_0=0,y_0=0,pm=ferro"},
        {M::KrovakNorthOrientated,
         "x_0=-5,y_0=-6,convention=coordinate_frame,towgs84=570.8,85.7,462.8,4.998,1.587,"
         "5.261,3.56",
         "lat_0=49.5,lon_0=24.83333333333333,alpha=30.28813975277778,lat_ts=78.5,k_0=0.9999,x_0=-5,y_0=-6,"
         "convention=coordinate_frame,towgs84=570.8,85.7,462.8,4.998,1.587,5.261,3.56"},
        {M::TransverseMercator, "to_meter=0.3047972654,pm=-3.5",
         "lat_0=0,lon_0=0,k_0=1,x_0=0,y_0=0,to_meter=0.3047972654,"
         "pm=-3.5"},
        {M::TransverseMercator, "lat_0=49d30'N,lon_0=2d20'14.025\"E",
         "lat_0=49.5,lon_0=2.337229166666667,k_0=1,x_0=0,y_0=0"},
    };
    for (const auto& c : cases) {
        SideDefinition side;
        std::string message;
        ASSERT_TRUE(CSideToken::ReadParameters(c.method, c.token, side, message)) << c.token << ": " << message;
        const std::string written = CSideToken::WriteParameters(side);
        EXPECT_EQ(written, c.written != nullptr ? c.written : c.token);
        // A fresh side, so a key missing from the written token shows up as a default and is not
        // hidden by the first read. The method is passed again because the token does not carry
        // it.
        SideDefinition back;
        ASSERT_TRUE(CSideToken::ReadParameters(c.method, written, back, message)) << written << ": " << message;
        // Writing a second time must change nothing. This also covers, as text, the fields that
        // are not compared one by one below.
        EXPECT_EQ(CSideToken::WriteParameters(back), written);
        // Exact comparison in radians: an angle goes from radians to decimal degrees and back, and
        // the digits written must be enough to give the same double.
        EXPECT_EQ(back.parameters.latitudeOfOrigin, side.parameters.latitudeOfOrigin) << written;
        EXPECT_EQ(back.parameters.centralMeridian, side.parameters.centralMeridian) << written;
        EXPECT_EQ(back.parameters.azimuth, side.parameters.azimuth) << written;
        EXPECT_EQ(back.primeMeridian, side.primeMeridian) << written;
        EXPECT_EQ(back.metresPerUnit, side.metresPerUnit) << written;
        EXPECT_EQ(back.toWgs84.convention, side.toWgs84.convention) << written;
        EXPECT_EQ(back.toWgs84.rz, side.toWgs84.rz) << written;
    }
}

TEST(SideToken, RefusalsNameTheKeyAndTheValue)
{
    // Each message is a fragment to be found in the full text, so it may stop early. Keys are
    // checked against the method, so x_0 is fine for Transverse Mercator but not for Geographic.
    // Keys without a usable default, such as lat_2, lat_ts or alpha, must be given. Some values
    // are refused for their geometry: at lat_ts=90 the Mercator scale would fall to cos 90 = 0.
    // The last row casts a number to the enum to reach the refusal of an unknown method.
    const struct {
        M method;
        const char* token;
        const char* message;
    } cases[] = {
        {M::TransverseMercator, "lat_0=49,foo=1", "Transverse Mercator: the key foo is not served"},
        {M::TransverseMercator, "lat_1=49", "Transverse Mercator: the key lat_1 is not served"},
        {M::MercatorVariantA, "lat_0=10", "Mercator (variant A): the key lat_0 is not served"},
        {M::Geographic, "x_0=1", "Geographic: the key x_0 is not served"},
        {M::Geographic, "to_meter=1", "Geographic: the key to_meter is not served"},
        {M::TransverseMercator, "lat_0=1,lat_0=2", "the key lat_0 is given twice"},
        {M::TransverseMercator, "lat_0", "'lat_0' is not key=value"},
        {M::TransverseMercator, "lat_0=", "'lat_0=' is not key=value"},
        {M::TransverseMercator, "lat_0=1,,lon_0=2", "'' is not key=value"},
        {M::TransverseMercator, "lat_0=abc", "'lat_0=abc' is not an angle"},
        {M::TransverseMercator, "lat_0=95", "'lat_0=95' is not a latitude"},
        {M::TransverseMercator, "x_0=1,5", "'5' is not key=value"},
        {M::TransverseMercator, "x_0=nan", "'x_0=nan' is not a number"},
        {M::TransverseMercator, "k_0=0", "'k_0=0' is not above 0"},
        {M::TransverseMercator, "units=furlong", "'units=furlong' is not a linear unit"},
        {M::TransverseMercator, "units=EPSG:9999", "'units=EPSG:9999' is not the EPSG code of a linear unit"},
        {M::TransverseMercator, "units=EPSG:x", "'units=EPSG:x' is not the EPSG code"},
        {M::TransverseMercator, "units=m,to_meter=1", "units and to_meter are both given"},
        {M::TransverseMercator, "to_meter=-1", "'to_meter=-1' is not a factor above 0"},
        {M::Geographic, "units=m", "'units=m' is not an angular unit (degree, grad, radian)"},
        {M::Geographic, "pm=atlantis", "'pm=atlantis' is neither a prime meridian of the catalog nor an angle"},
        {M::Geographic, "axis=nnu", "'axis=nnu' is not three letters"},
        {M::Geographic, "towgs84=1,2", "'towgs84=1,2' is not 3 or 7 numbers"},
        {M::Geographic, "towgs84=1,2,3,4", "'towgs84=1,2,3,4' is not 3 or 7 numbers"},
        {M::Geographic, "convention=coordinate_frame", "convention needs towgs84"},
        {M::Geographic, "convention=frame,towgs84=1,2,3", "'convention=frame' is neither position_vector nor"},
        {M::LambertConicConformal2SP, "lat_1=40", "the key lat_2 is needed"},
        {M::AlbersEqualArea, "lat_2=40", "the key lat_1 is needed"},
        {M::MercatorVariantB, "lon_0=3", "the key lat_ts is needed"},
        {M::MercatorVariantB, "lat_ts=90", "'lat_ts=90' is a pole: no Mercator"},
        {M::PolarStereographicVariantA, "lon_0=3", "the key lat_0 is needed"},
        {M::PolarStereographicVariantA, "lat_0=60", "'lat_0=60' is not a pole (90 or -90)"},
        {M::PolarStereographicVariantB, "lat_ts=0", "'lat_ts=0' is on neither hemisphere"},
        {M::HotineObliqueMercatorVariantB, "lat_0=4", "the key alpha is needed"},
        {static_cast<M>(4), "", "the method 4 is not a method of the library"},
    };
    for (const auto& c : cases) {
        SideDefinition side;
        // A marker unlike the default axes seen in these tests, so that a reset to defaults would
        // be noticed as well as a partly applied token.
        side.axis = "neu";
        std::string message;
        EXPECT_FALSE(CSideToken::ReadParameters(c.method, c.token, side, message)) << c.token;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.token << "\n  message: " << message;
        // A refused token must leave the side as it was. The reader therefore may not store values
        // key by key before the whole token has passed.
        EXPECT_EQ(side.axis, "neu") << "a refused token changed the side: " << c.token;
    }
}

TEST(SideToken, EllipsoidTokens)
{
    // These tokens separate their parts with semicolons, in either order, and spaces around a name
    // are dropped. The shape is kept as flattening: 1 / rf, or (a - b) / a, which for clrk66 is
    // 21622.6 / 6378206.4, about 0.00339. A sphere has f = 0 and is written as R=, since its rf
    // would be a division by zero. A null written means the text is not checked, only that it
    // reads back.
    const struct {
        const char* token;
        double a;
        double f;
        const char* name;
        const char* written;
    } cases[] = {
        {"GRS80", 6378137, 1 / 298.257222101, "GRS80", "GRS80"},
        {"clrk66", 6378206.4, (6378206.4 - 6356583.8) / 6378206.4, "clrk66", "clrk66"},
        {"a=6378137;rf=298.257222101", 6378137, 1 / 298.257222101, "", "a=6378137;rf=298.257222101"},
        {"rf=298.3;a=6378245", 6378245, 1 / 298.3, "", "a=6378245;rf=298.3"},
        {"a=6378206.4;b=6356583.8", 6378206.4, (6378206.4 - 6356583.8) / 6378206.4, "", nullptr},
        {"a=6378137;f=0.0033528106647474805", 6378137, 0.0033528106647474805, "", nullptr},
        {"R=6371000", 6371000, 0, "", "R=6371000"},
        {" WGS84 ", 6378137, 1 / 298.257223563, "WGS84", "WGS84"},
    };
    for (const auto& c : cases) {
        SideDefinition side;
        // Planted so that the check below can see it cleared: naming a new ellipsoid drops the
        // datum name the side had.
        side.datumName = "OSGB36";
        std::string message;
        ASSERT_TRUE(CSideToken::ReadEllipsoid(c.token, side, message)) << c.token << ": " << message;
        EXPECT_EQ(side.parameters.a, c.a) << c.token;
        // Exact, so the order of operations counts: 1 - b / a could differ from (a - b) / a in the
        // last bit.
        EXPECT_EQ(side.parameters.f, c.f) << c.token;
        EXPECT_EQ(side.ellipsoidName, c.name) << c.token;
        EXPECT_EQ(side.datumName, "") << c.token;
        const std::string written = CSideToken::WriteEllipsoid(side);
        if (c.written != nullptr) {
            EXPECT_EQ(written, c.written) << c.token;
        }
        // Done for the rows without an expected text too, so a shape given by b= or f= must also
        // be written with enough digits to give the same a and f.
        SideDefinition back;
        ASSERT_TRUE(CSideToken::ReadEllipsoid(written, back, message)) << written << ": " << message;
        EXPECT_EQ(back.parameters.a, side.parameters.a) << written;
        EXPECT_EQ(back.parameters.f, side.parameters.f) << written;
    }
    // Size and shape must be given exactly once: a alone is too little, rf with b too much, and a
    // repeated a= is refused even with the same number. A b above a would make the flattening
    // negative. With a=6.4e120 and b=6378 the ratio b / a is far below the precision of a double,
    // so (a - b) / a rounds to 1, which f= and rf= refuse as well.
    const struct {
        const char* token;
        const char* message;
    } refusals[] = {
        {"grs80", "the ellipsoid 'grs80' is not in the catalog"},
        {"", "the ellipsoid '' is not in the catalog"},
        {"a=6378137", "give a= with one of rf=, b= or f= (or R= for a sphere)"},
        {"a=6378137;rf=298;b=6356000", "give a= with one of rf=, b= or f="},
        {"rf=298.257", "give a= with one of rf=, b= or f="},
        {"R=6371000;a=6371000", "R= gives a sphere alone"},
        {"R=0", "R is not above 0"},
        {"a=-1;rf=298", "a is not above 0"},
        {"a=6378137;rf=1", "rf is not above 1"},
        {"a=6378137;b=6400000", "b is not above 0 and at most a"},
        {"a=6.4e120;b=6378", "b is not above 0 and at most a (and not so small that the flattening is 1)"},
        {"a=6378137;f=1", "f is not from 0 up to 1"},
        {"a=6378137;rf=x", "'rf=x' is not one of a=, b=, rf=, f= or R= with a number, each once"},
        {"a=6378137;a=6378137", "'a=6378137' is not one of a="},
        {"a=6378137;e=0.08", "'e=0.08' is not one of a="},
        {"a=6378137;;rf=298", "'' is not one of a="},
    };
    for (const auto& c : refusals) {
        SideDefinition side;
        std::string message;
        EXPECT_FALSE(CSideToken::ReadEllipsoid(c.token, side, message)) << c.token;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.token << "\n  message: " << message;
        // The untouched value is taken from a default MethodParameters, so the check holds
        // whatever that default is. It shows that a refused number, such as the -1 of a=-1, never
        // reaches the side.
        EXPECT_EQ(side.parameters.a, geoconv::MethodParameters().a) << c.token;
    }
}

}  // namespace
