// csv.h - a reader of comma-separated files with a header row, and text helpers for them.
//
// The file is read whole (database_file.h: plain or gzip, regular files only, size-capped); rows are split in
// place (RFC 4180: fields in double quotes may hold commas, newlines and "" for a quote; CR LF, LF or CR line
// ends; a UTF-8 byte-order mark is skipped). Columns are found by header name, so added or reordered columns
// do not matter. Fields are views into the file buffer, valid while the CsvFile lives.
#ifndef ZELK_CSV_H
#define ZELK_CSV_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

struct CsvFile {
    std::string data;                      // the whole file (quoted fields are unquoted in place)
    std::vector<std::string> header;       // column names of the first row
    size_t pos = 0;                        // read position of the next row
    std::vector<std::string_view> fields;  // fields of the current row (NextRow)
};

// Reads `path` (or `path`.gz: database_file.h) whole and its header row. Returns 1, or 0 when
// the file cannot be opened (`*missing` = 1 when it does not exist; *problem, when given, says
// why: "" for a missing or empty file) or is empty.
int CsvOpen(CsvFile &file, const std::string &path, int *missing, std::string *problem = nullptr);

// Column index of `name` in the header, or -1.
int CsvColumn(const CsvFile &file, const char *name);

// Splits the next non-empty row into file.fields. Returns 1, or 0 at the end of the file.
// A quoted field runs over line ends only when its row then has as many fields as the
// header; otherwise the quote is a plain character and the row ends at its line end, so a
// stray quote costs that row at most. A quote left open on the last line runs to the end.
int CsvNextRow(CsvFile &file);

// The field of column `column` of the current row; "" when the column is -1 or the row is
// shorter.
std::string_view CsvField(const CsvFile &file, int column);

// A decimal number at the start of `text`: an optional sign, digits with an optional point
// (a digit on at least one side of it), an optional exponent (e or E, optional sign,
// digits). Read the same in every locale, whatever decimal point the host set; hexadecimal
// numbers, infinities and NaN are not numbers. Returns the number of characters read and
// *value, or 0 and *value unchanged when no number starts there or it is beyond a double.
size_t ReadDecimal(std::string_view text, double *value);

// Number readers: 1 and the value when the whole field (blanks around allowed) is a decimal
// number (ReadDecimal) within +-1e300, else 0 and *value unchanged. An empty field is not a
// number.
int ParseDouble(std::string_view text, double *value);
int ParseInt(std::string_view text, long *value);

// A position of two fields in decimal degrees, north and east positive: 1 and the record's
// radians when both are numbers on the globe (latitude -90..90, longitude -180..180), else 0.
int ReadPosition(std::string_view latText, std::string_view lonText, double *lat, double *lon);

// A UTF-8 text as the screen's upper-case ASCII: letters with accents lose them (e, o, A),
// ligatures and a few letters become their usual spelling (AE, OE, SS, TH), dashes and
// quotes become '-' and '\'', other characters are dropped; runs of blanks become one blank
// and the result is trimmed. Written into `out` (NUL-terminated, cut to outSize - 1).
void ToScreenText(std::string_view utf8, char *out, size_t outSize);

// The identifier form of a field: trimmed, upper case, ASCII letters, digits and '-' only.
// Returns 1 and writes `out` (NUL-terminated), or 0 when it is empty, longer than outSize - 1
// or holds another character.
int ToIdent(std::string_view text, char *out, size_t outSize);

// Copies `text` into a fixed field of `size` bytes, cut to size - 1 and NUL-padded. (Inline,
// as Trim: the readers call both for every field of every row.)
inline void CopyField(char *field, size_t size, std::string_view text)
{
    if (size == 0) return;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n > 0) memcpy(field, text.data(), n);
    memset(field + n, 0, size - n);
}

// Trims blanks (spaces, tabs, CR, LF) at both ends.
inline std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace zelk

#endif
