// detmath.h - the trigonometry of the stand-ins (the library and panelsim): the same bits on
// every compiler, C library and processor.
//
// A flight in panelsim is thousands of steps of sines and arc tangents, and its printed
// figures are compared byte for byte between the Linux build and the Win32 build under Wine.
// The C libraries of the two differ in the last bit of these functions (and one of them on the
// x87 precision it is called with), which over a flight shows in the printed digits. These
// are computed from additions, multiplications, divisions and square roots only, which IEEE
// doubles give exactly alike everywhere; they are as accurate as the C library's, within an
// ulp or two. The gauges do not use them: they compute no trigonometry.
#ifndef DETMATH_DETMATH_H
#define DETMATH_DETMATH_H

namespace detmath {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);  // NaN outside -1..1
double Acos(double x);  // NaN outside -1..1
double Atan(double x);
double Atan2(double y, double x);

}  // namespace detmath

#endif
