// SPDX-License-Identifier: MIT
#include "DmsBindings.h"

#include <geoconv/textutil/DmsText.h>

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <utility>

namespace py = pybind11;

namespace geoconv::python {
namespace {

// The inverse of AxisOf for the two named axes. Without an axis it gives nullptr, which callers
// must test before making a string of it.
const char* AxisName(CDmsText::Axis axis)
{
    return axis == CDmsText::axisLatitude ? "lat" : axis == CDmsText::axisLongitude ? "lon" : nullptr;
}

// The match is exact: "lat" is accepted, "Lat" raises ValueError, and None means no axis.
CDmsText::Axis AxisOf(const std::optional<std::string>& name)
{
    if (!name) return CDmsText::axisNone;
    if (*name == "lat") return CDmsText::axisLatitude;
    if (*name == "lon") return CDmsText::axisLongitude;
    throw py::value_error("invalid axis '" + *name + "': expected 'lat', 'lon' or None");
}

// The angle and the axis of its hemisphere letter ("lat", "lon" or None).
std::pair<double, std::optional<std::string>> ParseDms(const std::string& text)
{
    double degrees = 0;
    CDmsText::Axis axis = CDmsText::axisNone;
    std::string message;
    if (!CDmsText::Read(text, degrees, axis, message)) throw py::value_error(message);
    const char* name = AxisName(axis);
    return {degrees, name ? std::optional<std::string>(name) : std::nullopt};
}

// The result is latitude, longitude whatever the order: "lonlat" only says how the text is to be
// read.
std::pair<double, double> ParseDmsPair(const std::string& text, const std::optional<std::string>& order)
{
    // Stays orderUnknown when Python passes None, which leaves the order to ReadPair.
    CDmsText::Order o = CDmsText::orderUnknown;
    if (order) {
        if (*order == "latlon")
            o = CDmsText::orderLatitudeFirst;
        else if (*order == "lonlat")
            o = CDmsText::orderLongitudeFirst;
        else
            throw py::value_error("invalid order '" + *order + "': expected 'latlon', 'lonlat' or None");
    }
    double latitude = 0;
    double longitude = 0;
    std::string message;
    if (!CDmsText::ReadPair(text, o, latitude, longitude, message)) throw py::value_error(message);
    return {latitude, longitude};
}

std::string FormatDms(double degrees, const std::string& styleName, const std::optional<std::string>& axis,
                      std::optional<int> decimals)
{
    CDmsText::Style style = CDmsText::styleDms;
    // The style is settled first because the default number of decimals below depends on it.
    if (!CDmsText::StyleOf(styleName, style))
        throw py::value_error("invalid style '" + styleName + "': expected 'dms', 'dm', 'd' or 'colon'");
    std::string text;
    std::string message;
    // Only None takes the style's default; a given 0 is kept as 0. AxisOf throws on an unknown
    // axis name before Write is entered.
    if (!CDmsText::Write(degrees, style, AxisOf(axis), decimals.value_or(CDmsText::DefaultDecimals(style)), text,
                         message))
        throw py::value_error(message);
    return text;
}

}  // namespace

void RegisterDmsText(py::module_& m)
{
    // No argument has a default here, so a caller must pass None explicitly for an order, axis or
    // decimals left open.
    m.def("parse_dms", &ParseDms, py::arg("text"));
    m.def("parse_dms_pair", &ParseDmsPair, py::arg("text"), py::arg("order"));
    m.def("format_dms", &FormatDms, py::arg("degrees"), py::arg("style"), py::arg("axis"), py::arg("decimals"));
    // Exported so that Python can read the library's limit without repeating the number.
    m.attr("dms_max_decimals") = CDmsText::kMaxDecimals;
}

}  // namespace geoconv::python
