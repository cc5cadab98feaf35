// sqlite_navdb.h - the navigation database as a flight-sim tool would keep it in SQLite:
// the same rows in tables, an index on the identifier, an R*Tree on position; and the
// queries that answer what ZELK_FindAllWpts, ZELK_GetNearestWpt and ZELK_FindRegionWpts
// answer. The yardstick of navdb_bench.cpp, not part of the library.
#ifndef BENCH_ZELK_SQLITE_NAVDB_H
#define BENCH_ZELK_SQLITE_NAVDB_H

#include <stdint.h>

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

struct SqliteHit {
    int64_t id;
    char ident[12];
    int type;
    double distanceNm;
};

class SqliteNavdb {
  public:
    SqliteNavdb() = default;
    ~SqliteNavdb();
    SqliteNavdb(const SqliteNavdb &) = delete;
    SqliteNavdb &operator=(const SqliteNavdb &) = delete;

    // Imports the CSV files of `dir` (the database format of docs/navdb.md, read with the
    // library's CSV reader) into a new in-memory database, builds the indexes and prepares
    // the queries. Returns false with a line on stderr when SQLite refuses.
    bool Import(const std::string &dir);

    // Waypoints with identifier `ident`, nearest to (northDeg, eastDeg) first.
    void FindAll(const char *ident, double northDeg, double eastDeg, std::vector<SqliteHit> *out);

    // The nearest airport with runways, NDB, VOR or intersection: R*Tree boxes of 32, 64,
    // ... NM until one holds a point within its radius. false when there is none.
    bool Nearest(double northDeg, double eastDeg, SqliteHit *hit);

    // The waypoints of class 0 (airports with runways), 1 (NDB), 2 (VOR) or 3 (intersection)
    // within radiusNm, nearest first, at most maxCount.
    void Region(double northDeg, double eastDeg, int wptClass, double radiusNm, int maxCount,
                std::vector<SqliteHit> *out);

    int64_t WaypointCount();

  private:
    bool Exec(const char *sql);
    void Close();
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *findAll_ = nullptr;
    sqlite3_stmt *box_[5] = {};  // by class 0..3; 4 = the nearest set
};

#endif
