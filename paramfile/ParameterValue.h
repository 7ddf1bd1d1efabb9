// SPDX-License-Identifier: MIT
// The numbers of the parameter file: the rule every reader of the library applies to
// them, and the reason for a value that breaks it, for a message.
//
// A value is a number when its whole text is one number (geoconv::ScanValueNumber):
// sign, digits, point, exponent, also hexadecimal and "inf"/"infinity" (the 1/f of a
// sphere), white space around it allowed: "6378137", " +6.378137e6 ", "0x615299".
// "6,378,137", "6378 137", "298.257 (1980)", a NUL byte inside, "nan" and "abc" are no
// number. The values of a datum line ([OldToNew] "type:from->to=values") are up to
// seven such numbers separated by blanks (geoconv::ScanValueNumbers), its type the
// whole decimal number before the ":".
//
// The readers that return values to their callers keep their results and return
// paths and give a value that is no number as NaN: CEllipsoid::Initial(file, name)
// then reports no usable shape (0), CEllipsoidItem::ReadIni stores NaN and counts the
// key as delivered, CConversionParameter::Initial finds the line (1) with all seven
// values NaN, which converts every point to NaN, and CEllipsoidFile::Read lists such
// entries with NaN and records the first (CEllipsoidFile::NumberFault). An empty value
// keeps what it always meant (a key that delivers nothing; an empty "1/f" of an
// ellipsoid reads as 0). This class says which value was no number, for a caller that
// refuses it before converting with it. Each function returns the empty text when all
// is well, else the reason as a sentence without a final full stop, e.g.
//   section [China-1980] of parameter file 'my.ini': the value of 'a' is '6,378,137',
//   which is no number (one number alone, blanks around it allowed)
// with the text's control bytes and backslashes escaped (\x00, \\) and a text longer
// than 60 characters cut there ("..."). fileName names the file as the message names
// it ("parameter file 'my.ini'").
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <string_view>

namespace NProjectionParameterFile {

class GEOCONV_API CParameterValue {
public:
    // What a value must be.
    enum Kind {
        number,  // one number ("a", "1/f")
        values,  // up to seven numbers (a datum line)
        type,    // a whole number (a datum line's type)
    };

    // "a" and "1/f" of the section name of file, as CEllipsoid::Initial(file, name)
    // and CEllipsoidItem::ReadIni read them; an absent or empty value is no fault here.
    static CString Ellipsoid(const CString& file, const CString& name, const CString& fileName);

    // The [OldToNew] line "type:from->to" of file, as CConversionParameter::Initial(type,
    // file, from, to) reads it; a missing line is no fault here.
    static CString Conversion(const CString& file, int type, const CString& from, const CString& to,
                              const CString& fileName);

    // The line CConversionParameter::Initial(file, from, to) takes: the first of the
    // types 1 to 6 that the file holds.
    static CString Conversion(const CString& file, const CString& from, const CString& to, const CString& fileName);

    // The reason for text, the value of key in section, which is no kind.
    static CString Reason(std::string_view section, std::string_view key, std::string_view text, Kind kind,
                          const CString& fileName);

    // The text as every message quotes it (control bytes and bytes of no UTF-8 character
    // as \xHH), cut after 60 characters.
    static CString Shown(std::string_view text);
};

}  // namespace NProjectionParameterFile
