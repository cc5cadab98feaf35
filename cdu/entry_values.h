// entry_values.h - reading what the pilot typed: the field's own characters, and the whole
// and decimal numbers the pages take from them.
//
// The entry buffer outlives its field and may hold an older, longer entry past the field's
// length, so pages read only the field's characters. Numbers are read without the C library's
// locale-dependent conversions (a host may have set a decimal comma) and without exponents,
// "inf" or "nan": only blanks, a sign, digits and one decimal point.
#ifndef CDU_ENTRY_VALUES_H
#define CDU_ENTRY_VALUES_H

#include <stdint.h>

#include "cdu/screen.h"

// The first `length` characters of the entry buffer (length clamped to 0..15), NUL-terminated.
void EntryFieldText(int length, char (&text)[ENTRY_MAX_LENGTH + 1]);

// The same characters (up to a NUL among them) followed by blanks to the buffer's width: an
// identifier as a search takes it, whatever an older entry left beyond the field.
void EntryFieldPadded(int length, char (&text)[ENTRY_MAX_LENGTH + 1]);

// Leading blanks, an optional sign, the decimal digits up to the first other character;
// 0 without digits. Saturates at the int32 range.
int32_t ParseWholeNumber(const char *text);

// Leading blanks, an optional sign, digits with at most one decimal point. Returns the first
// character after the number and sets *value; null (and *value 0) when there is no digit.
const char *ParseDecimal(const char *text, double *value);

// The number ParseDecimal reads, or 0 when there is no digit.
double DecimalValue(const char *text);

// The first `length` characters of the entry buffer read as a whole or a decimal number.
int32_t EntryFieldWholeNumber(int length);
double EntryFieldDecimal(int length);

#endif
