#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Coefficients of the polynomials of geodesy/detail/LaneMath.h.

Each polynomial is the Chebyshev fit (mpmath.chebyfit, 50 digits) of the part of a
function that remains after its leading terms, on the reduced interval of LaneMath.h:

  sin x = x + x z S(z),            z = x^2 <= (pi/4)^2
  cos x = 1 - z/2 + z^2 C(z),      z = x^2 <= (pi/4)^2
  atan t = t + t z A(z),           z = t^2 <= tan^2(pi/8)
  log m = 2s + 2s z L(z),          s = (m - 1)/(m + 1), z = s^2 <= ((sqrt2 - 1)/(sqrt2 + 1))^2
  exp r = 1 + r + r^2 E(r),        |r| <= ln2 / 2

The degree of each is the least whose fit error, relative to the function, is below
2^-60 over the interval. Run: /usr/bin/python3 scripts/lane_math_coefficients.py
"""
import mpmath as mp

mp.mp.dps = 50


def fit(name, f, lo, hi, scale, maxdeg=20):
    """The fit of f on [lo, hi] of least degree whose error times scale(x) is below 2^-60."""
    for deg in range(2, maxdeg):
        coeffs, err = mp.chebyfit(f, [lo, hi], deg + 1, error=True)
        # the error weighted by the size of the term against the function's value
        worst = max(abs(mp.polyval(coeffs, x) - f(x)) * scale(x)
                    for x in mp.linspace(lo, hi, 2001) if x != 0)
        if worst < mp.mpf(2) ** -60:
            print(f"// {name}: degree {deg}, weighted error {mp.nstr(worst, 3)}")
            print(f"constexpr double k{name}[] = {{")
            for c in reversed(coeffs):          # lowest degree first
                print(f"    {mp.nstr(c, 20, min_fixed=1, max_fixed=0)},")
            print("};")
            return
    raise SystemExit(f"{name}: no degree below {maxdeg}")


quarter = mp.pi / 4
fit("Sin", lambda z: (mp.sin(mp.sqrt(z)) / mp.sqrt(z) - 1) / z, 0, quarter ** 2,
    lambda z: z)                                                  # x z S against x
fit("Cos", lambda z: (mp.cos(mp.sqrt(z)) - 1 + z / 2) / z ** 2, 0, quarter ** 2,
    lambda z: z ** 2 / mp.cos(mp.sqrt(z)))
tan8 = mp.tan(mp.pi / 8)
fit("Atan", lambda z: (mp.atan(mp.sqrt(z)) / mp.sqrt(z) - 1) / z, 0, tan8 ** 2,
    lambda z: z)
smax = (mp.sqrt(2) - 1) / (mp.sqrt(2) + 1)
fit("Log", lambda z: (mp.atanh(mp.sqrt(z)) / mp.sqrt(z) - 1) / z, 0, smax ** 2,
    lambda z: z)
half = mp.log(2) / 2
fit("Exp", lambda r: (mp.exp(r) - 1 - r) / r ** 2 if r != 0 else mp.mpf(1) / 2, -half, half,
    lambda r: r ** 2 / mp.exp(r))
