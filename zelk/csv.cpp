// csv.cpp - CSV rows split in place, number parsing, UTF-8 to screen ASCII.
#include "zelk/csv.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "zelk/database_file.h"
#include "zelk/geo.h"

namespace zelk {

namespace {

// The fields of the row at `i` by the quoting rules, without touching the data; *crossed =
// a quoted field runs over a line end.
size_t CountFields(const std::string &d, size_t i, bool *crossed)
{
    size_t n = d.size(), count = 0;
    *crossed = false;
    for (;;) {
        count++;
        if (i < n && d[i] == '"') {
            for (i++; i < n; i++) {
                if (d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        i++;
                        continue;
                    }
                    i++;
                    break;
                }
                if (d[i] == '\n' || d[i] == '\r') *crossed = true;
            }
        }
        while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
        if (i < n && d[i] == ',') {
            i++;
            continue;
        }
        return count;
    }
}

// Splits one row starting at file.pos into file.fields; returns 0 at the end of the data. A
// line ends at LF, CR LF or a CR alone.
// A quoted field may run over line ends only when its row then has the header's number of
// fields; otherwise (a stray quote) quotes are plain characters in that row and it ends at
// its line end, so that no later row is lost.
int SplitRow(CsvFile &file)
{
    std::string &d = file.data;
    size_t n = d.size();
    file.fields.clear();
    // Skip empty lines.
    while (file.pos < n && (d[file.pos] == '\n' || d[file.pos] == '\r')) file.pos++;
    if (file.pos >= n) return 0;
    size_t i = file.pos;
    bool plainQuotes = false;
    // Only a line with an odd number of quotes leaves a quoted field open at its end.
    const char *line = d.data() + i;
    size_t lineLength = 0;
    while (i + lineLength < n && line[lineLength] != '\n' && line[lineLength] != '\r') lineLength++;
    if (!file.header.empty() && std::count(line, line + lineLength, '"') % 2 == 1) {
        bool crossed;
        size_t count = CountFields(d, i, &crossed);
        plainQuotes = crossed && count != file.header.size();
    }
    for (;;) {
        if (i < n && d[i] == '"' && !plainQuotes) {
            // Quoted field: unquote in place, the view covers the unquoted bytes.
            size_t out = i;
            size_t start = i;
            i++;
            for (;;) {
                if (i >= n) break;
                if (d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        d[out++] = '"';
                        i += 2;
                        continue;
                    }
                    i++;
                    break;
                }
                d[out++] = d[i++];
            }
            // Anything between the closing quote and the separator is kept as is.
            size_t tailStart = i;
            while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
            if (i > tailStart) {
                memmove(&d[out], &d[tailStart], i - tailStart);
                out += i - tailStart;
            }
            file.fields.emplace_back(d.data() + start, out - start);
        } else {
            size_t start = i;
            while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
            file.fields.emplace_back(d.data() + start, i - start);
        }
        if (i < n && d[i] == ',') {
            i++;
            continue;
        }
        break;
    }
    // The line end: CR LF, LF, or CR alone.
    if (i < n && d[i] == '\r') i++;
    if (i < n && d[i] == '\n') i++;
    file.pos = i;
    return 1;
}

// The ASCII spelling of a Latin code point U+00C0..U+017F ("" = drop).
const char *LatinSpelling(uint32_t cp)
{
    static const char *const Latin1[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // E0
        "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y",   // F0
    };
    // U+0100..U+017F, two code points per letter mostly; spelled by their base letters.
    static const char ExtendedA[] = "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLL"
                                    "LLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
    static char one[2];
    if (cp >= 0xC0 && cp <= 0xFF) return Latin1[cp - 0xC0];
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x132 || cp == 0x133) return "IJ";
        if (cp == 0x152 || cp == 0x153) return "OE";
        size_t k = cp - 0x100;
        if (k < sizeof ExtendedA - 1) {
            one[0] = ExtendedA[k];
            one[1] = '\0';
            return one;
        }
    }
    return "";
}

}  // namespace

int CsvOpen(CsvFile &file, const std::string &path, int *missing, std::string *problem)
{
    file.header.clear();
    file.fields.clear();
    file.pos = 0;
    std::string opened, why;
    int result = ReadDatabaseFile(path, &file.data, &opened, &why);
    if (missing) *missing = result == OpenMissing;
    if (problem) *problem = why;
    if (result != OpenDone) return 0;
    if (file.data.compare(0, 3, "\xEF\xBB\xBF") == 0) file.pos = 3;
    if (!SplitRow(file)) return 0;
    for (std::string_view name : file.fields) file.header.emplace_back(Trim(name));
    return 1;
}

int CsvColumn(const CsvFile &file, const char *name)
{
    for (size_t i = 0; i < file.header.size(); i++) {
        if (file.header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int CsvNextRow(CsvFile &file)
{
    return SplitRow(file);
}

std::string_view CsvField(const CsvFile &file, int column)
{
    if (column < 0 || static_cast<size_t>(column) >= file.fields.size()) return std::string_view();
    return file.fields[static_cast<size_t>(column)];
}

size_t ReadDecimal(std::string_view text, double *value)
{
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
        if (whole + fraction > 0) i += 1 + fraction;
    }
    if (whole + fraction == 0) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) k++;
        size_t exponent = digits(k);
        if (exponent > 0) i = k + exponent;
    }
    // What is left is plain decimal digits: std::from_chars reads them in no locale, rounded
    // correctly.
    double v;
    const char *first = text.data() + start, *last = text.data() + i;
    std::from_chars_result r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last) return 0;
    *value = negative ? -v : v;
    return i;
}

int ParseDouble(std::string_view text, double *value)
{
    text = Trim(text);
    double v;
    if (text.empty() || ReadDecimal(text, &v) != text.size()) return 0;
    if (v > 1e300 || v < -1e300) return 0;
    *value = v;
    return 1;
}

int ReadPosition(std::string_view latText, std::string_view lonText, double *lat, double *lon)
{
    double la, lo;
    if (!ParseDouble(latText, &la) || !ParseDouble(lonText, &lo)) return 0;
    if (la < -90 || la > 90 || lo < -180 || lo > 180) return 0;
    *lat = LatFromDeg(la);
    *lon = LonFromDeg(lo);
    return 1;
}

int ParseInt(std::string_view text, long *value)
{
    double v;
    if (!ParseDouble(text, &v)) return 0;
    if (v > 2e9 || v < -2e9) return 0;
    *value = static_cast<long>(v);
    return 1;
}

namespace {

// A text that is its own screen text: printable ASCII without lower case, blanks only single
// and between words (most names and identifiers in the files).
bool PlainScreenText(std::string_view text)
{
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == ' ') {
            if (i == 0 || i + 1 == text.size() || text[i - 1] == ' ') return false;
        } else if (c < 0x21 || c > 0x7E || (c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ToScreenText(std::string_view utf8, char *out, size_t outSize)
{
    if (outSize == 0) return;
    if (PlainScreenText(utf8)) {
        size_t n = std::min(utf8.size(), outSize - 1);
        while (n > 0 && utf8[n - 1] == ' ') n--;  // cut after a blank
        if (n > 0) memcpy(out, utf8.data(), n);
        out[n] = '\0';
        return;
    }
    size_t o = 0;
    bool blank = true;  // the last character written is a blank (or nothing was written)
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
            if (i + len > utf8.size()) {
                cp = 0xFFFD, len = 1;
            } else {
                for (size_t k = 1; k < len; k++) {
                    unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        cp = 0xFFFD;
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

}  // namespace zelk
