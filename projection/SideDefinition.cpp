// SPDX-License-Identifier: MIT
// The names of the projection methods.
#include <geoconv/projection/SideDefinition.h>

namespace geoconv {

namespace {

// Pairs a method with its display name. The rows built from it serve two lookups, from method to
// name and from numeric code to method, so an enumerator without a row has no name and its code is
// refused.
struct MethodName {
    ProjectionMethod method;
    const char* name;
};

const MethodName kMethodNames[] = {
    {ProjectionMethod::Geographic, "Geographic"},
    {ProjectionMethod::TransverseMercator, "Transverse Mercator"},
    {ProjectionMethod::TransverseMercatorSouthOrientated, "Transverse Mercator (South Orientated)"},
    {ProjectionMethod::CassiniSoldner, "Cassini-Soldner"},
    {ProjectionMethod::HyperbolicCassiniSoldner, "Hyperbolic Cassini-Soldner"},
    {ProjectionMethod::LambertConicConformal1SP, "Lambert Conic Conformal (1SP)"},
    {ProjectionMethod::LambertConicConformal2SP, "Lambert Conic Conformal (2SP)"},
    {ProjectionMethod::LambertConicConformalWestOrientated, "Lambert Conic Conformal (West Orientated)"},
    {ProjectionMethod::AlbersEqualArea, "Albers Equal Area"},
    {ProjectionMethod::MercatorVariantA, "Mercator (variant A)"},
    {ProjectionMethod::MercatorVariantB, "Mercator (variant B)"},
    {ProjectionMethod::PopularVisualisationPseudoMercator, "Popular Visualisation Pseudo Mercator"},
    {ProjectionMethod::LambertAzimuthalEqualArea, "Lambert Azimuthal Equal Area"},
    {ProjectionMethod::ObliqueStereographic, "Oblique Stereographic"},
    {ProjectionMethod::PolarStereographicVariantA, "Polar Stereographic (variant A)"},
    {ProjectionMethod::PolarStereographicVariantB, "Polar Stereographic (variant B)"},
    {ProjectionMethod::PolarStereographicVariantC, "Polar Stereographic (variant C)"},
    {ProjectionMethod::HotineObliqueMercatorVariantA, "Hotine Oblique Mercator (variant A)"},
    {ProjectionMethod::HotineObliqueMercatorVariantB, "Hotine Oblique Mercator (variant B)"},
    {ProjectionMethod::Krovak, "Krovak"},
    {ProjectionMethod::KrovakNorthOrientated, "Krovak (North Orientated)"},
};

}  // namespace

// Scans the table from the top, so the first row would win if a method were listed twice. The
// result points to a string literal: it stays valid for the whole run and must not be freed.
const char* ProjectionMethodName(ProjectionMethod method)
{
    for (const MethodName& m : kMethodNames)
        if (m.method == method) return m.name;
    // No row matched; callers must test for null before using the text.
    return nullptr;
}

// One letter per axis, in coordinate order: "swu" puts south first and west second, "wsu" the
// reverse.
const char* NaturalAxis(ProjectionMethod method)
{
    switch (method) {
    case ProjectionMethod::TransverseMercatorSouthOrientated: return "wsu";
    case ProjectionMethod::Krovak: return "swu";
    case ProjectionMethod::LambertConicConformalWestOrientated: return "wnu";
    // Also takes values that have no table row, so unlike the name lookup this never returns null.
    default: return "enu";
    }
}

// Compares as integers, so an unknown code is never cast to the enumeration.
bool ProjectionMethodOfCode(std::int32_t code, ProjectionMethod& method)
{
    for (const MethodName& m : kMethodNames)
        if (static_cast<std::int32_t>(m.method) == code) {
            method = m.method;
            return true;
        }
    // method keeps the caller's value here; only the return value tells failure.
    return false;
}

}  // namespace geoconv
