// Screen scaling: every size and position of the window and its pictures is given at 96 dots
// per inch and multiplied by the screen's factor.
#pragma once

struct DpiScaling {
  bool is_96_dpi = true;  // the screen reports exactly 96 dots per inch: nothing is scaled
  double scale = 1.0;     // dots per inch / 96
};

// The scaling for a screen of `dpi` dots per inch; a value that is not positive counts as 96.
DpiScaling ScalingForDpi(double dpi);

// Nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
int RoundHalfEven(double value);

// round(value x scale); at exactly 96 dots per inch the value itself.
int Scaled(int value, const DpiScaling& scaling);

// The image margin of every image button: 1 at 96 dots per inch, 2 at 1.25, 3 at 1.5, 5 at 2.
int ButtonSpacing(const DpiScaling& scaling);

// Side of the square button images, 16 pixels at 96 dots per inch.
int ButtonImageSize(const DpiScaling& scaling);
