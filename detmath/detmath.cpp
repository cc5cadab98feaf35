// detmath.cpp - sine, cosine and arc tangent from polynomials, after the freely distributable
// algorithms of Sun's fdlibm (Copyright (C) 1993 by Sun Microsystems, Inc.: "Permission to use,
// copy, modify, and distribute this software is freely granted, provided that this notice is
// preserved."); the rest from these.
//
// Sine and cosine reduce the argument to [-pi/4, pi/4] by a multiple n of pi/2 (pi/2 in three
// pieces, so the remainder keeps its digits) and evaluate the kernel polynomials on the
// remainder and its rounding error. The arc tangent reduces to [-7/16, 7/16] around one of four
// break points. The arcsine is a rational approximation near 0 and, from 1/2 on, the one of the
// half angle; the arccosine an arc tangent of sqrt(1 - x^2) over x.
#include "detmath/detmath.h"

#include <math.h>
#include <stdint.h>
#include <string.h>

namespace detmath {
namespace {

uint32_t HighWord(double x)
{
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    return (uint32_t)(bits >> 32);
}

// ---- the kernels on [-pi/4, pi/4]: x + y is the argument, y its small tail -------------------

const double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
             S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
             S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;

const double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
             C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
             C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

double KernelSin(double x, double y)
{
    double z = x * x;
    double v = z * x;
    double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double KernelCos(double x, double y)
{
    uint32_t ix = HighWord(x) & 0x7FFFFFFF;
    double z = x * x;
    double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (ix < 0x3FD33333) return 1.0 - (0.5 * z - (z * r - x * y));  // |x| < 0.3
    // 1 - z/2 in two parts, 1 - qx and z/2 - qx, so that the subtraction keeps its digits:
    // qx is |x|/4 with its low word cleared, or 0.28125 beyond 0.78125.
    double qx = 0.28125;
    if (ix <= 0x3FE90000) {
        uint64_t bits = (uint64_t)(ix - 0x00200000) << 32;
        memcpy(&qx, &bits, sizeof qx);
    }
    double hz = 0.5 * z - qx;
    double a = 1.0 - qx;
    return a - (hz - (z * r - x * y));
}

// ---- the reduction: x = n pi/2 + (y0 + y1) ---------------------------------------------------

const double InvPio2 = 6.36619772367581382433e-01;
const double Pio2_1 = 1.57079632673412561417e+00, Pio2_1t = 6.07710050650619224932e-11;
const double Pio2_2 = 6.07710050630396597660e-11, Pio2_2t = 2.02226624879595063154e-21;
const double Pio2_3 = 2.02226624871116645580e-21, Pio2_3t = 8.47842766036889956997e-32;
const double TwoPi = 6.28318530717958647692e+00;

int Reduce(double x, double *y0, double *y1)
{
    // Beyond 2^20 pi/2 the remainder would lose its digits: bring it into one turn first (an
    // exact operation; such arguments never reach here from a flight).
    if (fabs(x) > 1.6e6) x = fmod(x, TwoPi);
    double fn = floor(x * InvPio2 + 0.5);
    int n = (int)fn;
    double r = x - fn * Pio2_1;
    double w = fn * Pio2_1t;
    int j = (int)(HighWord(x) >> 20 & 0x7FF);
    *y0 = r - w;
    int i = j - (int)(HighWord(*y0) >> 20 & 0x7FF);
    if (i > 16) {  // the first piece cancelled many digits: take the next one
        double t = r;
        w = fn * Pio2_2;
        r = t - w;
        w = fn * Pio2_2t - ((t - r) - w);
        *y0 = r - w;
        i = j - (int)(HighWord(*y0) >> 20 & 0x7FF);
        if (i > 49) {
            t = r;
            w = fn * Pio2_3;
            r = t - w;
            w = fn * Pio2_3t - ((t - r) - w);
            *y0 = r - w;
        }
    }
    *y1 = (r - *y0) - w;
    return n;
}

// Whether Reduce would take no multiple of pi/2 from x (its n is 0: the remainder is x itself,
// with no tail), decided by the same sum as there, so that the shortcut gives the same bits.
bool NoTurnToReduce(double x)
{
    double t = x * InvPio2 + 0.5;
    return t >= 0 && t < 1;
}

// ---- arc sine: R(t) = (asin(sqrt t) - sqrt t) / (t sqrt t), a rational approximation ---------

const double PS0 = 1.66666666666666657415e-01, PS1 = -3.25565818622400915405e-01,
             PS2 = 2.01212532134862925881e-01, PS3 = -4.00555345006794114027e-02,
             PS4 = 7.91534994289814532176e-04, PS5 = 3.47933107596021167570e-05;
const double QS1 = -2.40339491173441421878e+00, QS2 = 2.02094576023350569471e+00,
             QS3 = -6.88283971605453293030e-01, QS4 = 7.70381505559019352791e-02;
const double PiOver2Lo = 6.12323399573676603587e-17;  // pi/2 less its double

double AsinRatio(double t)
{
    double p = t * (PS0 + t * (PS1 + t * (PS2 + t * (PS3 + t * (PS4 + t * PS5)))));
    double q = 1.0 + t * (QS1 + t * (QS2 + t * (QS3 + t * QS4)));
    return p / q;
}

// ---- arc tangent ------------------------------------------------------------------------------

const double AtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                         1.57079632679489655800e+00};
const double AtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                         6.12323399573676603587e-17};
const double AT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                     -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                     6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                     -3.65315727442169155270e-02, 1.62858201153657823623e-02};

const double Pi = 3.1415926535897931160e+00, PiLo = 1.2246467991473531772e-16;
const double PiOver2 = 1.5707963267948965580e+00, PiOver4 = 7.8539816339744827900e-01;

}  // namespace

double Sin(double x)
{
    if ((HighWord(x) & 0x7FFFFFFF) < 0x3E400000) return x;  // |x| < 2^-27: sin x = x
    if (NoTurnToReduce(x)) return KernelSin(x, 0);
    if (!isfinite(x)) return x - x;  // NaN
    double y0, y1;
    switch (Reduce(x, &y0, &y1) & 3) {
    case 0: return KernelSin(y0, y1);
    case 1: return KernelCos(y0, y1);
    case 2: return -KernelSin(y0, y1);
    default: return -KernelCos(y0, y1);
    }
}

double Cos(double x)
{
    if ((HighWord(x) & 0x7FFFFFFF) < 0x3E400000) return 1.0;  // |x| < 2^-27
    if (NoTurnToReduce(x)) return KernelCos(x, 0);
    if (!isfinite(x)) return x - x;
    double y0, y1;
    switch (Reduce(x, &y0, &y1) & 3) {
    case 0: return KernelCos(y0, y1);
    case 1: return -KernelSin(y0, y1);
    case 2: return -KernelCos(y0, y1);
    default: return KernelSin(y0, y1);
    }
}

double Tan(double x)
{
    return Sin(x) / Cos(x);
}

double Atan(double x)
{
    uint32_t hx = HighWord(x), ix = hx & 0x7FFFFFFF;
    if (x != x) return x;
    if (ix >= 0x44100000) return hx >> 31 ? -AtanHi[3] - AtanLo[3] : AtanHi[3] + AtanLo[3];  // |x| >= 2^66
    int id;
    if (ix < 0x3FDC0000) {              // |x| < 7/16
        if (ix < 0x3E200000) return x;  // |x| < 2^-29
        id = -1;
    } else {
        x = fabs(x);
        if (ix < 0x3FF30000) {      // |x| < 19/16
            if (ix < 0x3FE60000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (ix < 0x40038000) {  // |x| < 39/16
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else {  // 39/16 <= |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    double z = x * x;
    double w = z * z;
    double s1 = z * (AT[0] + w * (AT[2] + w * (AT[4] + w * (AT[6] + w * (AT[8] + w * AT[10])))));
    double s2 = w * (AT[1] + w * (AT[3] + w * (AT[5] + w * (AT[7] + w * AT[9]))));
    if (id < 0) return x - x * (s1 + s2);
    z = AtanHi[id] - ((x * (s1 + s2) - AtanLo[id]) - x);
    return hx >> 31 ? -z : z;
}

double Atan2(double y, double x)
{
    if (x != x || y != y) return x + y;
    bool yNegative = signbit(y), xNegative = signbit(x);
    if (y == 0) {
        if (!xNegative) return y;     // +-0
        return yNegative ? -Pi : Pi;  // toward -x
    }
    if (x == 0) return yNegative ? -PiOver2 : PiOver2;
    if (isinf(x)) {
        if (isinf(y)) {
            double angle = xNegative ? 3 * PiOver4 : PiOver4;
            return yNegative ? -angle : angle;
        }
        if (!xNegative) return yNegative ? -0.0 : 0.0;
        return yNegative ? -Pi : Pi;
    }
    if (isinf(y)) return yNegative ? -PiOver2 : PiOver2;
    int k = (int)(HighWord(y) >> 20 & 0x7FF) - (int)(HighWord(x) >> 20 & 0x7FF);
    double z;
    if (k > 60)
        z = PiOver2 + 0.5 * PiLo;  // |y/x| > 2^60
    else if (xNegative && k < -60)
        z = 0.0;  // |y/x| < 2^-60 on the far side
    else
        z = Atan(fabs(y / x));
    if (!xNegative) return yNegative ? -z : z;
    return yNegative ? (z - PiLo) - Pi : Pi - (z - PiLo);
}

double Asin(double x)
{
    uint32_t hx = HighWord(x), ix = hx & 0x7FFFFFFF;
    if (!(fabs(x) <= 1)) return (x - x) / (x - x);  // NaN, also for NaN
    if (fabs(x) == 1) return x * PiOver2;
    if (ix < 0x3FE00000) {                // |x| < 0.5
        if (ix < 0x3E400000) return x;    // |x| < 2^-27
        return x + x * AsinRatio(x * x);  // asin x = x + x^3 R(x^2)
    }
    // 0.5 <= |x| < 1: asin x = pi/2 - 2 asin(sqrt((1 - |x|) / 2)).
    double t = (1.0 - fabs(x)) * 0.5;
    double s = sqrt(t), angle;
    if (ix >= 0x3FEF3333) {  // |x| > 0.975
        angle = PiOver2 - (2.0 * (s + s * AsinRatio(t)) - PiOver2Lo);
    } else {
        // s as a high part w with its low word cleared and a correction c, so that the
        // subtraction from pi/4 keeps its digits.
        double w = s;
        uint64_t bits;
        memcpy(&bits, &w, sizeof bits);
        bits &= 0xFFFFFFFF00000000ull;
        memcpy(&w, &bits, sizeof w);
        double c = (t - w * w) / (s + w);
        double p = 2.0 * s * AsinRatio(t) - (PiOver2Lo - 2.0 * c);
        double q = PiOver4 - 2.0 * w;
        angle = PiOver4 - (p - q);
    }
    return hx >> 31 ? -angle : angle;
}

double Acos(double x)
{
    if (!(fabs(x) <= 1)) return (x - x) / (x - x);
    return Atan2(sqrt((1 - x) * (1 + x)), x);
}

}  // namespace detmath
