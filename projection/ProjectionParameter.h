// SPDX-License-Identifier: MIT
// CProjectionParameter: the description of one side of a conversion (ellipsoid name,
// projection type with its zone or cone, unit and axis order of the caller's values,
// flag bits and coordinate rules), its one-line argument string and its archive form.
//
// Argument string: five tokens separated by white space,
//   ellipsoid  type  parameters  axis,unit  northRule,eastRule
// e.g. "China-1980 Gauss 6,-1,0,2 1,1 0,0". A side of a defined kind (the projection
// methods of the EPSG dataset, typeLongLat and above) names its method as the type and
// carries its definition in the parameters token, key=value pairs separated by commas
// ("GRS80 TransverseMercator lat_0=49,lon_0=-2,k_0=0.9996012717,x_0=400000,y_0=-100000
// 1,1 0,0"; docs/projections.md lists the kinds and their keys), and may name its
// ellipsoid by a parameter-file name, a name of the ellipsoid catalog or by value
// ("a=6378137;rf=298.257222101"). The codes of each token are the named
// constants below (ProjectionType, Unit, AxisOrder, Flag, NorthRule, EastRule), the
// one place that says what a code means; the library and the tool both read them here.
#pragma once

#include <geoconv/platform/Archive.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <cstdint>
#include <string>
#include <string_view>

class GEOCONV_API CProjectionParameter {
public:
    // Projection type codes (m_nProjectionType) and the names SetPrjectionType takes.
    enum ProjectionType : std::int32_t {
        typeGauss = 0,     // "Gauss": Gauss-Krueger, scale factor 1
        typeUTM = 1,       // "UTM": Gauss-Krueger, scale factor 0.9996
        typeLambert = 2,   // "Taper" or "Lambert": Lambert conformal conic
        typeMercator = 3,  // "Mercator": no kernel, plane values pass unchanged
        typeAlbers = 4,    // "Albers": likewise
        // Defined kinds: a side whose parameters token holds its definition
        // (m_strDefinition), with the EPSG method each one follows.
        typeLongLat = 16,                  // "LongLat": geographic coordinates, no projection
        typeTransverseMercator = 17,       // "TransverseMercator", EPSG method 9807
        typeTransverseMercatorSouth = 18,  // "TransverseMercatorSouth", 9808 (south orientated)
        typeCassiniSoldner = 19,           // "CassiniSoldner", 9806
        typeLambertConic1SP = 20,          // "LambertConic1SP", 9801
        typeLambertConic2SP = 21,          // "LambertConic2SP", 9802
        typeLambertConicWest = 22,         // "LambertConicWest", 9826 (west orientated)
        typeAlbersEqualArea = 23,          // "AlbersEqualArea", 9822
        typeMercatorA = 24,                // "MercatorA", 9804
        typeMercatorB = 25,                // "MercatorB", 9805
        typePseudoMercator = 26,           // "PseudoMercator", 1024
        typeLambertAzimuthal = 27,         // "LambertAzimuthal", 9820 (equal area)
        typeObliqueStereographic = 28,     // "ObliqueStereographic", 9809
        typePolarStereographicA = 29,      // "PolarStereographicA", 9810
        typePolarStereographicB = 30,      // "PolarStereographicB", 9829
        typePolarStereographicC = 31,      // "PolarStereographicC", 9830
        typeHotineA = 32,                  // "HotineA", 9812 (Hotine oblique Mercator, variant A)
        typeHotineB = 33,                  // "HotineB", 9815
        typeKrovak = 34,                   // "Krovak", 9819
        typeKrovakNorth = 35,              // "KrovakNorth", 1041 (north orientated)
        typeCassiniHyperbolic = 36,        // "CassiniHyperbolic", 9833
        typeDefinedLast = typeCassiniHyperbolic,
    };
    // Unit codes (m_nUnit) of the caller's two values. Metres and kilometres are plane
    // coordinates, the others geodetic; any code but 0 to 3 means radians.
    enum Unit : std::int32_t {
        unitPackedDMS = 0,  // degrees*10000 + minutes*100 + seconds
        unitMetres = 1,
        unitDegrees = 2,  // decimal degrees
        unitKilometres = 3,
        unitRadians = 4,  // and every other code
    };
    // Axis order codes (m_nAxisOrder): 0 and 1 give the east value (Y, or longitude L)
    // first, 2 and every other code the north value (X, or latitude B) first.
    enum AxisOrder : std::int32_t { axisEastFirst = 1, axisNorthFirst = 2 };
    // The zone rule. Zone widths (m_nZoneWidth) in degrees: Gauss zone z of width 6 has
    // the central meridian 6z - 3 degrees (zones 1 to 60 from Greenwich eastward), of
    // width 3 the meridian 3z (zones 0 to 120); UTM numbers run from 180 degrees west,
    // UTM zone z being Gauss zone z - shift above the shift and z + shift otherwise (shift
    // 30 for width 6, 60 for width 3; zones 1 to 60 and 1 to 120). Other widths have no
    // zone meridians. A negative zone number (m_nZone) is automatic.
    enum ZoneWidth : std::int32_t { zoneWidth6 = 6, zoneWidth3 = 3 };
    static constexpr std::int32_t kZoneAutomatic = -1;
    static constexpr std::int64_t kZones6 = 60;
    static constexpr std::int64_t kZones3 = 120;
    static constexpr std::int64_t kUtmZoneShift6 = 30;
    static constexpr std::int64_t kUtmZoneShift3 = 60;
    // Flag bits (m_nFlags); further bits are stored and printed but have no meaning.
    enum Flag : std::uint32_t {
        flagCustomCenterLongitude = 1u << 0,  // Gauss and UTM: m_dCustomCenterLongitude, no zone
        flagWithZone = 1u << 1,               // zone number x kZonePrefixFactor in front of the east value
        // Gauss and UTM: southern hemisphere, the north value carries the false northing
        // (N = kSouthFalseNorthing + x, as southern UTM zones are written; "WGS-84 UTM
        // 6,33,0,4" is UTM zone 33 south).
        flagSouth = 1u << 2,
        // Gauss and UTM: the accurate transverse Mercator (CProjectionTransverseMercator,
        // Krueger's series to n^6, within 5 nm of the exact projection to 3,900 km from the
        // central meridian) in place of the Gauss-Krueger series; the zone, prefix, false
        // easting, southern false northing, scale and coordinate rules around it are the
        // same ("WGS-84 UTM 6,50,0,8" is UTM zone 50 on the accurate kernel).
        flagAccurate = 1u << 3,
    };
    // North-coordinate rule codes (m_nEarchX): 1 mirrors, X = kNorthMirror - x; every
    // other code keeps X = x.
    enum NorthRule : std::int32_t { northPlain = 0, northMirror = 1 };
    // East-coordinate rule codes (m_nEarchY): 0 adds the false easting, Y = y +
    // kFalseEasting; 1 mirrors, Y = kFalseEasting - y; every other code keeps Y = y.
    enum EastRule : std::int32_t { eastFalseEasting = 0, eastMirror = 1, eastPlain = 2 };

    static constexpr double kGaussScaleFactor = 1.0;
    static constexpr double kUtmScaleFactor = 0.9996;
    static constexpr double kFalseEasting = 500000.0;          // metres
    static constexpr double kZonePrefixFactor = 1000000.0;     // zone number x this, in front of Y
    static constexpr double kNorthMirror = 10000000.0;         // metres, north rule 1
    static constexpr double kSouthFalseNorthing = 10000000.0;  // metres, flag bit 2

    // A defined kind: the side's definition is m_strDefinition (typeLongLat and above).
    static constexpr bool IsDefinedType(std::int32_t type) { return type >= typeLongLat && type <= typeDefinedLast; }
    // The EPSG method code a defined kind follows (0 for LongLat and every other type).
    static std::int32_t EpsgMethodOf(std::int32_t type);
    // The type name of a type code as SetPrjectionType takes it, or nullptr.
    static const char* TypeName(std::int32_t type);

    // Gauss and UTM share the Gauss-Krueger kernel of a side.
    static bool IsGaussType(std::int32_t type);
    // Gauss, UTM and Lambert have a kernel; Mercator, Albers and other codes have none.
    static bool HasKernel(std::int32_t type);
    // Metres and kilometres hold plane coordinates.
    static constexpr bool IsPlaneUnit(std::int32_t unit) { return unit == unitMetres || unit == unitKilometres; }
    static constexpr bool IsEastFirst(std::int32_t axisOrder) { return axisOrder == 0 || axisOrder == axisEastFirst; }

    // The central meridian in degrees of zone z of a Gauss or UTM side of width 6 or 3,
    // as the conversion takes it for any z; false (degrees untouched) for another width.
    static bool ZoneCentralMeridian(std::int32_t type, std::int32_t width, std::int64_t z, double& degrees);
    // Whether the zone rule numbers zone z of a width (6: 1 to 60; 3: 1 to 120, Gauss 0 too).
    static bool IsZoneNumber(std::int32_t type, std::int32_t width, std::int64_t z);
    // A zone number from a double already rounded to a whole number (the floor or
    // ceiling of the automatic zones): NaN gives 0 and values beyond the 32-bit range
    // the nearest end, so that a bad value names a defined zone, one the zone rule does
    // not number; within the range the value itself.
    static std::int64_t ZoneNumberOf(double whole);
    // The zone an automatic input zone reads from the plane east value Y (metres):
    // the prefix floor(Y / kZonePrefixFactor), by ZoneNumberOf. By floor, not toward
    // zero: a prefix of a zone west of Greenwich is negative and reads back as that zone.
    static std::int64_t ZoneOfPrefix(double east);
    // Whether this Gauss or UTM side's east value carries a zone number in front
    // (z x kZonePrefixFactor, beside the false easting), as the plane stages add it on
    // output (input false) and take it off on input, under the east rule eastRule (the
    // conversion's m_nEarchY). It does with flag bit 1, no custom central meridian
    // (flag bit 0: the custom stages never add or remove a prefix) and an east rule with
    // the false easting (0 or 1; any other rule keeps Y = y); then on input always (the
    // side's zone, or an automatic zone's read from the prefix by ZoneOfPrefix), and on
    // output for a zone number of 0 or more, or an automatic zone of width 6 or 3 (an
    // automatic zone of any other width forms no number, so no prefix is written).
    bool CarriesZonePrefix(std::int32_t eastRule, bool input) const;
    // This side's fixed central meridian in degrees: the custom one (flag bit 0) or its
    // zone's of a Gauss or UTM side, the cone's of a Lambert side; false when it has
    // none (an automatic zone, a width without zones, a type without a kernel).
    bool GetCentralMeridian(double& degrees) const;

    double m_dCentralMeridian = 0;           // Lambert, decimal degrees
    double m_dOriginLatitude = 0;            // Lambert
    double m_dStandardParallel1 = 0;         // Lambert
    double m_dStandardParallel2 = 0;         // Lambert
    std::int32_t m_nZoneWidth = zoneWidth6;  // Gauss and UTM: 6 or 3
    std::int32_t m_nZone = kZoneAutomatic;   // negative: automatic
    double m_dCustomCenterLongitude = 0;     // packed DMS, with flag bit 0
    double m_dScaleFactor = 1.0;
    std::int32_t m_nProjectionType = typeGauss;
    std::int32_t m_nUnit = unitMetres;
    std::int32_t m_nAxisOrder = axisEastFirst;
    CString m_strEllipsoid = "80";
    std::int32_t m_nEarchX = 0;  // north-coordinate rule
    std::int32_t m_nEarchY = 0;  // east-coordinate rule
    std::uint32_t m_nFlags = flagWithZone;
    // A defined kind's definition, the parameters token as written (key=value pairs
    // separated by commas); empty for the other types, which do not read it.
    CString m_strDefinition;

    CProjectionParameter();
    CProjectionParameter(const CProjectionParameter& other);
    CProjectionParameter& operator=(const CProjectionParameter& other);
    virtual ~CProjectionParameter();
    virtual void Serialize(CArchive& ar, short version);

    // Reads an argument string; returns 0 (fewer than two tokens, nothing changed),
    // 2 (two tokens, or an unrecognised type), 3 (three tokens) or 5 (four or five).
    int SetArgv(CString text);
    // The parameter token of a Gauss or UTM side as SetArgv reads it: in upper case,
    // every "AUTO" (any letter case) replaced by -1, the automatic zone.
    static std::string ZoneTokenAsRead(std::string_view token);
    // The argument string, or the empty text for a type code no kind has.
    CString GetArgv();

    int SetPrjectionType(CString name);  // 1 known name, 0 unknown (nothing changed)
    CString GetPrjectionType();

    void SetEarch(int eastRule, int northRule);
    void GetEarch(int& eastRule, int& northRule);

    int IsCustomCenterLongitude();
    void EnableCustomCenterLongitude(int enable);
    int IsWithZone();
    void EnableWithZone(int enable);
    // Flag bit 2 (flagSouth): the southern false northing (1 set, 0 clear).
    int IsSouth();
    void EnableSouth(int enable);
    // Flag bit 3 (flagAccurate): the accurate transverse Mercator (1 set, 0 clear).
    int IsAccurate();
    void EnableAccurate(int enable);
};
