// SPDX-License-Identifier: MIT
// The parameter file in memory: reading it into the two lists, writing it back, and
// the lookups on the ellipsoid list.
#include <geoconv/paramfile/EllipsoidFile.h>

#include "ini/detail/ProfileCache.h"
#include "ini/detail/ProfileText.h"
#include "paramfile/detail/EllipsoidSection.h"
#include "system/detail/FileKind.h"
#include <geoconv/ini/PrivateProfile.h>
#include <geoconv/paramfile/ParameterValue.h>
#include <geoconv/platform/File.h>
#include <geoconv/platform/StdioFile.h>
#include <geoconv/system/FileLock.h>
#include <geoconv/system/FileReplacement.h>
#include <geoconv/textutil/NumberScan.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace NProjectionParameterFile {
namespace {

constexpr const char* kListSection = "ellipsoid";
constexpr const char* kListHeader = "[ellipsoid]\n";
constexpr const char* kConversionHeader = "[OldToNew]\n";
constexpr const char* kConversionHeaderUpper = "[OLDTONEW]";
constexpr const char* kConversionSection = "OldToNew";
constexpr DWORD kListBuffer = 32000;  // the least room for the list section
constexpr int kConversionValues = 7;

// Room for the whole list section of path: each delivered line and its terminator
// take no more than the line and its line end in the file, so the file's size and
// two terminators always suffice.
DWORD ListBufferSize(const char* path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size + 2 <= kListBuffer) return kListBuffer;
    if (size + 2 > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    return static_cast<DWORD>(size + 2);
}

// A value of the file that is no number: where it is and what it should be.
struct NumberFaultAt {
    bool found = false;
    std::string section, key, text;
    CParameterValue::Kind kind = CParameterValue::number;

    void Note(std::string_view inSection, std::string_view atKey, std::string_view value, CParameterValue::Kind what)
    {
        if (found) return;
        found = true;
        section = inSection;
        key = atKey;
        text = value;
        kind = what;
    }
};

// One line of the conversion section, "type:from->to=values", into item (which the
// caller has reset). The text is used as it is: no blanks trimmed, letter case kept.
// False when the ":", the "->" after it or the "=" after that is missing or opens
// its text. A type that is no whole number or values that are no list of up to seven
// numbers give all seven values NaN and are noted in fault.
bool ParseConversionLine(const std::string& line, CConversionItem& item, NumberFaultAt& fault)
{
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string afterType = line.substr(colon + 1);

    const auto arrow = afterType.find("->");
    if (arrow == std::string::npos || arrow == 0) return false;
    const std::string afterFrom = afterType.substr(arrow + 2);

    const auto equals = afterFrom.find('=');
    if (equals == std::string::npos || equals == 0) return false;

    const std::string_view typeText = std::string_view(line).substr(0, colon);
    const std::string_view key = std::string_view(line).substr(0, colon + 1 + arrow + 2 + equals);
    const std::string_view valuesText = std::string_view(afterFrom).substr(equals + 1);
    item.m_nType = geoconv::AtoL(typeText);
    item.m_strFrom = CString(afterType.substr(0, arrow));
    item.m_strTo = CString(afterFrom.substr(0, equals));
    // Up to seven numbers separated by blanks; those not given stay 0.
    std::int32_t type = 0;
    if (!geoconv::ScanWholeInt32(geoconv::TrimSpace(typeText), type)) {
        fault.Note(kConversionSection, key, typeText, CParameterValue::type);
    } else if (geoconv::ScanValueNumbers(valuesText, item.m_dParameter, kConversionValues) >= 0) {
        return true;
    } else {
        fault.Note(kConversionSection, key, valuesText, CParameterValue::values);
    }
    for (double& value : item.m_dParameter) value = std::numeric_limits<double>::quiet_NaN();
    return true;
}

// The text pass over the conversion section: from the line "[OldToNew]" (any letter
// case, alone on its line) to the end of the file, an empty line or a line opening
// with "[". False when the file cannot be opened.
bool ReadConversionSection(const char* path, CList<CConversionItem, CConversionItem>& list, NumberFaultAt& fault)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText)) return false;
    try {
        CString line;
        bool inSection = false;
        while (file.ReadString(line)) {
            if (!inSection) {
                CString upper = line;
                if (upper.MakeUpper() == kConversionHeaderUpper) inSection = true;
                continue;
            }
            if (line.IsEmpty() || line.GetAt(0) == '[') break;
            CConversionItem item;
            if (ParseConversionLine(line.str(), item, fault)) list.AddTail(item);
        }
    } catch (const CFileException&) {
        // A read error ends the pass with the lines read so far.
    }
    try {
        file.Close();
    } catch (const CFileException&) {}
    return true;
}

// The conversion section as the file holds it: an empty line, the header, one line
// per item, an empty line. Nothing at all for an empty list.
std::string ConversionSectionText(CList<CConversionItem, CConversionItem>& list)
{
    std::string text;
    if (list.IsEmpty()) return text;
    text += "\n";
    text += kConversionHeader;
    CString line;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CConversionItem& item = list.GetNext(pos);
        line.Format("%ld:%s->%s=%s\n", static_cast<long>(item.m_nType), item.m_strFrom.GetString(),
                    item.m_strTo.GetString(), item.GetParameter().GetString());
        text += line.str();
    }
    text += "\n";
    return text;
}

// The conversion section appended to path. False when the file cannot be opened or a
// write fails.
bool AppendConversionSection(const char* path, CList<CConversionItem, CConversionItem>& list)
{
    if (list.IsEmpty()) return true;
    const std::string text = ConversionSectionText(list);
    CStdioFile file;
    if (!file.Open(path, CFile::modeWrite | CFile::modeNoTruncate | CFile::typeText)) return false;
    try {
        file.WriteString(text.c_str());
        file.Close();
    } catch (const CFileException&) {
        try {
            file.Close();
        } catch (const CFileException&) {}
        return false;
    }
    return true;
}

// The version of a file: identity, size, modification and status-change times; any
// write to the file changes it (a rename the identity, any other write the status-change
// time, which no tool sets back). A missing file has the version "missing".
struct FileVersion {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};

    static FileVersion Of(const char* path)
    {
        FileVersion version;
        struct stat st {};
        if (::stat(path, &st) != 0) return version;
        version.exists = true;
        version.device = st.st_dev;
        version.inode = st.st_ino;
        version.size = st.st_size;
        version.mtime = st.st_mtim;
        version.ctime = st.st_ctim;
        return version;
    }
    bool operator==(const FileVersion& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec
               && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

std::string Folded(const CString& text)
{
    std::string folded = text.str();
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Numbers are the same when they are the same double (any NaN is the same as any other).
bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The entries are matched as the INI reader finds them: an ellipsoid by its section
// name, a conversion by its key "type:from->to", both without regard to letter case.
std::string MergeKey(const CEllipsoidItem& item) { return Folded(item.m_strName); }
std::string MergeKey(const CConversionItem& item)
{
    return std::to_string(item.m_nType) + ":" + Folded(item.m_strFrom) + "->" + Folded(item.m_strTo);
}

bool SameEntry(const CEllipsoidItem& a, const CEllipsoidItem& b)
{
    return a.m_strName == b.m_strName && SameNumber(a.m_dA, b.m_dA) && SameNumber(a.m_dF, b.m_dF)
           && a.m_strDate == b.m_strDate && a.m_strAppend == b.m_strAppend;
}
bool SameEntry(const CConversionItem& a, const CConversionItem& b)
{
    if (a.m_nType != b.m_nType || a.m_strFrom != b.m_strFrom || a.m_strTo != b.m_strTo || a.m_strExtra1 != b.m_strExtra1
        || a.m_strExtra2 != b.m_strExtra2)
        return false;
    for (int i = 0; i < kConversionValues; ++i)
        if (!SameNumber(a.m_dParameter[i], b.m_dParameter[i])) return false;
    return true;
}

// The entry of each key as a writer of the list leaves it: its last occurrence.
template <class Item, class Walk>
std::unordered_map<std::string, const Item*> LastByKey(Walk walk)
{
    std::unordered_map<std::string, const Item*> byKey;
    walk([&](const Item& item) { byKey[MergeKey(item)] = &item; });
    return byKey;
}

// The list to write: ours (as the object's list has it) merged with theirs (the file as
// another writer left it) over base (the file as ours was read), by the rules in the
// header of this class.
template <class Item>
void MergeList(const std::vector<Item>& base, const CList<Item, Item>& ours, const CList<Item, Item>& theirs,
               CList<Item, Item>& merged)
{
    const auto baseByKey = LastByKey<Item>([&](auto add) {
        for (const Item& item : base) add(item);
    });
    const auto oursByKey = LastByKey<Item>([&](auto add) {
        for (POSITION pos = ours.GetHeadPosition(); pos;) add(ours.GetNext(pos));
    });
    const auto theirsByKey = LastByKey<Item>([&](auto add) {
        for (POSITION pos = theirs.GetHeadPosition(); pos;) add(theirs.GetNext(pos));
    });
    for (POSITION pos = ours.GetHeadPosition(); pos;) {
        const Item& item = ours.GetNext(pos);
        const std::string key = MergeKey(item);
        const auto read = baseByKey.find(key);
        if (read == baseByKey.end() || !SameEntry(*read->second, *oursByKey.at(key))) {
            merged.AddTail(item);  // added or changed here
            continue;
        }
        const auto other = theirsByKey.find(key);
        if (other != theirsByKey.end()) merged.AddTail(*other->second);  // as the other writer left it
    }
    for (POSITION pos = theirs.GetHeadPosition(); pos;) {
        const Item& item = theirs.GetNext(pos);
        const std::string key = MergeKey(item);
        if (!baseByKey.count(key) && !oursByKey.count(key)) merged.AddTail(item);  // added there
    }
}

template <class Item>
std::vector<Item> CopyOf(const CList<Item, Item>& list)
{
    std::vector<Item> copy;
    copy.reserve(static_cast<std::size_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;) copy.push_back(list.GetNext(pos));
    return copy;
}

// The key and text of the ellipsoid's "a" or "1/f" that ReadIni read as NaN.
void NoteEllipsoidFault(const char* path, const CString& name, NumberFaultAt& fault)
{
    for (const char* key : {"a", "1/f"}) {
        const std::string text = geoconv::GetProfileString(name, key, "", path);
        double value = 0;
        if (!text.empty() && !geoconv::ScanValueNumber(text, value)) {
            fault.Note(name.str(), key, text, CParameterValue::number);
            return;
        }
    }
}

}  // namespace

// What Read found: the path, the file's version and the entries, the common ground of
// the lists and the file for a later Write.
struct CEllipsoidFile::ReadState {
    std::string path;
    FileVersion version;
    std::vector<CEllipsoidItem> ellipsoids;
    std::vector<CConversionItem> conversions;
    NumberFaultAt fault;  // the first value that is no number
};

CEllipsoidFile::CEllipsoidFile() = default;
CEllipsoidFile::~CEllipsoidFile() = default;

int CEllipsoidFile::Read(const char* path)
{
    m_pReadState.reset();
    m_listEllipsoid.RemoveAll();
    m_listConversion.RemoveAll();
    // A FIFO or device is no parameter file: it is not opened (/dev/zero would be one
    // endless line, a FIFO would wait for a writer).
    if (!path || geoconv::detail::IsPresentButNotRegular(path)) return 0;
    // One version of the file for both passes: no writer changes it meanwhile.
    const CFileLock lock(path, CFileLock::shared);
    auto state = std::make_unique<ReadState>();
    const int result = ReadLists(path, state.get()) > 0 ? 1 : 0;
    m_pReadState = std::move(state);
    m_pReadState->path = path;
    m_pReadState->version = FileVersion::Of(path);
    m_pReadState->ellipsoids = CopyOf(m_listEllipsoid);
    m_pReadState->conversions = CopyOf(m_listConversion);
    return result;
}

// As Read, without the lock and the record; -1 when the file cannot be opened.
int CEllipsoidFile::ReadLists(const char* path, ReadState* state)
{
    NumberFaultAt ignored;
    NumberFaultAt& fault = state ? state->fault : ignored;
    if (geoconv::detail::IsPresentButNotRegular(path)) return -1;
    NumberFaultAt conversionFault;  // the ellipsoids come first in a message
    if (!ReadConversionSection(path, m_listConversion, conversionFault)) return -1;

    // The list section: one name a line, each the name of the ellipsoid's own section.
    std::vector<char> buffer(ListBufferSize(path));
    const DWORD copied =
        GetPrivateProfileSectionA(kListSection, buffer.data(), static_cast<DWORD>(buffer.size()), path);
    const std::size_t end = copied < buffer.size() ? copied : buffer.size();
    std::size_t first = 0;
    while (first < end && buffer[first] != '\0') {
        std::size_t last = first;
        while (last < end && buffer[last] != '\0') ++last;
        CEllipsoidItem item;
        item.ReadIni(CString(buffer.data() + first, static_cast<int>(last - first)), path);
        if (!fault.found && (std::isnan(item.m_dA) || std::isnan(item.m_dF)))
            NoteEllipsoidFault(path, item.m_strName, fault);
        m_listEllipsoid.AddTail(item);
        first = last + 1;
    }
    if (conversionFault.found && !fault.found) fault = conversionFault;
    return copied == 0 ? 0 : 1;
}

CString CEllipsoidFile::NumberFault(const CString& fileName) const
{
    if (!m_pReadState || !m_pReadState->fault.found) return CString();
    const NumberFaultAt& fault = m_pReadState->fault;
    return CParameterValue::Reason(fault.section, fault.key, fault.text, fault.kind, fileName);
}

int CEllipsoidFile::Write(const char* path)
{
    if (!path) return 0;
    const CFileLock lock(path, CFileLock::exclusive);
    const FileVersion now = FileVersion::Of(path);
    if (!m_pReadState || m_pReadState->path != path || m_pReadState->version == now || !now.exists)
        return WriteLists(path);
    // Changed by another writer since Read: its changes are merged into the lists written
    // (a file that is gone, or cannot be read, has nothing to merge).
    CEllipsoidFile theirs;
    if (theirs.ReadLists(path) < 0) return WriteLists(path);
    CEllipsoidFile merged;
    MergeList(m_pReadState->ellipsoids, m_listEllipsoid, theirs.m_listEllipsoid, merged.m_listEllipsoid);
    MergeList(m_pReadState->conversions, m_listConversion, theirs.m_listConversion, merged.m_listConversion);
    return merged.WriteLists(path);
}

int CEllipsoidFile::WriteLists(const char* path)
{
    // The whole file in memory first: the list section, each ellipsoid's section set
    // as the INI writer sets it, the conversion section.
    std::string list = kListHeader;
    for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
        list += m_listEllipsoid.GetNext(pos).m_strName.GetString();
        list += "\n";
    }
    list += "\n";
    geoconv::detail::ProfileText text(std::move(list));
    for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
        if (!SetEllipsoidSection(m_listEllipsoid.GetNext(pos), text)) return 0;
    }
    const std::string whole = text.Text() + ConversionSectionText(m_listConversion);

    CFileReplacement replacement;
    if (!replacement.Open(path) || !replacement.Write(whole.data(), whole.size()) || !replacement.Commit()) return 0;
    geoconv::detail::ProfileCache::Instance().NoteWritten(path);
    return 1;
}

int CEllipsoidFile::WriteEllipsoid(const char* path)
{
    CStdioFile file;
    if (!path || !file.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::typeText)) return 0;
    try {
        file.WriteString(kListHeader);
        for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
            const CEllipsoidItem& item = m_listEllipsoid.GetNext(pos);
            file.WriteString(item.m_strName);
            file.WriteString("\n");
        }
        file.WriteString("\n");
        file.Close();
    } catch (const CFileException&) {
        try {
            file.Close();
        } catch (const CFileException&) {}
        return 0;
    }
    return 1;
}

void CEllipsoidFile::WriteConversionItem(const char* path)
{
    if (path) AppendConversionSection(path, m_listConversion);
}

// Lookups ---------------------------------------------------------------------------

CString CEllipsoidFile::Find(double a, double b, CString filter)
{
    const POSITION pos = FindFlat(a, CEllipsoidItem::GetF(a, b), filter);
    return pos ? m_listEllipsoid.GetAt(pos).m_strName : CString();
}

// The entry at least as close as the best so far in both a and 1/f; ties go to the
// later entry. An entry whose name does not contain a non-empty filter is passed over.
POSITION CEllipsoidFile::FindFlat(double a, double inverseFlattening, CString filter)
{
    double bestA = 1e20;
    double bestF = 1e20;
    POSITION result = nullptr;
    for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const CEllipsoidItem& item = m_listEllipsoid.GetNext(pos);
        if (!filter.IsEmpty() && item.m_strName.str().find(filter.str()) == std::string::npos) continue;
        const double dA = std::fabs(item.m_dA - a);
        const double dF = std::fabs(item.m_dF - inverseFlattening);
        if (dA <= bestA && dF <= bestF) {
            result = here;
            bestA = dA;
            bestF = dF;
        }
    }
    return result;
}

// Grades: a name equal without regard to case returns at once; else the first name
// that begins with the text (case respected); else the first that contains it later.
CEllipsoidItem CEllipsoidFile::FindSimilarAt(const char* name)
{
    enum class Grade { none, inner, start };
    const std::string wanted = name ? name : "";
    CEllipsoidItem result;
    Grade grade = Grade::none;
    for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
        const CEllipsoidItem& item = m_listEllipsoid.GetNext(pos);
        if (item.m_strName.CompareNoCase(wanted.c_str()) == 0) {
            result = item;
            return result;
        }
        const auto at = item.m_strName.str().find(wanted);
        if (at == 0 && grade != Grade::start) {
            result = item;
            grade = Grade::start;
        } else if (at != std::string::npos && at != 0 && grade == Grade::none) {
            result = item;
            grade = Grade::inner;
        }
    }
    return result;
}

POSITION CEllipsoidFile::FindEquation(const char* name)
{
    const char* wanted = name ? name : "";
    for (POSITION pos = m_listEllipsoid.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (m_listEllipsoid.GetNext(pos).m_strName.CompareNoCase(wanted) == 0) return here;
    }
    return nullptr;
}

CEllipsoidItem& CEllipsoidFile::GetEllipsoidAt(POSITION position) { return m_listEllipsoid.GetAt(position); }

}  // namespace NProjectionParameterFile
