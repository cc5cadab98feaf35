// cp1252.h - the gauges' line texts are bytes of the Windows-1252 code page; a terminal and
// the font want Unicode. Cp1252ToCodepoint maps one byte, Cp1252ToUtf8 a whole text,
// Cp1252FieldToUtf8 a fixed-size field that a NUL may end early.
#ifndef PANELSIM_CP1252_H
#define PANELSIM_CP1252_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>

// The Unicode code point of a Windows-1252 byte; U+FFFD for the five unassigned bytes.
uint32_t Cp1252ToCodepoint(uint8_t byte);

// The UTF-8 form of `length` bytes of Windows-1252 text (NUL bytes included as they are).
std::string Cp1252ToUtf8(const char *text, size_t length);

// The UTF-8 form of a field of `size` bytes (an identifier of a record), up to its first NUL.
inline std::string Cp1252FieldToUtf8(const char *field, size_t size)
{
    return Cp1252ToUtf8(field, strnlen(field, size));
}

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string *out, uint32_t codepoint);

#endif
