// SPDX-License-Identifier: MIT
#include <geoconv/textutil/JsonScanner.h>

#include <cstdio>

namespace {

// Takes an int so that the -1 of Peek can be passed without a test beforehand.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// For U+00B0 the second branch gives C2 B0. Surrogates are not filtered here; GetString replaces
// them before it calls.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The four hex digits at text[i..i+4) as a number; -1 when they are not.
long Hex4(const std::string& text, std::size_t i)
{
    if (i + 4 > text.size()) return -1;
    long value = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        const int h = HexValue(text[k]);
        if (h < 0) return -1;
        value = value * 16 + h;
    }
    return value;
}

}  // namespace

// The scanner works on the caller's stream, which must outlive it. Reading starts with the first
// call of Next.
CJsonScanner::CJsonScanner(std::istream& in) : m_in(in), m_buffer(kBufferBytes) {}

// Gives the next byte without consuming it, or -1 at the end. The buffer is refilled only when it
// is used up, and once the end is seen the stream is not asked again.
int CJsonScanner::Peek()
{
    if (m_nPos == m_nSize) {
        if (m_bEof) return -1;
        m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        // A short last block sets the stream's fail state although it delivered bytes, so the
        // count decides and not the state.
        m_nSize = static_cast<std::size_t>(m_in.gcount());
        m_nPos = 0;
        if (m_nSize == 0) {
            m_bEof = true;
            // A normal end sets the fail state too; only bad() tells a broken read from it.
            m_bReadFailed = m_in.bad();
            return -1;
        }
    }
    // Without the cast a byte 0xFF could come out as -1 and look like the end.
    return static_cast<unsigned char>(m_buffer[m_nPos]);
}

// Call it only after Peek has returned a byte, as the buffer position is not checked here. UTF-8
// continuation bytes do not move the column, so columns count characters.
void CJsonScanner::Advance()
{
    const auto c = static_cast<unsigned char>(m_buffer[m_nPos++]);
    if (c == '\n') {
        ++m_nCurLine;
        m_nCurColumn = 1;
    } else if ((c & 0xC0) != 0x80) {
        ++m_nCurColumn;
    }
}

// Nothing is enlarged: it tells whether a token of this size may take one more byte.
bool CJsonScanner::Grow(std::size_t size) { return size < kMaxTokenBytes; }

// The position reported is where reading stopped, not where the token began.
CJsonScanner::Kind CJsonScanner::Fail(const std::string& what)
{
    m_error = what;
    m_nLine = m_nCurLine;
    m_nColumn = m_nCurColumn;
    return m_kind = kindError;
}

// m_space gets the white space before the token and m_text the token exactly as written, quotes
// and escapes included. An error is final: later calls return it again.
CJsonScanner::Kind CJsonScanner::Next()
{
    if (m_kind == kindError) return m_kind;
    m_space.clear();
    m_text.clear();
    if (!m_bStarted) {
        m_bStarted = true;
        // A byte order mark: EF BB BF.
        if (Peek() == 0xEF) {
            Advance();
            if (Peek() != 0xBB) return Fail("a byte that starts no JSON value");
            Advance();
            if (Peek() != 0xBF) return Fail("a byte that starts no JSON value");
            Advance();
            // The first byte of the mark was counted as a character; the text proper begins at
            // column 1.
            m_nCurColumn = 1;
        }
    }
    int c = Peek();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        if (!Grow(m_space.size())) return Fail("a run of white space longer than 16 MiB");
        m_space += static_cast<char>(c);
        Advance();
        c = Peek();
    }
    // The start of the token, which stays its position unless Fail replaces it.
    m_nLine = m_nCurLine;
    m_nColumn = m_nCurColumn;
    // Peek gives -1 for a broken read as well, which must not pass for a complete input.
    if (c < 0) {
        if (m_bReadFailed) return Fail("the input cannot be read further");
        return m_kind = kindEnd;
    }
    switch (c) {
    case '{': m_kind = kindBeginObject; break;
    case '}': m_kind = kindEndObject; break;
    case '[': m_kind = kindBeginArray; break;
    case ']': m_kind = kindEndArray; break;
    case ':': m_kind = kindColon; break;
    case ',': m_kind = kindComma; break;
    case '"': return ScanString();
    default:
        if (c == '-' || IsDigit(c)) return ScanNumber();
        if (c >= 'a' && c <= 'z') return ScanWord();
        // Bytes that cannot be printed alone are named in hexadecimal, so the message stays
        // readable.
        if (c < 0x20 || c >= 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(c));
            return Fail(std::string("the byte ") + code + ", which starts no JSON value");
        }
        return Fail(std::string("the character '") + static_cast<char>(c) + "', which starts no JSON value");
    }
    m_text += static_cast<char>(c);
    Advance();
    return m_kind;
}

// Escapes are checked here but kept as written; GetString decodes them later and relies on this
// check.
CJsonScanner::Kind CJsonScanner::ScanString()
{
    m_text += '"';
    Advance();
    for (;;) {
        const int c = Peek();
        if (c < 0) return Fail("the end of the input inside a string (a '\"' is missing)");
        if (c < 0x20) return Fail("a control character inside a string (written as an escape in JSON)");
        if (!Grow(m_text.size())) return Fail("a string longer than 16 MiB");
        m_text += static_cast<char>(c);
        Advance();
        if (c == '"') return m_kind = kindString;
        if (c == '\\') {
            const int e = Peek();
            if (e == 'u') {
                m_text += 'u';
                Advance();
                for (int k = 0; k < 4; ++k) {
                    const int h = Peek();
                    if (h < 0 || HexValue(static_cast<char>(h)) < 0)
                        return Fail("an escape \\u not followed by four hexadecimal digits");
                    m_text += static_cast<char>(h);
                    Advance();
                }
            } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                m_text += static_cast<char>(e);
                Advance();
            } else {
                return Fail("an escape that JSON does not have (\\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t, \\uXXXX)");
            }
        }
    }
}

// Only the form is checked and the characters are collected; no value is computed, so no range or
// precision is lost here.
CJsonScanner::Kind CJsonScanner::ScanNumber()
{
    auto take = [this] {
        m_text += static_cast<char>(Peek());
        Advance();
        return Grow(m_text.size());
    };
    // On failure Fail has already set m_kind, which is why the callers below simply return m_kind.
    auto digits = [this, &take](const char* what) -> bool {
        if (!IsDigit(Peek())) {
            Fail(std::string("a number without digits ") + what);
            return false;
        }
        while (IsDigit(Peek()))
            if (!take()) {
                Fail("a number longer than 16 MiB");
                return false;
            }
        return true;
    };
    if (Peek() == '-') take();
    // After a leading 0 only a point, an exponent or the end of the number may follow: "-0.5"
    // passes, "007" fails at its second digit.
    if (Peek() == '0') {
        take();
        if (IsDigit(Peek())) return Fail("a number with a leading zero");
    } else if (!digits("after its sign")) {
        return m_kind;
    }
    if (Peek() == '.') {
        take();
        if (!digits("after its decimal point")) return m_kind;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        take();
        if (Peek() == '+' || Peek() == '-') take();
        if (!digits("in its exponent")) return m_kind;
    }
    // Without this test "12abc" would come out as the number 12 and then a word. Other characters,
    // such as a comma, end the number and are left for the next call.
    const int c = Peek();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_')
        return Fail(std::string("the character '") + static_cast<char>(c) + "' inside a number");
    return m_kind = kindNumber;
}

CJsonScanner::Kind CJsonScanner::ScanWord()
{
    int c = Peek();
    // The cap keeps a long run of letters out of the message, and is above the five letters of
    // "false", so a longer word cannot be cut down to a valid one.
    while (c >= 'a' && c <= 'z' && m_text.size() < 8) {
        m_text += static_cast<char>(c);
        Advance();
        c = Peek();
    }
    if (m_text == "true") return m_kind = kindTrue;
    if (m_text == "false") return m_kind = kindFalse;
    if (m_text == "null") return m_kind = kindNull;
    // Fail would report the place behind the word, so its start is saved and put back.
    const long long line = m_nLine;
    const long long column = m_nColumn;
    Fail("the word '" + m_text + "', which is no JSON value (true, false, null; strings are quoted)");
    m_nLine = line;
    m_nColumn = column;
    return m_kind;
}

// For any other kind of token the result is empty, the same as for an empty string, so check the
// kind first.
std::string CJsonScanner::GetString() const
{
    std::string out;
    if (m_kind != kindString || m_text.size() < 2) return out;
    const std::size_t end = m_text.size() - 1;
    for (std::size_t i = 1; i < end; ++i) {
        const char c = m_text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // This cannot step onto the closing quote, because ScanString accepted no backslash
        // without its character.
        const char e = m_text[++i];
        switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned long code = static_cast<unsigned long>(Hex4(m_text, i + 1));
            // Leaves i on the last hexadecimal digit; the loop moves past it.
            i += 4;
            // A second escape needs six more characters before the closing quote.
            if (code >= 0xD800 && code < 0xDC00 && i + 6 < end && m_text[i + 1] == '\\' && m_text[i + 2] == 'u') {
                const long low = Hex4(m_text, i + 3);
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned long>(low) - 0xDC00);
                    i += 6;
                }
            }
            // When no low half followed, i was not moved on, so the next escape is still decoded
            // by itself.
            if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;  // a lone surrogate
            AppendUtf8(out, code);
            break;
        }
        // The quote, the backslash and the slash stand for themselves.
        default: out += e; break;
        }
    }
    return out;
}

// The start of the current token or, after most errors, the place where reading stopped.
std::string CJsonScanner::Where() const
{
    return "line " + std::to_string(m_nLine) + ", column " + std::to_string(m_nColumn);
}

std::string CJsonScanner::Shown() const
{
    auto cut = [](const std::string& text) {
        std::string shown;
        for (const char c : text) {
            // Tested before a byte is added, so a text of exactly 40 bytes is shown without dots.
            if (shown.size() >= 40) return shown + "...";
            shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
        return shown;
    };
    switch (m_kind) {
    case kindEnd: return "the end of the input";
    case kindString: return "the string " + cut(m_text);
    case kindNumber: return "the number " + cut(m_text);
    case kindTrue:
    case kindFalse:
    case kindNull: return "'" + m_text + "'";
    case kindError: return m_error;
    default: return "'" + m_text + "'";
    }
}
