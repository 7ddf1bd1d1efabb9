// SPDX-License-Identifier: MIT
// SideDefinition: one side of a conversion as a PROJ string or a parameter token
// describes it: the EPSG projection method (or geographic longitude and latitude), its
// defining parameters with the ellipsoid, the prime meridian, the units, the axis order
// and directions, and a datum shift to WGS 84. Angles in radians, lengths in metres,
// whatever unit the user wrote them in (CProjStringReader and CSideToken convert).
//
// A description only: nothing here computes a coordinate. The methods' kernels take
// `parameters`; the caller applies the prime meridian, the units, the axes and the shift
// around them.
#pragma once

#include <geoconv/geodesy/MethodParameters.h>
#include <geoconv/platform/Export.h>

#include <cstdint>
#include <string>

namespace geoconv {

// The projection methods by their EPSG method codes; Geographic (0) is longitude and
// latitude on the ellipsoid, no projection and no EPSG method code.
enum class ProjectionMethod : std::int32_t {
    Geographic = 0,
    TransverseMercator = 9807,
    TransverseMercatorSouthOrientated = 9808,
    CassiniSoldner = 9806,
    HyperbolicCassiniSoldner = 9833,
    LambertConicConformal1SP = 9801,
    LambertConicConformal2SP = 9802,
    LambertConicConformalWestOrientated = 9826,
    AlbersEqualArea = 9822,
    MercatorVariantA = 9804,
    MercatorVariantB = 9805,
    PopularVisualisationPseudoMercator = 1024,
    LambertAzimuthalEqualArea = 9820,
    ObliqueStereographic = 9809,
    PolarStereographicVariantA = 9810,
    PolarStereographicVariantB = 9829,
    PolarStereographicVariantC = 9830,
    HotineObliqueMercatorVariantA = 9812,
    HotineObliqueMercatorVariantB = 9815,
    Krovak = 9819,
    KrovakNorthOrientated = 1041,
};

// The convention of the rotations of a seven-parameter shift: PROJ's +towgs84 and
// EPSG method 1033 take position vector; EPSG method 1032 (coordinate frame) has the
// rotations' signs reversed.
enum class RotationConvention : std::int32_t { PositionVector, CoordinateFrame };

// A datum shift from the side's geodetic datum to WGS 84.
struct DatumShiftToWgs84 {
    // 0: none given (the side's datum is taken as it is); 3: translations only; 7: a
    // Helmert transformation, as PROJ's +towgs84 counts its values.
    std::int32_t count = 0;
    double dx = 0, dy = 0, dz = 0;  // translations, metres
    double rx = 0, ry = 0, rz = 0;  // rotations, arc-seconds
    double ds = 0;                  // scale difference, parts per million
    RotationConvention convention = RotationConvention::PositionVector;
    // PROJ's "+nadgrids=@null": the side's latitudes and longitudes are WGS 84's as they
    // are (no geocentric step); count is then 0.
    bool nullGrid = false;
};

struct SideDefinition {
    ProjectionMethod method = ProjectionMethod::Geographic;
    // The method's parameters with the ellipsoid (parameters.a, parameters.f): angles
    // in radians, lengths in metres; longitudes from the side's prime meridian.
    MethodParameters parameters;
    // The catalog name of the ellipsoid when it was given by name ("GRS80", directly or
    // through a datum); empty when given by its values.
    std::string ellipsoidName;
    // The datum name when one was given ("WGS84", "OSGB36"); empty otherwise. Its shift
    // is in toWgs84.
    std::string datumName;
    // The prime meridian: radians east of Greenwich, and its catalog name (empty when
    // given as a number).
    double primeMeridian = 0;
    std::string primeMeridianName = "greenwich";
    // The linear unit of a projected side's coordinates: metres per unit and the name
    // ("m", "us-ft", "Clarke's foot"; empty when given as a factor).
    double metresPerUnit = 1;
    std::string linearUnitName = "m";
    // The angular unit of a geographic side's coordinates: radians per unit and its name
    // ("degree", "grad", "radian").
    double radiansPerUnit = 0.017453292519943295;
    std::string angularUnitName = "degree";
    // The order and directions of the coordinates as stored, as PROJ's +axis: three
    // letters, one each of e or w, n or s, u or d, in any order ("enu", "neu", "wsu").
    // A letter w or s stores the negated east or north value; the south- and
    // west-orientated methods (9808, 9819, 9826) give west and south values themselves
    // and have "wsu", "swu" and "wnu" as their natural axes.
    std::string axis = "enu";
    DatumShiftToWgs84 toWgs84;
    // Heights above the ellipsoid (true for every side of a PROJ string), not above a
    // geoid.
    bool ellipsoidalHeights = true;

    bool IsGeographic() const { return method == ProjectionMethod::Geographic; }
};

// The method's name as the EPSG Dataset writes it ("Transverse Mercator",
// "Geographic" for longitude and latitude); nullptr for a value not named above.
GEOCONV_API const char* ProjectionMethodName(ProjectionMethod method);

// The axes a method's own values run along, as SideDefinition::axis writes them: "wsu"
// for 9808, "swu" for 9819, "wnu" for 9826, "enu" for every other method.
GEOCONV_API const char* NaturalAxis(ProjectionMethod method);

// The method of an EPSG method code (0 for Geographic): true and method stored, else
// false and method untouched.
GEOCONV_API bool ProjectionMethodOfCode(std::int32_t code, ProjectionMethod& method);

}  // namespace geoconv
