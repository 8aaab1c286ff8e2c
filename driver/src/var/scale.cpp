/*
 * Derives a screen's scale factor from its dots per inch and passes scaled products through
 * RoundHalfEven, so they share one rounding.
 */
#include "var/scale.h"

#include <climits>
#include <cmath>

DpiScaling ScalingForDpi(double dpi) {
  // The negated test also catches NaN, which then gets the default factor of 1.
  if (!(dpi > 0.0) || dpi == 96.0) return {};
  return {false, dpi / 96.0};
}

int RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for the magnitudes of screen coordinates
  double result = below;
  // 2.5 stays at 2 and 3.5 goes to 4; -0.5 has the odd floor -1 and goes to 0.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
  if (!(result > INT_MIN)) return INT_MIN;  // also NaN
  if (result >= INT_MAX) return INT_MAX;
  return static_cast<int>(result);
}

int Scaled(int value, const DpiScaling& scaling) {
  if (scaling.is_96_dpi) return value;
  return RoundHalfEven(value * scaling.scale);
}

int ButtonSpacing(const DpiScaling& scaling) {
  return RoundHalfEven((scaling.scale - 1.0) * 4.0) + 1;
}

int ButtonImageSize(const DpiScaling& scaling) {
  return RoundHalfEven(16.0 * scaling.scale);
}
