// SPDX-License-Identifier: MIT
// Internal to the file conversion: its input and output file, opened and closed as
// both conversions open and close them, and its results.
#pragma once

#include <geoconv/platform/String.h>
#include <geoconv/projection/FileConversionReport.h>

#include "projection/detail/ChunkReader.h"
#include "projection/detail/OutputFile.h"
#include "system/detail/FileKind.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace geoconv::file {

// Results of the file conversion.
constexpr int kDone = 0;
constexpr int kInputFailed = 1;
constexpr int kOutputFailed = 2;
constexpr int kStopped = 3;  // by the report

// The two ends of one file conversion, opened as both entry points open them; Open
// returns kDone or the result to return (errno set).
struct FileEnds {
    FileHandle in;
    OutputFile out;
    geoconv::detail::FileKind kind = geoconv::detail::FileKind::regular;
    double size = 0;  // the input's bytes, 0 when unknown

    int Open(const CString& input, const CString& output, const char* mode)
    {
        kind = geoconv::detail::KindOfPath(input.GetString());
        if (kind == geoconv::detail::FileKind::device) {
            errno = EINVAL;
            return kInputFailed;
        }
        in.reset(std::fopen(input.GetString(), "rb"));
        if (!in) return kInputFailed;  // errno tells why

        // Opening the output may truncate it: an output that names the input file (by
        // another spelling or through a link) would lose the input before it is read.
        std::error_code ec;
        if (mode == nullptr || output.IsEmpty() || std::filesystem::equivalent(input.str(), output.str(), ec))
            return kOutputFailed;
        if (!out.Open(output.str(), mode)) {
            errno = out.Error();
            return kOutputFailed;
        }

        // The input's size in bytes, for the progress fractions.
        const std::uintmax_t bytes = std::filesystem::file_size(input.str(), ec);
        size = ec ? 0.0 : static_cast<double>(bytes);
        return kDone;
    }

    std::size_t MaxLine() const noexcept
    {
        return kind == geoconv::detail::FileKind::stream ? kMaxStreamLine : SIZE_MAX;
    }

    // The output put in place when everything was read and written (the closing blank
    // lines included); readError: the errno of a read error. report (may be null) learns
    // what a failed commit left of a hard-linked output.
    int Close(bool written, bool read, int readError, CFileConversionReport* report)
    {
        const bool committed = out.Commit(written && read);
        if (report != nullptr) report->m_nOutputBytesOverwritten = committed ? 0 : out.OverwrittenInPlace();
        if (!committed) {
            errno = read ? out.Error() : readError;
            return read ? kOutputFailed : kInputFailed;
        }
        return kDone;
    }
};

}  // namespace geoconv::file
