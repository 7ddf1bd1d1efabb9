// SPDX-License-Identifier: MIT
#include <geoconv/platform/String.h>

#include <geoconv/platform/Runtime.h>

#include <cstdio>
#include <cstring>

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CString::CString(const char* text) : m_str(text ? text : "") {}

CString::CString(const char* text, int length)
{
    if (text && length > 0) m_str.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0) m_str.assign(static_cast<std::size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_str[static_cast<std::size_t>(index)] : '\0';
}

int CString::Compare(const char* other) const
{
    const int r = std::strcmp(m_str.c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const
{
    const char* a = m_str.c_str();
    const char* b = other ? other : "";
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(geoconv::AsciiLower(*a));
        const auto cb = static_cast<unsigned char>(geoconv::AsciiLower(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString& CString::MakeUpper()
{
    for (char& c : m_str) c = geoconv::AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str) c = geoconv::AsciiLower(c);
    return *this;
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength()) return -1;
    const auto at = m_str.find(sub, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength()) return -1;
    const auto at = m_str.find(ch, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    return CString(m_str.substr(0, static_cast<std::size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const
{
    return CString(m_str.substr(static_cast<std::size_t>(Clamp(first, 0, GetLength()))));
}

CString CString::Mid(int first, int count) const
{
    const int f = Clamp(first, 0, GetLength());
    const int n = Clamp(count, 0, GetLength() - f);
    return CString(m_str.substr(static_cast<std::size_t>(f), static_cast<std::size_t>(n)));
}

CString CString::Right(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    return CString(m_str.substr(static_cast<std::size_t>(GetLength() - n)));
}

int CString::Replace(const char* old, const char* replacement)
{
    if (!old || !*old) return 0;
    const std::string from(old);
    const std::string to(replacement ? replacement : "");
    int count = 0;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const auto at = m_str.find(from, pos);
        if (at == std::string::npos) break;
        out.append(m_str, pos, at - pos);
        out += to;
        pos = at + from.size();
        ++count;
    }
    if (count > 0) {
        out.append(m_str, pos, std::string::npos);
        m_str.swap(out);
    }
    return count;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    if (!format) {
        m_str.clear();
        return;
    }
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        m_str.assign(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), format, args);
    big.resize(static_cast<std::size_t>(n));
    m_str.swap(big);
}

CString& CString::operator=(const char* text)
{
    m_str = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text) m_str += text;
    return *this;
}
