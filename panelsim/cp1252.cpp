// cp1252.cpp - Windows-1252 to Unicode.
#include "panelsim/cp1252.h"

namespace {

// 0x80..0x9F, the only range that differs from Latin-1.
const uint16_t HighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

uint32_t Cp1252ToCodepoint(uint8_t byte)
{
    // Outside 0x80..0x9F the byte value is already the code point: 0xE9 stays U+00E9, while 0x80
    // becomes U+20AC through the table.
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : byte;
}

// Writes at most three bytes, so codepoint must be below 0x10000; Cp1252ToCodepoint gives nothing
// above U+FFFD.
void AppendUtf8(std::string *out, uint32_t codepoint)
{
    if (codepoint < 0x80) {
        out->push_back((char)codepoint);
    } else if (codepoint < 0x800) {
        // U+00E9 becomes C3 A9: the upper five bits, then the lower six.
        out->push_back((char)(0xC0 | codepoint >> 6));
        out->push_back((char)(0x80 | (codepoint & 0x3F)));
    } else {
        // U+20AC becomes E2 82 AC: four bits, then six and six.
        out->push_back((char)(0xE0 | codepoint >> 12));
        out->push_back((char)(0x80 | (codepoint >> 6 & 0x3F)));
        out->push_back((char)(0x80 | (codepoint & 0x3F)));
    }
}

std::string Cp1252ToUtf8(const char *text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; i++) AppendUtf8(&out, Cp1252ToCodepoint((uint8_t)text[i]));
    return out;
}
