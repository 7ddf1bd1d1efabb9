// SPDX-License-Identifier: MIT
// JSON tokens: CJsonScanner on arbitrary bytes, read through a stream in pieces of one
// to 64 bytes. The white space and texts of the tokens put together are the input
// itself (a leading byte order mark aside) up to the end or the fault; places only
// move forward; a fault has a one-line message and stays; a string decodes.
#include <geoconv/textutil/JsonScanner.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_json_scanner: %s (%s)\n", what, detail.c_str());
    std::abort();
}

// A stream buffer that hands out at most piece bytes at a time.
class Pieces : public std::streambuf {
public:
    Pieces(const std::string& text, std::size_t piece) : m_text(text), m_nPiece(piece) {}

protected:
    int_type underflow() override
    {
        if (m_nPos >= m_text.size()) return traits_type::eof();
        const std::size_t n = m_text.size() - m_nPos < m_nPiece ? m_text.size() - m_nPos : m_nPiece;
        char* p = &m_text[m_nPos];
        setg(p, p, p + n);
        m_nPos += n;
        return traits_type::to_int_type(*p);
    }

private:
    std::string m_text;
    std::size_t m_nPiece;
    std::size_t m_nPos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Pieces buffer(text, piece);
    std::istream in(&buffer);
    CJsonScanner scanner(in);
    const std::string body = text.rfind("\xef\xbb\xbf", 0) == 0 ? text.substr(3) : text;
    std::string joined;
    long long line = 1, column = 1;
    for (std::size_t tokens = 0;; ++tokens) {
        if (tokens > body.size() + 1) Fail("more tokens than bytes", std::to_string(tokens));
        const CJsonScanner::Kind kind = scanner.Next();
        if (scanner.GetLine() < line || (scanner.GetLine() == line && scanner.GetColumn() < column))
            Fail("a place before the last", scanner.Where());
        line = scanner.GetLine();
        column = scanner.GetColumn();
        if (kind == CJsonScanner::kindError) {
            const std::string& error = scanner.GetError();
            if (error.empty()) Fail("a fault without a message", scanner.Where());
            for (const char c : error)
                if (static_cast<unsigned char>(c) < 0x20) Fail("a message with a control byte", error);
            if (body.compare(0, joined.size(), joined) != 0) Fail("the tokens are not the input", joined);
            if (scanner.Next() != CJsonScanner::kindError) Fail("a fault that does not stay", error);
            return 0;
        }
        joined += scanner.GetSpace();
        joined += scanner.GetText();
        if (kind == CJsonScanner::kindEnd) break;
        if (scanner.GetText().empty()) Fail("a token without text", scanner.Where());
        if (kind == CJsonScanner::kindString) (void)scanner.GetString();
        (void)scanner.Shown();
    }
    if (joined != body) Fail("the tokens are not the input", joined);
    return 0;
}
