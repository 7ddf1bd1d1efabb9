// SPDX-License-Identifier: MIT
// geoconv ini create|list|find|show: the parameter file.
#include "Commands.h"

#include "CliText.h"
#include "ParameterFileSource.h"
#include "SideSetup.h"

#include <geoconv/paramfile/DefaultParameterFile.h>
#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/system/FileReplacement.h>
#include <geoconv/textutil/ModulePath.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace geoconv::cli {
namespace {

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

std::string ConversionValues(const CConversionItem& item)
{
    const int count = item.m_nType == 1 || item.m_nType == 3 ? 3 : 7;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += NumberText(item.m_dParameter[i], 10);
    }
    return text;
}

std::vector<std::string> EllipsoidRow(CEllipsoidItem& item)
{
    return {item.m_strName.str(),    NumberText(item.m_dA, 4), NumberText(item.m_dF, 10),
            NumberText(item.b(), 4), item.m_strDate.str(),     item.m_strAppend.str()};
}

const std::vector<std::string> kEllipsoidHeader = {"name", "a [m]", "1/f", "b [m]", "date", "note"};

// The entries of the file; a file with a value that is no number is refused (exit 1)
// with that value, whichever entry it belongs to.
void ReadParameterFile(const ParameterFileSource& file, CEllipsoidFile& entries)
{
    entries.Read(file.Path().c_str());
    const CString fault = entries.NumberFault(CString(file.Describe()));
    if (!fault.IsEmpty()) throw CliError(kExitDataError, fault.str());
    if (entries.m_listEllipsoid.IsEmpty() && entries.m_listConversion.IsEmpty())
        throw CliError(kExitDataError, file.Describe() + " holds no entries: no names in an [ellipsoid]"
                                                         " section and no [OldToNew] lines");
}

// The count of lines after the line header up to the next empty line.
long SectionLineCount(std::string_view text, std::string_view header)
{
    std::size_t pos = 0;
    bool inSection = false;
    long count = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (inSection && line.empty()) break;
        if (inSection) ++count;
        if (line == header) inSection = true;
        pos = end + 1;
    }
    return count;
}

}  // namespace

int RunIniCreate(const Options& options, CliStreams& s)
{
    const std::string path = options.operands.empty() ? GetProjectionFormatFile().str() : options.operands[0];
    if (path.empty())
        throw CliError(kExitDataError, options.operands.empty()
                                           ? "cannot find the folder of the program for Projection.ini"
                                           : "cannot write parameter file '': No such file or directory");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw CliError(kExitDataError, "cannot write parameter file " + Quoted(path) + ": it is a directory");
    // Only a file can be replaced: a FIFO, a device or standard output is just written.
    if (std::filesystem::is_regular_file(path, ec) && !options.force)
        throw CliError(kExitUsageError,
                       "refusing to replace the existing file " + Quoted(path) + " (add --force to replace it)");

    const std::string_view text = NProjectionParameterFile::DefaultParameterFileText();
    CFileReplacement replacement;
    if (!replacement.Open(path.c_str()) || !replacement.Write(text.data(), text.size()) || !replacement.Commit())
        throw CliError(kExitDataError,
                       "cannot write parameter file " + Quoted(path)
                           + OutputReason(path, replacement.GetError(), replacement.GetTargetBytesWritten()));
    s.out << "wrote the default parameter file " << Quoted(path) << " (" << SectionLineCount(text, "[ellipsoid]")
          << " ellipsoids, " << SectionLineCount(text, "[OldToNew]") << " datum conversions)\n";
    return kExitSuccess;
}

int RunIniList(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = options.operands.empty() ? ParameterFileSource::Resolve(options.ini)
                                                              : ParameterFileSource::FromPath(options.operands[0]);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CEllipsoidFile entries;
    ReadParameterFile(file, entries);

    s.out << "Ellipsoids (" << entries.m_listEllipsoid.GetCount() << "):\n";
    std::vector<std::vector<std::string>> rows = {kEllipsoidHeader};
    for (POSITION pos = entries.m_listEllipsoid.GetHeadPosition(); pos;)
        rows.push_back(EllipsoidRow(entries.m_listEllipsoid.GetNext(pos)));
    PrintTable(s.out, rows);

    s.out << "\nDatum conversions (" << entries.m_listConversion.GetCount() << "):\n";
    rows = {{"type", "from", "to", "values", "kind"}};
    for (POSITION pos = entries.m_listConversion.GetHeadPosition(); pos;) {
        const CConversionItem& item = entries.m_listConversion.GetNext(pos);
        rows.push_back({std::to_string(item.m_nType), item.m_strFrom.str(), item.m_strTo.str(), ConversionValues(item),
                        CArgvExplanation::ConversionKind(item.m_nType)});
    }
    PrintTable(s.out, rows);
    return kExitSuccess;
}

int RunIniFind(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CEllipsoidFile entries;
    ReadParameterFile(file, entries);

    const double a = *options.a;
    const double rf = options.rf ? *options.rf : CEllipsoidItem::GetF(a, *options.b);
    const CString filter(options.filter.value_or(std::string()));
    const POSITION pos = entries.FindFlat(a, rf, filter);
    if (!pos)
        throw CliError(kExitDataError,
                       "no ellipsoid of " + file.Describe()
                           + (filter.IsEmpty() ? std::string() : " whose name contains " + Quoted(filter.str()))
                           + " fits a = " + NumberText(a, 4) + " m, 1/f = " + NumberText(rf, 10));
    CEllipsoidItem& item = entries.GetEllipsoidAt(pos);
    PrintTable(s.out, {kEllipsoidHeader, EllipsoidRow(item)});
    s.out << "difference: a " << NumberText(item.m_dA - a, 4) << " m, 1/f " << NumberText(item.m_dF - rf, 10) << '\n';
    return kExitSuccess;
}

int RunIniShow(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CEllipsoidFile entries;
    ReadParameterFile(file, entries);

    const std::string& name = options.operands[0];
    CEllipsoidItem item;
    if (const POSITION pos = entries.FindEquation(name.c_str()))
        item = entries.GetEllipsoidAt(pos);
    else
        item = entries.FindSimilarAt(name.c_str());
    if (item.m_strName.IsEmpty())
        throw CliError(kExitDataError,
                       "no ellipsoid named " + Quoted(name) + " in " + file.Describe() + " (see 'geoconv ini list')");
    if (item.m_strName.CompareNoCase(name.c_str()) != 0)
        s.err << "geoconv: no ellipsoid is named " << Quoted(name) << "; showing " << Quoted(item.m_strName.str())
              << ", the nearest name\n";

    const double f = item.m_dF > 1e-20 ? 1 / item.m_dF : 0;
    PrintTable(s.out, {{"name", item.m_strName.str()},
                       {"a", NumberText(item.m_dA, 4) + " m"},
                       {"1/f", NumberText(item.m_dF, 10)},
                       {"f", NumberText(f, 15)},
                       {"b", NumberText(item.b(), 4) + " m"},
                       {"e2", NumberText(f * (2 - f), 15)},
                       {"date", item.m_strDate.str()},
                       {"note", item.m_strAppend.str()}});
    if (item.m_dA == 0)
        s.err << "geoconv: warning: " << file.Describe() << " gives no 'a' for " << Quoted(item.m_strName.str())
              << ": the list names it but no section of that name holds its numbers\n";

    std::vector<std::vector<std::string>> rows;
    for (POSITION pos = entries.m_listConversion.GetHeadPosition(); pos;) {
        const CConversionItem& c = entries.m_listConversion.GetNext(pos);
        if (c.m_strFrom == item.m_strName || c.m_strTo == item.m_strName)
            rows.push_back({"  " + std::to_string(c.m_nType) + ":" + c.m_strFrom.str() + "->" + c.m_strTo.str(),
                            ConversionValues(c), CArgvExplanation::ConversionKind(c.m_nType)});
    }
    s.out << "datum conversions: " << (rows.empty() ? "none" : std::to_string(rows.size())) << '\n';
    PrintTable(s.out, rows);
    return kExitSuccess;
}

}  // namespace geoconv::cli
