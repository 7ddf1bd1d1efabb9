// SPDX-License-Identifier: MIT
// CSideCheck: whether the kernels can serve a side of a conversion, and whether one
// converted tuple is a coordinate at all. The library converts whatever it is given
// (hosts rely on that); a caller that wants to refuse what cannot come out right asks
// here first. Every function returns the empty text when all is well, else the reason
// in a sentence without a final full stop, for a message.
//
// The series limit: the Gauss-Krueger series runs to the sixth order in the longitude
// difference l from the central meridian. Against the exact transverse Mercator
// (GeographicLib's TransverseMercatorExact, WGS-84, latitudes 0 to 84 degrees) its
// largest error is 0.1 mm (forward) and 0.7 mm (inverse) at l = 3 degrees, 1.1 cm and
// 4.7 cm at 6, 0.19 m and 0.83 m at 9, 1.4 m and 6.4 m at 12 and 6.9 m and 32 m at 15
// degrees. A point farther than kMaxZoneDistance from its meridian, where the error
// passes a metre and grows with the fifth power of l, is no coordinate.
// A side with flag bit 3 (CProjectionParameter::flagAccurate) runs the accurate transverse
// Mercator instead: there a point is no coordinate where that kernel is no longer within a
// millimetre of the exact projection (its measured reach, CProjectionTransverseMercator::
// WithinMillimetre: 90 degrees or more from the meridian, or an eta' beyond 1.60, some
// 10,000 km of easting near the equator; or an ellipsoid flatter than 1/150, where the
// reach was not measured), or, on input,
// where its inverse gives no point that converts back to the plane point within a
// millimetre (a north value beyond the pole).
#pragma once

#include <geoconv/geodesy/ProjectionLambert.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cstddef>
#include <memory>

class CProjection;

class GEOCONV_API CSideCheck {
public:
    // Degrees from the central meridian beyond which a point is refused.
    static constexpr double kMaxZoneDistance = 9.0;

    // The description of a side alone, for plane values (a geodetic side passes):
    // a Gauss or UTM side without a custom central meridian needs the zone width 6 or 3
    // and, for a fixed zone, a zone number that the zone rule gives a meridian (6-degree
    // zones 1 to 60; 3-degree zones 1 to 120, Gauss also 0); an input side with an
    // automatic zone needs the zone prefix (flag bit 1), from which it reads the zone;
    // a Lambert side needs two different standard parallels within (-90, 90) and an
    // origin latitude within [-90, 90]. input: the side whose plane values are read.
    static CString Side(const CProjectionParameter& side, bool input);

    // The ellipsoid a kernel was loaded with (after CProjection::Initial), for a side
    // whose values go through the plane stages: a usable shape (CEllipsoid::IsUsableShape)
    // that is not degenerate: e2 below 1 and (1 - e2) a A, the scale of the meridian arc,
    // a finite positive number, as the projections divide by 1 - e2 and by that scale.
    // A flattening within about 1e-8 of 1 rounds e2 to 1 (the semi-minor axis vanishes
    // beside a): the Lambert cone constant then comes out 0 and the Gauss-Krueger
    // inverse NaN, so no point of the side would come out right.
    static CString Ellipsoid(const CEllipsoid& kernel);

    // A Lambert side's cone as the kernel built it (after CProjection::Initial): the
    // kernel's Ellipsoid first; the cone constant n, the radius factor and the origin
    // radius must be finite and n not 0 (standard parallels symmetric about the equator
    // make no cone; on a sound ellipsoid no others give n = 0). The forward formulas
    // serve a cone of either sense, the inverse only one that opens to the north
    // (n > 0): for n < 0 it takes the logarithm of a negative radius factor.
    static CString Cone(const CProjectionParameter& side, const CProjectionLambert& kernel, bool input);

    // Both sides of a loaded conversion: Side, the Ellipsoid of a plane side's Gauss,
    // UTM or Lambert kernel and, for Lambert, Cone of each. The reason starts with
    // "input side: " or "output side: ".
    static CString Sides(const CProjection& projection);

    // One tuple of n values (2 to 4) as read (input) and as converted (output): every
    // value finite; a geodetic input latitude within 90 degrees; a point within
    // kMaxZoneDistance of the central meridian of a Gauss or UTM plane side, or for a side
    // with flag bit 3 within the accurate kernel's reach (above) (the input
    // side's by the kernel's inverse, the output side's when its meridian is fixed:
    // a zone number or a custom meridian; an automatic zone always takes the nearest,
    // for a geodetic input longitude within [kAutoZoneWest, kAutoZoneEast)); an
    // automatic input zone's prefix one IsAutoZonePrefix accepts; a geodetic result's
    // latitude within 90 degrees.
    static CString Point(const CProjection& projection, const double* input, const double* output, int n);

    // Point for the many tuples of one loaded conversion. What depends on the sides
    // alone is decided once, when the object is made; a tuple then passes on a few
    // comparisons where they show that Point passes it, and any other tuple is asked of
    // Point itself, so the refusals and their reasons are Point's, and a reason is made
    // only for a refused tuple. projection (in Point and Points): the conversion the
    // object was made from, or one with the same sides, rules and kernels (a copy of
    // it); the object keeps no reference to it. Copies share what was decided; any
    // number of threads may use one object at once.
    class GEOCONV_API CPointCheck {
    public:
        explicit CPointCheck(const CProjection& projection);

        // CSideCheck::Point(projection, input, output, n).
        CString Point(const CProjection& projection, const double* input, const double* output, int n) const;

        // Tuples of n values (2 to 4) held value by value, as the batch call holds
        // them: value j of tuple i at the byte address values[j] + i * strides[j].
        struct Columns {
            const double* values[4] = {};
            std::ptrdiff_t strides[4] = {};
        };
        // Point for count tuples: the number refused; first and reason receive the
        // first refused tuple's index and reason (untouched when none is refused).
        std::size_t Points(const CProjection& projection, std::size_t count, int n, const Columns& input,
                           const Columns& output, std::size_t& first, CString& reason) const;

    private:
        struct Rules;
        std::shared_ptr<const Rules> m_rules;
    };

    // A warning, not a refusal: a value of a packed DMS input side (unit 0) that looks
    // like degrees written DDD.MMSSsss (below 360 with a fraction whose first two digits
    // could be minutes and the next two seconds), which packed DMS reads as seconds.
    static CString PackedDMS(const CProjectionParameter& side, const double* input, int n);

    // The zone rule itself, as CProjectionParameter::ZoneCentralMeridian and
    // CProjectionParameter::IsZoneNumber give it (they are its one home).
    static bool ZoneMeridian(int type, int width, long long z, double& degrees);
    static bool IsZoneNumber(int type, int width, long long z);

    // The longitudes an automatic output zone serves: written as -180 to 180 or as 0 to
    // 360, so [kAutoZoneWest, kAutoZoneEast) degrees. Beyond them the zone prefix the
    // output writes names no zone.
    static constexpr double kAutoZoneWest = -180.0;
    static constexpr double kAutoZoneEast = 360.0;
    // Whether z is a zone prefix an automatic output zone writes for a longitude in
    // that range, which an automatic input zone therefore reads back: 6-degree Gauss
    // -29 to 60, 3-degree Gauss -60 to 120 (west of Greenwich negative), 6-degree UTM
    // 1 to 60, 3-degree UTM 0 to 120 (0 for the meridian 180 reached from the west).
    static bool IsAutoZonePrefix(int type, int width, long long z);
};
