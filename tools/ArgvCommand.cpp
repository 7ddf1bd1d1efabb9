// geoconv argv: an argument string read back and explained.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/textutil/AngleFormat.h>

#include <string>
#include <vector>

namespace geoconv::cli {
namespace {

std::string UnitText(int unit)
{
    switch (unit) {
    case 0: return "packed DMS (degrees*10000 + minutes*100 + seconds), geodetic";
    case 1: return "metres, plane coordinates";
    case 2: return "decimal degrees, geodetic";
    case 3: return "kilometres, plane coordinates";
    default: return "radians, geodetic";
    }
}

std::string ZoneText(const CProjectionParameter& p)
{
    const std::string width = std::to_string(p.m_nZoneWidth) + "-degree zones";
    if (p.m_nFlags & 1u) {
        const double L0 = DMSToDegree(p.m_dCustomCenterLongitude);
        return "custom central meridian " + NumberText(L0, 8) + " degrees (packed DMS "
               + NumberText(p.m_dCustomCenterLongitude, 8) + "); zone and zone width not used";
    }
    if (p.m_nZoneWidth != 6 && p.m_nZoneWidth != 3)
        return width + ": no zone system for this width, the central meridian is 0";
    if (p.m_nZone < 0)
        return width + ", zone automatic: from the longitude on output, from the east value's zone prefix"
                       " (east / 1000000) on input";
    const int z = p.m_nZone;
    int g = z;
    if (p.m_nProjectionType == 1) g = p.m_nZoneWidth == 6 ? (z > 30 ? z - 30 : z + 30) : (z > 60 ? z - 60 : z + 60);
    const int L0 = p.m_nZoneWidth == 6 ? 6 * g - 3 : 3 * g;
    return width + ", zone " + std::to_string(z) + ": central meridian " + std::to_string(L0) + " degrees";
}

std::string FlagsText(const CProjectionParameter& p)
{
    std::string text = std::to_string(p.m_nFlags) + ":";
    if (p.m_nFlags & 1u) text += " custom central meridian;";
    text += (p.m_nFlags & 2u) ? " zone number x 1000000 in front of the east value" : " no zone prefix";
    if (p.m_nFlags & 4u) text += "; southern hemisphere: north X = 10000000 + x (false northing)";
    if (p.m_nFlags & ~7u) text += "; other bits have no meaning";
    return text;
}

std::string RulesText(int northRule, int eastRule)
{
    std::string text = std::to_string(northRule) + "," + std::to_string(eastRule) + ": north ";
    text += northRule == 1 ? "X = 10000000 - x (mirrored)" : "X = x";
    text += "; east ";
    if (eastRule == 0)
        text += "Y = y + 500000 (false easting)";
    else if (eastRule == 1)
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

    const std::vector<std::string> tokens = SplitTokens(text);
    std::vector<std::vector<std::string>> rows;
    const std::string name = p.m_strEllipsoid.str();
    std::string ellipsoid = name;
    if (tokens[0] != name) ellipsoid += " (written '" + tokens[0] + "')";
    char a[256] = "", rf[256] = "";
    const DWORD na = GetPrivateProfileStringA(name.c_str(), "a", "", a, sizeof a, file.Path().c_str());
    GetPrivateProfileStringA(name.c_str(), "1/f", "", rf, sizeof rf, file.Path().c_str());
    if (na > 0)
        ellipsoid += ": a = " + std::string(a) + " m, 1/f = " + std::string(rf) + " (" + file.Describe() + ")";
    else
        ellipsoid += ": not in " + file.Describe() + " (see 'geoconv ini list')";
    rows.push_back({"ellipsoid", ellipsoid});

    const int type = p.m_nProjectionType;
    const char* kind = type == 0   ? "Gauss-Krueger (transverse Mercator), scale factor 1"
                       : type == 1 ? "Gauss-Krueger with scale factor 0.9996"
                       : type == 2 ? "Lambert conformal conic"
                                   : "no projection: plane values pass unchanged";
    rows.push_back({"projection", p.GetPrjectionType().str() + ": " + kind});
    if (type == 0 || type == 1) {
        rows.push_back({"zone", ZoneText(p)});
        rows.push_back({"flags", FlagsText(p)});
    } else if (type == 2) {
        rows.push_back({"cone", "central meridian " + NumberText(p.m_dCentralMeridian, 8) + ", standard parallels "
                                    + NumberText(p.m_dStandardParallel1, 8) + " and "
                                    + NumberText(p.m_dStandardParallel2, 8) + ", latitude of origin "
                                    + NumberText(p.m_dOriginLatitude, 8) + " degrees"});
    }
    const bool eastFirst = p.m_nAxisOrder == 0 || p.m_nAxisOrder == 1;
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

    const bool plane = p.m_nUnit == 1 || p.m_nUnit == 3;
    if ((type == 0 || type == 1) && plane && p.m_nZone < 0 && !(p.m_nFlags & 3u))
        s.err << "geoconv: note: an automatic zone without the zone prefix reads the zone from the east value"
                 " on input (east / 1000000), zone 0 for an east value below 1000000\n";
    if ((type == 3 || type == 4) && tokens.size() == 4)
        s.err << "geoconv: note: a " << p.GetPrjectionType().str()
              << " description has no parameter token, so the third token was skipped and the fourth read as"
                 " axis,unit\n";
    return kExitSuccess;
}

}  // namespace geoconv::cli
