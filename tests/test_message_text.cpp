// SPDX-License-Identifier: MIT
// Text quoted in messages (geoconv::MessageText): control bytes and bytes that are no
// UTF-8 escaped, valid UTF-8 kept, the cut never inside an escape or a character.
#include <geoconv/textutil/MessageText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(MessageText, EscapesControlBytesAndBytesThatAreNoUtf8)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    // clang-format off
    const Case cases[] = {
        {"36.5,117.25 C:\\data", "36.5,117.25 C:\\data"},             // printable, backslash kept
        {"36.5\0x"s, "36.5\\x00x"},                                     // NUL
        {"a\tb\r\n\x1B[31m\x7F", "a\\x09b\\x0D\\x0A\\x1B[31m\\x7F"},    // controls, DEL
        {"\xE5\x8C\x97\xE4\xBA\xAC-1954 \xC3\xA9 \xF0\x9F\x8C\x8D", "\xE5\x8C\x97\xE4\xBA\xAC-1954 \xC3\xA9 \xF0\x9F\x8C\x8D"},
        {"\xC2\x85\xC2\x9B[2J\xC2\xA0", "\\xC2\\x85\\xC2\\x9B[2J\xC2\xA0"},   // C1 controls; NBSP kept
        {"\xFF\xFE", "\\xFF\\xFE"},                                     // never in UTF-8
        {"\x80x", "\\x80x"},                                            // a lone continuation byte
        {"\xC0\xAF \xE0\x80\xAF", "\\xC0\\xAF \\xE0\\x80\\xAF"},          // overlong forms
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                            // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                    // above U+10FFFF
        {"\xE4\xB8", "\\xE4\\xB8"},                                     // cut short at the end
        {"\xE4\xB8x", "\\xE4\\xB8x"},                                   // cut short before a letter
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(geoconv::MessageText(c.text), c.shown);
    }
}

TEST(MessageText, CutsAfterCharactersNotInsideOne)
{
    EXPECT_EQ(geoconv::MessageText("abcdef", 6), "abcdef");
    EXPECT_EQ(geoconv::MessageText("abcdefg", 6), "abcdef...");
    EXPECT_EQ(geoconv::MessageText("ab\0\0cd"s, 3), "ab\\x00...");
    EXPECT_EQ(geoconv::MessageText("\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82", 2), "\xE5\x8C\x97\xE4\xBA\xAC...");
    EXPECT_EQ(geoconv::MessageText("", 0), "");
    EXPECT_EQ(geoconv::MessageText("a", 0), "...");
}

}  // namespace
