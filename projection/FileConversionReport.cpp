// SPDX-License-Identifier: MIT
// The hooks of a file conversion report that does nothing but count.
#include <geoconv/projection/FileConversionReport.h>

CFileConversionReport::CFileConversionReport() = default;
CFileConversionReport::CFileConversionReport(const CFileConversionReport& other) = default;
CFileConversionReport& CFileConversionReport::operator=(const CFileConversionReport& other) = default;
CFileConversionReport::~CFileConversionReport() = default;

bool CFileConversionReport::OnStatement(CProjection& /*projection*/, long long /*line*/, const CString& /*argument*/)
{
    return true;
}

bool CFileConversionReport::OnTuple(const CProjection& /*projection*/, long long /*line*/, const double* /*input*/,
                                    const double* /*output*/, int /*n*/)
{
    return true;
}

bool CFileConversionReport::OnUnconvertedLine(long long /*line*/, const CString& /*token*/, const CString& /*reason*/)
{
    return true;
}

std::unique_ptr<CFileConversionReport::CTupleFilter> CFileConversionReport::NewTupleFilter() const { return nullptr; }

CFileConversionReport::CTupleFilter::~CTupleFilter() = default;
