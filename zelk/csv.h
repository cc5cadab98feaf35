// csv.h - a reader of comma-separated files with a header row.
//
// The file is read whole (database_file.h: plain or gzip, regular files only, size-capped); rows are split in
// place (RFC 4180: fields in double quotes may hold commas, newlines and "" for a quote; CR LF, LF or CR line
// ends; a UTF-8 byte-order mark is skipped). Columns are found by header name, so added or reordered columns
// do not matter. Fields are views into the file buffer, valid while the CsvFile lives.
#ifndef ZELK_CSV_H
#define ZELK_CSV_H

#include <stddef.h>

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

}  // namespace zelk

#endif
