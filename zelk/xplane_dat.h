// xplane_dat.h - the layout X-Plane's earth_fix.dat, earth_nav.dat and earth_awy.dat share.
//
// A file is a first line "I" or "A", a version line ("1101 Version - data cycle 2401, build
// ..."), data rows, and a line "99" that ends the data (what follows it is ignored). Fields are
// separated by runs of blanks or tabs; lines end in LF, CR LF or a CR alone; empty and blank
// lines are skipped anywhere. DatFile holds the file whole and hands out its data rows one at
// a time, split into fields (views into the text). The row formats are in xplane_rows.h.
#ifndef ZELK_XPLANE_DAT_H
#define ZELK_XPLANE_DAT_H

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

struct DatFile {
    std::string text;                      // the whole file
    size_t pos = 0;                        // where the next line starts
    bool marker = false;                   // the first line was "I" or "A"
    int version = 0;                       // the number the version line starts with; 0 = no such line
    char cycle[5] = "";                    // "2401" from "data cycle 2401"; "" = not given
    bool ended = false;                    // the "99" line was reached
    std::string_view row;                  // the current row, without its line end
    std::vector<std::string_view> fields;  // its fields
};

// Takes `text` as the file and reads its header lines. A first line that is not "I" or "A"
// and a second that is no version line are left as data rows (marker false, version 0).
void DatStart(DatFile &file, std::string text);

// The next data row split into file.fields (at least one). Returns 0 at the "99" line
// (file.ended = true) or at the end of the text.
int DatNextRow(DatFile &file);

// The rest of the current row from its field `first` on, trimmed: a name that may hold blanks.
// "" when the row has fewer fields.
std::string_view DatRest(const DatFile &file, size_t first);

}  // namespace zelk

#endif
