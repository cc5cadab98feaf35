// synthetic_world.h - a database directory the size of the full OurAirports daily files,
// made from the bundled extract, for timing a full-size load where the real files are not
// at hand (navdb_bench.cpp --full DIR takes the real ones).
#ifndef BENCH_ZELK_SYNTHETIC_WORLD_H
#define BENCH_ZELK_SYNTHETIC_WORLD_H

#include <string>

struct SyntheticCounts {
    long airports, runways, frequencies, navaids;
};

// Writes `outDir` (which must exist) from the bundled directory `sourceDir`: the airports 16
// times (copies under new identifiers, moved a little, without GPS codes), the runways of the
// first 6 copies, the frequencies of the first 2, the navaids and demonstration files once:
// about 83,000 airports, 45,000 runways and 31,000 frequencies, like the daily files.
// Returns the rows written; all zero when a file cannot be read or written.
SyntheticCounts WriteSyntheticWorld(const std::string &sourceDir, const std::string &outDir);

#endif
