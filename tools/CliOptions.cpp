// SPDX-License-Identifier: MIT
#include "CliOptions.h"

#include "CliText.h"

#include <geoconv/projection/TableFormat.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace geoconv::cli {
namespace {

// clang-format off
enum class Option {
    // Each enumerator has one row in kOptionEntries, which says how it is spelled and where it is
    // allowed, and one case in Store, which puts its value into Options. A new option needs both:
    // without the row it is reported as unknown, and without the case it is accepted but has no
    // effect.
    Help, Verbose, Quiet, Force, Strict, Fixed, From, To, Ini, Digits, Jobs, A, B, Rf, Filter, Dms, Via, Xy, Limit, Json,
    GeoJson, GeoJsonCrs, Csv, Delimiter, NoHeader, Columns, Append, SkipBad
};
// clang-format on

struct OptionEntry {
    // Selects the case in Store; the spelling of an option matters only for the lookup.
    Option option;
    // Without the leading dashes, because ParseCommandLine cuts them off before it calls FindLong.
    const char* longName;
    char shortName;  // 0: none
    // When true, the value is either attached (--digits=3) or the whole next argument (--digits
    // 3). When false, an attached value is a usage error.
    bool takesValue;
    // An initializer_list does not own its elements. The arrays behind these lists live as long as
    // the table because the rows are initialised in place, so the rows are handed around by
    // pointer or reference.
    std::initializer_list<Command> commands;  // empty: every command
};

// clang-format off
const OptionEntry kOptionEntries[] = {
    {Option::Help, "help", 'h', false, {}},
    {Option::Verbose, "verbose", 'v', false, {}},
    {Option::Quiet, "quiet", 'q', false, {}},
    {Option::Force, "force", 'f', false, {Command::IniCreate}},
    {Option::Strict, "strict", 0, false, {Command::Convert, Command::Point}},
    {Option::Via, "via", 0, true, {Command::Convert, Command::Point}},
    {Option::Xy, "xy", 0, false, {Command::Convert, Command::Point}},
    {Option::Fixed, "fixed", 0, false, {Command::Convert, Command::Point}},
    {Option::From, "from", 0, true, {Command::Convert, Command::Point}},
    {Option::To, "to", 0, true, {Command::Convert, Command::Point}},
    {Option::Ini, "ini", 0, true,
     {Command::Convert, Command::Point, Command::IniList, Command::IniFind, Command::IniShow,
      Command::Argv, Command::CrsShow}},
    {Option::Digits, "digits", 0, true, {Command::Convert, Command::Point}},
    {Option::Jobs, "jobs", 0, true, {Command::Convert}},
    {Option::A, "a", 0, true, {Command::IniFind}},
    {Option::B, "b", 0, true, {Command::IniFind}},
    {Option::Rf, "rf", 0, true, {Command::IniFind}},
    {Option::Filter, "filter", 0, true, {Command::IniFind}},
    {Option::Dms, "dms", 0, true, {Command::Point}},
    {Option::Limit, "limit", 0, true, {Command::CrsSearch, Command::CrsAt}},
    {Option::Json, "json", 0, false, {Command::CrsShow, Command::CrsSearch, Command::CrsAt}},
    {Option::GeoJson, "geojson", 0, false, {Command::Convert}},
    {Option::GeoJsonCrs, "geojson-crs", 0, false, {Command::Convert}},
    // Tables of points.
    {Option::Csv, "csv", 0, false, {Command::Convert}},
    {Option::Delimiter, "delimiter", 0, true, {Command::Convert}},
    {Option::NoHeader, "no-header", 0, false, {Command::Convert}},
    {Option::Columns, "columns", 0, true, {Command::Convert}},
    {Option::Append, "append", 0, true, {Command::Convert}},
    {Option::SkipBad, "skip-bad", 0, false, {Command::Convert}},
};
// clang-format on

[[noreturn]] void UsageError(const std::string& message) { throw CliError(kExitUsageError, message); }

// The tail of a usage message that points to the fitting help: Convert gives " (see 'geoconv
// convert --help')". CommandName is empty for Usage, so that case leaves out the name together
// with its blank and gives " (see 'geoconv --help')".
std::string Hint(Command command)
{
    return " (see 'geoconv " + (command == Command::Usage ? std::string() : CommandName(command) + " ") + "--help')";
}

// Compares the whole name, so an abbreviation such as --dig does not find --digits. The result
// points into the static table and stays valid; nullptr means unknown, and the callers must test
// for it before they use the row.
const OptionEntry* FindLong(std::string_view name)
{
    for (const auto& entry : kOptionEntries)
        if (name == entry.longName) return &entry;
    return nullptr;
}

const OptionEntry* FindShort(char name)
{
    // Rows without a short form hold 0. The first test keeps a NUL character from matching one of
    // them.
    for (const auto& entry : kOptionEntries)
        if (entry.shortName != 0 && entry.shortName == name) return &entry;
    return nullptr;
}

// An empty command list means no restriction, as for --help, --verbose and --quiet. Otherwise the
// command must be listed itself: a row for IniList does not cover the bare Ini.
bool Applies(const OptionEntry& entry, Command command)
{
    if (entry.commands.size() == 0) return true;
    for (Command c : entry.commands)
        if (c == command) return true;
    return false;
}

// Reads a positive finite number for --a, --b and --rf; name comes without dashes and is only used
// in the message. The isfinite test is needed beside the sign test because a NaN compares false
// with value <= 0 and would pass, as would positive infinity.
double ReadLength(const std::string& name, const std::string& text)
{
    double value = 0;
    if (!ScanWholeDouble(text, value) || !std::isfinite(value) || value <= 0)
        UsageError("invalid value " + Quoted(text) + " for --" + name + ": expected a positive number");
    return value;
}

// Converts value and writes it into options, or throws a usage error. The caller has already
// checked that the option applies to the command and passes an empty value for options that take
// none. A repeated option overwrites the earlier one, so --digits 3 --digits 5 leaves 5. Rules
// that involve two options cannot be tested here, since the other one may still follow; they
// belong in ParseCommandLine and CheckOperands.
void Store(Options& options, const OptionEntry& entry, const std::string& value)
{
    switch (entry.option) {
    case Option::Help: options.help = true; break;
    case Option::Verbose: options.verbose = true; break;
    case Option::Quiet: options.quiet = true; break;
    case Option::Force: options.force = true; break;
    case Option::Strict: options.strict = true; break;
    case Option::Fixed: options.fixed = true; break;
    case Option::From: options.from = value; break;
    case Option::To: options.to = value; break;
    case Option::Ini:
        // An empty name can arrive as --ini= or as an empty argument. It is refused here so that
        // it is not taken for a chosen file later.
        if (value.empty()) UsageError("empty file name for --ini");
        options.ini = value;
        break;
    case Option::Digits: {
        std::int32_t digits = 0;
        // The text must convert before digits is compared. The upper limit is the general one; the
        // smaller limit that goes with --dms is tested in CheckOperands, because --dms may come
        // after --digits.
        if (!ScanWholeInt32(value, digits) || digits < 0 || digits > kMaxDigits)
            UsageError("invalid value " + Quoted(value) + " for --digits: expected a whole number from 0 to "
                       + std::to_string(kMaxDigits));
        options.digits = digits;
        break;
    }
    case Option::Jobs: {
        std::int32_t jobs = 0;
        // The range is tested while the number is still signed. A -1 that reached the cast to
        // unsigned below would become a huge thread count. Zero is allowed and stands for one
        // thread per core.
        if (!ScanWholeInt32(value, jobs) || jobs < 0 || jobs > kMaxJobs)
            UsageError("invalid value " + Quoted(value)
                       + " for --jobs: expected a whole number from 0 (one per core) to " + std::to_string(kMaxJobs));
        options.jobs = static_cast<unsigned>(jobs);
        break;
    }
    case Option::A: options.a = ReadLength("a", value); break;
    case Option::B: options.b = ReadLength("b", value); break;
    case Option::Rf: options.rf = ReadLength("rf", value); break;
    case Option::Filter: options.filter = value; break;
    case Option::Dms: {
        CDmsText::Style style = CDmsText::styleDms;
        // StyleOf reports an unknown word by returning false, so the initial styleDms never serves
        // as a silent fallback for a misspelled style.
        if (!CDmsText::StyleOf(value, style))
            UsageError("invalid value " + Quoted(value) + " for --dms: expected dms, dm, d or colon");
        options.dms = style;
        break;
    }
    case Option::Via:
        // Only emptiness is tested at this point; the text is stored as given and is not checked
        // to be an EPSG code.
        if (value.empty())
            UsageError("empty value for --via: expected the EPSG code of a transformation, e.g. EPSG:1314");
        options.via = value;
        break;
    case Option::Xy: options.xy = true; break;
    case Option::GeoJson: options.geojson = true; break;
    case Option::GeoJsonCrs: options.geojsonCrs = true; break;
    case Option::Limit: {
        std::int32_t limit = 0;
        // The smallest limit is 1, unlike --digits and --jobs, where 0 has a meaning.
        if (!ScanWholeInt32(value, limit) || limit < 1 || limit > kMaxCrsLimit)
            UsageError("invalid value " + Quoted(value) + " for --limit: expected a whole number from 1 to "
                       + std::to_string(kMaxCrsLimit));
        options.limit = limit;
        break;
    }
    case Option::Json: options.json = true; break;
    case Option::Csv: options.csv = true; break;
    case Option::Delimiter:
        // On success the separator is written straight into options.delimiter. CheckOperands takes
        // a value of 0 there to mean that --delimiter was not given.
        if (!CTableFormat::DelimiterOf(value, options.delimiter))
            UsageError("invalid value " + Quoted(value)
                       + " for --delimiter: expected comma, semicolon, tab or whitespace");
        break;
    case Option::NoHeader: options.noHeader = true; break;
    case Option::Columns:
    case Option::Append: {
        // Both options take the same kind of list and share the splitting; only the name in the
        // message and the target field differ.
        const std::string name = entry.option == Option::Columns ? "--columns" : "--append";
        std::vector<std::string> list;
        // Splits at every comma and keeps empty parts, so that the test below can refuse them. For
        // "lon,lat" the first pass finds the comma at 3, stores "lon" and sets start to 4; the
        // second finds none, stores "lat" and ends. For "lon," start becomes 4, the length of the
        // text, where find and substr are still valid and give an empty last part.
        for (std::size_t start = 0;;) {
            const std::size_t comma = value.find(',', start);
            list.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // An empty value splits into one empty part and fails on the count; "a,,b" has three parts
        // and fails on the empty one. A stored list therefore has two or three names, which lets
        // CheckOperands read an empty list as "option not given".
        if (list.size() < 2 || list.size() > 3
            || std::any_of(list.begin(), list.end(), [](const std::string& c) { return c.empty(); }))
            UsageError("invalid value " + Quoted(value) + " for " + name
                       + ": expected two or three column names or numbers joined by commas (east,north[,height])");
        (entry.option == Option::Columns ? options.columns : options.append) = list;
        break;
    }
    case Option::SkipBad: options.skipBad = true; break;
    }
}

// Reads the command at args[next], which must exist, and moves next past the words it used: one
// for "convert", two for "ini list". The callers rely on next to find where the options and
// operands begin. An unknown word throws, so on return the command is one of those listed here.
Command ReadCommand(const std::vector<std::string>& args, std::size_t& next)
{
    const std::string& word = args[next++];
    if (word == "convert") return Command::Convert;
    if (word == "point") return Command::Point;
    if (word == "argv") return Command::Argv;
    if (word == "ini") {
        // No subcommand: its help, if asked for (checked with the operands).
        if (next >= args.size() || (!args[next].empty() && args[next][0] == '-')) return Command::Ini;
        // An empty argument also gets here, since it does not begin with '-', and is then reported
        // as an unknown subcommand.
        const std::string& sub = args[next++];
        if (sub == "create") return Command::IniCreate;
        if (sub == "list") return Command::IniList;
        if (sub == "find") return Command::IniFind;
        if (sub == "show") return Command::IniShow;
        UsageError("unknown subcommand 'ini " + MessageText(sub) + "': expected create, list, find or show"
                   " (see 'geoconv --help')");
    }
    if (word == "crs") {
        // The same rule as for "ini": with nothing or an option behind it, the bare group is
        // returned and next stays on that option. "crs --help" can then show the group's help,
        // while "crs" alone is refused in CheckOperands.
        if (next >= args.size() || (!args[next].empty() && args[next][0] == '-')) return Command::Crs;
        const std::string& sub = args[next++];
        if (sub == "show") return Command::CrsShow;
        if (sub == "search") return Command::CrsSearch;
        if (sub == "at") return Command::CrsAt;
        UsageError("unknown subcommand 'crs " + MessageText(sub) + "': expected show, search or at"
                   " (see 'geoconv crs --help')");
    }
    UsageError("unknown command " + Quoted(word) + " (see 'geoconv --help')");
}

// Checks what can only be judged once the whole line is read: the count of operands, the required
// options and the combinations that exclude each other. The first broken rule throws, so the order
// of the tests decides which message the user sees. It must run after the early return for --help,
// since a request for help need not name files or sides.
void CheckOperands(const Options& options)
{
    const std::size_t n = options.operands.size();
    const Command c = options.command;
    const std::string name = CommandName(c);
    // Allows at most max operands and names the first one too many. With max 2 and three operands
    // that is operands[2], an index that exists because n is greater than max.
    auto tooMany = [&](std::size_t max) {
        if (n > max)
            UsageError("unexpected operand " + Quoted(options.operands[max]) + " for " + Quoted(name) + Hint(c));
    };
    switch (c) {
    case Command::Convert:
        // Both files are required, so n is 0 or 1 inside this branch and the message can say
        // "none" or "only one".
        if (n < 2)
            UsageError(std::string("'convert' needs INPUT and OUTPUT files, ") + (n == 0 ? "none" : "only one")
                       + " given" + Hint(c));
        tooMany(2);
        if (!options.from) UsageError("missing --from: the input side's argument string" + Hint(c));
        if (!options.to) UsageError("missing --to: the output side's argument string" + Hint(c));
        // Without --csv these options would be dropped silently. Whether one was given is read
        // from its field: a separator other than 0, a set flag or a list that is not empty. A new
        // table option has to be added to this condition as well.
        if (!options.csv
            && (options.delimiter != 0 || options.noHeader || !options.columns.empty() || !options.append.empty()
                || options.skipBad))
            UsageError("--delimiter, --no-header, --columns, --append and --skip-bad need --csv" + Hint(c));
        // Tested for --geojson-crs too, so that either GeoJSON option clashes with --csv.
        if (options.csv && (options.geojson || options.geojsonCrs))
            UsageError("--csv and --geojson exclude each other: a file is a table or GeoJSON" + Hint(c));
        break;
    case Command::Point:
        // There is no test of the operand count for this command: any number of tuples is
        // accepted, and none means that they are read from standard input.
        if (!options.from) UsageError("missing --from: the input side's argument string" + Hint(c));
        if (!options.to) UsageError("missing --to: the output side's argument string" + Hint(c));
        // Store has let --digits pass up to kMaxDigits, but an angle text takes fewer decimals. By
        // the ranges in the help, --digits 12 is fine alone and refused together with --dms.
        if (options.dms && options.digits && *options.digits > CDmsText::kMaxDecimals)
            UsageError("with --dms, --digits is the count of decimals of the last field, 0 to "
                       + std::to_string(CDmsText::kMaxDecimals) + Hint(c));
        break;
    case Command::IniCreate:
    case Command::IniList:
        // PATH is optional for both commands, so only a second operand is an error.
        tooMany(1);
        // Each of the two ways names the same file. With both given there would be no rule for
        // which one counts.
        if (c == Command::IniList && n == 1 && options.ini)
            UsageError("'ini list' takes the file either as PATH or as --ini, not both");
        break;
    case Command::IniFind:
        tooMany(0);
        if (!options.a) UsageError("missing --a: the semi-major axis in metres" + Hint(c));
        // The two has_value results are equal when both options are given and when neither is, so
        // one comparison refuses both cases and lets exactly one through.
        if (options.b.has_value() == options.rf.has_value())
            UsageError("'ini find' needs exactly one of --b (semi-minor axis) and --rf (inverse flattening)" + Hint(c));
        break;
    case Command::IniShow:
        if (n == 0) UsageError("'ini show' needs the NAME of an ellipsoid" + Hint(c));
        tooMany(1);
        break;
    case Command::Argv:
        // No upper limit, because RunArgv joins the operands with blanks: an argument string typed
        // without quotes arrives as several operands. The words of "crs search" are likewise not
        // limited.
        if (n == 0) UsageError("'argv' needs an argument string, e.g. 'China-1980 Gauss 6,20,0,2 1,1 0,0'");
        break;
    case Command::CrsShow:
        if (n == 0) UsageError("'crs show' needs the CODE of a system, e.g. EPSG:4548" + Hint(c));
        tooMany(1);
        break;
    case Command::CrsSearch:
        if (n == 0) UsageError("'crs search' needs WORDS to look for, e.g. 'CGCS2000 117'" + Hint(c));
        break;
    case Command::CrsAt:
        if (n == 0) UsageError("'crs at' needs a point LON,LAT in degrees, e.g. 116.4,39.9" + Hint(c));
        tooMany(1);
        break;
    // UsageError does not return, so control cannot fall into the next case although there is no
    // break.
    case Command::Ini: UsageError("'ini' needs a subcommand: create, list, find or show (see 'geoconv ini --help')");
    case Command::Crs: UsageError("'crs' needs a subcommand: show, search or at (see 'geoconv crs --help')");
    case Command::Usage:
    case Command::Version: tooMany(0); break;
    }
}

}  // namespace

// The command as the user types it, for messages and for the help hint. Names of subcommands hold
// both words. Hint relies on the empty text for Usage.
std::string CommandName(Command command)
{
    // There is no default label, so that a compiler that checks switches over enumerations can
    // point out a command without a name.
    switch (command) {
    case Command::Usage: return "";
    case Command::Version: return "--version";
    case Command::Convert: return "convert";
    case Command::Point: return "point";
    case Command::Ini: return "ini";
    case Command::IniCreate: return "ini create";
    case Command::IniList: return "ini list";
    case Command::IniFind: return "ini find";
    case Command::IniShow: return "ini show";
    case Command::Argv: return "argv";
    case Command::Crs: return "crs";
    case Command::CrsShow: return "crs show";
    case Command::CrsSearch: return "crs search";
    case Command::CrsAt: return "crs at";
    }
    // Reached only with a value that is none of the enumerators; it keeps the function from ending
    // without a result.
    return "";
}

// Turns the arguments, without the program name, into Options, or throws a CliError for a usage
// error. Help and version requests are settled first. Options in front of the command are then
// moved behind it and the line is parsed again. The main loop sorts the rest into operands and
// options, each option going through the lookup, Applies and Store. The checks across several
// options come last, when everything is known.
Options ParseCommandLine(const std::vector<std::string>& args)
{
    Options options;
    std::size_t next = 0;
    // This return also makes args[0] below valid.
    if (args.empty()) return options;

    // Before the command only --help and --version are accepted.
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        options.help = true;
        // Only the word "help" may be followed by a command: "help ini list" gives the same
        // request as "ini list --help". After --help or -h, any further argument is an error.
        if (first == "help" && args.size() > 1) {
            next = 1;
            options.command = ReadCommand(args, next);
            // ReadCommand has used one or two words, so whatever is left is surplus: in "help
            // convert in.txt" it is in.txt.
            if (next < args.size()) UsageError("unexpected operand " + Quoted(args[next]) + " for 'help'");
            return options;
        }
        if (args.size() > 1) UsageError("unexpected operand " + Quoted(args[1]) + " after " + Quoted(first));
        return options;
    }
    // The capital letter is needed because -v already means --verbose.
    if (first == "--version" || first == "-V") {
        if (args.size() > 1) UsageError("unexpected operand " + Quoted(args[1]) + " after " + Quoted(first));
        options.command = Command::Version;
        return options;
    }
    // Options before the command count as if they followed it: move them behind it.
    std::vector<std::string> reordered;
    // Collects the options in front of the command. The loop ends at the first argument that is
    // empty, a lone "-" or does not begin with '-'; that argument is then read as the command. The
    // options are looked up here only to learn whether the next argument is their value: in
    // "--from A convert", A must not be taken for the command.
    while (next < args.size() && args[next].size() > 1 && args[next][0] == '-') {
        const std::string& arg = args[next];
        const std::size_t eq = arg.find('=');
        // A long name ends at the '='. For "--from=A" it stands at position 6, so 6 - 2 = 4
        // characters from position 2 give "from". A short option must be exactly two characters
        // long.
        const OptionEntry* entry = arg[1] == '-'
                                       ? FindLong(arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2))
                                       : (arg.size() == 2 ? FindShort(arg[1]) : nullptr);
        // Has to come before entry is used below. Whether the option applies cannot be tested yet,
        // as the command is still unknown; the second parse does that.
        if (!entry) UsageError("unknown option " + Quoted(arg.substr(0, eq)) + " (see 'geoconv --help')");
        reordered.push_back(args[next++]);
        // The value moves along with its option, even when it begins with '-'. If the line ends
        // before the value, nothing is left for the command either, and the next test reports
        // that.
        if (entry->takesValue && eq == std::string::npos && next < args.size()) reordered.push_back(args[next++]);
    }
    if (next >= args.size()) UsageError("no command given (see 'geoconv --help')");
    const std::size_t commandStart = next;
    options.command = ReadCommand(args, next);
    if (!reordered.empty()) {
        // Builds the line anew as command words, moved options, rest: "-v --from A convert in out"
        // becomes "convert -v --from A in out". The range from commandStart to next keeps both
        // words of a subcommand together. The moved options go in front of the rest because a "--"
        // in it would turn them into operands; it also means that an option repeated after the
        // command wins.
        std::vector<std::string> all(args.begin() + static_cast<std::ptrdiff_t>(commandStart),
                                     args.begin() + static_cast<std::ptrdiff_t>(next));
        all.insert(all.end(), reordered.begin(), reordered.end());
        all.insert(all.end(), args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
        // The new line begins with a command word and not with '-', so the second call moves
        // nothing and the recursion ends there. The options object of this call is dropped.
        return ParseCommandLine(all);
    }
    bool onlyOperands = false;
    for (; next < args.size(); ++next) {
        const std::string& arg = args[next];
        // A lone "-" is shorter than two characters and so counts as an operand; "convert" uses it
        // for standard input or output. Empty arguments are kept as operands too.
        if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
            options.operands.push_back(arg);
            continue;
        }
        // The marker itself is not stored. Everything after it is an operand, even text that
        // begins with '-'; a second "--" is then an operand as well.
        if (arg == "--") {
            onlyOperands = true;
            continue;
        }
        const OptionEntry* entry = nullptr;
        std::string shown;
        // Unset and empty differ: --filter= attaches an empty value, while --filter alone takes
        // the next argument.
        std::optional<std::string> attached;
        if (arg[1] == '-') {
            const std::size_t eq = arg.find('=');
            const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            if (eq != std::string::npos) attached = arg.substr(eq + 1);
            entry = FindLong(name);
            // Built from the name without the attached value, so messages quote --digits and not
            // --digits=abc.
            shown = "--" + name;
        } else {
            // A negative number is an operand (point tuples such as -12.5,100, -inf,5).
            std::size_t numberEnd = 0;
            double number = 0;
            // A digit or point after the '-' settles it without a scan, so -12.5,100 and -.5,3 are
            // operands whatever follows the number. The scan is for words such as -inf; numberEnd
            // > 1 asks for more than the sign to have been read. No short option may therefore be
            // a digit or a point, or begin to read as a number.
            if ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.'
                || (ScanDouble(arg, numberEnd, number) && numberEnd > 1)) {
                options.operands.push_back(arg);
                continue;
            }
            // Short options cannot be joined and take no attached text: -vq is reported as a whole
            // instead of being read as -v -q.
            if (arg.size() > 2) UsageError("unknown option " + Quoted(arg) + Hint(options.command));
            entry = FindShort(arg[1]);
            shown = arg;
        }
        if (!entry) UsageError("unknown option " + Quoted(shown) + Hint(options.command));
        // Needs entry to be set, hence the order of the two tests. An example is "point --jobs 4":
        // the option exists, but its row lists Convert alone.
        if (!Applies(*entry, options.command))
            UsageError("option " + Quoted(shown) + " does not apply to " + Quoted(CommandName(options.command))
                       + Hint(options.command));
        std::string value;
        if (entry->takesValue) {
            if (attached) {
                value = *attached;
            } else {
                // The next argument is taken as it stands, even when it looks like an option:
                // "--from --to" makes "--to" the value of --from. The ++next below steps onto the
                // value, and the loop's own step then moves past it.
                if (next + 1 >= args.size())
                    UsageError("option " + Quoted(shown) + " needs a value" + Hint(options.command));
                value = args[++next];
            }
        } else if (attached) {
            // A flag is on by being present, so --quiet=0 is refused rather than read as either
            // state.
            UsageError("option " + Quoted(shown) + " takes no value");
        }
        Store(options, *entry, value);
    }
    // Leaves before the checks below, so "convert --help" works without files or sides. Errors in
    // single options have already been thrown by then: "convert --digits x --help" still ends with
    // a usage error.
    if (options.help) return options;
    if (options.quiet && options.verbose) UsageError("--quiet and --verbose exclude each other");
    CheckOperands(options);
    return options;
}

// The help for one command, ending with a line break. Limits, defaults and counts are written out
// as plain text and not built from constants such as kMaxDigits or kMaxJobs, so a change to one of
// those has to be repeated here by hand.
std::string HelpText(Command command)
{
    switch (command) {
    case Command::Usage:
    case Command::Version:
        return "Usage: geoconv COMMAND [OPTIONS] [OPERANDS]\n"
               "Converts coordinates between Gauss-Krueger, UTM and Lambert plane coordinates and\n"
               "geodetic latitude and longitude, between named ellipsoids and datums.\n"
               "\n"
               "Commands:\n"
               "  convert --from ARGV --to ARGV INPUT OUTPUT   convert a text data file\n"
               "  point --from ARGV --to ARGV [TUPLE ...]      convert tuples (or stdin lines)\n"
               "  argv ARGV                                    explain an argument string\n"
               "  ini create [PATH]                            write the default parameter file\n"
               "  ini list [PATH]                              list ellipsoids and conversions\n"
               "  ini find --a A (--b B | --rf F) [--filter T] the ellipsoid that fits the axes\n"
               "  ini show NAME                                one ellipsoid and its conversions\n"
               "  crs show CODE                                one EPSG system, e.g. EPSG:4548\n"
               "  crs search WORDS                             EPSG systems by name, zone, meridian\n"
               "  crs at LON,LAT                               EPSG systems whose area holds a point\n"
               "\n"
               "ARGV is an argument string of five tokens, one side's description:\n"
               "  ellipsoid  type  parameters  axis,unit  northRule,eastRule\n"
               "  e.g. \"China-1980 Gauss 6,20,0,2 1,1 0,0\" (see 'geoconv argv ARGV'),\n"
               "  or EPSG:4326 (WGS-84 latitude, longitude), EPSG:326NN / EPSG:327NN (WGS-84 UTM\n"
               "  zone NN north / south), or a PROJ string of a served method\n"
               "  (\"+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000\n"
               "  +ellps=airy\"); the EPSG methods' kinds are in docs/projections.md.\n"
               "\n"
               "The parameter file is --ini FILE if given, else Projection.ini beside the\n"
               "program if it exists, else the built-in default content.\n"
               "\n"
               "Common options: -h, --help   -v, --verbose   -q, --quiet   --version\n"
               "Exit codes: 0 success, 1 a conversion or data error, 2 a usage error.\n"
               "Run 'geoconv COMMAND --help' for the options of a command.\n";
    // The defaults named here are not filled in by the parser, which writes a field such as
    // options.digits only when its option is given. The code that uses the field must agree with
    // this text.
    case Command::Convert:
        return "Usage: geoconv convert --from ARGV --to ARGV [--ini FILE] [--digits N] [--jobs N]\n"
               "                       [--xy] [--via EPSG:N] [--strict] [--geojson [--geojson-crs]]\n"
               "                       INPUT OUTPUT\n"
               "       geoconv convert --csv [--delimiter D] [--no-header] [--columns E,N[,H]]\n"
               "                       [--append X,Y[,H]] [--skip-bad] --from ARGV --to ARGV ... INPUT OUTPUT\n"
               "Converts the text data file INPUT into OUTPUT: every coordinate tuple (two to four\n"
               "numbers joined by commas, e.g. 20500000,3380000) outside NEW/ENDNEW blocks goes\n"
               "from the --from side to the --to side; the line after a PROJECTION statement is\n"
               "read as the new input side and replaced by the output side's argument string.\n"
               "\n"
               "  --from ARGV     the input side's argument string\n"
               "  --to ARGV       the output side's argument string\n"
               "  --ini FILE      the parameter file (default: Projection.ini beside the program,\n"
               "                  else the built-in default content)\n"
               "  --digits N      decimals of the converted values, 0 to 20 (default 9)\n"
               "  --jobs N        threads that convert the file's chunks (default 0: one per\n"
               "                  core, at most 256); the output is the same whatever N is\n"
               "  --xy            east / longitude first on the sides named by EPSG codes\n"
               "  --via EPSG:N    the datum transformation between two EPSG codes (default: the\n"
               "                  dataset's best whose area holds the centre of both systems'\n"
               "                  common area)\n"
               "  --strict        lines of numbers copied unchanged are errors, and so is a pair of\n"
               "                  EPSG codes with no datum transformation for the area\n"
               "  --geojson       INPUT is GeoJSON: every position of every geometry is converted\n"
               "                  (east first, as --xy), all else copied; \"bbox\" members dropped\n"
               "  --geojson-crs   with --geojson: write a \"crs\" member naming --to (EPSG:N)\n"
               "  --csv           INPUT is a table of points (CSV): its coordinate columns are\n"
               "                  converted, every other byte is kept\n"
               "  --delimiter D   comma, semicolon, tab or whitespace (default: detected from the\n"
               "                  first line)\n"
               "  --no-header     the first line is a record (default: detected)\n"
               "  --columns E,N[,H]  the east (longitude, easting), north (latitude, northing)\n"
               "                  and height columns, by header name or number from 1 (default:\n"
               "                  lon/lng/long/longitude/x/easting, lat/latitude/y/northing,\n"
               "                  h/height/z/alt/elevation)\n"
               "  --append X,Y[,H]  write the results as new columns of these names (default: in\n"
               "                  place of the values read)\n"
               "  --skip-bad      write a record that does not convert unchanged and warn\n"
               "  -q, --quiet     no progress bar\n"
               "  -v, --verbose   report the parameter file, lines, tuples and time taken, and\n"
               "                  the datum transformation chosen\n"
               "\n"
               "INPUT '-' reads standard input, OUTPUT '-' writes to standard output. OUTPUT must\n"
               "not be INPUT. The output file is written under a temporary name and only put in\n"
               "place when complete.\n";
    // The doubled escapes print a backslash before the inner quotes, so that the first sample can
    // be pasted into a shell between double quotes.
    case Command::Point:
        return "Usage: geoconv point --from ARGV --to ARGV [--ini FILE] [--digits N] [--dms STYLE] [--xy]\n"
               "                     [--via EPSG:N] [--strict] [TUPLE ...]\n"
               "Converts each TUPLE (two to four numbers joined by commas, e.g. 20500000,3380000)\n"
               "and prints it on its own line. Without TUPLE operands, reads one tuple per line\n"
               "from standard input (a filter in a pipe); empty lines are skipped, and lines that\n"
               "are no tuple are reported on standard error with their line number and skipped.\n"
               "A geographic input side also takes a latitude and longitude as angle texts,\n"
               "e.g. \"39°54'27.1\\\"N 116°23'29.5\\\"E\", \"39 54 27.1 N, 116 23 29.5 E\" or\n"
               "\"N39°54.4517' E116°23.4917'\"; without hemisphere letters in the side's order.\n"
               "\n"
               "  --from ARGV     the input side's argument string\n"
               "  --to ARGV       the output side's argument string\n"
               "  --ini FILE      the parameter file\n"
               "  --digits N      decimals of the converted values, 0 to 20 (default 9)\n"
               "  --dms STYLE     a geographic output side's angles as text: dms (39°54'27.10\"N),\n"
               "                  dm (39°54.4517'N), d (39.907528°N) or colon (39:54:27.10);\n"
               "                  --digits N then gives the decimals of the last field, 0 to 9\n"
               "  --xy            east / longitude first on the sides named by EPSG codes\n"
               "  --via EPSG:N    the datum transformation between two EPSG codes (default: the\n"
               "                  dataset's best whose area holds the TUPLE operands, or for\n"
               "                  standard input the centre of both systems' common area)\n"
               "  --strict        a pair of EPSG codes with no datum transformation for the\n"
               "                  points is an error\n"
               "  -v, --verbose   report the parameter file, the count of tuples and the datum\n"
               "                  transformation chosen\n"
               "\n"
               "Exit code 1 when any tuple or line could not be read.\n";
    // Shown for "ini --help" and "help ini", where ReadCommand returns the bare group.
    case Command::Ini:
        return "Usage: geoconv ini SUBCOMMAND [OPTIONS] [OPERANDS]\n"
               "Shows and writes the parameter file of ellipsoids and datum conversions.\n"
               "\n"
               "  ini create [--force] [PATH]                 write the default parameter file\n"
               "  ini list [PATH | --ini FILE]                list ellipsoids and conversions\n"
               "  ini find --a A (--b B | --rf F) [--filter T] the ellipsoid that fits the axes\n"
               "  ini show NAME [--ini FILE]                  one ellipsoid and its conversions\n"
               "\n"
               "Run 'geoconv ini SUBCOMMAND --help' for the options of a subcommand.\n";
    // The counts of ellipsoids and conversions have to follow the built-in parameter file when its
    // content changes.
    case Command::IniCreate:
        return "Usage: geoconv ini create [--force] [PATH]\n"
               "Writes the built-in default parameter file (18 ellipsoids, 8 datum conversions)\n"
               "to PATH, by default Projection.ini beside the program, where the other commands\n"
               "look for it. An existing file is replaced only with --force.\n";
    case Command::IniList:
        return "Usage: geoconv ini list [PATH | --ini FILE]\n"
               "Lists the ellipsoids of the parameter file (name, a, 1/f, b, date, note) and its\n"
               "datum conversions (type, from, to, values).\n";
    case Command::IniFind:
        return "Usage: geoconv ini find --a A (--b B | --rf F) [--filter TEXT] [--ini FILE]\n"
               "Finds the listed ellipsoid that fits the semi-major axis A (metres) and either the\n"
               "semi-minor axis B (metres) or the inverse flattening F best: an entry is taken\n"
               "when it is at least as close in both numbers as the one found before it, equal\n"
               "differences going to the later entry. --filter TEXT looks only at names that\n"
               "contain TEXT (letter case counts).\n";
    case Command::IniShow:
        return "Usage: geoconv ini show NAME [--ini FILE]\n"
               "Shows the ellipsoid NAME (letter case ignored) with its numbers and the datum\n"
               "conversions from and to it. When no name equals NAME, the first name that\n"
               "begins with it, else the first that contains it (letter case counts), is shown.\n";
    case Command::Crs:
        return "Usage: geoconv crs SUBCOMMAND [OPTIONS] [OPERANDS]\n"
               "Finds the coordinate reference systems of the EPSG dataset that geoconv serves.\n"
               "\n"
               "  crs show CODE [--ini FILE] [--json]         one system: its definition and area\n"
               "  crs search WORDS [--limit N] [--json]       systems whose name, code or area match\n"
               "  crs at LON,LAT [--limit N] [--json]         systems whose area of use holds a point\n"
               "\n"
               "Run 'geoconv crs SUBCOMMAND --help' for the options of a subcommand.\n";
    case Command::CrsShow:
        return "Usage: geoconv crs show CODE [--ini FILE] [--json]\n"
               "Shows the system CODE (EPSG:4548, epsg:4548, urn:ogc:def:crs:EPSG::4548 or 4548):\n"
               "its name and kind, method and parameters, unit, axes in order, base geographic\n"
               "system, datum, ellipsoid, prime meridian, area of use, the argument string it\n"
               "stands for as --from or --to, the PROJ string it equals, and the datum\n"
               "transformations to WGS 84 that the dataset holds, best first. Exit code 1 when\n"
               "the registry does not hold CODE.\n"
               "\n"
               "  --ini FILE      the parameter file the argument string is for (an older Gauss\n"
               "                  side names an ellipsoid section of it)\n"
               "  --json          the same as one JSON object\n";
    // The default of 20 systems is stated here and again for "crs at"; the two share the --limit
    // option and have to stay alike.
    case Command::CrsSearch:
        return "Usage: geoconv crs search WORDS [--limit N] [--json]\n"
               "Lists the systems whose name, code or area of use contain every word (letter case\n"
               "ignored; a number also matches a zone number or a central meridian), best match\n"
               "first, one line each: code, name, area of use. Exit code 1 when none matches.\n"
               "\n"
               "  --limit N       list at most N systems (default 20)\n"
               "  --json          a JSON array of the systems\n";
    case Command::CrsAt:
        return "Usage: geoconv crs at LON,LAT [--limit N] [--json]\n"
               "Lists the systems whose area of use holds the point LON,LAT (decimal degrees,\n"
               "longitude first), the most specific (smallest area) first, one line each: code,\n"
               "name, area of use. Exit code 1 when none holds it.\n"
               "\n"
               "  --limit N       list at most N systems (default 20)\n"
               "  --json          a JSON array of the systems\n";
    // "Several joined by blanks" describes the loop in RunArgv and the missing upper limit in
    // CheckOperands.
    case Command::Argv:
        return "Usage: geoconv argv [--ini FILE] ARGV\n"
               "Reads the argument string ARGV (one operand, or several joined by blanks), prints\n"
               "it back normalised and explains each token: ellipsoid, projection, zone or\n"
               "central meridian, flags, axis order and unit, coordinate rules.\n";
    }
    return "";
}

}  // namespace geoconv::cli
