// SPDX-License-Identifier: MIT
// The lane kernels of the batch conversion for SSE2, the baseline of x86-64.
#if defined(__SSE2__)
#define GEOCONV_LANE_TARGET 1
#include "projection/detail/BatchKernel.h"

void geoconv::batch::ConvertSliceSse2(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                                      PerTupleFunction perTuple, void* context)
{
    lanes_sse2::ConvertSlice(plan, arrays, begin, end, perTuple, context);
}
#endif
