// SPDX-License-Identifier: MIT
// CString: the host's 8-bit text string, a copyable value type over std::string.
// Only what the library and its hosts call on it is here; indices are byte offsets,
// letter case is ASCII letter case, and no operation depends on the process locale.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstdarg>
#include <string>
#include <string_view>

class GEOCONV_API CString {
public:
    CString() = default;
    CString(const char* text);              // null reads as the empty text
    CString(const char* text, int length);  // the first length bytes (clamped at 0)
    CString(std::string text) : m_str(std::move(text)) {}
    CString(std::string_view text) : m_str(text) {}
    CString(char ch, int repeat = 1);

    // Access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    char GetAt(int index) const;  // 0 outside the text
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }

    // Comparison: <0, 0, >0 as strcmp; the NoCase form folds ASCII letters only.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    // Case
    CString& MakeUpper();
    CString& MakeLower();

    // Search: the byte offset of the first match at or after start, else -1.
    int Find(const char* sub, int start = 0) const;
    int Find(char ch, int start = 0) const;

    // Parts (counts and positions are clamped to the text)
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Replace every occurrence of old (non-empty) by replacement; returns the count.
    int Replace(const char* old, const char* replacement);

    // printf-style formatting (use it for integers and texts: the library prints its
    // numbers with dfFloatToString, which does not depend on the locale).
    void Format(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void FormatV(const char* format, va_list args);

    CString& operator=(const char* text);
    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text);
    CString& operator+=(char ch)
    {
        m_str += ch;
        return *this;
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const char* b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

private:
    std::string m_str;
};
