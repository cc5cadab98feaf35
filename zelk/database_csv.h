// database_csv.h - the CSV files of a database directory in the database's tables: OurAirports'
// airports.csv, runways.csv, airport-frequencies.csv and navaids.csv, and the library's own
// fixes.csv, ils.csv, procedures.csv and airways.csv (their columns: docs/navdb.md). A load
// calls each for the files X-Plane's do not replace, in the order LoadDatabase keeps; a file
// that is not there is passed over, one that cannot be read or lacks a required column gets
// a line on stderr. Internal to the database's files and their tests.
#ifndef ZELK_DATABASE_CSV_H
#define ZELK_DATABASE_CSV_H

#include "zelk/database_tables.h"

namespace zelk {
namespace loader {

void LoadAirports(Database &d);     // airports.csv (closed ones noted, not taken)
void LoadNavaids(Database &d);      // navaids.csv (after the airports: a navaid's state)
void LoadFixes(Database &d);        // fixes.csv
void LoadRunways(Database &d);      // runways.csv (after the identifier hash)
void LoadFrequencies(Database &d);  // airport-frequencies.csv: an airport's ATIS
void LoadIls(Database &d);          // ils.csv
void LoadProcedures(Database &d);   // procedures.csv: the parts of procedures
void LoadAirways(Database &d);      // airways.csv

// The CSV files' bad rows, one summary line on stderr when there were any (the X-Plane files
// report their own, one line each).
void ReportCsvBadRows(const Database &d);

}  // namespace loader
}  // namespace zelk

#endif
