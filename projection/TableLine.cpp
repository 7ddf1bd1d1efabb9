// SPDX-License-Identifier: MIT
// Records of a table of points cut into fields.
#include <geoconv/projection/TableLine.h>

#include <algorithm>
#include <cstring>

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

bool IsDelimiter(char c, char delimiter) { return delimiter == CTableLine::kBlanks ? IsBlankByte(c) : c == delimiter; }

// The state after byte c; false when c is the record's line feed.
bool Step(CTableLine::ScanState& state, char c, char delimiter)
{
    switch (state) {
    case CTableLine::scanFieldStart:
    case CTableLine::scanField:
        if (c == '\n') return false;
        if (IsDelimiter(c, delimiter))
            state = CTableLine::scanFieldStart;
        else if (c == '"' && state == CTableLine::scanFieldStart)
            state = CTableLine::scanQuoted;
        else
            state = CTableLine::scanField;
        return true;
    case CTableLine::scanQuoted:
        if (c == '"') state = CTableLine::scanQuoteEnd;
        return true;
    case CTableLine::scanQuoteEnd:
        if (c == '"')
            state = CTableLine::scanQuoted;  // "" in quotes
        else if (c == '\n')
            return false;
        else if (IsDelimiter(c, delimiter))
            state = CTableLine::scanFieldStart;
        else
            state = CTableLine::scanField;  // bytes after the closing quote
        return true;
    }
    return true;
}

// The end of the field that starts at begin: the delimiter after it, or the record's end.
std::size_t FieldEnd(std::string_view record, std::size_t begin, char delimiter, bool& quoted)
{
    quoted = begin < record.size() && record[begin] == '"';
    std::size_t i = begin;
    if (quoted) {
        // To the closing quote; "" stands for a quote.
        for (i = begin + 1; i < record.size(); ++i) {
            if (record[i] != '"') continue;
            if (i + 1 < record.size() && record[i + 1] == '"') {
                ++i;
                continue;
            }
            ++i;
            break;
        }
    }
    while (i < record.size() && !IsDelimiter(record[i], delimiter)) ++i;
    return i;
}

}  // namespace

void CTableLine::Split(std::string_view record, char delimiter, std::vector<CField>& fields)
{
    fields.clear();
    const bool blanks = delimiter == kBlanks;
    std::size_t i = 0;
    if (blanks) {
        while (i < record.size() && IsBlankByte(record[i])) ++i;
        if (i == record.size()) return;
    }
    for (;;) {
        CField field;
        field.begin = i;
        field.end = FieldEnd(record, i, delimiter, field.quoted);
        fields.push_back(field);
        i = field.end;
        if (i >= record.size()) return;
        if (blanks) {
            while (i < record.size() && IsBlankByte(record[i])) ++i;
            if (i == record.size()) return;
        } else {
            ++i;  // past the delimiter; a delimiter at the end leaves an empty last field
        }
    }
}

std::string CTableLine::Value(std::string_view record, const CField& field)
{
    const std::string_view text = record.substr(field.begin, field.end - field.begin);
    if (!field.quoted) return std::string(text);
    std::string value;
    value.reserve(text.size());
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                value += '"';
                ++i;
                continue;
            }
            ++i;
            break;  // the closing quote
        }
        value += text[i];
    }
    value.append(text.substr(std::min(i, text.size())));
    return value;
}

std::size_t CTableLine::RecordEnd(std::string_view text, std::size_t from, char delimiter, ScanState& state)
{
    const char* const data = text.data();
    std::size_t i = from;
    while (i < text.size()) {
        if (state == scanField || state == scanFieldStart) {
            // The common case: no quote before the line feed.
            const void* lf = std::memchr(data + i, '\n', text.size() - i);
            const std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text.size();
            if (std::memchr(data + i, '"', stop - i) == nullptr) {
                if (lf != nullptr) return stop;
                // The state at the end: after the last byte.
                if (text.size() > i) state = IsDelimiter(data[text.size() - 1], delimiter) ? scanFieldStart : scanField;
                return std::string_view::npos;
            }
        }
        if (!Step(state, data[i], delimiter)) return i;
        ++i;
    }
    return std::string_view::npos;
}

std::string CTableLine::Quote(std::string_view text, char delimiter)
{
    bool needs = false;
    for (const char c : text)
        if (c == '"' || c == '\n' || c == '\r' || (delimiter == kBlanks ? IsBlankByte(c) : c == delimiter))
            needs = true;
    if (!needs) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}
