// SPDX-License-Identifier: MIT
// The parameter and ellipsoid tokens of a side: read and written.
#include <geoconv/projection/SideToken.h>

#include <geoconv/projection/AngularUnitCatalog.h>
#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>

#include "projection/detail/DefinitionText.h"
#include "projection/detail/ProjDefinition.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using geoconv::ProjectionMethod;
using geoconv::RotationConvention;
using geoconv::SideDefinition;
using geoconv::detail::DefinitionKey;
using geoconv::detail::Quoted;
using geoconv::detail::ShortestDegrees;
using geoconv::detail::ShortestNumber;

constexpr double kHalfPi = geoconv::kHalfPi;

// Ties one projection method to the keys its parameter token may carry. Every entry in needed also
// appears in keys, because Check tests the two lists separately and WriteParameters walks keys
// alone.
struct MethodKeys {
    ProjectionMethod method;
    std::vector<const char*> keys;    // in the order the writer gives them
    std::vector<const char*> needed;  // keys without a default
};

// Check, Method and WriteParameters all work from this table. A key name new to it also needs an
// Angle or Number call in ParameterReader::Method and a branch in WriteParameters, whose final
// else writes any unmatched key as the scale factor. Geographic has a row with empty lists so that
// KeysOf finds it like any other method.
const MethodKeys kMethodKeys[] = {
    {ProjectionMethod::Geographic, {}, {}},
    {ProjectionMethod::TransverseMercator, {"lat_0", "lon_0", "k_0"}, {}},
    {ProjectionMethod::TransverseMercatorSouthOrientated, {"lat_0", "lon_0", "k_0"}, {}},
    {ProjectionMethod::CassiniSoldner, {"lat_0", "lon_0"}, {}},
    {ProjectionMethod::HyperbolicCassiniSoldner, {"lat_0", "lon_0"}, {}},
    {ProjectionMethod::LambertConicConformal1SP, {"lat_0", "lon_0", "k_0"}, {}},
    {ProjectionMethod::LambertConicConformal2SP, {"lat_0", "lon_0", "lat_1", "lat_2"}, {"lat_1", "lat_2"}},
    {ProjectionMethod::LambertConicConformalWestOrientated, {"lat_0", "lon_0", "k_0"}, {}},
    {ProjectionMethod::AlbersEqualArea, {"lat_0", "lon_0", "lat_1", "lat_2"}, {"lat_1", "lat_2"}},
    {ProjectionMethod::MercatorVariantA, {"lon_0", "k_0"}, {}},
    {ProjectionMethod::MercatorVariantB, {"lon_0", "lat_ts"}, {"lat_ts"}},
    {ProjectionMethod::PopularVisualisationPseudoMercator, {"lon_0"}, {}},
    {ProjectionMethod::LambertAzimuthalEqualArea, {"lat_0", "lon_0"}, {}},
    {ProjectionMethod::ObliqueStereographic, {"lat_0", "lon_0", "k_0"}, {}},
    {ProjectionMethod::PolarStereographicVariantA, {"lat_0", "lon_0", "k_0"}, {"lat_0"}},
    {ProjectionMethod::PolarStereographicVariantB, {"lat_ts", "lon_0"}, {"lat_ts"}},
    {ProjectionMethod::PolarStereographicVariantC, {"lat_ts", "lon_0"}, {"lat_ts"}},
    {ProjectionMethod::HotineObliqueMercatorVariantA, {"lat_0", "lonc", "alpha", "gamma", "k_0"}, {"alpha"}},
    {ProjectionMethod::HotineObliqueMercatorVariantB, {"lat_0", "lonc", "alpha", "gamma", "k_0"}, {"alpha"}},
    {ProjectionMethod::Krovak, {"lat_0", "lon_0", "alpha", "lat_ts", "k_0"}, {}},
    {ProjectionMethod::KrovakNorthOrientated, {"lat_0", "lon_0", "alpha", "lat_ts", "k_0"}, {}},
};

// Keys accepted beside a method's own, all of them read by Frame. Both units and to_meter pass
// this list; Frame refuses them when they come together.
const char* const kProjectedKeys[] = {"x_0", "y_0", "units", "to_meter", "pm", "axis", "towgs84", "convention"};
// Without x_0, y_0 and to_meter, which Check therefore refuses on a geographic side; Frame's reads
// of x_0 and y_0 then find nothing and change nothing.
const char* const kGeographicKeys[] = {"units", "pm", "axis", "towgs84", "convention"};

// Returns a pointer into the static table, or nullptr for a value with no row, such as an
// arbitrary integer cast to the enum. Run turns nullptr into an error message, WriteParameters
// into an empty string.
const MethodKeys* KeysOf(ProjectionMethod method)
{
    for (const MethodKeys& m : kMethodKeys)
        if (m.method == method) return &m;
    return nullptr;
}

bool Listed(const std::vector<const char*>& list, std::string_view key)
{
    // The key is a string_view, so == compares the text; two const char* would compare addresses.
    return std::find_if(list.begin(), list.end(), [&](const char* k) { return key == k; }) != list.end();
}

bool Listed(const char* const* first, const char* const* last, std::string_view key)
{
    return std::find_if(first, last, [&](const char* k) { return key == k; }) != last;
}

// A name a token may carry as it is: no blank, comma, semicolon or equals sign.
bool PlainName(std::string_view name)
{
    // An empty name stands for a value given as a number, so answering false here sends the
    // writers on to the numeric form.
    if (name.empty()) return false;
    for (char c : name)
        if (geoconv::IsSpace(c) || c == ',' || c == ';' || c == '=') return false;
    return true;
}

// Turns one parameter token into a side. The constructor prepares a working copy, then Run takes
// it through Split, Check, Frame and Method, in that order, and copies it out only if all four
// succeed. Each stage stops at its first error, which Fail stores in m_message. The pairs gathered
// by Split are not cleared, so a reader serves one token and one Run.
class ParameterReader {
public:
    ParameterReader(ProjectionMethod method, std::string_view token, const SideDefinition& side)
        : m_token(token), m_side(side), m_methodName(geoconv::ProjectionMethodName(method))
    {
        m_side.method = method;
        // What the token replaces starts afresh; the ellipsoid stays.
        const double a = side.parameters.a, f = side.parameters.f;
        // Resetting the whole structure keeps a value of the previous method, such as a second
        // standard parallel, from surviving into a method whose token does not mention it. The two
        // ellipsoid values are saved before and put back after.
        m_side.parameters = geoconv::MethodParameters();
        m_side.parameters.a = a;
        m_side.parameters.f = f;
        // A default-constructed side supplies the defaults, so a token without units means metres
        // or degrees even if the side passed in was in feet or grads.
        const SideDefinition fresh;
        m_side.primeMeridian = fresh.primeMeridian;
        m_side.primeMeridianName = fresh.primeMeridianName;
        m_side.metresPerUnit = fresh.metresPerUnit;
        m_side.linearUnitName = fresh.linearUnitName;
        m_side.radiansPerUnit = fresh.radiansPerUnit;
        m_side.angularUnitName = fresh.angularUnitName;
        m_side.axis = geoconv::NaturalAxis(method);
        m_side.toWgs84 = fresh.toWgs84;
    }

    bool Run(SideDefinition& out, std::string& message)
    {
        // The null test on the name comes first because Fail builds a std::string from
        // m_methodName, which must not be null. For the same reason the message below is put
        // together without Fail.
        const MethodKeys* keys = m_methodName == nullptr ? nullptr : KeysOf(m_side.method);
        if (keys == nullptr) {
            message =
                "the method " + std::to_string(static_cast<long>(m_side.method)) + " is not a method of the library";
            return false;
        }
        m_keys = keys;
        // The order matters: Frame and Method look keys up in the pairs Split has stored, and
        // Method dereferences needed keys without a null test because Check has already
        // established that they are there.
        if (!Split() || !Check() || !Frame() || !Method()) {
            message = m_message;
            return false;
        }
        out = m_side;
        return true;
    }

private:
    std::string_view m_token;
    SideDefinition m_side;
    const char* m_methodName;
    const MethodKeys* m_keys = nullptr;
    // The pairs in token order, with no key twice and no empty key or value, as Split refuses
    // both.
    std::vector<DefinitionKey> m_pairs;
    std::string m_message;

    // Returns false so that a stage can report and stop in a single return statement.
    bool Fail(const std::string& text)
    {
        m_message = std::string(m_methodName) + ": " + text;
        return false;
    }

    // The pointer leads into m_pairs and would dangle after a push_back that reallocates. The
    // stages that keep it run after Split, when the vector no longer grows.
    const DefinitionKey* Get(std::string_view key) const
    {
        for (const DefinitionKey& k : m_pairs)
            if (k.key == key) return &k;
        return nullptr;
    }
    bool Has(std::string_view key) const { return Get(key) != nullptr; }
    static std::string Shown(const DefinitionKey& k) { return "'" + Quoted(k.key + "=" + k.value) + "'"; }

    bool Split()
    {
        // Only the ends of the whole token are trimmed. In "lat_0=49, lon_0=-2" the second key
        // keeps its leading blank and Check refuses it as unknown.
        const std::string_view token = geoconv::TrimSpace(m_token);
        if (token.empty()) return true;
        std::size_t start = 0;
        // The test is <= so that a trailing comma yields one last empty piece, which is refused:
        // for "lat_0=49," start becomes 9, equal to the size. Without a further comma, min gives
        // the size, start moves one past it and the loop ends.
        while (start <= token.size()) {
            const std::size_t comma = std::min(token.find(',', start), token.size());
            const std::string_view piece = token.substr(start, comma - start);
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos) {
                // The further values of towgs84 (its own commas).
                if (!m_pairs.empty() && m_pairs.back().key == "towgs84" && !piece.empty()) {
                    // Puts back the comma the split removed. "towgs84=446.448,-125.157,542.06"
                    // arrives as three pieces; the last two have no equals sign and are appended
                    // to the first, restoring the full list for ReadToWgs84. Only pieces directly
                    // after towgs84 qualify.
                    m_pairs.back().value += ",";
                    m_pairs.back().value += std::string(piece);
                } else {
                    return Fail("'" + Quoted(piece) + "' is not key=value");
                }
            } else {
                DefinitionKey k;
                k.key = std::string(piece.substr(0, eq));
                k.value = std::string(piece.substr(eq + 1));
                k.hasValue = true;
                if (k.key.empty() || k.value.empty()) return Fail("'" + Quoted(piece) + "' is not key=value");
                if (Has(k.key)) return Fail("the key " + Quoted(k.key) + " is given twice");
                m_pairs.push_back(std::move(k));
            }
            start = comma + 1;
        }
        return true;
    }

    bool Check()
    {
        const bool geographic = m_side.IsGeographic();
        for (const DefinitionKey& k : m_pairs) {
            // A key is accepted if it belongs to the method or to the common keys of its kind of
            // side, so lat_1 is refused for Transverse Mercator although other methods take it.
            const bool known = Listed(m_keys->keys, k.key)
                               || (geographic ? Listed(std::begin(kGeographicKeys), std::end(kGeographicKeys), k.key)
                                              : Listed(std::begin(kProjectedKeys), std::end(kProjectedKeys), k.key));
            if (!known) return Fail("the key " + Quoted(k.key) + " is not served");
        }
        for (const char* key : m_keys->needed)
            if (!Has(key)) return Fail("the key " + std::string(key) + " is needed");
        return true;
    }

    // An absent key is a success that leaves value alone, so the default already stored there
    // stands. Angle follows the same rule.
    bool Number(std::string_view key, double& value)
    {
        const DefinitionKey* k = Get(key);
        if (k == nullptr) return true;
        if (!geoconv::detail::ReadFiniteNumber(k->value, value)) return Fail(Shown(*k) + " is not a number");
        return true;
    }

    bool Angle(std::string_view key, double& radians, bool latitude)
    {
        const DefinitionKey* k = Get(key);
        if (k == nullptr) return true;
        double r = 0;
        if (!geoconv::detail::ReadAngle(k->value, r))
            return Fail(Shown(*k) + " is not an angle (degrees, or DMS as 49d30'N)");
        // The small allowance admits 90 degrees when its conversion to radians lands just above
        // kHalfPi, and the clamp below brings it back to exactly kHalfPi, which Method's pole
        // tests compare against. The negated comparison also refuses NaN. Longitudes and azimuths
        // get no range check.
        if (latitude && !(std::fabs(r) <= kHalfPi + 1e-15))
            return Fail(Shown(*k) + " is not a latitude (-90 to 90 degrees)");
        radians = latitude ? std::clamp(r, -kHalfPi, kHalfPi) : r;
        return true;
    }

    bool Frame()
    {
        if (!Number("x_0", m_side.parameters.falseEasting) || !Number("y_0", m_side.parameters.falseNorthing))
            return false;
        if (Has("units") && Has("to_meter")) return Fail("units and to_meter are both given: give one");
        if (const DefinitionKey* units = Get("units")) {
            if (m_side.IsGeographic()) {
                if (!CAngularUnitCatalog::Find(units->value, m_side.radiansPerUnit, m_side.angularUnitName))
                    return Fail(Shown(*units) + " is not an angular unit (degree, grad, radian)");
            } else if (units->value.rfind("EPSG:", 0) == 0) {
                std::int32_t code = 0;
                if (!geoconv::ScanWholeInt32(std::string_view(units->value).substr(5), code)
                    || !CLinearUnitCatalog::FindCode(code, m_side.linearUnitName, m_side.metresPerUnit))
                    return Fail(Shown(*units) + " is not the EPSG code of a linear unit of the catalog");
            } else {
                if (!CLinearUnitCatalog::Find(units->value, m_side.metresPerUnit))
                    return Fail(Shown(*units) + " is not a linear unit (m, km, ft, us-ft, EPSG:9005, ...)");
                // The name is stored as the user spelled it, whereas the EPSG branch takes the
                // name the catalog gives for the code.
                m_side.linearUnitName = units->value;
            }
        }
        if (const DefinitionKey* toMeter = Get("to_meter")) {
            double factor = 0;
            if (!geoconv::detail::ReadFactor(toMeter->value, factor) || !(factor > 0))
                return Fail(Shown(*toMeter) + " is not a factor above 0");
            m_side.metresPerUnit = factor;
            // Clears the default "m", which would otherwise label a unit of a different length.
            m_side.linearUnitName.clear();
        }
        if (const DefinitionKey* pm = Get("pm")) {
            // PROJ's names mean what they mean in a PROJ string (paris: EPSG's Paris).
            if (CPrimeMeridianCatalog::IsProjName(pm->value)
                    ? CPrimeMeridianCatalog::FindForProjString(pm->value, m_side.primeMeridian)
                    : CPrimeMeridianCatalog::Find(pm->value, m_side.primeMeridian)) {
                m_side.primeMeridianName = pm->value;
            } else {
                double r = 0;
                if (!geoconv::detail::ReadAngle(pm->value, r))
                    return Fail(Shown(*pm) + " is neither a prime meridian of the catalog nor an angle");
                m_side.primeMeridian = r;
                // Without this the name would stay "greenwich", set by the constructor, beside a
                // different longitude.
                m_side.primeMeridianName.clear();
            }
        }
        if (const DefinitionKey* axis = Get("axis")) {
            if (!geoconv::detail::ValidAxis(axis->value))
                return Fail(Shown(*axis) + " is not three letters, one each of e or w, n or s, u or d");
            m_side.axis = axis->value;
        }
        if (const DefinitionKey* towgs84 = Get("towgs84")) {
            if (!geoconv::detail::ReadToWgs84(towgs84->value, m_side.toWgs84))
                return Fail(Shown(*towgs84) + " is not 3 or 7 numbers separated by commas");
        }
        // Handled after towgs84 because both write to the same shift. The order in the token does
        // not matter, since the keys are looked up by name: WriteParameters in fact puts
        // convention first.
        if (const DefinitionKey* convention = Get("convention")) {
            if (!Has("towgs84")) return Fail("convention needs towgs84");
            if (convention->value == "coordinate_frame")
                m_side.toWgs84.convention = RotationConvention::CoordinateFrame;
            else if (convention->value != "position_vector")
                return Fail(Shown(*convention) + " is neither position_vector nor coordinate_frame");
        }
        return true;
    }

    bool Method()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        const ProjectionMethod method = m_side.method;
        // These defaults must be in place before the Angle and Number calls, which overwrite only
        // what the token gives. Krovak borrows two fields: azimuth holds the colatitude of the
        // cone axis (key alpha) and standardParallel1 the pseudo standard parallel (key lat_ts).
        if (method == ProjectionMethod::Krovak || method == ProjectionMethod::KrovakNorthOrientated) {
            p.latitudeOfOrigin = geoconv::detail::kKrovakCentreLatitude;
            p.centralMeridian = geoconv::detail::kKrovakOriginLongitude;
            p.scaleFactor = geoconv::detail::kKrovakScale;
            p.azimuth = geoconv::detail::kKrovakConeAxisColatitude;
            p.standardParallel1 = geoconv::detail::kKrovakPseudoStandardParallel;
        }
        const bool polarWithTs = method == ProjectionMethod::PolarStereographicVariantB
                                 || method == ProjectionMethod::PolarStereographicVariantC;
        // lon_0 and lonc share one field, as do lat_1 and lat_ts. They cannot overwrite each
        // other, because no row of kMethodKeys lists both keys of a pair and Check has refused
        // keys outside the row.
        if (!Angle("lat_0", p.latitudeOfOrigin, true) || !Angle("lon_0", p.centralMeridian, false)
            || !Angle("lonc", p.centralMeridian, false) || !Angle("lat_1", p.standardParallel1, true)
            || !Angle("lat_2", p.standardParallel2, true) || !Angle("lat_ts", p.standardParallel1, true)
            || !Angle("alpha", p.azimuth, false))
            return false;
        if (Listed(m_keys->keys, "gamma")) {
            // Must follow the reading of alpha: with "alpha=53" and no gamma, the rectified grid
            // angle becomes 53 degrees as well.
            p.rectifiedGridAngle = p.azimuth;
            if (!Angle("gamma", p.rectifiedGridAngle, false)) return false;
        }
        if (const DefinitionKey* k = Get("k_0")) {
            if (!Number("k_0", p.scaleFactor)) return false;
            if (!(p.scaleFactor > 0)) return Fail(Shown(*k) + " is not above 0");
        }
        // An exact comparison, so 89.9 is refused rather than moved to the pole. Get cannot return
        // null here, as lat_0 is a needed key of this method.
        if (method == ProjectionMethod::PolarStereographicVariantA && std::fabs(p.latitudeOfOrigin) != kHalfPi)
            return Fail(Shown(*Get("lat_0")) + " is not a pole (90 or -90)");
        if (polarWithTs) {
            // Zero has to be refused before copysign, which would pick a pole from the sign of the
            // zero. Otherwise the sign of lat_ts decides: -71 gives a latitude of origin of -90
            // degrees.
            if (p.standardParallel1 == 0) return Fail(Shown(*Get("lat_ts")) + " is on neither hemisphere");
            p.latitudeOfOrigin = std::copysign(kHalfPi, p.standardParallel1);
        }
        if ((method == ProjectionMethod::MercatorVariantB) && !(std::fabs(p.standardParallel1) < kHalfPi))
            return Fail(Shown(*Get("lat_ts")) + " is a pole: no Mercator");
        return true;
    }
};

// The parameter token's text of a linear unit.
std::string LinearUnitText(const SideDefinition& side)
{
    double factor = 0;
    // A name is written only if the catalog gives exactly the side's factor for it, so that
    // reading the token restores the same double. A name with a changed factor falls through to
    // the forms below.
    if (PlainName(side.linearUnitName) && CLinearUnitCatalog::Find(side.linearUnitName, factor)
        && factor == side.metresPerUnit)
        return "units=" + side.linearUnitName;
    // Serves names that cannot stand in a token, such as "Clarke's foot" with its blank: they are
    // written by their EPSG code, again only if the factor agrees exactly.
    const std::int32_t code = CLinearUnitCatalog::CodeOf(side.linearUnitName);
    std::string name;
    if (code != 0 && CLinearUnitCatalog::FindCode(code, name, factor) && factor == side.metresPerUnit)
        return "units=EPSG:" + std::to_string(code);
    return "to_meter=" + ShortestNumber(side.metresPerUnit);
}

}  // namespace

bool CSideToken::ReadParameters(geoconv::ProjectionMethod method, std::string_view token, geoconv::SideDefinition& side,
                                std::string& message)
{
    // The reader works on its own copy of side, so passing the same object to Run as output leaves
    // it unchanged on failure.
    ParameterReader reader(method, token, side);
    return reader.Run(side, message);
}

std::string CSideToken::WriteParameters(const geoconv::SideDefinition& side)
{
    const MethodKeys* keys = KeysOf(side.method);
    if (keys == nullptr) return std::string();
    const geoconv::MethodParameters& p = side.parameters;
    std::vector<std::string> pairs;
    // The reverse of the assignments in Method. The polar variants 9829 and 9830 have no lat_0
    // among their keys, so their latitude of origin is not written: Method derives it again from
    // lat_ts.
    for (const char* key : keys->keys) {
        const std::string k = key;
        std::string value;
        if (k == "lat_0")
            value = ShortestDegrees(p.latitudeOfOrigin);
        else if (k == "lon_0" || k == "lonc")
            value = ShortestDegrees(p.centralMeridian);
        else if (k == "lat_1" || k == "lat_ts")
            value = ShortestDegrees(p.standardParallel1);
        else if (k == "lat_2")
            value = ShortestDegrees(p.standardParallel2);
        else if (k == "alpha")
            value = ShortestDegrees(p.azimuth);
        else if (k == "gamma")
            value = ShortestDegrees(p.rectifiedGridAngle);
        else
            value = ShortestNumber(p.scaleFactor);
        pairs.push_back(k + "=" + value);
    }
    if (side.IsGeographic()) {
        if (side.angularUnitName != "degree") pairs.push_back("units=" + side.angularUnitName);
    } else {
        pairs.push_back("x_0=" + ShortestNumber(p.falseEasting));
        pairs.push_back("y_0=" + ShortestNumber(p.falseNorthing));
        // Both name and factor must be the default. A side named "m" with 0.3048 metres per unit
        // goes to LinearUnitText, which finds that the factors disagree and writes
        // to_meter=0.3048.
        if (!(side.linearUnitName == "m" && side.metresPerUnit == 1)) pairs.push_back(LinearUnitText(side));
    }
    double pm = 0;
    const bool named = PlainName(side.primeMeridianName)
                       && (CPrimeMeridianCatalog::IsProjName(side.primeMeridianName)
                               ? CPrimeMeridianCatalog::FindForProjString(side.primeMeridianName, pm)
                               : CPrimeMeridianCatalog::Find(side.primeMeridianName, pm));
    // The name is used only while it still stands for the stored longitude. If the two disagree,
    // or the catalog does not know the name, the longitude itself is written, even when it is 0.
    if (named && pm == side.primeMeridian) {
        if (side.primeMeridianName != "greenwich") pairs.push_back("pm=" + side.primeMeridianName);
    } else if (side.primeMeridian != 0 || !side.primeMeridianName.empty()) {
        pairs.push_back("pm=" + ShortestDegrees(side.primeMeridian));
    }
    // Leaving the axes out is lossless because the reader starts from the same NaturalAxis: a 9808
    // side with "wsu" writes nothing, one with "enu" writes axis=enu.
    if (side.axis != geoconv::NaturalAxis(side.method)) pairs.push_back("axis=" + side.axis);
    const geoconv::DatumShiftToWgs84& s = side.toWgs84;
    if (s.count == 3 || s.count == 7) {
        std::string values = ShortestNumber(s.dx) + "," + ShortestNumber(s.dy) + "," + ShortestNumber(s.dz);
        if (s.count == 7)
            values += "," + ShortestNumber(s.rx) + "," + ShortestNumber(s.ry) + "," + ShortestNumber(s.rz) + ","
                      + ShortestNumber(s.ds);
        if (s.convention == RotationConvention::CoordinateFrame) pairs.push_back("convention=coordinate_frame");
        pairs.push_back("towgs84=" + values);  // last: its commas end the token
    }
    std::string text;
    for (const std::string& pair : pairs) text += (text.empty() ? "" : ",") + pair;
    return text;
}

// An equals sign anywhere decides between the two forms: without one the whole token is a catalog
// name, with one it is a list of pairs. Both work in local variables and assign to side after the
// last check, so a refusal leaves it as it was.
bool CSideToken::ReadEllipsoid(std::string_view token, geoconv::SideDefinition& side, std::string& message)
{
    const std::string_view t = geoconv::TrimSpace(token);
    double a = 0, f = 0;
    if (t.find('=') == std::string_view::npos) {
        if (!CEllipsoidCatalog::Find(t, a, f)) {
            message = "the ellipsoid '" + Quoted(t) + "' is not in the catalog (GRS80, WGS84, krass, intl, bessel, ...)"
                      " nor a=...;rf=... (or b=, f=, or R= for a sphere)";
            return false;
        }
        side.parameters.a = a;
        side.parameters.f = f;
        side.ellipsoidName = std::string(t);
        side.datumName.clear();
        return true;
    }
    std::vector<DefinitionKey> pairs;
    std::size_t start = 0;
    // As in the parameter token, <= lets a trailing semicolon produce an empty piece, which is
    // refused below.
    while (start <= t.size()) {
        const std::size_t semicolon = std::min(t.find(';', start), t.size());
        const std::string_view piece = t.substr(start, semicolon - start);
        const std::size_t eq = piece.find('=');
        DefinitionKey k;
        k.key = std::string(piece.substr(0, eq));
        k.value = eq == std::string_view::npos ? std::string() : std::string(piece.substr(eq + 1));
        const bool known = k.key == "a" || k.key == "b" || k.key == "rf" || k.key == "f" || k.key == "R";
        const bool twice =
            std::any_of(pairs.begin(), pairs.end(), [&](const DefinitionKey& p) { return p.key == k.key; });
        double v = 0;
        if (eq == std::string_view::npos || !known || twice || !geoconv::detail::ReadFiniteNumber(k.value, v)) {
            message = "the ellipsoid token '" + Quoted(t) + "': '" + Quoted(piece)
                      + "' is not one of a=, b=, rf=, f= or R= with a number, each once";
            return false;
        }
        pairs.push_back(std::move(k));
        start = semicolon + 1;
    }
    // The loop above has already read every number once, so false here means that the key is
    // absent, and v then keeps its value.
    auto value = [&](const char* key, double& v) {
        for (const DefinitionKey& k : pairs)
            if (k.key == key) return geoconv::detail::ReadFiniteNumber(k.value, v);
        return false;
    };
    double r = 0, b = 0, rf = 0;
    const bool hasR = value("R", r), hasA = value("a", a), hasB = value("b", b), hasRf = value("rf", rf),
               hasF = value("f", f);
    const std::string head = "the ellipsoid token '" + Quoted(t) + "': ";
    if (hasR) {
        if (pairs.size() != 1) {
            message = head + "R= gives a sphere alone";
            return false;
        }
        if (!(r > 0)) {
            message = head + "R is not above 0";
            return false;
        }
        a = r;
        f = 0;
    } else {
        // Known keys, no repeats and R ruled out mean that two pairs including a leave exactly one
        // of rf, b and f, so the chain below always finds its case.
        if (!hasA || pairs.size() != 2) {
            message = head + "give a= with one of rf=, b= or f= (or R= for a sphere)";
            return false;
        }
        if (!(a > 0)) {
            message = head + "a is not above 0";
            return false;
        }
        if (hasRf) {
            if (!(rf > 1)) {
                message = head + "rf is not above 1";
                return false;
            }
            // rf above 1 keeps the flattening below 1: 298.257222101 gives about 0.00335281. A
            // sphere would need an infinite rf and is given by R=, b= equal to a=, or f=0.
            f = 1 / rf;
        } else if (hasB) {
            f = (a - b) / a;
            // The test on f catches a b that is positive but vanishes in the subtraction: with
            // a=6378137 and b=1e-20, a - b rounds to a and the flattening would be exactly 1.
            if (!(b > 0 && b <= a && f < 1)) {
                message = head + "b is not above 0 and at most a (and not so small that the flattening is 1)";
                return false;
            }
        } else if (hasF) {
            if (!(f >= 0 && f < 1)) {
                message = head + "f is not from 0 up to 1";
                return false;
            }
        }
    }
    side.parameters.a = a;
    side.parameters.f = f;
    side.ellipsoidName.clear();
    side.datumName.clear();
    return true;
}

std::string CSideToken::WriteEllipsoid(const geoconv::SideDefinition& side)
{
    double a = 0, f = 0;
    // The name is written only if the catalog still gives exactly these two values; values changed
    // since then are written as numbers.
    if (!side.ellipsoidName.empty() && CEllipsoidCatalog::Find(side.ellipsoidName, a, f) && a == side.parameters.a
        && f == side.parameters.f)
        return side.ellipsoidName;
    // Must come before the division by f below.
    if (side.parameters.f == 0) return "R=" + ShortestNumber(side.parameters.a);
    const std::string rfText = ShortestNumber(1 / side.parameters.f);
    double back = 0;
    // Taking the reciprocal twice need not return the same double. The text is therefore read back
    // and inverted as ReadEllipsoid would do it, with the same lower limit of 1, and rf= is used
    // only if f comes out identical; otherwise f is written directly.
    if (geoconv::ScanWholeDouble(rfText, back) && back > 1 && 1 / back == side.parameters.f)
        return "a=" + ShortestNumber(side.parameters.a) + ";rf=" + rfText;
    return "a=" + ShortestNumber(side.parameters.a) + ";f=" + ShortestNumber(side.parameters.f);
}
