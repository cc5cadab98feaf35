// xplane_rows.h - one data row of earth_fix.dat, earth_nav.dat or earth_awy.dat, parsed.
//
// The rows of docs/navdb.md ("X-Plane data"), as DatFile splits them (xplane_dat.h), by the
// file's version (DatFile.version):
//   fix 1101, 1200: lat lon ident area region [type [name...]]  (1101: type optional; 1200: name)
//   fix 600:        lat lon ident
//   nav 1100-1200:  code lat lon elevation frequency range value ident area region tail...
//   nav 740-850:    code lat lon elevation frequency range value ident tail...
//                   (localizers and the DMEs of an ILS: tail = airport runway kind)
//   awy 1100, 1101: ident1 region1 type1 ident2 region2 type2 direction level base top names
//   awy 640:        ident1 lat1 lon1 ident2 lat2 lon2 level base top names (both ways)
// Positions come out in radians, north and west positive. Identifiers are upper-cased and
// must be letters, digits and '-'; an area "ENRT" comes out as "" (en route). A parser returns
// 0 for a row it cannot read: the loader skips and counts it.
#ifndef ZELK_XPLANE_ROWS_H
#define ZELK_XPLANE_ROWS_H

#include <stdint.h>

#include <string_view>

#include "zelk/xplane_dat.h"

namespace zelk {

struct XpFixRow {
    double lat, lon;
    char ident[12];
    char area[8];  // the airport of a terminal fix; "" = en route
    char region[3];
    std::string_view name;  // the 1200 name column; "" = none
};

// 1 when the row is a fix: at least 5 fields; a sixth (the waypoint type) must be a whole
// number; the rest of the line is the name. Version 600: 3 fields, no region, area or name.
int ParseFixRow(const DatFile &file, XpFixRow *row);

// Row codes of earth_nav.dat.
enum XpNavCode {
    XpNdb = 2,
    XpVor = 3,         // VOR, VOR-DME, VORTAC, TACAN
    XpIls = 4,         // ILS localizer
    XpLocalizer = 5,   // localizer without glideslope (LOC, LDA, SDF)
    XpDmeHidden = 12,  // the DME of a VOR-DME, VORTAC or ILS
    XpDme = 13,        // standalone DME, or the DME of an NDB-DME
};

struct XpNavRow {
    int code;  // XpNavCode
    double lat, lon;
    int32_t elevationFt;
    double frequency;  // as in the file: kHz for an NDB, MHz x 100 for the others
    double value;      // column 7: VOR slaved variation (east +), localizer bearing, ...
    char ident[12];
    char area[8];  // "" = en route
    char region[3];
    char runway[8];         // localizers: "16L"
    std::string_view name;  // NDB, VOR, DME: the rest of the line ("" allowed)
};

enum XpNavResult { XpNavBad = 0, XpNavTaken = 1, XpNavOther = 2 };

// XpNavTaken for a row of the codes above that reads, XpNavOther for a row of another code
// (glideslopes, markers, path points: not used), XpNavBad for a row that does not read.
int ParseNavRow(const DatFile &file, XpNavRow *row);

// Point types of earth_awy.dat.
enum XpAwyPointType { XpAwyNdb = 2, XpAwyVhf = 3, XpAwyFix = 11 };

struct XpAwyRow {
    char ident[2][12];
    char region[2][3];       // "" in version 640
    int type[2];             // XpAwyPointType; 0 in version 640 (any fix or navaid)
    double lat[2], lon[2];   // version 640: the points' positions (radians); else unset
    char direction;          // 'N' both ways, 'F' point 1 to point 2 only, 'B' point 2 to point 1 only
    int level;               // 1 low, 2 high
    int base, top;           // hundreds of feet
    std::string_view names;  // one airway name, or several joined with '-'
};

// 1 when the row is an airway segment of two points with known types (version 640: positions
// on the globe), a direction N, F or B (640: none, N), a level 1 or 2, whole-number base and
// top and at least one name.
int ParseAwyRow(const DatFile &file, XpAwyRow *row);

}  // namespace zelk

#endif
