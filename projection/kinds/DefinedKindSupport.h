// SPDX-License-Identifier: MIT
// Internal to the projection engine: what the defined kinds share (projection/kinds/
// DefinedKinds.h): the access to a side's method constants, in the lane namespace of the
// unit that includes it.
#pragma once

#include "geodesy/detail/Lanes.h"
#include "projection/detail/DefinedSide.h"

#include <geoconv/geodesy/MethodParameters.h>

#include <new>
#include <string>
#include <type_traits>

namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds {

// The method's constants of a side, as its kind stored them.
template <class Constants>
GEOCONV_LANE_INLINE const Constants& MethodConstantsOf(const detail::DefinedSide& side)
{
    static_assert(std::is_trivially_copyable<Constants>::value, "a method's constants are plain data");
    static_assert(sizeof(Constants) <= sizeof(side.constants), "room for the method's constants");
    return *std::launder(reinterpret_cast<const Constants*>(side.constants));
}

template <class Constants>
GEOCONV_LANE_INLINE void StoreMethodConstants(detail::DefinedSide& side, const Constants& constants)
{
    static_assert(std::is_trivially_copyable<Constants>::value, "a method's constants are plain data");
    static_assert(sizeof(Constants) <= sizeof(side.constants), "room for the method's constants");
    static_assert(alignof(Constants) <= alignof(detail::DefinedSide), "the constants' alignment");
    ::new (static_cast<void*>(side.constants)) Constants(constants);
}

// A side's constants built by the method's class (CProjection<Method> of geodesy/):
// the empty text, or why the parameters make no projection.
template <class Method>
inline std::string BuildThrough(const geoconv::MethodParameters& parameters, detail::DefinedSide& side)
{
    const Method method(parameters);
    if (!method.IsUsable())
        return method.Refusal() != nullptr ? std::string(method.Refusal())
                                           : std::string("the parameters make no projection");
    StoreMethodConstants(side, method.Constants());
    return std::string();
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE::kinds
