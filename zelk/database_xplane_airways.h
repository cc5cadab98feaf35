// database_xplane_airways.h - X-Plane's earth_awy.dat in the database's airway table, in
// place of airways.csv: the segments' points found among the fixes and navaids already read,
// the segments chained into airways (database_xplane_airways.cpp). Internal to the database's
// files and their tests.
#ifndef ZELK_DATABASE_XPLANE_AIRWAYS_H
#define ZELK_DATABASE_XPLANE_AIRWAYS_H

#include "zelk/database_tables.h"

namespace zelk {
namespace loader {

// Reads the earth_awy.dat the folder offers, after the fixes and navaids; false when none was
// read (none there, or every one refused: one line each), and airways.csv is then read.
bool LoadXplaneAirways(Database &d);

}  // namespace loader
}  // namespace zelk

#endif
