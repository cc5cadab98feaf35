// xplane_airways.h - airway segments chained into airways.
//
// earth_awy.dat lists an airway as segments (two points, which way it may be flown, the
// airway's names) in no order of its own. ChainAirways turns the segments of each name into
// pieces, each a run of segments that meet end to end: a plain airway is one piece, an airway
// in two parts of the world two pieces, and a branch is a piece of its own from the branch
// point on. A segment listed twice (once per level) counts once and may be flown whichever
// way either listing allows. Runs in time linear in the segments.
#ifndef ZELK_XPLANE_AIRWAYS_H
#define ZELK_XPLANE_AIRWAYS_H

#include <stdint.h>

#include <vector>

namespace zelk {

struct AirwaySegment {
    uint32_t name;      // the airway's number (the caller numbers the names)
    uint32_t from, to;  // the caller's point numbers (database waypoints)
    uint8_t direction;  // AirwayDirection: both ways, from -> to only, to -> from only
};

struct AirwayPiece {
    uint32_t name;
    std::vector<uint32_t> points;       // in order along the piece, at least two
    std::vector<uint8_t> legDirection;  // per leg points[i] -> points[i + 1] (AirwayDirection)
};

// The pieces of every name, names in ascending number; the pieces of one name start at its
// ends in the order the file first names them (a closed ring starts at its first point), and
// each goes on along the segments in file order.
void ChainAirways(std::vector<AirwaySegment> segments, std::vector<AirwayPiece> *out);

}  // namespace zelk

#endif
