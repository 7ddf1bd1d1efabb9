// SPDX-License-Identifier: MIT
#include <geoconv/textutil/MessageText.h>

namespace geoconv {
namespace {

// The length of the valid UTF-8 sequence at text[i] (1 to 4), or 0 when the bytes
// there are none: overlong forms, surrogates and values above U+10FFFF included.
std::size_t Utf8Length(std::string_view text, std::size_t i) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) low = 0xA0;   // no overlong form
        if (b0 == 0xED) high = 0x9F;  // no surrogate
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) low = 0x90;   // no overlong form
        if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - i < n) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string MessageText(std::string_view text, std::size_t maxChars)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (chars == maxChars) {
            shown += "...";
            break;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = Utf8Length(text, i);
        // C1 controls: U+0080 to U+009F, written C2 80 to C2 9F.
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) n = 0;
        if (n == 1 && (b < 0x20 || b == 0x7F)) n = 0;
        if (n == 0) {
            shown += "\\x";
            shown += kHex[b >> 4];
            shown += kHex[b & 0xF];
            ++i;
        } else {
            shown.append(text, i, n);
            i += n;
        }
        ++chars;
    }
    return shown;
}

}  // namespace geoconv
