// SPDX-License-Identifier: MIT
// Small text helpers of the tool's commands: operands shown in messages, trimmed
// lines, coordinate tuples read strictly, the reasons of failures, and tables printed
// in columns.
#pragma once

#include <geoconv/session/SessionText.h>
#include <geoconv/textutil/AngleFormat.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace geoconv::cli {

// The message texts of every front end (<geoconv/session/SessionText.h>): Shown,
// Quoted, Reason, OutputReason, Counted, WrittenBeforeStop, NumberText.
using session::Counted;
using session::NumberText;
using session::OutputReason;
using session::Quoted;
using session::Reason;
using session::Shown;
using session::WrittenBeforeStop;

// Room for the text of one converted tuple of up to four numbers.
constexpr std::size_t kTupleTextCapacity = 4 * kNumberTextCapacity;


// A coordinate tuple: two to four numbers joined by single commas, nothing else.
// Returns the count of numbers in values, or 0 when text is no such tuple.
int ReadTuple(std::string_view text, double* values);

// "write error: <reason>" for a stream that did not take what was written to it: the
// reason kept by its DescriptorStreamBuffer, else errno.
std::string WriteErrorMessage(const std::ostream& out);

// The n values (1 to 4) of a tuple joined by commas into text (kTupleTextCapacity
// characters), each as the library's number text with digits decimals and then its
// trailing zeros put back to exactly digits decimals (--fixed); a value in exponent
// form or not finite keeps its text. Allocates nothing.
void PrintFixedTuple(const double* values, int n, int digits, char* text);

// Rows of text printed as left-aligned columns two blanks apart.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace geoconv::cli
