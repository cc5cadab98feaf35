// database_xplane.cpp - X-Plane's navaids, fixes and procedures in the database's tables.
//
// earth_nav.dat gives the navaids (NDB, VOR, en-route DME and TACAN) and the localizers (ILS
// table), earth_fix.dat the fixes, each in place of its CSV table; CIFP/<ICAO>.dat an
// airport's procedures, read when the airport's procedures are first asked for. The files are
// found and read through database_xplane_folder.h (each also as NAME.gz, and under
// FlightGear's names fix.dat and nav.dat); apt.dat and earth_awy.dat have readers of their
// own (database_apt.cpp, database_xplane_airways.cpp).
#include "zelk/database_xplane.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "zelk/database_file.h"
#include "zelk/database_tables.h"
#include "zelk/database_xplane_folder.h"
#include "zelk/text.h"
#include "zelk/xplane_cifp.h"
#include "zelk/xplane_dat.h"
#include "zelk/xplane_layout.h"
#include "zelk/xplane_rows.h"

namespace zelk {
namespace loader {

namespace {

// The versions each file is read in (0-terminated).
const int FixVersions[] = {1200, 1101, 600, 0};
const int NavVersions[] = {1200, 1150, 1100, 850, 810, 740, 0};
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
    d.idents.ForEach(leg.fix, [&](const Key &key) {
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

bool LoadXplaneNavaids(Database &d)
{
    return ReadXplaneFile(d, XpNavaids, NavVersions, [&](DatFile &file, long *rows, long *bad) {
        std::vector<DbWpt> pending;  // DMEs and TACANs, kept only when no navaid of theirs is there
        ReserveWaypoints(d, EstimateRows(file));
        XpNavRow r;
        while (DatNextRow(file)) {
            int result = ParseNavRow(file, &r);
            if (result == XpNavOther) continue;
            bool localizer = r.code == XpIls || r.code == XpLocalizer;
            // A localizer's column 7 is its true bearing, from version 1150 on with the magnetic
            // course in whole degrees: magnetic x 360 + true.
            if (result == XpNavBad || (localizer && (r.value < 0 || r.value >= 361.0 * 360))) {
                ++*bad;
                continue;
            }
            ++*rows;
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
                d.idents.Add(w.ident, static_cast<uint32_t>(d.wpts.size()), w);
                d.wpts.push_back(w);
            }
        }
        if (!file.failed && *bad <= *rows) AddPendingDmes(d, pending, true);
    });
}

bool LoadXplaneFixes(Database &d)
{
    return ReadXplaneFile(d, XpFixes, FixVersions, [&](DatFile &file, long *rows, long *bad) {
        XpFixRow r;
        ReserveWaypoints(d, EstimateRows(file));
        while (DatNextRow(file)) {
            if (!ParseFixRow(file, &r)) {
                ++*bad;
                continue;
            }
            d.wpts.push_back(NewWpt(r.ident, r.lat, r.lon, WPT_INTERSECTION, CLASS_NAVAID));
            DbWpt &w = d.wpts.back();  // filled in place: a fix file is most of the table
            ToScreenText(r.name, w.name, sizeof w.name);
            if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, r.ident);
            CopyField(w.region, sizeof w.region, r.region);
            CopyField(w.area, sizeof w.area, r.area);
            CopyField(w.state, sizeof w.state, r.region);
            d.idents.Add(w.ident, static_cast<uint32_t>(d.wpts.size() - 1), w);
            ++*rows;
        }
    });
}

void FinishXplaneLocalizers(Database &d)
{
    // Magnetic = true + variation (west positive), at the localizer.
    for (const PendingCourse &p : d.pendingCourses)
        d.ils[p.ils].courseDeg = WrapDeg360(p.trueDeg + d.variation.At(p.lat, p.lon));
    d.pendingCourses.clear();
    d.pendingCourses.shrink_to_fit();
}

const AirportProcedures &XplaneProcedures(Database &d, const char *airport)
{
    static const AirportProcedures none;
    if (!IsFileIdent(airport)) return none;
    auto it = d.cifp.find(airport);
    if (it != d.cifp.end()) return *it->second;
    std::unique_ptr<AirportProcedures> parts(new AirportProcedures());
    // The file is named by the airport's identifier or, where that is not its ICAO code, by the
    // ICAO code; its terminal fixes carry the name of the file.
    int32_t airportIndex = FindAirportIn(d, airport);
    std::vector<std::string> names(1, airport);
    if (airportIndex >= 0) {
        const char *icao = d.wpts[static_cast<size_t>(airportIndex)].icaoCode;
        if (IsFileIdent(icao) && strcmp(icao, airport) != 0) names.push_back(icao);
    }
    bool found = false;
    for (size_t k = 0; k < d.xplane.cifpDirs.size() && !found; k++) {
        for (const std::string &name : names) {
            std::string path = d.xplane.cifpDirs[k] + "/" + name + ".dat", text, opened, problem;
            int result = ReadDatabaseFile(path, &text, &opened, &problem);
            if (result == OpenMissing) continue;
            found = true;
            if (result == OpenFailed) {
                fprintf(stderr, "ZELK: %s: %s; its procedures are not read\n", ShownPath(opened).c_str(),
                        problem.c_str());
                break;
            }
            CifpFile file;
            ParseCifp(text, &file);
            std::string().swap(text);
            long unresolved = 0;
            const char *area = name.c_str();
            BuildCifpProcedures(
                file, airport,
                [&](const CifpLeg &leg, DbProcPoint *point) {
                    return FindLegFix(d, area, airportIndex, leg, point);
                },
                parts.get(), &unresolved);
            std::string shown = ShownPath(opened);
            if (file.bad > 0) fprintf(stderr, "ZELK: %s: %ld bad rows skipped\n", shown.c_str(), file.bad);
            if (unresolved > 0)
                fprintf(
                    stderr,
                    "ZELK: %s: %ld legs name a fix the fixes and navaids do not have; they give no point\n",
                    shown.c_str(), unresolved);
            break;
        }
    }
    const AirportProcedures &result = *parts;
    d.cifp.emplace(airport, std::move(parts));
    return result;
}

}  // namespace loader
}  // namespace zelk
