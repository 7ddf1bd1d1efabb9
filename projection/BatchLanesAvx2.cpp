// SPDX-License-Identifier: MIT
// The lane kernels of the batch conversion for AVX2, compiled for it (and without FMA)
// by the build; called only on processors that have it.
#if defined(GEOCONV_BATCH_AVX2)
#define GEOCONV_LANE_TARGET 2
#include "projection/detail/BatchKernel.h"

void geoconv::batch::ConvertSliceAvx2(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                                      PerTupleFunction perTuple, void* context)
{
    lanes_avx2::ConvertSlice(plan, arrays, begin, end, perTuple, context);
}
#endif
