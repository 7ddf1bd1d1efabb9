// SPDX-License-Identifier: MIT
// The lane elementary functions (geodesy/detail/LaneMath.h): their error in units in the
// last place against the long double functions over the ranges the kernels use and over
// the whole of each domain, the special values (signed zeros, infinities, NaN, the
// domain's ends), and the SSE2 lanes against the doubles bit for bit.
#define GEOCONV_LANE_TARGET 1  // the SSE2 lanes (the x86-64 baseline) beside the doubles
#include "geodesy/detail/LaneMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace lanes = geoconv::lanes_sse2;
using Pack = lanes::Pack;
// The bit-for-bit test uses this as its stride and pads its samples to a multiple of it, so that a
// pack load stays inside the vector.
constexpr int kLanes = lanes::kPackLanes;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The double nearest to pi. The special-value tables compare against kPi / 2, kPi / 4 and 3 * kPi
// / 4 with exact equality, so these expressions must round to the very double the functions
// return.
constexpr double kPi = 3.141592653589793;

// The unit in the last place of the double nearest to v.
double UlpOf(long double v)
{
    // Narrowing comes first, so a long double just below a power of two that rounds up to it is
    // measured with the larger unit above that power.
    const double d = std::fabs(static_cast<double>(v));
    // Below the smallest normal double the spacing no longer shrinks with the exponent. Without
    // this branch ldexp would underflow to 0, for a zero argument too, and UlpError would divide
    // by zero.
    if (d < std::numeric_limits<double>::min()) return std::numeric_limits<double>::denorm_min();
    // A double has 52 fraction bits: for d = 1.5 ilogb gives 0 and the unit is 2^-52, for d = 0.75
    // it gives -1 and the unit is 2^-53.
    return std::ldexp(1.0, std::ilogb(d) - 52);
}

// Distance of got from want in units of want's last place. The result may be fractional, since
// want carries more bits than a double; a correctly rounded normal result scores about 0.5 at
// most.
double UlpError(double got, long double want)
{
    // A non-finite result scores 0 just when it is the same infinity as want. NaN scores infinity
    // even if want is NaN too, so the sampled ranges have to stay inside each function's domain.
    if (std::isnan(got) || std::isinf(got))
        return (std::isinf(got) && static_cast<long double>(got) == want) ? 0 : kInf;
    // The subtraction is done in long double; rounding want to double first would hide errors
    // below one unit.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / UlpOf(want));
}

// Arguments: uniform in [lo, hi], or, with logScale, +-10^u for u uniform in [lo, hi].
struct Range {
    const char* what;
    // With logScale these are decimal exponents, not arguments: -300 and -3 stand for magnitudes
    // from 1e-300 to 1e-3.
    double lo, hi;
    bool logScale;
    // Negates about half of the samples. A logarithmic range needs it to reach negative arguments,
    // as a power of ten is positive; a uniform range can simply have a negative lo.
    bool bothSigns;
};

// The generator is seeded by the caller, so a failing argument comes up again on the next run of
// the same build.
std::vector<double> Sample(const Range& r, int count, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(r.lo, r.hi);
    std::vector<double> xs(static_cast<std::size_t>(count));
    for (double& x : xs) {
        // A uniform exponent gives each decade about the same share of samples; drawing x itself
        // uniformly would leave the small magnitudes practically untested.
        x = r.logScale ? std::pow(10.0, u(rng)) : u(rng);
        if (r.bothSigns && (rng() & 1u)) x = -x;
    }
    return xs;
}

struct Measured {
    // Largest error against the long double function; this is the figure held to the bound.
    double againstLong = 0;
    // Largest distance from the C library's double function. It is printed for information and no
    // test limits it.
    double againstLibm = 0;
    // The argument at which againstLong was reached, for the failure message; it stays 0 if no
    // sample had an error above 0.
    double worstAt = 0;
};

// Runs ours over the samples and keeps the maxima. The references are plain function pointers,
// whose type also picks the double overload out of std::sin and its like.
template <class Ours>
Measured Measure(const std::vector<double>& xs, Ours ours, long double (*reference)(long double),
                 double (*libm)(double))
{
    Measured m;
    for (double x : xs) {
        const double got = ours(x);
        // Widening x to long double is exact, so the reference is evaluated at the same argument
        // as ours and the difference is the function's error alone.
        const double e = UlpError(got, reference(x));
        if (e > m.againstLong) {
            m.againstLong = e;
            m.worstAt = x;
        }
        m.againstLibm = std::fmax(m.againstLibm, UlpError(got, static_cast<long double>(libm(x))));
    }
    return m;
}

struct UnaryCase {
    const char* name;
    std::function<double(double)> ours;
    long double (*reference)(long double);
    double (*libm)(double);
    Range range;
    // Inclusive upper limit for Measured::againstLong over this range; a function may appear
    // several times with a different limit per range.
    double bound;  // ulp against long double
};

// These wrappers fix the exponent so that pow fits the one-argument table. The reference takes it
// as a long double literal, ours as a double, so the exponent's own rounding counts as error. For
// n = 0.76 that rounding is up to 2^-54; at x = 1e-3, where |ln x| is 6.9, it can shift the result
// by about 3.5 ulp.
long double PowHalfE(long double x) { return powl(x, 0.0409594541480547L); }
double LibmPowHalfE(double x) { return std::pow(x, 0.0409594541480547); }
long double PowN(long double x) { return powl(x, 0.7604059656); }
double LibmPowN(double x) { return std::pow(x, 0.7604059656); }
// The long double reciprocal is taken of the unrounded n, while the double versions round both n
// and the quotient; the measured error includes that difference as well.
long double PowInvN(long double x) { return powl(x, 1 / 0.7604059656L); }
double LibmPowInvN(double x) { return std::pow(x, 1 / 0.7604059656); }
double OursPowHalfE(double x) { return lanes::Pow(x, 0.0409594541480547); }
double OursPowN(double x) { return lanes::Pow(x, 0.7604059656); }
double OursPowInvN(double x) { return lanes::Pow(x, 1 / 0.7604059656); }

// The table is built on the first call and shared afterwards. The lanes functions accept doubles
// and packs alike, so a lambda with a double parameter selects the scalar form, which a bare name
// could not do.
const std::vector<UnaryCase>& UnaryCases()
{
    // clang-format off
    static const std::vector<UnaryCase> cases = {
        {"sin", [](double x) { return lanes::Sin(x); }, sinl, std::sin, {"kernel angles", -7, 7, false, false}, 1.5},
        {"sin", [](double x) { return lanes::Sin(x); }, sinl, std::sin, {"to the reduction's reach", -1e6, 1e6, false, false}, 2.5},
        {"sin", [](double x) { return lanes::Sin(x); }, sinl, std::sin, {"small", -300, -3, true, true}, 1},
        {"cos", [](double x) { return lanes::Cos(x); }, cosl, std::cos, {"kernel angles", -7, 7, false, false}, 1.5},
        {"cos", [](double x) { return lanes::Cos(x); }, cosl, std::cos, {"to the reduction's reach", -1e6, 1e6, false, false}, 2.5},
        {"tan", [](double x) { return lanes::Tan(x); }, tanl, std::tan, {"half turn", -1.57, 1.57, false, false}, 3},
        {"atan", [](double x) { return lanes::Atan(x); }, atanl, std::atan, {"kernel ratios", -4, 4, false, false}, 1},
        {"atan", [](double x) { return lanes::Atan(x); }, atanl, std::atan, {"all scales", -300, 300, true, true}, 1.5},
        {"asin", [](double x) { return lanes::Asin(x); }, asinl, std::asin, {"domain", -1, 1, false, false}, 2.5},
        {"asin", [](double x) { return lanes::Asin(x); }, asinl, std::asin, {"small", -300, -1, true, true}, 2},
        {"log", [](double x) { return lanes::Log(x); }, logl, std::log, {"about 1", 0.5, 2, false, false}, 1},
        {"log", [](double x) { return lanes::Log(x); }, logl, std::log, {"all scales", -307, 308, true, false}, 1},
        {"log", [](double x) { return lanes::Log(x); }, logl, std::log, {"subnormal", -323, -308, true, false}, 1},
        {"log1p", [](double x) { return lanes::Log1p(x); }, log1pl, std::log1p, {"kernel ratios", -0.5, 1, false, false}, 2},
        {"log1p", [](double x) { return lanes::Log1p(x); }, log1pl, std::log1p, {"small", -20, -1, true, true}, 2.5},
        {"atanh", [](double x) { return lanes::Atanh(x); }, atanhl, std::atanh, {"e sin phi", -0.1, 0.1, false, false}, 2.5},
        {"atanh", [](double x) { return lanes::Atanh(x); }, atanhl, std::atanh, {"domain", -0.999, 0.999, false, false}, 2.5},
        {"exp", [](double x) { return lanes::Exp(x); }, expl, std::exp, {"normal results", -708, 709, false, false}, 1},
        {"exp", [](double x) { return lanes::Exp(x); }, expl, std::exp, {"about 0", -1, 1, false, false}, 1},
        {"exp", [](double x) { return lanes::Exp(x); }, expl, std::exp, {"small", -20, -3, true, true}, 1},
        {"pow e/2", OursPowHalfE, PowHalfE, LibmPowHalfE, {"(1 - e s) / (1 + e s)", 0.8, 1.25, false, false}, 2},
        {"pow n", OursPowN, PowN, LibmPowN, {"t of the cones", -3, 0.5, true, false}, 8},
        {"pow 1/n", OursPowInvN, PowInvN, LibmPowInvN, {"r / aF of the cones", -3, 0.5, true, false}, 16},
    };
    // clang-format on
    return cases;
}

// The error stays within the stated bound over each range; the figures are printed for the
// head comment of LaneMath.h.
TEST(LaneMath, WithinItsBoundOfTheLongDoubleFunctions)
{
    // Seeds follow the table's order, so inserting a case in the middle gives all later cases
    // different samples and may move their printed maxima.
    std::uint64_t seed = 1;
    for (const UnaryCase& c : UnaryCases()) {
        const Measured m = Measure(Sample(c.range, 200000, seed++), c.ours, c.reference, c.libm);
        std::printf("%-8s %-26s max %.3f ulp (long double), %.3f ulp (C library)\n", c.name, c.range.what,
                    m.againstLong, m.againstLibm);
        EXPECT_LE(m.againstLong, c.bound) << c.name << " over " << c.range.what << ", worst at " << m.worstAt;
    }
}

// Next to the multiples of pi/2 the reduction keeps the result's relative precision.
TEST(LaneMath, SinCosNextToMultiplesOfHalfPi)
{
    double worst = 0;
    for (int k = -2000; k <= 2000; ++k) {
        // The product is a rounded double, so x lies near the multiple of pi/2 but not on it, and
        // sin or cos is tiny there. For k = 2, sin(x) is about 1.2e-16 with a unit of 2^-105, so a
        // reduction using pi to double precision alone would lose all its digits.
        const double base = k * (kPi / 2);
        for (double x : {base, std::nextafter(base, kInf), std::nextafter(base, -kInf)}) {
            worst = std::fmax(worst, UlpError(lanes::Sin(x), sinl(x)));
            worst = std::fmax(worst, UlpError(lanes::Cos(x), cosl(x)));
        }
    }
    EXPECT_LE(worst, 1.5);
}

TEST(LaneMath, Atan2OverThePlane)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-6, 6);
    double worst = 0, worstLibm = 0;
    for (int i = 0; i < 200000; ++i) {
        // The random bit minus 0.5 is -0.5 or 0.5, of which copysign takes the sign alone. Both
        // coordinates do this, so all four quadrants occur, with ratios y / x from 1e-12 to 1e12.
        const double y = std::copysign(std::pow(10.0, u(rng)), static_cast<double>(rng() & 1u) - 0.5);
        const double x = std::copysign(std::pow(10.0, u(rng)), static_cast<double>(rng() & 1u) - 0.5);
        const double got = lanes::Atan2(y, x);
        worst = std::fmax(worst, UlpError(got, atan2l(y, x)));
        worstLibm = std::fmax(worstLibm, UlpError(got, std::atan2(y, x)));
    }
    std::printf("atan2    plane                      max %.3f ulp (long double), %.3f ulp (C library)\n", worst,
                worstLibm);
    EXPECT_LE(worst, 2.0);
    // Beyond 2^1000 the magnitudes are scaled: no overflow of a + b.
    EXPECT_NEAR(lanes::Atan2(1.7e308, 0.8e308), std::atan2(1.7e308, 0.8e308), 2e-16);
    // The magnitudes add up to 2e308, above the largest double. Doubles near 3 pi / 4 are 4.4e-16
    // apart, so this tolerance admits no neighbouring value.
    EXPECT_NEAR(lanes::Atan2(1e308, -1e308), 3 * kPi / 4, 4e-16);
}

// Special values: the C library's results, signed zeros included (NaN matches NaN).
struct SpecialCase {
    const char* name;
    double x;
    double want;
};

// Equality for the special-value tables: finite values must agree exactly, without tolerance.
bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // The sign bits are compared separately because 0.0 == -0.0 holds, which would let a lost zero
    // sign pass.
    return a == b && std::signbit(a) == std::signbit(b);
}

// Looks up a function by the name used in the tables of SpecialValues and EndsOfTheRanges; a name
// added there needs a line here. The pow entries fix the exponent, so they too take one argument.
double Call(const char* name, double x)
{
    const std::string n = name;
    if (n == "sin") return lanes::Sin(x);
    if (n == "cos") return lanes::Cos(x);
    if (n == "tan") return lanes::Tan(x);
    if (n == "atan") return lanes::Atan(x);
    if (n == "asin") return lanes::Asin(x);
    if (n == "log") return lanes::Log(x);
    if (n == "log1p") return lanes::Log1p(x);
    if (n == "atanh") return lanes::Atanh(x);
    if (n == "exp") return lanes::Exp(x);
    if (n == "pow2") return lanes::Pow(x, 2.0);
    if (n == "pow-1") return lanes::Pow(x, -1.0);
    if (n == "pow0") return lanes::Pow(x, 0.0);
    // A misspelt name fails the test here. The non-fatal form is needed because GoogleTest's fatal
    // assertions work just in functions returning void.
    ADD_FAILURE() << "no function " << n;
    return 0;
}

// The wanted values are compared exactly. For sin and cos of 1e300 they come from the C library's
// own call, so agreement to the last bit is demanded there. The exp entries sit just past the
// limits: 710 exceeds ln of the largest double, about 709.78, and -746 lies below the point where
// results round to 0.
TEST(LaneMath, SpecialValues)
{
    // At 1e-300 the cubic term of sin, atan and the rest is far below the last place, so x itself
    // is the wanted result; sub is the smallest subnormal.
    const double tiny = 1e-300, huge = 1e300, sub = 4.9e-324;
    // clang-format off
    const SpecialCase cases[] = {
        {"sin", 0.0, 0.0},        {"sin", -0.0, -0.0},     {"sin", tiny, tiny},      {"sin", -tiny, -tiny},
        {"sin", sub, sub},        {"sin", kInf, kNaN},     {"sin", -kInf, kNaN},     {"sin", kNaN, kNaN},
        {"sin", huge, std::sin(huge)},                     {"cos", huge, std::cos(huge)},
        {"cos", 0.0, 1.0},        {"cos", -0.0, 1.0},      {"cos", kInf, kNaN},      {"cos", kNaN, kNaN},
        {"tan", 0.0, 0.0},        {"tan", -0.0, -0.0},     {"tan", kInf, kNaN},
        {"atan", 0.0, 0.0},       {"atan", -0.0, -0.0},    {"atan", kInf, kPi / 2},  {"atan", -kInf, -kPi / 2},
        {"atan", kNaN, kNaN},     {"atan", tiny, tiny},    {"atan", huge, kPi / 2},  {"atan", 1.0, kPi / 4},
        {"asin", 0.0, 0.0},       {"asin", -0.0, -0.0},    {"asin", 1.0, kPi / 2},   {"asin", -1.0, -kPi / 2},
        {"asin", 1.0000000000000002, kNaN},                {"asin", -2.0, kNaN},     {"asin", kNaN, kNaN},
        {"log", 1.0, 0.0},        {"log", 0.0, -kInf},     {"log", -0.0, -kInf},     {"log", -1.0, kNaN},
        {"log", -tiny, kNaN},     {"log", kInf, kInf},     {"log", -kInf, kNaN},     {"log", kNaN, kNaN},
        {"log1p", 0.0, 0.0},      {"log1p", -0.0, -0.0},   {"log1p", -1.0, -kInf},   {"log1p", -2.0, kNaN},
        {"log1p", kInf, kInf},    {"log1p", kNaN, kNaN},   {"log1p", tiny, tiny},
        {"atanh", 0.0, 0.0},      {"atanh", -0.0, -0.0},   {"atanh", 1.0, kInf},     {"atanh", -1.0, -kInf},
        {"atanh", 1.5, kNaN},     {"atanh", -1.5, kNaN},   {"atanh", kNaN, kNaN},    {"atanh", tiny, tiny},
        {"exp", 0.0, 1.0},        {"exp", -0.0, 1.0},      {"exp", 710.0, kInf},     {"exp", 1e5, kInf},
        {"exp", kInf, kInf},      {"exp", -kInf, 0.0},     {"exp", -746.0, 0.0},     {"exp", -1e5, 0.0},
        {"exp", kNaN, kNaN},
        {"pow2", 0.0, 0.0},       {"pow2", kInf, kInf},    {"pow2", -1.0, kNaN},
        {"pow-1", 0.0, kInf},     {"pow-1", kInf, 0.0},     {"pow2", kNaN, kNaN},
        {"pow0", 0.0, 1.0},       {"pow0", kInf, 1.0},     {"pow0", kNaN, 1.0},
    };
    // clang-format on
    for (const SpecialCase& c : cases)
        EXPECT_TRUE(SameValue(Call(c.name, c.x), c.want))
            << c.name << "(" << c.x << ") = " << Call(c.name, c.x) << ", want " << c.want;
}

// The ends of the ranges: the subnormals, the last finite and the first subnormal results.
TEST(LaneMath, EndsOfTheRanges)
{
    struct Case {
        const char* name;
        double x;
        // The reference is a function rather than a number, so the wanted value keeps long double
        // precision for UlpError.
        long double (*want)(long double);
    };
    // Lambdas without captures convert to the function pointer in Case; they are the references
    // for pow2 and pow-1.
    const auto square = [](long double v) { return v * v; };
    const auto reciprocal = [](long double v) { return 1 / v; };
    // clang-format off
    const Case cases[] = {
        {"log", 4.9e-324, logl},   {"log", 2.2250738585072009e-308, logl}, {"log", 1.7976931348623157e308, logl},
        {"log", 2.0, logl},        {"log", 1.0000000000000002, logl},      {"log", 0.9999999999999999, logl},
        {"exp", 709.78, expl},     {"exp", -708.3, expl},                  {"exp", 1.0, expl},
        {"pow2", 3.0, square},     {"pow-1", 4.0, reciprocal},             {"log1p", -0.9999999999999999, log1pl},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_LE(UlpError(Call(c.name, c.x), c.want(c.x)), 1.0) << c.name << "(" << c.x << ")";
    // Below the normal range exp is rounded once: within half a unit of the subnormal's last place.
    for (double x : {-740.0, -744.0, -1074 * 0.6931471805599453, -710.5})
        EXPECT_LE(std::fabs(static_cast<long double>(lanes::Exp(x)) - expl(x)), 0.51L * 4.9406564584124654e-324L) << x;
}

TEST(LaneMath, Atan2SpecialValues)
{
    struct Case {
        double y, x, want;
    };
    // clang-format off
    const Case cases[] = {
        {0.0, 0.0, 0.0},           {-0.0, 0.0, -0.0},         {0.0, -0.0, kPi},          {-0.0, -0.0, -kPi},
        {0.0, -1.0, kPi},          {-0.0, -1.0, -kPi},        {0.0, 1.0, 0.0},           {-0.0, 1.0, -0.0},
        {1.0, 0.0, kPi / 2},       {-1.0, -0.0, -kPi / 2},    {kInf, kInf, kPi / 4},     {kInf, -kInf, 3 * kPi / 4},
        {-kInf, kInf, -kPi / 4},   {-kInf, -kInf, -3 * kPi / 4}, {1.0, kInf, 0.0},       {1.0, -kInf, kPi},
        {-1.0, -kInf, -kPi},       {kInf, 1.0, kPi / 2},      {-kInf, -1.0, -kPi / 2},   {kNaN, 1.0, kNaN},
        {1.0, kNaN, kNaN},         {1.0, 1.0, kPi / 4},       {-1.0, -1.0, -3 * kPi / 4}, {1e-320, 1e-320, kPi / 4},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_TRUE(SameValue(lanes::Atan2(c.y, c.x), c.want))
            << "atan2(" << c.y << ", " << c.x << ") = " << lanes::Atan2(c.y, c.x) << ", want " << c.want;
}

// atan t and atan2(t, 1) are the same bits for every t: the geocentric latitude takes one
// arc tangent for a pack whose lanes lie on both sides of the 45-degree cone, atan2(t, 1)
// below it, where the point pipeline takes atan t.
TEST(LaneMath, AtanIsAtan2OverOne)
{
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> u(-300, 300), near(-3, 3);
    // Fixed arguments that random draws would hardly hit: both zeros, the infinities, NaN,
    // subnormals and the largest magnitude.
    std::vector<double> ts = {0.0,
                              -0.0,
                              kInf,
                              -kInf,
                              kNaN,
                              4.9e-324,
                              -1e-310,
                              1e300,
                              -1.7976931348623157e308,
                              0.41421356237309503,
                              0.41421356237309509,
                              2.4142135623730949,
                              2.4142135623730954,
                              1.0};
    for (int i = 0; i < 100000; ++i) {
        // Two draws per round: one spread evenly over -3 to 3, the other with either sign over the
        // decades from 1e-300 to 1e300.
        ts.push_back(near(rng));
        ts.push_back(std::copysign(std::pow(10.0, u(rng)), near(rng)));
    }
    for (double t : ts) {
        const double atan = lanes::Atan(t), atan2 = lanes::Atan2(t, 1.0);
        // Comparing bytes also tells the zeros apart and accepts NaN only with the same bits. The
        // first mismatch ends the test.
        ASSERT_EQ(std::memcmp(&atan, &atan2, sizeof atan), 0) << "t = " << t << ": " << atan << " and " << atan2;
    }
}

// Every function, lane by lane, gives the bits of the doubles: the bit helpers of the
// SSE2 lanes (the quadrant's bits, the exponent's, the powers of two) against the scalar ones.
TEST(LaneMath, SseLanesAreTheDoublesBitForBit)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(-40, 40);
    // Specials placed side by side put unlike cases into one pack, so a branch taken for one lane
    // must not disturb its neighbour. 709.9 overflows exp, -745.5 underflows it to 0, and 2e6 lies
    // beyond the 1e6 up to which UnaryCases samples sin and cos.
    std::vector<double> xs = {0.0, -0.0, kInf, -kInf, kNaN, 1e-310, -1e-310, 1e300, -1e300, 2e6, 709.9, -745.5};
    for (int i = 0; i < 20000; ++i) {
        const double v = u(rng);
        // Odd rounds keep v within -40 to 40; even rounds give magnitudes 10^(7v), from 1e-280 to
        // 1e280, with the sign of v.
        xs.push_back(i % 2 ? v : std::copysign(std::pow(10.0, v * 7), v));
    }
    while (xs.size() % kLanes != 0) xs.push_back(0.5);
    // f is a generic lambda, called once with packs and then lane by lane with doubles, so both
    // results come from the same expression.
    const auto check = [&](const char* name, auto f) {
        for (std::size_t i = 0; i < xs.size(); i += kLanes) {
            const Pack x = lanes::LaneTraits<Pack>::Load(&xs[i]);
            // The second argument is the following pack, wrapping to the start at the end. With
            // two lanes the first pack pairs (0.0, inf) and (-0.0, -inf).
            const Pack y = lanes::LaneTraits<Pack>::Load(&xs[(i + kLanes) % xs.size()]);
            double got[kLanes];
            lanes::LaneTraits<Pack>::Store(got, f(x, y));
            for (int j = 0; j < kLanes; ++j) {
                // Picks the same partner as the pack load above. This holds because the size is a
                // multiple of kLanes, so a wrap falls between packs and never inside one.
                const double want = f(xs[i + j], xs[(i + kLanes + j) % xs.size()]);
                EXPECT_EQ(std::memcmp(&got[j], &want, sizeof want), 0) << name << " at " << xs[i + j];
            }
        }
    };
    check("sin", [](auto x, auto) { return lanes::Sin(x); });
    check("cos", [](auto x, auto) { return lanes::Cos(x); });
    check("tan", [](auto x, auto) { return lanes::Tan(x); });
    check("atan", [](auto x, auto) { return lanes::Atan(x); });
    // Here x serves as the ordinate and y as the abscissa; the message on failure names the
    // ordinate alone.
    check("atan2", [](auto x, auto y) { return lanes::Atan2(x, y); });
    // The scaling brings the draws within 40 down to at most 4e-9, inside the domain, while one
    // like 1e280 becomes 1e270 and must yield the same NaN bits in both forms.
    check("asin", [](auto x, auto) { return lanes::Asin(x * 1e-10); });
    check("log", [](auto x, auto) { return lanes::Log(x); });
    check("log1p", [](auto x, auto) { return lanes::Log1p(x); });
    check("atanh", [](auto x, auto) { return lanes::Atanh(x * 1e-10); });
    check("exp", [](auto x, auto) { return lanes::Exp(x); });
    // The exponent is no integer, so a negative base would give NaN; Abs keeps the negative half
    // of the samples useful.
    check("pow", [](auto x, auto) { return lanes::Pow(lanes::Abs(x), 0.7604059656); });
}

}  // namespace
