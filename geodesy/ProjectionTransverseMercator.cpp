// SPDX-License-Identifier: MIT
// Krueger's series of the transverse Mercator to n^6 (Karney 2011, eqs. 35-36); the
// kernel and its method are in geodesy/detail/TransverseMercatorKernel.h.
#include <geoconv/geodesy/ProjectionTransverseMercator.h>

#include "geodesy/detail/SinCos.h"
#include "geodesy/detail/TransverseMercatorArray.h"
#include "geodesy/detail/TransverseMercatorConstants.h"
#include "geodesy/detail/TransverseMercatorOriginKernel.h"

#include <cmath>
#include <limits>

namespace {

// Computes the series coefficients of the transverse Mercator for an ellipsoid and feeds them to
// the projection kernels, for single points or whole arrays. The constructor derives the numbers
// once and keeps them as members; Constants rebuilds the kernel's structure from them at each
// call. Array calls pass through ArrayOf, which picks the widest instruction set that both the
// build and the processor offer. An ellipsoid that is refused leaves NaN in the radius m_dA and
// makes the projection calls return 0.
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84InvF = 298.257223563;

// c_0 + c_1 n + ... by Horner's rule; the coefficients from the highest power down.
double Polynomial(const double* c, int count, double n)
{
    double sum = 0;
    // With c = {2, 3} and n = 10 the sum goes 0, 2, 23: the first entry belongs to the highest
    // power.
    for (int i = 0; i < count; ++i) sum = sum * n + c[i];
    return sum;
}

// alpha_j = n^j (sum of the row), rows from n^(6-j) down to n^0 (Karney 2011, eq. 35).
const double kAlpha1[] = {7891.0 / 37800, -127.0 / 288, 41.0 / 180, 5.0 / 16, -2.0 / 3, 1.0 / 2};
const double kAlpha2[] = {-1983433.0 / 1935360, 281.0 / 630, 557.0 / 1440, -3.0 / 5, 13.0 / 48};
const double kAlpha3[] = {167603.0 / 181440, 15061.0 / 26880, -103.0 / 140, 61.0 / 240};
const double kAlpha4[] = {6601661.0 / 7257600, -179.0 / 168, 49561.0 / 161280};
const double kAlpha5[] = {-3418889.0 / 1995840, 34729.0 / 80640};
const double kAlpha6[] = {212378941.0 / 319334400};
// beta_j likewise (eq. 36).
const double kBeta1[] = {96199.0 / 604800, -81.0 / 512, -1.0 / 360, 37.0 / 96, -2.0 / 3, 1.0 / 2};
const double kBeta2[] = {-1118711.0 / 3870720, 46.0 / 105, -437.0 / 1440, 1.0 / 15, 1.0 / 48};
const double kBeta3[] = {5569.0 / 90720, -209.0 / 4480, -37.0 / 840, 17.0 / 480};
const double kBeta4[] = {-830251.0 / 7257600, -11.0 / 504, 4397.0 / 161280};
const double kBeta5[] = {-108847.0 / 3991680, 4583.0 / 161280};
const double kBeta6[] = {20648693.0 / 638668800};

// c_j of phi = chi + sum_j c_j sin(2 j chi) likewise (Karney 2011, eq. A5).
const double kChi1[] = {-2854.0 / 675, 26.0 / 45, 116.0 / 45, -2.0, -2.0 / 3, 2.0};
const double kChi2[] = {2323.0 / 945, 2704.0 / 315, -227.0 / 45, -8.0 / 5, 7.0 / 3};
const double kChi3[] = {73814.0 / 2835, -1262.0 / 105, -136.0 / 35, 56.0 / 15};
const double kChi4[] = {-399572.0 / 14175, -332.0 / 35, 4279.0 / 630};
const double kChi5[] = {-144838.0 / 6237, 4174.0 / 315};
const double kChi6[] = {601676.0 / 22275};

// Pointers carry no row length. Row j, counted from 0, has 6 - j entries, so the reader must pass
// that count: six for the first row, one for the last.
const double* const kAlphaRows[] = {kAlpha1, kAlpha2, kAlpha3, kAlpha4, kAlpha5, kAlpha6};
const double* const kBetaRows[] = {kBeta1, kBeta2, kBeta3, kBeta4, kBeta5, kBeta6};
const double* const kChiRows[] = {kChi1, kChi2, kChi3, kChi4, kChi5, kChi6};

// Samples of the functions at a uniform spacing of 1 / kFunctionSteps. Both loops include their
// upper end, so each table needs one entry more than its number of intervals.
struct FunctionTables : geoconv::TransverseMercatorTables {
    FunctionTables() : geoconv::TransverseMercatorTables()
    {
        // The arc tangent is sampled for arguments from 0 to 1 only; the other functions run to
        // kFunctionEntries / kFunctionSteps.
        for (int j = 0; j <= geoconv::kFunctionSteps; ++j)
            atan[j] = std::atan(static_cast<double>(j) / geoconv::kFunctionSteps);
        for (int j = 0; j <= geoconv::kFunctionEntries; ++j) {
            const double v = static_cast<double>(j) / geoconv::kFunctionSteps;
            asinh[j] = std::asinh(v);
            root[j] = std::sqrt(1 + v * v);
            exp[j] = std::exp(v);
            // Stored separately because exp(v) - 1 would cancel leading digits for small v.
            expm1[j] = std::expm1(v);
        }
    }
};

// Filled at the first use (also from a host's static objects), never changed.
const geoconv::TransverseMercatorTables* Tables()
{
    // Concurrent first callers wait for a single construction, so none of them receives a
    // half-filled table.
    static const FunctionTables tables;
    return &tables;
}

}  // namespace

// Does not check a and f; the constructor judges the shape separately. A sphere has n = 0, which
// makes every series coefficient 0 and A equal to a.
geoconv::TransverseMercatorConstants geoconv::tmerc::ConstantsOf(double a, double f)
{
    TransverseMercatorConstants k{};
    const double n = f / (2 - f);
    const double n2 = n * n;
    const double e2 = f * (2 - f);
    k.a = a;
    // The rectifying radius: A times pi/2 is the meridian length from equator to pole. For WGS 84,
    // n is about 0.00167922 and A about 6367449.146 m.
    k.A = a / (1 + n) * (1 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 * (1.0 / 256))));
    k.e = std::sqrt(e2);
    k.tables = Tables();
    double nj = 1;
    for (int j = 0; j < kKruegerOrder; ++j) {
        // Multiplied before use, so index 0 receives n^1 and index 5 receives n^6, the factor
        // taken out of each row.
        nj *= n;
        k.alpha[j] = nj * Polynomial(kAlphaRows[j], kKruegerOrder - j, n);
        k.beta[j] = nj * Polynomial(kBetaRows[j], kKruegerOrder - j, n);
        k.chiToPhi[j] = nj * Polynomial(kChiRows[j], kKruegerOrder - j, n);
    }
    return k;
}

// Changing a limit in the class or in the kernel alone stops the build.
static_assert(CProjectionTransverseMercator::kMillimetreEtaPrime == geoconv::kMillimetreEtaPrime
                  && CProjectionTransverseMercator::kMillimetreEasting == geoconv::kMillimetreEasting,
              "the class states the kernel's reach");

// The test of the general transverse Mercator's kernel (TransverseMercatorOriginKernel.h)
// at width 1, so that its domain and this check agree to the bit.
bool geoconv::tmerc::WithinMillimetre(const TransverseMercatorConstants& k, double phi, double lambda)
{
    return lanes_scalar::TransverseMercatorWithinReach(k, detail::SinCosTables(), std::sinh(kMillimetreEtaPrime), phi,
                                                       lambda);
}

bool geoconv::tmerc::WithinMillimetreInverse(const TransverseMercatorConstants& k, double x, double y)
{
    // The bound on x is the distance from equator to pole, about 10001966 m on WGS 84, plus a
    // small slack. NaN in either coordinate fails its comparison and gives false.
    return std::fabs(x) <= k.A * kTransverseMercatorHalfPi + kMillimetrePoleSlack && std::fabs(y) <= kMillimetreEasting;
}

geoconv::tmerc::SinCosTablePointers geoconv::tmerc::Table()
{
    return {detail::kSinCosTable.sine, detail::kSinCosTable.cosine};
}

void geoconv::tmerc::ForwardScalar(const TransverseMercatorConstants& k, double* phi, double* lambda, std::size_t n)
{
    // The template flag selects the direction: true here, false in InverseScalar.
    lanes_scalar::TransverseMercatorArray<true>(k, detail::SinCosTables(), phi, lambda, n);
}

void geoconv::tmerc::InverseScalar(const TransverseMercatorConstants& k, double* x, double* y, std::size_t n)
{
    lanes_scalar::TransverseMercatorArray<false>(k, detail::SinCosTables(), x, y, n);
}

// The numbers rank the sets by width and must agree with the cases in ArrayOf: 0 scalar, 1 SSE2, 2
// AVX2, 3 AVX-512.
bool geoconv::tmerc::SetAvailable(int set)
{
    switch (set) {
    case 0: return true;
#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
    // SSE2 belongs to the x86-64 baseline, so no processor query is needed.
    case 1: return true;
    // The processor data must be initialised before the query, since a static object's constructor
    // may get here before the runtime has done so.
    case 2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2") != 0;
    case 3:
        __builtin_cpu_init();
        // Both extensions are required; a processor with avx512f alone falls back to set 2 if it
        // has AVX2.
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0;
#endif
    default: return false;
    }
}

int geoconv::tmerc::BestSet()
{
    // Tries the widest set first, so the first one available is the answer; the scalar set remains
    // when none is.
    for (int set = 3; set > 0; --set)
        if (SetAvailable(set)) return set;
    return 0;
}

namespace {

using ArrayFunction = void (*)(const geoconv::TransverseMercatorConstants&, double*, double*, std::size_t);

// Called once per array, not once per point, so the processor query is spread over all n points.
ArrayFunction ArrayOf(bool forward)
{
    switch (geoconv::tmerc::BestSet()) {
#if defined(__x86_64__) || defined(_M_X64)
    case 1: return forward ? geoconv::tmerc::ForwardSse2 : geoconv::tmerc::InverseSse2;
    case 2: return forward ? geoconv::tmerc::ForwardAvx2 : geoconv::tmerc::InverseAvx2;
    case 3: return forward ? geoconv::tmerc::ForwardAvx512 : geoconv::tmerc::InverseAvx512;
#endif
    // Also reached on x86-64 when the compiler is neither GCC nor Clang, because SetAvailable then
    // reports only set 0.
    default: return forward ? geoconv::tmerc::ForwardScalar : geoconv::tmerc::InverseScalar;
    }
}

}  // namespace

CProjectionTransverseMercator::CProjectionTransverseMercator() : CProjectionTransverseMercator(kWgs84A, 1 / kWgs84InvF)
{}

CProjectionTransverseMercator::CProjectionTransverseMercator(double a, double f)
{
    m_bUsable = m_Ellipsoid.Initial(a, f) != 0;
    const geoconv::TransverseMercatorConstants k = geoconv::tmerc::ConstantsOf(a, f);
    // The coefficients are stored even for a refused ellipsoid; this one NaN is what spoils the
    // coordinates.
    m_dA = m_bUsable ? k.A : std::numeric_limits<double>::quiet_NaN();  // NaN results
    m_dE = k.e;
    for (int j = 0; j < geoconv::kKruegerOrder; ++j) {
        m_dAlpha[j] = k.alpha[j];
        m_dBeta[j] = k.beta[j];
        m_dChiToPhi[j] = k.chiToPhi[j];
    }
}

CProjectionTransverseMercator::~CProjectionTransverseMercator() = default;

// Copies field by field, so a constant added to the structure must be added here and in the
// constructor as well, or it reaches the kernel as 0.
geoconv::TransverseMercatorConstants CProjectionTransverseMercator::Constants() const
{
    geoconv::TransverseMercatorConstants k{};
    k.a = m_Ellipsoid.m_dSemiMajor;
    k.A = m_dA;
    k.e = m_dE;
    k.tables = Tables();
    for (int j = 0; j < geoconv::kKruegerOrder; ++j) {
        k.alpha[j] = m_dAlpha[j];
        k.beta[j] = m_dBeta[j];
        k.chiToPhi[j] = m_dChiToPhi[j];
    }
    return k;
}

// The kernel of geodesy/detail/TransverseMercatorKernel.h at width 1.
int CProjectionTransverseMercator::Forward(double& phi, double& lambda) const
{
    bool unused = false;  // one lane takes the standard sine beyond the table
    geoconv::lanes_scalar::TransverseMercatorForward(Constants(), geoconv::detail::SinCosTables(), phi, lambda, unused);
    // Reports only whether the ellipsoid was accepted; the point's own result is not examined.
    return m_bUsable ? 1 : 0;
}

int CProjectionTransverseMercator::Forward(double& phi, double& lambda, double& gamma, double& k) const
{
    bool unused = false;
    geoconv::lanes_scalar::TransverseMercatorForwardAndScale<true>(Constants(), geoconv::detail::SinCosTables(), phi,
                                                                   lambda, gamma, k, unused);
    // The convergence is an angle that does not depend on the size of the ellipsoid, so the NaN in
    // m_dA cannot be relied on to reach it.
    if (!m_bUsable) gamma = k = std::numeric_limits<double>::quiet_NaN();
    return m_bUsable ? 1 : 0;
}

int CProjectionTransverseMercator::Inverse(double& x, double& y) const
{
    bool unused = false;
    geoconv::lanes_scalar::TransverseMercatorInverse(Constants(), geoconv::detail::SinCosTables(), x, y, unused);
    return m_bUsable ? 1 : 0;
}

int CProjectionTransverseMercator::Forward(double* phi, double* lambda, std::size_t n) const
{
    // Both arrays must hold n values, and the results replace the input. One return code covers
    // the whole array and says nothing about single points.
    ArrayOf(true)(Constants(), phi, lambda, n);
    return m_bUsable ? 1 : 0;
}

int CProjectionTransverseMercator::Inverse(double* x, double* y, std::size_t n) const
{
    ArrayOf(false)(Constants(), x, y, n);
    return m_bUsable ? 1 : 0;
}

bool CProjectionTransverseMercator::WithinMillimetre(double phi, double lambda) const
{
    // A refused ellipsoid gives false before any constants are assembled.
    return m_bUsable && geoconv::tmerc::WithinMillimetre(Constants(), phi, lambda);
}

bool CProjectionTransverseMercator::WithinMillimetreInverse(double x, double y) const
{
    return m_bUsable && geoconv::tmerc::WithinMillimetreInverse(Constants(), x, y);
}
