// SPDX-License-Identifier: MIT
// ProfileText: the parsed form of one INI text (the rules are those documented in
// ini/PrivateProfile.h): its lines, its sections in file order and, per section,
// the first line of each key. Lookups cost a hash probe; a change is computed as a
// whole new text, or as a suffix when it only adds lines at the end, which is parsed
// on top of what is already known. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace geoconv::detail {

class ProfileText {
public:
    // A change of the text: nothing, lines added at the end (suffix), or a new text.
    struct Change {
        enum Kind { none, append, rewrite } kind = none;
        std::string text;  // the suffix, or the whole new text
    };

    explicit ProfileText(std::string text = std::string());

    const std::string& Text() const { return m_text; }

    // The value of key in the first section named section; false when either is missing.
    bool FindValue(std::string_view section, std::string_view key, std::string_view& value) const;
    // The non-blank, non-comment lines of the section, trimmed; false when it is missing.
    bool SectionLines(std::string_view section, std::vector<std::string_view>& lines) const;
    // The key names of the section, each once, in file order; false when it is missing.
    bool KeyNames(std::string_view section, std::vector<std::string_view>& names) const;
    // The section names, in file order, each name once.
    std::vector<std::string_view> SectionNames() const;

    // The change that sets key to value in section (key null: remove the section;
    // value null: remove the key).
    Change ChangeFor(std::string_view section, const char* key, const char* value) const;

    // Adds suffix at the end of the text (a Change of kind append).
    void Append(const std::string& suffix);

    // Makes the change that sets key to value in section (as ChangeFor) on this text,
    // as WritePrivateProfileStringA makes it in a file; false, and the text as it was,
    // when the section, key or value holds a line end.
    bool Set(std::string_view section, const char* key, const char* value);

private:
    enum class LineKind { blank, comment, header, key, other };
    struct Line {
        std::size_t begin;  // first byte
        std::size_t end;    // end of the content, before the line end
        std::size_t next;   // first byte after the line end
        LineKind kind;
    };
    struct Section {
        std::size_t header;                                 // line index of "[name]"
        std::size_t end;                                    // one past its last line
        std::size_t lastNonBlank;                           // the header when no other line
        std::unordered_map<std::string, std::size_t> keys;  // folded key -> first line
        std::vector<std::size_t> keyOrder;                  // lines of the first occurrences
    };

    void ParseFrom(std::size_t offset);
    const Section* Find(std::string_view section) const;
    std::string_view Content(const Line& line) const;
    std::string_view KeyOf(const Line& line) const;
    std::string_view ValueOf(const Line& line) const;
    std::string_view HeaderName(const Line& line) const;
    std::string LineEnd() const;

    std::string m_text;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex;  // folded name -> first section
};

// Blanks around names and values: space, tab, carriage return.
std::string_view TrimBlanks(std::string_view text);
// The text with its ASCII letters in lower case.
std::string FoldCase(std::string_view text);

}  // namespace geoconv::detail
