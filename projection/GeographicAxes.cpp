// SPDX-License-Identifier: MIT
// The geographic values of a side: its order, unit and directions, as the point
// pipeline and the defined route read them.
#include <geoconv/projection/GeographicAxes.h>

#include "projection/detail/DefinedSideBuilder.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/SideDefinition.h>
#include <geoconv/projection/SideToken.h>
#include <geoconv/textutil/AngleFormat.h>

// Works out how a side lays out its latitude and longitude, then converts between plain degrees
// and those two values. Of fills a local object from the unit code and axis order, lets a LongLat
// definition override them, and copies it out only on success. ToValues and FromValues then use
// the stored order, signs and unit as mirror images, each passing through ToUnit or FromUnit.
bool CGeographicAxes::Of(const CProjectionParameter& side, CGeographicAxes& axes, std::string& message)
{
    using Side = CProjectionParameter;
    CGeographicAxes found;
    found.m_nUnit = side.m_nUnit;
    found.m_bLatitudeFirst = !Side::IsEastFirst(side.m_nAxisOrder);
    if (Side::IsDefinedType(side.m_nProjectionType)) {
        if (side.m_nProjectionType != Side::typeLongLat) {
            message = std::string("the side takes plane coordinates (") + Side::TypeName(side.m_nProjectionType) + ")";
            return false;
        }
        // As the defined route reads the definition: its axis key decides the order
        // and directions, its units key the unit, in place of the axis,unit token.
        const std::string text = side.m_strDefinition.str() == "-" ? std::string() : side.m_strDefinition.str();
        geoconv::SideDefinition definition;
        if (!CSideToken::ReadParameters(geoconv::ProjectionMethod::Geographic, text, definition, message)) return false;
        const geoconv::detail::DefinedAxes defined = geoconv::detail::AxesOfDefinition(side, text, definition);
        found.m_bLatitudeFirst = !defined.eastFirst;
        found.m_bNegateNorth = defined.negateNorth;
        found.m_bNegateEast = defined.negateEast;
        found.m_dRadiansPerUnit = defined.radiansPerUnit;
        // The product with kRho, degrees per radian, turns the definition's radians into the
        // degrees kept here.
        found.m_dPrimeMeridian = definition.primeMeridian * geoconv::kRho;
    }
    // This test must follow the definition: a units key there makes the factor nonzero, and the
    // plane unit code then no longer matters.
    if (found.m_dRadiansPerUnit == 0 && Side::IsPlaneUnit(side.m_nUnit)) {
        message = "the side takes plane coordinates (its unit is "
                  + std::string(side.m_nUnit == Side::unitMetres ? "metres" : "kilometres") + ")";
        return false;
    }
    axes = found;
    return true;
}

double CGeographicAxes::ToUnit(double degrees) const
{
    // A units key wins over the unit code. With grads, pi/200 radians each, 90 degrees becomes
    // 1.5708 radians and then 100.
    if (m_dRadiansPerUnit != 0) return degrees / geoconv::kRho / m_dRadiansPerUnit;
    switch (m_nUnit) {
    case CProjectionParameter::unitPackedDMS: return DegreeToDMS(degrees);
    case CProjectionParameter::unitDegrees: return degrees;
    default: return degrees / geoconv::kRho;  // radians
    }
}

double CGeographicAxes::FromUnit(double value) const
{
    if (m_dRadiansPerUnit != 0) return value * m_dRadiansPerUnit * geoconv::kRho;
    switch (m_nUnit) {
    case CProjectionParameter::unitPackedDMS: return DMSToDegree(value);
    case CProjectionParameter::unitDegrees: return value;
    default: return value * geoconv::kRho;
    }
}

void CGeographicAxes::ToValues(double latitude, double longitude, double* values) const
{
    // Signs are turned while the angles are still degrees, before any packing into DMS. With
    // south-pointing latitudes, -30 is stored as 30.
    const double north = ToUnit(m_bNegateNorth ? -latitude : latitude);
    const double east = ToUnit(m_bNegateEast ? -longitude : longitude);
    values[0] = m_bLatitudeFirst ? north : east;
    values[1] = m_bLatitudeFirst ? east : north;
}

void CGeographicAxes::FromValues(const double* values, double& latitude, double& longitude) const
{
    // The indices undo the order ToValues wrote: east first, the values 117, 36 give north 36 and
    // east 117.
    const double north = FromUnit(values[m_bLatitudeFirst ? 0 : 1]);
    const double east = FromUnit(values[m_bLatitudeFirst ? 1 : 0]);
    latitude = m_bNegateNorth ? -north : north;
    longitude = m_bNegateEast ? -east : east;
}
