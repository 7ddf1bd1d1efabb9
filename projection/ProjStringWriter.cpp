// SPDX-License-Identifier: MIT
// Side definitions as canonical PROJ strings.
#include <geoconv/projection/ProjStringWriter.h>

#include <geoconv/projection/DatumCatalog.h>
#include <geoconv/projection/EllipsoidCatalog.h>
#include <geoconv/projection/LinearUnitCatalog.h>
#include <geoconv/projection/PrimeMeridianCatalog.h>

#include "projection/detail/DefinitionText.h"
#include "projection/detail/ProjDefinition.h"

#include <cmath>

namespace {

using geoconv::DatumShiftToWgs84;
using geoconv::ProjectionMethod;
using geoconv::RotationConvention;
using geoconv::SideDefinition;
using geoconv::detail::ShortestDegrees;
using geoconv::detail::ShortestNumber;

// Turns one side definition into PROJ text by appending " +key=value" pieces to a single string.
// The writer first picks the projection and its keys from the method, which is the one step that
// can refuse, then adds the ellipsoid with its datum shift, then the prime meridian and linear
// unit, and closes with the CRS marker. A catalog name goes into the text only where the catalog's
// numbers equal the side's own; otherwise the numbers themselves are written, so a name cannot
// silently change a value.
bool SameShift(const DatumShiftToWgs84& a, const DatumShiftToWgs84& b)
{
    // Exact comparison on purpose: a shift that differs in its last bit must be written out as
    // numbers, not hidden behind a datum name.
    return a.count == b.count && a.dx == b.dx && a.dy == b.dy && a.dz == b.dz && a.rx == b.rx && a.ry == b.ry
           && a.rz == b.rz && a.ds == b.ds && a.convention == b.convention && a.nullGrid == b.nullGrid;
}

class Writer {
public:
    // Keeps references, not copies, so the side must outlive the writer. Write meets this with a
    // local writer used within the call.
    explicit Writer(const SideDefinition& side) : m_side(side), m_p(side.parameters) {}

    bool Run(std::string& text, std::string& message)
    {
        // Must come first: Method starts m_text by assignment, so anything appended earlier would
        // be lost. The caller's text is assigned after the last step, which leaves it alone on
        // refusal.
        if (!Method()) {
            message = m_message;
            return false;
        }
        Ellipsoid();
        Frame();
        m_text += " +type=crs";
        text = m_text;
        return true;
    }

private:
    const SideDefinition& m_side;
    const geoconv::MethodParameters& m_p;
    std::string m_text;
    std::string m_message;

    void Key(const char* key, const std::string& value) { m_text += std::string(" +") + key + "=" + value; }
    // Takes radians, as the side's parameters hold them; a value already in degrees would be
    // converted a second time.
    void Degrees(const char* key, double radians) { Key(key, ShortestDegrees(radians)); }
    void Number(const char* key, double value) { Key(key, ShortestNumber(value)); }
    void Flag(const char* key) { m_text += std::string(" +") + key; }

    // Assigns where the other helpers append, so each case calls it before writing any key. The
    // axis order goes in here, which lets methods that share a projection name differ by +axis.
    void Proj(const char* name)
    {
        m_text = std::string("+proj=") + name;
        if (m_side.axis != "enu") Key("axis", m_side.axis);
    }
    // withScale is false for the projections written without a scale factor, cass and laea.
    void Origin(bool withScale)
    {
        Degrees("lat_0", m_p.latitudeOfOrigin);
        Degrees("lon_0", m_p.centralMeridian);
        if (withScale) Number("k_0", m_p.scaleFactor);
    }
    void FalseOrigin()
    {
        Number("x_0", m_p.falseEasting);
        Number("y_0", m_p.falseNorthing);
    }

    // PROJ's CRS and its operation read a false origin of the south-orientated methods
    // two ways: only 0 has one PROJ form.
    bool NoFalseOrigin()
    {
        // Exact test: even a false easting of 0.001 is refused.
        if (m_p.falseEasting == 0 && m_p.falseNorthing == 0) return true;
        m_message = std::string(geoconv::ProjectionMethodName(m_side.method))
                    + " with a false easting or northing other than 0 has no PROJ form that PROJ reads one way";
        return false;
    }

    // Each case that can refuse does so before Proj, so a refusal leaves m_text empty and
    // m_message set.
    bool Method()
    {
        // The pole for variant B, with its sign taken from the latitude of origin if that is
        // exactly a pole, else from the standard parallel. Origin 0 with a parallel of -71 degrees
        // gives -90.
        const double pole = std::copysign(geoconv::kHalfPi, std::fabs(m_p.latitudeOfOrigin) == geoconv::kHalfPi
                                                                ? m_p.latitudeOfOrigin
                                                                : m_p.standardParallel1);
        switch (m_side.method) {
        case ProjectionMethod::Geographic:
            // Compares the unit's name, not its size, so another name for the same unit is refused
            // too.
            if (m_side.angularUnitName != "degree") {
                m_message = "a PROJ string's longitudes and latitudes are in degrees: the unit "
                            + geoconv::detail::Quoted(m_side.angularUnitName) + " has no PROJ form";
                return false;
            }
            Proj("longlat");
            return true;
        case ProjectionMethod::TransverseMercator:
            Proj("tmerc");
            Origin(true);
            FalseOrigin();
            return true;
        case ProjectionMethod::TransverseMercatorSouthOrientated:
            if (!NoFalseOrigin()) return false;
            // The same keys as the plain transverse Mercator; the orientation can show only
            // through the side's axis, written by Proj.
            Proj("tmerc");
            Origin(true);
            FalseOrigin();
            return true;
        case ProjectionMethod::CassiniSoldner:
        case ProjectionMethod::HyperbolicCassiniSoldner:
            Proj("cass");
            Origin(false);
            FalseOrigin();
            if (m_side.method == ProjectionMethod::HyperbolicCassiniSoldner) Flag("hyperbolic");
            return true;
        case ProjectionMethod::LambertConicConformal1SP:
        case ProjectionMethod::LambertConicConformalWestOrientated:
            Proj("lcc");
            Degrees("lat_0", m_p.latitudeOfOrigin);
            // With one standard parallel, the latitude of origin is also the parallel where k_0
            // applies, so it is written under both keys.
            Degrees("lat_1", m_p.latitudeOfOrigin);
            Degrees("lon_0", m_p.centralMeridian);
            Number("k_0", m_p.scaleFactor);
            // The west-orientated method's westing W = FE - E' is the east value -W.
            Number("x_0",
                   m_side.method == ProjectionMethod::LambertConicConformal1SP ? m_p.falseEasting : -m_p.falseEasting);
            Number("y_0", m_p.falseNorthing);
            return true;
        case ProjectionMethod::LambertConicConformal2SP:
        case ProjectionMethod::AlbersEqualArea:
            // Both conics take the same keys and differ only in the projection name.
            Proj(m_side.method == ProjectionMethod::AlbersEqualArea ? "aea" : "lcc");
            Degrees("lat_0", m_p.latitudeOfOrigin);
            Degrees("lon_0", m_p.centralMeridian);
            Degrees("lat_1", m_p.standardParallel1);
            Degrees("lat_2", m_p.standardParallel2);
            FalseOrigin();
            return true;
        case ProjectionMethod::MercatorVariantA:
            Proj("merc");
            Degrees("lon_0", m_p.centralMeridian);
            Number("k_0", m_p.scaleFactor);
            FalseOrigin();
            return true;
        case ProjectionMethod::MercatorVariantB:
            Proj("merc");
            Degrees("lat_ts", m_p.standardParallel1);
            Degrees("lon_0", m_p.centralMeridian);
            FalseOrigin();
            return true;
        case ProjectionMethod::PopularVisualisationPseudoMercator:
            Proj("webmerc");
            Degrees("lon_0", m_p.centralMeridian);
            FalseOrigin();
            return true;
        case ProjectionMethod::LambertAzimuthalEqualArea:
            Proj("laea");
            Origin(false);
            FalseOrigin();
            return true;
        case ProjectionMethod::ObliqueStereographic:
            Proj("sterea");
            Origin(true);
            FalseOrigin();
            return true;
        case ProjectionMethod::PolarStereographicVariantA:
            // Exact comparison with the double kHalfPi: 89.9999999 degrees is refused, not rounded
            // to the pole.
            if (std::fabs(m_p.latitudeOfOrigin) != geoconv::kHalfPi) {
                m_message = "polar stereographic variant A needs the latitude of origin at a pole";
                return false;
            }
            Proj("stere");
            Origin(true);
            FalseOrigin();
            return true;
        case ProjectionMethod::PolarStereographicVariantB:
            Proj("stere");
            Degrees("lat_0", pole);
            Degrees("lat_ts", m_p.standardParallel1);
            Degrees("lon_0", m_p.centralMeridian);
            FalseOrigin();
            return true;
        case ProjectionMethod::HotineObliqueMercatorVariantA:
        case ProjectionMethod::HotineObliqueMercatorVariantB:
            Proj("omerc");
            // Variant A counts its false origin from the natural origin, variant B from the
            // projection centre. PROJ uses the centre unless no_uoff is given.
            if (m_side.method == ProjectionMethod::HotineObliqueMercatorVariantA) Flag("no_uoff");
            Degrees("lat_0", m_p.latitudeOfOrigin);
            Degrees("lonc", m_p.centralMeridian);
            Degrees("alpha", m_p.azimuth);
            Degrees("gamma", m_p.rectifiedGridAngle);
            Number("k_0", m_p.scaleFactor);
            FalseOrigin();
            return true;
        case ProjectionMethod::Krovak:
        case ProjectionMethod::KrovakNorthOrientated:
            // The tolerance is in radians, well under a millimetre on the ground, so angles that
            // went through decimal text still match. This check precedes the false origin's, so
            // its message wins when both fail.
            if (std::fabs(m_p.azimuth - geoconv::detail::kKrovakConeAxisColatitude) > 1e-10
                || std::fabs(m_p.standardParallel1 - geoconv::detail::kKrovakPseudoStandardParallel) > 1e-10) {
                m_message =
                    "PROJ's krovak fixes the cone axis (30d17'17.30311\") and the pseudo standard parallel"
                    " (78d30'N): this side's have no PROJ form";
                return false;
            }
            if (!NoFalseOrigin()) return false;
            Proj("krovak");
            Origin(true);
            FalseOrigin();
            return true;
        case ProjectionMethod::PolarStereographicVariantC:
            m_message = "polar stereographic variant C has no PROJ string form";
            return false;
        }
        // Reached when the enum holds a value that no case names, such as one cast from an
        // integer.
        m_message =
            "the method " + std::to_string(static_cast<long>(m_side.method)) + " is not a method of the library";
        return false;
    }

    void Ellipsoid()
    {
        std::string ellipsoid, grids;
        DatumShiftToWgs84 shift;
        double a = 0, f = 0;
        // +datum implies both ellipsoid and shift, so both must match the side exactly. The order
        // matters: the datum lookup fills ellipsoid and shift before they are read. A catalog
        // datum without a shift falls through to the separate keys.
        if (!m_side.datumName.empty() && CDatumCatalog::Find(m_side.datumName, ellipsoid, shift, grids)
            && shift.count != 0 && SameShift(shift, m_side.toWgs84) && CEllipsoidCatalog::Find(ellipsoid, a, f)
            && a == m_p.a && f == m_p.f) {
            Key("datum", m_side.datumName);
            // Returns early because the datum name already carries the shift; no +towgs84 may
            // follow.
            return;
        }
        // A known name with an edited axis or flattening fails here and is written as numbers.
        if (!m_side.ellipsoidName.empty() && CEllipsoidCatalog::Find(m_side.ellipsoidName, a, f) && a == m_p.a
            && f == m_p.f) {
            Key("ellps", m_side.ellipsoidName);
        } else if (m_p.f == 0) {
            // A sphere is split off first, which also keeps the reciprocal below from dividing by
            // zero.
            Number("R", m_p.a);
        } else {
            Number("a", m_p.a);
            const double rf = 1 / m_p.f;
            double back = 0;
            const std::string rfText = ShortestNumber(rf);
            // Taking a reciprocal twice can miss the original double, so rf is used only if its
            // text leads back to exactly f. For f = 0.25 the text 4 gives 1 / 4 = 0.25 and passes.
            // A negative f gives a negative rf, fails back > 1 and is written as +f.
            if (geoconv::ScanWholeDouble(rfText, back) && back > 1 && 1 / back == m_p.f)
                Key("rf", rfText);
            else
                Number("f", m_p.f);
        }
        const DatumShiftToWgs84& s = m_side.toWgs84;
        // The null grid takes precedence over any numbers in the shift. A count other than 3 or 7
        // writes no shift key.
        if (s.nullGrid) {
            Key("nadgrids", "@null");
        } else if (s.count == 3 || s.count == 7) {
            std::string values = ShortestNumber(s.dx) + "," + ShortestNumber(s.dy) + "," + ShortestNumber(s.dz);
            if (s.count == 7) {
                // The two conventions differ in the sign of the rotations alone: a coordinate
                // frame rx of 0.5 is written as -0.5, while translations and scale stay as they
                // are.
                const double r = s.convention == RotationConvention::CoordinateFrame ? -1 : 1;
                values += "," + ShortestNumber(r * s.rx) + "," + ShortestNumber(r * s.ry) + ","
                          + ShortestNumber(r * s.rz) + "," + ShortestNumber(s.ds);
            }
            Key("towgs84", values);
        }
    }

    void Frame()
    {
        double pm = 0;
        if (!m_side.primeMeridianName.empty() && CPrimeMeridianCatalog::FindForProjString(m_side.primeMeridianName, pm)
            && pm == m_side.primeMeridian) {
            // Greenwich is PROJ's default, so a matching greenwich writes nothing.
            if (m_side.primeMeridianName != "greenwich") Key("pm", m_side.primeMeridianName);
        } else if (m_side.primeMeridian != 0 || !m_side.primeMeridianName.empty()) {
            // Covers a name PROJ lacks or whose longitude differs from the side's. A named
            // meridian at longitude 0 that was not matched still gets its +pm; an unnamed one at 0
            // gets none.
            Degrees("pm", m_side.primeMeridian);
        }
        // Longitudes and latitudes have no linear unit, so a geographic side ends here.
        if (m_side.IsGeographic()) return;
        double factor = 0;
        // The name must be one PROJ knows and its catalog factor must equal the side's exactly;
        // otherwise the factor is written in metres per unit.
        if (CLinearUnitCatalog::IsProjName(m_side.linearUnitName)
            && CLinearUnitCatalog::Find(m_side.linearUnitName, factor) && factor == m_side.metresPerUnit)
            Key("units", m_side.linearUnitName);
        else
            Number("to_meter", m_side.metresPerUnit);
    }
};

}  // namespace

bool CProjStringWriter::Write(const geoconv::SideDefinition& side, std::string& text, std::string& message)
{
    Writer writer(side);
    return writer.Run(text, message);
}
