// Small text helpers of the tool's commands: operands shown in messages, trimmed
// lines, coordinate tuples read strictly, the reasons of failures, and tables printed
// in columns.
#pragma once

#include <geoconv/textutil/AngleFormat.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::cli {

// Room for the text of one converted tuple of up to four numbers.
constexpr std::size_t kTupleTextCapacity = 4 * kNumberTextCapacity;

// text for a message (geoconv::MessageText: control bytes and bytes that are no UTF-8
// escaped), cut after 60 characters ("...").
std::string Shown(std::string_view text);
// A path, a name or a token of the user's in a message: in single quotes, escaped as
// geoconv::MessageText does, uncut.
std::string Quoted(std::string_view text);

// A coordinate tuple: two to four numbers joined by single commas, nothing else.
// Returns the count of numbers in values, or 0 when text is no such tuple.
int ReadTuple(std::string_view text, double* values);

// ": " and the system's text of error (strerror), or nothing for 0.
std::string Reason(int error);

// The reason an output file could not be written, after "cannot write ... 'path'": a
// name that ends in "/" (or "/.", "/..") said to name a folder, not a file; else the
// system's reason (Reason), and for a file with several hard links that a failure left
// partly overwritten (overwritten: its first bytes that hold the new content), so.
std::string OutputReason(std::string_view path, int error, unsigned long long overwritten = 0);

// "write error: <reason>" for a stream that did not take what was written to it: the
// reason kept by its DescriptorStreamBuffer, else errno.
std::string WriteErrorMessage(const std::ostream& out);

// The n values (1 to 4) of a tuple joined by commas into text (kTupleTextCapacity
// characters), each as the library's number text with digits decimals and then its
// trailing zeros put back to exactly digits decimals (--fixed); a value in exponent
// form or not finite keeps its text. Allocates nothing.
void PrintFixedTuple(const double* values, int n, int digits, char* text);

// A count and its noun, plural unless the count is 1: "1 tuple", "3 tuples".
std::string Counted(long long count, const std::string& noun);

// What a file conversion that its report stopped left written, after the stop's message:
// nothing in a replaced file or on standard output (its private file is dropped); in an
// output written directly (a FIFO, a device, /dev/fd/N) the output of the lines before
// the stop (linesWritten lines, bytesWritten bytes).
std::string WrittenBeforeStop(long long linesWritten, long long bytesWritten, bool toStandardOutput);

// Rows of text printed as left-aligned columns two blanks apart.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace geoconv::cli
