// SPDX-License-Identifier: MIT
// _geoconv: the compiled part of the Python package geoconv. It holds the conversion
// objects and calls the library; the package's Python layer (geoconv/__init__.py)
// turns user input into the arrays and paths this module takes, and files' errors
// into Python's own exceptions.
//
// What this module shares with the command-line tool is the library's session layer
// (geoconv/session/), called and not copied: the checks of an argument string and of
// the two sides, the parameter file's search (without the tool's rule of the file
// beside the program: the program here is the interpreter) and built-in default, the
// checked file report and the checked batch. The argv explanation is the library's,
// which the tool prints.
#include "CrsModule.h"
#include "DmsBindings.h"

#include <geoconv/paramfile/EllipsoidFile.h>
#include <geoconv/projection/ArgvExplanation.h>
#include <geoconv/projection/FileConversionReport.h>
#include <geoconv/projection/Projection.h>
#include <geoconv/projection/SideCheck.h>
#include <geoconv/session/CheckedBatch.h>
#include <geoconv/session/CheckedFileReport.h>
#include <geoconv/session/DiagnosticSink.h>
#include <geoconv/session/GeoJsonConversion.h>
#include <geoconv/session/ParameterFileSource.h>
#include <geoconv/session/PendingFile.h>
#include <geoconv/session/SessionError.h>
#include <geoconv/session/SessionText.h>
#include <geoconv/session/SideSetup.h>
#include <geoconv/system/TemporaryFileOwner.h>
#include <geoconv/system/WorkerPool.h>
#include <geoconv/textutil/AngleFormat.h>
#include <geoconv/textutil/MessageText.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace geoconv::python {
namespace {

using NProjectionParameterFile::CConversionItem;
using NProjectionParameterFile::CEllipsoidFile;
using NProjectionParameterFile::CEllipsoidItem;

using session::Quoted;

// How the messages name the two sides of a conversion (as the tool names them).
const CSideSetup::CNames kSideNames{"--from", "--to"};

// A failure of the session's checks as the Python exception of its kind: the caller's
// argument at fault (an argument string, a value) is a ValueError, anything else an
// OSError. text: the message (the error's own when empty).
[[noreturn]] void Raise(const CSessionError& error, const std::string& text = std::string())
{
    const std::string message = text.empty() ? std::string(error.what()) : text;
    if (error.IsArgumentFault()) throw py::value_error(message);
    PyErr_SetString(PyExc_OSError, message.c_str());
    throw py::error_already_set();
}

// A file that the library could not read or write, as Python's own OSError of the
// system's reason error (errno): FileNotFoundError, PermissionError and the others by
// errno, with the system's text, as the tool says it, and the file's role and path.
// reasonText, where given, is the tool's fuller reason (": " and the text), which
// replaces the system's text (an output named as a folder, a hard link written in place).
[[noreturn]] void RaiseFileError(int error, const std::string& what, const std::string& path,
                                 const std::string& reasonText = std::string())
{
    if (error == 0) {
        PyErr_SetString(PyExc_OSError, ("cannot access " + what + " " + Quoted(path) + reasonText).c_str());
        throw py::error_already_set();
    }
    std::string reason = reasonText.size() > 2 ? reasonText.substr(2) : std::string(std::strerror(error));
    if (error == EMSGSIZE) reason += ": a line of the stream is longer than 16 MiB";
    const py::tuple args = py::make_tuple(error, reason + " (" + what + ")", path);
    PyErr_SetObject(PyExc_OSError, args.ptr());
    throw py::error_already_set();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw CSessionError(CDiagnostic::faultData, "cannot read parameter file " + Quoted(path));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The parameter file of a conversion object: the path given, or (none given) the
// session's search (GEOCONV_PARAMETER_FILE) and built-in default, or the content of a
// pickled object, which lives in a private temporary file only while the library
// reads it.
class ParameterFileSession {
public:
    ParameterFileSession(const std::optional<std::string>& path, const std::optional<py::bytes>& content)
    {
        if (content) {
            m_builtIn = CPendingFile::WithText(std::string(*content), "geoconv-ini");
            m_source.emplace(CParameterFileSource::FromPath(m_builtIn->Path()));
        } else {
            m_source.emplace(CParameterFileSource::Resolve(path, false));
        }
    }
    const CParameterFileSource& Source() const { return *m_source; }
    // text with the private file of the content named name instead (as its object
    // names it: where a message names the file, the private file's name would be
    // gone by the time it is read); text itself for a file given or searched.
    std::string Renamed(std::string text, const std::string& name) const
    {
        if (!m_builtIn || name.empty()) return text;
        const std::string described = m_source->Describe();
        for (std::size_t at = text.find(described); at != std::string::npos;
             at = text.find(described, at + name.size()))
            text.replace(at, described.size(), name);
        return text;
    }

private:
    std::unique_ptr<CPendingFile> m_builtIn;  // declared first: outlives m_source
    std::optional<CParameterFileSource> m_source;
};

// The warnings of a session as the package gives them: a warning's text, a note's
// after "geoconv: note: ", the verbose run's information after "geoconv: "; the tuples
// that are no coordinate are summed up after the file conversion instead.
class WarningList : public CDiagnosticSink {
public:
    void Report(const CDiagnostic& diagnostic) override
    {
        switch (diagnostic.m_nKind) {
        case CDiagnostic::kindWarning: m_lines.push_back(diagnostic.m_strText); break;
        case CDiagnostic::kindNote: m_lines.push_back("geoconv: note: " + diagnostic.m_strText); break;
        case CDiagnostic::kindInfo: m_lines.push_back("geoconv: " + diagnostic.m_strText); break;
        case CDiagnostic::kindError: break;
        }
    }
    // The lines, with the private file of a pickled content named as session names it.
    template <typename Session>
    std::vector<std::string> Lines(const Session& session, const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_lines) lines.push_back(session.Renamed(line, name));
        return lines;
    }

private:
    std::vector<std::string> m_lines;
};

// The tool's argv explanation of one side: the library's (CArgvExplanation, the tool's
// argv command prints the same), its notes after it as the tool writes them without the
// tool's prefix. The parameter file at path is named fileName (as the tool names it).
std::string ExplainSide(const std::string& argv, const std::string& path, const std::string& fileName)
{
    std::string text = CArgvExplanation::Text(CString(argv), CString(path), CString(fileName)).str();
    std::istringstream notes(CArgvExplanation::Notes(CString(argv)).str());
    for (std::string line; std::getline(notes, line);) text += "note: " + line + '\n';
    return text;
}

// How an object made from pickled content names its parameter file when no file holds
// that content.
constexpr const char* kPickledContent = "the parameter file content pickled with the transformer";

// The description of the parameter file that path (None: the session's search and
// built-in default) names, as the tool describes it, when it holds exactly content;
// empty when it holds other bytes or cannot be read.
std::string DescribeOrigin(const std::optional<std::string>& path, const std::string& content)
{
    try {
        const CParameterFileSource source = CParameterFileSource::Resolve(path, false);
        std::error_code ec;
        const auto size = std::filesystem::file_size(source.Path(), ec);
        if (ec || size != content.size() || ReadWholeFile(source.Path()) != content) return std::string();
        return source.Describe();
    } catch (const CSessionError&) {
        return std::string();
    }
}

// --- the batch call ---------------------------------------------------------------

// One coordinate array as the batch call takes it: a base pointer and a stride in
// bytes between consecutive values.
using Strided = CCheckedBatch::CColumn;

// The array as base and stride: a float64 array that is writeable, aligned, and whose
// values, taken in order ('C': the last index fastest, 'F': the first), lie at one
// stride from each other, so that the arrays of one call walked in that one order pair
// their values by index. An array that no single stride walks in that order is refused
// (the package's Python layer gives such an array a buffer of its own instead).
Strided StridedOf(py::array& a, const char* name, char order)
{
    if (!py::isinstance<py::array_t<double>>(a)) throw py::type_error(std::string(name) + ": expected a float64 array");
    if (!a.writeable()) throw py::value_error(std::string(name) + ": the array is read-only");
    Strided s;
    s.base = static_cast<double*>(a.mutable_data());
    s.stride = static_cast<std::ptrdiff_t>(sizeof(double));
    if (a.size() <= 1) return s;
    const auto ndim = static_cast<std::ptrdiff_t>(a.ndim());
    bool first = true;
    std::ptrdiff_t next = 0;  // the stride the next dimension must have
    for (std::ptrdiff_t k = 0; k < ndim; ++k) {
        const std::ptrdiff_t d = order == 'F' ? k : ndim - 1 - k;
        const auto extent = static_cast<std::ptrdiff_t>(a.shape(d));
        if (extent == 1) continue;
        if (!first && a.strides(d) != next)
            throw py::value_error(std::string(name) + ": the values lie at no single stride in " + order + " order");
        if (first) s.stride = a.strides(d);
        first = false;
        next = a.strides(d) * extent;
    }
    if (s.stride == 0) throw py::value_error(std::string(name) + ": the values share memory with each other");
    if (reinterpret_cast<std::uintptr_t>(s.base) % alignof(double) != 0
        || s.stride % static_cast<std::ptrdiff_t>(alignof(double)) != 0)
        throw py::value_error(std::string(name) + ": the values are not aligned");
    return s;
}

// --- the conversion object --------------------------------------------------------

class Projection {
public:
    // The sides read with the parameter file at path (None: the session's search and
    // built-in default), or, for an unpickled object, with content. What an object made
    // from content says of its file is found from content alone: where path (None: the
    // session's search) still holds exactly those bytes, it is described as an object made
    // from path would be; otherwise as the pickled content that no file holds.
    // Sides named by EPSG codes: east / longitude first when eastFirst; between two codes
    // the datum shift chosen from the EPSG Dataset, or via (an EPSG code), a fallback
    // refused under strict (CSideSetup::CPairOptions).
    Projection(const std::string& source, const std::string& target, const std::optional<std::string>& path,
               const std::optional<py::bytes>& content, bool eastFirst, const std::optional<std::string>& via,
               bool strict)
    {
        std::optional<ParameterFileSession> file;
        try {
            file.emplace(path, content);
            if (!content) {
                m_content = ReadWholeFile(file->Source().Path());
                m_strFile = file->Source().Describe();
            } else {
                m_content = std::string(*content);
                m_strFile = DescribeOrigin(path, m_content);
                m_bContentOnly = m_strFile.empty();
                if (m_bContentOnly) m_strFile = kPickledContent;
            }
            // The EPSG codes and shorthands as the tool resolves them.
            CSideSetup::CPairOptions pair;
            pair.eastFirst = eastFirst;
            pair.via = via.value_or("");
            pair.strict = strict;
            WarningList warnings;
            CSideSetup::CResolved resolved;
            CSideSetup::SetUp(m_projection, source, target, file->Source(), kSideNames, warnings, false, pair,
                              &resolved);
            m_strSourceArgv = resolved.source;
            m_strTargetArgv = resolved.target;
            m_warnings = warnings.Lines(*file, m_strFile);
            m_strExplanation = "source: " + ExplainSide(m_strSourceArgv, file->Source().Path(), m_strFile)
                               + "target: " + ExplainSide(m_strTargetArgv, file->Source().Path(), m_strFile);
            if (!resolved.datumShift.empty()) m_strExplanation += "datum: " + resolved.datumShift + "\n";
        } catch (const CSessionError& error) {
            if (!file) Raise(error);
            Raise(error, file->Renamed(error.what(), m_strFile));
        }
    }

    // Both sides' explanation, made from the parameter file content converted with.
    const std::string& Explain() const { return m_strExplanation; }
    // True for an object made from content that no file holds (see the constructor).
    bool ContentOnly() const { return m_bContentOnly; }

    // Converts in place; returns (refused count, first refused index, its reason).
    // order: the one in which the arrays are walked together ('C' or 'F'), so that
    // values of one index pair up; the first refused index counts in that order.
    py::tuple Transform(py::array& x, py::array& y, std::optional<py::array>& z, unsigned threads, bool check,
                        char order) const
    {
        if (order != 'C' && order != 'F') throw py::value_error("order: expected 'C' or 'F'");
        const Strided sx = StridedOf(x, "a", order);
        const Strided sy = StridedOf(y, "b", order);
        std::optional<Strided> sz;
        if (z) sz = StridedOf(*z, "c", order);
        const std::size_t count = static_cast<std::size_t>(x.size());
        const auto sameShape = [&x](const py::array& other) {
            return other.ndim() == x.ndim() && std::equal(x.shape(), x.shape() + x.ndim(), other.shape());
        };
        if (!sameShape(y) || (z && !sameShape(*z))) throw py::value_error("the coordinate arrays differ in shape");
        CCheckedBatch::CRefusals refusals;
        {
            py::gil_scoped_release unlocked;
            refusals = CCheckedBatch::Exchange(m_projection, count, sx, sy, sz ? &*sz : nullptr, threads, check,
                                               [this, threads] { return Pool(threads); });
        }
        return py::make_tuple(refusals.count, refusals.first, refusals.reason);
    }

    // The threads of the conversions on several threads: made by the first such call and
    // kept for the next ones that ask for as many, so that a call starts no threads.
    // A call that asks for another count replaces it; a call still running on the old
    // one keeps it alive.
    std::shared_ptr<CWorkerPool> Pool(unsigned threads) const
    {
        const std::lock_guard<std::mutex> lock(m_poolMutex);
        if (!m_pool || m_poolThreads != threads) {
            m_pool = std::make_shared<CWorkerPool>(threads);
            m_poolThreads = threads;
        }
        return m_pool;
    }

    const std::string& SourceArgv() const { return m_strSourceArgv; }
    const std::string& TargetArgv() const { return m_strTargetArgv; }
    std::string NormalisedSource() { return m_projection.GetInArgv().str(); }
    std::string NormalisedTarget() { return m_projection.GetOutArgv().str(); }
    py::bytes Content() const { return py::bytes(m_content); }
    const std::string& FileDescription() const { return m_strFile; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    CProjection m_projection;
    std::string m_strSourceArgv;
    std::string m_strTargetArgv;
    std::string m_content;  // the parameter file's bytes
    std::string m_strFile;  // which file, for messages
    std::string m_strExplanation;
    bool m_bContentOnly = false;
    std::vector<std::string> m_warnings;
    mutable std::mutex m_poolMutex;
    mutable std::shared_ptr<CWorkerPool> m_pool;
    mutable unsigned m_poolThreads = 0;
};

// --- the text data file conversion --------------------------------------------------

// A conversion object that hands the progress of a file conversion to a Python
// callable. An exception of the callable stops the conversion (the library then
// leaves the output as it was) and is raised again by RaiseKept.
class CallbackProjection : public CProjection {
public:
    struct Stopped {};  // thrown through the file conversion

    explicit CallbackProjection(py::object callback) : m_callback(std::move(callback)) {}

    void SetProgressPos(double fraction) override
    {
        if (m_callback.is_none()) return;
        py::gil_scoped_acquire locked;
        try {
            m_callback(fraction);
        } catch (py::error_already_set& error) {
            m_error = std::make_unique<py::error_already_set>(std::move(error));
            throw Stopped{};
        }
    }
    void RaiseKept()
    {
        if (m_error) throw *m_error;
    }

private:
    py::object m_callback;
    std::unique_ptr<py::error_already_set> m_error;
};

// What a file conversion met: the session's checked report
// (geoconv/session/CheckedFileReport.h), its summaries worded for the package.
// The warnings, with the lines of numbers not wholly converted.
std::vector<std::string> ReportWarnings(const CCheckedFileReport& report)
{
    std::vector<std::string> warnings;
    const std::string unconverted = report.UnconvertedSummary();
    if (!unconverted.empty()) warnings.push_back(unconverted + " (strict=True makes this an error)");
    return warnings;
}

// The error of the tuples that are no coordinate (empty when there is none).
std::string TupleError(const CCheckedFileReport& report)
{
    if (report.BadTuples() == 0) return std::string();
    return report.InputName() + ": " + session::Counted(report.BadTuples(), "tuple")
           + " converted to values that are no coordinate (written all the same); the first: " + report.FirstBadTuple();
}

// Returns the warnings, the error of the tuples that are no coordinate (empty when
// there is none: the output is then complete and in place either way, as the tool
// leaves it) and the count of tuples converted; raises for what stops the conversion.
std::tuple<std::vector<std::string>, std::string, long long> ConvertFile(
    const std::string& input, const std::string& output, const std::string& source, const std::string& target,
    const std::optional<std::string>& path, const std::optional<py::bytes>& content, const std::string& contentName,
    std::optional<int> digits, unsigned jobs, bool strict, bool fixed, py::object progress, bool eastFirst,
    const std::optional<std::string>& via)
{
    std::vector<std::string> warnings;
    std::string tupleError;
    long long tuples = 0;
    std::optional<ParameterFileSession> session;
    try {
        const ParameterFileSession& file = session.emplace(path, content);
        CallbackProjection projection(std::move(progress));
        WarningList setup;
        CSideSetup::CPairOptions pair;
        pair.eastFirst = eastFirst;
        pair.via = via.value_or("");
        pair.strict = strict;
        CSideSetup::SetUp(projection, source, target, file.Source(), kSideNames, setup, false, pair);
        warnings = setup.Lines(file, contentName);
        if (digits) projection.SetDecimalDigits(*digits);
        WarningList met;
        CCheckedFileReport report(file.Source(), Quoted(input), strict, met);
        report.m_bFixedDecimals = fixed;
        int result = 0;
        int error = 0;
        try {
            // The conversion writes output itself, complete or not at all; on jobs
            // threads (0: one per core, 1: the serial conversion) as the tool's convert.
            // Progress and report are called on this thread only.
            py::gil_scoped_release unlocked;
            result = projection.ExchangeParallel(CString(input), CString(output), "w", report, jobs);
            error = errno;
        } catch (const CallbackProjection::Stopped&) {
            projection.RaiseKept();
        }
        if (result == CCheckedFileReport::kStopped)
            throw py::value_error(file.Renamed(report.StopMessage(), contentName)
                                  + session::WrittenBeforeStop(report.m_nLinesWritten, report.m_nBytesWritten, false));
        if (result == 1) RaiseFileError(error, "input file", input);
        if (result != 0)
            RaiseFileError(error, "output file", output,
                           session::OutputReason(output, error, report.m_nOutputBytesOverwritten));
        for (const std::string& warning : met.Lines(file, contentName)) warnings.push_back(warning);
        for (const std::string& warning : ReportWarnings(report))
            warnings.push_back(file.Renamed(warning, contentName));
        tupleError = TupleError(report);
        tuples = report.m_nTuples;
    } catch (const CSessionError& error) {
        if (!session) Raise(error);
        Raise(error, session->Renamed(error.what(), contentName));
    }
    return {warnings, tupleError, tuples};
}

// A GeoJSON text converted from source to target as the tool's convert --geojson
// converts a file: the setup's warnings and the converted text; ValueError with the
// place for a text that does not convert.
std::tuple<std::vector<std::string>, std::string> TransformGeoJson(const std::string& text, const std::string& source,
                                                                   const std::string& target,
                                                                   const std::optional<std::string>& path,
                                                                   std::optional<int> digits, bool strict,
                                                                   const std::optional<std::string>& via)
{
    std::vector<std::string> warnings;
    std::optional<ParameterFileSession> session;
    std::string output;
    try {
        const ParameterFileSession& file = session.emplace(path, std::nullopt);
        CProjection projection;
        WarningList setup;
        CSideSetup::CPairOptions pair;
        pair.eastFirst = true;  // GeoJSON positions are longitude, latitude
        pair.via = via.value_or("");
        pair.strict = strict;
        CSideSetup::SetUp(projection, source, target, file.Source(), kSideNames, setup, false, pair);
        warnings = setup.Lines(file, "");
        if (digits) projection.SetDecimalDigits(*digits);
        CGeoJsonConversion::COptions options;
        options.inputCode = CGeoJsonConversion::CodeOfCrsName(source);
        CGeoJsonConversion conversion(projection, options);
        std::istringstream in(text);
        std::ostringstream out;
        std::string message;
        bool converted = false;
        {
            py::gil_scoped_release unlocked;
            converted = conversion.Convert(in, out, message);
        }
        if (!converted) throw py::value_error("cannot convert the GeoJSON text: " + message);
        output = out.str();
    } catch (const CSessionError& error) {
        if (!session) Raise(error);
        Raise(error, session->Renamed(error.what(), ""));
    }
    return {warnings, output};
}

// --- the parameter file -------------------------------------------------------------

py::tuple EllipsoidTuple(CEllipsoidItem& item)
{
    return py::make_tuple(item.m_strName.str(), item.m_dA, item.m_dF, item.b(), item.m_strDate.str(),
                          item.m_strAppend.str());
}

class ParameterFile {
public:
    explicit ParameterFile(const std::optional<std::string>& path)
    {
        try {
            const ParameterFileSession file(path, std::nullopt);
            m_file.Read(file.Source().Path().c_str());
            m_strDescription = file.Source().Describe();
            const CString fault = m_file.NumberFault(CString(m_strDescription));  // as the tool's ini commands
            if (!fault.IsEmpty()) throw CSessionError(CDiagnostic::faultData, fault.str());
            m_content = ReadWholeFile(file.Source().Path());
            m_strPath = file.Source().GetKind() == CParameterFileSource::Kind::BuiltIn ? std::string()
                                                                                       : file.Source().Path();
        } catch (const CSessionError& error) {
            Raise(error);
        }
        if (m_file.m_listEllipsoid.IsEmpty() && m_file.m_listConversion.IsEmpty())
            throw py::value_error(m_strDescription + " holds no entries: no names in an [ellipsoid]"
                                                     " section and no [OldToNew] lines");
    }

    py::list Ellipsoids()
    {
        py::list items;
        for (POSITION pos = m_file.m_listEllipsoid.GetHeadPosition(); pos;)
            items.append(EllipsoidTuple(m_file.m_listEllipsoid.GetNext(pos)));
        return items;
    }

    py::list Conversions()
    {
        py::list items;
        for (POSITION pos = m_file.m_listConversion.GetHeadPosition(); pos;) {
            const CConversionItem& item = m_file.m_listConversion.GetNext(pos);
            py::list values;
            for (const double value : item.m_dParameter) values.append(value);
            items.append(py::make_tuple(item.m_nType, item.m_strFrom.str(), item.m_strTo.str(), py::tuple(values)));
        }
        return items;
    }

    // The ellipsoid that fits the semi-major axis and the inverse flattening, or None.
    py::object Find(double a, double inverseFlattening, const std::string& filter)
    {
        const POSITION pos = m_file.FindFlat(a, inverseFlattening, CString(filter));
        if (!pos) return py::none();
        return EllipsoidTuple(m_file.GetEllipsoidAt(pos));
    }

    // The ellipsoid of that name, else of the nearest name; None when none is near.
    py::object Show(const std::string& name)
    {
        CEllipsoidItem item;
        if (const POSITION pos = m_file.FindEquation(name.c_str()))
            item = m_file.GetEllipsoidAt(pos);
        else
            item = m_file.FindSimilarAt(name.c_str());
        if (item.m_strName.IsEmpty()) return py::none();
        return EllipsoidTuple(item);
    }

    // Writes the entries to path; OSError of the system's reason when that fails.
    void Write(const std::string& path)
    {
        errno = 0;
        if (m_file.Write(path.c_str()) != 1) RaiseFileError(errno, "parameter file", path);
    }

    const std::string& Description() const { return m_strDescription; }
    const std::string& Path() const { return m_strPath; }
    py::bytes Content() const { return py::bytes(m_content); }

private:
    CEllipsoidFile m_file;
    std::string m_strDescription;
    std::string m_strPath;  // empty for the built-in content
    std::string m_content;
};

double InverseFlattening(double a, double b) { return CEllipsoidItem::GetF(a, b); }

std::string DmsText(double degrees, int digits)
{
    char text[kNumberTextCapacity];
    DegreeToDMS(degrees, text, digits);
    return text;
}

}  // namespace
}  // namespace geoconv::python

PYBIND11_MODULE(_geoconv, m)
{
    using namespace geoconv::python;
    m.doc() = "The compiled part of geoconv; use the package geoconv, not this module.";
    m.attr("__version__") = GEOCONV_VERSION;

    py::class_<Projection>(m, "Projection")
        .def(py::init<const std::string&, const std::string&, const std::optional<std::string>&,
                      const std::optional<py::bytes>&, bool, const std::optional<std::string>&, bool>(),
             py::arg("source"), py::arg("target"), py::arg("path"), py::arg("content"), py::arg("always_xy") = false,
             py::arg("via") = py::none(), py::arg("strict") = false)
        .def("transform", &Projection::Transform, py::arg("x"), py::arg("y"), py::arg("z"), py::arg("threads"),
             py::arg("check"), py::arg("order") = 'C')
        .def("explain", &Projection::Explain)
        .def_property_readonly("content_only", &Projection::ContentOnly)
        .def_property_readonly("source_argv", &Projection::SourceArgv)
        .def_property_readonly("target_argv", &Projection::TargetArgv)
        .def_property_readonly("normalised_source", &Projection::NormalisedSource)
        .def_property_readonly("normalised_target", &Projection::NormalisedTarget)
        .def_property_readonly("content", &Projection::Content)
        .def_property_readonly("file_description", &Projection::FileDescription)
        .def_property_readonly("warnings", &Projection::Warnings)
        .def_property_readonly_static("batch_interface", [](const py::object&) { return true; });

    py::class_<ParameterFile>(m, "ParameterFile")
        .def(py::init<const std::optional<std::string>&>(), py::arg("path"))
        .def("ellipsoids", &ParameterFile::Ellipsoids)
        .def("conversions", &ParameterFile::Conversions)
        .def("find", &ParameterFile::Find, py::arg("a"), py::arg("inverse_flattening"), py::arg("filter"))
        .def("show", &ParameterFile::Show, py::arg("name"))
        .def("write", &ParameterFile::Write, py::arg("path"))
        .def_property_readonly("description", &ParameterFile::Description)
        .def_property_readonly("path", &ParameterFile::Path)
        .def_property_readonly("content", &ParameterFile::Content);

    m.def("convert_file", &ConvertFile, py::arg("input"), py::arg("output"), py::arg("source"), py::arg("target"),
          py::arg("path"), py::arg("content"), py::arg("content_name"), py::arg("digits"), py::arg("jobs"),
          py::arg("strict"), py::arg("fixed"), py::arg("progress"), py::arg("always_xy") = false,
          py::arg("via") = py::none());
    m.def("transform_geojson", &TransformGeoJson, py::arg("text"), py::arg("source"), py::arg("target"),
          py::arg("path"), py::arg("digits"), py::arg("strict"), py::arg("via"));
    m.def(
        "message_text", [](const py::bytes& text) { return geoconv::MessageText(std::string(text)); }, py::arg("text"),
        "text as messages quote it: control bytes, C1 controls and bytes of no UTF-8 character as \\xHH.");
    // The temporary files that killed writers left in folder (those whose writers are
    // provably gone, as the tool removes them): how many were removed.
    m.def(
        "remove_leftovers",
        [](const std::string& folder) { return CTemporaryFileOwner::RemoveLeftovers(folder.c_str()); },
        py::arg("folder"), py::call_guard<py::gil_scoped_release>());
    m.def("inverse_flattening", &InverseFlattening, py::arg("a"), py::arg("b"));
    m.def("dms_to_degrees", py::vectorize(static_cast<double (*)(double)>(&DMSToDegree)), py::arg("dms"));
    m.def("degrees_to_dms", py::vectorize(static_cast<double (*)(double)>(&DegreeToDMS)), py::arg("degrees"));
    m.def("dms_text", &DmsText, py::arg("degrees"), py::arg("digits"));
    RegisterDmsText(m);
    m.attr("max_digits") = geoconv::session::kMaxDigits;
    m.attr("max_jobs") = geoconv::session::kMaxJobs;
    RegisterCrs(m);
}
