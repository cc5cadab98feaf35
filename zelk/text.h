// text.h - the text toolkit every reader of the library shares: fields trimmed, cut and
// checked, lines and words, numbers read and written.
//
// The database's readers (csv.h, xplane_dat.h, xplane_rows.h, xplane_cifp.h, database_apt.cpp),
// the readers of other tools' route files (route_fms.h, route_pln_ini.h, route_pln_xml.h,
// route_string.h) and the library's own route files (routes.cpp) take their text apart with
// these, so that a line, a word and a number mean the same to each of them. Every number is
// read by ReadDecimal: correctly rounded (the nearest double, as strtod gives it under the "C"
// locale), the same whatever decimal point the host set in the locale, and the same on Linux
// and Win32; every number written goes through FormatFixed. Internal to zelk/.
#ifndef ZELK_TEXT_H
#define ZELK_TEXT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// ---- fields

// Trims blanks (spaces, tabs, CR, LF) at both ends. (Inline, as CopyField: the database's
// readers call both for every field of every row.)
inline std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Copies `text` into a fixed field of `size` bytes, cut to size - 1 and NUL-padded.
inline void CopyField(char *field, size_t size, std::string_view text)
{
    if (size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n > 0) memcpy(field, text.data(), n);
    memset(field + n, 0, size - n);
}

// ASCII letters in upper case; other bytes as they are.
std::string UpperCase(std::string_view text);

// 1 when `text` holds a control byte (0x00..0x1F, 0x7F: a tab, a line end, an escape): such a
// byte in a name a route file gives makes the file damaged.
int HasControlByte(std::string_view text);

// The identifier form of a field: trimmed, upper case, ASCII letters, digits and '-' only.
// Returns 1 and writes `out` (NUL-terminated), or 0 when it is empty, longer than outSize - 1
// or holds another character.
int ToIdent(std::string_view text, char *out, size_t outSize);

// A UTF-8 text as the screen's upper-case ASCII: letters with accents lose them (e, o, A),
// ligatures and a few letters become their usual spelling (AE, OE, SS, TH), dashes and
// quotes become '-' and '\'', other characters are dropped; runs of blanks become one blank
// and the result is trimmed. Written into `out` (NUL-terminated, cut to outSize - 1).
void ToScreenText(std::string_view utf8, char *out, size_t outSize);

// ---- lines and words

// The lines of `text`, ended by LF, CR LF or a CR alone, without their ends; a UTF-8
// byte-order mark at the start is skipped.
std::vector<std::string> SplitLines(std::string_view text);

// The words of `text` between blanks (spaces, tabs, CR, LF).
std::vector<std::string> SplitWords(std::string_view text);

// `text` split at every `separator`, each piece trimmed of blanks.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator);

// ---- numbers

// A decimal number at the start of `text`: an optional sign, digits with an optional point
// (a digit on at least one side of it), an optional exponent (e or E, optional sign,
// digits). Hexadecimal numbers, infinities and NaN are not numbers. Returns the number of
// characters read and *value, or 0 and *value unchanged when no number starts there or it is
// beyond a double. The one number reader of the library: every other one below reads through
// it.
size_t ReadDecimal(std::string_view text, double *value);

// 1 and the value when the whole field (blanks around allowed) is a decimal number
// (ReadDecimal) within +-1e300, else 0 and *value unchanged. An empty field is not a number.
// ParseInt: such a number within +-2e9, its fraction dropped.
int ParseDouble(std::string_view text, double *value);
int ParseInt(std::string_view text, long *value);

// A position of two fields in decimal degrees, north and east positive: 1 and the record's
// radians when both are numbers on the globe (latitude -90..90, longitude -180..180), else 0.
int ReadPosition(std::string_view latText, std::string_view lonText, double *lat, double *lon);

// `value` with `decimals` (at most 9) places, rounded, with a point whatever the locale:
// "-122.30888889"; "0.00" for what rounds to zero, never "-0.00".
std::string FormatFixed(double value, int decimals);

// ---- the fields of other tools' route files

// A number of such a file: a whole field ParseDouble reads, below 1e12 either way.
int ReadRouteNumber(std::string_view text, double *value);

// An altitude field: 1 and *feet (rounded to the foot) when `text` is a number
// (ReadRouteNumber) of at most 100,000 ft either way, 0 otherwise, for a file that is damaged.
// A point that is no airport must then also hold an altitude the plan holds (BuildRoute).
int ReadAltitudeFeet(std::string_view text, int32_t *feet);

// An angle written with its hemisphere letter first: "N47* 26.94'", "W122° 18' 33.84\"",
// "N47 26 56.4", "E6* 6.49'", "S33.5". Degrees, then optionally minutes and seconds, each
// optionally followed by its sign ('*', the degree sign in UTF-8 or Windows-1252, '\'', '"');
// blanks anywhere between. `positive` and `negative` are the letters ('N', 'S' or 'E', 'W').
// 1 and *degrees (+ for `positive`) when it reads and lies within maxDegrees, minutes and
// seconds below 60; 0 otherwise.
int ReadHemisphereAngle(std::string_view text, char positive, char negative, double maxDegrees,
                        double *degrees);

}  // namespace zelk

#endif
