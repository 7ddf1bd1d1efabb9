// SPDX-License-Identifier: MIT
// geoconv argv: an argument string read back and explained.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/projection/ArgvExplanation.h>

#include <sstream>
#include <string>

namespace geoconv::cli {

// Joins the operands into one argument string, expands a shorthand to its long form, checks it and
// prints its explanation. The expansion comes first because the check, the explanation and the
// notes all work on the long form. The explanation goes to s.out, while notes go to s.err and so
// stay out of redirected output.
int RunArgv(const Options& options, CliStreams& s)
{
    std::string text;
    for (const std::string& operand : options.operands) text += (text.empty() ? "" : " ") + operand;
    const std::string written = text;
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    text = ExpandShorthand(written, "the argument string", file.Path());
    // written keeps the joined operands as typed, so this note appears just when the expansion
    // changed them.
    if (text != written) s.err << "geoconv: note: " << written << " stands for " << Quoted(text) << "\n";
    CheckArgumentString(text, "the argument string");
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';

    s.out << CArgvExplanation::Text(CString(text), CString(file.Path()), CString(file.Describe()),
                                    CString(" (see 'geoconv ini list')"))
                 .str();
    std::istringstream notes(CArgvExplanation::Notes(CString(text)).str());
    for (std::string line; std::getline(notes, line);) s.err << "geoconv: note: " << line << '\n';
    return kExitSuccess;
}

}  // namespace geoconv::cli
