// CProjectionParameter: the description of one side of a conversion (ellipsoid name,
// projection type with its zone or cone, unit and axis order of the caller's values,
// flag bits and coordinate rules), its one-line argument string and its archive form.
//
// Argument string: five tokens separated by white space,
//   ellipsoid  type  parameters  axis,unit  northRule,eastRule
// e.g. "China-1980 Gauss 6,-1,0,2 1,1 0,0". Type codes: 0 Gauss, 1 UTM, 2 Lambert
// ("Taper"), 3 Mercator, 4 Albers. Unit codes: 0 packed DMS, 1 metres, 2 decimal
// degrees, 3 kilometres, other radians. Axis order 0 and 1: east first.
// Flag bit 0: custom central meridian; bit 1: zone prefix on the east value; bit 2
// (Gauss and UTM): southern hemisphere, the north value carries the false northing
// 10000000 m (N = 10000000 + x, as southern UTM zones are written; "WGS-84 UTM 6,33,0,4"
// is UTM zone 33 south). Further bits are stored and printed but have no meaning.
#pragma once

#include <geoconv/platform/Archive.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <cstdint>

class GEOCONV_API CProjectionParameter {
public:
    double m_dCentralMeridian = 0;                 // Lambert, decimal degrees
    double m_dOriginLatitude = 0;                  // Lambert
    double m_dStandardParallel1 = 0;               // Lambert
    double m_dStandardParallel2 = 0;               // Lambert
    std::int32_t m_nZoneWidth = 6;                 // Gauss and UTM: 6 or 3
    std::int32_t m_nZone = -1;                     // negative: automatic
    double m_dCustomCenterLongitude = 0;           // packed DMS, with flag bit 0
    double m_dScaleFactor = 1.0;
    std::int32_t m_nProjectionType = 0;
    std::int32_t m_nUnit = 1;
    std::int32_t m_nAxisOrder = 1;
    CString m_strEllipsoid = "80";
    std::int32_t m_nEarchX = 0;                    // north-coordinate rule
    std::int32_t m_nEarchY = 0;                    // east-coordinate rule
    std::uint32_t m_nFlags = 2;

    CProjectionParameter();
    CProjectionParameter(const CProjectionParameter& other);
    CProjectionParameter& operator=(const CProjectionParameter& other);
    virtual ~CProjectionParameter();
    virtual void Serialize(CArchive& ar, short version);

    // Reads an argument string; returns 0 (fewer than two tokens, nothing changed),
    // 2 (two tokens, or an unrecognised type), 3 (three tokens) or 5 (four or five).
    int SetArgv(CString text);
    // The argument string, or the empty text for a type code outside 0 to 4.
    CString GetArgv();

    int SetPrjectionType(CString name);            // 1 known name, 0 unknown (nothing changed)
    CString GetPrjectionType();

    void SetEarch(int eastRule, int northRule);
    void GetEarch(int& eastRule, int& northRule);

    int IsCustomCenterLongitude();
    void EnableCustomCenterLongitude(int enable);
    int IsWithZone();
    void EnableWithZone(int enable);
    // Flag bit 2: the southern false northing (1 set, 0 clear).
    int IsSouth();
    void EnableSouth(int enable);
};
