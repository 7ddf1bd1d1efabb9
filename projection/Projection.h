// SPDX-License-Identifier: MIT
// CProjection: the conversion object. It holds the descriptions of an input and an
// output side, a Gauss-Krueger, an accurate transverse Mercator and a Lambert kernel per
// side, and the pair of coordinate rules; it converts points in place (Exchange(double*, int)), single
// coordinate texts and whole text data files, and stores itself in an archive.
//
// Order of use: describe both sides (SetArgv, SetInArgv, SetOutArgv, SetEarch, ...),
// then Initial(parameter file) or Initial(a, f), then convert any number of points.
// The point pipeline allocates nothing and touches no file.
#pragma once

#include <geoconv/geodesy/Ellipsoid.h>
#include <geoconv/geodesy/ProjectionGaussKruger.h>
#include <geoconv/geodesy/ProjectionLambert.h>
#include <geoconv/geodesy/ProjectionTransverseMercator.h>
#include <geoconv/platform/Archive.h>
#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>
#include <geoconv/projection/ProjectionParameter.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace geoconv::detail {
struct DefinedRoute;
}

class CFileConversionReport;
class CFileLines;
class CWorkerPool;

class GEOCONV_API CProjection {
    friend class CFileLines;  // the line steps of the file conversion

public:
    CProjectionLambert m_LambertIn;
    CProjectionLambert m_LambertOut;
    CProjectionGaussKruger m_GaussIn;
    CProjectionGaussKruger m_GaussOut;
    // The accurate transverse Mercator of a Gauss or UTM side with flag bit 3
    // (CProjectionParameter::flagAccurate), made by Initial from the ellipsoid its
    // Gauss-Krueger kernel loaded. The stages take the Gauss-Krueger kernel's ellipsoid
    // as it is at the call: one loaded into m_GaussIn or m_GaussOut directly gets its
    // accurate kernel made for the call where this one was made from another.
    CProjectionTransverseMercator m_AccurateIn;
    CProjectionTransverseMercator m_AccurateOut;
    CProjectionParameter m_ParameterIn;
    CProjectionParameter m_ParameterOut;
    std::int32_t m_nEarchX = 0;         // north-coordinate rule of the stages
    std::int32_t m_nEarchY = 0;         // east-coordinate rule of the stages
    std::int32_t m_nDecimalDigits = 9;  // decimals of printed coordinates

    CProjection();
    CProjection(const CProjection& other);  // copies everything
    virtual ~CProjection();
    // Called with the fraction of the input read during a file conversion.
    virtual void SetProgressPos(double fraction);
    virtual void Serialize(CArchive& ar, short version);

    // Copies everything but m_nDecimalDigits, which keeps the target's value.
    CProjection& operator=(const CProjection& other);

    int SetInArgv(CString text);
    int SetOutArgv(CString text);
    int SetArgv(CString in, CString out);
    CString GetInArgv();
    CString GetOutArgv();
    void SetEarch(int eastRule, int northRule);
    void GetEarch(int& eastRule, int& northRule);
    void SetDecimalDigits(int digits);
    int SetInBasesOut(int axisOrder, int unit);
    int SetOutBasesIn(int axisOrder, int unit);

    // 1 when both sides' kernels were loaded, each a usable shape (CEllipsoid::Initial).
    // A conversion with a side of a defined kind (CProjectionParameter::IsDefinedType)
    // builds both sides from their definitions instead (the ellipsoid by value, by a
    // name of the ellipsoid catalog or of the parameter file): 1 when both are built,
    // else 0 with the reason in GetDefinitionError(); Initial(a, f) gives both defined
    // sides the one ellipsoid (a, f).
    int Initial(CString file);
    int Initial(double a, double f);  // likewise with the one ellipsoid (a, f)
    // Why the last Initial could not build the sides of a defined kind (a definition it
    // refused, or a side of the other kinds beside one of a defined kind), or the empty
    // text. Until a successful Initial such a conversion gives NaN for every point.
    CString GetDefinitionError() const;
    // What the datum step of a built conversion of defined kinds does: 0 nothing (one
    // datum, or no built route), 1 the shift through WGS 84, 2 nothing although the
    // ellipsoids differ (a side without a shift to WGS 84: latitude and longitude pass
    // unchanged from one ellipsoid to the other, as PROJ passes them).
    int GetDefinedDatumStep() const;
    // For a built conversion of defined kinds, what is wrong with the input values in
    // (the input side's unit and order): a geographic side's latitude beyond 90 degrees,
    // or a plane side's point that its own inverse and forward do not bring back within
    // a millimetre (a point off the projection's image, which the inverse would take to
    // a pole or an edge); the empty text when nothing is, or for another conversion.
    CString GetDefinedInputFault(const double* input) const;

    // The point pipeline: converts p[0], p[1] (and, on geodetic datum routes, the
    // height p[2]) in place; returns n; does nothing for n < 2. On those routes p[2] is
    // read and written whatever n is (a host passes a height there with n = 2, as
    // Exchange(char*, double*) keeps the caller's third value), so p holds at least
    // three doubles whenever the two sides' ellipsoids differ.
    int Exchange(double* p, int n);
    // The batch interface: converts count tuples in place, each exactly as Exchange(p, 2)
    // (z null: its height taken as 0) or Exchange(p, 3) would, bit for bit. Coordinate i
    // of a tuple lies stride bytes after that of tuple i - 1, so interleaved tuples and
    // separate coordinate arrays both serve. Where values of different tuples share
    // memory (a stride shorter than a double, 0 included, or overlapping coordinate
    // arrays) the tuples are converted one after the other, in order, as a loop over
    // Exchange would. threads: the count of threads that convert the array's contiguous
    // slices, each with its own copy of this object (0: one per core; at most 256, fewer
    // for short arrays); the results do not depend on it. Returns count (0 when x or y
    // is null).
    std::size_t ExchangeArray(std::size_t count, double* x, std::ptrdiff_t strideX, double* y, std::ptrdiff_t strideY,
                              double* z = nullptr, std::ptrdiff_t strideZ = 0, unsigned threads = 1);
    // The same on the threads of a pool the host created once (system/WorkerPool.h),
    // for hosts that convert many arrays: no thread is started or joined by the call.
    // One call at a time uses a pool; the results do not depend on its size.
    std::size_t ExchangeArray(std::size_t count, double* x, std::ptrdiff_t strideX, double* y, std::ptrdiff_t strideY,
                              double* z, std::ptrdiff_t strideZ, CWorkerPool& pool);
    // Text data file conversion: 0 done, 1 input cannot be opened or read, 2 output
    // cannot be opened or written (or names the input file); on 1 and 2 errno tells
    // the system's reason where there is one. The input is a regular file or a stream
    // (a FIFO, a pipe): a device is not read (1, EINVAL), and a line of a stream longer
    // than 16 MiB ends the conversion (1, EMSGSIZE). Modes "w..." replace what the output
    // held (system/FileReplacement.h: a file gets the whole output or stays as it
    // was, a FIFO or device is written directly); "a..." appends. SetProgressPos gets,
    // before each line but an argument line, the fraction of the input's bytes read up
    // to its end, of the size the input had when opened: within [0, 1], never
    // decreasing, 1 at most once (0 for a stream, whose size is unknown).
    int Exchange(CString input, CString output, const char* mode);
    // The same conversion, telling report what it met (projection/FileConversionReport.h):
    // the same results and the same output, and 3 when report stopped the conversion at
    // a PROJECTION statement (the output is then left as it was).
    int Exchange(CString input, CString output, const char* mode, CFileConversionReport& report);
    // Both conversions on jobs threads (0: one per core, at most 256; 1: the conversion
    // above), with the same output byte for byte, the same results,
    // errno and report (the same hooks with the same lines, in the same order, and the
    // same stop), and this object left with the same input side. The input is cut at
    // line ends into chunks of at most chunkBytes bytes (0: 256 KiB; at most 1 GiB) or
    // of one longer line, converted side by side by copies of this object, each as the
    // serial conversion has it at the chunk's first line, and written in order (to a
    // regular file by a thread of their own; a replaced file is flushed to the disk as
    // it grows); memory is bounded by a window of two chunks per thread (a chunk holds
    // whole lines), whatever the file's size. SetProgressPos and the report's hooks are
    // called on this thread only: the fractions one per chunk written (with one thread:
    // as above), within [0, 1] and never decreasing, and 1 exactly once, when the output
    // is complete and before it is put in place (whatever the file holds, nothing
    // included: a SetProgressPos that throws leaves the output as it was); each hook once the chunks before its
    // line are converted, with a copy of this object as it was at that line (what a hook
    // changes in it stays there, except in the copy of a hook that stops the conversion,
    // which this object then takes). What any of its threads throws (std::bad_alloc for
    // a line too long for the memory there is, an exception of a hook) stops the
    // conversion and reaches the caller, as from the serial one: a replaced output stays
    // as it was and no temporary file is left.
    int ExchangeParallel(CString input, CString output, const char* mode, unsigned jobs = 0,
                         std::size_t chunkBytes = 0);
    int ExchangeParallel(CString input, CString output, const char* mode, CFileConversionReport& report,
                         unsigned jobs = 0, std::size_t chunkBytes = 0);
    // One coordinate tuple text "x,y[,z[,w]]" converted in place; returns the count of
    // numbers read when below 2 (-1 for a blank text), else the pipeline's count.
    int Exchange(char* text);

    // Datum stage: from the input datum to the output datum.
    void ExchangeOldToNew(double* p);
    void ExchangeToOther(double* p);

    // Writes the built-in default parameter file to path ("Open file error" on failure).
    void CreateDefaultProjection(CString path);

protected:
    void Exchange(double* p);  // the three middle stages only
    // The point pipeline of a conversion with a side of a defined kind.
    void ExchangeDefined(double* p, int n);
    int InitialDefined(CString file, const double* shape);
    int Exchange(char* text, double* values);

    void ExchangeBL(double* p);
    void ExchangeCustomBL(double* p);
    void ExchangeXY(double* p);
    void ExchangeCustomXY(double* p);

    void ExchangeToOtherXYZ(CEllipsoid* source, double* xyz);
    void ExchangeToOtherBL(CEllipsoid* source, CEllipsoid* target, double* p);

    // The text data file conversion of both Exchange(input, output, mode) forms; report
    // may be null. tellEnd: the fraction 1 once the output is complete, before it is put
    // in place (for ExchangeParallel), unless the last line told it.
    int ExchangeFile(CString input, CString output, const char* mode, CFileConversionReport* report,
                     bool tellEnd = false);
    // Both ExchangeParallel forms; report may be null.
    int ExchangeFileParallel(CString input, CString output, const char* mode, CFileConversionReport* report,
                             unsigned jobs, std::size_t chunkBytes);
    // A PROJECTION statement's argument line (line end included) as the new input side,
    // its kernels loaded again from the parameter file of the last Initial(CString). An
    // EPSG code or a PROJ string stands for its argument string (CArgvShorthand); one
    // that is not held or served leaves the side as it was.
    void TakeStatementArgument(CString argument);

    // The parameter file of the last Initial(CString); empty after Initial(a, f).
    CString m_strParameterFile;

private:
    friend struct CProjectionDefinedAccess;  // the batch plan reads the defined route
    // Both sides of a defined kind as the last Initial built them (null: none built),
    // shared by copies, never changed once built; and why they could not be built.
    std::shared_ptr<const geoconv::detail::DefinedRoute> m_pDefinedRoute;
    CString m_strDefinitionError;
};
