// parse_floor.h - the least any reader of the database files must do: the floor a load is
// measured against (navdb_bench.cpp, ParseFloor/...).
//
// A file is read through a 1 MiB buffer with read(2), split into lines and each line into its
// fields (CSV files at commas, X-Plane's .dat files at runs of blanks and tabs; the fields kept
// in a vector, as a reader has them), and every field that starts like a number is converted
// with std::from_chars. One thread; nothing is kept.
#ifndef BENCH_ZELK_PARSE_FLOOR_H
#define BENCH_ZELK_PARSE_FLOOR_H

#include <string>

struct FloorCounts {
    long bytes = 0, lines = 0, fields = 0, numbers = 0;
};

// Reads `path` so, adding to *counts; false when it cannot be read. `csv`: split at commas,
// else at blanks and tabs.
bool ParseFloorFile(const std::string &path, bool csv, FloorCounts *counts);

#endif
