// SPDX-License-Identifier: MIT
// CJsonScanner: the tokens of a JSON text (RFC 8259) read from a stream through a
// buffer of bounded size, each with its text exactly as written and the white space
// before it, so that a reader can copy what it does not change byte for byte. The
// scanner checks each token's own grammar (strings: escapes, no control characters;
// numbers: JSON's form; the literals true, false, null); the order of the tokens is
// the reader's to check. Places are lines and columns from 1, columns counted in
// characters (UTF-8 sequences count once). A string, a number or a run of white space
// longer than kMaxTokenBytes is refused, so memory stays bounded whatever the input.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class GEOCONV_API CJsonScanner {
public:
    enum Kind {
        kindEnd,  // the end of the input (white space before it in GetSpace)
        kindBeginObject,
        kindEndObject,
        kindBeginArray,
        kindEndArray,
        kindColon,
        kindComma,
        kindString,
        kindNumber,
        kindTrue,
        kindFalse,
        kindNull,
        kindError  // GetError says what; the scanner stays there
    };

    // The longest token text or run of white space: 16 MiB.
    static constexpr std::size_t kMaxTokenBytes = std::size_t{16} << 20;
    // Bytes read from the stream at a time.
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

    explicit CJsonScanner(std::istream& in);
    CJsonScanner(const CJsonScanner&) = delete;
    CJsonScanner& operator=(const CJsonScanner&) = delete;

    // Reads the next token and returns its kind. A byte order mark at the very start
    // is skipped.
    Kind Next();

    Kind GetKind() const { return m_kind; }
    // The white space before the token, as written.
    const std::string& GetSpace() const { return m_space; }
    // The token as written (a string with its quotes and escapes).
    const std::string& GetText() const { return m_text; }
    // The value of a string token, its escapes resolved (UTF-8).
    std::string GetString() const;
    // Where the token starts (kindError: where the fault is).
    long long GetLine() const { return m_nLine; }
    long long GetColumn() const { return m_nColumn; }
    // "line L, column C" of the token.
    std::string Where() const;
    // What is wrong at a kindError token ("a control character in a string").
    const std::string& GetError() const { return m_error; }
    // The stream failed while it was read (not its end).
    bool ReadFailed() const { return m_bReadFailed; }

    // A short, printable form of the token for messages: "'}'", "the string \"ab\"",
    // "the number 12", "the end of the input".
    std::string Shown() const;

private:
    int Peek();  // the next byte, -1 at the end
    void Advance();
    Kind Fail(const std::string& what);
    Kind ScanString();
    Kind ScanNumber();
    Kind ScanWord();
    bool Grow(std::size_t size);

    std::istream& m_in;
    std::vector<char> m_buffer;
    std::size_t m_nPos = 0;
    std::size_t m_nSize = 0;
    bool m_bEof = false;
    bool m_bReadFailed = false;
    bool m_bStarted = false;
    long long m_nCurLine = 1;
    long long m_nCurColumn = 1;

    Kind m_kind = kindEnd;
    std::string m_space;
    std::string m_text;
    std::string m_error;
    long long m_nLine = 1;
    long long m_nColumn = 1;
};
