// SPDX-License-Identifier: MIT
// Option parsing of the geoconv tool: what each command line becomes, and the usage
// error (exit code 2, message naming the option or operand) of each bad one.
#include "CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using geoconv::cli::CliError;
using geoconv::cli::Command;
using geoconv::cli::Options;
using geoconv::cli::ParseCommandLine;

namespace {

// Feeds argument lists, without the program name, to the parser and compares the result with
// literal expectations. One table holds command lines that must parse, with the command and
// operands each yields; the other holds command lines that must throw, with the exact message. Two
// further tests look at what the tables leave out: the values stored for options, and help
// requests that skip the completeness checks.
const std::string kFrom = "China-1980 Gauss 6,20,0,2 1,1 0,0";
// Differs from kFrom only in the pair "2,2" against "1,1", so a parser that swapped the two sides
// would fail the value checks.
const std::string kTo = "China-1980 Gauss 6,20,0,2 2,2 0,0";

// Only the command and operands are compared, so a row says nothing about where option values
// went. "ini list x.ini" expects one operand, while "ini list --ini x.ini" expects none, because
// there the name is the value of an option.
struct CommandCase {
    std::vector<std::string> args;
    Command command;
    // What remains in the given order once options and their values are taken out. For "convert
    // in.dat --from=... - --to=..." that is "in.dat" and "-", so a lone dash counts as an operand.
    std::vector<std::string> operands;
};

// Each row must be complete for its command, since a missing side, file or name makes the parser
// throw instead of returning.
const CommandCase kCommandCases[] = {
    {{}, Command::Usage, {}},
    {{"--version"}, Command::Version, {}},
    {{"convert", "--from", kFrom, "--to", kTo, "in.dat", "out.dat"}, Command::Convert, {"in.dat", "out.dat"}},
    {{"convert", "in.dat", "--from=" + kFrom, "-", "--to=" + kTo}, Command::Convert, {"in.dat", "-"}},
    {{"point", "--from", kFrom, "--to", kTo}, Command::Point, {}},
    // A negative number is a tuple, not an option.
    {{"point", "--from", kFrom, "--to", kTo, "-12.5,3", "4,5"}, Command::Point, {"-12.5,3", "4,5"}},
    // After "--" everything is an operand.
    {{"point", "--from", kFrom, "--to", kTo, "--", "--x"}, Command::Point, {"--x"}},
    {{"ini", "create"}, Command::IniCreate, {}},
    {{"ini", "create", "--force", "x.ini"}, Command::IniCreate, {"x.ini"}},
    {{"ini", "list", "x.ini"}, Command::IniList, {"x.ini"}},
    {{"ini", "list", "--ini", "x.ini"}, Command::IniList, {}},
    {{"ini", "find", "--a", "6378137", "--rf", "298.257223563"}, Command::IniFind, {}},
    {{"ini", "show", "WGS-84"}, Command::IniShow, {"WGS-84"}},
    // Options before the command count as if they followed it.
    {{"--ini", "p.ini", "-v", "ini", "show", "WGS-84"}, Command::IniShow, {"WGS-84"}},
    {{"argv", "China-1980", "Gauss", "6,20,0,2"}, Command::Argv, {"China-1980", "Gauss", "6,20,0,2"}},
};

TEST(CliOptions, ReadsEachCommandAndItsOperands)
{
    // An exception from the parser leaves the loop, so the rows after the failing one are not
    // checked in that run.
    for (const auto& c : kCommandCases) {
        const Options o = ParseCommandLine(c.args);
        // The first row has no arguments, so reading args[0] for the failure label needs the empty
        // check.
        EXPECT_EQ(o.command, c.command) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(o.operands, c.operands) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(CliOptions, ReadsOptionValues)
{
    // Mixes the two ways of giving a value, as the next argument and after "=", so that both are
    // shown to store the same kind of result.
    const Options o =
        ParseCommandLine({"convert", "-v", "--digits", "3", "--ini=p.ini", "--from", kFrom, "--to", kTo, "a", "b"});
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.quiet);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(o.digits);
    EXPECT_EQ(*o.digits, 3);
    // The fallback "" differs from the expected text, so an option that was not stored fails the
    // comparison without an empty optional being read.
    EXPECT_EQ(o.ini.value_or(""), "p.ini");
    EXPECT_EQ(o.from.value_or(""), kFrom);
    EXPECT_EQ(o.to.value_or(""), kTo);

    // Gives --b and leaves out --rf because 'ini find' accepts exactly one of them; the absent one
    // must stay empty, not become zero.
    const Options find = ParseCommandLine({"ini", "find", "--a", "6378137", "--b=6356752.3142", "--filter", "WGS"});
    EXPECT_DOUBLE_EQ(find.a.value_or(0), 6378137);
    EXPECT_DOUBLE_EQ(find.b.value_or(0), 6356752.3142);
    EXPECT_FALSE(find.rf);
    EXPECT_EQ(find.filter.value_or(""), "WGS");
}

TEST(CliOptions, HelpStopsBeforeTheOperandChecks)
{
    // "convert --help" needs neither --from nor the files.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", "--help"}, {"ini", "find", "-h"}, {"help", "point"}, {"--help"}}) {
        const Options o = ParseCommandLine(args);
        EXPECT_TRUE(o.help) << args[0];
        // Help is looked up by the parsed command, so a help request must still leave a command in
        // the result that has a text.
        EXPECT_FALSE(geoconv::cli::HelpText(o.command).empty());
    }
    // The words after "help" select the command, two-word ones included. Without "help", "ini
    // show" with no name is a usage error.
    EXPECT_EQ(ParseCommandLine({"help", "ini", "show"}).command, Command::IniShow);
}

struct UsageCase {
    std::vector<std::string> args;
    // Compared in full, so rewording a parser message means changing its row. Rows also fix which
    // error wins: "convert --digits abc" lacks both sides and both files, yet the bad value is
    // what must be reported.
    const char* message;
};

// clang-format off
const UsageCase kUsageCases[] = {
    {{"transform"}, "unknown command 'transform' (see 'geoconv --help')"},
    {{"ini"}, "'ini' needs a subcommand: create, list, find or show (see 'geoconv ini --help')"},
    {{"ini", "delete"}, "unknown subcommand 'ini delete': expected create, list, find or show (see 'geoconv --help')"},
    {{"--verbose"}, "no command given (see 'geoconv --help')"},
    {{"--verbos", "convert"}, "unknown option '--verbos' (see 'geoconv --help')"},
    {{"point", "--form", kFrom}, "unknown option '--form' (see 'geoconv point --help')"},
    {{"point", "-x"}, "unknown option '-x' (see 'geoconv point --help')"},
    {{"point", "--from"}, "option '--from' needs a value (see 'geoconv point --help')"},
    {{"point", "--quiet=yes"}, "option '--quiet' takes no value"},
    {{"ini", "list", "--from", kFrom}, "option '--from' does not apply to 'ini list' (see 'geoconv ini list --help')"},
    {{"convert", "--digits", "abc"}, "invalid value 'abc' for --digits: expected a whole number from 0 to 20"},
    {{"convert", "--digits", "3.5"}, "invalid value '3.5' for --digits: expected a whole number from 0 to 20"},
    {{"convert", "--digits", "-1"}, "invalid value '-1' for --digits: expected a whole number from 0 to 20"},
    {{"convert", "--digits", "21"}, "invalid value '21' for --digits: expected a whole number from 0 to 20"},
    {{"convert", "--digits", " 3"}, "invalid value ' 3' for --digits: expected a whole number from 0 to 20"},
    {{"convert", "--from", kFrom, "--to", kTo}, "'convert' needs INPUT and OUTPUT files, none given (see 'geoconv convert --help')"},
    {{"convert", "--from", kFrom, "--to", kTo, "a"}, "'convert' needs INPUT and OUTPUT files, only one given (see 'geoconv convert --help')"},
    {{"convert", "--from", kFrom, "--to", kTo, "a", "b", "c"}, "unexpected operand 'c' for 'convert' (see 'geoconv convert --help')"},
    {{"convert", "--to", kTo, "a", "b"}, "missing --from: the input side's argument string (see 'geoconv convert --help')"},
    {{"point", "--from", kFrom}, "missing --to: the output side's argument string (see 'geoconv point --help')"},
    {{"convert", "-q", "-v", "--from", kFrom, "--to", kTo, "a", "b"}, "--quiet and --verbose exclude each other"},
    {{"ini", "list", "a.ini", "--ini", "b.ini"}, "'ini list' takes the file either as PATH or as --ini, not both"},
    {{"ini", "find", "--rf", "298"}, "missing --a: the semi-major axis in metres (see 'geoconv ini find --help')"},
    {{"ini", "find", "--a", "6378137", "--b", "6356752", "--rf", "298"}, "'ini find' needs exactly one of --b (semi-minor axis) and --rf (inverse flattening) (see 'geoconv ini find --help')"},
    {{"ini", "find", "--a", "-5", "--rf", "298"}, "invalid value '-5' for --a: expected a positive number"},
    {{"ini", "find", "--a", "nan", "--rf", "298"}, "invalid value 'nan' for --a: expected a positive number"},
    {{"ini", "find", "--a", "6378137", "--rf", "1e999"}, "invalid value '1e999' for --rf: expected a positive number"},
    {{"ini", "show"}, "'ini show' needs the NAME of an ellipsoid (see 'geoconv ini show --help')"},
    {{"ini", "show", "a", "b"}, "unexpected operand 'b' for 'ini show' (see 'geoconv ini show --help')"},
    {{"ini", "create", "--ini", "x"}, "option '--ini' does not apply to 'ini create' (see 'geoconv ini create --help')"},
    {{"argv"}, "'argv' needs an argument string, e.g. 'China-1980 Gauss 6,20,0,2 1,1 0,0'"},
    {{"--version", "x"}, "unexpected operand 'x' after '--version'"},
    {{"convert", "--ini", ""}, "empty file name for --ini"},
};
// clang-format on

TEST(CliOptions, RejectsBadCommandLinesWithExitCode2)
{
    for (const auto& c : kUsageCases) {
        try {
            // The result is dropped because a return is itself the failure; the next line runs
            // only when nothing was thrown. An exception other than CliError is not caught here
            // and ends the test.
            ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CliError& e) {
            EXPECT_EQ(e.ExitCode(), 2) << c.message;
            // Wrapping what() in a string compares the characters; two char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
