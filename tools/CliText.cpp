// SPDX-License-Identifier: MIT
#include "CliText.h"

#include "DescriptorStreamBuffer.h"

#include <geoconv/textutil/NumberScan.h>

#include <cerrno>


namespace geoconv::cli {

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
        if (plain && digits > have
            && static_cast<long>(length) + missing < static_cast<long>(kNumberTextCapacity) - 1) {
            if (!point) *end++ = '.';
            for (long i = have; i < digits; ++i) *end++ = '0';
        }
        o = end;
    }
    *o = '\0';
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
