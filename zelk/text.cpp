// text.cpp - the library's text toolkit (zelk/text.h).
#include "zelk/text.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "zelk/geo.h"

namespace zelk {
namespace {

// Four ASCII characters only, independent of locale. Bytes of a multi-byte UTF-8 character are
// 0x80 or above, so none of them is taken for a blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Stops at text.size() when only blanks remain, so a caller must check the bound again before it
// reads text[*i].
void SkipBlanks(std::string_view text, size_t *i)
{
    while (*i < text.size() && IsBlank(text[*i])) ++*i;
}

// The ASCII spelling of a Latin code point U+00C0..U+017F ("" = drop).
const char *LatinSpelling(uint32_t cp)
{
    // Indexed by cp - 0xC0: U+00DF is entry 31, "SS". The two empty entries are the multiplication
    // and division signs, which are dropped.
    static const char *const Latin1[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // E0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y",   // F0
    };
    // U+0100..U+017F, two code points per letter mostly; spelled by their base letters.
    static const char ExtendedA[] = "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLL"
                                    "LLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
    // One buffer shared by all calls: a returned single letter is overwritten by the next one, so
    // the caller must copy it at once, as put in ToScreenText does.
    static char one[2];
    if (cp >= 0xC0 && cp <= 0xFF) return Latin1[cp - 0xC0];
    if (cp >= 0x100 && cp <= 0x17F) {
        // These ligatures need two letters, and ExtendedA holds one per code point, so they are
        // answered before the table is read.
        if (cp == 0x132 || cp == 0x133) return "IJ";
        if (cp == 0x152 || cp == 0x153) return "OE";
        // U+0141 gives k = 65, an 'L' in the table. A letter inserted or removed in ExtendedA
        // would shift the spelling of each code point after it.
        size_t k = cp - 0x100;
        if (k < sizeof ExtendedA - 1) {
            one[0] = ExtendedA[k];
            one[1] = '\0';
            return one;
        }
    }
    return "";
}

// A text that is its own screen text: printable ASCII without lower case, blanks only single
// and between words (most names and identifiers in the files).
bool PlainScreenText(std::string_view text)
{
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == ' ') {
            // A leading, trailing or doubled blank would be changed by the slow path of
            // ToScreenText, so such a text does not count as plain.
            if (i == 0 || i + 1 == text.size() || text[i - 1] == ' ') return false;
        } else if (c < 0x21 || c > 0x7E || (c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return true;
}

// A sign after a number of an angle: '*', '°' (UTF-8 C2 B0 or the Windows-1252 byte B0),
// '\'' or '"'; skipped with the blanks around it.
void SkipAngleSign(std::string_view text, size_t *i)
{
    SkipBlanks(text, i);
    // The two-byte UTF-8 sign is tested first, because its lead byte C2 matches none of the
    // single-byte signs and would stop the scan.
    if (*i + 1 < text.size() && (unsigned char)text[*i] == 0xC2 && (unsigned char)text[*i + 1] == 0xB0)
        *i += 2;
    else if (*i < text.size() &&
             ((unsigned char)text[*i] == 0xB0 || text[*i] == '*' || text[*i] == '\'' || text[*i] == '"'))
        ++*i;
    SkipBlanks(text, i);
}

// An unsigned decimal number at text[*i]: digits with an optional point and more digits.
int ReadUnsigned(std::string_view text, size_t *i, double *value)
{
    // Collects the whole run of digits and points, then demands that ReadDecimal uses all of it:
    // "1.2.3" is refused since only "1.2" is read. An 'E' ends the run, so it cannot start an
    // exponent here.
    size_t start = *i;
    while (*i < text.size() && ((text[*i] >= '0' && text[*i] <= '9') || text[*i] == '.')) ++*i;
    double number;
    if (*i == start || ReadDecimal(text.substr(start, *i - start), &number) != *i - start) return 0;
    *value = number;
    return 1;
}

}  // namespace

// ---- fields

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return upper;
}

// Tabs and line ends count as control bytes too. The cast matters where char is signed: without
// it, UTF-8 bytes from 0x80 up would be negative and pass for control bytes.
int HasControlByte(std::string_view text)
{
    for (char c : text)
        if ((unsigned char)c < 0x20 || c == 0x7F) return 1;
    return 0;
}

// Refuses a text that is too long instead of cutting it: a 12-byte buffer takes at most 11
// characters. After a 0, out may hold the first characters without a NUL, so it must not be used.
int ToIdent(std::string_view text, char *out, size_t outSize)
{
    text = Trim(text);
    if (text.empty() || text.size() + 1 > outSize) return 0;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return 0;
        out[i] = c;
    }
    out[text.size()] = '\0';
    return 1;
}

void ToScreenText(std::string_view utf8, char *out, size_t outSize)
{
    if (outSize == 0) return;
    // The short path must give the same result as the decoding below; it merely saves the work for
    // texts that need no change.
    if (PlainScreenText(utf8)) {
        // "NEW YORK" into 5 bytes is cut to "NEW " and then, by the loop, to "NEW".
        size_t n = std::min(utf8.size(), outSize - 1);
        while (n > 0 && utf8[n - 1] == ' ') n--;  // cut after a blank
        // An empty view may have a null data pointer, which memcpy must not be given.
        if (n > 0) memcpy(out, utf8.data(), n);
        out[n] = '\0';
        return;
    }
    size_t o = 0;
    bool blank = true;  // the last character written is a blank (or nothing was written)
    // Writes one character at a time, merging blanks and keeping the last byte for the NUL. A
    // two-letter spelling such as "SS" can therefore be cut in half at the end of the buffer.
    auto put = [&](const char *s) {
        for (; *s != '\0' && o + 1 < outSize; s++) {
            char c = *s;
            if (c == ' ') {
                if (blank) continue;
                blank = true;
            } else {
                blank = false;
            }
            out[o++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    };
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Decodes one code point. C3 89 gives 3 from the lead byte, then (3 << 6) | 9 = 0xC9,
        // spelled "E". Malformed input becomes 0xFFFD, which no branch below writes.
        uint32_t cp;
        size_t len;
        if (c < 0x80)
            cp = c, len = 1;
        else if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, len = 2;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, len = 3;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, len = 4;
        else
            cp = 0xFFFD, len = 1;
        if (len > 1) {
            // A sequence cut off by the end of the text loses its lead byte here; its remaining
            // continuation bytes are then dropped one by one.
            if (i + len > utf8.size()) {
                cp = 0xFFFD, len = 1;
            } else {
                for (size_t k = 1; k < len; k++) {
                    unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // Skips only the bytes before the one that broke the sequence, so that
                        // byte is read again as a new start: C3 41 still yields "A".
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        i += len;
        char ascii[2] = {0, 0};
        if (cp < 0x80) {
            // A control character becomes a blank, so words parted by a tab or line end stay apart
            // and put merges the run.
            if (cp < 0x20 || cp == 0x7F) cp = ' ';
            ascii[0] = static_cast<char>(cp);
            put(ascii);
        } else if (cp >= 0xC0 && cp <= 0x17F) {
            put(LatinSpelling(cp));
        } else if (cp == 0x2010 || cp == 0x2011 || cp == 0x2012 || cp == 0x2013 || cp == 0x2014 ||
                   cp == 0x2212) {
            put("-");
        } else if (cp == 0x2018 || cp == 0x2019 || cp == 0x201B || cp == 0x2032) {
            put("'");
        } else if (cp == 0x201C || cp == 0x201D) {
            put("\"");
        } else if (cp == 0xA0 || cp == 0x2002 || cp == 0x2003 || cp == 0x2009) {
            put(" ");
        }
        // Anything else (other scripts, symbols) is dropped.
    }
    while (o > 0 && out[o - 1] == ' ') o--;
    out[o] = '\0';
}

// ---- lines and words

std::vector<std::string> SplitLines(std::string_view text)
{
    // A UTF-8 byte order mark would otherwise stick to the first word of the first line.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is one line end, while a lone CR or LF also ends a line. Empty lines are kept:
        // "a\r\n\r\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
        start = i + 1;
    }
    // A final line end adds no empty line after it, and an empty text gives no lines.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        SkipBlanks(text, &i);
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) i++;
        // Trailing blanks leave start at the end of the text; without this test they would add an
        // empty word.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Unlike SplitWords it keeps empty pieces, so a column keeps its index: "a,,b" split at ',' gives
// three pieces, and an empty text gives one empty piece.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        pieces.emplace_back(Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

// ---- numbers

size_t ReadDecimal(std::string_view text, double *value)
{
    // Returns how many characters the number takes, 0 when there is none. Text after the number is
    // left to the caller, who compares the result with the length; leading blanks are not skipped.
    size_t n = text.size(), i = 0;
    auto digits = [&](size_t from) {
        size_t k = from;
        while (k < n && text[k] >= '0' && text[k] <= '9') k++;
        return k - from;
    };
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t start = i;  // of the digits, for the converter (which takes no '+')
    size_t whole = digits(i);
    i += whole;
    size_t fraction = 0;
    if (i < n && text[i] == '.') {
        fraction = digits(i + 1);
        // "5." and ".5" are numbers with their point included; a lone "." is not.
        if (whole + fraction > 0) i += 1 + fraction;
    }
    if (whole + fraction == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) k++;
        size_t exponent = digits(k);
        // The exponent is taken only when it has digits: "12E" returns 2 and leaves the letter,
        // "1e5" returns 3.
        if (exponent > 0) i = k + exponent;
    }
    // What is left is plain decimal digits: std::from_chars reads them in no locale, rounded
    // correctly.
    double v;
    const char *first = text.data() + start, *last = text.data() + i;
    std::from_chars_result r = std::from_chars(first, last, v, std::chars_format::general);
    // A value outside the range of a double, such as 1e999, is reported by the converter as an
    // error and refused.
    if (r.ec != std::errc() || r.ptr != last) return 0;
    *value = negative ? -v : v;
    return i;
}

// The whole trimmed text must be one number, so "12 ft" is refused. *value is written only on
// success.
int ParseDouble(std::string_view text, double *value)
{
    text = Trim(text);
    double v;
    if (text.empty() || ReadDecimal(text, &v) != text.size()) return 0;
    if (v > 1e300 || v < -1e300) return 0;
    *value = v;
    return 1;
}

// Accepts what ParseDouble does and drops the fraction towards zero: "12.9" gives 12, "-12.9"
// gives -12. The limit is checked before the cast and fits a 32-bit long.
int ParseInt(std::string_view text, long *value)
{
    double v;
    if (!ParseDouble(text, &v)) return 0;
    if (v > 2e9 || v < -2e9) return 0;
    *value = static_cast<long>(v);
    return 1;
}

int ReadPosition(std::string_view latText, std::string_view lonText, double *lat, double *lon)
{
    double la, lo;
    if (!ParseDouble(latText, &la) || !ParseDouble(lonText, &lo)) return 0;
    // Both values are checked before either output is written, so a bad longitude leaves *lat
    // unchanged too. The limits themselves are allowed.
    if (la < -90 || la > 90 || lo < -180 || lo > 180) return 0;
    *lat = LatFromDeg(la);
    *lon = LonFromDeg(lo);
    return 1;
}

std::string FormatFixed(double value, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; i++) scale *= 10;
    // Rounds the magnitude to whole units of the last decimal and handles the sign apart. With 2
    // decimals, -0.5 gives 50 units and "-0.50", though 50 / 100 is 0; -0.004 gives 0 units and no
    // minus sign.
    long long units = llround(fabs(value) * (double)scale);
    char text[48];
    if (decimals == 0) {
        snprintf(text, sizeof text, "%s%lld", value < 0 && units != 0 ? "-" : "", units);
    } else {
        // The fraction is padded with zeros to its width: 105 units at scale 100 print as "1.05",
        // not "1.5".
        snprintf(text, sizeof text, "%s%lld.%0*lld", value < 0 && units != 0 ? "-" : "", units / scale,
                 decimals, units % scale);
    }
    return text;
}

// ---- the fields of other tools' route files

int ReadRouteNumber(std::string_view text, double *value)
{
    double number;
    if (!ParseDouble(text, &number) || !(fabs(number) < 1e12)) return 0;
    *value = number;
    return 1;
}

int ReadAltitudeFeet(std::string_view text, int32_t *feet)
{
    double value;
    // The range is checked before rounding, so the result fits int32_t. Negative altitudes are
    // accepted, and halves round away from zero: "3500.5" gives 3501.
    if (!ReadRouteNumber(text, &value) || !(fabs(value) <= 100000)) return 0;
    *feet = (int32_t)lround(value);
    return 1;
}

int ReadHemisphereAngle(std::string_view text, char positive, char negative, double maxDegrees,
                        double *degrees)
{
    size_t i = 0;
    SkipBlanks(text, &i);
    if (i >= text.size()) return 0;
    // Only the letter of the text is raised to upper case, so positive and negative must be passed
    // as capitals.
    char letter = text[i] >= 'a' && text[i] <= 'z' ? (char)(text[i] - 'a' + 'A') : text[i];
    if (letter != positive && letter != negative) return 0;
    i++;
    SkipBlanks(text, &i);
    double parts[3] = {0, 0, 0};
    int count = 0;
    // Up to three numbers: degrees, minutes, seconds. Which sign follows a number is not checked;
    // its place alone decides its unit, so "N47 30 36" reads as 47 + 0.5 + 0.01 = 47.51.
    while (count < 3 && i < text.size() && ReadUnsigned(text, &i, &parts[count])) {
        count++;
        SkipAngleSign(text, &i);
    }
    if (count == 0 || i != text.size() || parts[1] >= 60 || parts[2] >= 60) return 0;
    if (count > 1 && parts[0] != floor(parts[0])) return 0;  // "47.5* 30'" is no angle
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    // Tested on the sum, so with a limit of 90 "N90" passes and "N90 0 1" does not.
    if (value > maxDegrees) return 0;
    *degrees = letter == positive ? value : -value;
    return 1;
}

}  // namespace zelk
