#pragma once
// Reference copies of the chart arithmetic as the charts were first written:
// every slot takes its own powers of the argument, and every row grid has
// its own hand-written interpolator. The shared evaluator and interpolator
// must give these values to the last bit.

#include <array>
#include <cmath>
#include <cstddef>

#include "core/chart.h"

namespace zarn::reference {

using Slots = std::array<double, 17>;

/// One curve at T, powers taken for this slot alone.
inline double Curve(const zarn::Curve &curve, double T, SumOrder order) {
  std::size_t k = 0;
  while (k < curve.bp.size() && !(T < curve.bp[k]))
    ++k;
  const Piece &p = curve.pieces[k];
  if (order == SumOrder::HighFirst)
    return p.c4 * std::pow(T, 4) + p.c3 * std::pow(T, 3) + p.c2 * std::pow(T, 2) + p.c1 * T + p.c0;
  return p.c0 + p.c1 * T + p.c2 * std::pow(T, 2) + p.c3 * std::pow(T, 3) + p.c4 * std::pow(T, 4);
}

/// Weight rows from the heaviest down (17 rows in slots 0..16), the fraction
/// taken first; both end pairs extend.
inline double WeightRows(const Slots &S, const double (&rows)[17], double W) {
  int k = 15;
  for (int r = 0; r < 15; ++r) {
    if (W > rows[r + 1]) {
      k = r;
      break;
    }
  }
  const double f = (rows[k] - W) / (rows[k] - rows[k + 1]);
  return S[k] - (S[k] - S[k + 1]) * f;
}

/// Altitude rows 0 … 14000 ft in slots 1..15.
inline double Altitude1000(const Slots &S, double H) {
  int k = 14;
  for (int j = 1; j <= 13; ++j) {
    if (H < 1000.0 * j) {
      k = j;
      break;
    }
  }
  const double f = (1000.0 * k - H) / 1000;
  return S[k + 1] - (S[k + 1] - S[k]) * f;
}

/// Altitude rows 0, 2000 … 14000 ft in slots 1..8, the fraction taken first.
inline double Altitude2000(const Slots &S, double H) {
  int k = 7;
  for (int j = 1; j <= 6; ++j) {
    if (H < 2000.0 * j) {
      k = j;
      break;
    }
  }
  const double f = (2000.0 * k - H) / 2000;
  return S[k + 1] - (S[k + 1] - S[k]) * f;
}

/// The same rows with the product taken first (the landing gradients).
inline double Altitude2000ProductFirst(const Slots &S, double H) {
  int k = 8;
  for (int j = 2; j <= 7; ++j) {
    if (H < 2000.0 * (j - 1)) {
      k = j;
      break;
    }
  }
  const double U = S[k];
  const double L = S[k - 1];
  const double A = 2000.0 * (k - 1);
  return U - (U - L) * (A - H) / 2000;
}

/// Rows 0 … (rows − 1)·1000 ft in slots 1..rows, the top row held above.
inline double Altitude1000HoldTop(const Slots &S, double H, int rows) {
  for (int k = 1; k <= rows - 1; ++k)
    if (H < 1000.0 * k)
      return S[k + 1] - (S[k + 1] - S[k]) * (1000.0 * k - H) / 1000;
  return S[rows];
}

/// Rows 8000, 9000, 10000 ft in slots 1..3, held below and above.
inline double Altitude8000To10000(const Slots &S, double H) {
  if (H <= 8000)
    return S[1];
  if (H < 9000)
    return S[2] - (S[2] - S[1]) * (9000 - H) / 1000;
  if (H < 10000)
    return S[3] - (S[3] - S[2]) * (10000 - H) / 1000;
  return S[3];
}

/// The landing gradients' weight rows 35450 … 20000 lb in slots 1..15.
inline double LandingGradientWeights(const Slots &S, double W) {
  constexpr double rows[16] = {0,     35450, 35000, 34000, 32000, 30000, 29000, 28000,
                               27000, 26000, 25000, 24000, 23000, 22000, 21000, 20000};
  int k = 14;
  for (int j = 1; j <= 13; ++j) {
    if (W > rows[j + 1]) {
      k = j;
      break;
    }
  }
  const double H = S[k];
  const double L = S[k + 1];
  const double Wh = rows[k], Wl = rows[k + 1];
  return H - (H - L) * (Wh - W) / (Wh - Wl);
}

/// The dry landing distance's weight rows, from the lower row of each pair,
/// with its own term above 35450 lb.
inline double LandingDistanceWeights(const Slots &S, double W) {
  constexpr double rows[16] = {0,     35450, 35000, 34000, 33000, 32000, 31000, 30000,
                               29000, 28000, 27000, 26000, 25000, 24000, 22000, 20000};
  if (W > 35000) {
    double r = S[2] + (S[1] - S[2]) * (W - 35000) / 450;
    if (W > 35450)
      r = r - (W - 35450) / 200;
    return r;
  }
  for (int k = 2; k <= 12; ++k) {
    const double b = rows[k + 1];
    if (W > b)
      return S[k + 1] + (S[k] - S[k + 1]) * (W - b) / 1000;
  }
  if (W > 22000)
    return S[14] + (S[13] - S[14]) * (W - 22000) / 2000;
  return S[15] + (S[14] - S[15]) * (W - 20000) / 2000;
}

} // namespace zarn::reference
