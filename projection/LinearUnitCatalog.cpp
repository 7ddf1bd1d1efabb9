// SPDX-License-Identifier: MIT
// Linear units from the generated tables.
#include <geoconv/projection/LinearUnitCatalog.h>

#include "projection/detail/CatalogTables.inc"

using geoconv::detail::kLinearUnitRows;
using geoconv::detail::LinearUnitRow;

namespace {

// Looks units up by linear scans of one generated table that holds both PROJ and EPSG names. The
// name lookups share Row, which returns the first row whose name matches exactly, or null;
// FindCode scans by code itself, since two rows may carry the same code.
const LinearUnitRow* Row(std::string_view name)
{
    for (const LinearUnitRow& row : kLinearUnitRows)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

bool CLinearUnitCatalog::Find(std::string_view name, double& metresPerUnit)
{
    const LinearUnitRow* row = Row(name);
    if (row == nullptr) return false;
    metresPerUnit = row->metresPerUnit;
    return true;
}

bool CLinearUnitCatalog::IsProjName(std::string_view name)
{
    const LinearUnitRow* row = Row(name);
    return row != nullptr && row->projName;
}

bool CLinearUnitCatalog::FindCode(std::int32_t epsgCode, std::string& name, double& metresPerUnit)
{
    // Code 0 marks a row without an EPSG code, as CodeOf's result shows, so it must not match
    // here.
    if (epsgCode <= 0) return false;
    // The EPSG name where the catalog has one (the rows after PROJ's), else PROJ's.
    const LinearUnitRow* found = nullptr;
    // A PROJ row is taken only while nothing is found, and a later EPSG row replaces it.
    for (const LinearUnitRow& row : kLinearUnitRows)
        if (row.epsgCode == epsgCode && (found == nullptr || !row.projName)) found = &row;
    if (found == nullptr) return false;
    name = found->name;
    metresPerUnit = found->metresPerUnit;
    return true;
}

std::int32_t CLinearUnitCatalog::CodeOf(std::string_view name)
{
    const LinearUnitRow* row = Row(name);
    return row == nullptr ? 0 : row->epsgCode;
}
