// SPDX-License-Identifier: MIT
// The C runtime's path splitting and upper-casing, and the library's one path splitter
// and ASCII letter-case helpers beneath them (every case-blind comparison of the library
// folds ASCII letters only, whatever the locale).
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>
#include <string_view>

namespace geoconv {

constexpr bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char AsciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The four parts of a path, each whole (views into path): drive ("X:" when the path
// starts with a letter and a colon, else empty), directory (up to and including the last
// "\" or "/"), name, and extension (from the last "." of the last component on).
struct PathParts {
    std::string_view drive, dir, name, ext;
};
GEOCONV_API PathParts SplitPath(std::string_view path) noexcept;

}  // namespace geoconv

// The sizes of the parts that _splitpath writes; each part is cut to fit.
constexpr std::size_t _MAX_PATH = 260;
constexpr std::size_t _MAX_DRIVE = 3;
constexpr std::size_t _MAX_DIR = 256;
constexpr std::size_t _MAX_FNAME = 256;
constexpr std::size_t _MAX_EXT = 256;

// Splits path as geoconv::SplitPath does into drive, directory, name and extension.
// Null part pointers are skipped; each part is cut to the size above less one.
GEOCONV_API void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// Upper-cases the ASCII letters of text in place; returns text.
GEOCONV_API char* _strupr(char* text);
