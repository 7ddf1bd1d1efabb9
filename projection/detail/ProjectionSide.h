// What a side's codes mean to the engine: which kernel serves a projection type and
// which unit codes are plane. Internal to the projection engine (not installed).
#pragma once

#include <cstdint>

namespace geoconv::projection_side {

// Projection type codes of CProjectionParameter::m_nProjectionType.
constexpr std::int32_t kGauss = 0;
constexpr std::int32_t kUTM = 1;
constexpr std::int32_t kLambert = 2;

// Unit codes that hold plane coordinates: metres and kilometres.
constexpr std::int32_t kUnitMetres = 1;
constexpr std::int32_t kUnitKilometres = 3;

// Flag bits of CProjectionParameter::m_nFlags.
constexpr std::uint32_t kFlagCustomCenterLongitude = 1u;
constexpr std::uint32_t kFlagWithZone = 2u;
// Southern hemisphere: the false northing kSouthFalseNorthing is added to the north
// value of a Gauss or UTM side (N = 10000000 + x, as southern UTM zones are written).
constexpr std::uint32_t kFlagSouth = 4u;
constexpr double kSouthFalseNorthing = 10000000.0;   // metres

// Gauss and UTM share the Gauss-Krueger kernel of their side.
constexpr bool IsGaussType(std::int32_t type) { return type == kGauss || type == kUTM; }

// Gauss, UTM and Lambert have a kernel; Mercator, Albers and other codes have none.
constexpr bool HasKernel(std::int32_t type) { return IsGaussType(type) || type == kLambert; }

constexpr bool IsPlaneUnit(std::int32_t unit) { return unit == kUnitMetres || unit == kUnitKilometres; }

}  // namespace geoconv::projection_side
