// route_text.h - small text tools the route readers share: lines, words, upper case, numbers
// and hemisphere angles, all independent of the C locale.
//
// Internal to zelk/.
#ifndef ZELK_ROUTE_TEXT_H
#define ZELK_ROUTE_TEXT_H

#include <stdint.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The lines of `text`, ended by LF, CR LF or a CR alone, without their ends; a UTF-8
// byte-order mark at the start is skipped.
std::vector<std::string> SplitLines(std::string_view text);

// The words of `text` between blanks (spaces, tabs, CR, LF).
std::vector<std::string> SplitWords(std::string_view text);

// `text` split at every `separator`, each piece trimmed of blanks.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator);

// 1 when `text` holds a control byte (0x00..0x1F, 0x7F: a tab, a line end, an escape): such a
// byte in a name a route file gives makes the file damaged.
int HasControlByte(std::string_view text);

// ASCII letters in upper case; other bytes as they are.
std::string UpperCase(std::string_view text);

// 1 and *value when the whole of `text` (blanks around allowed) is a decimal number with a
// point ("-122.309400", "+000433.00", "10000"); 0 otherwise.
int ReadNumber(std::string_view text, double *value);

// An altitude field of a route file: 1 and *feet (rounded to the foot) when `text` is a number
// (ReadNumber) of at most 100,000 ft either way, 0 otherwise, for a file that is damaged. A
// point that is no airport must then also hold an altitude the plan holds (BuildRoute).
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
