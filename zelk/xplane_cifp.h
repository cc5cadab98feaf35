// xplane_cifp.h - one airport's X-Plane procedure file (CIFP/<ICAO>.dat) as procedure parts.
//
// Each line is "ROW:f1,f2,...;". A SID, STAR or APPCH row is one leg of a procedure (38
// fields, padding significant inside a field), a RWY row a runway threshold; other rows (PRDAT,
// ...) are skipped. ParseCifp reads the legs; BuildCifpProcedures groups them by procedure,
// route type and transition, sorts each group by sequence number and makes each group one
// DbProcedure part (database_records.h):
//   SID   runway transitions, common routes, en-route transitions (in that order)
//   STAR  en-route transitions, common routes, runway transitions
//   APPCH approach transitions, the final approach (its runway from the approach ident, I16L)
// A runway transition or common route is a part with transition "" serving the runway of its
// transition field: RW16L that runway, RW16B every runway 16 (16L, 16C, 16R) that has no
// part of its own in the segment, ALL or blank every runway that has none. A named transition
// serves ALL. Legs that end at a fix (IF TF CF DF RF AF) give that fix with its altitude
// constraint; legs from a fix (FA FC FD FM PI and the holds) give their fix when it is not the
// point before; legs that end at an altitude, a distance, an intercept, a radial or in vectors
// give none. A final approach ends at its final approach fix (the leg coded F in position 4
// of the description), as the library's approaches end at theirs; without one, before its
// missed approach.
#ifndef ZELK_XPLANE_CIFP_H
#define ZELK_XPLANE_CIFP_H

#include <stdint.h>

#include <functional>
#include <string_view>
#include <vector>

#include "zelk/database_records.h"

namespace zelk {

const int32_t CifpNoAltitude = INT32_MIN;

struct CifpLeg {
    int kind;                      // ProcKind
    double sequence;               // field 1
    char routeType;                // field 2
    char procedure[8];             // field 3 (I16L, TAXOE1)
    char transition[8];            // field 4, trimmed; "" = blank
    char fix[8];                   // field 5; "" = a leg without a fix
    char region[3];                // field 6
    char section, subsection;      // fields 7, 8; ' ' = blank
    char description[5];           // field 9: its four positions, blanks kept
    char pathTerminator[3];        // field 12 (TF, CA, ...)
    char altitudeCode;             // field 23; ' ' = blank
    int32_t altitude1, altitude2;  // fields 24, 25, feet (FL120 = 12000); CifpNoAltitude = blank
    long line;                     // line number in the file, for a stable order
};

struct CifpRunway {
    char designator[8];  // "16L" (RW16L)
    double lat, lon;     // the threshold, radians + North, + West
};

struct CifpFile {
    std::vector<CifpLeg> legs;
    std::vector<CifpRunway> runways;
    long rows = 0;  // legs and runways read
    long bad = 0;   // lines of a known row code that do not read
};

// Reads the lines of one file into `file` (lines end in LF, CR LF or CR; blank ones skipped).
void ParseCifp(std::string_view text, CifpFile *file);

// Where the fix of a leg is: 1 with point->lat, lon and waypoint set (the ident is set by the
// caller), 0 when the database has no such fix.
typedef std::function<int(const CifpLeg &leg, DbProcPoint *point)> CifpFixFinder;

// The procedure parts of the file for `airport`, procedures in the order the file first names
// them, each procedure's parts in the order above. Runway fixes (section P, subsection G) are
// the file's RWY thresholds; the other fixes come from `find`. *unresolved counts the legs
// whose fix was not found (they give no point).
void BuildCifpProcedures(const CifpFile &file, const char *airport, const CifpFixFinder &find,
                         std::vector<DbProcedure> *out, long *unresolved);

}  // namespace zelk

#endif
