#include "portable_math.h"

#include <cmath>
#include <initializer_list>

namespace glowmere::music::portable {

namespace {

// ln 2 and pi / 2, each split into a leading part with trailing zero bits (so that k times it is
// exact for the k that occur) and the rest.
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;
constexpr double halfPiHigh = 1.57079632673412561417e+00;
constexpr double halfPiLow = 6.07710050650619224932e-11;

// Taylor series of sine and cosine for |r| <= pi / 4, to the term that no longer changes a double.
double sinSeries(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 355687428096000.0;  // 1/17!
  for (double n : {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0})
    sum = sum * r2 + n;
  return r + r * r2 * sum;
}

double cosSeries(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 20922789888000.0;  // 1/16!
  for (double n : {-1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -0.5})
    sum = sum * r2 + n;
  return 1.0 + r2 * sum;
}

// Sine (cosine when shifted by one quadrant) through the reduction to |r| <= pi / 4.
double circular(double x, long quadrantShift) {
  const double k = std::nearbyint(x * (2.0 / 3.14159265358979323846));
  const double r = (x - k * halfPiHigh) - k * halfPiLow;
  switch ((static_cast<long>(k) + quadrantShift) & 3) {
    case 0: return sinSeries(r);
    case 1: return cosSeries(r);
    case 2: return -sinSeries(r);
    default: return -cosSeries(r);
  }
}

}  // namespace

double exp(double x) {
  if (x < -700.0) return 0.0;
  const double k = std::nearbyint(x * 1.44269504088896338700);
  const double r = (x - k * ln2High) - k * ln2Low;  // |r| <= 0.35
  double sum = 1.0 / 6227020800.0;                  // 1/13!
  for (double n : {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0,
                   1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0})
    sum = sum * r + n;
  return std::ldexp(sum, static_cast<int>(k));
}

double sin(double x) { return circular(x, 0); }
double cos(double x) { return circular(x, 1); }
double tan(double x) { return sin(x) / cos(x); }

double tanh(double x) {
  if (x > 20.0) return 1.0;
  if (x < -20.0) return -1.0;
  const double e = exp(2.0 * x);
  return (e - 1.0) / (e + 1.0);
}

double exp2(double x) { return exp(x * 0.69314718055994530942); }

}  // namespace glowmere::music::portable
