// route_text.cpp - the route readers' text tools (zelk/route_text.h).
#include "zelk/route_text.h"

#include <math.h>

#include "zelk/csv.h"

namespace zelk {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipBlanks(std::string_view text, size_t *i)
{
    while (*i < text.size() && IsBlank(text[*i])) ++*i;
}

// A sign after a number of an angle: '*', '°' (UTF-8 C2 B0 or the Windows-1252 byte B0),
// '\'' or '"'; skipped with the blanks around it.
void SkipAngleSign(std::string_view text, size_t *i)
{
    // The sign is optional: when neither branch matches, only the blanks are skipped. The two-byte
    // form needs its own test because its first byte, C2, is none of the single-byte signs.
    SkipBlanks(text, i);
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
    // The run is gathered first, digits and points only, so ReadDecimal is never handed a sign or
    // an exponent.
    size_t start = *i;
    while (*i < text.size() && ((text[*i] >= '0' && text[*i] <= '9') || text[*i] == '.')) ++*i;
    double number;
    if (*i == start || ReadDecimal(text.substr(start, *i - start), &number) != *i - start) return 0;
    *value = number;
    return 1;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is one line end; without this step "A\r\nB" would give an empty line between A and
        // B.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
        start = i + 1;
    }
    // A last line without an end still counts, while "A\nB\n" gives two lines and no empty third.
    // ParseRoute relies on this when it checks the END count against the number of lines.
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
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Empty pieces are kept, so "A..B" gives "A", "" and "B", and there is one piece more than there
// are separators, even for an empty text.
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

int HasControlByte(std::string_view text)
{
    // Without the cast, UTF-8 bytes would be negative where char is signed and would pass for
    // control bytes.
    for (char c : text)
        if ((unsigned char)c < 0x20 || c == 0x7F) return 1;
    return 0;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return upper;
}

int ReadNumber(std::string_view text, double *value)
{
    double number;
    // Written as a negated "less than" so that a NaN, which fails every comparison, is refused
    // too.
    if (!ParseDouble(text, &number) || !(fabs(number) < 1e12)) return 0;
    *value = number;
    return 1;
}

int ReadAltitudeFeet(std::string_view text, int32_t *feet)
{
    double value;
    // The range is checked before rounding, which also keeps the result well inside an int32_t.
    if (!ReadNumber(text, &value) || !(fabs(value) <= 100000)) return 0;
    *feet = (int32_t)lround(value);
    return 1;
}

int ReadHemisphereAngle(std::string_view text, char positive, char negative, double maxDegrees,
                        double *degrees)
{
    size_t i = 0;
    SkipBlanks(text, &i);
    if (i >= text.size()) return 0;
    // Only the text's letter is raised to upper case, so callers must pass `positive` and
    // `negative` in upper case.
    char letter = text[i] >= 'a' && text[i] <= 'z' ? (char)(text[i] - 'a' + 'A') : text[i];
    if (letter != positive && letter != negative) return 0;
    i++;
    SkipBlanks(text, &i);
    double parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3 && i < text.size() && ReadUnsigned(text, &i, &parts[count])) {
        count++;
        SkipAngleSign(text, &i);
    }
    // Parts not given stay 0 and pass the limits; text left over, such as a fourth number, refuses
    // the angle.
    if (count == 0 || i != text.size() || parts[1] >= 60 || parts[2] >= 60) return 0;
    if (count > 1 && parts[0] != floor(parts[0])) return 0;  // "47.5* 30'" is no angle
    // "N47* 26.94'" gives 47 + 26.94 / 60 = 47.449.
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    // The limit applies to the sum, so with maxDegrees 90 "N90 30'" is refused.
    if (value > maxDegrees) return 0;
    *degrees = letter == positive ? value : -value;
    return 1;
}

}  // namespace zelk
