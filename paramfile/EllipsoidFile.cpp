// The parameter file in memory: reading it into the two lists, writing it back, and
// the lookups on the ellipsoid list.
#include <geoconv/paramfile/EllipsoidFile.h>

#include "paramfile/detail/EllipsoidSection.h"
#include "platform/detail/FileKind.h"
#include "platform/detail/ProfileCache.h"
#include "platform/detail/ProfileText.h"
#include <geoconv/platform/File.h>
#include <geoconv/platform/FileReplacement.h>
#include <geoconv/platform/PrivateProfile.h>
#include <geoconv/platform/StdioFile.h>
#include <geoconv/textutil/NumberScan.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace NProjectionParameterFile {
namespace {

constexpr const char* kListSection = "ellipsoid";
constexpr const char* kListHeader = "[ellipsoid]\n";
constexpr const char* kConversionHeader = "[OldToNew]\n";
constexpr const char* kConversionHeaderUpper = "[OLDTONEW]";
constexpr DWORD kListBuffer = 32000;               // the least room for the list section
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

// One line of the conversion section, "type:from->to=values", into item (which the
// caller has reset). The text is used as it is: no blanks trimmed, letter case kept.
// False when the ":", the "->" after it or the "=" after that is missing or opens
// its text.
bool ParseConversionLine(const std::string& line, CConversionItem& item)
{
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string afterType = line.substr(colon + 1);

    const auto arrow = afterType.find("->");
    if (arrow == std::string::npos || arrow == 0) return false;
    const std::string afterFrom = afterType.substr(arrow + 2);

    const auto equals = afterFrom.find('=');
    if (equals == std::string::npos || equals == 0) return false;

    item.m_nType = geoconv::AtoL(line.substr(0, colon));
    item.m_strFrom = CString(afterType.substr(0, arrow));
    item.m_strTo = CString(afterFrom.substr(0, equals));
    // "%lf%lf%lf%lf%lf%lf%lf": up to seven numbers; those after a non-number stay 0.
    geoconv::ScanDoubles(std::string_view(afterFrom).substr(equals + 1), item.m_dParameter,
                         kConversionValues);
    return true;
}

// The text pass over the conversion section: from the line "[OldToNew]" (any letter
// case, alone on its line) to the end of the file, an empty line or a line opening
// with "[". False when the file cannot be opened.
bool ReadConversionSection(const char* path, CList<CConversionItem, CConversionItem>& list)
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
            if (ParseConversionLine(line.str(), item)) list.AddTail(item);
        }
    } catch (const CFileException&) {
        // A read error ends the pass with the lines read so far.
    }
    try {
        file.Close();
    } catch (const CFileException&) {
    }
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
        } catch (const CFileException&) {
        }
        return false;
    }
    return true;
}

}  // namespace

CEllipsoidFile::CEllipsoidFile() = default;
CEllipsoidFile::~CEllipsoidFile() = default;

int CEllipsoidFile::Read(const char* path)
{
    m_listEllipsoid.RemoveAll();
    m_listConversion.RemoveAll();
    // A FIFO or device is no parameter file: it is not opened (/dev/zero would be one
    // endless line, a FIFO would wait for a writer).
    if (!path || geoconv::detail::IsPresentButNotRegular(path)) return 0;
    if (!ReadConversionSection(path, m_listConversion)) return 0;

    // The list section: one name a line, each the name of the ellipsoid's own section.
    std::vector<char> buffer(ListBufferSize(path));
    const DWORD copied = GetPrivateProfileSectionA(kListSection, buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), path);
    if (copied == 0) return 0;
    const std::size_t end = copied < buffer.size() ? copied : buffer.size();
    std::size_t first = 0;
    while (first < end && buffer[first] != '\0') {
        std::size_t last = first;
        while (last < end && buffer[last] != '\0') ++last;
        CEllipsoidItem item;
        item.ReadIni(CString(buffer.data() + first, static_cast<int>(last - first)), path);
        m_listEllipsoid.AddTail(item);
        first = last + 1;
    }
    return 1;
}

int CEllipsoidFile::Write(const char* path)
{
    if (!path) return 0;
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
    if (!replacement.Open(path) || !replacement.Write(whole.data(), whole.size()) || !replacement.Commit())
        return 0;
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
        } catch (const CFileException&) {
        }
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

CEllipsoidItem& CEllipsoidFile::GetEllipsoidAt(POSITION position)
{
    return m_listEllipsoid.GetAt(position);
}

}  // namespace NProjectionParameterFile
