// geoconv argv: an argument string read back and explained.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/ProjectionParameter.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/NumberScan.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::cli {

using P = CProjectionParameter;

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
    p.SetArgv(CString(text));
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
    for (int row = 0; row < CArgvExplanation::kRowCount; ++row) {
        const CString explained = CArgvExplanation::Explain(p, row);
        if (!explained.IsEmpty()) rows.push_back({CArgvExplanation::RowName(row), explained.str()});
    }
    // What the conversion refuses of this side, as output (--to) or as input (--from).
    const CString asInput = CSideCheck::Side(p, true);
    const CString asOutput = CSideCheck::Side(p, false);
    if (!asOutput.IsEmpty())
        rows.push_back({"refused", asOutput.str()});
    else if (!asInput.IsEmpty())
        rows.push_back({"refused", "as --from: " + asInput.str()});
    for (auto& row : rows) row[0] = "  " + row[0];
    PrintTable(s.out, rows);

    const CString defaults = CArgvExplanation::Defaults(CString(text));
    if (!defaults.IsEmpty()) s.err << "geoconv: note: '" << text << "' " << defaults.str() << '\n';
    if ((type == P::typeMercator || type == P::typeAlbers) && tokens.size() == 4)
        s.err << "geoconv: note: a " << p.GetPrjectionType().str()
              << " description has no parameter token, so the third token was skipped and the fourth read as"
                 " axis,unit\n";
    return kExitSuccess;
}

}  // namespace geoconv::cli
