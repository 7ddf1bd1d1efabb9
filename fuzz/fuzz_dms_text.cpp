// SPDX-License-Identifier: MIT
// Angle texts: CDmsText::Read and ReadPair on arbitrary bytes. A refusal has a message
// of one line and leaves the values untouched; an accepted angle is within its axis's
// range, and its text in every style reads back as the same angle (with the same axis)
// to within half a unit of its last decimal; a pair read without an order reads the
// same with either order given, and its latitude is within 90 degrees.
#include <geoconv/textutil/DmsText.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_dms_text: %s: text \"%s\" (%s)\n", what, text.c_str(), detail.c_str());
    std::abort();
}

void CheckMessage(const std::string& text, const std::string& message)
{
    if (message.empty()) Fail("refusal without a message", text, "");
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Fail("message with a control byte", text, message);
}

const CDmsText::Style kStyles[] = {CDmsText::styleDms, CDmsText::styleDm, CDmsText::styleD, CDmsText::styleColon};

double Tolerance(CDmsText::Style style, int decimals)
{
    const double perDegree = style == CDmsText::styleD ? 1 : style == CDmsText::styleDm ? 60 : 3600;
    return 0.5 * std::pow(10.0, -decimals) / perDegree * (1 + 1e-6) + 1e-12;
}

// The angle's text in each style reads back as the angle.
void CheckWritten(const std::string& text, double degrees, CDmsText::Axis axis, int decimals)
{
    for (const auto style : kStyles) {
        std::string written, message;
        if (!CDmsText::Write(degrees, style, axis, decimals, written, message))
            Fail("an angle read has no text", text, message);
        double back = 0;
        CDmsText::Axis backAxis = CDmsText::axisNone;
        if (!CDmsText::Read(written, back, backAxis, message)) Fail("a written text does not read", written, message);
        if (!(std::fabs(back - degrees) <= Tolerance(style, decimals)) || backAxis != axis)
            Fail("a written text reads as another angle", text, written);
    }
}

void CheckOne(const std::string& text, int decimals)
{
    double degrees = 1234.5;
    CDmsText::Axis axis = CDmsText::axisNone;
    std::string message;
    if (!CDmsText::Read(text, degrees, axis, message)) {
        CheckMessage(text, message);
        if (degrees != 1234.5) Fail("a refusal changed the angle", text, message);
        return;
    }
    const double limit = axis == CDmsText::axisLatitude    ? CDmsText::kMaxLatitude
                         : axis == CDmsText::axisLongitude ? CDmsText::kMaxLongitude
                                                           : CDmsText::kMaxDegrees;
    if (!(std::fabs(degrees) <= limit)) Fail("an angle beyond its range", text, std::to_string(degrees));
    CheckWritten(text, degrees, axis, decimals);
}

void CheckPair(const std::string& text, int decimals)
{
    double lat = 1234.5, lon = 1234.5;
    std::string message;
    const bool unknown = CDmsText::ReadPair(text, CDmsText::orderUnknown, lat, lon, message);
    if (!unknown) {
        CheckMessage(text, message);
        if (lat != 1234.5 || lon != 1234.5) Fail("a refusal changed the pair", text, message);
    }
    for (const auto order : {CDmsText::orderLatitudeFirst, CDmsText::orderLongitudeFirst}) {
        double oLat = 0, oLon = 0;
        std::string why;
        const bool known = CDmsText::ReadPair(text, order, oLat, oLon, why);
        if (unknown && (!known || oLat != lat || oLon != lon))
            Fail("a pair with its letters reads otherwise with an order", text, why);
        if (!known) {
            CheckMessage(text, why);
            continue;
        }
        if (!(std::fabs(oLat) <= CDmsText::kMaxLatitude)) Fail("a latitude beyond 90 degrees", text, "");
        // Written with letters, longitude first, the pair reads back without an order.
        std::string latText, lonText;
        if (!CDmsText::Write(oLat, CDmsText::styleDms, CDmsText::axisLatitude, decimals, latText, why)
            || !CDmsText::Write(oLon, CDmsText::styleDms, CDmsText::axisNone, decimals, lonText, why))
            Fail("a pair read has no text", text, why);
        double bLat = 0, bLon = 0;
        const std::string pair = lonText + ", " + latText;
        if (!CDmsText::ReadPair(pair, CDmsText::orderUnknown, bLat, bLon, why))
            Fail("a written pair does not read", pair, why);
        const double tolerance = Tolerance(CDmsText::styleDms, decimals);
        if (!(std::fabs(bLat - oLat) <= tolerance && std::fabs(bLon - oLon) <= tolerance))
            Fail("a written pair reads as another pair", text, pair);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int decimals = data[0] % (CDmsText::kMaxDecimals + 1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckOne(text, decimals);
    CheckPair(text, decimals);
    (void)CDmsText::LooksLikeAngles(text);
    return 0;
}
