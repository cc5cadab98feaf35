// database_variation.h - the magnetic variation as the library asks for it: of any place, from
// the loaded database's navaids (VariationAt, what ZELK_FindMagVar gives), and of a waypoint
// (the one its records carry). database_variation.cpp also defines the entry points that work
// with it: ZELK_FindMagVar, and ZELK_CalcWptBearing and ZELK_CalcDefWpt, whose courses are
// magnetic. Degrees + West; positions in radians, + North, + West. Internal to zelk/.
#ifndef ZELK_DATABASE_VARIATION_H
#define ZELK_DATABASE_VARIATION_H

#include "zelk/database_records.h"

namespace zelk {

// Variation at (lat, lon): inverse-distance-squared interpolation of the published variations
// of the nearest 4 navaids (VariationField::At); 0 when the database has none.
double VariationAt(double lat, double lon);

// The variation of a waypoint: its published one, else the one interpolated at load on the
// variation grid (zelk/variation.h), which stays within a few tenths of a degree of
// VariationAt there.
double WaypointVariation(const DbWpt &wpt);

}  // namespace zelk

#endif
