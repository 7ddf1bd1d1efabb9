// SPDX-License-Identifier: MIT
// PROJ strings into side definitions: the keys of each method, PROJ's defaults where
// PROJ reads a string one way, and a refusal where it reads it two ways or not at all.
#include <geoconv/projection/ProjStringReader.h>

#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideToken.h>

#include <geoconv/projection/DatumCatalog.h>
#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>

#include "projection/detail/DefinitionText.h"
#include "projection/detail/ProjDefinition.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using geoconv::DatumShiftToWgs84;
using geoconv::ProjectionMethod;
using geoconv::SideDefinition;
using geoconv::detail::DefinitionKey;
using geoconv::detail::Quoted;

// Degrees per radian: Utm() divides a longitude in degrees by it, and the side keeps its angles in
// radians.
constexpr double kRho = geoconv::kRho;
constexpr double kHalfPi = geoconv::kHalfPi;
constexpr double kUtmScale = 0.9996;
// Utm() writes these into the parameters itself. No key can change them, since Keys() refuses
// +x_0, +y_0 and a scale key for utm.
constexpr double kUtmFalseEasting = 500000;
constexpr double kUtmSouthFalseNorthing = 10000000;
constexpr int kUtmZones = 60;
// Mercator() compares the radius with this exactly, so a sphere of 6378137.1 stays an ordinary
// Mercator on a sphere.
constexpr double kPseudoMercatorRadius = 6378137;

// The keys every PROJ string may hold, those of every projected one, and each
// method's own.
const char* const kCommonKeys[] = {"proj",    "ellps",    "a",  "b",    "rf",      "f",    "R",      "datum",
                                   "towgs84", "nadgrids", "pm", "axis", "no_defs", "type", "wktext", "title"};
// A geographic side is refused these four, and utm is refused the last two; Keys() makes both
// exceptions.
const char* const kProjectedKeys[] = {"units", "to_meter", "x_0", "y_0"};

// One row for each served value of +proj. Tokens() finds the row, Keys() accepts keys by it and
// Method() branches on its name. A new row needs its own branch in Method(), because a name that
// matches no branch there ends in KrovakMethod().
struct Family {
    const char* proj;
    bool projected;
    std::vector<const char*> keys;  // besides the common and projected keys
    const char* note;               // said after a key it does not take, or nullptr
};

// clang-format off
const Family kFamilies[] = {
    {"tmerc", true, {"lat_0", "lon_0", "k_0", "k"}, nullptr},
    {"utm", true, {"zone", "south"}, "+proj=utm takes +zone and +south; the zone sets the rest"},
    {"lcc", true, {"lat_0", "lon_0", "lat_1", "lat_2", "k_0", "k"}, nullptr},
    {"merc", true, {"lat_0", "lon_0", "lat_ts", "k_0", "k"}, nullptr},
    {"webmerc", true, {"lat_0", "lon_0"}, nullptr},
    {"aea", true, {"lat_0", "lon_0", "lat_1", "lat_2"}, nullptr},
    {"laea", true, {"lat_0", "lon_0"}, nullptr},
    {"stere", true, {"lat_0", "lon_0", "lat_ts", "k_0", "k"}, nullptr},
    {"sterea", true, {"lat_0", "lon_0", "k_0", "k"}, nullptr},
    {"cass", true, {"lat_0", "lon_0", "hyperbolic"}, nullptr},
    {"omerc", true, {"lat_0", "lonc", "alpha", "gamma", "k_0", "k", "no_uoff", "no_off"},
     "+proj=omerc is served in its centre-and-azimuth form: +lat_0 +lonc +alpha [+gamma]"},
    {"krovak", true, {"lat_0", "lon_0", "alpha", "lat_ts", "k_0", "k"}, nullptr},
    {"longlat", false, {}, "a geographic side takes no projection keys; its coordinates are in degrees"},
};
// clang-format on

const char* const kFlagKeys[] = {"south", "no_uoff", "no_off", "no_defs", "wktext", "hyperbolic"};

// The names PROJ reads as longlat.
bool IsLongLat(std::string_view proj)
{
    // The four spellings share the row "longlat" in kFamilies, while m_proj keeps the spelling the
    // string used, so a message quotes what the user wrote.
    return proj == "longlat" || proj == "latlong" || proj == "lonlat" || proj == "latlon";
}

// A pair of pointers serves both the fixed arrays and the vector of a Family. For longlat the
// vector is empty, first equals last and the answer is false. The comparison is by text, not by
// pointer.
bool Contains(const char* const* first, const char* const* last, std::string_view key)
{
    return std::find_if(first, last, [&](const char* k) { return key == k; }) != last;
}

// Reads one string in six steps that share m_keys, m_family and m_side. Tokens() and Keys() settle
// which keys are there and that each has the right shape; the later steps look keys up by name and
// fill m_side. Each step returns false through Fail(), directly or by a helper, and that ends the
// reading.
class Reader {
public:
    // Only a view is kept, so the text must outlive Run(). A reader serves one string: m_keys and
    // m_side are not reset between runs.
    explicit Reader(std::string_view text) : m_text(text) {}

    bool Run(SideDefinition& out, std::string& message)
    {
        // The order matters. Keys() dereferences the m_family that Tokens() sets; Datum()
        // completes the ellipsoid that Ellipsoid() leaves open under +datum; Method() needs the
        // ellipsoid, the shift and the axes, for the Mercator scale, the pseudo Mercator and the
        // south-orientated forms. The && stops at the first failure, so the message is about the
        // first fault met.
        const bool ok = Tokens() && Keys() && Ellipsoid() && Datum() && Frame() && Method();
        if (!ok) {
            message = m_message;
            return false;
        }
        // The caller's side is written only here, after every step has passed. The steps may
        // therefore leave m_side half filled when they fail.
        out = m_side;
        return true;
    }

private:
    std::string_view m_text;
    std::vector<DefinitionKey> m_keys;
    // The value of +proj as written, once it is known to be served. While it is empty, Fail()
    // leaves out its prefix.
    std::string m_proj;
    // Points into kFamilies, which lives as long as the program. It is not null once Tokens() has
    // succeeded.
    const Family* m_family = nullptr;
    // Starts from the defaults of SideDefinition, and a key that is absent mostly leaves its field
    // at that default.
    SideDefinition m_side;
    std::string m_message;

    // Returns false so that a check can end with "return Fail(...)". With m_proj "tmerc", the text
    // "the key +foo is not served" becomes "+proj=tmerc: the key +foo is not served".
    bool Fail(const std::string& text)
    {
        m_message = m_proj.empty() ? text : "+proj=" + m_proj + ": " + text;
        return false;
    }

    // The pointer goes into m_keys and stays valid because no key is added after the loop in
    // Tokens(). Returning the first match is enough, as Tokens() refuses a key given twice.
    const DefinitionKey* Get(std::string_view key) const
    {
        for (const DefinitionKey& k : m_keys)
            if (k.key == key) return &k;
        return nullptr;
    }
    bool Has(std::string_view key) const { return Get(key) != nullptr; }

    // Writes the key with a '+' even where the string left it out: "zone=31" is shown as
    // "+zone=31" and a bare "south" as "+south".
    static std::string Shown(const DefinitionKey& k) { return "+" + k.key + (k.hasValue ? "=" + k.value : ""); }

    // Splits the text into keys, then picks the family. It refuses an empty key, a key given
    // twice, and a +proj that is missing, without a value or not served.
    bool Tokens()
    {
        for (std::string_view token : geoconv::SplitTokens(m_text)) {
            std::string_view t = token;
            // The leading '+' is optional here: "proj=tmerc" and "+proj=tmerc" give the same key.
            if (!t.empty() && t.front() == '+') t.remove_prefix(1);
            const std::size_t eq = t.find('=');
            DefinitionKey k;
            // Without '=' eq is npos, and substr(0, npos) takes the whole token as the key. The
            // split is at the first '=', so "+title=a=b" has the value "a=b".
            k.key = std::string(t.substr(0, eq));
            k.hasValue = eq != std::string_view::npos;
            if (k.hasValue) k.value = std::string(t.substr(eq + 1));
            // Reached by a lone "+", or by a token such as "+=5" that has nothing before its '='.
            if (k.key.empty()) return Fail("'" + Quoted(token) + "' is not a key (+key=value or +key)");
            m_keys.push_back(std::move(k));
        }
        const DefinitionKey* proj = Get("proj");
        if (proj != nullptr && proj->hasValue) m_proj = proj->value;  // for the messages from here
        // Compares each key with those before it. A repeated flag such as +no_defs is refused too,
        // even though it would change nothing. +k_0 and +k are different keys here; Scale()
        // refuses that pair.
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (m_keys[i].key == m_keys[j].key)
                    return Fail("the key +" + Quoted(m_keys[i].key) + " is given twice");
        // The next messages name +proj themselves, so the prefix is dropped until the value is
        // known to be served. Otherwise an unknown value would appear twice in one message.
        m_proj.clear();
        if (proj == nullptr) return Fail("a PROJ string needs +proj=... (tmerc, utm, lcc, merc, longlat, ...)");
        if (!proj->hasValue || proj->value.empty())
            return Fail("+proj needs a value (tmerc, utm, lcc, merc, longlat, ...)");
        const std::string name = IsLongLat(proj->value) ? std::string("longlat") : proj->value;
        for (const Family& f : kFamilies)
            if (name == f.proj) m_family = &f;
        if (m_family == nullptr)
            return Fail("+proj=" + Quoted(proj->value)
                        + " is not served (served: tmerc, utm, lcc, merc, webmerc, aea, laea, stere, sterea, cass,"
                          " omerc, krovak, longlat)");
        m_proj = proj->value;
        return true;
    }

    // Lets through only keys the family takes, each with a value or without one as its kind
    // requires. The later steps rely on this: a key they find that is not a flag has a value, and
    // only +title may be empty.
    bool Keys()
    {
        for (const DefinitionKey& k : m_keys) {
            // PROJ's utm sets its own false easting and northing over any given.
            const bool utmOrigin = m_proj == "utm" && (k.key == "x_0" || k.key == "y_0");
            // A key passes if it is in one of three lists: common, projected (for projected
            // families, without utm's origin keys) or the family's own. So +units is refused with
            // longlat, and +x_0 with utm but not with tmerc.
            const bool known = Contains(std::begin(kCommonKeys), std::end(kCommonKeys), k.key)
                               || (m_family->projected && !utmOrigin
                                   && Contains(std::begin(kProjectedKeys), std::end(kProjectedKeys), k.key))
                               || Contains(m_family->keys.data(), m_family->keys.data() + m_family->keys.size(), k.key);
            if (!known) {
                std::string text = "the key +" + Quoted(k.key) + " is not served";
                // The hint for +approx takes the place of the family's note, whatever the family
                // is.
                if (k.key == "approx")
                    text += " (PROJ's faster series; the accurate transverse Mercator is served: drop +approx)";
                else if (m_family->note != nullptr)
                    text += std::string(" (") + m_family->note + ")";
                return Fail(text);
            }
            const bool flag = Contains(std::begin(kFlagKeys), std::end(kFlagKeys), k.key);
            // Later steps ask only whether a flag is present. Without this check "+south=no" would
            // count as south.
            if (flag && k.hasValue) return Fail(Shown(k) + ": +" + k.key + " takes no value");
            if (!flag && (!k.hasValue || (k.value.empty() && k.key != "title")))
                return Fail("+" + k.key + " needs a value");
        }
        const DefinitionKey* type = Get("type");
        // +type is not a flag, so the loop above has already made sure that it has a value.
        if (type != nullptr && type->value != "crs")
            return Fail(Quoted(Shown(*type)) + " is not served (a side is +type=crs)");
        return true;
    }

    // A missing key is a success and leaves value alone, so a caller puts the default in value
    // before the call. Angle(), Positive() and Scale() keep the same rule.
    bool Number(std::string_view key, double& value)
    {
        const DefinitionKey* k = Get(key);
        if (k == nullptr) return true;
        if (!geoconv::detail::ReadFiniteNumber(k->value, value)) return Fail(Quoted(Shown(*k)) + " is not a number");
        return true;
    }

    // Gives radians, and writes them only after the checks have passed. The range is checked for
    // latitudes alone; longitudes and azimuths are taken as read.
    bool Angle(std::string_view key, double& radians, bool latitude)
    {
        const DefinitionKey* k = Get(key);
        if (k == nullptr) return true;
        double r = 0;
        if (!geoconv::detail::ReadAngle(k->value, r))
            return Fail(Quoted(Shown(*k)) + " is not an angle (degrees, or DMS as 49d30'N)");
        // Written as a negated <= so that a NaN would fail as well. The slack of 1e-15 admits a 90
        // degrees that rounds just above kHalfPi; the clamp below then brings it back to kHalfPi
        // exactly, which the pole test in PolarStereographic() compares with.
        if (latitude && !(std::fabs(r) <= kHalfPi + 1e-15))
            return Fail(Quoted(Shown(*k)) + " is not a latitude (-90 to 90 degrees)");
        radians = latitude ? std::clamp(r, -kHalfPi, kHalfPi) : r;
        return true;
    }

    bool Positive(std::string_view key, double& value)
    {
        const DefinitionKey* k = Get(key);
        if (k == nullptr) return true;
        if (!Number(key, value)) return false;
        // By now value already holds the refused number. The false result ends the whole reading,
        // so that number never reaches the caller's side.
        if (!(value > 0)) return Fail(Quoted(Shown(*k)) + " is not above 0");
        return true;
    }

    // +k_0 or +k (not both), above 0.
    bool Scale(double& k0, bool& given)
    {
        if (Has("k_0") && Has("k")) return Fail("+k_0 and +k are both given (PROJ takes +k_0 alone): give one");
        // given tells a written scale from a default one, which k0 alone cannot show: "+k=1" and
        // no scale key can both leave k0 at 1.
        given = Has("k_0") || Has("k");
        // With neither key present, Positive() finds no "k" and k0 keeps the caller's default.
        return Positive(Has("k_0") ? "k_0" : "k", k0);
    }

    // Takes the ellipsoid from one source, tried in this order: +datum, +R, +ellps, +a with a
    // shape, and the default of krovak. The first three refuse the keys of the sources after them,
    // so no key is quietly overruled.
    bool Ellipsoid()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        const bool byValue = Has("a") || Has("b") || Has("rf") || Has("f");
        if (Has("datum")) {
            for (const char* key : {"ellps", "a", "b", "rf", "f", "R"})
                if (Has(key))
                    return Fail("+datum sets the ellipsoid: the key +" + std::string(key) + " is not served with it");
            return true;  // Datum() sets it
        }
        if (Has("R")) {
            for (const char* key : {"ellps", "a", "b", "rf", "f"})
                if (Has(key)) return Fail("+R gives a sphere: the key +" + std::string(key) + " is not served with it");
            double r = 0;
            if (!Positive("R", r)) return false;
            p.a = r;
            // A sphere has flattening 0. The name is cleared because the radius alone now
            // describes the figure.
            p.f = 0;
            m_side.ellipsoidName.clear();
            return true;
        }
        if (Has("ellps")) {
            if (byValue) return Fail("give +ellps or +a with +b, +rf or +f, not both");
            const DefinitionKey* k = Get("ellps");
            if (!CEllipsoidCatalog::Find(k->value, p.a, p.f))
                return Fail(Quoted(Shown(*k))
                            + " is not an ellipsoid of PROJ's list (proj -le: GRS80, WGS84, intl, ...)");
            m_side.ellipsoidName = k->value;
            return true;
        }
        if (byValue) {
            if (!Has("a")) return Fail("+b, +rf and +f need +a (the semi-major axis in metres)");
            // No shape key at all is allowed: f then stays 0, so +a=6371000 alone is a sphere of
            // that radius.
            const int shapes = int(Has("b")) + int(Has("rf")) + int(Has("f"));
            if (shapes > 1) return Fail("give one of +b, +rf and +f with +a");
            double a = 0;
            if (!Positive("a", a)) return false;
            double f = 0;
            if (Has("b")) {
                double b = 0;
                if (!Positive("b", b)) return false;
                if (b > a) return Fail(Quoted(Shown(*Get("b"))) + " is above +a");
                f = (a - b) / a;
                // b is above 0, so only rounding can bring f to 1: with a=6378137 and b=1e-20, a -
                // b rounds to a and the quotient is exactly 1.
                if (!(f < 1)) return Fail(Quoted(Shown(*Get("b"))) + " is too small against +a (a flattening of 1)");
            } else if (Has("rf")) {
                double rf = 0;
                if (!Number("rf", rf)) return false;
                // An inverse flattening of 298.257 gives f of about 0.00335. A value of 1 would
                // give a flattening of 1, and 0 has no inverse, so both are refused; a sphere is
                // written with +f=0 or +R.
                if (!(rf > 1)) return Fail(Quoted(Shown(*Get("rf"))) + " is not an inverse flattening above 1");
                f = 1 / rf;
            } else if (Has("f")) {
                if (!Number("f", f)) return false;
                if (!(f >= 0 && f < 1)) return Fail(Quoted(Shown(*Get("f"))) + " is not a flattening from 0 up to 1");
            }
            p.a = a;
            p.f = f;
            m_side.ellipsoidName.clear();
            return true;
        }
        if (m_proj == "krovak") {  // PROJ's krovak is on Bessel's ellipsoid unless told
            CEllipsoidCatalog::Find("bessel", p.a, p.f);
            m_side.ellipsoidName = "bessel";
            return true;
        }
        return Fail("give the ellipsoid: +ellps, +datum, +a with +b, +rf or +f, or +R");
    }

    // Sets the shift to WGS 84, and under +datum the ellipsoid too. With none of the three keys,
    // toWgs84 keeps its defaults.
    bool Datum()
    {
        const DefinitionKey* datum = Get("datum");
        const DefinitionKey* towgs84 = Get("towgs84");
        const DefinitionKey* nadgrids = Get("nadgrids");
        // Tested before the +datum branch, so a grid file gets the message about grids whether or
        // not a datum is given.
        if (nadgrids != nullptr && nadgrids->value != "@null")
            return Fail(Quoted(Shown(*nadgrids)) + ": grid shifts are not served (only +nadgrids=@null)");
        if (datum != nullptr) {
            if (towgs84 != nullptr) return Fail("+datum sets the shift: the key +towgs84 is not served with it");
            if (nadgrids != nullptr) return Fail("+datum sets the shift: the key +nadgrids is not served with it");
            std::string ellipsoid, grids;
            DatumShiftToWgs84 shift;
            if (!CDatumCatalog::Find(datum->value, ellipsoid, shift, grids))
                return Fail(Quoted(Shown(*datum))
                            + " is not a datum of PROJ's list (WGS84, NAD83, GGRS87, OSGB36, ...)");
            // A catalogue entry with no shift parameters is taken as one that shifts by grids. The
            // message offers its ellipsoid name so that the user can write +ellps and +towgs84
            // instead.
            if (shift.count == 0)
                return Fail(Quoted(Shown(*datum)) + " shifts by grids (" + grids
                            + "), which are not served: give +ellps=" + ellipsoid + " and +towgs84");
            // Completes what Ellipsoid() left open. Method() must run after this, since Mercator()
            // works out a scale from the flattening.
            CEllipsoidCatalog::Find(ellipsoid, m_side.parameters.a, m_side.parameters.f);
            m_side.ellipsoidName = ellipsoid;
            m_side.datumName = datum->value;
            m_side.toWgs84 = shift;
            return true;
        }
        if (towgs84 != nullptr) {
            if (nadgrids != nullptr) return Fail("+towgs84 and +nadgrids are both given: give one");
            if (!geoconv::detail::ReadToWgs84(towgs84->value, m_side.toWgs84))
                return Fail(Quoted(Shown(*towgs84)) + " is not 3 or 7 numbers separated by commas");
        }
        // This flag is part of what Mercator() looks for to recognise PROJ's form of the pseudo
        // Mercator.
        if (nadgrids != nullptr) m_side.toWgs84.nullGrid = true;
        return true;
    }

    // The prime meridian, the units and the axes.
    bool Frame()
    {
        if (const DefinitionKey* pm = Get("pm")) {
            // The value is tried as a name first and as an angle only if the name is unknown. A
            // name is kept beside the longitude; an angle clears it, so the two cannot disagree.
            if (CPrimeMeridianCatalog::IsProjName(pm->value)) {
                CPrimeMeridianCatalog::FindForProjString(pm->value, m_side.primeMeridian);
                m_side.primeMeridianName = pm->value;
            } else {
                double r = 0;
                if (!geoconv::detail::ReadAngle(pm->value, r))
                    return Fail(Quoted(Shown(*pm)) + " is neither a prime meridian of PROJ's list (greenwich, paris,"
                                                     " ferro, ...) nor an angle");
                m_side.primeMeridian = r;
                m_side.primeMeridianName.clear();
            }
        }
        if (Has("units") && Has("to_meter")) return Fail("+units and +to_meter are both given: give one");
        if (const DefinitionKey* units = Get("units")) {
            // The name is held against PROJ's list before the look-up, so a unit outside that list
            // is refused here and Find() is not asked for it.
            if (!CLinearUnitCatalog::IsProjName(units->value))
                return Fail(Quoted(Shown(*units)) + " is not a unit of PROJ's list (m, km, ft, us-ft, ...)");
            CLinearUnitCatalog::Find(units->value, m_side.metresPerUnit);
            m_side.linearUnitName = units->value;
        }
        if (const DefinitionKey* toMeter = Get("to_meter")) {
            double factor = 0;
            // A fraction is allowed: 1/39.37 gives about 0.0254 metres per unit. Zero and negative
            // factors are refused.
            if (!geoconv::detail::ReadFactor(toMeter->value, factor) || !(factor > 0))
                return Fail(Quoted(Shown(*toMeter)) + " is not a factor above 0 (a number or a fraction as 1/39.37)");
            m_side.metresPerUnit = factor;
            m_side.linearUnitName.clear();
        }
        if (const DefinitionKey* axis = Get("axis")) {
            if (!geoconv::detail::ValidAxis(axis->value))
                return Fail(Quoted(Shown(*axis)) + " is not three letters, one each of e or w, n or s, u or d");
            // The letters are kept as written. Two orders also choose a method later: "wsu" in
            // Orientation() and "swu" in KrovakMethod().
            m_side.axis = axis->value;
        }
        return true;
    }

    // Fills the parameters and the EPSG method for the family. It branches on the row's name, not
    // on m_proj, so "latlong" is handled as "longlat".
    bool Method()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        // Read before the branches because Orientation() and KrovakMethod() test whether both are
        // 0. For utm and longlat Keys() has already refused these keys, so nothing is read.
        if (!Number("x_0", p.falseEasting) || !Number("y_0", p.falseNorthing)) return false;
        const std::string family = m_family->proj;
        if (family == "longlat") {
            m_side.method = ProjectionMethod::Geographic;
            return true;
        }
        if (family == "tmerc" || family == "cass" || family == "laea" || family == "sterea") {
            bool scaled = false;
            if (!Angle("lat_0", p.latitudeOfOrigin, true) || !Angle("lon_0", p.centralMeridian, false)) return false;
            // cass and laea take no scale key, so their scaleFactor keeps its default.
            if (family == "tmerc" || family == "sterea") {
                if (!Scale(p.scaleFactor, scaled)) return false;
            }
            m_side.method = family == "tmerc"  ? ProjectionMethod::TransverseMercator
                            : family == "cass" ? (Has("hyperbolic") ? ProjectionMethod::HyperbolicCassiniSoldner
                                                                    : ProjectionMethod::CassiniSoldner)
                            : family == "laea" ? ProjectionMethod::LambertAzimuthalEqualArea
                                               : ProjectionMethod::ObliqueStereographic;
            // Of these four methods Orientation() can change only the transverse Mercator; the
            // others pass through it as they are.
            return Orientation();
        }
        if (family == "utm") return Utm();
        if (family == "lcc") return Lambert();
        if (family == "aea") return Albers();
        if (family == "merc") return Mercator();
        if (family == "webmerc") {
            if (!NoOriginLatitude() || !Angle("lon_0", p.centralMeridian, false)) return false;
            m_side.method = ProjectionMethod::PopularVisualisationPseudoMercator;
            return true;
        }
        if (family == "stere") return PolarStereographic();
        if (family == "omerc") return ObliqueMercator();
        // krovak is the one family left, so it is not compared by name.
        return KrovakMethod();
    }

    // The south-orientated transverse Mercator: PROJ writes it as the plain method with
    // the axes reversed, as its CRS reads that string back.
    bool Orientation()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        // Utm() comes through here as well. Its false easting is always 500000, so +proj=utm with
        // +axis=wsu ends in TwoReadings().
        if (m_side.method == ProjectionMethod::TransverseMercator && m_side.axis == "wsu") {
            // PROJ's CRS takes x_0 as the method's false easting, its operation adds it
            // to the value it then negates: the two agree at 0 alone.
            if (p.falseEasting != 0 || p.falseNorthing != 0) return TwoReadings("+axis=wsu");
            m_side.method = ProjectionMethod::TransverseMercatorSouthOrientated;
        }
        return true;
    }

    bool TwoReadings(const char* what)
    {
        return Fail(std::string(what) + " with +x_0 or +y_0 other than 0: PROJ's CRS reads them as the false easting"
                                        " and northing, its operation adds them before negating the values; give 0");
    }

    // For merc and webmerc, whose origin is on the equator. A +lat_0 of 0 is accepted since it
    // changes nothing; any other is refused. A nonzero lat0 can only come from the key, so the
    // Get() in the message finds it.
    bool NoOriginLatitude()
    {
        double lat0 = 0;
        if (!Angle("lat_0", lat0, true)) return false;
        if (lat0 != 0)
            return Fail(Quoted(Shown(*Get("lat_0"))) + " is not served (PROJ's " + m_proj
                        + " ignores +lat_0: the origin is on the equator)");
        return true;
    }

    bool Utm()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        const DefinitionKey* zone = Get("zone");
        if (zone == nullptr) return Fail("+proj=utm needs +zone (1 to 60)");
        std::int32_t z = 0;
        if (!geoconv::ScanWholeInt32(zone->value, z) || z < 1 || z > kUtmZones)
            return Fail(Quoted(Shown(*zone)) + " is not a zone from 1 to 60");
        p.latitudeOfOrigin = 0;
        // The middle of a zone 6 degrees wide, counted from 180 degrees west: zone 1 gives -177
        // degrees, zone 31 gives 3 and zone 60 gives 177.
        p.centralMeridian = (6.0 * z - 183) / kRho;
        p.scaleFactor = kUtmScale;
        p.falseEasting = kUtmFalseEasting;
        // +south moves the northing by 10000000 so that points south of the equator keep positive
        // values. The latitude of origin stays 0.
        p.falseNorthing = Has("south") ? kUtmSouthFalseNorthing : 0;
        m_side.method = ProjectionMethod::TransverseMercator;
        return Orientation();
    }

    // Decides between the one-parallel and the two-parallel conic. The latitudes and the scale are
    // read into locals first, because where they belong in the parameters depends on that choice.
    bool Lambert()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        if (!Has("lat_1")) return Fail("+proj=lcc needs +lat_1");
        double lat1 = 0, lat2 = 0, lat0 = 0, k0 = 1;
        bool scaled = false;
        if (!Angle("lat_1", lat1, true) || !Angle("lat_2", lat2, true) || !Angle("lat_0", lat0, true)
            || !Angle("lon_0", p.centralMeridian, false) || !Scale(k0, scaled))
            return false;
        const std::string lat1Text = Get("lat_1")->value;
        if (!Has("lat_2")) {
            // PROJ's operation takes the missing +lat_2 as +lat_1 (and a missing +lat_0 as
            // well), its CRS as 0: only +lat_0 equal to +lat_1 reads the same in both.
            if (!Has("lat_0") || lat0 != lat1)
                return Fail("without +lat_2, PROJ reads +lat_1=" + Quoted(lat1Text)
                            + " two ways (a tangent cone, or a second parallel at 0): give +lat_0=" + Quoted(lat1Text)
                            + " for the one-parallel method, or +lat_2");
            lat2 = lat1;
        }
        // Catches 30 and -30, where the cone opens into a cylinder, and also 0 and 0, since 0
        // equals -0.
        if (lat1 == -lat2) return Fail("+lat_1 and +lat_2 are opposite: no cone");
        // PROJ's CRS takes the one-parallel method where +lat_2 is missing, and an equal
        // +lat_2 with a scale other than 1 is the same cone.
        if (lat1 == lat2 && lat0 == lat1 && (!Has("lat_2") || (scaled && k0 != 1))) {
            // Reached by +lat_1=49 +lat_0=49, or by those with +lat_2=49 and +k_0=0.9999. With
            // +lat_2=49 and no scale, or a scale of 1, the string goes on to the two-parallel
            // method with equal parallels.
            p.latitudeOfOrigin = lat1;
            p.scaleFactor = k0;
            p.standardParallel1 = p.standardParallel2 = 0;
            m_side.method = ProjectionMethod::LambertConicConformal1SP;
            return true;
        }
        // A written scale of exactly 1 is let through, as it changes nothing.
        if (scaled && k0 != 1)
            return Fail("a scale factor with two standard parallels (+k_0 with +lat_1 and +lat_2) is not served");
        p.latitudeOfOrigin = lat0;
        p.standardParallel1 = lat1;
        p.standardParallel2 = lat2;
        p.scaleFactor = 1;
        m_side.method = ProjectionMethod::LambertConicConformal2SP;
        return true;
    }

    // Reads straight into the parameters, which is harmless on failure because Run() copies m_side
    // only on success.
    bool Albers()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        if (!Has("lat_1")) return Fail("+proj=aea needs +lat_1 and +lat_2");
        if (!Angle("lat_1", p.standardParallel1, true) || !Angle("lat_2", p.standardParallel2, true)
            || !Angle("lat_0", p.latitudeOfOrigin, true) || !Angle("lon_0", p.centralMeridian, false))
            return false;
        // Also refuses two parallels at the equator, since 0 equals -0.
        if (p.standardParallel1 == -p.standardParallel2)
            return Fail("+lat_1 and +lat_2 are opposite (a missing +lat_2 is 0): no cone");
        m_side.method = ProjectionMethod::AlbersEqualArea;
        return true;
    }

    // Chooses among three methods: the pseudo Mercator for PROJ's spherical form of it, variant B
    // where +lat_ts is given, and variant A otherwise. It needs the ellipsoid and the shift
    // already in m_side.
    bool Mercator()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        double k0 = 1, latTs = 0;
        bool scaled = false;
        if (!NoOriginLatitude() || !Angle("lon_0", p.centralMeridian, false) || !Scale(k0, scaled)
            || !Angle("lat_ts", latTs, true))
            return false;
        // At a pole the cosine, and with it the scale, would fall to 0.
        if (Has("lat_ts") && !(std::fabs(latTs) < kHalfPi))
            return Fail(Quoted(Shown(*Get("lat_ts"))) + " is a pole: no Mercator");
        // The scale at lat_ts on this ellipsoid: PROJ takes it in place of +k_0.
        const double e2 = p.f * (2 - p.f);
        const double s = std::sin(latTs);
        // On a sphere +lat_ts=60 implies a scale of cos 60 = 0.5. So +k_0=0.5 beside it agrees and
        // is accepted, while +k_0=0.9 is refused. The tolerance of 1e-12 allows for rounding only.
        const double implied = std::cos(latTs) / std::sqrt(1 - e2 * s * s);
        if (Has("lat_ts") && scaled && std::fabs(k0 - implied) > 1e-12)
            return Fail("+lat_ts sets the scale (PROJ drops +k_0=" + Quoted(Get(Has("k_0") ? "k_0" : "k")->value)
                        + " with it): give one");
        if (m_side.toWgs84.nullGrid && p.f == 0 && p.a == kPseudoMercatorRadius && latTs == 0 && (!scaled || k0 == 1)) {
            // PROJ's form of the pseudo Mercator: spherical formulas about WGS 84's
            // coordinates, which the null grid takes as they are.
            CEllipsoidCatalog::Find("WGS84", p.a, p.f);
            // The sphere of the string is replaced by the WGS 84 ellipsoid, because this method
            // takes its coordinates on that. The fresh shift drops the nullGrid flag, and the
            // count of 3 marks a shift by three parameters. The central meridian and the false
            // origin stay as read.
            m_side.ellipsoidName = "WGS84";
            m_side.datumName = "WGS84";
            m_side.toWgs84 = DatumShiftToWgs84();
            m_side.toWgs84.count = 3;
            m_side.method = ProjectionMethod::PopularVisualisationPseudoMercator;
            return true;
        }
        // The test is on the key, not on its value, so +lat_ts=0 gives variant B too. A +k_0 that
        // agreed with +lat_ts is not stored, since the parallel already implies it.
        if (Has("lat_ts")) {
            p.standardParallel1 = latTs;
            m_side.method = ProjectionMethod::MercatorVariantB;
        } else {
            p.scaleFactor = k0;
            m_side.method = ProjectionMethod::MercatorVariantA;
        }
        return true;
    }

    bool PolarStereographic()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        double lat0 = 0, k0 = 1;
        bool scaled = false;
        if (!Angle("lat_0", lat0, true) || !Angle("lon_0", p.centralMeridian, false) || !Scale(k0, scaled))
            return false;
        // The comparison is exact and counts on Angle() clamping to kHalfPi. A missing +lat_0 is 0
        // and is refused as well.
        if (std::fabs(lat0) != kHalfPi)
            return Fail(std::string("+lat_0=") + (Has("lat_0") ? Quoted(Get("lat_0")->value) : std::string("0"))
                        + ": a stereographic projection about another point than a pole is not an EPSG method"
                          " (+proj=sterea is the oblique stereographic)");
        p.latitudeOfOrigin = lat0;
        if (Has("lat_ts")) {
            double latTs = 0;
            if (!Angle("lat_ts", latTs, true)) return false;
            // The product is negative only for opposite signs: +lat_0=-90 with +lat_ts=71 is
            // refused, while +lat_ts=0 passes with either pole.
            if (latTs * lat0 < 0)
                return Fail(Quoted(Shown(*Get("lat_ts"))) + " is on the other hemisphere than +lat_0");
            // Unlike Mercator(), this does not work out the scale that +lat_ts implies, so any
            // written scale other than 1 is refused here.
            if (scaled && k0 != 1) return Fail("+lat_ts sets the scale (PROJ drops +k_0 with it): give one");
            p.standardParallel1 = latTs;
            m_side.method = ProjectionMethod::PolarStereographicVariantB;
        } else {
            p.scaleFactor = k0;
            m_side.method = ProjectionMethod::PolarStereographicVariantA;
        }
        return true;
    }

    // Reads the centre-and-azimuth form. The longitude of the centre comes from +lonc, as this
    // family does not take +lon_0.
    bool ObliqueMercator()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        if (!Has("alpha"))
            return Fail("+proj=omerc needs +alpha (the two-point form +lat_1 +lon_1 +lat_2 +lon_2 is not served)");
        bool scaled = false;
        if (!Angle("lat_0", p.latitudeOfOrigin, true) || !Angle("lonc", p.centralMeridian, false)
            || !Angle("alpha", p.azimuth, false) || !Scale(p.scaleFactor, scaled))
            return false;
        // Must come after +alpha is read and before +gamma: Angle() leaves its target alone when
        // the key is missing, so the grid angle then stays equal to the azimuth.
        p.rectifiedGridAngle = p.azimuth;  // PROJ: a missing +gamma is +alpha
        if (!Angle("gamma", p.rectifiedGridAngle, false)) return false;
        if (Has("no_uoff") && Has("no_off")) return Fail("+no_uoff and +no_off are both given: give one");
        // Either flag puts the false origin at the natural origin, which is variant A. Without one
        // it is at the projection centre, variant B.
        m_side.method = Has("no_uoff") || Has("no_off") ? ProjectionMethod::HotineObliqueMercatorVariantA
                                                        : ProjectionMethod::HotineObliqueMercatorVariantB;
        return true;
    }

    // Starts from fixed values and lets +lat_0, +lon_0 and the scale replace theirs. +alpha and
    // +lat_ts can only confirm what is already set.
    bool KrovakMethod()
    {
        geoconv::MethodParameters& p = m_side.parameters;
        // PROJ's defaults: the projection centre 49d30'N, 42d30'E of Ferro, the scale
        // 0.9999; its cone axis and pseudo standard parallel are fixed.
        p.latitudeOfOrigin = geoconv::detail::kKrovakCentreLatitude;
        p.centralMeridian = geoconv::detail::kKrovakOriginLongitude;
        p.scaleFactor = geoconv::detail::kKrovakScale;
        p.azimuth = geoconv::detail::kKrovakConeAxisColatitude;
        p.standardParallel1 = geoconv::detail::kKrovakPseudoStandardParallel;
        bool scaled = false;
        // Locals that start at the fixed values, so a missing key passes the comparisons below. p
        // keeps the exact constants even where the string differs in its last digits; 1e-10
        // radians is about 0.00002 of an arc second.
        double alpha = p.azimuth, latTs = p.standardParallel1;
        if (!Angle("lat_0", p.latitudeOfOrigin, true) || !Angle("lon_0", p.centralMeridian, false)
            || !Scale(p.scaleFactor, scaled) || !Angle("alpha", alpha, false) || !Angle("lat_ts", latTs, true))
            return false;
        // PROJ's krovak reads neither key: served only at the values it uses.
        if (std::fabs(alpha - p.azimuth) > 1e-10)
            return Fail(Quoted(Shown(*Get("alpha")))
                        + " is not served (PROJ's krovak fixes the cone axis at 30d17'17.30311\")");
        if (std::fabs(latTs - p.standardParallel1) > 1e-10)
            return Fail(Quoted(Shown(*Get("lat_ts")))
                        + " is not served (PROJ's krovak fixes the pseudo standard parallel at 78d30'N)");
        // Only the order "swu" gives the south-orientated method. No +axis, or any other valid
        // order, gives the north-orientated one, and the order itself remains in m_side.axis.
        const bool south = m_side.axis == "swu";
        // Unlike Orientation(), this asks for a zero false origin whatever the axes are.
        if (p.falseEasting != 0 || p.falseNorthing != 0) return TwoReadings("+proj=krovak");
        m_side.method = south ? ProjectionMethod::Krovak : ProjectionMethod::KrovakNorthOrientated;
        return true;
    }
};

}  // namespace

// Each call has its own Reader, so calls share no state. On success message is left as it was.
bool CProjStringReader::Read(std::string_view text, geoconv::SideDefinition& side, std::string& message)
{
    Reader reader(text);
    return reader.Run(side, message);
}

bool CProjStringReader::IsProjString(std::string_view text)
{
    // Skips spaces and tabs only. An empty text is not a PROJ string, nor is "proj=tmerc",
    // although Read() would accept its missing '+'. Nothing after the '+' is checked.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < text.size() && text[i] == '+';
}

bool CProjStringReader::ToArgumentString(std::string_view text, std::string& argv, std::string& message)
{
    // Read into a local side; argv is assigned only at the end, so a failure leaves it unchanged.
    geoconv::SideDefinition side;
    if (!Read(text, side, message)) return false;
    const std::int32_t code = static_cast<std::int32_t>(side.method);
    std::int32_t type = -1;
    // Looks for the defined kind by the EPSG code of its method. The loop does not stop at a
    // match, so the last of several kinds with the same code would be taken. With no match type
    // stays -1, and the null test on the name below covers that case.
    for (std::int32_t t = CProjectionParameter::typeLongLat; t <= CProjectionParameter::typeDefinedLast; ++t)
        if (CProjectionParameter::EpsgMethodOf(t) == code) type = t;
    const char* name = CProjectionParameter::TypeName(type);
    if (name == nullptr) {
        message = "no defined kind serves the method " + std::to_string(code);
        return false;
    }
    std::string definition = CSideToken::WriteParameters(side);
    // The tokens are told apart by position, so an empty definition needs a placeholder to keep
    // those after it in place.
    if (definition.empty()) definition = "-";
    // A side without axes counts as east first. "enu" and "wsu" give 1, "neu" and "swu" give 2;
    // only the first letter decides.
    const char first = side.axis.empty() ? 'e' : side.axis[0];
    const bool eastFirst = first == 'e' || first == 'w';
    const int unit = side.IsGeographic() ? CProjectionParameter::unitDegrees : CProjectionParameter::unitMetres;
    // Joins five tokens with single spaces: ellipsoid, kind, definition, axis with unit, and
    // rules. For longlat without +axis the last two are "1,2 0,0".
    argv = CSideToken::WriteEllipsoid(side) + " " + name + " " + definition + " " + (eastFirst ? "1" : "2") + ","
           + std::to_string(unit) + " 0,0";
    return true;
}
