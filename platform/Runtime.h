// The C runtime's path splitting and upper-casing.
#pragma once

#include <geoconv/platform/Export.h>

#include <cstddef>

// The sizes of the parts that _splitpath writes; each part is cut to fit.
constexpr std::size_t _MAX_PATH = 260;
constexpr std::size_t _MAX_DRIVE = 3;
constexpr std::size_t _MAX_DIR = 256;
constexpr std::size_t _MAX_FNAME = 256;
constexpr std::size_t _MAX_EXT = 256;

// Splits path into drive ("X:" when the path starts with a letter and a colon, else
// empty), directory (up to and including the last "\" or "/"), name and extension
// (from the last "." of the last component on). Null part pointers are skipped; each
// part is cut to the size above less one.
GEOCONV_API void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// Upper-cases the ASCII letters of text in place; returns text.
GEOCONV_API char* _strupr(char* text);
