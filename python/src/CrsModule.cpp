// SPDX-License-Identifier: MIT
// The EPSG registry for the Python package: each system as a dictionary of plain
// values, which geoconv/crs.py turns into its CRS objects.
#include "CrsModule.h"

#include <geoconv/projection/EpsgCrsDescription.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/projection/EpsgSearch.h>
#include <geoconv/textutil/MessageText.h>

#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

namespace py = pybind11;

namespace geoconv::python {
namespace {

using Crs = CEpsgRegistry::CCrs;

// The code of a text in the registry's forms or as bare digits; ValueError otherwise.
long ReadCode(const std::string& text)
{
    long code = 0;
    std::string message;
    // The sign of the result carries three outcomes: zero means the text has none of the accepted
    // forms, a negative value means the library worded its own message, and a positive value
    // leaves the number in code.
    const int read = CEpsgCrsDescription::ReadCode(text, code, message);
    if (read == 0)
        throw py::value_error("'" + MessageText(text) + "' is no EPSG code: expected EPSG:NNNN, epsg:NNNN,"
                              " urn:ogc:def:crs:EPSG::NNNN or the digits alone");
    if (read < 0) throw py::value_error(message);
    return code;
}

// Gathers one system's registry entry and the library's derived texts into a dictionary. Python
// reads the entries by key, so a renamed key breaks its reader. A code that cannot be described
// raises ValueError with the library's reason.
py::dict Describe(long code, const std::string& parameterFile)
{
    CEpsgCrsDescription::CDescription d;
    std::string why;
    if (!CEpsgCrsDescription::Describe(code, parameterFile, d, why)) throw py::value_error(why);
    // d.crs is dereferenced only here, after Describe has succeeded; a failure has already thrown.
    const Crs& crs = *d.crs;
    py::list axes;
    // Axes and parameters become plain tuples told apart by position alone, so their field order
    // is part of the interface.
    for (const auto& a : d.axes) axes.append(py::make_tuple(a.name, a.abbreviation, a.direction, a.meridian));
    py::list parameters;
    for (const auto& p : d.parameters) parameters.append(py::make_tuple(p.key, p.value));
    py::dict out;
    out["code"] = crs.code;
    out["name"] = crs.name;
    // A bool and not the kind itself: every kind other than kindProjected gives False.
    out["projected"] = crs.kind == CEpsgRegistry::kindProjected;
    out["type_name"] = d.typeName;
    out["base_code"] = crs.baseCode;
    out["datum_code"] = crs.datumCode;
    out["datum_name"] = crs.datumName;
    out["ellipsoid_code"] = crs.ellipsoidCode;
    out["ellipsoid_name"] = crs.ellipsoidName;
    out["prime_meridian_code"] = crs.primeMeridianCode;
    out["prime_meridian_name"] = crs.primeMeridianName;
    out["prime_meridian_degrees"] = d.primeMeridianDegrees;
    out["method_code"] = crs.methodCode;
    out["method_name"] = crs.methodName;
    out["unit_name"] = d.unitName;
    out["unit_factor"] = crs.unitFactor;
    out["axes"] = axes;
    out["east_first"] = crs.eastFirst;
    // Bounds run west, south, east, north, with the area's name last.
    out["area"] = py::make_tuple(crs.area.west, crs.area.south, crs.area.east, crs.area.north, crs.area.name);
    out["argv"] = d.argv;
    out["parameters"] = parameters;
    // An empty text becomes None, which Python can test for. Both branches are wrapped as
    // py::object because the conditional needs one common type.
    out["proj_string"] = d.projString.empty() ? py::object(py::none()) : py::object(py::str(d.projString));
    out["proj_string_why"] = d.projStringWhy;
    return out;
}

// Reduces search results to their codes in the order found; no match gives an empty list. The
// pointers are dereferenced unchecked, so none may be null.
std::vector<long> Codes(const std::vector<const Crs*>& found)
{
    std::vector<long> codes;
    codes.reserve(found.size());
    for (const Crs* crs : found) codes.push_back(crs->code);
    return codes;
}

}  // namespace

void RegisterCrs(py::module_& m)
{
    m.def("crs_read_code", &ReadCode, py::arg("text"));
    m.def("crs_describe", &Describe, py::arg("code"), py::arg("parameter_file") = std::string());
    // limit is unsigned, so pybind11 refuses a negative number with TypeError before the search
    // runs.
    m.def(
        "crs_search",
        [](const std::string& words, std::size_t limit) { return Codes(CEpsgSearch::Search(words, limit)); },
        py::arg("words"), py::arg("limit"));
    m.def(
        "crs_at",
        [](double longitude, double latitude, std::size_t limit) {
            // Longitude comes first here, as in the Python arguments; swapped values would still
            // compile, both being double.
            return Codes(CEpsgSearch::Containing(longitude, latitude, limit));
        },
        py::arg("longitude"), py::arg("latitude"), py::arg("limit"));
    m.def("crs_dataset_version", [] { return std::string(CEpsgRegistry::DatasetVersion()); });
}

}  // namespace geoconv::python
