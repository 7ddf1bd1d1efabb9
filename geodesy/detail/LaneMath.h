// SPDX-License-Identifier: MIT
// Internal to the library: the elementary functions over a lane type (geodesy/detail/
// Lanes.h) made of the lane operations only (add, subtract, multiply, divide, square root,
// comparisons, selection and the bit helpers of Lanes.h), so that one text gives every
// instruction set and the width-1 instantiation the same bits, without a call per lane:
// SinCos, Sin, Cos, Tan, Atan, Atan2, Asin, Log, Log1p, Atanh, Exp and Pow.
//
// Method.
//   Sine and cosine: k = x 2/pi rounded to the nearest whole number (adding and taking
//   away 1.5 * 2^52, whose sum's low bits then hold k mod 4), r = x - k pi/2 with pi/2 in
//   four parts (Cody and Waite: the first three of 33 bits, so that k times each is exact
//   for |k| < 2^20, the fourth the rest), |r| <= pi/4; sin r = r + r z S(z) and cos r =
//   1 - z/2 + z^2 C(z), z = r^2, the cosine's leading difference with its rounding error
//   added back; k mod 4 swaps them and sets their signs. |x| below 2^-26 gives sin x = x
//   (which also keeps the sign of -0).
//   Tangent: the quotient of the two.
//   Arc tangent of a/b, a, b >= 0: one division reduces it to |t| <= tan(pi/8),
//   t = a/b, or (a - b)/(a + b) about pi/4 (a/b beyond tan(pi/8)), or -b/a about pi/2 (a/b
//   beyond tan(3pi/8)); atan t = t + t z A(z), z = t^2, plus pi/4 or pi/2 in two parts,
//   A by Estrin's scheme (its chain is four products and sums deep where Horner's rule is
//   eleven: the geocentric latitude's arc tangent lies on the point pipeline's critical
//   path; the other polynomials keep Horner's rule).
//   Atan2 takes the magnitudes and, where x has its sign bit set, pi - atan, pi, 3pi/4
//   or pi/2 less t in the last addition; then the sign of y. Asin x = atan2(x, ((1 - x)(1 + x))^(1/2)).
//   Logarithm: x = m 2^e, m in [sqrt(1/2), sqrt 2) (the exponent's bits read off, the
//   subnormals scaled by 2^54 first), f = m - 1, s = f / (2 + f),
//   log(1 + f) = f - (f^2/2 - s (f^2/2 + R)),  R = 2 z L(z), z = s^2,
//   plus e ln 2 in two parts (the first of 32 bits: e times it is exact).
//   Log1p v = log(u) v / (u - 1), u = 1 + v (v itself where u is 1); Atanh x = x + x z L(z)
//   for |x| <= 0.1715 (the logarithm's series), beyond sign(x) log1p(2|x| / (1 - |x|)) / 2.
//   Exponential: k = x / ln 2 rounded, r = x - k ln 2 in two parts, |r| <= ln2/2,
//   exp r = 1 + (r + r^2 E(r)), times 2^k as two exact powers of two 2^(k - h) 2^h,
//   h = k/2 rounded (built from bits: 2^j has the bits (j + 1023) << 52), so that the
//   result is rounded once even below the normal range. Pow(x, y) = exp(y log x) for a
//   constant exponent y (the kernels' exponents are constants of the projection).
// The polynomials S, C, A, L and E are Chebyshev fits of 50-digit values of the rest of
// each function after its leading terms, of the least degree whose error is below 2^-60
// relative to the function: scripts/lane_math_coefficients.py prints them.
//
// Accuracy, measured against the long double functions over 2e5 arguments per range
// (tests/test_lane_math.cpp, whose bounds are these figures rounded up; against the C
// library the same within a unit): sin 1.28 and cos 1.36 ulp for |x| <= 7, 2.3 ulp out to
// 1e6, and within 1.5 ulp next to the multiples of pi/2 (relative to the result); tan
// 2.7 ulp; atan 0.96 ulp for |x| <= 4, 1.4 ulp over all scales; atan2 1.6 ulp (the
// reduction's a - b and a + b are rounded); asin 2.1 ulp; log 0.78 ulp (subnormals
// included); log1p 2.3 ulp; atanh 0.51 ulp for |x| <= 0.1715, 2.4 ulp beyond; exp 0.92
// ulp; pow 0.52 ulp for the kernels' factors ((1 - e sin phi) / (1 + e sin phi))^(e/2),
// otherwise about 1 + 1.5 |y ln x| ulp (the rounding of y log x, which exp turns into a
// relative error): 7 ulp for t^0.76 and 14 ulp for t^1.32 at t = 1e-3. A kernel's
// coordinates of 1e7 m thus move by at most some 1e-8 m.
//
// Domain: every double; the results of the C library at the special values (0 with its
// sign, infinities, NaN, log of a negative number NaN, log 0 = -inf, exp overflowing to
// inf and underflowing to 0), except Pow, defined for x >= 0 (NaN for x < 0; Pow(x, 0) = 1).
// Sine and cosine beyond |x| = 1e6, where the reduction's parts of pi/2 no longer give k
// pi/2 exactly, are the C library's for those lanes (the same call at every width).
//
// Assumptions: binary64, round to nearest, no fusing or reassociation
// (-ffp-contract=off, no -ffast-math): the whole-number rounding by 1.5 * 2^52 and the
// compensated differences rely on each operation being rounded once, as written; no
// result depends on the instruction set. Denormals are not flushed.
#pragma once

#include "geodesy/detail/Lanes.h"

#include <cmath>
#include <cstdint>

// The functions are inline, the compiler's choice, not forced into every caller as the
// lane helpers are: forced, each lane unit of the batch took four and a half minutes to
// compile and clang's sanitizer build of a kernel test more memory than a machine has,
// for 10 to 20% of speed. The results are the same either way: the operations and their
// order do not change.
#define GEOCONV_LANE_MATH_INLINE inline

namespace geoconv::GEOCONV_LANE_NAMESPACE {

namespace lanemath {

constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number

// pi/2 in four parts, the first three of 33 bits.
constexpr double kPio2a = 1.57079632673412561417e+00;
constexpr double kPio2b = 6.07710050630396597660e-11;
constexpr double kPio2c = 2.02226624871116645580e-21;
constexpr double kPio2d = 8.47842766036889956997e-32;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kSinCosReach = 1e6;                // |x| up to which the reduction is exact
constexpr double kSinIsX = 1.4901161193847656e-08;  // 2^-26

constexpr double kPio2Hi = 1.57079632679489655800e+00;  // pi/2 = hi + lo
constexpr double kPio2Lo = 6.12323399573676603587e-17;
constexpr double kPio4Hi = 7.85398163397448278999e-01;  // pi/4 = hi + lo
constexpr double kPio4Lo = 3.06161699786838301793e-17;
constexpr double k3Pio4Hi = 2.356194490192345;  // 3pi/4 = hi + lo
constexpr double k3Pio4Lo = 9.184850993605148e-17;
constexpr double kPiHi = 3.14159265358979311600e+00;  // pi = hi + lo
constexpr double kPiLo = 1.22464679914735320717e-16;
constexpr double kTanPio8 = 0.41421356237309504880;   // tan(pi/8)
constexpr double kTan3Pio8 = 2.41421356237309504880;  // tan(3pi/8)
constexpr double kAtanScaleLimit = 0x1p1000;          // beyond it a and b are scaled by 1/4

constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 = hi + lo, hi of 32 bits
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kAtanhSeriesReach = 0.1715;  // below (sqrt 2 - 1) / (sqrt 2 + 1)
constexpr double kMinNormal = 2.2250738585072014e-308;
constexpr double kTwo54 = 18014398509481984.0;  // 2^54
constexpr double kTwo52 = 4503599627370496.0;   // 2^52
constexpr double kExpHigh = 710.0;              // exp beyond: inf
constexpr double kExpLow = -746.0;              // exp below: 0

constexpr std::uint64_t kMantissaBits = 0x000fffffffffffffull;
constexpr std::uint64_t kExponentOne = 0x3ff0000000000000ull;  // the bits of 1.0
constexpr std::uint64_t kTwo52Bits = 0x4330000000000000ull;    // the bits of 2^52

// scripts/lane_math_coefficients.py, lowest degree first.
// sin r = r + r z S(z), z = r^2 <= (pi/4)^2: degree 6, error 7.1e-21.
constexpr double kSin[] = {
    -1.6666666666666666666e-1, 8.3333333333333314921e-3,  -1.9841269841265064947e-4,  2.7557319219339166518e-6,
    -2.5052106232447577328e-8, 1.6058531618986146836e-10, -7.5866971177069179847e-13,
};
// cos r = 1 - z/2 + z^2 C(z): degree 5, error 6.9e-19.
constexpr double kCos[] = {
    4.1666666666666665389e-2,  -1.3888888888887397237e-3, 2.4801587298765687927e-5,
    -2.7557317271729792882e-7, 2.0876146268403197893e-9,  -1.1382632425521718005e-11,
};
// atan t = t + t z A(z), z = t^2 <= tan^2(pi/8): degree 11, error 1.7e-19.
constexpr double kAtan[] = {
    -3.3333333333333333217e-1, 1.9999999999999804526e-1, -1.4285714285659827606e-1, 1.1111111105155446565e-1,
    -9.0909087535008768442e-2, 7.6922963750321423991e-2, -6.6664248857382553335e-2, 5.8789289978347751327e-2,
    -5.2304542706502445183e-2, 4.5515932206265491693e-2, -3.4570561981427746882e-2, 1.6285756855221028291e-2,
};
// atanh s = s + s z L(z), z = s^2 <= ((sqrt 2 - 1) / (sqrt 2 + 1))^2: degree 7, error 3.1e-20.
constexpr double kLog[] = {
    3.3333333333333333232e-1, 2.0000000000000438491e-1, 1.4285714285401805905e-1, 1.1111111195856958721e-1,
    9.090897820066453138e-2,  7.6931198514073290942e-2, 6.6343865693284425923e-2, 6.543313073920051069e-2,
};
// exp r = 1 + r + r^2 E(r), |r| <= ln2 / 2: degree 10, error 2.3e-19.
constexpr double kExp[] = {
    5.0e-1,
    1.6666666666666670986e-1,
    4.1666666666666669752e-2,
    8.333333333326140884e-3,
    1.3888888888883752417e-3,
    1.9841269874800491981e-4,
    2.4801587325533363819e-5,
    2.7557255425746434282e-6,
    2.7557273661348636219e-7,
    2.5105206373957011116e-8,
    2.09146793765839351e-9,
};

}  // namespace lanemath

// c[0] + x (c[1] + x (... c[N - 1])), by Horner's rule.
template <class P, int N>
GEOCONV_LANE_INLINE P Horner(const double (&c)[N], const P& x)
{
    P r = Splat<P>(c[N - 1]);
    for (int i = N - 2; i >= 0; --i) r = c[i] + x * r;
    return r;
}

// The same polynomial of 12 coefficients by Estrin's scheme: pairs c[2i] + x c[2i + 1],
// joined by x^2, x^4 and x^8, a chain of four products and sums where Horner's is of eleven.
template <class P>
GEOCONV_LANE_INLINE P Estrin12(const double (&c)[12], const P& x)
{
    const P x2 = x * x;
    const P x4 = x2 * x2;
    const P x8 = x4 * x4;
    const P p0 = c[0] + x * c[1];
    const P p1 = c[2] + x * c[3];
    const P p2 = c[4] + x * c[5];
    const P p3 = c[6] + x * c[7];
    const P p4 = c[8] + x * c[9];
    const P p5 = c[10] + x * c[11];
    const P q0 = p0 + x2 * p1;
    const P q1 = p2 + x2 * p3;
    const P q2 = p4 + x2 * p5;
    return (q0 + x4 * q1) + x8 * q2;
}

// s = sin x, c = cos x.
template <class P>
GEOCONV_LANE_MATH_INLINE void SinCos(const P& x, P& s, P& c)
{
    using namespace lanemath;
    const P shifted = x * kTwoOverPi + kShift;
    const P k = shifted - kShift;
    const P r = (((x - k * kPio2a) - k * kPio2b) - k * kPio2c) - k * kPio2d;
    const P z = r * r;
    const P sinR = r + (r * z) * Horner(kSin, z);
    const P hz = 0.5 * z;
    const P w = 1 - hz;
    const P cosR = w + (((1 - w) - hz) + (z * z) * Horner(kCos, z));
    // k mod 4 = q: (sin, cos) = (s, c), (c, -s), (-s, -c), (-c, s); the sine's sign is bit 1
    // of q, the cosine's bit 1 of q + 1, moved into the sign bit.
    const MaskOf<P> odd = HasBits(shifted, 1);
    const P sv = Select(odd, cosR, sinR);
    const P cv = Select(odd, sinR, cosR);
    s = SignOf(ShiftBitsLeft<62>(shifted), sv);
    c = SignOf(ShiftBitsLeft<62>(shifted + 1.0), cv);
    s = Select(Less(Abs(x), kSinIsX), x, s);
    const MaskOf<P> far = Greater(Abs(x), kSinCosReach);
    if (Any(far)) {
        s = EachLaneWhere(far, x, s, [](double v) { return std::sin(v); });
        c = EachLaneWhere(far, x, c, [](double v) { return std::cos(v); });
    }
}

template <class P>
GEOCONV_LANE_MATH_INLINE P Sin(const P& x)
{
    P s, c;
    SinCos(x, s, c);
    return s;
}

template <class P>
GEOCONV_LANE_MATH_INLINE P Cos(const P& x)
{
    P s, c;
    SinCos(x, s, c);
    return c;
}

template <class P>
GEOCONV_LANE_MATH_INLINE P Tan(const P& x)
{
    P s, c;
    SinCos(x, s, c);
    return s / c;
}

// atan(a / b) in [0, pi/2] for a, b >= 0, not both 0 nor both infinite (NaN there); with
// reflect, pi - atan(a / b), the constant and the reduced angle's part added in one rounding.
template <class P>
GEOCONV_LANE_MATH_INLINE P AtanOfRatio(P a, P b, const MaskOf<P>& reflect)
{
    using namespace lanemath;
    // (a - b) and (a + b) must not overflow: beyond the limit both are scaled by 1/4,
    // selected rather than multiplied by 1 elsewhere, so that the usual case waits on no product.
    const MaskOf<P> large = Either(Greater(a, kAtanScaleLimit), Greater(b, kAtanScaleLimit));
    a = Select(large, a * 0.25, a);
    b = Select(large, b * 0.25, b);
    const MaskOf<P> nearHalfPi = Greater(a, kTan3Pio8 * b);
    const MaskOf<P> nearQuarterPi = Greater(a, kTanPio8 * b);
    const P num = Select(nearHalfPi, -b, Select(nearQuarterPi, a - b, a));
    const P den = Select(nearHalfPi, a, Select(nearQuarterPi, a + b, b));
    // The base angle: 0, pi/4, pi/2, or reflected pi, 3pi/4, pi/2.
    const P hi = Select(nearHalfPi, Splat<P>(kPio2Hi),
                        Select(nearQuarterPi, Select(reflect, Splat<P>(k3Pio4Hi), Splat<P>(kPio4Hi)),
                               Select(reflect, Splat<P>(kPiHi), Splat<P>(0.0))));
    const P lo = Select(nearHalfPi, Splat<P>(kPio2Lo),
                        Select(nearQuarterPi, Select(reflect, Splat<P>(k3Pio4Lo), Splat<P>(kPio4Lo)),
                               Select(reflect, Splat<P>(kPiLo), Splat<P>(0.0))));
    const P t0 = num / den;
    const P t = Select(reflect, -t0, t0);
    const P z = t * t;
    return hi + (((t * z) * Estrin12(kAtan, z) + lo) + t);
}

template <class P>
GEOCONV_LANE_MATH_INLINE P Atan(const P& x)
{
    return SignOf(x, AtanOfRatio(Abs(x), Splat<P>(1.0), LaneTraits<P>::None()));
}

// The angle of (x, y) in [-pi, pi], with the C library's signed zeros and infinities.
template <class P>
GEOCONV_LANE_MATH_INLINE P Atan2(const P& y, const P& x)
{
    using namespace lanemath;
    const P a = Abs(y);
    const P b = Abs(x);
    const MaskOf<P> reflect = HasBits(x, 0x8000000000000000ull);  // x's sign bit
    P r = AtanOfRatio(a, b, reflect);
    r = Select(Both(LessEqual(a, 0.0), LessEqual(b, 0.0)), Select(reflect, Splat<P>(kPiHi), Splat<P>(0.0)), r);
    r = Select(Both(Greater(a, __DBL_MAX__), Greater(b, __DBL_MAX__)),
               Select(reflect, Splat<P>(k3Pio4Hi), Splat<P>(kPio4Hi)), r);
    return SignOf(y, r);
}

template <class P>
GEOCONV_LANE_MATH_INLINE P Asin(const P& x)
{
    return Atan2(x, Sqrt((1 - x) * (1 + x)));
}

// The natural logarithm.
template <class P>
GEOCONV_LANE_MATH_INLINE P Log(const P& x)
{
    using namespace lanemath;
    const MaskOf<P> subnormal = Less(x, kMinNormal);
    const P xs = Select(subnormal, x * kTwo54, x);
    P e = (OrBits(ShiftBitsRight<52>(xs), kTwo52Bits) - kTwo52)
          - Select(subnormal, Splat<P>(1023.0 + 54), Splat<P>(1023.0));
    P m = OrBits(AndBits(xs, kMantissaBits), kExponentOne);  // [1, 2)
    const MaskOf<P> high = Greater(m, kSqrt2);
    m = Select(high, m * 0.5, m);
    e = Select(high, e + 1, e);
    const P f = m - 1;
    const P s = f / (2 + f);
    const P z = s * s;
    const P R = z * (2 * Horner(kLog, z));
    const P hfsq = 0.5 * (f * f);
    const P r = e * kLn2Hi - ((hfsq - (s * (hfsq + R) + e * kLn2Lo)) - f);
    // 0: -inf; +inf: +inf; negative or NaN: NaN.
    const P special = Select(LessEqual(Abs(x), 0.0), Splat<P>(-__builtin_inf()),
                             Select(Greater(x, __DBL_MAX__), x, Splat<P>(__builtin_nan(""))));
    return Select(Both(Greater(x, 0.0), LessEqual(x, __DBL_MAX__)), r, special);
}

// log(1 + v), its digits kept for small v.
template <class P>
GEOCONV_LANE_MATH_INLINE P Log1p(const P& v)
{
    const P u = 1 + v;
    const P um1 = u - 1;
    const P r = Log(u) * (v / um1);
    return Select(LessEqual(Abs(um1), 0.0), v, Select(Greater(u, __DBL_MAX__), u, r));
}

// atanh x: x + x z L(z), z = x^2, up to the logarithm's reduced reach (the kernels' e sin
// phi); beyond it sign(x) log1p(2|x| / (1 - |x|)) / 2, taken on |x| where 1 + 2|x| / (1 - |x|)
// takes away no digits.
template <class P>
GEOCONV_LANE_MATH_INLINE P Atanh(const P& x)
{
    using namespace lanemath;
    const P ax = Abs(x);
    const P z = x * x;
    const P series = x + (x * z) * Horner(kLog, z);
    const MaskOf<P> beyond = AndNot(LessEqual(ax, kAtanhSeriesReach), LaneTraits<P>::All());  // NaN too
    if (!Any(beyond)) return series;
    return Select(beyond, SignOf(x, 0.5 * Log1p((ax + ax) / (1 - ax))), series);
}

// e^x.
template <class P>
GEOCONV_LANE_MATH_INLINE P Exp(const P& x)
{
    using namespace lanemath;
    const P xc = Select(Greater(x, kExpHigh), Splat<P>(kExpHigh), Select(Less(x, kExpLow), Splat<P>(kExpLow), x));
    const P k = (xc * kInvLn2 + kShift) - kShift;
    const P r = (xc - k * kLn2Hi) - k * kLn2Lo;
    const P p = 1 + (r + (r * r) * Horner(kExp, r));
    const P h = (k * 0.5 + kShift) - kShift;
    // 2^j has the bits (j + 1023) << 52; j + 1023 + 1.5 * 2^52 holds j + 1023 in its low bits.
    const P twoH = ShiftBitsLeft<52>(h + (kShift + 1023));
    const P twoKmH = ShiftBitsLeft<52>((k - h) + (kShift + 1023));
    return (p * twoKmH) * twoH;
}

// x^y for x >= 0 and a constant y, as exp(y log x).
template <class P>
GEOCONV_LANE_MATH_INLINE P Pow(const P& x, double y)
{
    if (y == 0) return Splat<P>(1.0);
    return Exp(y * Log(x));
}

}  // namespace geoconv::GEOCONV_LANE_NAMESPACE
