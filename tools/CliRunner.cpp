#include "CliRunner.h"

#include "CliOptions.h"
#include "ParameterFileSource.h"
#include "ProgressProjection.h"
#include "SideSetup.h"
#include "TempFile.h"

#include "paramfile/DefaultParameterFile.h"
#include "paramfile/EllipsoidFile.h"
#include "platform/PrivateProfile.h"
#include "projection/Projection.h"
#include "projection/ProjectionParameter.h"
#include "textutil/AngleFormat.h"
#include "textutil/CoordinateText.h"
#include "textutil/ModulePath.h"
#include "textutil/NumberScan.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#ifndef GEOCONV_VERSION
#define GEOCONV_VERSION "unknown"
#endif

namespace geoconv::cli {
namespace {

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

constexpr std::size_t kTupleTextCapacity = 4 * kNumberTextCapacity;
constexpr std::size_t kShownTextLength = 60;

std::string Shown(std::string_view text)
{
    if (text.size() <= kShownTextLength) return std::string(text);
    return std::string(text.substr(0, kShownTextLength)) + "...";
}

std::string_view Trim(std::string_view text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// A coordinate tuple: two to four numbers joined by single commas, nothing else.
int ReadTuple(std::string_view text, double* values)
{
    std::size_t pos = 0;
    int count = 0;
    for (;;) {
        if (pos >= text.size() || IsSpace(text[pos])) return 0;
        if (!ScanDouble(text, pos, values[count])) return 0;
        ++count;
        if (pos == text.size()) return count >= 2 ? count : 0;
        if (text[pos] != ',' || count == 4) return 0;
        ++pos;
    }
}

// ---------------------------------------------------------------------------------
// convert

void CopyFileTo(const std::string& path, std::ostream& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw CliError(kExitDataError, "cannot read the converted temporary file '" + path + "'");
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.write(buffer, static_cast<std::streamsize>(n));
    std::fclose(file);
    out.flush();
    if (!out) throw CliError(kExitDataError, "cannot write to standard output");
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// Standard input into a file of its own, for the file conversion to read.
void CopyStreamTo(std::istream& in, const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        file.write(buffer, in.gcount());
        if (!file) break;
    }
    file.close();
    if (!file) throw CliError(kExitDataError, "cannot copy standard input to the temporary file '" + path + "'");
}

int RunConvert(const Options& options, CliStreams& s)
{
    const bool fromStandardInput = options.operands[0] == "-";
    const std::string& output = options.operands[1];
    const bool toStandardOutput = output == "-";

    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    ProgressProjection projection(s.err, s.errIsTerminal && !options.quiet);
    SetUpSides(projection, *options.from, *options.to, file, s.err);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    std::unique_ptr<PendingFile> inputCopy;
    if (fromStandardInput) {
        inputCopy = std::make_unique<PendingFile>("geoconv-input");
        CopyStreamTo(s.in, inputCopy->Path());
    }
    const std::string input = fromStandardInput ? inputCopy->Path() : options.operands[0];
    const std::string inputName = fromStandardInput ? std::string("standard input") : "'" + input + "'";
    if (!fromStandardInput) CheckReadableFile(input, "input file");
    if (!toStandardOutput) {
        std::error_code ec;
        if (std::filesystem::is_directory(output, ec))
            throw CliError(kExitDataError, "cannot open output file '" + output + "': it is a directory");
        if (!fromStandardInput && SameFile(input, output))
            throw CliError(kExitUsageError, "refusing to overwrite input file '" + input
                                                + "': INPUT and OUTPUT name the same file");
    }
    std::unique_ptr<PendingFile> pending = toStandardOutput
                                               ? std::make_unique<PendingFile>("geoconv-output")
                                               : std::make_unique<PendingFile>(output, "output file");

    const auto start = std::chrono::steady_clock::now();
    const int result = projection.Exchange(CString(input), CString(pending->Path()), "w");
    projection.Finish();
    if (result == 1) throw CliError(kExitDataError, "cannot open input file " + inputName);
    if (result != 0)
        throw CliError(kExitDataError, "cannot write output file '" + (toStandardOutput ? std::string("-") : output) + "'");
    if (toStandardOutput)
        CopyFileTo(pending->Path(), s.out);
    else
        pending->Commit();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    if (options.verbose) {
        DataFileCounts counts;
        CountDataFile(input, counts);
        s.err << "geoconv: converted " << counts.lines << (counts.lines == 1 ? " line" : " lines") << " with "
              << counts.tuples << (counts.tuples == 1 ? " tuple" : " tuples") << " from " << inputName << " to "
              << (toStandardOutput ? std::string("standard output") : "'" + output + "'") << " in "
              << NumberText(elapsed.count(), 3) << " s\n";
    }
    return kExitSuccess;
}

// ---------------------------------------------------------------------------------
// point

class PointConverter {
public:
    PointConverter(CProjection& projection, CliStreams& s) : m_projection(projection), m_s(s) {}

    // Converts text and prints it; false (and a message naming the operand or the line
    // of standard input) when it is no tuple. Allocates nothing per tuple.
    bool Convert(std::string_view text, const char* where, long long number)
    {
        double values[4] = {0, 0, 0, 0};
        const int count = ReadTuple(text, values);
        if (count < 2) {
            m_s.err << "geoconv: " << where << number << ": '" << Shown(text)
                    << "' is no coordinate tuple (two to four numbers joined by commas, e.g. 20500000,3380000)\n";
            return false;
        }
        const int n = m_projection.Exchange(values, count);
        dfPrintXYZ(values, m_text, n, m_projection.m_nDecimalDigits);
        m_s.out << m_text << '\n';
        ++m_nConverted;
        return true;
    }
    long long Converted() const { return m_nConverted; }

private:
    CProjection& m_projection;
    CliStreams& m_s;
    char m_text[kTupleTextCapacity] = {};
    long long m_nConverted = 0;
};

int RunPoint(const Options& options, CliStreams& s)
{
    const ParameterFileSource file = ParameterFileSource::Resolve(options.ini);
    if (options.verbose) s.err << "geoconv: " << file.Explain() << '\n';
    CProjection projection;
    SetUpSides(projection, *options.from, *options.to, file, s.err);
    if (options.digits) projection.SetDecimalDigits(*options.digits);

    PointConverter converter(projection, s);
    long long bad = 0;
    if (!options.operands.empty()) {
        for (std::size_t i = 0; i < options.operands.size(); ++i)
            if (!converter.Convert(options.operands[i], "tuple ", static_cast<long long>(i + 1))) ++bad;
    } else {
        std::string line;
        long long number = 0;
        while (std::getline(s.in, line)) {
            ++number;
            const std::string_view text = Trim(line);
            if (text.empty()) continue;
            if (!converter.Convert(text, "standard input, line ", number)) ++bad;
            if (s.inIsTerminal) s.out.flush();
        }
    }
    s.out.flush();
    if (!s.out) throw CliError(kExitDataError, "cannot write to standard output");
    if (options.verbose)
        s.err << "geoconv: converted " << converter.Converted() << " tuples, " << bad << " not read\n";
    return bad > 0 ? kExitDataError : kExitSuccess;
}

// ---------------------------------------------------------------------------------
// ini

const char* ConversionKind(int type)
{
    switch (type) {
    case 0: return "none";
    case 1: return "geocentric 3-parameter shift";
    case 2: return "geocentric 7-parameter similarity";
    case 3: return "Molodensky";
    case 4: return "7-parameter differential";
    case 5: return "7-parameter differential (second form)";
    case 6: return "arc-weighted correction";
    default: return "converts nothing";
    }
}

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

// Rows of text printed as left-aligned columns two blanks apart.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            if (row[i].size() > widths[i]) widths[i] = row[i].size();
        }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line.append(widths[i] - row[i].size() + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

std::vector<std::string> EllipsoidRow(CEllipsoidItem& item)
{
    return {item.m_strName.str(), NumberText(item.m_dA, 4), NumberText(item.m_dF, 10), NumberText(item.b(), 4),
            item.m_strDate.str(), item.m_strAppend.str()};
}

const std::vector<std::string> kEllipsoidHeader = {"name", "a [m]", "1/f", "b [m]", "date", "note"};

void ReadParameterFile(const ParameterFileSource& file, CEllipsoidFile& entries)
{
    entries.Read(file.Path().c_str());
    if (entries.m_listEllipsoid.IsEmpty() && entries.m_listConversion.IsEmpty())
        throw CliError(kExitDataError, file.Describe() + " holds no entries: no names in an [ellipsoid]"
                                                         " section and no [OldToNew] lines");
}

int RunIniCreate(const Options& options, CliStreams& s)
{
    const std::string path = options.operands.empty() ? GetProjectionFormatFile().str() : options.operands[0];
    if (path.empty()) throw CliError(kExitDataError, "cannot find the folder of the program for Projection.ini");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw CliError(kExitDataError, "cannot write parameter file '" + path + "': it is a directory");
    if (std::filesystem::exists(path, ec) && !options.force)
        throw CliError(kExitUsageError, "refusing to replace the existing file '" + path + "' (add --force to replace it)");

    PendingFile pending(path, "parameter file");
    CProjection projection;
    projection.CreateDefaultProjection(CString(pending.Path()));
    std::ifstream written(pending.Path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    if (text != NProjectionParameterFile::DefaultParameterFileText())
        throw CliError(kExitDataError, "cannot write parameter file '" + path + "'");
    CEllipsoidFile entries;
    entries.Read(pending.Path().c_str());
    pending.Commit();
    s.out << "wrote the default parameter file '" << path << "' (" << entries.m_listEllipsoid.GetCount()
          << " ellipsoids, " << entries.m_listConversion.GetCount() << " datum conversions)\n";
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
        rows.push_back({std::to_string(item.m_nType), item.m_strFrom.str(), item.m_strTo.str(),
                        ConversionValues(item), ConversionKind(item.m_nType)});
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
        throw CliError(kExitDataError, "no ellipsoid of " + file.Describe()
                                           + (filter.IsEmpty() ? std::string() : " whose name contains '" + filter.str() + "'")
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
        throw CliError(kExitDataError, "no ellipsoid named '" + name + "' in " + file.Describe()
                                           + " (see 'geoconv ini list')");
    if (item.m_strName.CompareNoCase(name.c_str()) != 0)
        s.err << "geoconv: no ellipsoid is named '" << name << "'; showing '" << item.m_strName.str()
              << "', the nearest name\n";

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
        s.err << "geoconv: warning: " << file.Describe() << " gives no 'a' for '" << item.m_strName.str()
              << "': the list names it but no section of that name holds its numbers\n";

    std::vector<std::vector<std::string>> rows;
    for (POSITION pos = entries.m_listConversion.GetHeadPosition(); pos;) {
        const CConversionItem& c = entries.m_listConversion.GetNext(pos);
        if (c.m_strFrom == item.m_strName || c.m_strTo == item.m_strName)
            rows.push_back({"  " + std::to_string(c.m_nType) + ":" + c.m_strFrom.str() + "->" + c.m_strTo.str(),
                            ConversionValues(c), ConversionKind(c.m_nType)});
    }
    s.out << "datum conversions: " << (rows.empty() ? "none" : std::to_string(rows.size())) << '\n';
    PrintTable(s.out, rows);
    return kExitSuccess;
}

// ---------------------------------------------------------------------------------
// argv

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
    if (p.m_nFlags & ~3u) text += "; other bits have no meaning";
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

int RunArgv(const Options& options, CliStreams& s)
{
    std::string text;
    for (const std::string& operand : options.operands) text += (text.empty() ? "" : " ") + operand;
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

int Dispatch(const Options& options, CliStreams& s)
{
    switch (options.command) {
    case Command::Usage:
        if (options.help) {
            s.out << HelpText(Command::Usage);
            return kExitSuccess;
        }
        s.err << HelpText(Command::Usage);
        return kExitUsageError;
    case Command::Version: s.out << "geoconv " << GEOCONV_VERSION << '\n'; return kExitSuccess;
    case Command::Convert: return RunConvert(options, s);
    case Command::Point: return RunPoint(options, s);
    case Command::IniCreate: return RunIniCreate(options, s);
    case Command::IniList: return RunIniList(options, s);
    case Command::IniFind: return RunIniFind(options, s);
    case Command::IniShow: return RunIniShow(options, s);
    case Command::Argv: return RunArgv(options, s);
    }
    return kExitUsageError;
}

}  // namespace

bool CountDataFile(const std::string& path, DataFileCounts& counts)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string line;
    long depth = 0;
    bool argumentLine = false;
    while (std::getline(file, line)) {
        ++counts.lines;
        if (argumentLine) {
            argumentLine = false;
            continue;
        }
        std::string upper = line.substr(0, 10);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (upper.rfind("NEW", 0) == 0) { ++depth; continue; }
        if (upper.rfind("ENDNEW", 0) == 0) { --depth; continue; }
        if (depth != 0) continue;
        if (upper.rfind("PROJECTION", 0) == 0) { argumentLine = true; continue; }
        for (const std::string& token : SplitTokens(line)) {
            double values[4];
            if (ScanCommaDoubles(token, values, 4) >= 2) ++counts.tuples;
        }
    }
    return true;
}

int RunCommandLine(const std::vector<std::string>& args, CliStreams& streams)
{
    try {
        const Options options = ParseCommandLine(args);
        if (options.help && options.command != Command::Usage) {
            streams.out << HelpText(options.command);
            return kExitSuccess;
        }
        return Dispatch(options, streams);
    } catch (const CliError& error) {
        streams.err << "geoconv: " << error.what() << '\n';
        return error.ExitCode();
    } catch (const std::exception& error) {
        streams.err << "geoconv: " << error.what() << '\n';
        return kExitDataError;
    }
}

}  // namespace geoconv::cli
