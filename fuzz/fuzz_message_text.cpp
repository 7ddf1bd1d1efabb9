// SPDX-License-Identifier: MIT
// The text a message quotes (MessageText) on arbitrary bytes. glibc's own UTF-8 decoder
// is the oracle: the result decodes whole, holds no control character (C0, DEL, C1),
// and, for a text without backslashes, gives the bytes back once its \xHH escapes are
// undone; a cut result is the uncut one up to a character's end, "..." added.
#include <geoconv/textutil/MessageText.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_message_text: %s on %zu bytes\n", what, text.size());
    std::abort();
}

bool Utf8Locale()
{
    static const bool ok = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    return ok;
}

// Whether shown decodes whole as UTF-8 into no control character.
bool CleanUtf8(const std::string& shown)
{
    std::mbstate_t state{};
    const char* p = shown.data();
    const char* const end = p + shown.size();
    while (p < end) {
        wchar_t c = 0;
        const std::size_t n = std::mbrtowc(&c, p, static_cast<std::size_t>(end - p), &state);
        if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) return false;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
        p += n;
    }
    return true;
}

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// shown with its \xHH escapes undone (for a text that had no backslash of its own).
std::string Unescaped(const std::string& shown)
{
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\\') {
            if (i + 3 >= shown.size()) Fail("an escape cut short", shown);
            const int high = Hex(shown[i + 2]), low = Hex(shown[i + 3]);
            if (shown[i + 1] != 'x' || high < 0 || low < 0) Fail("a backslash that is no escape", shown);
            text.push_back(static_cast<char>(high * 16 + low));
            i += 3;
        } else {
            text.push_back(shown[i]);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!Utf8Locale()) return 0;
    if (size == 0) return 0;
    // The first byte is the cut; the rest the text.
    const std::size_t cut = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string shown = geoconv::MessageText(text);
    if (!CleanUtf8(shown)) Fail("a result that is no clean UTF-8", text);
    if (text.find('\\') == std::string_view::npos && Unescaped(shown) != text)
        Fail("a result that does not give the text back", text);

    const std::string short_ = geoconv::MessageText(text, cut);
    if (short_ == shown) return 0;
    if (short_.size() < 3 || short_.compare(short_.size() - 3, 3, "...") != 0) Fail("a cut without '...'", text);
    const std::string kept = short_.substr(0, short_.size() - 3);
    if (shown.compare(0, kept.size(), kept) != 0) Fail("a cut that is no prefix", text);
    if (!CleanUtf8(kept)) Fail("a cut inside a character", text);
    if ((static_cast<unsigned char>(shown[kept.size()]) & 0xC0) == 0x80) Fail("a cut inside a character", text);
    if (text.find('\\') == std::string_view::npos) {
        // The characters kept, an escape counting as one.
        std::size_t chars = 0;
        for (std::size_t i = 0; i < kept.size(); ++chars) {
            const auto b = static_cast<unsigned char>(kept[i]);
            i += kept[i] == '\\' ? 4 : b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        }
        if (chars != cut) Fail("a cut after another count of characters", text);
    }
    return 0;
}
