// geoconv argv: an argument string read back and explained.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::cli {
namespace {

using P = CProjectionParameter;

std::string UnitText(int unit)
{
    switch (unit) {
    case P::unitPackedDMS: return "packed DMS (degrees*10000 + minutes*100 + seconds), geodetic";
    case P::unitMetres: return "metres, plane coordinates";
    case P::unitDegrees: return "decimal degrees, geodetic";
    case P::unitKilometres: return "kilometres, plane coordinates";
    default: return "radians, geodetic";
    }
}

std::string ZoneText(const CProjectionParameter& p)
{
    const std::string width = std::to_string(p.m_nZoneWidth) + "-degree zones";
    if (p.m_nFlags & P::flagCustomCenterLongitude) {
        const double L0 = DMSToDegree(p.m_dCustomCenterLongitude);
        return "custom central meridian " + NumberText(L0, 8) + " degrees (packed DMS "
               + NumberText(p.m_dCustomCenterLongitude, 8) + "); zone and zone width not used";
    }
    if (p.m_nZoneWidth != P::zoneWidth6 && p.m_nZoneWidth != P::zoneWidth3)
        return width + ": no zone system for this width, the central meridian is 0";
    if (p.m_nZone < 0)
        return width + ", zone automatic: from the longitude on output, from the east value's zone prefix"
                       " (east / 1000000) on input";
    double L0 = 0;                                 // the zone rule's, a whole number of degrees
    p.GetCentralMeridian(L0);
    return width + ", zone " + std::to_string(p.m_nZone) + ": central meridian "
           + std::to_string(static_cast<long long>(L0)) + " degrees";
}

std::string FlagsText(const CProjectionParameter& p)
{
    std::string text = std::to_string(p.m_nFlags) + ":";
    if (p.m_nFlags & P::flagCustomCenterLongitude) text += " custom central meridian;";
    text += (p.m_nFlags & P::flagWithZone) ? " zone number x 1000000 in front of the east value" : " no zone prefix";
    if (p.m_nFlags & P::flagSouth) text += "; southern hemisphere: north X = 10000000 + x (false northing)";
    constexpr std::uint32_t kMeaningfulFlags = P::flagCustomCenterLongitude | P::flagWithZone | P::flagSouth;
    if (p.m_nFlags & ~kMeaningfulFlags) text += "; other bits have no meaning";
    return text;
}

std::string RulesText(int northRule, int eastRule)
{
    std::string text = std::to_string(northRule) + "," + std::to_string(eastRule) + ": north ";
    text += northRule == P::northMirror ? "X = 10000000 - x (mirrored)" : "X = x";
    text += "; east ";
    if (eastRule == P::eastFalseEasting)
        text += "Y = y + 500000 (false easting)";
    else if (eastRule == P::eastMirror)
        text += "Y = 500000 - y (mirrored, with false easting)";
    else
        text += "Y = y (no false easting, no zone prefix)";
    return text;
}

}  // namespace

int RunArgv(const Options& options, CliStreams& s)
{
    std::string text;
    for (const std::string& operand : options.operands) text += (text.empty() ? "" : " ") + operand;
    const std::string written = text;
    text = ExpandShorthand(written, "the argument string");
    if (text != written) s.err << "geoconv: note: " << written << " stands for '" << text << "'\n";
    CheckArgumentString(text, "the argument string");
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';

    CProjectionParameter p;
    const int read = p.SetArgv(CString(text));
    s.out << p.GetArgv().str() << '\n';

    const std::vector<std::string_view> tokens = SplitTokens(text);
    std::vector<std::vector<std::string>> rows;
    const std::string name = p.m_strEllipsoid.str();
    std::string ellipsoid = name;
    if (tokens[0] != name) ellipsoid += " (written '" + std::string(tokens[0]) + "')";
    char a[256] = "", rf[256] = "";
    const DWORD na = GetPrivateProfileStringA(name.c_str(), "a", "", a, sizeof a, file.Path().c_str());
    GetPrivateProfileStringA(name.c_str(), "1/f", "", rf, sizeof rf, file.Path().c_str());
    if (na > 0)
        ellipsoid += ": a = " + std::string(a) + " m, 1/f = " + std::string(rf) + " (" + file.Describe() + ")";
    else
        ellipsoid += ": not in " + file.Describe() + " (see 'geoconv ini list')";
    rows.push_back({"ellipsoid", ellipsoid});

    const int type = p.m_nProjectionType;
    const char* kind = type == P::typeGauss     ? "Gauss-Krueger (transverse Mercator), scale factor 1"
                       : type == P::typeUTM     ? "Gauss-Krueger with scale factor 0.9996"
                       : type == P::typeLambert ? "Lambert conformal conic"
                                                : "no projection: plane values pass unchanged";
    rows.push_back({"projection", p.GetPrjectionType().str() + ": " + kind});
    if (P::IsGaussType(type)) {
        rows.push_back({"zone", ZoneText(p)});
        rows.push_back({"flags", FlagsText(p)});
    } else if (type == P::typeLambert) {
        rows.push_back({"cone", "central meridian " + NumberText(p.m_dCentralMeridian, 8) + ", standard parallels "
                                    + NumberText(p.m_dStandardParallel1, 8) + " and "
                                    + NumberText(p.m_dStandardParallel2, 8) + ", latitude of origin "
                                    + NumberText(p.m_dOriginLatitude, 8) + " degrees"});
    }
    const bool eastFirst = P::IsEastFirst(p.m_nAxisOrder);
    rows.push_back({"axis,unit", std::to_string(p.m_nAxisOrder) + "," + std::to_string(p.m_nUnit) + ": "
                                     + (eastFirst ? "east value first (Y,X or L,B)" : "north value first (X,Y or B,L)")
                                     + "; " + UnitText(p.m_nUnit)
                                     + (read == 3 ? " (no axis,unit token: 1,3 is taken)" : "")});
    int east = 0, north = 0;
    p.GetEarch(east, north);
    rows.push_back({"rules", RulesText(north, east)
                                 + (read == 5 && tokens.size() == 5 ? "" : " (no rules token: 0,0 kept)")});
    for (auto& row : rows) row[0] = "  " + row[0];
    PrintTable(s.out, rows);

    const bool plane = P::IsPlaneUnit(p.m_nUnit);
    if (P::IsGaussType(type) && plane && p.m_nZone < 0
        && !(p.m_nFlags & (P::flagCustomCenterLongitude | P::flagWithZone)))
        s.err << "geoconv: note: an automatic zone without the zone prefix reads the zone from the east value"
                 " on input (east / 1000000), zone 0 for an east value below 1000000\n";
    if ((type == P::typeMercator || type == P::typeAlbers) && tokens.size() == 4)
        s.err << "geoconv: note: a " << p.GetPrjectionType().str()
              << " description has no parameter token, so the third token was skipped and the fourth read as"
                 " axis,unit\n";
    return kExitSuccess;
}

}  // namespace geoconv::cli
