// database.cpp - reads a database directory into the tables and indexes of database.h.
//
// Load order: airports, navaids (DME and TACAN after the VORs), fixes; the identifier hash;
// runways (airports without runway rows become Class 3), ATIS frequencies; the position
// grids; ILS, procedures and airways (their points matched to database waypoints). Where the
// folder `xplane` offers earth_nav.dat, earth_fix.dat, earth_awy.dat or CIFP files,
// database_xplane.cpp reads them in place of navaids.csv with ils.csv, fixes.csv, airways.csv
// and procedures.csv (procedures per airport on first use). A new database is built aside and
// swapped in whole. Files are read one at a time and freed, so the peak is the tables plus
// the largest file.
#include "zelk/database.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "zelk/csv.h"
#include "zelk/database_file.h"
#include "zelk/database_internal.h"
#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {

const char *const DbFileNames[DbFileCount] = {
    // ORDER DbFile
    "airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv",
    "fixes.csv",    "airways.csv", "procedures.csv",          "ils.csv",
};

const char *const XpFileNames[XpFileCount] = {
    // ORDER XpFile
    "earth_fix.dat",
    "earth_nav.dat",
    "earth_awy.dat",
    "apt.dat",
};

namespace loader {

std::unique_ptr<Database> db;  // the current database; null until the first load

uint32_t HashIdent(const char *ident)
{
    uint32_t h = 2166136261u;
    for (; *ident != '\0'; ident++) h = (h ^ static_cast<uint8_t>(*ident)) * 16777619u;
    return h;
}

void AddKey(Database &d, const char *ident, uint32_t wpt, const DbWpt &w, bool alternate)
{
    Key k;
    CopyField(k.ident, sizeof k.ident, ident);
    k.hash = HashIdent(k.ident);
    k.wpt = wpt;
    k.next = NoKey;
    k.alternate = alternate;
    k.type = w.type;
    memcpy(k.region, w.region, sizeof k.region);
    k.enRoute = w.area[0] == '\0';
    d.keys.push_back(k);
}

void BuildHash(Database &d)
{
    size_t size = 16;
    while (size < d.keys.size() * 2) size <<= 1;
    d.buckets.assign(size, NoKey);
    // Inserted from the back so that every chain runs in table order.
    for (size_t i = d.keys.size(); i-- > 0;) {
        uint32_t b = d.keys[i].hash & static_cast<uint32_t>(size - 1);
        d.keys[i].next = d.buckets[b];
        d.buckets[b] = static_cast<uint32_t>(i);
    }
}

void FindIdentIn(const Database &d, const char *ident, std::vector<uint32_t> *out)
{
    ForEachKeyOf(d, ident, [out](const Key &key) {
        if (std::find(out->begin(), out->end(), key.wpt) == out->end()) out->push_back(key.wpt);
        return true;
    });
}

void ReserveWaypoints(Database &d, long rows)
{
    Reserve(d.wpts, rows);
    Reserve(d.keys, rows);
}

// A table that was not made its size (a count unknown in advance) is copied to its size when
// more than an eighth of it is unused.
template <class T>
void ShrinkIfLoose(std::vector<T> &table)
{
    if (table.capacity() - table.size() > table.size() / 8) table.shrink_to_fit();
}

// The airport that the rows of the other files mean by `ident`: the one with that identifier
// in airports.csv, else the first with it as its GPS code (another airport's GPS code can be
// an identifier of its own). -1 when there is none.
int32_t FindAirportIn(const Database &d, const char *ident)
{
    int32_t byIdent = -1, byGps = -1;
    ForEachKeyOf(d, ident, [&](const Key &key) {
        if (d.wpts[key.wpt].type != WPT_AIRPORT) return true;
        if (!key.alternate) {
            byIdent = static_cast<int32_t>(key.wpt);
            return false;
        }
        if (byGps < 0) byGps = static_cast<int32_t>(key.wpt);
        return true;
    });
    return byIdent >= 0 ? byIdent : byGps;
}

// The state text: the part of an ISO region after its first '-' ("US-WA" -> "WA"), else the
// text itself ("US"), cut to 4.
void StateFrom(std::string_view region, char state[5])
{
    region = Trim(region);
    size_t dash = region.find('-');
    if (dash != std::string_view::npos && dash + 1 < region.size()) region = region.substr(dash + 1);
    char text[16];
    ToScreenText(region, text, sizeof text);
    CopyField(state, 5, text);
}

DbWpt NewWpt(const char *ident, double lat, double lon, int type, int wclass)
{
    DbWpt w;
    memset(&w, 0, sizeof w);
    w.lat = lat;
    w.lon = lon;
    w.cosLat = detmath::Cos(lat);
    CopyField(w.ident, sizeof w.ident, ident);
    w.type = static_cast<uint8_t>(type);
    w.wclass = static_cast<uint8_t>(wclass);
    w.magVar = NAN;
    w.elevationFt = NoElevation;
    return w;
}

uint32_t TenthsKhz(double value, double unitsPerTenthKhz)
{
    double t = floor(value * unitsPerTenthKhz + 0.5);
    return (t > 0 && t < 4e9) ? static_cast<uint32_t>(t) : 0;
}

// One file of the directory: opened with its columns, or skipped. `columns` names the
// columns wanted, the first `required` of them required. Returns 1 with col[] filled, 0
// when the file is missing (silently), unreadable or lacks a required column (one line on
// stderr).
int OpenTable(Database &d, DbFile which, CsvFile &file, const char *const *columns, int count, int required,
              int *col)
{
    std::string path = d.dir + "/" + DbFileNames[which], problem;
    int missing = 0;
    if (!CsvOpen(file, path, &missing, &problem)) {
        if (!missing)
            fprintf(stderr, "ZELK: %s: %s; ignored\n", ShownPath(path).c_str(),
                    problem.empty() ? "is empty" : problem.c_str());
        return 0;
    }
    for (int i = 0; i < count; i++) {
        col[i] = CsvColumn(file, columns[i]);
        if (i < required && col[i] < 0) {
            fprintf(stderr, "ZELK: %s: no column \"%s\"; file ignored\n", ShownPath(path).c_str(),
                    columns[i]);
            return 0;
        }
    }
    return 1;
}

// A row lacking a required field (shorter than the header) is bad.
int RowHasColumns(const CsvFile &file, const int *col, int required)
{
    for (int i = 0; i < required; i++) {
        if (static_cast<size_t>(col[i]) >= file.fields.size()) return 0;
    }
    return 1;
}

// The airport a row of runways.csv or airport-frequencies.csv belongs to: the one its
// airport_ident names, else the one whose "id" its airport_ref gives (OurAirports keeps an
// airport's old identifier in those files for a while after renaming it). Returns the
// waypoint, or -1 with *closed telling whether the row names a closed airport.
int32_t RowAirport(Database &d, const CsvFile &f, int identCol, int refCol, bool *closed)
{
    char airport[12];
    *closed = false;
    if (ToIdent(CsvField(f, identCol), airport, sizeof airport)) {
        int32_t apt = FindAirportIn(d, airport);
        if (apt >= 0) return apt;
        *closed = d.closedAirports.count(airport) != 0;
    }
    long ref;
    if (*closed || !ParseInt(CsvField(f, refCol), &ref)) return -1;
    auto byId = [](const AirportId &a, const AirportId &b) { return a.id < b.id; };
    if (!d.airportIdsSorted) {  // most rows name their airport by identifier: sorted when first needed
        std::stable_sort(d.airportIds.begin(), d.airportIds.end(), byId);
        d.airportIdsSorted = true;
    }
    auto found = std::lower_bound(d.airportIds.begin(), d.airportIds.end(), AirportId{ref, -1}, byId);
    if (found == d.airportIds.end() || found->id != ref) return -1;
    *closed = found->wpt < 0;
    return found->wpt;
}

void LoadAirports(Database &d)
{
    static const char *const Cols[] = {
        "ident",       "latitude_deg", "longitude_deg", "type",         "name", "elevation_ft",
        "iso_country", "iso_region",   "gps_code",      "municipality", "id"};
    enum { Ident, Lat, Lon, Type, Name, Elev, Country, Region, Gps, City, Id, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileAirports, f, Cols, N, 3, col)) return;
    long &rows = d.stats.rows[FileAirports], &bad = d.stats.bad[FileAirports];
    while (CsvNextRow(f)) {
        char ident[12], gps[12];
        double lat, lon;
        if (!RowHasColumns(f, col, 3) || !ToIdent(CsvField(f, col[Ident]), ident, sizeof ident) ||
            !ReadPosition(CsvField(f, col[Lat]), CsvField(f, col[Lon]), &lat, &lon)) {
            bad++;
            continue;
        }
        std::string_view type = Trim(CsvField(f, col[Type]));
        long id;
        bool hasId = ParseInt(CsvField(f, col[Id]), &id) != 0;
        if (type == "closed") {
            d.closedAirports.insert(ident);
            if (hasId) d.airportIds.push_back({id, -1});
            continue;
        }
        int wclass = type == "large_airport"                   ? CLASS_LARGE_AIRPORT
                     : type == "medium_airport"                ? CLASS_MEDIUM_AIRPORT
                     : type == "small_airport" || type.empty() ? CLASS_SMALL_AIRPORT
                                                               : CLASS_OTHER_AIRPORT;
        bool hasGps = ToIdent(CsvField(f, col[Gps]), gps, sizeof gps) != 0;
        // OurAirports makes up identifiers like "AF-0005" for airports without a code of
        // their own; the GPS (ICAO) code is then the one a pilot types.
        const char *shown = (strchr(ident, '-') != nullptr && hasGps) ? gps : ident;
        DbWpt w = NewWpt(shown, lat, lon, WPT_AIRPORT, wclass);
        if (hasGps && strcmp(gps, shown) != 0) CopyField(w.icaoCode, sizeof w.icaoCode, gps);
        ToScreenText(CsvField(f, col[Name]), w.name, sizeof w.name);
        if (w.name[0] == '\0') ToScreenText(CsvField(f, col[City]), w.name, sizeof w.name);
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, w.ident);
        long elevation;
        if (ParseInt(CsvField(f, col[Elev]), &elevation)) w.elevationFt = static_cast<int32_t>(elevation);
        std::string_view region = Trim(CsvField(f, col[Region]));
        StateFrom(region.empty() ? CsvField(f, col[Country]) : region, w.state);
        uint32_t index = static_cast<uint32_t>(d.wpts.size());
        if (hasId) d.airportIds.push_back({id, static_cast<int32_t>(index)});
        d.wpts.push_back(w);
        AddKey(d, ident, index, w);
        if (hasGps && strcmp(gps, ident) != 0) AddKey(d, gps, index, w, true);
        rows++;
    }
}

void AddPendingDmes(Database &d, const std::vector<DbWpt> &pending, bool besideAnyNavaid)
{
    BuildHash(d);
    std::vector<uint32_t> same;
    std::unordered_map<std::string, std::vector<size_t>> taken;  // pending ones kept, by ident
    for (const DbWpt &w : pending) {
        same.clear();
        FindIdentIn(d, w.ident, &same);
        bool there = false;
        for (uint32_t s : same) {
            const DbWpt &o = d.wpts[s];
            bool standsFor = besideAnyNavaid ? o.type != WPT_AIRPORT : o.type == WPT_VOR;
            if (standsFor && DistanceNm(o.lat, o.lon, w.lat, w.lon) <= DmeMergeNm) there = true;
        }
        for (size_t s : taken[w.ident]) {
            const DbWpt &o = d.wpts[s];
            if (DistanceNm(o.lat, o.lon, w.lat, w.lon) <= DmeMergeNm) there = true;
        }
        if (there) continue;
        taken[w.ident].push_back(d.wpts.size());
        AddKey(d, w.ident, static_cast<uint32_t>(d.wpts.size()), w);
        d.wpts.push_back(w);
    }
}

void LoadNavaids(Database &d)
{
    static const char *const Cols[] = {"ident",
                                       "type",
                                       "latitude_deg",
                                       "longitude_deg",
                                       "frequency_khz",
                                       "name",
                                       "elevation_ft",
                                       "iso_country",
                                       "magnetic_variation_deg",
                                       "slaved_variation_deg",
                                       "associated_airport"};
    enum { Ident, Type, Lat, Lon, Freq, Name, Elev, Country, MagVar, Slaved, Airport, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileNavaids, f, Cols, N, 4, col)) return;
    long &rows = d.stats.rows[FileNavaids], &bad = d.stats.bad[FileNavaids];
    std::vector<DbWpt> pending;  // DME and TACAN, kept only when no VOR of theirs is there
    while (CsvNextRow(f)) {
        char ident[12];
        double lat, lon;
        if (!RowHasColumns(f, col, 4) || !ToIdent(CsvField(f, col[Ident]), ident, sizeof ident) ||
            !ReadPosition(CsvField(f, col[Lat]), CsvField(f, col[Lon]), &lat, &lon)) {
            bad++;
            continue;
        }
        std::string_view type = Trim(CsvField(f, col[Type]));
        int wtype;
        bool dme = false;
        if (type == "NDB" || type == "NDB-DME")
            wtype = WPT_NDB;
        else if (type == "VOR" || type == "VOR-DME" || type == "VORTAC")
            wtype = WPT_VOR;
        else if (type == "DME" || type == "TACAN")
            wtype = WPT_VOR, dme = true;
        else {
            bad++;
            continue;
        }
        DbWpt w = NewWpt(ident, lat, lon, wtype, CLASS_NAVAID);
        ToScreenText(CsvField(f, col[Name]), w.name, sizeof w.name);
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, ident);
        double value;
        if (ParseDouble(CsvField(f, col[Freq]), &value) && value > 0) w.frequency = TenthsKhz(value, 10);
        long elevation;
        if (ParseInt(CsvField(f, col[Elev]), &elevation)) w.elevationFt = static_cast<int32_t>(elevation);
        // OurAirports gives variation east positive; the records west positive.
        if (ParseDouble(CsvField(f, col[MagVar]), &value) && fabs(value) <= 180)
            w.magVar = static_cast<float>(-value);
        else if (ParseDouble(CsvField(f, col[Slaved]), &value) && fabs(value) <= 180)
            w.magVar = static_cast<float>(-value);
        char airport[12];
        int32_t apt =
            ToIdent(CsvField(f, col[Airport]), airport, sizeof airport) ? FindAirportIn(d, airport) : -1;
        if (apt >= 0)
            memcpy(w.state, d.wpts[static_cast<size_t>(apt)].state, sizeof w.state);
        else
            StateFrom(CsvField(f, col[Country]), w.state);
        if (dme) {
            pending.push_back(w);
        } else {
            AddKey(d, ident, static_cast<uint32_t>(d.wpts.size()), w);
            d.wpts.push_back(w);
        }
        rows++;
    }
    AddPendingDmes(d, pending, false);
}

void LoadFixes(Database &d)
{
    static const char *const Cols[] = {"ident", "latitude_deg", "longitude_deg", "region"};
    enum { Ident, Lat, Lon, Region, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileFixes, f, Cols, N, 3, col)) return;
    long &rows = d.stats.rows[FileFixes], &bad = d.stats.bad[FileFixes];
    while (CsvNextRow(f)) {
        char ident[12];
        double lat, lon;
        if (!RowHasColumns(f, col, 3) || !ToIdent(CsvField(f, col[Ident]), ident, sizeof ident) ||
            !ReadPosition(CsvField(f, col[Lat]), CsvField(f, col[Lon]), &lat, &lon)) {
            bad++;
            continue;
        }
        DbWpt w = NewWpt(ident, lat, lon, WPT_INTERSECTION, CLASS_NAVAID);
        CopyField(w.name, sizeof w.name, ident);
        StateFrom(CsvField(f, col[Region]), w.state);
        AddKey(d, ident, static_cast<uint32_t>(d.wpts.size()), w);
        d.wpts.push_back(w);
        rows++;
    }
}

char SurfaceLetter(std::string_view surface)
{
    char word[16];
    size_t n = 0;
    for (char c : Trim(surface)) {
        if (c == '-' || c == ' ' || c == '/' || n + 1 >= sizeof word) break;
        word[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    word[n] = '\0';
    struct Map {
        const char *word;
        char letter;
    };
    static const Map Table[] = {
        {"ASP", 'A'},   {"ASPH", 'A'},  {"ASPHALT", 'A'}, {"BIT", 'A'},     {"PEM", 'A'},  {"MAC", 'A'},
        {"TAR", 'A'},   {"PAVED", 'A'}, {"TARMAC", 'A'},  {"CON", 'C'},     {"CONC", 'C'}, {"CONCRETE", 'C'},
        {"COP", 'C'},   {"PER", 'C'},   {"GRS", 'G'},     {"GRASS", 'G'},   {"TURF", 'G'}, {"GRE", 'G'},
        {"GVL", 'S'},   {"GRVL", 'S'},  {"GRAVEL", 'S'},  {"CRUSHED", 'S'}, {"COR", 'S'},  {"DIRT", 'D'},
        {"DRT", 'D'},   {"CLA", 'D'},   {"CLAY", 'D'},    {"SAN", 'D'},     {"SAND", 'D'}, {"LAT", 'D'},
        {"EARTH", 'D'}, {"SOIL", 'D'},  {"WATER", 'W'},   {"WAT", 'W'},
    };
    for (const Map &m : Table) {
        if (strcmp(word, m.word) == 0) return m.letter;
    }
    return 'U';
}

void LoadRunways(Database &d)
{
    static const char *const Cols[] = {
        "airport_ident",   "le_ident",         "he_ident",        "length_ft",       "surface",
        "closed",          "le_heading_degT",  "he_heading_degT", "le_latitude_deg", "le_longitude_deg",
        "he_latitude_deg", "he_longitude_deg", "airport_ref"};
    enum {
        Airport,
        LeIdent,
        HeIdent,
        Length,
        Surface,
        Closed,
        LeHdg,
        HeHdg,
        LeLat,
        LeLon,
        HeLat,
        HeLon,
        Ref,
        N
    };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileRunways, f, Cols, N, 2, col)) return;
    long &rows = d.stats.rows[FileRunways], &bad = d.stats.bad[FileRunways];
    struct Pending {
        uint32_t airport;
        DbRunway runway;
    };
    std::vector<Pending> found;
    while (CsvNextRow(f)) {
        bool closedAirport = false;
        int32_t apt =
            RowHasColumns(f, col, 2) ? RowAirport(d, f, col[Airport], col[Ref], &closedAirport) : -1;
        if (apt < 0) {
            if (!closedAirport) bad++;
            continue;
        }
        if (Trim(CsvField(f, col[Closed])) == "1") continue;
        DbRunway base;
        memset(&base, 0, sizeof base);
        long length;
        if (ParseInt(CsvField(f, col[Length]), &length) && length > 0)
            base.lengthFt = static_cast<int32_t>(length);
        base.surface = SurfaceLetter(CsvField(f, col[Surface]));
        double leLat = 0, leLon = 0, heLat = 0, heLon = 0;
        bool ends = ReadPosition(CsvField(f, col[LeLat]), CsvField(f, col[LeLon]), &leLat, &leLon) &&
                    ReadPosition(CsvField(f, col[HeLat]), CsvField(f, col[HeLon]), &heLat, &heLon);
        int taken = 0;
        for (int end = 0; end < 2; end++) {
            std::string_view designator = Trim(CsvField(f, col[end == 0 ? LeIdent : HeIdent]));
            if (designator.empty()) continue;
            DbRunway r = base;
            char text[16];
            ToScreenText(designator, text, sizeof text);
            CopyField(r.designator, sizeof r.designator, text);
            double heading;
            if (ParseDouble(CsvField(f, col[end == 0 ? LeHdg : HeHdg]), &heading) && heading >= 0 &&
                heading <= 360)
                r.trueHeading = heading;
            else if (ends && DistanceNm(leLat, leLon, heLat, heLon) > 0.01)
                r.trueHeading =
                    end == 0 ? CourseDeg(leLat, leLon, heLat, heLon) : CourseDeg(heLat, heLon, leLat, leLon);
            else
                r.trueHeading = NAN;
            found.push_back({static_cast<uint32_t>(apt), r});
            taken++;
        }
        if (taken == 0)
            bad++;
        else
            rows++;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Pending &a, const Pending &b) { return a.airport < b.airport; });
    d.runways.reserve(found.size());
    for (const Pending &p : found) {
        DbWpt &w = d.wpts[p.airport];
        if (w.runwayCount == 0) w.firstRunway = static_cast<uint32_t>(d.runways.size());
        w.runwayCount++;
        d.runways.push_back(p.runway);
    }
}

void LoadFrequencies(Database &d)
{
    static const char *const Cols[] = {"airport_ident", "type", "frequency_mhz", "airport_ref"};
    enum { Airport, Type, Freq, Ref, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileFrequencies, f, Cols, N, 3, col)) return;
    long &rows = d.stats.rows[FileFrequencies], &bad = d.stats.bad[FileFrequencies];
    while (CsvNextRow(f)) {
        bool closedAirport = false;
        double mhz;
        int32_t apt =
            RowHasColumns(f, col, 3) ? RowAirport(d, f, col[Airport], col[Ref], &closedAirport) : -1;
        if (apt < 0 && closedAirport) continue;
        if (apt < 0 || !ParseDouble(CsvField(f, col[Freq]), &mhz) || mhz <= 0 || mhz > 1000) {
            bad++;
            continue;
        }
        rows++;
        char type[16];
        ToScreenText(CsvField(f, col[Type]), type, sizeof type);
        DbWpt &w = d.wpts[static_cast<size_t>(apt)];
        if (strstr(type, "ATIS") != nullptr && w.frequency == 0) w.frequency = TenthsKhz(mhz, 10000);
    }
}

void LoadIls(Database &d)
{
    static const char *const Cols[] = {"airport", "runway", "ident", "frequency_mhz", "course_deg"};
    enum { Airport, Runway, Ident, Freq, Course, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileIls, f, Cols, N, 4, col)) return;
    long &rows = d.stats.rows[FileIls], &bad = d.stats.bad[FileIls];
    while (CsvNextRow(f)) {
        DbIls ils;
        memset(&ils, 0, sizeof ils);
        double mhz;
        if (!RowHasColumns(f, col, 4) ||
            !ToIdent(CsvField(f, col[Airport]), ils.airport, sizeof ils.airport) ||
            !ToIdent(CsvField(f, col[Runway]), ils.runway, sizeof ils.runway) ||
            !ToIdent(CsvField(f, col[Ident]), ils.ident, sizeof ils.ident) ||
            !ParseDouble(CsvField(f, col[Freq]), &mhz) || mhz < 100 || mhz > 120 ||
            FindAirportIn(d, ils.airport) < 0) {
            bad++;
            continue;
        }
        ils.frequency = TenthsKhz(mhz, 10000);
        double course;
        ils.courseDeg = ParseDouble(CsvField(f, col[Course]), &course) ? WrapDeg360(course) : NAN;
        d.ils.push_back(ils);
        rows++;
    }
}

void SortBySequence(std::vector<DbProcPoint> &points, std::vector<double> &sequence)
{
    std::vector<size_t> order(points.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sequence[a] < sequence[b]; });
    std::vector<DbProcPoint> sorted;
    sorted.reserve(points.size());
    for (size_t i : order) sorted.push_back(points[i]);
    points.swap(sorted);
}

int32_t MatchIn(const Database &d, const char *ident, double lat, double lon, double maxNm, int type);

void LoadProcedures(Database &d)
{
    static const char *const Cols[] = {"airport", "kind",         "procedure",     "sequence",
                                       "ident",   "latitude_deg", "longitude_deg", "transition",
                                       "runways", "altitude_ft"};
    enum { Airport, Kind, Proc, Seq, Ident, Lat, Lon, Trans, Rwys, Alt, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileProcedures, f, Cols, N, 7, col)) return;
    long &rows = d.stats.rows[FileProcedures], &bad = d.stats.bad[FileProcedures];
    std::map<std::string, size_t> parts;         // key -> index in d.procedures
    std::vector<std::vector<double>> sequences;  // per part, per point
    while (CsvNextRow(f)) {
        DbProcedure part;
        memset(part.airport, 0, sizeof part.airport);
        DbProcPoint point;
        memset(&point, 0, sizeof point);
        double sequence;
        std::string kindText(Trim(CsvField(f, col[Kind])));
        int kind = ParseProcKind(kindText.c_str());
        std::string_view proc = Trim(CsvField(f, col[Proc]));
        std::string_view trans = Trim(CsvField(f, col[Trans]));
        if (!RowHasColumns(f, col, 7) || kind < 0 || proc.empty() || proc.size() > 15 || trans.size() > 15 ||
            !ToIdent(CsvField(f, col[Airport]), part.airport, sizeof part.airport) ||
            !ToIdent(CsvField(f, col[Ident]), point.ident, sizeof point.ident) ||
            !ParseDouble(CsvField(f, col[Seq]), &sequence) ||
            !ReadPosition(CsvField(f, col[Lat]), CsvField(f, col[Lon]), &point.lat, &point.lon)) {
            bad++;
            continue;
        }
        part.kind = kind;
        char text[32];
        ToScreenText(proc, text, sizeof text);
        CopyField(part.procedure, sizeof part.procedure, text);
        ToScreenText(trans, text, sizeof text);
        CopyField(part.transition, sizeof part.transition, text);
        std::string runwaysText;
        char runwaysUpper[128];
        ToScreenText(CsvField(f, col[Rwys]), runwaysUpper, sizeof runwaysUpper);
        runwaysText = runwaysUpper;
        if (runwaysText != "ALL") {
            size_t start = 0;
            while (start < runwaysText.size()) {
                size_t end = runwaysText.find(' ', start);
                if (end == std::string::npos) end = runwaysText.size();
                if (end > start) part.runways.push_back(runwaysText.substr(start, end - start));
                start = end + 1;
            }
        }
        long altitude;
        if (ParseInt(CsvField(f, col[Alt]), &altitude)) point.altitudeFt = static_cast<int32_t>(altitude);
        point.waypoint = MatchIn(d, point.ident, point.lat, point.lon, 1.0, -1);
        std::string key = std::string(part.airport) + '\x1f' + char('0' + kind) + '\x1f' + part.procedure +
                          '\x1f' + part.transition + '\x1f' +
                          (runwaysText == "ALL" ? std::string() : runwaysText);
        auto it = parts.find(key);
        size_t index;
        if (it == parts.end()) {
            index = d.procedures.size();
            parts.emplace(key, index);
            d.procedures.push_back(part);
            sequences.emplace_back();
        } else {
            index = it->second;
        }
        d.procedures[index].points.push_back(point);
        sequences[index].push_back(sequence);
        rows++;
    }
    for (size_t i = 0; i < d.procedures.size(); i++) SortBySequence(d.procedures[i].points, sequences[i]);
}

void LoadAirways(Database &d)
{
    static const char *const Cols[] = {"airway", "sequence", "ident", "latitude_deg", "longitude_deg"};
    enum { Airway, Seq, Ident, Lat, Lon, N };
    CsvFile f;
    int col[N];
    if (!OpenTable(d, FileAirways, f, Cols, N, 5, col)) return;
    long &rows = d.stats.rows[FileAirways], &bad = d.stats.bad[FileAirways];
    std::map<std::string, size_t> byName;
    std::vector<std::vector<double>> sequences;
    while (CsvNextRow(f)) {
        char name[16];
        DbProcPoint point;
        memset(&point, 0, sizeof point);
        double sequence;
        if (!RowHasColumns(f, col, 5) || !ToIdent(CsvField(f, col[Airway]), name, sizeof name) ||
            !ToIdent(CsvField(f, col[Ident]), point.ident, sizeof point.ident) ||
            !ParseDouble(CsvField(f, col[Seq]), &sequence) ||
            !ReadPosition(CsvField(f, col[Lat]), CsvField(f, col[Lon]), &point.lat, &point.lon)) {
            bad++;
            continue;
        }
        point.waypoint = MatchIn(d, point.ident, point.lat, point.lon, 1.0, -1);
        auto it = byName.find(name);
        size_t index;
        if (it == byName.end()) {
            index = d.airways.size();
            byName.emplace(name, index);
            DbAirway airway;
            CopyField(airway.name, sizeof airway.name, name);
            d.airways.push_back(airway);
            sequences.emplace_back();
        } else {
            index = it->second;
        }
        d.airways[index].points.push_back(point);
        sequences[index].push_back(sequence);
        rows++;
    }
    for (size_t i = 0; i < d.airways.size(); i++) SortBySequence(d.airways[i].points, sequences[i]);
}

void BuildGrids(Database &d)
{
    std::vector<uint32_t> members[GridCount], cells[GridCount];
    std::vector<VariationSource> published;
    Reserve(members[4], static_cast<long>(d.wpts.size()));  // the fixes: most of the table
    Reserve(cells[4], static_cast<long>(d.wpts.size()));
    for (uint32_t i = 0; i < d.wpts.size(); i++) {
        const DbWpt &w = d.wpts[i];
        int set = w.type == WPT_NDB                ? 2
                  : w.type == WPT_VOR              ? 3
                  : w.type == WPT_INTERSECTION     ? 4
                  : w.wclass < CLASS_OTHER_AIRPORT ? 0
                                                   : 1;
        members[set].push_back(i);
        cells[set].push_back(Grid::Cell(w));
        if (w.type != WPT_AIRPORT && w.magVar == w.magVar) published.push_back({w.lat, w.lon, w.magVar});
    }
    for (int g = 0; g < GridCount; g++) d.grids[g].Build(d.wpts, members[g], cells[g]);
    d.variation.Build(published);
}

// Boxes of doubling radius around the place until the nearest found lies within the radius;
// each cell is visited once (a box's cells that the box before held are not visited again, and
// every entry of a visited cell is compared, not only those within the radius). An entry whose
// latitude alone puts it farther than the nearest so far is passed over without its sines.
int32_t NearestIn(const Database &d, double lat, double lon, int sets, double *distanceNm)
{
    int32_t best = -1;
    double bestH = 2;
    double cosLat = detmath::Cos(lat);
    Grid::Box before = {0, -1, 0, -1};  // none
    for (double radius = 32;; radius *= 2) {
        bool whole = radius >= Pi * EarthRadiusNm;
        Grid::Box box = Grid::BoxAround(lat, cosLat, lon, whole ? Pi * EarthRadiusNm : radius);
        Grid::ForEachCell(box, &before, [&](size_t cell) {
            for (int g = 0; g < GridCount; g++) {
                if ((sets & (1 << g)) == 0) continue;
                d.grids[g].VisitCell(cell, [&](const GridEntry &e) {
                    // h >= sin^2(dlat / 2) >= (x - x^3 / 6)^2 for x = |dlat| / 2 (at most pi / 2).
                    double x = fabs(e.lat - lat) / 2, low = x - x * x * x / 6;
                    if (low * low * (1 - 1e-12) > bestH) return;
                    double h = HaversineTerm(lat, cosLat, lon, e.lat, e.cosLat, e.lon);
                    if (h < bestH || (h == bestH && static_cast<int32_t>(e.index) < best)) {
                        bestH = h;
                        best = static_cast<int32_t>(e.index);
                    }
                });
            }
        });
        before = box;
        if ((best >= 0 && bestH <= NmToHaversine(radius)) || whole) break;
    }
    if (distanceNm) *distanceNm = best >= 0 ? HaversineToNm(bestH) : 0;
    return best;
}

int32_t MatchIn(const Database &d, const char *ident, double lat, double lon, double maxNm, int type)
{
    std::vector<uint32_t> found;
    FindIdentIn(d, ident, &found);
    int32_t best = -1;
    double bestNm = maxNm;
    for (uint32_t w : found) {
        const DbWpt &o = d.wpts[w];
        if (type >= 0 && o.type != type) continue;
        double nm = DistanceNm(lat, lon, o.lat, o.lon);
        if (nm <= bestNm) {
            bestNm = nm;
            best = static_cast<int32_t>(w);
        }
    }
    return best;
}

// The CSV files' bad rows (the X-Plane files report their own, one line each).
void ReportLoad(const Database &d)
{
    long csvBad = 0;
    for (int i = 0; i < DbFileCount; i++) csvBad += d.stats.bad[i];
    if (csvBad == 0) return;
    char detail[256] = "";
    size_t used = 0;
    for (int i = 0; i < DbFileCount; i++) {
        if (d.stats.bad[i] == 0 || used >= sizeof detail) continue;
        int n = snprintf(detail + used, sizeof detail - used, "%s%s %ld", used ? ", " : "", DbFileNames[i],
                         d.stats.bad[i]);
        if (n > 0) used += static_cast<size_t>(n);
    }
    fprintf(stderr, "ZELK: %s: %ld bad rows skipped (%s)\n", ShownPath(d.dir).c_str(), csvBad, detail);
}

double VariationIn(const Database &d, double lat, double lon)
{
    return d.variation.At(lat, lon);
}

Database &Current()
{
    EnsureDatabase();
    return *db;
}

// Every waypoint's variation as its records carry it: the published one, else interpolated on
// the variation grid (a few multiplications each, wherever the waypoints are).
void FillVariations(Database &d)
{
    for (DbWpt &w : d.wpts)
        w.variation =
            w.magVar == w.magVar ? w.magVar : static_cast<float>(d.variation.Interpolated(w.lat, w.lon));
}

}  // namespace loader

using namespace loader;

int LoadDatabase(const char *dir)
{
    std::unique_ptr<Database> d(new Database());
    memset(&d->stats, 0, sizeof d->stats);
    d->dir = dir != nullptr ? dir : "";
    while (d->dir.size() > 1 && (d->dir.back() == '/' || d->dir.back() == '\\')) d->dir.pop_back();
    // The names the host gives the directory and its folder `xplane` in messages.
    const char *dirName = getenv("ZELK_DB_SHOWN"), *xplaneName = getenv("ZELK_XPLANE_SHOWN");
    SetShownNames(d->dir, dirName != nullptr ? dirName : "", xplaneName != nullptr ? xplaneName : "");
    struct stat info;
    const char *problem = nullptr;
    if (d->dir.empty() || stat(d->dir.c_str(), &info) != 0)
        problem = "no such directory";
    else if (!S_ISDIR(info.st_mode))
        problem = "not a directory";
#if !defined(_WIN32)
    else if (access(d->dir.c_str(), R_OK | X_OK) != 0)
        problem = "directory cannot be read";
#endif
    if (problem != nullptr) {
        fprintf(stderr, "ZELK: navigation database \"%s\": %s; the database is empty\n",
                ShownPath(d->dir).c_str(), problem);
        BuildHash(*d);
        BuildGrids(*d);
        d->airwayIndex.Build(d->airways);
        db = std::move(d);
        return 0;
    }
    FindXplaneFolder(*d);
    if (!LoadXplaneAirports(*d)) LoadAirports(*d);
    BuildHash(*d);
    bool xplaneNavaids = LoadXplaneNavaids(*d);
    if (!xplaneNavaids) LoadNavaids(*d);
    if (!LoadXplaneFixes(*d)) LoadFixes(*d);
    BuildHash(*d);
    if (d->xplane.files[XpAirports].empty()) {
        LoadRunways(*d);
        for (DbWpt &w : d->wpts) {
            if (w.type == WPT_AIRPORT && w.wclass < CLASS_OTHER_AIRPORT && w.runwayCount == 0)
                w.wclass = CLASS_OTHER_AIRPORT;
        }
        LoadFrequencies(*d);
    }
    BuildGrids(*d);
    FillVariations(*d);
    if (xplaneNavaids)
        FinishXplaneLocalizers(*d);
    else
        LoadIls(*d);
    if (d->xplane.cifpDirs.empty()) LoadProcedures(*d);
    if (!LoadXplaneAirways(*d)) LoadAirways(*d);
    d->airwayIndex.Build(d->airways);
    ShrinkIfLoose(d->wpts);
    ShrinkIfLoose(d->keys);
    ShrinkIfLoose(d->runways);
    d->closedAirports.clear();
    std::vector<AirportId>().swap(d->airportIds);
    d->stats.ok = 1;
    for (int i = 0; i < DbFileCount; i++) d->stats.badTotal += d->stats.bad[i];
    for (int i = 0; i < XpFileCount; i++) d->stats.badTotal += d->stats.xpBad[i];
    ReportLoad(*d);
    ReportXplaneCycles(*d);
    db = std::move(d);
    return 1;
}

void EnsureDatabase()
{
    if (db) return;
    const char *dir = getenv("ZELK_DB");
    struct stat info;
    if (dir == nullptr || dir[0] == '\0') {
        dir = (stat("MODULES/navdb", &info) == 0 && S_ISDIR(info.st_mode)) ? "MODULES/navdb" : "data/navdb";
    }
    LoadDatabase(dir);
}

const LoadStats &LastLoadStats()
{
    return Current().stats;
}

const std::string &DatabaseDir()
{
    return Current().dir;
}

const std::vector<DbWpt> &Waypoints()
{
    return Current().wpts;
}

const std::vector<DbRunway> &Runways()
{
    return Current().runways;
}

const std::vector<DbProcedure> &Procedures()
{
    return Current().procedures;
}

const std::vector<DbAirway> &Airways()
{
    return Current().airways;
}

const std::vector<DbIls> &IlsList()
{
    return Current().ils;
}

void FindIdent(const char *ident, std::vector<uint32_t> *out)
{
    FindIdentIn(Current(), ident, out);
}

int32_t FindNearest(double lat, double lon, int sets, double *distanceNm)
{
    return NearestIn(Current(), lat, lon, sets, distanceNm);
}

void FindWithin(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out)
{
    const Database &d = Current();
    for (int g = 0; g < GridCount; g++) {
        if ((sets & (1 << g)) == 0) continue;
        d.grids[g].Scan(lat, lon, radiusNm, [&](const GridEntry &e, double h) {
            out->push_back({HaversineToNm(h), e.index});
        });
    }
}

int32_t MatchWaypoint(const char *ident, double lat, double lon, double maxNm, int type)
{
    return MatchIn(Current(), ident, lat, lon, maxNm, type);
}

int32_t ResolveRecord(const WptRecord &record)
{
    const Database &d = Current();
    if (record.Class == CLASS_PILOT_DEFINED) return -1;
    uint32_t tag;
    memcpy(&tag, record.Reserved84, sizeof tag);
    char ident[12];
    CopyField(ident, sizeof ident,
              std::string_view(record.Ident, strnlen(record.Ident, sizeof record.Ident)));
    if (tag >= 1 && tag <= d.wpts.size()) {
        const DbWpt &w = d.wpts[tag - 1];
        if (w.type == record.Type && strcmp(w.ident, ident) == 0 &&
            DistanceNm(w.lat, w.lon, record.Lat, record.Lon) <= 10)
            return static_cast<int32_t>(tag - 1);
    }
    return MatchIn(d, ident, record.Lat, record.Lon, 10, record.Type);
}

double VariationAt(double lat, double lon)
{
    return VariationIn(Current(), lat, lon);
}

double WaypointVariation(const DbWpt &wpt)
{
    return wpt.variation;
}

void FindProcedures(const char *airport, int kind, std::vector<const DbProcedure *> *out)
{
    Database &d = Current();
    if (airport == nullptr) return;
    if (!d.xplane.cifpDirs.empty()) {
        for (const DbProcedure &p : XplaneProcedures(d, airport)) {
            if (p.kind == kind) out->push_back(&p);
        }
        return;
    }
    for (const DbProcedure &p : d.procedures) {
        if (p.kind == kind && strcmp(p.airport, airport) == 0) out->push_back(&p);
    }
}

int ProcedureServesRunway(const DbProcedure &part, const char *runway)
{
    std::string_view wanted = Trim(runway != nullptr ? std::string_view(runway) : std::string_view());
    if (wanted.empty()) return 1;
    if (part.runways.empty()) {
        for (const std::string &r : part.exceptRunways) {
            if (wanted == r) return 0;
        }
        return 1;
    }
    for (const std::string &r : part.runways) {
        if (wanted == r) return 1;
    }
    return 0;
}

int ParseProcKind(const char *text)
{
    if (text == nullptr) return -1;
    char word[16];
    ToScreenText(text, word, sizeof word);
    if (strcmp(word, "SID") == 0) return ProcSid;
    if (strcmp(word, "STAR") == 0) return ProcStar;
    if (strcmp(word, "APPROACH") == 0 || strcmp(word, "APP") == 0) return ProcApproach;
    return -1;
}

int AirwayPointIndex(const DbAirway &airway, const char *ident, double lat, double lon, double maxNm)
{
    for (size_t k = 0; k < airway.points.size(); k++) {
        const DbProcPoint &p = airway.points[k];
        if (strcmp(p.ident, ident) == 0 && DistanceNm(lat, lon, p.lat, p.lon) <= maxNm) return (int)k;
    }
    return -1;
}

void FindAirwaysThrough(const char *ident, double lat, double lon, double maxNm, std::vector<uint32_t> *out)
{
    const Database &d = Current();
    d.airwayIndex.Through(d.airways, ident, lat, lon, maxNm, out);
}

void FindAirwaysNamed(const char *name, size_t width, std::vector<uint32_t> *out)
{
    const Database &d = Current();
    d.airwayIndex.Named(d.airways, name, width, out);
}

int AirwayLegFlyable(const DbAirway &airway, size_t from, size_t to)
{
    size_t n = airway.points.size();
    if (from >= n || to >= n || (from + 1 != to && to + 1 != from)) return 0;
    size_t leg = from < to ? from : to;
    int direction = leg < airway.legDirection.size() ? airway.legDirection[leg] : int(AirwayBothWays);
    if (direction == AirwayForwardOnly) return from < to;
    if (direction == AirwayBackwardOnly) return from > to;
    return 1;
}

void AirwayReachable(const DbAirway &airway, size_t at, size_t *first, size_t *last)
{
    *first = *last = at;
    if (at >= airway.points.size()) return;
    while (*last + 1 < airway.points.size() && AirwayLegFlyable(airway, *last, *last + 1)) ++*last;
    while (*first > 0 && AirwayLegFlyable(airway, *first, *first - 1)) --*first;
}

const DbIls *FindIls(const char *airport, const char *runway)
{
    for (const DbIls &ils : Current().ils) {
        if (strcmp(ils.airport, airport) == 0 && strcmp(ils.runway, runway) == 0) return &ils;
    }
    return nullptr;
}

}  // namespace zelk
