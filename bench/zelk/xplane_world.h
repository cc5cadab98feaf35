// xplane_world.h - X-Plane navigation files of the full world's size, made up, for timing the
// library's X-Plane reader where no real data is at hand (navdb_bench.cpp).
//
// Around the airports given: about 250,000 fixes (a third of them the airports' terminal
// fixes), 30,000 earth_nav.dat rows of every row code, 160,000 airway segments (airways of 20
// segments over nearby en-route points, some names joined with '-', some segments listed for
// both levels, some one way) and 15,000 CIFP files: one per given airport (a few hundred legs,
// some thousands for the largest ones) and small ones for airports the database does not have.
// The layout and the proportions are those of published X-Plane data; every row is invented.
// A shape makes other worlds for the load benchmarks: every count multiplied (twice the world),
// the fixes moved to the far south (where the navaids that give the variations are few), and
// the procedure files left out (an empty CIFP folder) where only the start-up load is timed.
//
// The benchmarks (navdb_bench.cpp, bench/routes/route_bench.cpp) write these files around the
// airports of the loaded database into the folder xplane of a directory that links the bundled
// database's tables.
#ifndef BENCH_ZELK_XPLANE_WORLD_H
#define BENCH_ZELK_XPLANE_WORLD_H

#include <string>
#include <vector>

struct XplaneAirport {
    std::string ident;
    double north, east;  // degrees
    bool large;          // gets the largest procedure file
};

struct XplaneWorld {
    long fixes = 0, navRows = 0, segments = 0, procedureFiles = 0, legs = 0;
    std::vector<std::string> typical;       // airports with a procedure file of a few hundred legs
    std::vector<std::string> largest;       // airports with one of thousands
    long typicalLegs = 0, largestLegs = 0;  // legs of one such file
};

struct XplaneWorldShape {
    int scale = 1;           // every count multiplied by this
    bool south = false;      // the fixes placed between latitudes 90 S and 70 S
    bool procedures = true;  // the CIFP files; false: an empty CIFP folder
};

// Writes the files into `outDir` (which must exist; CIFP/ is made). Returns what it wrote; no
// fixes when a file cannot be written.
XplaneWorld WriteXplaneWorld(const std::vector<XplaneAirport> &airports, const std::string &outDir,
                             const XplaneWorldShape &shape = XplaneWorldShape());

// The airports of the loaded database (the bundled one) to write the files around.
std::vector<XplaneAirport> LoadedAirports();

// A new temporary directory (`pattern` as mkdtemp takes it) of links to the database tables
// of `bundledDir`, in *dir; false when it cannot be made.
bool MakeBundledLinks(const std::string &bundledDir, const char *pattern, std::string *dir);

// Such a directory with a folder xplane of made-up files of `shape` around LoadedAirports(),
// in *dir; false when it cannot be made.
bool MakeShapedWorld(const std::string &bundledDir, const char *pattern, const XplaneWorldShape &shape,
                     std::string *dir);

#endif
