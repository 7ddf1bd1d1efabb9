// SPDX-License-Identifier: MIT
// CGeoJsonConversion: a GeoJSON text (RFC 7946) converted from a projection's input
// side to its output side as it streams through: every position of every geometry
// (Point, MultiPoint, LineString, MultiLineString, Polygon, MultiPolygon, and
// GeometryCollection, nested; in a Feature, in a FeatureCollection, or a bare
// geometry) gets the converted numbers, its height (the third number) converted with
// it; everything else is copied as written, byte for byte: "properties", "id",
// members of no GeoJSON meaning, white space, duplicate keys. Positions are read and
// written east first (longitude, latitude on a geographic side; the side's own order of
// plane values), numbers beyond the third copied. What changes besides the positions:
// - "bbox" members are dropped (a box of the input values does not bound the output;
//   RFC 7946 5 makes the member optional);
// - "crs" members (of older GeoJSON) are dropped when they name the input side's EPSG
//   code (COptions::inputCode; CRS84 and OGC:1.3:CRS84 name 4326) and refused
//   otherwise; COptions::crsName, when given, is written as the "crs" member of the
//   outermost object;
// - a byte order mark at the start is not copied.
// The input is read through a bounded buffer (CJsonScanner) and the output written
// position by position, so a FeatureCollection of any size streams in bounded memory.
// A text that is not JSON or not GeoJSON, a position of fewer than two numbers, and a
// position that does not convert stop the conversion with a message that says where
// ("line 3, column 17: expected ',' or ']' in the coordinates of a LineString"; a
// position also by its feature's index); the output is then incomplete and the caller
// drops it.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/GeographicAxes.h>
#include <geoconv/session/CheckedBatch.h>

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CProjection;
class CJsonScanner;

class GEOCONV_API CGeoJsonConversion {
public:
    struct COptions {
        int inputCode = 0;    // the EPSG code of the input side, 0 when it is named otherwise
        std::string crsName;  // written as the outermost "crs" member's name; empty: none
    };

    // The deepest nesting of arrays and objects that a text may have.
    static constexpr int kMaxDepth = 128;
    // The most numbers that a position may have.
    static constexpr int kMaxPositionNumbers = 16;

    // projection: set up, both sides loaded; it converts, and prints with its decimals.
    CGeoJsonConversion(CProjection& projection, const COptions& options);

    // Converts in into out; false and message set ("line L, column C: ..."), when the
    // text cannot be converted; out may then hold part of the output.
    bool Convert(std::istream& in, std::ostream& out, std::string& message);

    long long GetPositions() const { return m_nPositions; }
    long long GetFeatures() const { return m_nFeatures; }

    // The EPSG code that the name of a "crs" member names ("urn:ogc:def:crs:EPSG::4326",
    // "EPSG:4326", "http://www.opengis.net/def/crs/EPSG/0/4326"; CRS84 as 4326); 0 for
    // none.
    static int CodeOfCrsName(const std::string& name);

private:
    struct CObject;
    enum class Role { any, feature, geometry };

    void Write(const std::string& text);
    void Copy();  // the current token's space and text
    [[noreturn]] void Fail(const std::string& what);
    [[noreturn]] void Expected(const std::string& what, const std::string& context);
    void Next();
    void Enter();
    void Value();
    void Object(Role role, bool outermost);
    void Member(CObject& object, const std::string& key);
    int Coordinates(const CObject& object);
    void Position(const CObject& object, const std::string& open, long long line, long long column);
    void Crs();
    std::string Context(const CObject& object, const char* member) const;

    CProjection& m_projection;
    COptions m_options;
    CCheckedBatch m_checks;
    std::optional<CGeographicAxes> m_inputAxes;
    std::optional<CGeographicAxes> m_outputAxes;
    CJsonScanner* m_scanner = nullptr;
    std::ostream* m_out = nullptr;
    int m_nMuted = 0;
    std::vector<std::string>* m_pNames = nullptr;  // collects the strings of a muted value
    int m_nDepth = 0;
    long long m_nFeature = -1;  // index of the outermost collection's feature being read
    long long m_nPositions = 0;
    long long m_nFeatures = 0;
};
