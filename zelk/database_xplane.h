// database_xplane.h - X-Plane's navaids, localizers and fixes (earth_nav.dat, earth_fix.dat) in
// the database's tables in place of navaids.csv with ils.csv and fixes.csv, and an airport's
// procedures from its CIFP file on first use (database_xplane.cpp). Internal to the
// database's files and their tests.
#ifndef ZELK_DATABASE_XPLANE_H
#define ZELK_DATABASE_XPLANE_H

#include "zelk/database_tables.h"

namespace zelk {
namespace loader {

// What a load reads, in the order LoadDatabase calls it. A loader returns false when no file
// of its kind was read (none there, or every one refused: one line each), and the CSV table
// is then read.
bool LoadXplaneNavaids(Database &d);       // earth_nav.dat: navaids and localizers
bool LoadXplaneFixes(Database &d);         // earth_fix.dat
void FinishXplaneLocalizers(Database &d);  // their magnetic courses, after the variations

// The procedures of `airport`, its CIFP file read on first use.
const AirportProcedures &XplaneProcedures(Database &d, const char *airport);

}  // namespace loader
}  // namespace zelk

#endif
