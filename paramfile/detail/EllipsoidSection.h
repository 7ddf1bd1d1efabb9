// SPDX-License-Identifier: MIT
// The four keys of one ellipsoid's section, written with the INI writer and the
// results examined: what CEllipsoidItem::WriteIni writes, and the same in memory for
// the parameter file's writer, which builds the whole file before it puts it in place.
// Internal to the library.
#pragma once

#include "ini/detail/ProfileText.h"
#include <geoconv/paramfile/EllipsoidItem.h>

namespace NProjectionParameterFile {

// Writes "a", "1/f", "date" and "append" of item to the section item.m_strName of
// path, in this order; true when all four writes succeeded.
bool WriteEllipsoidSection(const CEllipsoidItem& item, const char* path);

// The same four keys set in an INI text in memory, as the INI writer sets them in a
// file; true when all four were accepted.
bool SetEllipsoidSection(const CEllipsoidItem& item, geoconv::detail::ProfileText& text);

}  // namespace NProjectionParameterFile
