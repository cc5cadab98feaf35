// database_csv.cpp - the CSV files of a database directory in the database's tables
// (zelk/database_csv.h).
//
// Each file is opened with the columns it needs (database_csv.h names them), read row by row
// and freed; a row that lacks a required field or whose identifier or position does not read
// is bad: skipped and counted. Airports first, then navaids (a DME or TACAN after the VORs, kept
// only where no VOR of its identifier stands for it) and fixes; runways and frequencies find
// their airport by identifier, else by its airports.csv id (OurAirports keeps an airport's old
// identifier in those files for a while after renaming it), and the rows of closed airports
// are passed over without being counted as bad. The points of ILS, procedures and airways are
// matched to the database's waypoints of their identifier within 1 NM.
#include "zelk/database_csv.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/navdata.h"
#include "zelk/csv.h"
#include "zelk/database_file.h"
#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace loader {
namespace {

// The state text: the part of an ISO region after its first '-' ("US-WA" -> "WA"), else the
// text itself ("US"), cut to 4.
void StateFrom(std::string_view region, char state[5])
{
    region = Trim(region);
    size_t dash = region.find('-');
    // An empty part after the '-' is not taken: "US-" stays "US-", while "GB-ENG" gives "ENG". The
    // first '-' decides, so later ones stay in the text.
    if (dash != std::string_view::npos && dash + 1 < region.size()) region = region.substr(dash + 1);
    // The text goes through a wider buffer, so that the conversion works on the region's text
    // first and the cut to 4 characters comes last.
    char text[16];
    ToScreenText(region, text, sizeof text);
    CopyField(state, 5, text);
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
        // A missing file is normal, as every table is optional, so it passes without a word. A
        // file that is there but does not open gets its line, with "is empty" standing in when the
        // reader gave no reason of its own.
        if (!missing)
            fprintf(stderr, "ZELK: %s: %s; ignored\n", ShownPath(path).c_str(),
                    problem.empty() ? "is empty" : problem.c_str());
        return 0;
    }
    // An optional column that the header lacks leaves a negative index in col[], which the loaders
    // hand to CsvField as it is. When a required one is lacking, col[] is filled in part, and the
    // callers return at once without using it.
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
    // OpenTable has refused files without these columns, so the indexes are not negative here and
    // the cast to size_t cannot wrap. Optional columns are not checked: a row cut short after its
    // required fields is still read.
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
    // The identifier is tried before the id, and an open airport wins over a closed one of the
    // same identifier, since the set of closed airports is looked at after the table.
    if (ToIdent(CsvField(f, identCol), airport, sizeof airport)) {
        int32_t apt = FindAirportIn(d, airport);
        if (apt >= 0) return apt;
        *closed = d.closedAirports.count(airport) != 0;
    }
    long ref;
    // A closed airport found by identifier ends the search here, with *closed left true. Otherwise
    // the id gets its chance, also when the identifier itself did not read.
    if (*closed || !ParseInt(CsvField(f, refCol), &ref)) return -1;
    auto byId = [](const AirportId &a, const AirportId &b) { return a.id < b.id; };
    if (!d.airportIdsSorted) {  // most rows name their airport by identifier: sorted when first needed
        // The sort relies on LoadAirports having finished: an id appended later would break the
        // order that the binary search needs. Being stable, it leaves rows with the same id in
        // file order, so the search finds the first of them.
        std::stable_sort(d.airportIds.begin(), d.airportIds.end(), byId);
        d.airportIdsSorted = true;
    }
    // The -1 in the probe plays no part, as byId compares the ids alone. lower_bound gives the
    // first entry not below ref, which may be a larger id, hence the test for equality after it.
    auto found = std::lower_bound(d.airportIds.begin(), d.airportIds.end(), AirportId{ref, -1}, byId);
    if (found == d.airportIds.end() || found->id != ref) return -1;
    *closed = found->wpt < 0;
    return found->wpt;
}

// Judges a surface by its first word, in upper case and compared whole: "asph/conc" becomes "ASPH"
// and gives 'A', "Turf" gives 'G'. An empty text or a word the table lacks gives 'U', the letter
// database_apt.cpp also uses for codes it does not know.
char SurfaceLetter(std::string_view surface)
{
    char word[16];
    size_t n = 0;
    for (char c : Trim(surface)) {
        // One place is kept for the terminator, so a longer word is cut to 15 characters. The
        // table's words are all shorter than that, so a cut word matches none of them and ends as
        // 'U'.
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

// Puts points in the order of sequence, which must hold one number per point. Indexes are sorted,
// not the points, so the numbers can stay in their own vector: {20, 10, 10} gives the order 1, 2,
// 0, with equal numbers in file order. The numbers themselves are not reordered, so a second call
// with the same pair would scramble the points.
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

}  // namespace

// Must run before the other CSV loaders that look up airports, and the identifier hash is built
// between them. Besides the waypoints it leaves the closed identifiers and the id list that
// RowAirport uses, both dropped at the end of the load.
void LoadAirports(Database &d)
{
    static const char *const Cols[] = {
        "ident",       "latitude_deg", "longitude_deg", "type",         "name", "elevation_ft",
        "iso_country", "iso_region",   "gps_code",      "municipality", "id"};
    // The enumerators index both Cols and col[], so the two lists must keep the same order, with
    // the required columns first. The other loaders pair their lists in the same way.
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
        // The id is optional: without it the airport is still loaded, but rows of other files can
        // find it by identifier alone.
        bool hasId = ParseInt(CsvField(f, col[Id]), &id) != 0;
        if (type == "closed") {
            // The closed airport gets no waypoint. Its identifier and id are kept so that its
            // runway and frequency rows can be told from rows naming an unknown airport, the -1
            // marking the id as closed.
            d.closedAirports.insert(ident);
            if (hasId) d.airportIds.push_back({id, -1});
            continue;
        }
        // A file without types makes its airports small ones. The class is not final: LoadDatabase
        // lowers airports left without runways to CLASS_OTHER_AIRPORT after LoadRunways.
        int wclass = type == "large_airport"                   ? CLASS_LARGE_AIRPORT
                     : type == "medium_airport"                ? CLASS_MEDIUM_AIRPORT
                     : type == "small_airport" || type.empty() ? CLASS_SMALL_AIRPORT
                                                               : CLASS_OTHER_AIRPORT;
        bool hasGps = ToIdent(CsvField(f, col[Gps]), gps, sizeof gps) != 0;
        // OurAirports makes up identifiers like "AF-0005" for airports without a code of
        // their own; the GPS (ICAO) code is then the one a pilot types.
        const char *shown = (strchr(ident, '-') != nullptr && hasGps) ? gps : ident;
        DbWpt w = NewWpt(shown, lat, lon, WPT_AIRPORT, wclass);
        // The second code is recorded only when it differs from the one shown. An airport
        // "AF-0005" with a GPS code shows that code, so its icaoCode is not set here.
        if (hasGps && strcmp(gps, shown) != 0) CopyField(w.icaoCode, sizeof w.icaoCode, gps);
        ToScreenText(CsvField(f, col[Name]), w.name, sizeof w.name);
        // The name falls back to the town and then to the identifier, each step tried only while
        // the name is still empty.
        if (w.name[0] == '\0') ToScreenText(CsvField(f, col[City]), w.name, sizeof w.name);
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, w.ident);
        long elevation;
        if (ParseInt(CsvField(f, col[Elev]), &elevation)) w.elevationFt = static_cast<int32_t>(elevation);
        std::string_view region = Trim(CsvField(f, col[Region]));
        StateFrom(region.empty() ? CsvField(f, col[Country]) : region, w.state);
        // The index is the table's size before the push_back, which is the place the record is
        // about to take. Taken after it, the id list and the hash would point one record too far.
        uint32_t index = static_cast<uint32_t>(d.wpts.size());
        if (hasId) d.airportIds.push_back({id, static_cast<int32_t>(index)});
        d.wpts.push_back(w);
        // The key is the file's own identifier, even where the record shows the GPS code, because
        // runway and frequency rows name the airport by it. The GPS code becomes a second key to
        // the same record unless the two are equal, which would enter the airport twice.
        d.idents.Add(ident, index, w);
        if (hasGps && strcmp(gps, ident) != 0) d.idents.Add(gps, index, w, true);
        rows++;
    }
}

// Needs the airports loaded and their identifiers indexed, since a navaid takes its state from its
// associated airport.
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
        // The file gives kHz and the record holds tenths of a kHz, hence the factor 10: 113900 kHz
        // becomes 1139000. The MHz columns of the other files use 10000 for the same unit.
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
        // A navaid tied to a known airport in "US-WA" gets "WA". Without such an airport the
        // country is all there is, and it gets "US".
        if (apt >= 0)
            memcpy(w.state, d.wpts[static_cast<size_t>(apt)].state, sizeof w.state);
        else
            StateFrom(CsvField(f, col[Country]), w.state);
        // A DME may stand in the file before the VOR it belongs to, so it waits until all rows are
        // read. It enters neither the table nor the hash here.
        if (dme) {
            pending.push_back(w);
        } else {
            d.idents.Add(ident, static_cast<uint32_t>(d.wpts.size()), w);
            d.wpts.push_back(w);
        }
        // A waiting DME counts as a row read, whether or not it is kept afterwards.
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
        // The file has no name column for fixes, so the identifier serves as the name too.
        CopyField(w.name, sizeof w.name, ident);
        StateFrom(CsvField(f, col[Region]), w.state);
        d.idents.Add(ident, static_cast<uint32_t>(d.wpts.size()), w);
        d.wpts.push_back(w);
        rows++;
    }
}

// Turns each row into one record per runway end. The ends are collected first and written out by
// airport afterwards, because an airport refers to its runways as one unbroken range, firstRunway
// and runwayCount, while its rows may be scattered through the file.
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
        // A row too short to name its airport comes here as -1 with closedAirport false, and so
        // counts as bad.
        if (apt < 0) {
            if (!closedAirport) bad++;
            continue;
        }
        // A closed runway at an open airport is left out and counted neither as read nor as bad.
        if (Trim(CsvField(f, col[Closed])) == "1") continue;
        DbRunway base;
        memset(&base, 0, sizeof base);
        long length;
        // A length that is missing, unreadable or not positive leaves the 0 set by the memset.
        if (ParseInt(CsvField(f, col[Length]), &length) && length > 0)
            base.lengthFt = static_cast<int32_t>(length);
        base.surface = SurfaceLetter(CsvField(f, col[Surface]));
        double leLat = 0, leLon = 0, heLat = 0, heLon = 0;
        // Both ends must have a position, as a heading worked out from them needs the pair. Their
        // absence does not make the row bad.
        bool ends = ReadPosition(CsvField(f, col[LeLat]), CsvField(f, col[LeLon]), &leLat, &leLon) &&
                    ReadPosition(CsvField(f, col[HeLat]), CsvField(f, col[HeLon]), &heLat, &heLon);
        int taken = 0;
        for (int end = 0; end < 2; end++) {
            std::string_view designator = Trim(CsvField(f, col[end == 0 ? LeIdent : HeIdent]));
            // An end without a designator is skipped by itself, so a row that names a single end
            // still gives one record.
            if (designator.empty()) continue;
            DbRunway r = base;
            char text[16];
            ToScreenText(designator, text, sizeof text);
            CopyField(r.designator, sizeof r.designator, text);
            double heading;
            // The heading given in the file comes first. Failing that it is the course from this
            // end to the other, so the two ends come out roughly opposite, such as 160 and 340.
            // Ends within 0.01 NM, about 60 ft, of each other give no usable direction, and the
            // heading is then NAN, which readers must test for.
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
    // Stable, so that within an airport the runways stay in file order and the two ends of a
    // runway stay next to each other, the le end first.
    std::stable_sort(found.begin(), found.end(),
                     [](const Pending &a, const Pending &b) { return a.airport < b.airport; });
    d.runways.reserve(found.size());
    for (const Pending &p : found) {
        DbWpt &w = d.wpts[p.airport];
        // The first end met of an airport fixes where its range starts, and the sort guarantees
        // that the rest follow directly. Ends of airports 5, 2, 5, 2 are written as 2, 2, 5, 5:
        // airport 2 starts at 0 and airport 5 at 2, with a count of 2 each. Both counts must be 0
        // beforehand.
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
        // Tested before the bad rows, as the next condition would otherwise count the rows of
        // closed airports among them.
        if (apt < 0 && closedAirport) continue;
        // The upper limit also catches a value given in kHz: 118300 is refused, where 118.3 is
        // taken.
        if (apt < 0 || !ParseDouble(CsvField(f, col[Freq]), &mhz) || mhz <= 0 || mhz > 1000) {
            bad++;
            continue;
        }
        rows++;
        char type[16];
        ToScreenText(CsvField(f, col[Type]), type, sizeof type);
        DbWpt &w = d.wpts[static_cast<size_t>(apt)];
        // Rows of other types are checked and counted but not stored. The word may stand anywhere
        // in the type, so "D-ATIS" counts too, and the first such row of an airport wins. 118.3
        // MHz is stored as 1183000.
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
        // The order matters: the airport is looked up last, when ToIdent has already filled
        // ils.airport. An ILS at an airport the database lacks is bad, closed airports included,
        // unlike in the runway and frequency files.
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
        // The course is optional. NAN marks it as unknown, since 0 would read as a real course to
        // the north.
        ils.courseDeg = ParseDouble(CsvField(f, col[Course]), &course) ? WrapDeg360(course) : NAN;
        // Duplicates for one runway are all kept, and FindIls returns the first of them in file
        // order.
        d.ils.push_back(ils);
        rows++;
    }
}

// Gathers rows into parts by a key made of airport, kind, procedure, transition and runways, so
// the rows of a part need not stand together in the file. Points are appended as they come and put
// in sequence order at the end.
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
        // The record also holds containers, which a memset over the whole of it would corrupt, so
        // just the character array is cleared. The point below is plain data and can be cleared
        // whole.
        memset(part.airport, 0, sizeof part.airport);
        DbProcPoint point;
        memset(&point, 0, sizeof point);
        double sequence;
        std::string kindText(Trim(CsvField(f, col[Kind])));
        int kind = ParseProcKind(kindText.c_str());
        std::string_view proc = Trim(CsvField(f, col[Proc]));
        std::string_view trans = Trim(CsvField(f, col[Trans]));
        // Names over 15 characters make the row bad instead of being cut: two long names with the
        // same beginning would otherwise share a key and mix their points in one part.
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
        char runways[128];  // upper case, single blanks
        ToScreenText(CsvField(f, col[Rwys]), runways, sizeof runways);
        bool servesAll = strcmp(runways, "ALL") == 0;
        // An empty runway list stands for all runways. The key holds an empty text for "ALL" too,
        // so rows saying "ALL" and rows with a blank field fall into the same part.
        if (!servesAll) part.runways = SplitWords(runways);
        long altitude;
        // An altitude that is missing or does not read leaves 0.
        if (ParseInt(CsvField(f, col[Alt]), &altitude)) point.altitudeFt = static_cast<int32_t>(altitude);
        // A point without a match is kept with its own identifier and position, and the row still
        // counts as read.
        point.waypoint = MatchIn(d, point.ident, point.lat, point.lon, 1.0, -1);
        // The separator keeps neighbouring fields apart: without it, procedure "AB" with
        // transition "C" would equal "A" with "BC". The runways enter as text, so the same runways
        // listed in another order make another part.
        std::string key = std::string(part.airport) + '\x1f' + char('0' + kind) + '\x1f' + part.procedure +
                          '\x1f' + part.transition + '\x1f' +
                          (servesAll ? std::string() : std::string(runways));
        auto it = parts.find(key);
        size_t index;
        // The first row of a key creates the part, with its names and runways, and later rows add
        // just a point. sequences grows in step with d.procedures, so one index serves both, which
        // requires the table to be empty when the load begins.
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
    // Sorted once all rows are in, as a later row may carry a lower number.
    for (size_t i = 0; i < d.procedures.size(); i++) SortBySequence(d.procedures[i].points, sequences[i]);
}

// Groups rows as LoadProcedures does, with the name alone as the key: all rows of one name become
// one airway, wherever they stand in the file, and their sequence numbers are ordered together.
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
        // Airways keep the order in which their names first appear, the file order that the
        // queries of database.h promise.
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

void ReportCsvBadRows(const Database &d)
{
    long csvBad = 0;
    for (int i = 0; i < DbFileCount; i++) csvBad += d.stats.bad[i];
    if (csvBad == 0) return;
    char detail[256] = "";
    size_t used = 0;
    for (int i = 0; i < DbFileCount; i++) {
        // snprintf returns the length the text would have had, so used can pass the buffer's size:
        // 250 used and 20 more give 270. The size left would then wrap to a huge number, so the
        // remaining files are skipped. The total is still complete, as it was summed before.
        if (d.stats.bad[i] == 0 || used >= sizeof detail) continue;
        int n = snprintf(detail + used, sizeof detail - used, "%s%s %ld", used ? ", " : "", DbFileNames[i],
                         d.stats.bad[i]);
        if (n > 0) used += static_cast<size_t>(n);
    }
    fprintf(stderr, "ZELK: %s: %ld bad rows skipped (%s)\n", ShownPath(d.dir).c_str(), csvBad, detail);
}

}  // namespace loader
}  // namespace zelk
