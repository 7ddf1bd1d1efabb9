// SPDX-License-Identifier: MIT
#include <geoconv/session/DatumReport.h>

#include <geoconv/geodesy/ConversionParameter.h>
#include <geoconv/geodesy/GeodesyConstants.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/textutil/MessageText.h>

#include <cmath>

namespace {

using geoconv::MessageText;
using geoconv::session::NumberText;
using geoconv::session::Quoted;

constexpr int kArcWeighted = 6;
constexpr int kLineDecimals = 10;

// The probe point of the zero correction: 3320 km north of the equator on the meridian
// of a 6-degree zone (about 30 degrees north), height 0.
constexpr double kProbeNorth = 3320000.0;
constexpr double kProbeEast = 500000.0;

bool IsPlaneUnit(int unit) { return unit == 1 || unit == 3; }

// The line as the parameter file holds it, its values with up to 10 decimals (the
// library's own text has 15, which shows the binary fractions of "111.00697").
std::string LineText(const CConversionParameter& line, const std::string& from, const std::string& to)
{
    std::string text = std::to_string(line.m_nType) + ":" + MessageText(from) + "->" + MessageText(to) + "=";
    const int count = line.m_nType == 1 || line.m_nType == 3 ? 3 : 7;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + NumberText(line.m_dParameter[i], kLineDecimals);
    return text;
}

// The reverse line's values negated: the line that serves the other way, exactly for a
// shift and to first order in the small values for the others.
std::string NegatedLineText(const CConversionParameter& reverse, const std::string& from, const std::string& to)
{
    CConversionParameter line = reverse;
    for (double& v : line.m_dParameter) v = v == 0 ? 0.0 : -v;
    return LineText(line, from, to);
}

// Where the library's zero correction takes a point: converts the probe point from the
// input ellipsoid's plane to latitude and height, once on the input ellipsoid itself
// and once to the output ellipsoid. north: metres, seconds: arc seconds of latitude.
void ZeroCorrectionSize(const std::string& from, const std::string& to, const CParameterFileSource& file, double& north,
                        double& seconds, double& height)
{
    const CString plane(from + " Gauss 6,20,0,0 2,1 0,0");
    double p[2][3];
    const std::string targets[2] = {from, to};
    CProjection probe;
    for (int i = 0; i < 2; ++i) {
        probe.SetInArgv(plane);
        probe.SetOutArgv(CString(targets[i] + " Gauss 6,20,0,0 2,2 0,0"));
        probe.Initial(CString(file.Path()));
        p[i][0] = kProbeNorth;
        p[i][1] = kProbeEast;
        p[i][2] = 0;
        probe.Exchange(p[i], 3);
    }
    const double dB = p[1][0] - p[0][0];  // degrees
    seconds = dB * geoconv::kSecondsPerDegree;
    north = dB / geoconv::kRho * probe.m_GaussIn.GetM(p[0][0] / geoconv::kRho);
    height = p[1][2];
}

}  // namespace

void CDatumReport::Report(const CProjection& projection, const CParameterFileSource& file, CDiagnosticSink& sink,
                          bool verbose, const std::string& where, CDiagnostic::Side side, long long line)
{
    const auto tell = [&](CDiagnostic::Kind kind, const std::string& text) {
        sink.Report(CDiagnostic(kind, side, line, text));
    };
    const CProjectionParameter& in = projection.m_ParameterIn;
    const CProjectionParameter& out = projection.m_ParameterOut;
    const std::string inName = in.m_strEllipsoid.str();
    const std::string outName = out.m_strEllipsoid.str();
    if (inName == outName) {
        if (verbose)
            tell(CDiagnostic::kindInfo, where + "datum: both sides on " + Quoted(inName) + ": no datum conversion");
        return;
    }
    if (!IsPlaneUnit(in.m_nUnit) && !IsPlaneUnit(out.m_nUnit)) {
        tell(CDiagnostic::kindWarning, where + "both sides are geodetic: no datum shift is applied between "
                                           + Quoted(inName) + " and " + Quoted(outName)
                                           + "; give one side in plane coordinates for a datum conversion");
        return;
    }
    const CString path(file.Path());
    CConversionParameter conversion;
    if (conversion.Initial(path, CString(inName), CString(outName))) {
        if (verbose)
            tell(CDiagnostic::kindInfo, where + "datum: " + file.Describe() + ", [OldToNew] line '"
                                            + LineText(conversion, inName, outName)
                                            + "': " + CArgvExplanation::ConversionKind(conversion.m_nType));
        return;
    }
    double north = 0, seconds = 0, height = 0;
    ZeroCorrectionSize(inName, outName, file, north, seconds, height);
    CConversionParameter reverse;
    std::string text =
        where + file.Describe() + " has no datum conversion from " + Quoted(inName) + " to " + Quoted(outName);
    if (reverse.Initial(path, CString(outName), CString(inName)))
        text += ", only the reverse line '" + LineText(reverse, outName, inName) + "'; the line that would serve is '"
                + NegatedLineText(reverse, inName, outName)
                + "' (the reverse values negated: exact for a 3-parameter shift, to first order for the others)";
    else
        text += " ([OldToNew] line 'type:" + MessageText(inName) + "->" + MessageText(outName) + "=values')";
    text += ": instead the " + std::string(CArgvExplanation::ConversionKind(kArcWeighted)) + " with zero values is applied, which is no datum"
            " shift but moves every point " + NumberText(std::fabs(north), 3) + " m " + (north < 0 ? "south" : "north")
            + " (" + NumberText(std::fabs(seconds), 5) + " arc seconds of latitude) and its height by "
            + NumberText(height, 3) + " m; add the line for a real datum conversion";
    tell(CDiagnostic::kindWarning, text);
}
