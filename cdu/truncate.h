// truncate.h - a real value stored into an integer field is truncated toward zero.
//
// TruncateToInt32 is that conversion made total: values beyond the int32 range saturate and
// NaN gives 0, so no sampled or computed value can reach an integer field undefined.
// SaturateToInt32 does the same for a sum or difference of integer fields.
#ifndef CDU_TRUNCATE_H
#define CDU_TRUNCATE_H

#include <stdint.h>

inline int32_t TruncateToInt32(double value)
{
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return (int32_t)value;
}

inline int32_t SaturateToInt32(int64_t value)
{
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return (int32_t)value;
}

#endif
