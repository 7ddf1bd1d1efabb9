// SPDX-License-Identifier: MIT
#include <geoconv/session/SessionText.h>

#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberText.h>

#include <cstring>

namespace geoconv::session {
namespace {

constexpr std::size_t kShownTextLength = 60;

}  // namespace

std::string Shown(std::string_view text) { return MessageText(text, kShownTextLength); }

std::string Quoted(std::string_view text) { return "'" + MessageText(text) + "'"; }

// The text is copied into a string at once, because a later strerror call may overwrite the buffer
// it returns.
std::string Reason(int error) { return error != 0 ? ": " + std::string(std::strerror(error)) : std::string(); }

std::string OutputReason(std::string_view path, int error, unsigned long long overwritten)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "out/" leaves an empty last part and "out/.." leaves "..": both return here, so error and
    // overwritten are not consulted. A bare ".." has no slash and goes on to the system's reason.
    if (slash != std::string_view::npos && (last.empty() || last == "." || last == ".."))
        return ": its name ends in '/" + std::string(last) + "', which names a folder, not a file";
    std::string reason = Reason(error);
    if (overwritten > 0)
        reason += "; the file has other hard links and is written in place: its first " + std::to_string(overwritten)
                  + " bytes hold the new output and the rest, if any, the old (it is neither the old file nor the new)";
    return reason;
}

std::string Counted(long long count, const std::string& noun)
{
    // Only 1 is singular, so 0 gives "0 bytes"; the plural just appends "s", so noun must be one
    // that forms its plural that way.
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string WrittenBeforeStop(long long linesWritten, long long bytesWritten, bool toStandardOutput)
{
    // The byte count decides, not the line count: with no bytes out, even a positive linesWritten
    // reads as nothing written.
    if (toStandardOutput || bytesWritten <= 0) return " (nothing written)";
    return " (the output, written directly, ends after line " + std::to_string(linesWritten) + ": "
           + Counted(bytesWritten, "byte") + " written)";
}

std::string NumberText(double value, int digits)
{
    char text[kNumberTextCapacity];
    FormatNumberText(text, sizeof text, value, digits);
    return text;
}

}  // namespace geoconv::session
