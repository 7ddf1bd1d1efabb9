// SPDX-License-Identifier: MIT
// Temporary files of the tool: a new, private file for the run (the copy of standard
// input where it cannot be read as it is, the output bound for standard output, the
// built-in parameter file), a CPendingFile of the session layer, and the signal
// handling that removes the files that still have a name when a signal ends the run
// (like every temporary file of the library, system/TemporaryFileRegistry.h).
#pragma once

#include "CliOptions.h"

#include <geoconv/session/PendingFile.h>

#include <cstddef>
#include <istream>
#include <ostream>

#include <memory>
#include <string>
#include <string_view>

namespace geoconv::cli {

// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the temporary files that exist at
// that moment, the library's included, before the process ends by the signal. A
// signal that is ignored when the run starts (nohup) stays ignored. Called once, by main.
void RemoveTemporaryFilesOnSignals();

// Tells the signal handler that a progress bar stands on standard error without a line
// end (drawn) or not: a run ended by a signal then clears it first.
void SetProgressLineDrawn(bool drawn);

// The private temporary files of the tool's runs are the session layer's
// (<geoconv/session/PendingFile.h>).
using PendingFile = ::CPendingFile;

// Writes text into a new file in the temporary folder, removed with the object.
// Throws CSessionError (exit 1) when it cannot.
inline std::unique_ptr<PendingFile> WriteTemporaryFile(std::string_view text, const std::string& stem)
{
    return PendingFile::WithText(text, stem);
}

// The longest line of a stream, as the library's file conversion reads a FIFO: its
// bytes before the line feed.
constexpr std::size_t kMaxStreamLine = std::size_t{16} << 20;

// The error of a stream's line longer than kMaxStreamLine; inputName as the message
// names the input ("standard input", or the quoted name).
CliError LineTooLong(const std::string& inputName);

// Standard input into file, for a conversion to read; a line longer than
// kMaxStreamLine (/dev/zero as input) is refused, as the conversion of a stream refuses
// it. Throws CliError (exit 1).
void CopyStreamTo(std::istream& in, const PendingFile& file);

// The converted temporary file at path onto out (standard output). Throws CliError
// (exit 1) when it cannot be read or out fails.
void CopyFileTo(const std::string& path, std::ostream& out);

// The output file of a conversion, before anything is written: refused when it is a
// directory (exit 1) or names the same file as the input file (exit 2; input is empty
// when the input is standard input).
void CheckOutputFile(const std::string& input, const std::string& output);

}  // namespace geoconv::cli
