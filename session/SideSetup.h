// SPDX-License-Identifier: MIT
// CSideSetup: setting up the two sides of a conversion for a front end: the EPSG
// shorthands expanded, the argument strings checked before the library reads them,
// the ellipsoids and datum parameters loaded from the parameter file with their checks,
// and the user told what the library will silently do (defaults read into a side, no
// datum shift between two geodetic sides, a zero correction for a pair without a
// conversion line, a side whose type has no projection). What stops the setup is thrown
// as CSessionError; the rest goes to the diagnostics sink. The messages name the sides
// as the front end names them (the tool: "--from", "--to").
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/projection/EpsgRegistry.h>
#include <geoconv/session/Diagnostic.h>

#include <string>
#include <utility>
#include <vector>

class CDiagnosticSink;
class CParameterFileSource;
class CProjection;

class GEOCONV_API CSideSetup {
public:
    // How the messages name the two sides.
    struct CNames {
        std::string source;
        std::string target;
    };

    // The argument string of an EPSG code (CArgvShorthand: EPSG:NNNN, epsg:NNNN,
    // urn:ogc:def:crs:EPSG::NNNN) or a PROJ string, or text itself when it is neither.
    // Throws CSessionError (faultArgument; the subject subjectArgumentStringForm where
    // the message ends with the form of an argument string) for a code that is not held
    // or a PROJ string that is not served, with the library's message of what to write
    // instead. name names the text in the message. form: how a code's side is written
    // (its parameterFile the path of the file the side is read with); without it, EPSG
    // axis order on the built-in parameter file.
    static std::string ExpandShorthand(const std::string& text, const std::string& name,
                                       CDiagnostic::Side side = CDiagnostic::sideNone);
    static std::string ExpandShorthand(const std::string& text, const std::string& name, CDiagnostic::Side side,
                                       const CEpsgRegistry::CSideForm& form);

    // Throws CSessionError (faultArgument) with the library's reason when SetArgv would
    // not take text as written (CArgvReading::Rejected); name names the text.
    static void CheckArgumentString(const std::string& text, const std::string& name,
                                    CDiagnostic::Side side = CDiagnostic::sideNone);

    // True when the section name of the parameter file has an "a" key.
    static bool HasEllipsoidSection(const CParameterFileSource& file, const std::string& name);

    // How sides named by EPSG codes are set up. Between two codes the datum shift is
    // chosen from the EPSG Dataset (CDatumShiftChoice): via names the transformation to
    // use ("EPSG:1314"); strict refuses a pair for which the dataset has no transformation
    // or none whose area holds the points; points are the source side's first and second
    // values of the points to convert (none: the points are not known in advance, and the
    // area where both systems are used stands for them). eastFirst puts east / longitude
    // first on every side named by a code, whatever the EPSG axis order.
    struct CPairOptions {
        std::string via;
        bool eastFirst = false;
        bool strict = false;
        std::vector<std::pair<double, double>> points;
    };

    // What SetUp made of the two texts: the argument strings the sides were described
    // with, and the datum shift chosen between two EPSG codes of different datums
    // (CDatumShiftChoice's description; empty for any other pair).
    struct CResolved {
        std::string source;
        std::string target;
        std::string datumShift;
    };

    // Describes both sides (SetInArgv, SetOutArgv) and loads them from the parameter
    // file (Initial). Throws CSessionError (faultArgument) for an unusable description
    // or an ellipsoid that the file does not hold (subjectUnknownEllipsoid), faultData
    // for values of the file that cannot be read; tells sink the notes and warnings.
    // verbose: also tell (kindInfo) which datum conversion is applied. Between two EPSG
    // codes: the chosen transformation told as kindInfo under verbose, a warning where
    // none or a fallback applies (CSessionError faultArgument under pair.strict, or for
    // a via that cannot be used). A code beside a defined side that carries its own shift
    // to WGS 84 takes its transformation to WGS 84 (CDatumShiftChoice::ChooseToWgs84),
    // told in the same way. A pair of argument strings or PROJ strings is set up as
    // written, and pair.via is refused where no side is a code that takes a shift. resolved, when
    // given, receives what the texts were resolved to.
    static void SetUp(CProjection& projection, const std::string& from, const std::string& to,
                      const CParameterFileSource& file, const CNames& names, CDiagnosticSink& sink, bool verbose,
                      const CPairOptions& pair, CResolved* resolved = nullptr);
    static void SetUp(CProjection& projection, const std::string& from, const std::string& to,
                      const CParameterFileSource& file, const CNames& names, CDiagnosticSink& sink,
                      bool verbose = false);

    // The input side that a PROJECTION statement of a data file (its argument line
    // text, at where: "the PROJECTION statement of 'x.dat', line 2", line: its line)
    // gave projection, held to the rules of the source side: a readable argument
    // string, an ellipsoid in the file, the pair of coordinate rules of the conversion,
    // a side the kernels serve. Throws CSessionError (faultData: the data file is at
    // fault); tells sink the warnings of SetUp.
    static void CheckStatement(CProjection& projection, const std::string& text, const CParameterFileSource& file,
                               const std::string& where, long long line, CDiagnosticSink& sink, bool verbose);
};
