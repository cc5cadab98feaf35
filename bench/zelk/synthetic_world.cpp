// synthetic_world.cpp - the full-size database directory of synthetic_world.h.
#include "synthetic_world.h"

#include <stdio.h>

#include <vector>

#include "zelk/csv.h"
#include "zelk/text.h"

namespace {

// The counts include the unchanged original as copy 0. Runways exist only for airport copies 0 to
// 5 and frequencies only for 0 and 1, so later airport copies have neither. CopyIdent has one
// letter per copy, which allows at most 27.
const int AirportCopies = 16;
const int RunwayCopies = 6;
const int FrequencyCopies = 2;

// Every field in double quotes, quotes doubled.
void WriteRow(FILE *out, const std::vector<std::string> &fields)
{
    for (size_t i = 0; i < fields.size(); i++) {
        fputs(i ? ",\"" : "\"", out);
        for (char c : fields[i]) {
            // The field a "b" is written as "a ""b""", and a comma inside a field needs no further
            // care.
            if (c == '"') fputc('"', out);
            fputc(c, out);
        }
        fputc('"', out);
    }
    fputc('\n', out);
}

// Copy 3 of "EDDF" is "ZCEDDF". Airports, runways and frequencies all use this rule, which keeps
// their rows joined.
std::string CopyIdent(int copy, std::string_view ident)
{
    return copy == 0 ? std::string(ident)
                     : std::string("Z") + static_cast<char>('A' + copy - 1) + std::string(ident);
}

// Copies `name` `copies` times; `edit` changes the fields of copy k. Returns the rows written.
template <class Edit>
long CopyFile(const std::string &sourceDir, const std::string &outDir, const char *name, int copies,
              Edit edit)
{
    zelk::CsvFile in;
    int missing;
    if (!zelk::CsvOpen(in, sourceDir + "/" + name, &missing)) return 0;
    // All rows are held in memory because they are written once per copy.
    std::vector<std::vector<std::string>> rows;
    while (zelk::CsvNextRow(in)) rows.emplace_back(in.fields.begin(), in.fields.end());
    FILE *out = fopen((outDir + "/" + name).c_str(), "wb");
    if (out == nullptr) return 0;
    WriteRow(out, in.header);
    long written = 0;
    for (int copy = 0; copy < copies; copy++) {
        for (size_t r = 0; r < rows.size(); r++) {
            // Each copy starts from the source row, so edits do not pile up from one copy to the
            // next.
            std::vector<std::string> fields = rows[r];
            edit(in, copy, r, fields);
            WriteRow(out, fields);
            written++;
        }
    }
    // fclose writes out what is still buffered and can fail; the file then counts as not written.
    return fclose(out) == 0 ? written : 0;
}

// A column that is not in the header, or a row too short to hold it, is left alone.
void Set(const zelk::CsvFile &file, std::vector<std::string> &fields, const char *column,
         const std::string &value)
{
    int c = zelk::CsvColumn(file, column);
    if (c >= 0 && static_cast<size_t>(c) < fields.size()) fields[static_cast<size_t>(c)] = value;
}

std::string Field(const zelk::CsvFile &file, const std::vector<std::string> &fields, const char *column)
{
    int c = zelk::CsvColumn(file, column);
    return c >= 0 && static_cast<size_t>(c) < fields.size() ? fields[static_cast<size_t>(c)] : std::string();
}

// A copy k of a position, moved by up to half a degree.
std::string Moved(const std::string &degrees, int copy, size_t row, double limit)
{
    double value;
    if (copy == 0 || !zelk::ParseDouble(degrees, &value)) return degrees;
    // The shift runs from -0.5 to +0.495 degrees and depends only on copy and row, so each run
    // writes the same world. Copy 1 of row 5 gives 42 - 100 = -58, or -0.29 degrees.
    value += (static_cast<double>((copy * 37 + static_cast<int>(row % 1000)) % 200) - 100) * 0.005;
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    char text[32];
    snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace

SyntheticCounts WriteSyntheticWorld(const std::string &sourceDir, const std::string &outDir)
{
    SyntheticCounts counts = {0, 0, 0, 0};
    counts.airports = CopyFile(
        sourceDir, outDir, "airports.csv", AirportCopies,
        [](const zelk::CsvFile &f, int copy, size_t row, std::vector<std::string> &fields) {
            if (copy == 0) return;
            Set(f, fields, "ident", CopyIdent(copy, Field(f, fields, "ident")));
            // A copy that kept the GPS code would share it with its original, and runway rows
            // naming that code would match both.
            Set(f, fields, "gps_code", "");
            Set(f, fields, "latitude_deg", Moved(Field(f, fields, "latitude_deg"), copy, row, 89));
            Set(f, fields, "longitude_deg", Moved(Field(f, fields, "longitude_deg"), copy, row, 179));
        });
    auto airportOf = [](const zelk::CsvFile &f, int copy, size_t, std::vector<std::string> &fields) {
        Set(f, fields, "airport_ident", CopyIdent(copy, Field(f, fields, "airport_ident")));
    };
    counts.runways = CopyFile(sourceDir, outDir, "runways.csv", RunwayCopies, airportOf);
    counts.frequencies = CopyFile(sourceDir, outDir, "airport-frequencies.csv", FrequencyCopies, airportOf);
    auto same = [](const zelk::CsvFile &, int, size_t, std::vector<std::string> &) {};
    counts.navaids = CopyFile(sourceDir, outDir, "navaids.csv", 1, same);
    const char *const demo[] = {"fixes.csv", "airways.csv", "procedures.csv", "ils.csv"};
    for (const char *name : demo) CopyFile(sourceDir, outDir, name, 1, same);
    // These four files are required, so one failure clears all counts. The results of the demo
    // files are not looked at.
    if (counts.airports == 0 || counts.runways == 0 || counts.frequencies == 0 || counts.navaids == 0)
        counts = {0, 0, 0, 0};
    return counts;
}
