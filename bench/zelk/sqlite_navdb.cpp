// sqlite_navdb.cpp - the SQLite counterpart of the navigation database (sqlite_navdb.h).
//
// Import: one transaction of prepared INSERTs per file, rows parsed with the library's own
// CSV reader and refused by the same rules (identifier and position must read), then the
// index on the identifier, the DME/TACAN merge and the runway-less airports as the library
// does them, and the R*Tree filled from the waypoint table. Distances come from a registered
// SQL function on the same sphere as the library.
#include "sqlite_navdb.h"

#include <math.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

#include "zelk/csv.h"
#include "zelk/text.h"

namespace {

// HaversineNm, Box and Nearest must share this radius: Box turns NM into degrees with it, and a
// different value in dist() could put points inside the radius but outside the box.
const double EarthRadiusNm = 3440.065;
const double RadPerDeg = M_PI / 180;

// Haversine form, which stays accurate for short distances. One degree of latitude comes out as
// about 60.04 NM.
double HaversineNm(double lat1, double lon1, double lat2, double lon2)
{
    double sLat = sin((lat2 - lat1) * RadPerDeg * 0.5);
    double sLon = sin((lon2 - lon1) * RadPerDeg * 0.5);
    double h = sLat * sLat + cos(lat1 * RadPerDeg) * cos(lat2 * RadPerDeg) * sLon * sLon;
    // Rounding can lift h just above 1 for nearly opposite points, and asin would then return NaN.
    if (h > 1) h = 1;
    return 2 * EarthRadiusNm * asin(sqrt(h));
}

// dist(lat1, lon1, lat2, lon2): great-circle NM between positions in degrees.
void DistFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // The function is registered with exactly four arguments, so argv[0] to argv[3] exist without
    // a check.
    sqlite3_result_double(context, HaversineNm(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                               sqlite3_value_double(argv[2]), sqlite3_value_double(argv[3])));
}

const char *const Schema =
    "PRAGMA journal_mode = OFF;"
    "PRAGMA synchronous = OFF;"
    "CREATE TABLE wpt(id INTEGER PRIMARY KEY, ident TEXT NOT NULL, type INTEGER, cls INTEGER, kind TEXT,"
    " lat REAL, lon REAL, name TEXT, elevation INTEGER, frequency REAL, magvar REAL, region TEXT, file_ident "
    "TEXT, gps TEXT);"
    "CREATE TABLE runway(airport TEXT, le_ident TEXT, he_ident TEXT, length_ft INTEGER, surface TEXT,"
    " le_heading REAL, he_heading REAL, closed INTEGER);"
    "CREATE TABLE frequency(airport TEXT, type TEXT, mhz REAL);"
    "CREATE TABLE airway(airway TEXT, sequence REAL, ident TEXT, lat REAL, lon REAL);"
    "CREATE TABLE procedure(airport TEXT, kind TEXT, procedure TEXT, transition TEXT, runways TEXT,"
    " sequence REAL, ident TEXT, lat REAL, lon REAL, altitude INTEGER);"
    "CREATE TABLE ils(airport TEXT, runway TEXT, ident TEXT, mhz REAL, course REAL);";

// The order matters. The indexes come first because the DELETE and the UPDATE look rows up by
// identifier and airport. Both run before wpt_pos is filled, since nothing keeps the R*Tree in
// step with wpt afterwards. A runway counts only when it is not closed and at least one of its
// ends has an identifier; coalesce lets NULLs pass these tests. With an empty runway table, every
// airport becomes class 3.
const char *const Indexes =
    "CREATE INDEX wpt_ident ON wpt(ident);"
    "CREATE INDEX runway_airport ON runway(airport);"
    "CREATE INDEX frequency_airport ON frequency(airport);"
    // A DME or TACAN within about 5 NM of a VOR of its identifier is that VOR's.
    "DELETE FROM wpt WHERE kind IN ('DME', 'TACAN') AND EXISTS (SELECT 1 FROM wpt v WHERE v.ident = wpt.ident"
    " AND v.type = 2 AND v.kind NOT IN ('DME', 'TACAN') AND dist(v.lat, v.lon, wpt.lat, wpt.lon) <= 5);"
    // Runway rows name an airport by its identifier in the file or by its GPS code.
    "UPDATE wpt SET cls = 3 WHERE type = 0 AND cls < 3 AND NOT EXISTS"
    " (SELECT 1 FROM runway WHERE runway.airport IN (wpt.ident, wpt.file_ident, wpt.gps)"
    " AND coalesce(runway.closed, 0) = 0 AND coalesce(runway.le_ident, '') || coalesce(runway.he_ident, '') "
    "!= '');"
    "CREATE VIRTUAL TABLE wpt_pos USING rtree(id, minLat, maxLat, minLon, maxLon);"
    "INSERT INTO wpt_pos SELECT id, lat, lat, lon, lon FROM wpt;";

// The class filters of the box query, by class 0..3 and 4 = the nearest-waypoint set.
const char *const SetFilter[5] = {
    "w.type = 0 AND w.cls < 3", "w.type = 1", "w.type = 2", "w.type = 3", "NOT (w.type = 0 AND w.cls >= 3)",
};

// The view need not end in a zero byte, so its length is passed. SQLITE_TRANSIENT makes SQLite
// take its own copy, so the binding does not depend on the reader's row staying in place.
void BindText(sqlite3_stmt *s, int i, std::string_view text)
{
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Text that does not read as a number becomes NULL, which keeps an unknown elevation apart from 0.
// The NULL must be bound explicitly, because a reset statement still holds the previous row's
// value.
void BindNumber(sqlite3_stmt *s, int i, std::string_view text)
{
    double value;
    if (zelk::ParseDouble(text, &value))
        sqlite3_bind_double(s, i, value);
    else
        sqlite3_bind_null(s, i);
}

// One CSV file: its columns by name; false when it is missing.
bool OpenCsv(zelk::CsvFile &file, const std::string &dir, const char *name, const char *const *names,
             int count, int *col)
{
    int missing;
    if (!zelk::CsvOpen(file, dir + "/" + name, &missing)) return false;
    // col[i] belongs to names[i], so the importers' indexes are positions in their own Cols
    // arrays, whatever the column order in the file.
    for (int i = 0; i < count; i++) col[i] = zelk::CsvColumn(file, names[i]);
    return true;
}

// The tests stop at the first failure, so *lat and *lon are to be used only when this returns
// true. The limits themselves, 90 and 180, are accepted; a NaN is refused because its comparison
// is false.
bool ReadPosition(const zelk::CsvFile &f, int latCol, int lonCol, double *lat, double *lon)
{
    return zelk::ParseDouble(zelk::CsvField(f, latCol), lat) &&
           zelk::ParseDouble(zelk::CsvField(f, lonCol), lon) && fabs(*lat) <= 90 && fabs(*lon) <= 180;
}

// A missing file just leaves its rows out, and Import carries on. The same holds for the other
// importers.
void ImportAirports(sqlite3_stmt *insert, const std::string &dir)
{
    static const char *const Cols[] = {"ident", "latitude_deg", "longitude_deg", "type",
                                       "name",  "elevation_ft", "iso_region",    "gps_code"};
    zelk::CsvFile f;
    int col[8];
    if (!OpenCsv(f, dir, "airports.csv", Cols, 8, col)) return;
    while (zelk::CsvNextRow(f)) {
        char ident[12], gps[12];
        double lat, lon;
        if (!zelk::ToIdent(zelk::CsvField(f, col[0]), ident, sizeof ident) ||
            !ReadPosition(f, col[1], col[2], &lat, &lon))
            continue;
        std::string_view type = zelk::Trim(zelk::CsvField(f, col[3]));
        if (type == "closed") continue;
        // Every type other than these three gets class 3. Such airports stay in wpt and FindAll
        // returns them, but the class 0 filter and the nearest set leave them out.
        int cls = type == "large_airport"    ? 0
                  : type == "medium_airport" ? 1
                  : type == "small_airport"  ? 2
                                             : 3;
        bool hasGps = zelk::ToIdent(zelk::CsvField(f, col[7]), gps, sizeof gps) != 0;
        // A statement that has been stepped must be reset before SQLite accepts new bindings.
        sqlite3_reset(insert);
        // An identifier with a hyphen gives way to the GPS code when there is one: "AB-0001" with
        // GPS code "K1A" is stored as "K1A". Parameter 12 keeps the file's identifier, so runway
        // rows that name "AB-0001" still find the airport.
        sqlite3_bind_text(insert, 1, strchr(ident, '-') != nullptr && hasGps ? gps : ident, -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, 0);
        sqlite3_bind_int(insert, 3, cls);
        // Bindings survive sqlite3_reset, so each column without a value is set to NULL here.
        sqlite3_bind_null(insert, 4);
        sqlite3_bind_double(insert, 5, lat);
        sqlite3_bind_double(insert, 6, lon);
        BindText(insert, 7, zelk::CsvField(f, col[4]));
        BindNumber(insert, 8, zelk::CsvField(f, col[5]));
        sqlite3_bind_null(insert, 9);
        sqlite3_bind_null(insert, 10);
        BindText(insert, 11, zelk::CsvField(f, col[6]));
        sqlite3_bind_text(insert, 12, ident, -1, SQLITE_TRANSIENT);
        if (hasGps)
            sqlite3_bind_text(insert, 13, gps, -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert, 13);
        sqlite3_step(insert);
    }
}

void ImportNavaids(sqlite3_stmt *insert, const std::string &dir)
{
    static const char *const Cols[] = {"ident",         "type", "latitude_deg", "longitude_deg",
                                       "frequency_khz", "name", "elevation_ft", "magnetic_variation_deg",
                                       "iso_country"};
    zelk::CsvFile f;
    int col[9];
    if (!OpenCsv(f, dir, "navaids.csv", Cols, 9, col)) return;
    while (zelk::CsvNextRow(f)) {
        char ident[12];
        double lat, lon;
        if (!zelk::ToIdent(zelk::CsvField(f, col[0]), ident, sizeof ident) ||
            !ReadPosition(f, col[2], col[3], &lat, &lon))
            continue;
        std::string_view kind = zelk::Trim(zelk::CsvField(f, col[1]));
        int type;
        // The exact kind is stored beside the type, because DME and TACAN share type 2 with the
        // VORs and the merge in Indexes tells them apart by kind.
        if (kind == "NDB" || kind == "NDB-DME")
            type = 1;
        else if (kind == "VOR" || kind == "VOR-DME" || kind == "VORTAC" || kind == "DME" || kind == "TACAN")
            type = 2;
        else
            continue;
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, ident, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        // Class 4 marks a row that is no airport. The filters look at cls only where type is 0.
        sqlite3_bind_int(insert, 3, 4);
        BindText(insert, 4, kind);
        sqlite3_bind_double(insert, 5, lat);
        sqlite3_bind_double(insert, 6, lon);
        BindText(insert, 7, zelk::CsvField(f, col[5]));
        BindNumber(insert, 8, zelk::CsvField(f, col[6]));
        BindNumber(insert, 9, zelk::CsvField(f, col[4]));
        BindNumber(insert, 10, zelk::CsvField(f, col[7]));
        BindText(insert, 11, zelk::CsvField(f, col[8]));
        sqlite3_bind_null(insert, 12);
        sqlite3_bind_null(insert, 13);
        sqlite3_step(insert);
    }
}

void ImportFixes(sqlite3_stmt *insert, const std::string &dir)
{
    static const char *const Cols[] = {"ident", "latitude_deg", "longitude_deg", "region"};
    zelk::CsvFile f;
    int col[4];
    if (!OpenCsv(f, dir, "fixes.csv", Cols, 4, col)) return;
    while (zelk::CsvNextRow(f)) {
        char ident[12];
        double lat, lon;
        if (!zelk::ToIdent(zelk::CsvField(f, col[0]), ident, sizeof ident) ||
            !ReadPosition(f, col[1], col[2], &lat, &lon))
            continue;
        sqlite3_reset(insert);
        // The statement was last used by ImportNavaids, and only six parameters are bound below.
        // Without this, the fixes would inherit the last navaid's kind, name, elevation and
        // frequency.
        sqlite3_clear_bindings(insert);
        sqlite3_bind_text(insert, 1, ident, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, 3);
        sqlite3_bind_int(insert, 3, 4);
        sqlite3_bind_double(insert, 5, lat);
        sqlite3_bind_double(insert, 6, lon);
        BindText(insert, 11, zelk::CsvField(f, col[3]));
        sqlite3_step(insert);
    }
}

// A file whose columns go into a table as they are: texts, and numbers where `numeric`.
void ImportPlain(sqlite3 *db, const std::string &dir, const char *file, const char *table,
                 const std::vector<const char *> &columns, const std::vector<bool> &numeric)
{
    zelk::CsvFile f;
    std::vector<int> col(columns.size());
    if (!OpenCsv(f, dir, file, columns.data(), static_cast<int>(columns.size()), col.data())) return;
    // One placeholder per column, so three columns give "VALUES (?,?,?)". The count must equal
    // that of the table, or the prepare fails and the table stays empty.
    std::string sql = std::string("INSERT INTO ") + table + " VALUES (";
    for (size_t i = 0; i < columns.size(); i++) sql += i ? ",?" : "?";
    sql += ")";
    sqlite3_stmt *insert;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) return;
    while (zelk::CsvNextRow(f)) {
        sqlite3_reset(insert);
        for (size_t i = 0; i < columns.size(); i++) {
            // numeric[i] goes with columns[i], so the two lists must have the same length. SQLite
            // numbers its parameters from 1, hence the + 1 below.
            std::string_view field = zelk::CsvField(f, col[i]);
            if (numeric[i])
                BindNumber(insert, static_cast<int>(i) + 1, field);
            else
                BindText(insert, static_cast<int>(i) + 1, zelk::Trim(field));
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
}

// The R*Tree box around (lat, lon) holding every point within radiusNm.
void Box(double lat, double lon, double radiusNm, double box[4])
{
    // The radius as an angle at the Earth's centre. 60 NM gives about 0.01744 radians, or 0.999
    // degrees of latitude.
    double a = radiusNm / EarthRadiusNm;
    double dLat = a / RadPerDeg;
    // The box starts with every longitude and is narrowed only at the end, so each early return
    // leaves a box that is wide enough.
    box[0] = lat - dLat, box[1] = lat + dLat, box[2] = -180, box[3] = 180;
    // A circle that reaches a pole touches every meridian, so only the latitudes are limited, cut
    // off at the poles.
    if (a >= M_PI / 2 || box[1] >= 90 || box[0] <= -90) {
        box[0] = box[0] < -90 ? -90 : box[0];
        box[1] = box[1] > 90 ? 90 : box[1];
        return;
    }
    // Meridians draw together away from the equator, so the box widens in longitude. At latitude
    // 60 a radius of 60 NM needs about 2.0 degrees either side, against 1.0 in latitude. A
    // quotient of 1 or more lies outside what asin can turn into a width.
    double s = sin(a) / cos(lat * RadPerDeg);
    if (s >= 1) return;
    double dLon = asin(s) / RadPerDeg;
    if (lon - dLon < -180 || lon + dLon > 180) return;  // across the date line: every longitude
    box[2] = lon - dLon, box[3] = lon + dLon;
}

void ReadHits(sqlite3_stmt *s, std::vector<SqliteHit> *out)
{
    // Hits are appended in the order the SQL gives; the callers empty the vector first.
    while (sqlite3_step(s) == SQLITE_ROW) {
        SqliteHit hit;
        hit.id = sqlite3_column_int64(s, 0);
        const unsigned char *ident = sqlite3_column_text(s, 1);
        // SQLite's text pointer is valid only until the next step or reset, so the identifier is
        // copied, cut to 11 characters if longer.
        snprintf(hit.ident, sizeof hit.ident, "%s",
                 ident != nullptr ? reinterpret_cast<const char *>(ident) : "");
        hit.type = sqlite3_column_int(s, 2);
        hit.distanceNm = sqlite3_column_double(s, 3);
        out->push_back(hit);
    }
    // Ends the query so that the statement can be bound again by the next call.
    sqlite3_reset(s);
}

}  // namespace

SqliteNavdb::~SqliteNavdb()
{
    Close();
}

// The statements go first, because sqlite3_close refuses to close a connection that still has any.
// Finalizing a null statement does nothing, so this also works after an Import that stopped
// halfway, and the cleared pointers make a second call harmless.
void SqliteNavdb::Close()
{
    sqlite3_finalize(findAll_);
    findAll_ = nullptr;
    for (sqlite3_stmt *&s : box_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

// Runs several statements in one string and stops at the first that fails; those before it stay
// done. The message is allocated by SQLite and must go back through sqlite3_free.
bool SqliteNavdb::Exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    fprintf(stderr, "sqlite: %s\n", error ? error : "error");
    sqlite3_free(error);
    return false;
}

// Can be called again: the old database is closed first. After a false return the handle stays in
// db_ until the next Import or the destructor closes it, and the queries must not be used.
bool SqliteNavdb::Import(const std::string &dir)
{
    Close();
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) return false;
    // Must come before Indexes and the prepared queries, which call dist() and would not compile
    // without it.
    sqlite3_create_function(db_, "dist", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, DistFunction,
                            nullptr, nullptr);
    if (!Exec(Schema) || !Exec("BEGIN")) return false;
    sqlite3_stmt *insert;
    // The NULL lets SQLite assign the id. The 13 parameters are the columns after it, so parameter
    // 1 is ident, the second column.
    if (sqlite3_prepare_v2(db_, "INSERT INTO wpt VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                           nullptr) != SQLITE_OK)
        return false;
    ImportAirports(insert, dir);
    ImportNavaids(insert, dir);
    ImportFixes(insert, dir);
    sqlite3_finalize(insert);
    ImportPlain(db_, dir, "runways.csv", "runway",
                {"airport_ident", "le_ident", "he_ident", "length_ft", "surface", "le_heading_degT",
                 "he_heading_degT", "closed"},
                {false, false, false, true, false, true, true, true});
    ImportPlain(db_, dir, "airport-frequencies.csv", "frequency", {"airport_ident", "type", "frequency_mhz"},
                {false, false, true});
    ImportPlain(db_, dir, "airways.csv", "airway",
                {"airway", "sequence", "ident", "latitude_deg", "longitude_deg"},
                {false, true, false, true, true});
    ImportPlain(db_, dir, "procedures.csv", "procedure",
                {"airport", "kind", "procedure", "transition", "runways", "sequence", "ident", "latitude_deg",
                 "longitude_deg", "altitude_ft"},
                {false, false, false, false, false, true, false, true, true, true});
    ImportPlain(db_, dir, "ils.csv", "ils", {"airport", "runway", "ident", "frequency_mhz", "course_deg"},
                {false, false, false, true, true});
    // Runs after all files are in, because the merge and the runway test compare rows from
    // different imports.
    if (!Exec(Indexes) || !Exec("COMMIT")) return false;
    // Numbered parameters tie each bind to its meaning and not to its place in the text. The id
    // breaks ties, so equal distances come out in a fixed order.
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, ident, type, dist(lat, lon, ?2, ?3) AS d FROM wpt WHERE ident = ?1 "
                           "ORDER BY d, id",
                           -1, &findAll_, nullptr) != SQLITE_OK)
        return false;
    for (int set = 0; set < 5; set++) {
        // The R*Tree finds candidates by box and dist() then decides: a corner of a 32 NM box is
        // about 45 NM away and must be dropped. Parameters 3 to 6 are the minimum and maximum
        // latitude, then the minimum and maximum longitude, the order in which Box fills its
        // array.
        std::string sql =
            std::string("SELECT w.id, w.ident, w.type, dist(w.lat, w.lon, ?1, ?2) AS d "
                        "FROM wpt_pos p JOIN wpt w ON w.id = p.id "
                        "WHERE p.minLat <= ?4 AND p.maxLat >= ?3 AND p.minLon <= ?6 AND p.maxLon >= ?5 "
                        "AND ") +
            SetFilter[set] + " AND d <= ?7 ORDER BY d, w.id LIMIT ?8";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &box_[set], nullptr) != SQLITE_OK) {
            fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

// Needs a successful Import. No class filter applies, so airports without runways are found too.
// SQLITE_STATIC suffices for the identifier because ReadHits finishes all stepping before this
// returns.
void SqliteNavdb::FindAll(const char *ident, double northDeg, double eastDeg, std::vector<SqliteHit> *out)
{
    out->clear();
    sqlite3_bind_text(findAll_, 1, ident, -1, SQLITE_STATIC);
    sqlite3_bind_double(findAll_, 2, northDeg);
    sqlite3_bind_double(findAll_, 3, eastDeg);
    ReadHits(findAll_, out);
}

void SqliteNavdb::Region(double northDeg, double eastDeg, int wptClass, double radiusNm, int maxCount,
                         std::vector<SqliteHit> *out)
{
    out->clear();
    // Class 4 is accepted for Nearest; any other number outside 0 to 3 gives an empty list.
    if (wptClass < 0 || wptClass > 4) return;
    sqlite3_stmt *s = box_[wptClass];
    double box[4];
    Box(northDeg, eastDeg, radiusNm, box);
    sqlite3_bind_double(s, 1, northDeg);
    sqlite3_bind_double(s, 2, eastDeg);
    for (int i = 0; i < 4; i++) sqlite3_bind_double(s, 3 + i, box[i]);
    sqlite3_bind_double(s, 7, radiusNm);
    // This is the LIMIT of the query: 0 returns nothing, and SQLite takes a negative number as no
    // limit.
    sqlite3_bind_int(s, 8, maxCount);
    ReadHits(s, out);
}

// One hit per radius is enough: anything closer would lie within the same radius and sort before
// it.
bool SqliteNavdb::Nearest(double northDeg, double eastDeg, SqliteHit *hit)
{
    std::vector<SqliteHit> found;
    for (double radius = 32;; radius *= 2) {
        // Half the circumference, about 10807 NM, is the greatest possible distance. The radius
        // doubles from 32 to 8192, and the next step, 16384, becomes one last search of the whole
        // sphere, with 1 NM added against rounding.
        bool whole = radius >= M_PI * EarthRadiusNm;
        Region(northDeg, eastDeg, 4, whole ? M_PI * EarthRadiusNm + 1 : radius, 1, &found);
        if (!found.empty()) {
            *hit = found[0];
            return true;
        }
        if (whole) return false;
    }
}

// Counts what is left after the DME/TACAN merge. 0 can also mean that the query could not be
// prepared.
int64_t SqliteNavdb::WaypointCount()
{
    sqlite3_stmt *s;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM wpt", -1, &s, nullptr) != SQLITE_OK) return 0;
    int64_t count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return count;
}
