// database_xplane.cpp - X-Plane's navigation files in the database's tables.
//
// The folder `xplane` of the database directory is one layer (a copy of, or a link to, an
// installation's "Custom Data" or "Resources/default data"), or an installation's root with
// both layers, "Custom Data" winning file by file (docs/navdb.md). earth_nav.dat gives the
// navaids (NDB, VOR, en-route DME and TACAN) and the localizers (ILS table), earth_fix.dat
// the fixes, earth_awy.dat the airways (segments chained, endpoints found by identifier,
// region and type among the en-route fixes and navaids), each in place of its CSV table;
// CIFP/<ICAO>.dat an airport's procedures, read when the airport's procedures are first
// asked for. Every file gets one line on stderr for its bad rows and one per warning.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>

#include "zelk/csv.h"
#include "zelk/database_internal.h"
#include "zelk/xplane_airways.h"
#include "zelk/xplane_cifp.h"
#include "zelk/xplane_dat.h"
#include "zelk/xplane_rows.h"

namespace zelk {
namespace loader {

namespace {

// The versions each earth file is read as; the first is the one an unknown version is read as.
const int KnownVersions[XpFileCount][3] = {
    // ORDER XpFile
    {1200, 1101, 0},
    {1200, 1150, 1100},
    {1100, 1101, 0},
};
// The CSV table each earth file stands in for, for the messages.
const char *const CsvStandIn[XpFileCount] = {
    // ORDER XpFile
    "fixes.csv",
    "navaids.csv and ils.csv",
    "airways.csv",
};

bool IsDirectory(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A regular file with something in it that can be opened.
bool IsReadableFile(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return false;
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    fclose(f);
    return true;
}

// Reads the earth file `which` into `file` and says what is odd about its header. 0 when it
// cannot be read after all (the table stays empty).
int OpenEarthFile(Database &d, XpFile which, DatFile &file)
{
    const std::string &path = d.xplane.files[which];
    std::string text;
    int missing = 0;
    if (!ReadWholeFile(path, &text, &missing)) {
        fprintf(stderr, "ZELK: %s: cannot be read; ignored\n", path.c_str());
        return 0;
    }
    DatStart(file, std::move(text));
    const int *known = KnownVersions[which];
    if (file.version == 0) {
        fprintf(stderr, "ZELK: %s: no version line; read as version %d\n", path.c_str(), known[0]);
    } else if (file.version != known[0] && file.version != known[1] && file.version != known[2]) {
        fprintf(stderr, "ZELK: %s: version %d is not one this reader knows; read as version %d\n",
                path.c_str(), file.version, known[0]);
    }
    d.xplane.cycles[which] = file.cycle;
    return 1;
}

// The line after an earth file: its bad rows, and a missing "99".
void CloseEarthFile(Database &d, XpFile which, const DatFile &file)
{
    const char *path = d.xplane.files[which].c_str();
    if (!file.ended) fprintf(stderr, "ZELK: %s: no \"99\" end line; the file may be cut short\n", path);
    if (d.stats.xpBad[which] > 0)
        fprintf(stderr, "ZELK: %s: %ld bad rows skipped\n", path, d.stats.xpBad[which]);
}

// The waypoint of an X-Plane reference: identifier, type, region and terminal area ("" = en
// route) all equal; the first in table order; -1 when there is none.
int32_t FindXplanePoint(const Database &d, const char *ident, int type, const char *region, const char *area)
{
    int32_t found = -1;
    ForEachKeyOf(d, ident, [&](const Key &key) {
        const DbWpt &w = d.wpts[key.wpt];
        if (w.type != type || strcmp(w.region, region) != 0 || strcmp(w.area, area) != 0) return true;
        found = static_cast<int32_t>(key.wpt);
        return false;
    });
    return found;
}

// A name ending in `suffix` ("... TACAN").
bool EndsWith(const char *name, const char *suffix)
{
    size_t n = strlen(name), s = strlen(suffix);
    return n >= s && strcmp(name + n - s, suffix) == 0;
}

// The fix of a procedure leg at `airport` (xplane_cifp.h), by its section: D VHF navaid (B:
// NDB), E en-route fix, P the airport's own (C fix, N NDB, A the airport itself). Identifier
// and region must match, and a terminal item must be the airport's; of several, the one
// nearest the airport.
int FindLegFix(const Database &d, const char *airport, int32_t airportIndex, const CifpLeg &leg,
               DbProcPoint *point)
{
    int type = -1;
    bool terminal = false;
    switch (leg.section) {
    case 'D': type = leg.subsection == 'B' ? WPT_NDB : WPT_VOR; break;
    case 'E': type = WPT_INTERSECTION; break;
    case 'P':
        terminal = true;
        switch (leg.subsection) {
        case 'C': type = WPT_INTERSECTION; break;
        case 'N': type = WPT_NDB; break;
        case 'A': type = WPT_AIRPORT; break;
        default: return 0;  // localizers and others are no points of the plan
        }
        break;
    default: break;  // a blank or unknown section: any kind, the airport's own first
    }
    if (type == WPT_AIRPORT) {
        int32_t index = FindAirportIn(d, leg.fix);
        if (index < 0) return 0;
        point->lat = d.wpts[static_cast<size_t>(index)].lat;
        point->lon = d.wpts[static_cast<size_t>(index)].lon;
        point->waypoint = index;
        return 1;
    }
    int32_t best = -1;
    int bestRank = 3;
    double bestNm = 0;
    ForEachKeyOf(d, leg.fix, [&](const Key &key) {
        uint32_t index = key.wpt;
        const DbWpt &w = d.wpts[index];
        if (w.type == WPT_AIRPORT || (type >= 0 && w.type != type)) return true;
        if (leg.region[0] != '\0' && strcmp(w.region, leg.region) != 0) return true;
        bool own = strcmp(w.area, airport) == 0, enroute = w.area[0] == '\0';
        if (!own && !enroute) return true;              // another airport's terminal item
        if (type >= 0 && own != terminal) return true;  // en-route sections name en-route items
        int rank = own ? 0 : 1;
        double nm = airportIndex >= 0
                        ? DistanceNm(w.lat, w.lon, d.wpts[static_cast<size_t>(airportIndex)].lat,
                                     d.wpts[static_cast<size_t>(airportIndex)].lon)
                        : 0;
        if (best < 0 || rank < bestRank || (rank == bestRank && nm < bestNm)) {
            best = static_cast<int32_t>(index);
            bestRank = rank;
            bestNm = nm;
        }
        return true;
    });
    if (best < 0) return 0;
    point->lat = d.wpts[static_cast<size_t>(best)].lat;
    point->lon = d.wpts[static_cast<size_t>(best)].lon;
    point->waypoint = best;
    return 1;
}

// An airport identifier that can name a file: 1 to 7 of A-Z and 0-9.
bool IsFileIdent(const char *ident)
{
    size_t n = 0;
    for (; ident[n] != '\0'; n++) {
        char c = ident[n];
        if (n >= 7 || !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return n > 0;
}

}  // namespace

void FindXplaneFolder(Database &d)
{
    std::string root = d.dir + "/xplane";
    if (!IsDirectory(root)) return;
    // An installation's root holds the two layers; any other folder is one layer itself.
    std::vector<std::string> layers;
    for (const char *layer : {"Custom Data", "Resources/default data"}) {
        if (IsDirectory(root + "/" + layer)) layers.push_back(root + "/" + layer);
    }
    if (layers.empty()) layers.push_back(root);
    for (int which = 0; which < XpFileCount; which++) {
        for (const std::string &layer : layers) {
            std::string path = layer + "/" + XpFileNames[which];
            struct stat info;
            if (stat(path.c_str(), &info) != 0) continue;
            if (IsReadableFile(path)) {
                d.xplane.files[which] = path;
            } else {
                fprintf(stderr, "ZELK: %s: cannot be read or is empty; %s read instead\n", path.c_str(),
                        CsvStandIn[which]);
            }
            break;
        }
    }
    for (const std::string &layer : layers) {
        if (IsDirectory(layer + "/CIFP")) d.xplane.cifpDirs.push_back(layer + "/CIFP");
    }
}

void LoadXplaneNavaids(Database &d)
{
    DatFile file;
    if (!OpenEarthFile(d, XpNavaids, file)) return;
    long &rows = d.stats.xpRows[XpNavaids], &bad = d.stats.xpBad[XpNavaids];
    std::vector<DbWpt> pending;  // DMEs and TACANs, kept only when no navaid of theirs is there
    XpNavRow r;
    while (DatNextRow(file)) {
        int result = ParseNavRow(file, &r);
        if (result == XpNavOther) continue;
        bool localizer = r.code == XpIls || r.code == XpLocalizer;
        // A localizer's column 7 is its true bearing, from version 1150 on with the magnetic
        // course in whole degrees: magnetic x 360 + true.
        if (result == XpNavBad || (localizer && (r.value < 0 || r.value >= 361.0 * 360))) {
            bad++;
            continue;
        }
        rows++;
        if (localizer) {
            DbIls ils;
            memset(&ils, 0, sizeof ils);
            CopyField(ils.airport, sizeof ils.airport, r.area);
            CopyField(ils.runway, sizeof ils.runway, r.runway);
            CopyField(ils.ident, sizeof ils.ident, r.ident);
            ils.frequency = TenthsKhz(r.frequency, 100);
            if (r.value >= 360) {
                ils.courseDeg = WrapDeg360(floor(r.value / 360));
            } else {
                ils.courseDeg = NAN;
                d.pendingCourses.push_back({static_cast<uint32_t>(d.ils.size()), r.lat, r.lon, r.value});
            }
            d.ils.push_back(ils);
            continue;
        }
        bool dme = r.code == XpDmeHidden || r.code == XpDme;
        if (dme && r.area[0] != '\0') continue;  // the DME of an ILS: the localizer stands for it
        DbWpt w = NewWpt(r.ident, r.lat, r.lon, r.code == XpNdb ? WPT_NDB : WPT_VOR, CLASS_NAVAID);
        ToScreenText(r.name, w.name, sizeof w.name);
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, r.ident);
        w.elevationFt = r.elevationFt;
        w.frequency = TenthsKhz(r.frequency, r.code == XpNdb ? 10 : 100);
        // The VOR's slaved variation, east positive in the file; west positive here.
        if (r.code == XpVor && fabs(r.value) <= 180) w.magVar = static_cast<float>(-r.value);
        CopyField(w.region, sizeof w.region, r.region);
        CopyField(w.area, sizeof w.area, r.area);
        CopyField(w.state, sizeof w.state, r.region);
        if (dme || (r.code == XpVor && EndsWith(w.name, "TACAN"))) {
            pending.push_back(w);
        } else {
            AddKey(d, w.ident, static_cast<uint32_t>(d.wpts.size()));
            d.wpts.push_back(w);
        }
    }
    AddPendingDmes(d, pending, true);
    CloseEarthFile(d, XpNavaids, file);
}

void LoadXplaneFixes(Database &d)
{
    DatFile file;
    if (!OpenEarthFile(d, XpFixes, file)) return;
    long &rows = d.stats.xpRows[XpFixes], &bad = d.stats.xpBad[XpFixes];
    size_t estimate = std::min<size_t>(file.text.size() / 40, 1000000);  // a row is 45 to 70 bytes
    d.wpts.reserve(d.wpts.size() + estimate);
    d.keys.reserve(d.keys.size() + estimate);
    XpFixRow r;
    while (DatNextRow(file)) {
        if (!ParseFixRow(file, &r)) {
            bad++;
            continue;
        }
        DbWpt w = NewWpt(r.ident, r.lat, r.lon, WPT_INTERSECTION, CLASS_NAVAID);
        ToScreenText(r.name, w.name, sizeof w.name);
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, r.ident);
        CopyField(w.region, sizeof w.region, r.region);
        CopyField(w.area, sizeof w.area, r.area);
        CopyField(w.state, sizeof w.state, r.region);
        AddKey(d, w.ident, static_cast<uint32_t>(d.wpts.size()));
        d.wpts.push_back(w);
        rows++;
    }
    CloseEarthFile(d, XpFixes, file);
}

void FinishXplaneLocalizers(Database &d)
{
    // Magnetic = true + variation (west positive), at the localizer.
    for (const PendingCourse &p : d.pendingCourses)
        d.ils[p.ils].courseDeg = WrapDeg360(p.trueDeg + VariationIn(d, p.lat, p.lon));
    d.pendingCourses.clear();
    d.pendingCourses.shrink_to_fit();
}

void LoadXplaneAirways(Database &d)
{
    DatFile file;
    if (!OpenEarthFile(d, XpAirways, file)) return;
    long &rows = d.stats.xpRows[XpAirways], &bad = d.stats.xpBad[XpAirways];
    std::unordered_map<std::string, uint32_t> nameNumbers;
    std::vector<std::string> names;
    std::vector<AirwaySegment> segments;
    XpAwyRow r;
    std::vector<uint32_t> rowNames;
    while (DatNextRow(file)) {
        int32_t ends[2] = {-1, -1};
        bool good = ParseAwyRow(file, &r) != 0;
        for (int p = 0; good && p < 2; p++) {
            int type = r.type[p] == XpAwyFix ? WPT_INTERSECTION : r.type[p] == XpAwyNdb ? WPT_NDB : WPT_VOR;
            ends[p] = FindXplanePoint(d, r.ident[p], type, r.region[p], "");
            good = ends[p] >= 0;
        }
        // The names, split at '-' ("V27-V4": the segment is on both).
        rowNames.clear();
        for (size_t start = 0; good && start <= r.names.size();) {
            size_t end = r.names.find('-', start);
            if (end == std::string_view::npos) end = r.names.size();
            char name[16];
            if (end > start) {
                good = ToIdent(r.names.substr(start, end - start), name, sizeof name) != 0;
                if (good) {
                    auto it = nameNumbers.emplace(name, static_cast<uint32_t>(names.size())).first;
                    if (it->second == names.size()) names.push_back(name);
                    rowNames.push_back(it->second);
                }
            }
            start = end + 1;
        }
        if (!good || rowNames.empty() || ends[0] == ends[1]) {
            bad++;  // unreadable, or a point the fixes and navaids do not have
            continue;
        }
        uint8_t direction = r.direction == 'F'   ? AirwayForwardOnly
                            : r.direction == 'B' ? AirwayBackwardOnly
                                                 : AirwayBothWays;
        for (uint32_t name : rowNames)
            segments.push_back(
                {name, static_cast<uint32_t>(ends[0]), static_cast<uint32_t>(ends[1]), direction});
        rows++;
    }
    CloseEarthFile(d, XpAirways, file);
    std::vector<AirwayPiece> pieces;
    ChainAirways(std::move(segments), &pieces);
    d.airways.reserve(d.airways.size() + pieces.size());
    for (const AirwayPiece &piece : pieces) {
        DbAirway airway;
        CopyField(airway.name, sizeof airway.name, names[piece.name]);
        airway.points.reserve(piece.points.size());
        for (uint32_t index : piece.points) {
            const DbWpt &w = d.wpts[index];
            DbProcPoint point;
            memset(&point, 0, sizeof point);
            CopyField(point.ident, sizeof point.ident, w.ident);
            point.lat = w.lat;
            point.lon = w.lon;
            point.waypoint = static_cast<int32_t>(index);
            airway.points.push_back(point);
        }
        for (uint8_t direction : piece.legDirection) {
            if (direction != AirwayBothWays) {
                airway.legDirection = piece.legDirection;
                break;
            }
        }
        d.airways.push_back(std::move(airway));
    }
}

void ReportXplaneCycles(const Database &d)
{
    const std::string *cycles = d.xplane.cycles;
    std::string first;
    for (int which = 0; which < XpFileCount; which++) {
        if (cycles[which].empty()) continue;
        if (first.empty()) first = cycles[which];
        if (cycles[which] == first) continue;
        fprintf(stderr, "ZELK: %s/xplane: the files are of different data cycles (%s %s, %s %s, %s %s)\n",
                d.dir.c_str(), XpFileNames[0], cycles[0].empty() ? "-" : cycles[0].c_str(), XpFileNames[1],
                cycles[1].empty() ? "-" : cycles[1].c_str(), XpFileNames[2],
                cycles[2].empty() ? "-" : cycles[2].c_str());
        return;
    }
}

const AirportProcedures &XplaneProcedures(Database &d, const char *airport)
{
    static const AirportProcedures none;
    if (!IsFileIdent(airport)) return none;
    auto it = d.cifp.find(airport);
    if (it != d.cifp.end()) return *it->second;
    std::unique_ptr<AirportProcedures> parts(new AirportProcedures());
    for (const std::string &dir : d.xplane.cifpDirs) {
        std::string path = dir + "/" + airport + ".dat", text;
        int missing = 0;
        if (!ReadWholeFile(path, &text, &missing)) {
            if (!missing) fprintf(stderr, "ZELK: %s: cannot be read; ignored\n", path.c_str());
            continue;
        }
        CifpFile file;
        ParseCifp(text, &file);
        int32_t airportIndex = FindAirportIn(d, airport);
        long unresolved = 0;
        BuildCifpProcedures(
            file, airport,
            [&](const CifpLeg &leg, DbProcPoint *point) {
                return FindLegFix(d, airport, airportIndex, leg, point);
            },
            parts.get(), &unresolved);
        if (file.bad > 0) fprintf(stderr, "ZELK: %s: %ld bad rows skipped\n", path.c_str(), file.bad);
        if (unresolved > 0)
            fprintf(stderr,
                    "ZELK: %s: %ld legs name a fix the fixes and navaids do not have; they give no point\n",
                    path.c_str(), unresolved);
        break;
    }
    const AirportProcedures &result = *parts;
    d.cifp.emplace(airport, std::move(parts));
    return result;
}

}  // namespace loader
}  // namespace zelk
