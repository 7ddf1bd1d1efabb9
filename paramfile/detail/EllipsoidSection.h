// The four keys of one ellipsoid's section, written with the INI writer and the
// results examined: what CEllipsoidItem::WriteIni writes, for the parameter file's
// writer, which must know that a file is complete before it puts it in place.
// Internal to the library.
#pragma once

#include <geoconv/paramfile/EllipsoidItem.h>

namespace NProjectionParameterFile {

// Writes "a", "1/f", "date" and "append" of item to the section item.m_strName of
// path, in this order; true when all four writes succeeded.
bool WriteEllipsoidSection(const CEllipsoidItem& item, const char* path);

}  // namespace NProjectionParameterFile
