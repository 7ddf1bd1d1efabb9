// SPDX-License-Identifier: MIT
// Internal to the projection engine: the projection kind "Gauss", Gauss-Krueger with
// 6- or 3-degree zones (or a custom central meridian) and scale factor 1 on the central
// meridian, over the Gauss-Krueger kernel (with flag bit 3 the accurate transverse
// Mercator in its place, the same radians and metres about the central meridian) and the
// plane rules of projection/detail/PlaneRuleKernel.h. A kind of the registry
// (KindRegistry.h): its type code and names, the defaults its name selects, its zone
// numbers, its parameter token and archive items, its part of the compiled side, its
// plane stages over lanes, its side check and its explanation; UTM takes them from here
// with its own scale factor and zone numbers.
#pragma once

#include "projection/detail/CompiledSide.h"
#include "projection/detail/PlaneRuleKernel.h"
#include "projection/kinds/KindText.h"

#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ArgvReading.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

struct GaussKind {
    static constexpr std::int32_t kType = CProjectionParameter::typeGauss;
    static constexpr const char* kNames[] = {"Gauss"};
    static constexpr detail::PlaneKind kPlane = detail::PlaneKind::Gauss;
    // The Gauss numbers themselves; 3-degree zone 0 about the Greenwich meridian.
    static constexpr detail::ZoneNumbering kZones = {"Gauss", 0, 0, 0};
    static constexpr const char* kSummary = "Gauss-Krueger (transverse Mercator)";
    static constexpr bool kShowsScale = true;  // the explanation names the scale factor

    // What selecting the kind by its name sets (and loading a side of it from an archive).
    static inline void TakeDefaults(CProjectionParameter& side)
    {
        side.m_dScaleFactor = CProjectionParameter::kGaussScaleFactor;
    }

    // The scale factor on the central meridian.
    static GEOCONV_LANE_INLINE double ScaleOf(const CProjectionParameter&)
    {
        return CProjectionParameter::kGaussScaleFactor;
    }

    // The kind's part of a compiled side (c.custom and the plane unit already set), for a
    // kind of the Gauss stages with scale factor k and zone numbers zones.
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c, double k,
                                            const detail::ZoneNumbering& zones)
    {
        c.zoneShift6 = zones.shift6;
        c.zoneShift3 = zones.shift3;
        c.k = k;
        c.divideByK = c.k != 1;
        c.accurate = (side.m_nFlags & CProjectionParameter::flagAccurate) != 0;
        if (c.custom) c.meridian = DMSToDegree(side.m_dCustomCenterLongitude) / geoconv::kRho;
        if (c.plane) c.kind = detail::PlaneKind::Gauss;
    }
    static GEOCONV_LANE_INLINE void Compile(const CProjectionParameter& side, detail::CompiledSide& c)
    {
        Compile(side, c, ScaleOf(side), kZones);
    }

    // The parameter token "width,zone,meridian,flags" (zone -1 or AUTO: automatic; the
    // custom central meridian in packed DMS): as SetArgv reads it (three values set flag
    // bit 0, four give the flags) and GetArgv writes it.
    static inline void ReadParameters(CProjectionParameter& side, std::string_view token)
    {
        using Side = CProjectionParameter;
        const std::string parameters = Side::ZoneTokenAsRead(token);
        std::uint32_t flags = side.m_nFlags;
        const int read = CommaList(parameters)
                             .Int(side.m_nZoneWidth)
                             .Int(side.m_nZone)
                             .Double(side.m_dCustomCenterLongitude)
                             .UInt(flags)
                             .Count();
        if (read == 3) side.m_nFlags |= Side::flagCustomCenterLongitude;
        if (read == 4) side.m_nFlags = flags;
    }
    static inline CString ParametersText(const CProjectionParameter& side)
    {
        CString parameters;
        if (side.m_nFlags & CProjectionParameter::flagCustomCenterLongitude)
            parameters.Format("%d,%d,%s,%u", side.m_nZoneWidth, side.m_nZone,
                              KindNumber(side.m_dCustomCenterLongitude, kArgvDecimals).c_str(), side.m_nFlags);
        else
            parameters.Format("%d,%d,0,%u", side.m_nZoneWidth, side.m_nZone, side.m_nFlags);
        return parameters;
    }

    // The archive form after the side's common items: the flags, zone width, zone and
    // custom central meridian. Archives of host format version
    // kLastVersionWithMeridianSwitch and older hold a custom-meridian switch, the zone
    // width, the zone, and the meridian only when the switch is set.
    static constexpr short kLastVersionWithMeridianSwitch = 2009;
    static inline void StoreParameters(CArchive& ar, const CProjectionParameter& side)
    {
        ar << side.m_nFlags << side.m_nZoneWidth << side.m_nZone << side.m_dCustomCenterLongitude;
    }
    static inline void LoadParameters(CArchive& ar, CProjectionParameter& side, short version)
    {
        if (version > kLastVersionWithMeridianSwitch) {
            ar >> side.m_nFlags >> side.m_nZoneWidth >> side.m_nZone >> side.m_dCustomCenterLongitude;
            return;
        }
        std::int32_t customMeridian = 0;
        ar >> customMeridian >> side.m_nZoneWidth >> side.m_nZone;
        if (customMeridian == 0) {
            side.EnableCustomCenterLongitude(0);
        } else {
            ar >> side.m_dCustomCenterLongitude;
            side.EnableCustomCenterLongitude(1);
        }
    }

    // The side's fixed central meridian in degrees (CProjectionParameter::
    // GetCentralMeridian): the custom one, or that of its zone; false for an automatic
    // zone or a width without zones.
    static inline bool CentralMeridian(const CProjectionParameter& side, double& degrees)
    {
        if (side.m_nFlags & CProjectionParameter::flagCustomCenterLongitude) {
            degrees = DMSToDegree(side.m_dCustomCenterLongitude);
            return true;
        }
        return side.m_nZone >= 0
               && CProjectionParameter::ZoneCentralMeridian(side.m_nProjectionType, side.m_nZoneWidth, side.m_nZone,
                                                            degrees);
    }

    // Why the kernels cannot serve a plane side of a Gauss kind with zone numbers zones
    // (input: plane to geodetic), empty when they can (CSideCheck::Side).
    static inline std::string CheckPlaneSide(const CProjectionParameter& side, bool input,
                                             const detail::ZoneNumbering& zones)
    {
        using Side = CProjectionParameter;
        if (side.m_nFlags & Side::flagCustomCenterLongitude) {
            if (!std::isfinite(side.m_dCustomCenterLongitude))
                return "the custom central meridian is not a finite number";
            return std::string();
        }
        const int width = side.m_nZoneWidth;
        if (width != Side::zoneWidth6 && width != Side::zoneWidth3)
            return "zone width " + std::to_string(width)
                   + ": the zone rule has central meridians for 6- and 3-degree zones only (or give a"
                     " custom central meridian, flag bit 0)";
        const long long z = side.m_nZone;
        if (z >= 0 && !Side::IsZoneNumber(side.m_nProjectionType, width, z)) {
            const std::string range = width == Side::zoneWidth6 ? "1 to 60" : std::to_string(zones.first3) + " to 120";
            return "zone " + std::to_string(z) + ": " + std::to_string(width) + "-degree " + zones.name
                   + " zones are numbered " + range;
        }
        if (z < 0 && input && !(side.m_nFlags & Side::flagWithZone))
            return "an automatic zone on the input side is read from the east value's zone prefix"
                   " (east / 1000000), which flag bit 1 must give: without it the prefix is not"
                   " removed (give the zone number, or flags 2)";
        return std::string();
    }
    static inline std::string CheckSide(const CProjectionParameter& side, bool input)
    {
        return CheckPlaneSide(side, input, kZones);
    }

    // The rows of the explanation of a side that are the kind's (CArgvExplanation::Row):
    // the zone and the flags; empty for another row.
    static inline std::string ExplainRow(const CProjectionParameter& side, int row)
    {
        if (row == CArgvExplanation::kZone) return ZoneText(side);
        if (row == CArgvExplanation::kFlags) return FlagsText(side);
        return std::string();
    }

    // What the coordinate rules of a plane side do, after its rule codes; scaleShown:
    // the kind's scale factor is named when it is not 1.
    static inline std::string ExplainRules(const CProjectionParameter& side, bool scaleShown = false)
    {
        using Side = CProjectionParameter;
        const int north = side.m_nEarchX;
        const int east = side.m_nEarchY;
        const std::string x = (side.m_nFlags & Side::flagSouth) ? "(x + 10000000)" : "x";
        std::string text = "north X = ";
        text += north == Side::northMirror ? "10000000 - " + x + " (mirrored)" : (x == "x" ? "x" : "x + 10000000");
        text += "; east ";
        const bool prefixIn = side.CarriesZonePrefix(side.m_nEarchY, true);
        const bool prefixOut = side.CarriesZonePrefix(side.m_nEarchY, false);
        std::string zone = "zone x 1000000";
        if (side.m_nZone >= 0)
            zone += " = " + KindNumber(static_cast<double>(side.m_nZone) * Side::kZonePrefixFactor, 0);
        const auto eastText = [&](bool prefix) {
            if (east == Side::eastFalseEasting)
                return prefix ? "Y = y + 500000 + " + zone + " (false easting and zone prefix)"
                              : std::string("Y = y + 500000 (false easting)");
            if (east == Side::eastMirror)
                return prefix ? "Y = 500000 - y + " + zone + " (mirrored, with false easting and zone prefix)"
                              : std::string("Y = 500000 - y (mirrored, with false easting)");
            return std::string("Y = y (no false easting, no zone prefix)");
        };
        if (prefixIn == prefixOut)
            text += eastText(prefixOut);
        else
            text += "as input " + eastText(prefixIn) + ", as output " + eastText(prefixOut);
        const bool accurate = (side.m_nFlags & Side::flagAccurate) != 0;
        text += accurate ? "; x, y: the accurate transverse Mercator's northing and easting from the central meridian"
                         : "; x, y: the Gauss-Krueger northing and easting from the central meridian";
        if (scaleShown && side.m_dScaleFactor != 1) text += " times " + KindNumber(side.m_dScaleFactor, 10);
        return text;
    }

    // The numbers of CArgvExplanation::PlaneNumbers of a plane side, compiled as output
    // under its own rules; false without a fixed central meridian.
    static inline bool PlaneNumbers(const CProjectionParameter& side, const detail::CompiledSide& compiled,
                                    CArgvExplanation::Numbers& numbers)
    {
        using Side = CProjectionParameter;
        if (compiled.custom) {
            numbers.centralMeridian = DMSToDegree(side.m_dCustomCenterLongitude);
        } else {
            if (compiled.zone < 0 || !Side::IsZoneNumber(side.m_nProjectionType, compiled.width, compiled.zone))
                return false;
            ZoneMeridianDegrees(compiled.zoneShift6, compiled.zoneShift3, compiled.width, compiled.zone,
                                numbers.centralMeridian);
            if (compiled.withZone) numbers.zonePrefix = static_cast<double>(compiled.zone) * Side::kZonePrefixFactor;
        }
        numbers.scale = compiled.k;
        const bool falseEasting = compiled.eastRule == Side::eastFalseEasting || compiled.eastRule == Side::eastMirror;
        numbers.falseEasting = falseEasting ? Side::kFalseEasting : 0.0;
        numbers.falseNorthing = compiled.south ? Side::kSouthFalseNorthing : 0.0;
        numbers.northRule = compiled.northRule;
        numbers.eastRule = compiled.eastRule;
        return true;
    }

    // The parameter token (width, zone, custom meridian, flags): what a side without one
    // takes, and what one of fewer fields leaves to the defaults (empty: nothing).
    static constexpr bool kReadsParameterToken = true;
    static constexpr const char* kWithoutParameterToken =
        "no zone token: 6-degree zones, zone automatic, the zone prefix (flags 2)";
    // Its values as CArgvReading checks them, each read as ZoneTokenAsRead gives it.
    static constexpr const char* kParameterTokenName = "the zone token";
    static constexpr ParameterField kParameterFields[] = {{'d', "zone width", -2147483648.0, 2147483647.0},
                                                          {'d', "zone",
                                                           static_cast<double>(CProjectionParameter::kZoneAutomatic),
                                                           static_cast<double>(CArgvReading::kLargestZone)},
                                                          {'f', "central meridian", 0, 0},
                                                          {'d', "flags value", 0, 4294967295.0}};
    static constexpr std::string (*kParameterReadAs)(std::string_view) = &CProjectionParameter::ZoneTokenAsRead;
    static inline std::string ParameterTokenDefaults(const std::string& token)
    {
        const std::size_t fields = FieldCount(token);
        if (fields == 1) return "the zone token gives the width only: zone automatic, the zone prefix (flags 2)";
        if (fields == 2) return "the zone token gives no flags: the zone prefix (flags 2)";
        if (fields == 3) return "the zone token gives no flags: flag bit 0 (custom central meridian) added to flags 2";
        return std::string();
    }

    // Plane input to B and L, and back, about the side's kernels (kernels.GaussInverse,
    // kernels.GaussForward, or with flag bit 3 kernels.AccurateInverse and
    // kernels.AccurateForward: the point pipeline's, or the lanes'). Both kernels take and
    // give B and the longitude difference l in radians, x north from the equator and y
    // east from the central meridian in metres at scale 1.
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Inverse(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        if (side.accurate)
            GaussPlaneToGeodetic(side, north, east,
                                 [&kernels](P& x, P& y) GEOCONV_LANE_LAMBDA_INLINE { kernels.AccurateInverse(x, y); });
        else
            GaussPlaneToGeodetic(side, north, east,
                                 [&kernels](P& x, P& y) GEOCONV_LANE_LAMBDA_INLINE { kernels.GaussInverse(x, y); });
    }
    template <class P, class Kernels>
    static GEOCONV_LANE_INLINE void Forward(const detail::CompiledSide& side, const Kernels& kernels, P& north, P& east)
    {
        if (side.accurate)
            GaussGeodeticToPlane(side, north, east,
                                 [&kernels](P& B, P& l) GEOCONV_LANE_LAMBDA_INLINE { kernels.AccurateForward(B, l); });
        else
            GaussGeodeticToPlane(side, north, east,
                                 [&kernels](P& B, P& l) GEOCONV_LANE_LAMBDA_INLINE { kernels.GaussForward(B, l); });
    }

private:
    static inline std::string ZoneText(const CProjectionParameter& side)
    {
        using Side = CProjectionParameter;
        const std::string width = std::to_string(side.m_nZoneWidth) + "-degree zones";
        if (side.m_nFlags & Side::flagCustomCenterLongitude)
            return "custom central meridian "
                   + KindNumber(DMSToDegree(side.m_dCustomCenterLongitude), kExplainedDecimals)
                   + " degrees (packed DMS " + KindNumber(side.m_dCustomCenterLongitude, kExplainedDecimals)
                   + "); zone and zone width not used";
        double L0 = 0;
        if (!Side::ZoneCentralMeridian(side.m_nProjectionType, side.m_nZoneWidth, side.m_nZone, L0))
            return width + ": the zone rule has no central meridians for this width (geoconv refuses such a plane"
                           " side; the library takes the central meridian 0)";
        if (side.m_nZone < 0)
            return width + ", zone automatic: from the longitude on output, from the east value's zone prefix"
                           " (east / 1000000) on input";
        std::string text = width + ", zone " + std::to_string(side.m_nZone) + ": central meridian "
                           + KindNumber(L0, kExplainedDecimals) + " degrees";
        if (!Side::IsZoneNumber(side.m_nProjectionType, side.m_nZoneWidth, side.m_nZone))
            text += " (no zone of the rule: geoconv refuses such a plane side)";
        return text;
    }

    static inline std::string FlagsText(const CProjectionParameter& side)
    {
        using Side = CProjectionParameter;
        constexpr std::uint32_t kKnownFlags = Side::flagCustomCenterLongitude | Side::flagWithZone | Side::flagSouth
                                              | Side::flagAccurate;
        const std::uint32_t flags = side.m_nFlags;
        const bool custom = (flags & Side::flagCustomCenterLongitude) != 0;
        const int east = side.m_nEarchY;
        std::vector<std::string> parts;
        if (custom) parts.push_back("custom central meridian");
        if (flags & Side::flagWithZone) {
            if (custom)
                parts.push_back("the zone prefix (bit 1) is not applied with a custom central meridian");
            else if (east != Side::eastFalseEasting && east != Side::eastMirror)
                parts.push_back("the zone prefix (bit 1) is not applied with east rule " + std::to_string(east));
            else if (!side.CarriesZonePrefix(east, false))
                parts.push_back(
                    "zone number x 1000000 in front of the east value on input only (read from it); an"
                    " automatic zone of this width forms no zone number, so output carries no prefix");
            else
                parts.push_back("zone number x 1000000 in front of the east value");
        } else {
            parts.push_back("no zone prefix");
        }
        if (flags & Side::flagSouth)
            parts.push_back("southern hemisphere: 10000000 added to the north value (false northing)");
        if (flags & Side::flagAccurate)
            parts.push_back(
                "flag bit 3: the accurate transverse Mercator (Krueger's series to n^6, within 5 nm of the"
                " exact projection to 3,900 km) in place of the Gauss-Krueger series");
        if (flags & ~kKnownFlags) parts.push_back("other bits have no meaning");
        std::string text = std::to_string(flags) + ":";
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : " ") + parts[i];
        return text;
    }
};

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
