// database_apt.h - X-Plane's apt.dat (versions 850 to 1200) in the database's tables: the
// airports, their runways and frequencies, in place of airports.csv, runways.csv and
// airport-frequencies.csv (what is read is in database_apt.cpp). Internal to the database's
// files and their tests.
#ifndef ZELK_DATABASE_APT_H
#define ZELK_DATABASE_APT_H

#include "zelk/database_tables.h"

namespace zelk {
namespace loader {

// Reads the apt.dat the folder offers (FindXplaneFolder first); false when none was read (none
// there, or every one refused: one line each), and the CSV tables are then read.
bool LoadXplaneAirports(Database &d);

}  // namespace loader
}  // namespace zelk

#endif
