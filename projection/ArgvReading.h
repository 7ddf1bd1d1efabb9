// SPDX-License-Identifier: MIT
// CArgvReading: an argument string read as CProjectionParameter::SetArgv reads it, and
// what of it SetArgv would not take as written. SetArgv is lenient, as hosts rely on:
// a value it cannot read leaves its field as it was, text after a number is passed
// over, tokens after the fifth are not read, and a whole number beyond its 32 bits is
// taken as the nearest one it holds. A caller that wants to refuse such a text (the
// tool does) asks here first; the tokens and the zone token are the ones SetArgv splits
// and reads (geoconv::SplitTokens, CProjectionParameter::ZoneTokenAsRead).
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <cstddef>
#include <string>
#include <vector>

class GEOCONV_API CArgvReading {
public:
    // The largest zone number whose prefix in front of the east value, zone x 1000000,
    // fits a 32-bit whole number (the zones of a width are checked with the side).
    static constexpr long long kLargestZone = 2147;

    explicit CArgvReading(const CString& text);

    // Every token of the text, split at white space as SetArgv splits it (all of them:
    // a sixth and further ones too, which SetArgv does not read).
    const std::vector<std::string>& Tokens() const { return m_tokens; }

    // Empty when SetArgv takes the whole text as written, else the first thing it would
    // not, as a sentence that names where the text came from ("--from"): fewer than two
    // or more than five tokens, an unrecognised projection type, a parameter, axis,unit
    // or rules token with more values than its fields, a value that does not read whole
    // as its field's kind (a whole number or a number), or a whole number outside its
    // field's range (the zone -1 to kLargestZone, the flags 0 to 4294967295, the other
    // fields the 32-bit range). Values and tokens are shown as they were written.
    CString Rejected(const CString& where) const;

private:
    std::string m_text;
    std::vector<std::string> m_tokens;
};
