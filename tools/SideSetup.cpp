// SPDX-License-Identifier: MIT
#include "SideSetup.h"

#include <geoconv/session/SideSetup.h>

namespace geoconv::cli {

void PrintingSink::Report(const CDiagnostic& diagnostic)
{
    // The optional callback runs before any byte of the message is written.
    if (m_before) m_before();
    switch (diagnostic.m_nKind) {
    case CDiagnostic::kindWarning: m_err << "geoconv: warning: "; break;
    case CDiagnostic::kindNote: m_err << "geoconv: note: "; break;
    // Information and errors share the plain prefix; only warnings and notes carry a label.
    case CDiagnostic::kindInfo:
    case CDiagnostic::kindError: m_err << "geoconv: "; break;
    }
    m_err << ToolText(diagnostic) << '\n';
}

// Adds the hint naming a command of this tool, which the diagnostic's own text does not have to
// know about.
std::string ToolText(const CDiagnostic& diagnostic)
{
    switch (diagnostic.m_nSubject) {
    case CDiagnostic::subjectUnknownEllipsoid: return diagnostic.m_strText + " (see 'geoconv ini list')";
    case CDiagnostic::subjectArgumentStringForm: return diagnostic.m_strText + " (see 'geoconv argv')";
    case CDiagnostic::subjectNone: break;
    }
    return diagnostic.m_strText;
}

// A fault in the arguments counts as a usage error, any other session error as a data error.
int ExitCode(const CSessionError& error) { return error.IsArgumentFault() ? kExitUsageError : kExitDataError; }

void CheckArgumentString(const std::string& text, const std::string& option)
{
    CSideSetup::CheckArgumentString(text, option);
}

std::string ExpandShorthand(const std::string& text, const std::string& option, const std::string& parameterFile)
{
    CEpsgRegistry::CSideForm form;
    form.parameterFile = parameterFile;
    return CSideSetup::ExpandShorthand(text, option, CDiagnostic::sideNone, form);
}

CSideSetup::CPairOptions PairOptions(const Options& options)
{
    CSideSetup::CPairOptions pair;
    // An absent --via becomes an empty string. The points stay empty here; RunPoint adds its
    // operands afterwards.
    pair.via = options.via.value_or("");
    pair.eastFirst = options.xy;
    pair.strict = options.strict;
    return pair;
}

void SetUpSides(CProjection& projection, const std::string& from, const std::string& to,
                const ParameterFileSource& file, std::ostream& err, bool verbose, const CSideSetup::CPairOptions& pair)
{
    // The sink lives just for this call and gets no callback.
    PrintingSink sink(err);
    // The option names let messages say which side is meant.
    CSideSetup::SetUp(projection, from, to, file, CSideSetup::CNames{"--from", "--to"}, sink, verbose, pair);
}

}  // namespace geoconv::cli
