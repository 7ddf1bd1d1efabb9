// The parameter file in memory: the ordered lists of ellipsoid and conversion entries,
// read from and written to a file, and searched by axes or by name.
//
// Layout of the file:
//   [ellipsoid]          one ellipsoid name a line, in list order
//   [<name>]             per ellipsoid: a=, 1/f=, date=, append=
//   [OldToNew]           one conversion a line: type:from->to=values
#pragma once

#include <geoconv/paramfile/ConversionItem.h>
#include <geoconv/paramfile/EllipsoidItem.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/List.h>
#include <geoconv/platform/String.h>

namespace NProjectionParameterFile {

class GEOCONV_API CEllipsoidFile {
public:
    CList<CEllipsoidItem, CEllipsoidItem> m_listEllipsoid;
    CList<CConversionItem, CConversionItem> m_listConversion;

    CEllipsoidFile();
    ~CEllipsoidFile();

    // Empties both lists and fills them from path; 1 when the list section gave a name.
    // A path that names no regular file (a FIFO, a device, a directory) is not opened: 0.
    int Read(const char* path);
    // Writes the whole file from the lists, replacing what path held
    // (platform/FileReplacement.h): the file is built in memory and put in place whole,
    // so a failed write leaves the old file as it was; a link stays a link.
    // 1 when the new file is in place, 0 when it could not be written whole.
    int Write(const char* path);

    // Lookups on m_listEllipsoid.
    CString Find(double a, double b, CString filter);
    POSITION FindFlat(double a, double inverseFlattening, CString filter);
    CEllipsoidItem FindSimilarAt(const char* name);
    POSITION FindEquation(const char* name);
    CEllipsoidItem& GetEllipsoidAt(POSITION position);

protected:
    int WriteEllipsoid(const char* path);          // creates the file, writes the list section
    void WriteConversionItem(const char* path);    // appends the conversion section
};

}  // namespace NProjectionParameterFile
