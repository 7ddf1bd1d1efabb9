// SPDX-License-Identifier: MIT
#include "ini/detail/ProfileText.h"

#include <geoconv/platform/Runtime.h>

#include <cstring>

namespace geoconv::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) c = AsciiLower(c);
    return folded;
}

ProfileText::ProfileText(std::string text) : m_text(std::move(text)) { ParseFrom(0); }

std::string_view ProfileText::Content(const Line& line) const
{
    return std::string_view(m_text).substr(line.begin, line.end - line.begin);
}

std::string_view ProfileText::KeyOf(const Line& line) const
{
    const std::string_view content = Content(line);
    return TrimBlanks(content.substr(0, content.find('=')));
}

std::string_view ProfileText::ValueOf(const Line& line) const
{
    const std::string_view content = Content(line);
    const std::size_t eq = content.find('=');
    return eq == std::string_view::npos ? std::string_view() : TrimBlanks(content.substr(eq + 1));
}

std::string_view ProfileText::HeaderName(const Line& line) const
{
    std::string_view content = TrimBlanks(Content(line));
    content.remove_prefix(1);  // the "["
    return TrimBlanks(content.substr(0, content.find(']')));
}

std::string ProfileText::LineEnd() const
{
    const std::size_t nl = m_text.find('\n');
    return nl != std::string::npos && nl > 0 && m_text[nl - 1] == '\r' ? "\r\n" : "\n";
}

// Splits the text from offset (the start of a line) into lines, classifies them and
// continues the section structure from the last section known.
void ProfileText::ParseFrom(std::size_t offset)
{
    std::size_t pos = offset;
    while (pos < m_text.size()) {
        Line line{pos, m_text.size(), m_text.size(), LineKind::other};
        const std::size_t nl = m_text.find('\n', pos);
        if (nl != std::string::npos) {
            line.end = nl > pos && m_text[nl - 1] == '\r' ? nl - 1 : nl;
            line.next = nl + 1;
        }
        const std::string_view trimmed = TrimBlanks(Content(line));
        if (trimmed.empty())
            line.kind = LineKind::blank;
        else if (trimmed.front() == '[')
            line.kind = LineKind::header;
        else if (trimmed.front() == ';')
            line.kind = LineKind::comment;
        else if (trimmed.find('=') != std::string_view::npos)
            line.kind = LineKind::key;

        const std::size_t index = m_lines.size();
        m_lines.push_back(line);
        if (line.kind == LineKind::header) {
            m_sectionIndex.emplace(FoldCase(HeaderName(line)), m_sections.size());
            m_sections.push_back(Section{index, index + 1, index, {}, {}});
        } else if (!m_sections.empty()) {
            Section& section = m_sections.back();
            section.end = index + 1;
            if (line.kind != LineKind::blank) section.lastNonBlank = index;
            if (line.kind == LineKind::key && section.keys.emplace(FoldCase(KeyOf(line)), index).second)
                section.keyOrder.push_back(index);
        }
        pos = line.next;
    }
}

void ProfileText::Append(const std::string& suffix)
{
    const bool whole = !m_text.empty() && m_text.back() != '\n';
    const std::size_t offset = m_text.size();
    m_text += suffix;
    if (whole) {  // the last line grows: parse all again
        m_lines.clear();
        m_sections.clear();
        m_sectionIndex.clear();
        ParseFrom(0);
    } else {
        ParseFrom(offset);
    }
}

const ProfileText::Section* ProfileText::Find(std::string_view section) const
{
    const auto it = m_sectionIndex.find(FoldCase(section));
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

bool ProfileText::FindValue(std::string_view section, std::string_view key, std::string_view& value) const
{
    const Section* s = Find(section);
    if (!s) return false;
    const auto it = s->keys.find(FoldCase(key));
    if (it == s->keys.end()) return false;
    value = ValueOf(m_lines[it->second]);
    return true;
}

bool ProfileText::SectionLines(std::string_view section, std::vector<std::string_view>& lines) const
{
    const Section* s = Find(section);
    if (!s) return false;
    for (std::size_t i = s->header + 1; i < s->end; ++i)
        if (m_lines[i].kind != LineKind::blank && m_lines[i].kind != LineKind::comment)
            lines.push_back(TrimBlanks(Content(m_lines[i])));
    return true;
}

bool ProfileText::KeyNames(std::string_view section, std::vector<std::string_view>& names) const
{
    const Section* s = Find(section);
    if (!s) return false;
    for (std::size_t line : s->keyOrder) names.push_back(KeyOf(m_lines[line]));
    return true;
}

std::vector<std::string_view> ProfileText::SectionNames() const
{
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const std::string_view name = HeaderName(m_lines[m_sections[i].header]);
        if (m_sectionIndex.at(FoldCase(name)) == i) names.push_back(name);
    }
    return names;
}

bool ProfileText::Set(std::string_view section, const char* key, const char* value)
{
    const auto lineEnd = [](const char* text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; };
    if (section.find_first_of("\r\n") != std::string_view::npos || lineEnd(key) || lineEnd(value)) return false;
    Change change = ChangeFor(section, key, value);
    if (change.kind == Change::append)
        Append(change.text);
    else if (change.kind == Change::rewrite)
        *this = ProfileText(std::move(change.text));
    return true;
}

ProfileText::Change ProfileText::ChangeFor(std::string_view section, const char* key, const char* value) const
{
    Change change;
    const std::string eol = LineEnd();

    // Removal: the text without the byte ranges of the lines to remove.
    auto without = [this, &change](const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
        if (ranges.empty()) return change;
        change.kind = Change::rewrite;
        std::size_t from = 0;
        for (const auto& [begin, end] : ranges) {
            change.text.append(m_text, from, begin - from);
            from = end;
        }
        change.text.append(m_text, from, std::string::npos);
        return change;
    };

    if (!key) {  // every section of that name
        const std::string folded = FoldCase(section);
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (const Section& s : m_sections)
            if (FoldCase(HeaderName(m_lines[s.header])) == folded)
                ranges.emplace_back(m_lines[s.header].begin, m_lines[s.end - 1].next);
        return without(ranges);
    }

    const Section* s = Find(section);
    const std::string folded = FoldCase(key);
    if (!value) {  // every line of that key in the section
        if (!s) return change;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (std::size_t i = s->header + 1; i < s->end; ++i)
            if (m_lines[i].kind == LineKind::key && FoldCase(KeyOf(m_lines[i])) == folded)
                ranges.emplace_back(m_lines[i].begin, m_lines[i].next);
        return without(ranges);
    }

    std::string line = key;
    line += '=';
    line += value;

    if (!s) {  // a new section at the end, after an empty line
        change.kind = Change::append;
        if (!m_text.empty()) {
            if (m_text.back() != '\n') change.text += eol;
            if (m_lines.back().kind != LineKind::blank) change.text += eol;
        }
        change.text += '[';
        change.text += section;
        change.text += ']';
        change.text += eol;
        change.text += line;
        change.text += eol;
        return change;
    }

    const auto it = s->keys.find(folded);
    if (it != s->keys.end()) {  // replace the line, keep its line end
        const Line& old = m_lines[it->second];
        if (Content(old) == line) return change;
        change.kind = Change::rewrite;
        change.text.reserve(m_text.size() + line.size());
        change.text.append(m_text, 0, old.begin);
        change.text += line;
        change.text.append(m_text, old.end, std::string::npos);
        return change;
    }

    // A new key after the last line of the section that is not blank.
    const Line& after = m_lines[s->lastNonBlank];
    if (after.next == m_text.size()) {
        change.kind = Change::append;
        if (m_text.back() != '\n') change.text += eol;
        change.text += line;
        change.text += eol;
        return change;
    }
    change.kind = Change::rewrite;
    change.text.reserve(m_text.size() + line.size() + eol.size());
    change.text.append(m_text, 0, after.next);
    change.text += line;
    change.text += eol;
    change.text.append(m_text, after.next, std::string::npos);
    return change;
}

}  // namespace geoconv::detail
