// SPDX-License-Identifier: MIT
// Archive form of CProjection: the rule pair, then the input and the output side.
// The kernels and the count of decimals are not stored; Initial rebuilds the kernels.
#include <geoconv/projection/Projection.h>

void CProjection::Serialize(CArchive& ar, short version)
{
    if (ar.IsStoring())
        ar << m_nEarchY << m_nEarchX;
    else
        ar >> m_nEarchY >> m_nEarchX;
    m_ParameterIn.Serialize(ar, version);
    m_ParameterOut.Serialize(ar, version);
}
