// SPDX-License-Identifier: MIT
// Internal to the library: the lane types the kernels are written over, one set per
// instruction set, each in a namespace of its own.
//
// A kernel is a template over a lane type P: a double (one lane, the point pipeline), or
// a pack of vectors of doubles (the batch conversion: several tuples side by side). Its
// masks are LaneTraits<P>::Mask: a bool for a double, all bits set per true lane for a
// pack. The operations are the plain IEEE operations of binary64 (add, subtract, multiply,
// divide, square root, negation and absolute value as sign-bit operations, ordered
// comparisons that are false on NaN) lane by lane, with no fusing and no reassociation:
// the units are built with -ffp-contract=off. A kernel written once therefore gives every
// lane the bits that the width-1 instantiation gives its value.
//
// Targets: each unit that includes this header names its instruction set with
// GEOCONV_LANE_TARGET before it (0 or undefined: the baseline, scalar lanes only; 1 SSE2;
// 2 AVX2, the unit compiled with -mavx2; 3 AVX-512, the unit compiled with -mavx512f
// -mavx512dq) and everything here and in the kernel headers lands in the namespace
// geoconv::GEOCONV_LANE_NAMESPACE of that set. An inline function compiled for AVX2 in
// one unit and for the baseline in another would otherwise be one linker symbol, and the
// linker would keep either copy. Nothing here calls an inline function of another header
// for the same reason (builtins and the C library's functions only).
#pragma once

#include <cstdint>
#include <cstring>

#if !defined(GEOCONV_LANE_TARGET)
#define GEOCONV_LANE_TARGET 0
#endif

#if GEOCONV_LANE_TARGET == 0
#define GEOCONV_LANE_NAMESPACE lanes_scalar
#elif GEOCONV_LANE_TARGET == 1
#define GEOCONV_LANE_NAMESPACE lanes_sse2
#elif GEOCONV_LANE_TARGET == 2
#define GEOCONV_LANE_NAMESPACE lanes_avx2
#elif GEOCONV_LANE_TARGET == 3
#define GEOCONV_LANE_NAMESPACE lanes_avx512
#else
#error "GEOCONV_LANE_TARGET names no instruction set"
#endif

#if GEOCONV_LANE_TARGET == 2 && !defined(__AVX2__)
#error "the AVX2 lanes need a unit compiled for AVX2"
#endif
#if GEOCONV_LANE_TARGET == 3 && !(defined(__AVX512F__) && defined(__AVX512DQ__))
#error "the AVX-512 lanes need a unit compiled for AVX-512F and DQ"
#endif
#if GEOCONV_LANE_TARGET != 0
#include <immintrin.h>
#endif

// Lane helpers are inlined into the kernels, which keeps the lanes in registers.
#define GEOCONV_LANE_INLINE inline __attribute__((always_inline))
// The same for a lambda handed to a kernel (written after its parameter list).
#define GEOCONV_LANE_LAMBDA_INLINE __attribute__((always_inline))

namespace geoconv::GEOCONV_LANE_NAMESPACE {

template <class P>
struct LaneTraits;

// ---- One lane: a double, its mask a bool ------------------------------------------------

template <>
struct LaneTraits<double> {
    using Mask = bool;
    static constexpr int kCount = 1;
    static GEOCONV_LANE_INLINE double Splat(double d) { return d; }
    static GEOCONV_LANE_INLINE double Load(const double* p) { return *p; }
    static GEOCONV_LANE_INLINE void Store(double* p, double v) { *p = v; }
    static GEOCONV_LANE_INLINE bool All() { return true; }
    static GEOCONV_LANE_INLINE bool None() { return false; }
};

GEOCONV_LANE_INLINE double Abs(double a) { return __builtin_fabs(a); }
GEOCONV_LANE_INLINE double Sqrt(double a) { return __builtin_sqrt(a); }
GEOCONV_LANE_INLINE bool Less(double a, double b) { return a < b; }
GEOCONV_LANE_INLINE bool LessEqual(double a, double b) { return a <= b; }
GEOCONV_LANE_INLINE bool GreaterEqual(double a, double b) { return a >= b; }
GEOCONV_LANE_INLINE bool Greater(double a, double b) { return a > b; }
GEOCONV_LANE_INLINE bool AndNot(bool a, bool b) { return !a && b; }  // b and not a
GEOCONV_LANE_INLINE unsigned LaneBits(bool m) { return m ? 1u : 0u; }
GEOCONV_LANE_INLINE bool Any(bool m) { return m; }
GEOCONV_LANE_INLINE double Select(bool m, double a, double b) { return m ? a : b; }
// -s where x has its sign bit set (negation flips that bit).
GEOCONV_LANE_INLINE double SignOf(double x, double s) { return __builtin_signbit(x) ? -s : s; }
// table[low 16 bits of shifted's bits]; ok is true on the paths that call it.
GEOCONV_LANE_INLINE double Gather(const double* table, double shifted, bool /*ok*/)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &shifted, sizeof bits);
    return table[bits & 0xffffu];
}

// The binary64 representation of a lane as bits: and, or, logical shifts by N bits, and
// whether any bit of m is set (geodesy/detail/LaneMath.h builds powers of two and splits
// exponents with them).
GEOCONV_LANE_INLINE std::uint64_t BitsOf(double a)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    return bits;
}
GEOCONV_LANE_INLINE double FromBits(std::uint64_t bits)
{
    double a = 0;
    std::memcpy(&a, &bits, sizeof a);
    return a;
}
GEOCONV_LANE_INLINE double AndBits(double a, std::uint64_t m) { return FromBits(BitsOf(a) & m); }
GEOCONV_LANE_INLINE double OrBits(double a, std::uint64_t m) { return FromBits(BitsOf(a) | m); }
template <int N>
GEOCONV_LANE_INLINE double ShiftBitsLeft(double a)
{
    return FromBits(BitsOf(a) << N);
}
template <int N>
GEOCONV_LANE_INLINE double ShiftBitsRight(double a)
{
    return FromBits(BitsOf(a) >> N);
}
GEOCONV_LANE_INLINE bool HasBits(double a, std::uint64_t m) { return (BitsOf(a) & m) != 0; }

#if GEOCONV_LANE_TARGET != 0

// ---- Vectors of one instruction set -----------------------------------------------------
//
// Isa: the vector V of doubles and its mask K with the operations the packs are made of.
// Packs of kPacks vectors side by side give independent lanes whose chains overlap.

#if GEOCONV_LANE_TARGET == 3
struct Isa {
    using V = __m512d;
    using K = __mmask8;
    static constexpr int kWidth = 8;
    static V Set(double v) { return _mm512_set1_pd(v); }
    static V Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, V v) { _mm512_storeu_pd(p, v); }
    static V Add(V a, V b) { return _mm512_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm512_div_pd(a, b); }
    // The zero-masked forms with every lane kept: the plain ones start from an undefined
    // vector, which g++ 12 takes for an uninitialised one.
    static V Sqrt(V a) { return _mm512_maskz_sqrt_pd(0xff, a); }
    static V Neg(V a) { return _mm512_xor_pd(a, _mm512_set1_pd(-0.0)); }
    static V Abs(V a) { return _mm512_andnot_pd(_mm512_set1_pd(-0.0), a); }
    static V SignOf(V x, V s) { return _mm512_xor_pd(s, _mm512_and_pd(x, _mm512_set1_pd(-0.0))); }
    static K Lt(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static K Le(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
    static K Ge(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ); }
    static K Gt(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static K KAnd(K a, K b) { return static_cast<K>(a & b); }
    static K KOr(K a, K b) { return static_cast<K>(a | b); }
    static K KAndNot(K a, K b) { return static_cast<K>(~a & b); }  // ~a & b
    static K KNone() { return 0; }
    static K KAll() { return 0xff; }
    static int Bits(K m) { return m; }
    static V Select(K m, V a, V b) { return _mm512_mask_blend_pd(m, b, a); }
    // table[low 16 bits of shifted's bits] where ok, table[0] elsewhere.
    static V Gather(const double* table, V shifted, K ok)
    {
        const __m512i index = _mm512_maskz_and_epi64(ok, _mm512_castpd_si512(shifted), _mm512_set1_epi64(0xffff));
        return _mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xff, index, table, 8);
    }
    static V AndBits(V a, std::uint64_t m)
    {
        return _mm512_castsi512_pd(
            _mm512_and_epi64(_mm512_castpd_si512(a), _mm512_set1_epi64(static_cast<long long>(m))));
    }
    static V OrBits(V a, std::uint64_t m)
    {
        return _mm512_castsi512_pd(
            _mm512_or_epi64(_mm512_castpd_si512(a), _mm512_set1_epi64(static_cast<long long>(m))));
    }
    template <int N>
    static V ShiftLeft(V a)
    {
        return _mm512_castsi512_pd(_mm512_maskz_slli_epi64(0xff, _mm512_castpd_si512(a), N));
    }
    template <int N>
    static V ShiftRight(V a)
    {
        return _mm512_castsi512_pd(_mm512_maskz_srli_epi64(0xff, _mm512_castpd_si512(a), N));
    }
    static K HasBits(V a, std::uint64_t m)
    {
        return _mm512_test_epi64_mask(_mm512_castpd_si512(a), _mm512_set1_epi64(static_cast<long long>(m)));
    }
};
constexpr int kPacks = 2;
#elif GEOCONV_LANE_TARGET == 2
struct Isa {
    using V = __m256d;
    using K = __m256d;
    static constexpr int kWidth = 4;
    static V Set(double v) { return _mm256_set1_pd(v); }
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, V v) { _mm256_storeu_pd(p, v); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm256_div_pd(a, b); }
    static V Sqrt(V a) { return _mm256_sqrt_pd(a); }
    static V Neg(V a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
    static V Abs(V a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    static V SignOf(V x, V s) { return _mm256_xor_pd(s, _mm256_and_pd(x, _mm256_set1_pd(-0.0))); }
    static K Lt(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static K Le(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static K Ge(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static K Gt(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static K KAnd(K a, K b) { return _mm256_and_pd(a, b); }
    static K KOr(K a, K b) { return _mm256_or_pd(a, b); }
    static K KAndNot(K a, K b) { return _mm256_andnot_pd(a, b); }  // ~a & b
    static K KNone() { return _mm256_setzero_pd(); }
    static K KAll() { return _mm256_castsi256_pd(_mm256_set1_epi64x(-1)); }
    static int Bits(K m) { return _mm256_movemask_pd(m); }
    static V Select(K m, V a, V b) { return _mm256_or_pd(_mm256_and_pd(m, a), _mm256_andnot_pd(m, b)); }
    static V Gather(const double* table, V shifted, K ok)
    {
        const __m256i index =
            _mm256_and_si256(_mm256_castpd_si256(_mm256_and_pd(shifted, ok)), _mm256_set1_epi64x(0xffff));
        return _mm256_i64gather_pd(table, index, 8);
    }
    static V AndBits(V a, std::uint64_t m)
    {
        return _mm256_and_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(m))));
    }
    static V OrBits(V a, std::uint64_t m)
    {
        return _mm256_or_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(m))));
    }
    template <int N>
    static V ShiftLeft(V a)
    {
        return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(a), N));
    }
    template <int N>
    static V ShiftRight(V a)
    {
        return _mm256_castsi256_pd(_mm256_srli_epi64(_mm256_castpd_si256(a), N));
    }
    static K HasBits(V a, std::uint64_t m)
    {
        const __m256i none =
            _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_castpd_si256(a), _mm256_set1_epi64x(static_cast<long long>(m))),
                               _mm256_setzero_si256());
        return _mm256_castsi256_pd(_mm256_xor_si256(none, _mm256_set1_epi64x(-1)));
    }
};
constexpr int kPacks = 2;
#else
struct Isa {
    using V = __m128d;
    using K = __m128d;
    static constexpr int kWidth = 2;
    static V Set(double v) { return _mm_set1_pd(v); }
    static V Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, V v) { _mm_storeu_pd(p, v); }
    static V Add(V a, V b) { return _mm_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm_div_pd(a, b); }
    static V Sqrt(V a) { return _mm_sqrt_pd(a); }
    static V Neg(V a) { return _mm_xor_pd(a, _mm_set1_pd(-0.0)); }
    static V Abs(V a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
    static V SignOf(V x, V s) { return _mm_xor_pd(s, _mm_and_pd(x, _mm_set1_pd(-0.0))); }
    static K Lt(V a, V b) { return _mm_cmplt_pd(a, b); }
    static K Le(V a, V b) { return _mm_cmple_pd(a, b); }
    static K Ge(V a, V b) { return _mm_cmpge_pd(a, b); }
    static K Gt(V a, V b) { return _mm_cmpgt_pd(a, b); }
    static K KAnd(K a, K b) { return _mm_and_pd(a, b); }
    static K KOr(K a, K b) { return _mm_or_pd(a, b); }
    static K KAndNot(K a, K b) { return _mm_andnot_pd(a, b); }
    static K KNone() { return _mm_setzero_pd(); }
    static K KAll() { return _mm_castsi128_pd(_mm_set1_epi64x(-1)); }
    static int Bits(K m) { return _mm_movemask_pd(m); }
    static V Select(K m, V a, V b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
    static V Gather(const double* table, V shifted, K ok)
    {
        const __m128i bits = _mm_castpd_si128(_mm_and_pd(shifted, ok));
        const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(bits)) & 0xffffu;
        const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bits, bits))) & 0xffffu;
        return _mm_set_pd(table[high], table[low]);
    }
    static V AndBits(V a, std::uint64_t m)
    {
        return _mm_and_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(m))));
    }
    static V OrBits(V a, std::uint64_t m)
    {
        return _mm_or_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(m))));
    }
    template <int N>
    static V ShiftLeft(V a)
    {
        return _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(a), N));
    }
    template <int N>
    static V ShiftRight(V a)
    {
        return _mm_castsi128_pd(_mm_srli_epi64(_mm_castpd_si128(a), N));
    }
    // No 64-bit comparison in SSE2: both 32-bit halves zero.
    static K HasBits(V a, std::uint64_t m)
    {
        const __m128i half =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_castpd_si128(a), _mm_set1_epi64x(static_cast<long long>(m))),
                            _mm_setzero_si128());
        const __m128i none = _mm_and_si128(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_castsi128_pd(_mm_xor_si128(none, _mm_set1_epi32(-1)));
    }
};
constexpr int kPacks = 4;
#endif

// kPacks vectors side by side: the lanes of one block.
struct Pack {
    Isa::V v[kPacks];
};
// Its mask: one per lane.
struct PackMask {
    Isa::K v[kPacks];
};

constexpr int kPackLanes = Isa::kWidth * kPacks;

template <>
struct LaneTraits<Pack> {
    using Mask = PackMask;
    static constexpr int kCount = kPackLanes;
    static GEOCONV_LANE_INLINE Pack Splat(double d)
    {
        Pack r;
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::Set(d);
        return r;
    }
    static GEOCONV_LANE_INLINE Pack Load(const double* p)
    {
        Pack r;
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::Load(p + i * Isa::kWidth);
        return r;
    }
    static GEOCONV_LANE_INLINE void Store(double* p, const Pack& a)
    {
        for (int i = 0; i < kPacks; ++i) Isa::Store(p + i * Isa::kWidth, a.v[i]);
    }
    static GEOCONV_LANE_INLINE PackMask All()
    {
        PackMask r;
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::KAll();
        return r;
    }
    static GEOCONV_LANE_INLINE PackMask None()
    {
        PackMask r;
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::KNone();
        return r;
    }
};

#define GEOCONV_LANE_UNARY(name, fn)                               \
    GEOCONV_LANE_INLINE Pack name(const Pack& a)                   \
    {                                                              \
        Pack r;                                                    \
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::fn(a.v[i]); \
        return r;                                                  \
    }
GEOCONV_LANE_UNARY(operator-, Neg)
GEOCONV_LANE_UNARY(Abs, Abs)
GEOCONV_LANE_UNARY(Sqrt, Sqrt)
#undef GEOCONV_LANE_UNARY

#define GEOCONV_LANE_OP(op, fn)                                                                               \
    GEOCONV_LANE_INLINE Pack operator op(const Pack& a, const Pack& b)                                        \
    {                                                                                                         \
        Pack r;                                                                                               \
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::fn(a.v[i], b.v[i]);                                    \
        return r;                                                                                             \
    }                                                                                                         \
    GEOCONV_LANE_INLINE Pack operator op(double a, const Pack& b) { return LaneTraits<Pack>::Splat(a) op b; } \
    GEOCONV_LANE_INLINE Pack operator op(const Pack& a, double b) { return a op LaneTraits<Pack>::Splat(b); } \
    GEOCONV_LANE_INLINE Pack& operator op##=(Pack& a, const Pack& b) { return a = a op b; }                   \
    GEOCONV_LANE_INLINE Pack& operator op##=(Pack& a, double b) { return a = a op b; }
GEOCONV_LANE_OP(+, Add)
GEOCONV_LANE_OP(-, Sub)
GEOCONV_LANE_OP(*, Mul)
GEOCONV_LANE_OP(/, Div)
#undef GEOCONV_LANE_OP

#define GEOCONV_LANE_CMP(name, fn)                                         \
    GEOCONV_LANE_INLINE PackMask name(const Pack& a, const Pack& b)        \
    {                                                                      \
        PackMask r;                                                        \
        for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::fn(a.v[i], b.v[i]); \
        return r;                                                          \
    }                                                                      \
    GEOCONV_LANE_INLINE PackMask name(const Pack& a, double b) { return name(a, LaneTraits<Pack>::Splat(b)); }
GEOCONV_LANE_CMP(Less, Lt)
GEOCONV_LANE_CMP(LessEqual, Le)
GEOCONV_LANE_CMP(GreaterEqual, Ge)
GEOCONV_LANE_CMP(Greater, Gt)
#undef GEOCONV_LANE_CMP

GEOCONV_LANE_INLINE PackMask operator&(const PackMask& a, const PackMask& b)
{
    PackMask r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::KAnd(a.v[i], b.v[i]);
    return r;
}

GEOCONV_LANE_INLINE PackMask operator|(const PackMask& a, const PackMask& b)
{
    PackMask r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::KOr(a.v[i], b.v[i]);
    return r;
}

GEOCONV_LANE_INLINE PackMask AndNot(const PackMask& a, const PackMask& b)  // b and not a
{
    PackMask r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::KAndNot(a.v[i], b.v[i]);
    return r;
}

// Lane i of the block is bit i.
GEOCONV_LANE_INLINE unsigned LaneBits(const PackMask& m)
{
    unsigned bits = 0;
    for (int i = 0; i < kPacks; ++i) bits |= static_cast<unsigned>(Isa::Bits(m.v[i])) << (i * Isa::kWidth);
    return bits;
}

GEOCONV_LANE_INLINE bool Any(const PackMask& m) { return LaneBits(m) != 0; }

// m ? a : b, lane by lane.
GEOCONV_LANE_INLINE Pack Select(const PackMask& m, const Pack& a, const Pack& b)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::Select(m.v[i], a.v[i], b.v[i]);
    return r;
}

GEOCONV_LANE_INLINE Pack SignOf(const Pack& x, const Pack& s)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::SignOf(x.v[i], s.v[i]);
    return r;
}

GEOCONV_LANE_INLINE Pack Gather(const double* table, const Pack& shifted, const PackMask& ok)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::Gather(table, shifted.v[i], ok.v[i]);
    return r;
}

GEOCONV_LANE_INLINE Pack AndBits(const Pack& a, std::uint64_t m)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::AndBits(a.v[i], m);
    return r;
}

GEOCONV_LANE_INLINE Pack OrBits(const Pack& a, std::uint64_t m)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::OrBits(a.v[i], m);
    return r;
}

template <int N>
GEOCONV_LANE_INLINE Pack ShiftBitsLeft(const Pack& a)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::ShiftLeft<N>(a.v[i]);
    return r;
}

template <int N>
GEOCONV_LANE_INLINE Pack ShiftBitsRight(const Pack& a)
{
    Pack r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::ShiftRight<N>(a.v[i]);
    return r;
}

GEOCONV_LANE_INLINE PackMask HasBits(const Pack& a, std::uint64_t m)
{
    PackMask r;
    for (int i = 0; i < kPacks; ++i) r.v[i] = Isa::HasBits(a.v[i], m);
    return r;
}

#endif  // GEOCONV_LANE_TARGET != 0

// ---- Either lane type -------------------------------------------------------------------

// a and b, a or b: the masks' lanes (logical operators for one lane, bit operations for a
// pack; a mask's true is all bits set).
GEOCONV_LANE_INLINE bool Both(bool a, bool b) { return a && b; }
GEOCONV_LANE_INLINE bool Either(bool a, bool b) { return a || b; }
#if GEOCONV_LANE_TARGET != 0
GEOCONV_LANE_INLINE PackMask Both(const PackMask& a, const PackMask& b) { return a & b; }
GEOCONV_LANE_INLINE PackMask Either(const PackMask& a, const PackMask& b) { return a | b; }
#endif

template <class P>
using MaskOf = typename LaneTraits<P>::Mask;

template <class P>
GEOCONV_LANE_INLINE P Splat(double d)
{
    return LaneTraits<P>::Splat(d);
}

// The lanes that hold NaN or an infinity.
template <class P>
GEOCONV_LANE_INLINE MaskOf<P> NotFinite(const P& a)
{
    return AndNot(LessEqual(Abs(a), __DBL_MAX__), LaneTraits<P>::All());
}

// f applied to each lane's value (a library call, or a per-lane rule), in lane order.
template <class P, class F>
GEOCONV_LANE_INLINE P EachLane(const P& a, F f)
{
    constexpr int n = LaneTraits<P>::kCount;
    double v[n];
    LaneTraits<P>::Store(v, a);
    for (int i = 0; i < n; ++i) v[i] = f(v[i]);
    return LaneTraits<P>::Load(v);
}

template <class P, class F>
GEOCONV_LANE_INLINE P EachLane(const P& a, const P& b, F f)
{
    constexpr int n = LaneTraits<P>::kCount;
    double u[n], v[n];
    LaneTraits<P>::Store(u, a);
    LaneTraits<P>::Store(v, b);
    for (int i = 0; i < n; ++i) u[i] = f(u[i], v[i]);
    return LaneTraits<P>::Load(u);
}

// f applied to the value of each lane of m; the other lanes keep those of into.
template <class P, class F>
GEOCONV_LANE_INLINE P EachLaneWhere(const MaskOf<P>& m, const P& a, const P& into, F f)
{
    constexpr int n = LaneTraits<P>::kCount;
    double u[n], v[n];
    LaneTraits<P>::Store(u, a);
    LaneTraits<P>::Store(v, into);
    const unsigned bits = LaneBits(m);
    for (int i = 0; i < n; ++i)
        if ((bits >> i) & 1u) v[i] = f(u[i]);
    return LaneTraits<P>::Load(v);
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
