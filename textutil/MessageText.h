// SPDX-License-Identifier: MIT
// Text of a file, a token, a path or an argument as a message quotes it: one line of
// valid UTF-8 whatever the text holds, so that a message never carries a terminal's
// control sequences, a NUL that ends it early, or bytes a UTF-8 reader refuses.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace geoconv {

// text with every control byte (below 0x20, and 0x7F), every C1 control character
// (U+0080 to U+009F) and every byte that is not part of a valid UTF-8 sequence written
// as \xHH (upper-case hexadecimal digits, one escape per byte); all else, backslashes
// included, as it is. With maxChars: cut after that many characters of text (a byte
// written as an escape counts as one), "..." added.
GEOCONV_API std::string MessageText(std::string_view text, std::size_t maxChars = std::string::npos);

}  // namespace geoconv
