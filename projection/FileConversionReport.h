// SPDX-License-Identifier: MIT
// CFileConversionReport: what a text data file conversion met besides the tuples it
// converted, for a caller that wants to say so (CProjection::Exchange(input, output,
// mode, report)). The conversion counts lines and tuples here and calls the hooks in
// the order of the file, on the calling thread (the parallel conversion as well); the
// hooks of this class do nothing and let it go on.
#pragma once

#include <geoconv/platform/Export.h>
#include <geoconv/platform/String.h>

#include <memory>

class CProjection;

class GEOCONV_API CFileConversionReport {
public:
    long long m_nLines = 0;             // lines read, argument lines included
    long long m_nTuples = 0;            // tuples converted
    long long m_nStatements = 0;        // PROJECTION statements met
    long long m_nUnconvertedLines = 0;  // data lines of numbers not wholly converted
    // After a hook stopped the conversion (result 3): the lines whose output stays
    // written, and its bytes. 0 for an output that is replaced (left as it was); for
    // one written directly (a FIFO, a device, an open descriptor) or appended to, the
    // output of every line before the one the stop was told at (of every line when
    // a statement that ends the file stopped it), whatever the count of threads.
    long long m_nLinesWritten = 0;
    long long m_nBytesWritten = 0;
    // Set by the caller: converted values get exactly m_nDecimalDigits decimals, their
    // trailing zeros kept (not for values printed in exponent form).
    bool m_bFixedDecimals = false;
    // Set by the conversion when it returns 2 for an output that is a regular file with
    // several hard links, which is written in place once complete
    // (system/FileReplacement.h): the bytes at its start that hold the new output
    // after the failure (the rest, if any, is the old content); 0 when it is as it was.
    unsigned long long m_nOutputBytesOverwritten = 0;

    CFileConversionReport();
    CFileConversionReport(const CFileConversionReport& other);
    CFileConversionReport& operator=(const CFileConversionReport& other);
    virtual ~CFileConversionReport();

    // A PROJECTION statement's argument line (line: its number; the text without its
    // line end, empty when the statement ends the file) after the input side took it
    // (projection.m_ParameterIn, with its kernels loaded again). false stops the
    // conversion: the conversion returns 3, a replaced output is left as it was, and
    // one that keeps what was written ends after the lines before this one
    // (m_nLinesWritten).
    virtual bool OnStatement(CProjection& projection, long long line, const CString& argument);

    // A converted tuple of n values (2 to 4): as read and as written. false stops the
    // conversion as OnStatement does.
    virtual bool OnTuple(const CProjection& projection, long long line, const double* input, const double* output,
                         int n);

    // A data line outside NEW/ENDNEW blocks that holds a number but no converted tuple
    // (token: its first token that starts with a number), or a token whose tuple was
    // converted while text after it in the token was dropped (36.5,117abc, 36.5,117;5,
    // five numbers; token: the first such token, told after the line's tuples). reason
    // says why ("a lone number", "';' after the number 3381234.5", "';5' after the
    // tuple 36.5,117 was dropped: ..."). The output is the same as without a report.
    // false stops the conversion as OnStatement does.
    virtual bool OnUnconvertedLine(long long line, const CString& token, const CString& reason);

    // For a report whose OnTuple has something to say about few tuples: a test that the
    // worker threads of a parallel conversion (ExchangeParallel with more than one
    // thread) run on the tuples of the chunks they convert, so that OnTuple hears only
    // the tuples the test picks, still on the calling thread and in the order of the
    // file; the others are counted in m_nTuples all the same. Start comes before the
    // first tuple of each chunk and of each PROJECTION statement's lines within one,
    // with the object as it converts them; Picks then comes for each converted tuple
    // of n values (2 to 4), as read and as written, in the order of the chunk's lines.
    // Picks must pick every tuple for which OnTuple would do anything but return true
    // and change nothing, given that OnTuple heard the tuples picked since the last
    // Start (it may pick more: they are told as without the test). One object serves
    // one thread at a time; what it reads of the report it reads without a lock while
    // the conversion runs, so it copies what it needs when it is made.
    class GEOCONV_API CTupleFilter {
    public:
        CTupleFilter() = default;
        CTupleFilter(const CTupleFilter&) = delete;
        CTupleFilter& operator=(const CTupleFilter&) = delete;
        virtual ~CTupleFilter();

        virtual void Start(const CProjection& projection) = 0;
        virtual bool Picks(const CProjection& projection, const double* input, const double* output, int n) = 0;
    };

    // A test for one worker thread, made on the calling thread before the conversion
    // starts, one per thread; none (the default): every tuple is told to OnTuple. A
    // report that overrides OnTuple overrides this too when its base has a test.
    virtual std::unique_ptr<CTupleFilter> NewTupleFilter() const;
};
