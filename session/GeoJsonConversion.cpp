// SPDX-License-Identifier: MIT
#include <geoconv/session/GeoJsonConversion.h>

#include <geoconv/projection/Projection.h>
#include <geoconv/textutil/JsonScanner.h>
#include <geoconv/textutil/NumberScan.h>
#include <geoconv/textutil/NumberText.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What stops a conversion: its message, with its place.
struct GeoJsonFault {
    std::string message;
};

// The nesting of positions in a geometry's "coordinates" (0: a position), -1 for a
// type that has none.
int PositionLevel(const std::string& type)
{
    if (type == "Point") return 0;
    if (type == "MultiPoint" || type == "LineString") return 1;
    // A Polygon's two levels are the array of rings and each ring's array of positions; the
    // position's own brackets are not counted. Coordinates counts the same way, so the two numbers
    // can be compared.
    if (type == "MultiLineString" || type == "Polygon") return 2;
    if (type == "MultiPolygon") return 3;
    return -1;
}

// A GeometryCollection holds geometries rather than positions, so its level is -1 and it has to be
// named here.
bool IsGeometry(const std::string& type) { return PositionLevel(type) >= 0 || type == "GeometryCollection"; }

bool IsKnownType(const std::string& type)
{
    return IsGeometry(type) || type == "Feature" || type == "FeatureCollection";
}

// The empty test comes first because strchr also finds the terminating null, which is what type[0]
// gives for an empty string.
std::string Article(const std::string& type) { return !type.empty() && std::strchr("AEIOU", type[0]) ? "an " : "a "; }

// For messages: the opening quote counts in the size, so 40 bytes are shown whole and a longer
// text is cut there and ends in three dots.
std::string Quote(const std::string& text)
{
    std::string shown = "\"";
    for (const char c : text) {
        if (shown.size() > 40) return shown + "...\"";
        // The cast keeps bytes from 0x80 up out of the test; as a signed char they would be
        // negative and turn into '?'.
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return shown + "\"";
}

// text (all digits) as a code; 0 when it is none.
int CodeOf(const std::string& text)
{
    // Nine digits at most keep the sum within a 32-bit int, the largest being 999999999. "4326"
    // goes 4, 43, 432, 4326.
    if (text.empty() || text.size() > 9) return 0;
    int code = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

// Folds the ASCII letters alone, on both sides, so the result does not depend on the locale.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        char p = prefix[i];
        if (p >= 'A' && p <= 'Z') p = static_cast<char>(p - 'A' + 'a');
        if (c != p) return false;
    }
    return true;
}

}  // namespace

// What is known of a GeoJSON object as its members go by.
struct CGeoJsonConversion::CObject {
    // Which types may stand in this place; Role::any accepts each known one.
    Role role = Role::any;
    bool outermost = false;
    std::string type;  // empty until its "type" member
    // The place of the '{', for faults that show once the whole object has been read.
    long long line = 0;
    long long column = 0;
    // This and the flags below record that a member was met. They are judged after the closing
    // brace, since "type" may come after the members it rules on.
    bool coordinates = false;
    int level = -1;  // of the "coordinates" read; -1 none or empty
    bool geometries = false;
    bool features = false;
    bool geometry = false;
    bool properties = false;
};

// The projection must have both sides loaded, as the axes and the checks are made from them here.
// A side for which Of returns false leaves its axes empty, and its numbers then pass in the order
// written; the reason in why is dropped.
CGeoJsonConversion::CGeoJsonConversion(CProjection& projection, const COptions& options)
    : m_projection(projection), m_options(options), m_checks(projection)
{
    CGeographicAxes axes;
    std::string why;
    if (CGeographicAxes::Of(projection.m_ParameterIn, axes, why)) m_inputAxes = axes;
    if (CGeographicAxes::Of(projection.m_ParameterOut, axes, why)) m_outputAxes = axes;
}

int CGeoJsonConversion::CodeOfCrsName(const std::string& name)
{
    // The length test makes this a match of the whole name. CRS84 is WGS 84 with longitude first,
    // the order of GeoJSON positions, so it counts as 4326.
    for (const char* crs84 : {"urn:ogc:def:crs:OGC:1.3:CRS84", "urn:ogc:def:crs:OGC::CRS84", "OGC:CRS84", "CRS84",
                              "http://www.opengis.net/def/crs/OGC/1.3/CRS84"})
        if (name.size() == std::strlen(crs84) && StartsWithNoCase(name, crs84)) return 4326;
    for (const char* prefix : {"urn:ogc:def:crs:EPSG:", "http://www.opengis.net/def/crs/EPSG/", "EPSG:"}) {
        if (!StartsWithNoCase(name, prefix)) continue;
        // The code after the last separator (a version may stand before it).
        const std::size_t last = name.find_last_of(":/");
        // "urn:ogc:def:crs:EPSG::4326" has its last separator just before 4326, whether or not a
        // version stands between the colons. A name that ends at the prefix leaves an empty code,
        // which CodeOf turns into 0.
        if (last == std::string::npos || last + 1 < std::strlen(prefix)) return 0;
        return CodeOf(name.substr(last + 1));
    }
    return 0;
}

// Reads and writes in one pass. When it returns false, what came before the fault has already gone
// to out, so the caller has to discard that output.
bool CGeoJsonConversion::Convert(std::istream& in, std::ostream& out, std::string& message)
{
    CJsonScanner scanner(in);
    m_scanner = &scanner;
    m_out = &out;
    m_nMuted = 0;
    m_nDepth = 0;
    // -1 means that no feature is being read, which keeps the feature index out of messages.
    m_nFeature = -1;
    m_nPositions = 0;
    m_nFeatures = 0;
    try {
        Next();
        if (scanner.GetKind() == CJsonScanner::kindEnd) Fail("no GeoJSON object: the input is empty");
        if (scanner.GetKind() != CJsonScanner::kindBeginObject)
            Expected("'{' (a GeoJSON object: a FeatureCollection, a Feature or a geometry)", "");
        // Object, Value, Member, Coordinates and Crs share one rule: they start with the scanner
        // on the first token of their value and return with it on the last. The caller then calls
        // Next to see what follows.
        Object(Role::any, true);
        Next();
        if (scanner.GetKind() != CJsonScanner::kindEnd) Expected("the end of the input after the GeoJSON object", "");
        // The white space after the last brace, such as a final newline, belongs to the end token
        // and is written here.
        Write(scanner.GetSpace());
    } catch (const GeoJsonFault& fault) {
        message = fault.message;
        // The scanner is a local of this call, so the pointer is cleared before it goes.
        m_scanner = nullptr;
        return false;
    }
    m_scanner = nullptr;
    return true;
}

// Muting works here: a value read while m_nMuted is above 0 is still checked but leaves no output.
// Position writes its formatted numbers past this method and makes the same test itself.
void CGeoJsonConversion::Write(const std::string& text)
{
    if (m_nMuted == 0) m_out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

// White space goes out ahead of its token, which keeps the layout of the input for whatever is not
// converted.
void CGeoJsonConversion::Copy()
{
    Write(m_scanner->GetSpace());
    Write(m_scanner->GetText());
}

// Does not return: callers rely on the throw and go on as if the test had passed. The place is
// that of the current token; faults about something that began earlier build their own message
// from a saved line and column.
void CGeoJsonConversion::Fail(const std::string& what)
{
    std::string where = m_scanner->Where();
    if (m_nFeature >= 0) where += " (feature index " + std::to_string(m_nFeature) + ")";
    throw GeoJsonFault{where + ": " + what};
}

void CGeoJsonConversion::Expected(const std::string& what, const std::string& context)
{
    Fail("expected " + what + (context.empty() ? "" : " " + context) + ", found " + m_scanner->Shown());
}

// A scanning error becomes a fault at once, so after this call the token is a real one or the end.
void CGeoJsonConversion::Next()
{
    if (m_scanner->Next() == CJsonScanner::kindError) Fail(m_scanner->GetError());
}

// Bounds the recursion of Value, Object and Coordinates, so deeply nested input gives a message
// rather than exhausting the stack. Each successful call is paired with a --m_nDepth at the
// closing bracket.
void CGeoJsonConversion::Enter()
{
    if (++m_nDepth > kMaxDepth) Fail("arrays and objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

// Any JSON value, from its first token: copied (or only checked while muted).
void CGeoJsonConversion::Value()
{
    CJsonScanner& s = *m_scanner;
    switch (s.GetKind()) {
    case CJsonScanner::kindBeginObject:
        Enter();
        Copy();
        Next();
        // The empty object is settled before the loop. Inside it a comma must be followed by
        // another name, so {"a":1,} is refused.
        if (s.GetKind() != CJsonScanner::kindEndObject) {
            for (;;) {
                if (s.GetKind() != CJsonScanner::kindString) Expected("a member name (a string)", "in an object");
                // A member name is copied here and does not pass through Value, so it never gets
                // into m_pNames.
                Copy();
                Next();
                if (s.GetKind() != CJsonScanner::kindColon) Expected("':' after the member name", "");
                Copy();
                Next();
                Value();
                Next();
                if (s.GetKind() == CJsonScanner::kindComma) {
                    Copy();
                    Next();
                    continue;
                }
                if (s.GetKind() != CJsonScanner::kindEndObject) Expected("',' or '}'", "in an object");
                break;
            }
        }
        Copy();
        --m_nDepth;
        return;
    case CJsonScanner::kindBeginArray:
        Enter();
        Copy();
        Next();
        if (s.GetKind() != CJsonScanner::kindEndArray) {
            for (;;) {
                Value();
                Next();
                if (s.GetKind() == CJsonScanner::kindComma) {
                    Copy();
                    Next();
                    continue;
                }
                if (s.GetKind() != CJsonScanner::kindEndArray) Expected("',' or ']'", "in an array");
                break;
            }
        }
        Copy();
        --m_nDepth;
        return;
    case CJsonScanner::kindString:
        // While Crs has set the list, string values at any depth are gathered:
        // {"type":"name","properties":{"name":"EPSG:4326"}} gives "name" and "EPSG:4326".
        if (m_pNames) m_pNames->push_back(s.GetString());
        Copy();
        return;
    case CJsonScanner::kindNumber:
    case CJsonScanner::kindTrue:
    case CJsonScanner::kindFalse:
    case CJsonScanner::kindNull: Copy(); return;
    // A comma, a colon, a closing bracket or the end of the input where a value should start.
    default: Expected("a value", "");
    }
}

// The wording depends on whether "type" was read yet: "in the coordinates of a Point" after it,
// "in the coordinates" before it.
std::string CGeoJsonConversion::Context(const CObject& object, const char* member) const
{
    const std::string of = object.type.empty() ? std::string() : " of " + Article(object.type) + object.type;
    if (member) return std::string("in the ") + member + of;
    return object.type.empty() ? "in a GeoJSON object" : "in the members" + of;
}

// A GeoJSON object from its '{'.
void CGeoJsonConversion::Object(Role role, bool outermost)
{
    CJsonScanner& s = *m_scanner;
    CObject object;
    object.role = role;
    object.outermost = outermost;
    object.line = s.GetLine();
    object.column = s.GetColumn();
    Enter();
    Copy();
    // Whether a member has been written yet. The comma goes out before a member rather than after
    // it, because members may be dropped: {"bbox":[1,2,3,4],"type":"Point"} must not leave a comma
    // ahead of "type".
    bool emitted = false;
    if (outermost && !m_options.crsName.empty()) {
        // The new "crs" comes first and counts as written, so the first member kept from the input
        // gets its comma.
        Write("\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"" + m_options.crsName + "\"}}");
        emitted = true;
    }
    Next();
    std::string pendingSpace;  // the white space before the comma ahead of the member
    if (s.GetKind() != CJsonScanner::kindEndObject) {
        for (;;) {
            if (s.GetKind() != CJsonScanner::kindString) Expected("a member name (a string)", Context(object, nullptr));
            // The name, its text and the colon are saved because the scanner moves on before it is
            // decided whether they are written.
            const std::string key = s.GetString();
            const std::string keyText = s.GetSpace() + s.GetText();
            Next();
            if (s.GetKind() != CJsonScanner::kindColon) Expected("':' after the member name", "");
            const std::string colon = s.GetSpace() + s.GetText();
            // Both describe the input side: the box is not recomputed, and the "crs" would name
            // the wrong system after the conversion.
            const bool drop = key == "bbox" || key == "crs";
            if (!drop) {
                Write(pendingSpace);
                if (emitted) Write(",");
                Write(keyText);
                Write(colon);
                emitted = true;
            }
            Next();
            // Runs for dropped members as well, so that their syntax is checked and a "crs" is
            // compared with the input side.
            Member(object, key);
            Next();
            if (s.GetKind() == CJsonScanner::kindComma) {
                pendingSpace = s.GetSpace();
                Next();
                continue;
            }
            if (s.GetKind() != CJsonScanner::kindEndObject) Expected("',' or '}'", Context(object, nullptr));
            break;
        }
    }
    Copy();
    --m_nDepth;

    // The object as a whole, at its start.
    auto fail = [this, &object](const std::string& what) {
        // Reports the place of the '{', as the scanner already stands on the closing brace.
        throw GeoJsonFault{"line " + std::to_string(object.line) + ", column " + std::to_string(object.column)
                           + (m_nFeature >= 0 ? " (feature index " + std::to_string(m_nFeature) + ")" : "") + ": "
                           + what};
    };
    const std::string& type = object.type;
    // The checks on the whole object wait until here because members come in any order. By now its
    // positions have been converted and written.
    if (type.empty()) fail("a GeoJSON object without a \"type\" member");
    const std::string a = Article(type) + type;
    if (role == Role::feature && type != "Feature") fail(a + " where a Feature belongs (an element of \"features\")");
    if (role == Role::geometry && !IsGeometry(type))
        fail(a + " where a geometry belongs (Point, MultiPoint, LineString, MultiLineString, Polygon, "
                 "MultiPolygon or GeometryCollection)");
    // Just the members that belong to another GeoJSON type are refused; a member with an unknown
    // name has been copied by Member and passes.
    auto refuse = [&](bool has, const char* member) {
        if (has) fail(a + " with a \"" + member + "\" member, which it must not have");
    };
    if (type == "FeatureCollection") {
        refuse(object.coordinates, "coordinates");
        refuse(object.geometries, "geometries");
        refuse(object.geometry, "geometry");
        refuse(object.properties, "properties");
        if (!object.features) fail("a FeatureCollection without a \"features\" member");
    } else if (type == "Feature") {
        refuse(object.coordinates, "coordinates");
        refuse(object.geometries, "geometries");
        refuse(object.features, "features");
        // A "geometry" of null satisfies this, since Member sets the flag before it looks at the
        // value.
        if (!object.geometry) fail("a Feature without a \"geometry\" member");
    } else {
        refuse(object.geometry, "geometry");
        refuse(object.properties, "properties");
        refuse(object.features, "features");
        if (type == "GeometryCollection") {
            refuse(object.coordinates, "coordinates");
            if (!object.geometries) fail("a GeometryCollection without a \"geometries\" member");
        } else {
            refuse(object.geometries, "geometries");
            if (!object.coordinates) fail(a + " without a \"coordinates\" member");
            const int level = PositionLevel(type);
            // A level of -1, from "coordinates" without any position such as [], fits each type. A
            // LineString with [[[1,2],[3,4]]] has level 2 where 1 belongs and is refused.
            if (object.level >= 0 && object.level != level)
                fail(a + " whose \"coordinates\" are "
                     + (object.level == 0 ? "a position"
                                          : "positions nested " + std::to_string(object.level)
                                                + (object.level == 1 ? " level" : " levels"))
                     + " deep; " + Article(type) + type + " has "
                     + (level == 0 ? "a position"
                                   : "positions nested " + std::to_string(level) + (level == 1 ? " level" : " levels")
                                         + " deep"));
        }
    }
}

// The value of the member key of object, from its first token.
void CGeoJsonConversion::Member(CObject& object, const std::string& key)
{
    CJsonScanner& s = *m_scanner;
    if (key == "type") {
        if (s.GetKind() != CJsonScanner::kindString) Expected("a string", "as the \"type\" member");
        const std::string type = s.GetString();
        if (!IsKnownType(type))
            Fail("the type " + Quote(type)
                 + " is no GeoJSON type (FeatureCollection, Feature, Point, MultiPoint, LineString, "
                   "MultiLineString, Polygon, MultiPolygon, GeometryCollection)");
        // Repeating the same type passes; a different one is refused, because members may already
        // have been judged by the first.
        if (!object.type.empty() && object.type != type)
            Fail("a second \"type\" member, " + Quote(type) + ", in " + Article(object.type) + object.type);
        object.type = type;
        Copy();
        return;
    }
    if (key == "bbox") {
        // The value is read to its end and checked as JSON, but nothing of it is written.
        ++m_nMuted;
        Value();
        --m_nMuted;
        return;
    }
    if (key == "crs") {
        Crs();
        return;
    }
    if (key == "coordinates") {
        object.coordinates = true;
        // Refuses early when the type is already known, before any position is converted. When
        // "type" comes later, Object finds the same fault after the closing brace.
        if (!object.type.empty() && !IsGeometry(object.type))
            Fail(Article(object.type) + object.type + " with a \"coordinates\" member, which it must not have");
        if (s.GetKind() != CJsonScanner::kindBeginArray)
            Expected("'[' (an array of positions)", Context(object, "coordinates"));
        const int level = Coordinates(object);
        // An array without positions gives -1 and leaves the recorded level alone.
        if (level >= 0) object.level = level;
        return;
    }
    const bool collection = key == "features" || key == "geometries";
    if (collection) {
        (key == "features" ? object.features : object.geometries) = true;
        if (s.GetKind() != CJsonScanner::kindBeginArray)
            Expected("'[' (an array of " + std::string(key == "features" ? "Features" : "geometries") + ")",
                     Context(object, key == "features" ? "\"features\"" : "\"geometries\""));
        // Features are numbered and counted in the outermost object alone; geometries inside a
        // feature keep that feature's index in their messages.
        const bool count = key == "features" && object.outermost;
        const Role role = key == "features" ? Role::feature : Role::geometry;
        Enter();
        Copy();
        Next();
        long long index = 0;
        if (s.GetKind() != CJsonScanner::kindEndArray) {
            for (;;) {
                // Set before the element is tested, so an element that is no object is reported
                // under its own index.
                if (count) m_nFeature = index;
                if (s.GetKind() != CJsonScanner::kindBeginObject)
                    Expected(key == "features" ? "'{' (a Feature)" : "'{' (a geometry)",
                             Context(object, key == "features" ? "\"features\"" : "\"geometries\""));
                Object(role, false);
                // Counts a feature once it has been read and converted to its end.
                if (count) ++m_nFeatures;
                ++index;
                Next();
                if (s.GetKind() == CJsonScanner::kindComma) {
                    Copy();
                    Next();
                    continue;
                }
                if (s.GetKind() != CJsonScanner::kindEndArray)
                    Expected("',' or ']'", Context(object, key == "features" ? "\"features\"" : "\"geometries\""));
                break;
            }
        }
        // Back to -1, so that a later fault in the collection itself does not carry the last
        // feature's index.
        if (count) m_nFeature = -1;
        Copy();
        --m_nDepth;
        return;
    }
    if (key == "geometry") {
        object.geometry = true;
        // A feature may have no location: null is copied as it stands.
        if (s.GetKind() == CJsonScanner::kindNull) {
            Copy();
            return;
        }
        if (s.GetKind() != CJsonScanner::kindBeginObject)
            Expected("'{' (a geometry) or null", "as the \"geometry\" member");
        Object(Role::geometry, false);
        return;
    }
    // "properties" and unknown members are copied unchanged, so even a "coordinates" member nested
    // inside them is not converted.
    if (key == "properties") object.properties = true;
    Value();
}

// The coordinates array at its '[': returns how deep the positions are nested in it
// (0: it is a position), -1 when it holds none.
int CGeoJsonConversion::Coordinates(const CObject& object)
{
    CJsonScanner& s = *m_scanner;
    const long long line = s.GetLine();
    const long long column = s.GetColumn();
    // The bracket is held back: the next token tells whether it opens a position, and Position
    // writes it itself once the conversion has succeeded.
    const std::string open = s.GetSpace() + s.GetText();
    Enter();
    Next();
    // A number right after the bracket makes this array a position, level 0.
    if (s.GetKind() == CJsonScanner::kindNumber) {
        Position(object, open, line, column);
        --m_nDepth;
        return 0;
    }
    Write(open);
    int level = -1;
    if (s.GetKind() != CJsonScanner::kindEndArray) {
        for (;;) {
            if (s.GetKind() != CJsonScanner::kindBeginArray)
                Expected(level < 0 ? "a number or '['" : "'['", Context(object, "coordinates"));
            const int inner = Coordinates(object);
            // In [[1,2],[[3,4]]] the first element gives inner 0 and level 1, the second gives
            // inner 1, and 2 differs from 1. An element without positions (-1) takes no part, so
            // [[],[1,2]] has level 1.
            if (inner >= 0 && level >= 0 && inner + 1 != level)
                Fail("arrays of positions nested to different depths " + Context(object, "coordinates"));
            if (inner >= 0) level = inner + 1;
            Next();
            if (s.GetKind() == CJsonScanner::kindComma) {
                Copy();
                Next();
                continue;
            }
            if (s.GetKind() != CJsonScanner::kindEndArray) Expected("',' or ']'", Context(object, "coordinates"));
            break;
        }
    }
    Copy();
    --m_nDepth;
    return level;
}

// A position from its first number (open: its '[' as written, at line, column):
// converted, and written with its separators and white space as they were.
void CGeoJsonConversion::Position(const CObject& object, const std::string& open, long long line, long long column)
{
    CJsonScanner& s = *m_scanner;
    // Reports the position's '[' rather than the number the scanner has reached.
    auto failHere = [this, line, column](const std::string& what) {
        throw GeoJsonFault{"line " + std::to_string(line) + ", column " + std::to_string(column)
                           + (m_nFeature >= 0 ? " (feature index " + std::to_string(m_nFeature) + ")" : "") + ": "
                           + what};
    };
    std::vector<std::string> numbers;  // as written, each with its white space
    std::vector<std::string> commas;   // likewise
    double raw[kMaxPositionNumbers] = {};
    for (;;) {
        if (s.GetKind() != CJsonScanner::kindNumber) Expected("a number", "in a position");
        // Tested before the number is stored, which keeps the index into raw within its
        // kMaxPositionNumbers elements.
        if (numbers.size() == static_cast<std::size_t>(kMaxPositionNumbers))
            failHere("a position of more than " + std::to_string(kMaxPositionNumbers) + " numbers");
        std::size_t pos = 0;
        double value = 0;
        // The whole token has to be used up and the value finite; 1e999, valid as JSON, is refused
        // here.
        if (!geoconv::ScanDouble(s.GetText(), pos, value) || pos != s.GetText().size() || !std::isfinite(value))
            Fail("the number " + s.Shown().substr(11) + " is beyond the range of a double");
        raw[numbers.size()] = value;
        numbers.push_back(s.GetSpace());
        numbers.back() += s.GetText();
        Next();
        if (s.GetKind() == CJsonScanner::kindComma) {
            commas.push_back(s.GetSpace() + s.GetText());
            Next();
            continue;
        }
        if (s.GetKind() != CJsonScanner::kindEndArray)
            Expected("',' or ']'", "in a position " + Context(object, "coordinates"));
        break;
    }
    const int count = static_cast<int>(numbers.size());
    if (count < 2)
        failHere(
            "a position of one number; a position has two or three (east, north[, height]: longitude, "
            "latitude on a geographic side)");
    // At most three numbers are converted. Of five, the fourth and fifth are written back as they
    // were read.
    const int n = count < 3 ? count : 3;
    double input[4] = {};
    if (m_inputAxes) {
        // GeoJSON puts longitude first while ToValues takes latitude first, hence raw[1] before
        // raw[0].
        m_inputAxes->ToValues(raw[1], raw[0], input);
    } else {
        input[0] = raw[0];
        input[1] = raw[1];
    }
    if (n == 3) input[2] = raw[2];
    // Exchange overwrites its array, and Refusal needs the values before and after, so the
    // conversion works on a copy. Without a height the third value stays 0.
    double values[4] = {input[0], input[1], input[2], 0};
    m_projection.Exchange(values, n);
    const CString reason = m_checks.Refusal(m_projection, input, values, n);
    if (!reason.IsEmpty()) {
        std::string shown = "[";
        for (int i = 0; i < count; ++i) {
            // Each saved text ends in its number, so a character that is not white space is found.
            std::size_t k = numbers[static_cast<std::size_t>(i)].find_first_not_of(" \t\r\n");
            shown += (i ? ", " : "") + numbers[static_cast<std::size_t>(i)].substr(k);
        }
        // Nothing of this position has been written yet, not even its bracket, so the output stops
        // ahead of it.
        failHere("the position " + shown + "] does not convert: " + reason.str());
    }
    double out[3] = {values[0], values[1], values[2]};
    if (m_outputAxes) {
        double latitude = 0;
        double longitude = 0;
        m_outputAxes->FromValues(values, latitude, longitude);
        // Turns the order round again for the output, longitude first; the height in out[2] stays
        // as converted.
        out[0] = longitude;
        out[1] = latitude;
    }
    Write(open);
    char text[kNumberTextCapacity];
    for (int i = 0; i < count; ++i) {
        const std::string& written = numbers[static_cast<std::size_t>(i)];
        if (i < n) {
            const std::size_t k = written.find_first_not_of(" \t\r\n");
            // The white space ahead of the number is kept, so line breaks and indentation survive
            // the new digits.
            Write(written.substr(0, k));
            const std::size_t length =
                geoconv::FormatNumberText(text, sizeof text, out[i], m_projection.m_nDecimalDigits);
            // Written straight from the buffer, without making a string, hence the muting test of
            // its own.
            if (m_nMuted == 0) m_out->write(text, static_cast<std::streamsize>(length));
        } else {
            Write(written);
        }
        // There is one comma fewer than numbers; commas[i] is the one after number i, with the
        // white space before it.
        if (i + 1 < count) Write(commas[static_cast<std::size_t>(i)]);
    }
    Copy();  // ']'
    ++m_nPositions;
}

// A "crs" member's value, from its first token: dropped when it names the input side's
// EPSG code, else refused.
void CGeoJsonConversion::Crs()
{
    CJsonScanner& s = *m_scanner;
    // Saved before Value moves the scanner to the end of the member.
    const long long line = s.GetLine();
    const long long column = s.GetColumn();
    std::vector<std::string> names;
    m_pNames = &names;
    ++m_nMuted;
    Value();
    --m_nMuted;
    m_pNames = nullptr;
    int code = 0;
    std::string named;
    // The first string that gives a code decides. Others, such as the "name" of the "type" member,
    // give 0 and are passed over.
    for (const std::string& name : names)
        if ((code = CodeOfCrsName(name)) != 0) {
            named = name;
            break;
        }
    std::string what;
    // A "crs" of null holds no strings, so it ends here too and is refused.
    if (code == 0)
        what =
            "a \"crs\" member that names no EPSG code (e.g. \"urn:ogc:def:crs:EPSG::4326\"); GeoJSON positions "
            "are those of the input side, and a \"crs\" can only be checked against its code";
    else if (code != m_options.inputCode)
        what = "the \"crs\" member names " + Quote(named) + " (EPSG:" + std::to_string(code) + "), but the input side "
               + (m_options.inputCode ? "is EPSG:" + std::to_string(m_options.inputCode) : "is named by no EPSG code");
    if (!what.empty())
        throw GeoJsonFault{"line " + std::to_string(line) + ", column " + std::to_string(column)
                           + (m_nFeature >= 0 ? " (feature index " + std::to_string(m_nFeature) + ")" : "") + ": "
                           + what};
}
