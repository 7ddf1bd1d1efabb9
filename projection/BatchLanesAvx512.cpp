// SPDX-License-Identifier: MIT
// The lane kernels of the batch conversion for AVX-512 (F and DQ), compiled for it by
// the build with no contraction into fused multiply-adds; called only on processors
// that have it.
#if defined(GEOCONV_BATCH_AVX512)
#define GEOCONV_LANE_TARGET 3
#include "projection/detail/BatchKernel.h"

void geoconv::batch::ConvertSliceAvx512(const Plan& plan, const Arrays& arrays, std::size_t begin, std::size_t end,
                                        PerTupleFunction perTuple, void* context)
{
    lanes_avx512::ConvertSlice(plan, arrays, begin, end, perTuple, context);
}
#endif
