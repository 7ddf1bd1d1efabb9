// SPDX-License-Identifier: MIT
// The datum shift between two EPSG systems, chosen from the embedded table of the EPSG
// Dataset's Helmert transformations.
#include <geoconv/projection/DatumShiftChoice.h>

#include "projection/detail/DefinitionText.h"
#include "projection/detail/EpsgTransformationTables.inc"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

using Area = CEpsgRegistry::CArea;
using Transformation = CDatumShiftChoice::CTransformation;
using geoconv::detail::ShortestNumber;

// Picks the transformations that carry coordinates between two systems, or from one to WGS 84, and
// writes each side's argument string with shift keys to match. The generated rows become tables
// once; Between gathers those that join two datums, sorted by Better, and Best takes the one whose
// area fits the points best. Choose weighs a direct transformation against a pair through WGS 84,
// while ChooseToWgs84 needs a single one. Both fill a local choice and hand it over at the end, so
// a false return leaves the caller's choice as it was. Longitudes are in degrees; west above east
// means crossing the antimeridian.
constexpr double kFullCircle = 360;

// The table's rows as the interface gives them, made once (read-only afterwards).
const std::vector<Transformation>& Table()
{
    // Find, Between and the steps of a choice hand out pointers into this vector, so it must not
    // grow or be reordered after it is made. C++ runs the initialiser once even when several
    // threads arrive together.
    static const std::vector<Transformation> table = [] {
        std::vector<Transformation> rows;
        rows.reserve(std::size(geoconv::detail::kTransformationRows));
        for (const auto& r : geoconv::detail::kTransformationRows) {
            Transformation t{r.code,
                             r.name,
                             r.sourceCrs,
                             r.sourceDatum,
                             r.targetCrs,
                             r.targetDatum,
                             r.method,
                             r.methodName,
                             r.count,
                             r.coordinateFrame,
                             {},
                             r.accuracy,
                             Area{r.west, r.south, r.east, r.north, r.areaName}};
            // An array member cannot be initialised from another array, so the braces above leave
            // values zeroed and the numbers are copied in here.
            std::copy(std::begin(r.values), std::end(r.values), std::begin(t.values));
            rows.push_back(t);
        }
        return rows;
    }();
    return table;
}

const std::vector<CDatumShiftChoice::CRefused>& Refused()
{
    static const std::vector<CDatumShiftChoice::CRefused> table = [] {
        std::vector<CDatumShiftChoice::CRefused> rows;
        for (const auto& r : geoconv::detail::kRefusedTransformationRows)
            rows.push_back({r.code, r.name, r.method, r.methodName});
        return rows;
    }();
    return table;
}

// The east end of an area's longitudes, above its west end where it crosses the antimeridian.
double UnwrappedEast(const Area& a) { return a.west > a.east ? a.east + kFullCircle : a.east; }
// An area from -180 to 180 spans 360 and counts as all longitudes; one from 170 to -170 unwraps to
// 170 to 190 and spans 20.
bool AllLongitudes(const Area& a) { return UnwrappedEast(a) - a.west >= kFullCircle; }
// Measured in square degrees, not ground area: 20 by 10 degrees gives 200 at any latitude. That is
// enough for the tie-break in Better.
double Size(const Area& a) { return (UnwrappedEast(a) - a.west) * (a.north - a.south); }
double Wrapped(double longitude)
{
    // Takes off or adds one turn at most, so the input must lie within one turn of the range: 190
    // becomes -170. Both 180 and -180 stay as they are.
    return longitude > 180 ? longitude - kFullCircle : longitude < -180 ? longitude + kFullCircle : longitude;
}

// Best first: a stated accuracy before none, the smaller one first; the smaller area; the lower code.
bool Better(const Transformation* a, const Transformation* b)
{
    // A negative accuracy stands for unknown. A row of 1 m comes before one of 3 m however large
    // its area, and both come before an unknown one; two unknown ones go straight on to the size
    // of their areas.
    const bool knownA = a->accuracy >= 0, knownB = b->accuracy >= 0;
    if (knownA != knownB) return knownA;
    if (knownA && a->accuracy != b->accuracy) return a->accuracy < b->accuracy;
    const double sizeA = Size(a->area), sizeB = Size(b->area);
    if (sizeA != sizeB) return sizeA < sizeB;
    return a->code < b->code;
}

bool Joins(const Transformation& t, long datumA, long datumB)
{
    // Accepts either direction, so a caller has to compare sourceDatum with its own datum to learn
    // which way the transformation runs.
    return (t.sourceDatum == datumA && t.targetDatum == datumB) || (t.sourceDatum == datumB && t.targetDatum == datumA);
}

// How well a transformation's area fits the points: 2 holds them, 1 meets them, 0 neither.
int Fit(const Transformation& t, const Area& points)
{
    return CDatumShiftChoice::Holds(t.area, points) ? 2 : CDatumShiftChoice::Meets(t.area, points) ? 1 : 0;
}

// The best of candidates (sorted best first) for the points: the first that holds them,
// else the first that meets them, else the first.
struct Pick {
    const Transformation* t = nullptr;
    // Starts below the lowest fit, 0, so that Best takes the first candidate even when its area
    // misses the points. A Pick whose t is null means there were no candidates.
    int fit = -1;
};
Pick Best(const std::vector<const Transformation*>& candidates, const Area& points)
{
    Pick pick;
    for (const Transformation* t : candidates) {
        const int fit = Fit(*t, points);
        // The strict comparison keeps the earlier, better sorted candidate among equal fits: with
        // fits 0, 1, 1, 2 the pick moves to the first, the second and then the fourth.
        if (fit > pick.fit) pick = Pick{t, fit};
        if (fit == 2) break;
    }
    return pick;
}

std::string Code(long code) { return "EPSG:" + std::to_string(code); }

std::string Quoted(const char* text) { return "'" + std::string(text) + "'"; }

std::string DatumOf(const CEpsgRegistry::CCrs& crs) { return Quoted(crs.datumName); }

std::string DatumName(long crsCode, long datumCode)
{
    // WGS 84 is named without a lookup. Other datums take their name from the system the row
    // refers to, and the bare datum code where the registry does not hold that system.
    if (datumCode == CDatumShiftChoice::kWgs84Datum) return "'World Geodetic System 1984'";
    const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(crsCode);
    return crs ? Quoted(crs->datumName) : "datum " + Code(datumCode);
}

// "towgs84=dX,dY,dZ[,rX,rY,rZ,dS][,convention=coordinate_frame]", the signs changed when reversed.
std::string ShiftKeys(const Transformation& t, bool negate)
{
    std::string keys = "towgs84=";
    for (int i = 0; i < t.parameterCount; ++i) {
        if (i > 0) keys += ',';
        const double v = negate ? -t.values[i] : t.values[i];
        // Changing the sign of a zero gives negative zero, which compares equal to 0 and is
        // replaced here, so no minus sign reaches the text.
        keys += ShortestNumber(v == 0 ? 0.0 : v);
    }
    // The two conventions differ only in the sign of the rotations, so three translations read the
    // same under both and need no key.
    if (t.parameterCount == 7 && t.coordinateFrame) keys += ",convention=coordinate_frame";
    return keys;
}

// States a shift of zero outright, unlike empty keys, which give a side no shift at all. It goes
// to the side that serves as the common frame.
const char* const kNullShiftKeys = "towgs84=0,0,0";

// The point that stands for points not known in advance: the centre of an area.
Area Centre(const Area& area)
{
    // Halving the unwrapped width keeps the centre inside an area that crosses the antimeridian:
    // from 170 to -160 the width is 30, and 170 + 15 = 185 wraps to -175. A plain mean would give
    // 5, on the far side of the globe.
    const double longitude = Wrapped(area.west + (UnwrappedEast(area) - area.west) / 2);
    const double latitude = area.south + (area.north - area.south) / 2;
    // Equal corners make an area without extent, which Holds and Meets treat as a point.
    return Area{longitude, latitude, longitude, latitude, ""};
}

// The transformation code names, or nullptr and why: none held, or of a method not applied.
const Transformation* UsableVia(long code, std::string& why)
{
    // The refused rows are consulted only to word the reason: a known transformation of another
    // method is named with that method, any other code is said to be none.
    if (const Transformation* t = CDatumShiftChoice::Find(code)) return t;
    if (const CDatumShiftChoice::CRefused* r = CDatumShiftChoice::FindRefused(code))
        why = "cannot use " + Code(r->code) + " " + Quoted(r->name) + ": it is of the method " + Quoted(r->methodName)
              + " (EPSG:" + std::to_string(r->methodCode)
              + "), which geoconv does not apply; choose a transformation of three or seven parameters"
                " (methods 9603, 9606, 9607)";
    else
        why = Code(code) + " is no datum transformation of the EPSG Dataset "
              + std::string(CDatumShiftChoice::DatasetVersion())
              + " that geoconv applies (the transformations of three or seven parameters, methods 9603, 9606, 9607)";
    return nullptr;
}

}  // namespace

const char* CDatumShiftChoice::DatasetVersion() { return geoconv::detail::kTransformationDatasetVersion; }

std::size_t CDatumShiftChoice::Count() { return Table().size(); }

// at() throws std::out_of_range for an index of Count() or more.
const CDatumShiftChoice::CTransformation& CDatumShiftChoice::Entry(std::size_t index) { return Table().at(index); }

const CDatumShiftChoice::CTransformation* CDatumShiftChoice::Find(long code)
{
    const auto& table = Table();
    // The binary search relies on the generated rows being in ascending order of code; a row out
    // of order could be missed. FindRefused scans its table and needs no order.
    const auto it =
        std::lower_bound(table.begin(), table.end(), code, [](const Transformation& t, long c) { return t.code < c; });
    return it != table.end() && it->code == code ? &*it : nullptr;
}

const CDatumShiftChoice::CRefused* CDatumShiftChoice::FindRefused(long code)
{
    for (const CRefused& r : Refused())
        if (r.code == code) return &r;
    return nullptr;
}

std::vector<const CDatumShiftChoice::CTransformation*> CDatumShiftChoice::Between(long datumA, long datumB)
{
    std::vector<const Transformation*> found;
    // One datum on both sides needs no transformation, so the list is empty even if a row should
    // join the datum to itself.
    if (datumA == datumB) return found;
    for (const Transformation& t : Table())
        if (Joins(t, datumA, datumB)) found.push_back(&t);
    // Best depends on this order, since it keeps the first of equally fitting candidates.
    std::sort(found.begin(), found.end(), Better);
    return found;
}

std::vector<const CDatumShiftChoice::CTransformation*> CDatumShiftChoice::ToWgs84(long crsCode)
{
    const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(crsCode);
    // An unknown code gives an empty list, and so does a system of the WGS 84 datum itself,
    // through Between; the result does not tell them apart.
    if (crs == nullptr) return {};
    return Between(crs->datumCode, kWgs84Datum);
}

std::string CDatumShiftChoice::Describe(const CTransformation& t)
{
    std::string text = Code(t.code) + " " + Quoted(t.name) + ", ";
    text += t.accuracy >= 0 ? "accuracy " + ShortestNumber(t.accuracy) + " m" : std::string("accuracy unknown");
    // Reads the first character of the name, so the name may be empty but must not be null.
    if (*t.area.name) text += ", area " + Quoted(t.area.name);
    return text;
}

bool CDatumShiftChoice::Holds(const Area& outer, const Area& inner)
{
    // Borders count as inside, here and for the longitudes below.
    if (inner.south < outer.south || inner.north > outer.north) return false;
    // Needed for an inner area across the antimeridian: 170 to -170 unwraps to 170 to 190, which
    // fits into -180 to 180 at none of the three offsets below.
    if (AllLongitudes(outer)) return true;
    const double eastOuter = UnwrappedEast(outer), eastInner = UnwrappedEast(inner);
    // The two areas may be written a turn apart. For an outer area from 170 to -170, unwrapped to
    // 190, the point -175 is found at the offset 360, as 185.
    for (const double k : {-kFullCircle, 0.0, kFullCircle})
        if (outer.west <= inner.west + k && eastInner + k <= eastOuter) return true;
    return false;
}

bool CDatumShiftChoice::Meets(const Area& a, const Area& b)
{
    Area common{};
    return Common(a, b, common);
}

bool CDatumShiftChoice::Common(const Area& a, const Area& b, Area& common)
{
    const double south = std::max(a.south, b.south), north = std::min(a.north, b.north);
    // Areas that only touch along a parallel still have it in common; the same holds for a shared
    // meridian below. On false, common is not written.
    if (!(south <= north)) return false;
    if (AllLongitudes(a) || AllLongitudes(b)) {
        // Keeps the limits of the other area as written, with west above east where it crosses the
        // antimeridian. When both span all longitudes, those of b are taken.
        const Area& narrow = AllLongitudes(a) ? b : a;
        common = Area{narrow.west, south, narrow.east, north, ""};
        return true;
    }
    const double eastA = UnwrappedEast(a), eastB = UnwrappedEast(b);
    // Two wide areas can overlap in two separate pieces, and the order of the offsets decides
    // which one is returned. For -170 to 170 and 160 to -160 the offset 0 gives 160 to 170, and
    // the piece from -170 to -160 is not reported.
    for (const double k : {0.0, -kFullCircle, kFullCircle}) {
        const double west = std::max(a.west, b.west + k), east = std::min(eastA, eastB + k);
        if (west <= east) {
            common = Area{Wrapped(west), south, Wrapped(east), north, ""};
            return true;
        }
    }
    return false;
}

bool CDatumShiftChoice::Choose(long sourceCode, long targetCode, const COptions& options, CChoice& choice,
                               std::string& why)
{
    const CEpsgRegistry::CCrs* a = CEpsgRegistry::Find(sourceCode);
    const CEpsgRegistry::CCrs* b = CEpsgRegistry::Find(targetCode);
    // The source is tested first, so why speaks of it when both codes are unknown.
    for (const auto& [crs, code] : {std::pair{a, sourceCode}, std::pair{b, targetCode}}) {
        if (crs == nullptr) {
            std::string argv;
            // SideArgv is called for the reason it writes into why, and its string is dropped. The
            // general sentence stands in when it succeeds or leaves no reason.
            if (CEpsgRegistry::SideArgv(code, CEpsgRegistry::CSideForm{}, argv, why) || why.empty())
                why = Code(code) + " is no coordinate reference system of the EPSG Dataset that geoconv holds";
            return false;
        }
    }
    const long datumA = a->datumCode, datumB = b->datumCode;
    const std::string pair = Code(sourceCode) + " to " + Code(targetCode);

    // The points' area: given, else the centre of where both systems are used.
    Area points = options.area;
    if (!options.hasArea) {
        // Where the two systems' areas do not meet, the source's area alone supplies the centre.
        if (!Common(a->area, b->area, points)) points = a->area;
        points = Centre(points);
    }

    CChoice made;
    made.route = routeNone;
    std::string shiftA, shiftB;  // the sides' shift keys; empty: none
    bool defined = true;         // the sides take the defined kinds' form

    const Transformation* via = nullptr;
    if (options.via != 0) {
        // The requested code is resolved before the datums are compared, so an unusable one is
        // reported as such even for two systems that share a datum.
        via = UsableVia(options.via, why);
        if (via == nullptr) return false;
        if (datumA == datumB) {
            why = "cannot use " + Code(via->code) + " " + Quoted(via->name) + " for " + pair
                  + ": both are of the datum " + DatumOf(*a) + ", which takes no transformation";
            return false;
        }
    }

    if (datumA == datumB) {
        made.route = routeSameDatum;
        // Turned off only here. A pair without any path keeps the defined form although its shift
        // keys are empty as well.
        defined = false;
        made.description =
            Code(sourceCode) + " and " + Code(targetCode) + " share the datum " + DatumOf(*a) + ": no datum shift";
    } else {
        const std::vector<const Transformation*> direct = Between(datumA, datumB);
        // With WGS 84 as one of the two datums, a path through it would have a leg from WGS 84 to
        // itself; the direct list already covers that case.
        const bool pivotPossible = datumA != kWgs84Datum && datumB != kWgs84Datum;
        const std::vector<const Transformation*> legA = pivotPossible ? Between(datumA, kWgs84Datum)
                                                                      : std::vector<const Transformation*>{};
        const std::vector<const Transformation*> legB = pivotPossible ? Between(datumB, kWgs84Datum)
                                                                      : std::vector<const Transformation*>{};
        Pick pickDirect, pickA, pickB;
        if (via != nullptr) {
            if (Joins(*via, datumA, datumB)) {
                // A requested transformation is taken whatever its fit; the fit only decides
                // whether the description mentions its area.
                pickDirect = Pick{via, Fit(*via, points)};
            } else if (pivotPossible && (Joins(*via, datumA, kWgs84Datum) || Joins(*via, datumB, kWgs84Datum))) {
                // The request settles the leg of the side it joins to WGS 84, and Best fills the
                // other leg from that side's own list. The datums differ and neither is WGS 84, so
                // it cannot belong to both.
                const bool onA = Joins(*via, datumA, kWgs84Datum);
                const std::vector<const Transformation*>& other = onA ? legB : legA;
                if (other.empty()) {
                    why = "cannot use " + Code(via->code) + " " + Quoted(via->name) + " for " + pair
                          + ": the dataset has no transformation between " + DatumOf(onA ? *b : *a)
                          + " and WGS 84 to go on with";
                    return false;
                }
                (onA ? pickA : pickB) = Pick{via, Fit(*via, points)};
                (onA ? pickB : pickA) = Best(other, points);
            } else {
                why = "cannot use " + Code(via->code) + " " + Quoted(via->name) + " for " + pair + ": it joins "
                      + DatumName(via->sourceCrs, via->sourceDatum) + " and "
                      + DatumName(via->targetCrs, via->targetDatum) + ", not " + DatumOf(*a) + " and " + DatumOf(*b)
                      + " (directly or through WGS 84)";
                return false;
            }
        } else {
            pickDirect = Best(direct, points);
            // Half a path is of no use, so neither leg is picked unless both lists have
            // candidates.
            if (pivotPossible && !legA.empty() && !legB.empty()) {
                pickA = Best(legA, points);
                pickB = Best(legB, points);
            }
            // Direct before through WGS 84, where its area holds the points or the path's do not.
            const int pivotFit = pickA.t && pickB.t ? std::min(pickA.fit, pickB.fit) : -1;
            // A path through WGS 84 fits only as well as its worse leg: 2 and 1 make 1. Equal fits
            // go to the direct one, while a direct 1 against a path of 2 gives way. Without a path
            // pivotFit is -1, which any direct pick beats. With neither, all three picks stay
            // empty and no shift is applied below.
            if (pickDirect.t && pickDirect.fit >= pivotFit)
                pickA = pickB = Pick{};
            else
                pickDirect = Pick{};
        }

        std::string where;
        if (pickDirect.t) {
            const Transformation& t = *pickDirect.t;
            // The side of the transformation's source datum carries its parameters and the other
            // side a zero shift, so the other datum takes the place of WGS 84 as the common frame.
            // With 10,20,30 defined from the target's datum to the source's, the target gets
            // towgs84=10,20,30 and the source zeros. The direction thus moves the keys to the
            // other side and never changes their signs.
            const bool reversed = t.sourceDatum != datumA;
            (reversed ? shiftB : shiftA) = ShiftKeys(t, false);
            (reversed ? shiftA : shiftB) = kNullShiftKeys;
            made.route = routeDirect;
            made.steps.push_back(CStep{&t, reversed});
            made.description = "datum shift by " + Describe(t) + (reversed ? ", applied in reverse" : "");
            // A transformation the caller asked for is never a fallback, so strict does not refuse
            // it. A fit of 1, with the points partly outside the area, counts as outside here.
            made.fallback = via == nullptr && pickDirect.fit < 2;
            if (pickDirect.fit < 2) where = "the points lie outside the area of " + Code(t.code);
        } else if (pickA.t && pickB.t) {
            // One defined from WGS 84 to a side's datum gives that side its signs changed.
            const bool negateA = pickA.t->sourceDatum != datumA;
            const bool negateB = pickB.t->sourceDatum != datumB;
            // Both sides' keys must lead from their own datum to WGS 84. A row from WGS 84 to the
            // side's datum with 1,2,3 is therefore written as -1,-2,-3.
            shiftA = ShiftKeys(*pickA.t, negateA);
            shiftB = ShiftKeys(*pickB.t, negateB);
            made.route = routeThroughWgs84;
            made.steps.push_back(CStep{pickA.t, negateA});
            // The second step runs from WGS 84 to the target, against the direction of the
            // target's keys, hence the opposite flag: a row defined from the target's datum to WGS
            // 84 keeps its signs in the keys but counts as reversed in the step.
            made.steps.push_back(CStep{pickB.t, !negateB});
            made.description = "datum shift through WGS 84 by " + Describe(*pickA.t)
                               + (negateA ? ", applied in reverse (its signs changed)" : "") + ", then "
                               + Describe(*pickB.t) + (negateB ? "" : ", applied in reverse");
            const bool outside = pickA.fit < 2 || pickB.fit < 2;
            // Only a leg picked here can make the path a fallback; the requested leg is let off,
            // though the description still names it when the points lie outside its area.
            const bool chosenOutside = (pickA.fit < 2 && pickA.t != via) || (pickB.fit < 2 && pickB.t != via);
            made.fallback = chosenOutside;
            if (outside)
                where = "the points lie outside the area of "
                        + (pickA.fit < 2 && pickB.fit < 2 ? Code(pickA.t->code) + " and " + Code(pickB.t->code)
                           : pickA.fit < 2                ? Code(pickA.t->code)
                                                          : Code(pickB.t->code));
        } else {
            // The shift keys stay empty, so neither side's string carries a shift.
            made.route = routeNone;
            made.fallback = true;
            where = "no transformation in the dataset between " + DatumOf(*a) + " (" + Code(sourceCode) + ") and "
                    + DatumOf(*b) + " (" + Code(targetCode) + ")";
        }
        // What makes a fallback one: no path at all, or none whose areas hold the points.
        std::string reason = where;
        if (made.fallback && made.route != routeNone)
            reason =
                where + ", and no path between " + DatumOf(*a) + " and " + DatumOf(*b) + " in the dataset holds them";
        // Strict refuses both kinds of fallback, no path at all and one whose area does not hold
        // the points, before any argument string is made.
        if (made.fallback && options.strict) {
            why = reason + "; strict refuses converting without a transformation for the points";
            return false;
        }
        // A fallback puts its reason before what was applied. What is left for the parentheses at
        // the end is a requested transformation used outside its area.
        if (made.route == routeNone)
            made.description = reason + ": no datum shift applied, latitude and longitude pass unchanged from one datum"
                                        " to the other";
        else if (made.fallback)
            made.description = reason + "; applied instead the " + made.description;
        else if (!where.empty())
            made.description += " (" + where + ")";
    }

    // Both sides get the same form apart from their shift keys. The strings go into made, so a
    // failure on the second side leaves nothing half done in choice.
    for (const auto& [code, keys, out] :
         {std::tuple{sourceCode, &shiftA, &made.source}, std::tuple{targetCode, &shiftB, &made.target}}) {
        CEpsgRegistry::CSideForm form;
        form.eastFirst = options.eastFirst;
        form.definedOnly = defined;
        form.datumShiftKeys = *keys;
        form.parameterFile = options.parameterFile;
        if (!CEpsgRegistry::SideArgv(code, form, *out, why)) return false;
    }
    choice = std::move(made);
    return true;
}

bool CDatumShiftChoice::ChooseToWgs84(long code, const COptions& options, CChoice& choice, std::string& why)
{
    const CEpsgRegistry::CCrs* crs = CEpsgRegistry::Find(code);
    if (crs == nullptr) {
        std::string argv;
        if (CEpsgRegistry::SideArgv(code, CEpsgRegistry::CSideForm{}, argv, why) || why.empty())
            why = Code(code) + " is no coordinate reference system of the EPSG Dataset that geoconv holds";
        return false;
    }
    // Only one system is involved, so the centre of its own area stands in for points that were
    // not given.
    const Area points = options.hasArea ? options.area : Centre(crs->area);
    CChoice made;
    std::string keys;
    if (crs->datumCode == kWgs84Datum) {
        // Any requested code is turned down here without being looked up, so an unknown one gets
        // this same reason.
        if (options.via != 0) {
            why = "cannot use " + Code(options.via) + " for " + Code(code) + ": it is of WGS 84 itself";
            return false;
        }
        made.route = routeSameDatum;
        // A system of WGS 84 itself gets a stated zero shift, unlike one without a transformation,
        // whose keys stay empty.
        keys = kNullShiftKeys;
        made.description = Code(code) + " is of the datum " + DatumOf(*crs) + ": its shift to WGS 84 is none";
    } else {
        Pick pick;
        if (options.via != 0) {
            const Transformation* via = UsableVia(options.via, why);
            if (via == nullptr) return false;
            if (!Joins(*via, crs->datumCode, kWgs84Datum)) {
                why = "cannot use " + Code(via->code) + " " + Quoted(via->name) + " for " + Code(code) + ": it joins "
                      + DatumName(via->sourceCrs, via->sourceDatum) + " and "
                      + DatumName(via->targetCrs, via->targetDatum) + ", not " + DatumOf(*crs) + " and WGS 84";
                return false;
            }
            pick = Pick{via, Fit(*via, points)};
        } else {
            // WGS 84 is the goal here, so there is no second path to weigh: the best direct
            // candidate is taken, whatever its fit.
            pick = Best(Between(crs->datumCode, kWgs84Datum), points);
        }
        // A requested transformation is never null at this point, so this means the dataset joins
        // the two datums by nothing.
        if (pick.t == nullptr) {
            made.route = routeNone;
            made.fallback = true;
            if (options.strict) {
                why = "no transformation in the dataset between " + DatumOf(*crs) + " (" + Code(code)
                      + ") and WGS 84; strict refuses converting without one";
                return false;
            }
            made.description = "no transformation in the dataset between " + DatumOf(*crs) + " (" + Code(code)
                               + ") and WGS 84: " + Code(code) + " takes no shift to WGS 84";
        } else {
            const Transformation& t = *pick.t;
            // There is only one side to carry the shift, so a row defined from WGS 84 has its
            // signs changed, where Choose would move a direct one to the other side.
            const bool negate = t.sourceDatum != crs->datumCode;
            keys = ShiftKeys(t, negate);
            made.route = routeDirect;
            made.steps.push_back(CStep{&t, negate});
            const std::string where = pick.fit < 2 ? "the points lie outside the area of " + Code(t.code) : "";
            // As in Choose, a requested transformation is kept outside its area without counting
            // as a fallback, and strict lets it pass.
            made.fallback = options.via == 0 && pick.fit < 2;
            if (made.fallback && options.strict) {
                why = where + ", and of every transformation between " + DatumOf(*crs)
                      + " and WGS 84 in the dataset; strict refuses converting without a transformation for the points";
                return false;
            }
            made.description =
                Code(code) + " shifted to WGS 84 by " + Describe(t) + (negate ? " (its signs changed)" : "");
            if (made.fallback)
                made.description = where + ", and of every transformation between " + DatumOf(*crs)
                                   + " and WGS 84 in the dataset; applied instead: " + made.description;
            else if (!where.empty())
                made.description += " (" + where + ")";
        }
    }
    CEpsgRegistry::CSideForm form;
    form.eastFirst = options.eastFirst;
    // Set on every route, even for a system of WGS 84 itself, whereas Choose turns it off for a
    // shared datum.
    form.definedOnly = true;
    form.datumShiftKeys = keys;
    form.parameterFile = options.parameterFile;
    if (!CEpsgRegistry::SideArgv(code, form, made.source, why)) return false;
    choice = std::move(made);
    return true;
}
