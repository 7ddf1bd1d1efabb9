// SPDX-License-Identifier: MIT
// CDmsText: angles as people write them, read and written: degrees, minutes and seconds
// with their marks, with blanks or colons between the fields, decimal degrees, and a
// sign or a hemisphere letter. Values in decimal degrees, north and east positive.
// Texts are UTF-8; numbers are read and written with a point as the decimal sign,
// whatever the process locale. The packed DMS values of <geoconv/textutil/AngleFormat.h>
// (DDDMMSS.ss as one number) are another notation, read and written there.
//
// One angle (Read), after blanks at either end are dropped:
//   [sign] [hemisphere] fields [hemisphere]
// - fields: up to three numbers, degrees, minutes and seconds, in one of three forms:
//     marked     each number followed by its mark: 39°54'27.1"  39d54m27.1s  39度54分27.1秒;
//                the last number may go without its mark, taking the unit after the
//                one before it (39°54.4517 is minutes); blanks may stand between a
//                number and its mark and between the fields; the marks run degrees,
//                minutes, seconds, beginning with the degrees
//     colons     39:54:27.1  or 39:54.4517, no blanks
//     blanks     39 54 27.1  or 39 54.4517  or 39.9
//   The numbers are decimal digits with at most one point and digits on both sides of
//   it (no exponent); only the last number may have a fraction; minutes and seconds
//   are below 60; the angle is at most 360 degrees.
// - marks: degrees ° (U+00B0), º (U+00BA), ˚ (U+02DA), d, 度; minutes ' ′ (U+2032)
//   ’ (U+2019) ´ (U+00B4), m, 分; seconds " ″ (U+2033) ” (U+201D), two minute marks
//   (''), s, 秒. Blanks are space, tab, U+00A0, U+2009, U+202F and U+3000.
// - sign: + or - (also U+2212 and U+2013) at the very start, directly before the first
//   number.
// - hemisphere: one capital letter N, S (latitude, south negative) or E, W (longitude,
//   west negative), before or after the fields, blanks between allowed. A latitude is at
//   most 90 degrees, a longitude with its letter at most 180. A sign and a letter that
//   contradict (-39N, +116W) are refused; a minus with S or W is the same angle as
//   without it.
//
// A pair (ReadPair): two angles, a latitude and a longitude, in one text. Where the
// text holds one comma, the angles are the texts on either side of it; otherwise they
// are split at blanks or where a mark or hemisphere letter meets the next angle
// (39°54'27.1"N116°23'29.5"E), and the text must split into two angles in exactly one
// way: "39 54 27.1 116 23 29.5" splits once, "39 30 40 50" (39°30'40" and 50°, or
// 39°30' and 40°50', or 39° and 30°40'50") is refused as ambiguous. The hemisphere
// letters say which angle is the latitude (one letter is enough); two latitudes or two
// longitudes are refused; a pair without letters takes the order the caller gives,
// and where the caller does not know it the pair is refused as ambiguous, never guessed.
//
// Writing (Write): the magnitude rounded once to the last field's decimals, so that
// 59.9999" carries into the next minute, then:
//   styleDms    39°54'27.10"N    minutes and seconds two digits each  (2 decimals by default)
//   styleDm     39°54.4517'N     minutes two integer digits           (4)
//   styleD      39.907528°N                                            (6)
//   styleColon  39:54:27.10N     as styleDms, fields joined by colons  (2)
// with the hemisphere letter of the axis (N or S for a latitude, E or W for a
// longitude) after the fields, or, for axisNone, a leading minus for a negative angle
// and no letter. An angle that rounds to zero has no minus and takes N or E. Every
// text written reads back (Read) as the angle to within half a unit of its last decimal.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GEOCONV_API CDmsText {
public:
    // The coordinate an angle is, by its hemisphere letter (axisNone: no letter).
    enum Axis : std::int32_t { axisNone = 0, axisLatitude = 1, axisLongitude = 2 };
    // The order of the angles of a pair that carries no hemisphere letters.
    enum Order : std::int32_t { orderUnknown = 0, orderLatitudeFirst = 1, orderLongitudeFirst = 2 };
    enum Style : std::int32_t { styleDms = 0, styleDm = 1, styleD = 2, styleColon = 3 };

    // The longest text read, in bytes; a longer one is refused.
    static constexpr std::size_t kMaxTextBytes = 256;
    // The largest angle read or written, in degrees.
    static constexpr double kMaxDegrees = 360;
    static constexpr double kMaxLatitude = 90;
    static constexpr double kMaxLongitude = 180;
    // The most decimals written of the last field.
    static constexpr int kMaxDecimals = 9;

    // One angle: true, degrees and the axis of its letter stored; or false, both
    // untouched and message a sentence without a final full stop that quotes the text.
    static bool Read(std::string_view text, double& degrees, Axis& axis, std::string& message);

    // Two angles: true and both stored (degrees); or false, both untouched and message set.
    static bool ReadPair(std::string_view text, Order order, double& latitude, double& longitude, std::string& message);

    // The text of an angle in style with decimals decimals of its last field: true and
    // text stored; or false, text untouched and message set, for an angle that is not a
    // finite number or is beyond the range of its axis (90 degrees for a latitude, 180
    // for a longitude, kMaxDegrees for axisNone), or decimals outside 0 to kMaxDecimals.
    static bool Write(double degrees, Style style, Axis axis, int decimals, std::string& text, std::string& message);

    // The decimals of a style where none are asked for: 2, 4, 6 and 2.
    static int DefaultDecimals(Style style);
    // The style of its name ("dms", "dm", "d", "colon"): true and style stored, else false.
    static bool StyleOf(std::string_view name, Style& style);

    // Whether text carries something that only an angle text has, and a digit: a
    // character beyond ASCII, a colon, an ASCII mark (' "), a capital N, S, E or W, a
    // d, m or s right after a digit, or a blank between other characters; and no other
    // ASCII letter. Texts without it (20500000,3380000 and other tuples of numbers, or
    // words such as "GP01 20512345") are no angle text; a front end tells them apart by
    // it in its messages.
    static bool LooksLikeAngles(std::string_view text);
};
