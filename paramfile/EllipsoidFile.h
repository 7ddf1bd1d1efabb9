// SPDX-License-Identifier: MIT
// The parameter file in memory: the ordered lists of ellipsoid and conversion entries,
// read from and written to a file, and searched by axes or by name.
//
// Layout of the file:
//   [ellipsoid]          one ellipsoid name a line, in list order
//   [<name>]             per ellipsoid: a=, 1/f=, date=, append=
//   [OldToNew]           one conversion a line: type:from->to=values
//
// Several writers of one file (processes or threads, each with its own object): Read
// takes the file's shared lock and Write its exclusive lock (<geoconv/system/FileLock.h>), so
// each sees and writes one whole version. Between an object's Read and its Write of the
// same path another writer may have changed the file; Write then reads it again under
// its lock and writes the lists merged with that change, entry by entry (an ellipsoid
// by its name, a conversion by its type and names, letter case aside):
// - an entry this object changed, added or removed since its Read is written as the
//   lists have it (removed: not written), whatever the other writer did to it;
// - an entry this object left as it was read takes the other writer's version (its
//   change, or its removal);
// - an entry the other writer added is kept, after this object's entries.
// So no writer's entries are lost, and the same entry changed by both ends as the later
// Write has it. Write without a Read of that path, with the file unchanged since, or
// with the file gone or unreadable, writes the lists as they are. The lists themselves are not changed by Write.
#pragma once

#include <geoconv/paramfile/ConversionItem.h>
#include <geoconv/paramfile/EllipsoidItem.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/List.h>
#include <geoconv/platform/String.h>

#include <memory>

namespace NProjectionParameterFile {

class GEOCONV_API CEllipsoidFile {
public:
    CList<CEllipsoidItem, CEllipsoidItem> m_listEllipsoid;
    CList<CConversionItem, CConversionItem> m_listConversion;

    CEllipsoidFile();
    ~CEllipsoidFile();

    // Empties both lists and fills them from path; 1 when the list section gave a name.
    // A path that names no regular file (a FIFO, a device, a directory) is not opened: 0.
    // A number that is no number by the parameter file's rule (<geoconv/paramfile/ParameterValue.h>)
    // is listed as NaN: an ellipsoid's "a" or "1/f", all seven values of a conversion
    // line whose values text or type is no such number (its type then as atol reads it).
    int Read(const char* path);
    // The first value the last Read listed as NaN because its text is no number, as
    // CParameterValue's reason naming the file fileName; empty when there was none.
    CString NumberFault(const CString& fileName) const;
    // Writes the whole file from the lists, replacing what path held
    // (system/FileReplacement.h): the file is built in memory and put in place whole,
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
    int WriteEllipsoid(const char* path);        // creates the file, writes the list section
    void WriteConversionItem(const char* path);  // appends the conversion section

private:
    struct ReadState;  // what the last Read found, for Write's merge
    // Read without the lock and the record; the first value that is no number into
    // state, when given.
    int ReadLists(const char* path, ReadState* state = nullptr);
    int WriteLists(const char* path);  // the whole file from the lists, put in place
    std::unique_ptr<ReadState> m_pReadState;
};

}  // namespace NProjectionParameterFile
