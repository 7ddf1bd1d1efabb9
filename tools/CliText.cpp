#include "CliText.h"

#include "DescriptorStreamBuffer.h"

#include <geoconv/textutil/MessageText.h>
#include <geoconv/textutil/NumberScan.h>

#include <cerrno>
#include <cstring>

namespace geoconv::cli {
namespace {

constexpr std::size_t kShownTextLength = 60;

}  // namespace

std::string Shown(std::string_view text)
{
    return MessageText(text, kShownTextLength);
}

std::string Quoted(std::string_view text)
{
    return "'" + MessageText(text) + "'";
}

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

std::string Reason(int error)
{
    return error != 0 ? ": " + std::string(std::strerror(error)) : std::string();
}

std::string OutputReason(std::string_view path, int error, unsigned long long overwritten)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (slash != std::string_view::npos && (last.empty() || last == "." || last == ".."))
        return ": its name ends in '/" + std::string(last) + "', which names a folder, not a file";
    std::string reason = Reason(error);
    if (overwritten > 0)
        reason += "; the file has other hard links and is written in place: its first " + std::to_string(overwritten)
                  + " bytes hold the new output and the rest, if any, the old (it is neither the old file nor the new)";
    return reason;
}

std::string WriteErrorMessage(const std::ostream& out)
{
    const auto* buffer = dynamic_cast<const DescriptorStreamBuffer*>(out.rdbuf());
    return "write error" + Reason(buffer != nullptr && buffer->Error() != 0 ? buffer->Error() : errno);
}

void PrintFixedTuple(const double* values, int n, int digits, char* text)
{
    char* o = text;
    for (int k = 0; k < n; ++k) {
        if (k > 0) *o++ = ',';
        const std::size_t length = FormatNumberText(o, kNumberTextCapacity, values[k], digits);
        const char* point = nullptr;
        bool plain = true;
        for (std::size_t i = 0; i < length; ++i) {
            if (o[i] == '.') point = o + i;
            if (o[i] == 'e' || o[i] == 'n' || o[i] == 'i') plain = false;
        }
        char* end = o + length;
        const long have = point ? static_cast<long>(end - point - 1) : 0;
        const long missing = digits - have + (point ? 0 : 1);
        if (plain && digits > have && static_cast<long>(length) + missing < static_cast<long>(kNumberTextCapacity) - 1) {
            if (!point) *end++ = '.';
            for (long i = have; i < digits; ++i) *end++ = '0';
        }
        o = end;
    }
    *o = '\0';
}

std::string Counted(long long count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string WrittenBeforeStop(long long linesWritten, long long bytesWritten, bool toStandardOutput)
{
    if (toStandardOutput || bytesWritten <= 0) return " (nothing written)";
    return " (the output, written directly, ends after line " + std::to_string(linesWritten) + ": "
           + Counted(bytesWritten, "byte") + " written)";
}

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

}  // namespace geoconv::cli
