// SPDX-License-Identifier: MIT
// The texts that the session layer's messages are made of, for every front end alike:
// a user's text shown or quoted, counts with their noun, numbers as the library prints
// them, and the reasons of a file that could not be read or written.
#pragma once

#include <geoconv/platform/Export.h>

#include <string>
#include <string_view>

namespace geoconv::session {

// text for a message (geoconv::MessageText: control bytes and bytes that are no UTF-8
// escaped), cut after 60 characters ("...").
GEOCONV_API std::string Shown(std::string_view text);
// A path, a name or a token of the user's in a message: in single quotes, escaped as
// geoconv::MessageText does, uncut.
GEOCONV_API std::string Quoted(std::string_view text);

// ": " and the system's text of error (strerror), or nothing for 0.
GEOCONV_API std::string Reason(int error);

// The reason an output file could not be written, after "cannot write ... 'path'": a
// name that ends in "/" (or "/.", "/..") said to name a folder, not a file; else the
// system's reason (Reason), and for a file with several hard links that a failure left
// partly overwritten (overwritten: its first bytes that hold the new content), so.
GEOCONV_API std::string OutputReason(std::string_view path, int error, unsigned long long overwritten = 0);

// A count and its noun, plural unless the count is 1: "1 tuple", "3 tuples".
GEOCONV_API std::string Counted(long long count, const std::string& noun);

// What a file conversion that its report stopped left written, after the stop's message:
// nothing in a replaced file or on standard output (its private file is dropped); in an
// output written directly (a FIFO, a device, /dev/fd/N) the output of the lines before
// the stop (linesWritten lines, bytesWritten bytes).
GEOCONV_API std::string WrittenBeforeStop(long long linesWritten, long long bytesWritten, bool toStandardOutput);

// A number as the library prints it (number text with digits decimals).
GEOCONV_API std::string NumberText(double value, int digits);

// The largest count of decimals that a front end passes to SetDecimalDigits.
constexpr int kMaxDigits = 20;
// The largest count of threads that a front end runs a conversion on.
constexpr int kMaxJobs = 256;

}  // namespace geoconv::session
