// database_apt.cpp - X-Plane's apt.dat (versions 850 to 1200) in the database's tables.
//
// An airport is a header row (1 land airport, 16 seaplane base, 17 heliport) and the rows
// after it up to the next header. Read are the header (elevation, tower, identifier, name),
// the land and water runways (100, 101: both ends, the length from the end points, the true
// headings, the surface), the helipads (102, for the airport's position only), the viewpoint
// (14, likewise), the radio frequencies (50-56 in 10 kHz, 1050-1056 in kHz) and the metadata
// (1302: icao_code, region_code, city, datum_lat, datum_lon). Every other row (taxiways,
// pavement, lights, signs, ground routes: most of the file) is passed over by its row code,
// unsplit. The airport's position is its datum (1302), else the middle of its runways and
// helipads, else its viewpoint; its class is judged from its runways (docs/navdb.md):
//   large   a paved runway of 10,000 ft or more and a control tower
//   medium  a paved runway of 5,000 ft or more
//   small   any other runway
//   Class 3 seaplane bases, heliports, airports without runways
// Airports marked closed ("[X]" before the name) are left out. apt.dat replaces airports.csv,
// runways.csv and airport-frequencies.csv.
#include "zelk/database_apt.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "zelk/database_tables.h"
#include "zelk/database_xplane_folder.h"
#include "zelk/text.h"
#include "zelk/xplane_dat.h"

namespace zelk {
namespace loader {

namespace {

const int AptVersions[] = {1200, 1130, 1100, 1050, 1000, 850, 0};
const double FeetPerNm = 6076.12;
const double LargeRunwayFt = 10000, MediumRunwayFt = 5000;

enum AptRow {
    AptLandAirport = 1,
    AptViewpoint = 14,
    AptSeaplaneBase = 16,
    AptHeliport = 17,
    AptLandRunway = 100,
    AptWaterRunway = 101,
    AptHelipad = 102,
    AptMetadata = 1302,
};

// The row code a line starts with (its first word, digits only); -1 for anything else.
int RowCode(std::string_view line)
{
    int code = 0;
    size_t i = 0;
    for (; i < line.size() && i < 5 && line[i] >= '0' && line[i] <= '9'; i++)
        code = code * 10 + (line[i] - '0');
    if (i == 0 || (i < line.size() && line[i] != ' ' && line[i] != '\t')) return -1;
    return code;
}

bool IsFrequencyRow(int code)
{
    return (code >= 50 && code <= 56) || (code >= 1050 && code <= 1056);
}

bool IsReadRow(int code)
{
    return code == AptLandAirport || code == AptSeaplaneBase || code == AptHeliport ||
           code == AptLandRunway || code == AptWaterRunway || code == AptHelipad || code == AptViewpoint ||
           code == AptMetadata || IsFrequencyRow(code);
}

// The runway surface letter of an apt.dat surface code.
char SurfaceOfCode(long code)
{
    if (code == 1 || (code >= 20 && code <= 38)) return 'A';
    if (code == 2 || (code >= 50 && code <= 57)) return 'C';
    switch (code) {
    case 3: return 'G';
    case 4:
    case 12: return 'D';
    case 5: return 'S';
    case 13: return 'W';
    default: return 'U';
    }
}

// The airport being read: its record, its runway ends, and what places it.
struct AptAirport {
    bool open = false;  // a header was read and the airport is kept
    int kind = 0;       // its header's row code
    bool tower = false;
    DbWpt wpt;
    char icao[12];  // 1302 icao_code; "" = none
    std::vector<DbRunway> runways;
    double longestPavedFt = 0;
    bool hasDatum = false, hasLat = false, hasLon = false;
    double datumLat = 0, datumLon = 0;                      // degrees
    double minLat = 0, maxLat = 0, minLon = 0, maxLon = 0;  // runways and helipads, radians
    bool hasExtent = false;
    bool hasView = false;
    double viewLat = 0, viewLon = 0;
};

void Extend(AptAirport &a, double lat, double lon)
{
    if (!a.hasExtent) {
        a.minLat = a.maxLat = lat;
        a.minLon = a.maxLon = lon;
        a.hasExtent = true;
        return;
    }
    a.minLat = std::min(a.minLat, lat);
    a.maxLat = std::max(a.maxLat, lat);
    a.minLon = std::min(a.minLon, lon);
    a.maxLon = std::max(a.maxLon, lon);
}

class AptReader {
  public:
    AptReader(Database &d, DatFile &file, long *rows, long *bad)
        : d_(d), file_(file), rows_(*rows), bad_(*bad)
    {
    }

    void Read()
    {
        while (DatNextLine(file_)) {
            int code = RowCode(file_.row);
            if (!IsReadRow(code)) continue;  // taxiways, lights, signs, ...: passed over unsplit
            SplitDatRow(file_);
            bool header = code == AptLandAirport || code == AptSeaplaneBase || code == AptHeliport;
            if (header) {
                Finish();
                Begin(code);
                continue;
            }
            if (!airport_.open) continue;  // a row of an airport left out (closed or bad header)
            bool good = code == AptLandRunway    ? LandRunway()
                        : code == AptWaterRunway ? WaterRunway()
                        : code == AptHelipad     ? Place(2)
                        : code == AptViewpoint   ? View()
                        : code == AptMetadata    ? Metadata()
                                                 : Frequency(code);
            if (good)
                rows_++;
            else
                bad_++;
        }
        Finish();
    }

  private:
    void Begin(int code)
    {
        const std::vector<std::string_view> &f = file_.fields;
        airport_ = AptAirport();
        long elevation;
        char ident[12];
        if (f.size() < 5 || !ParseInt(f[1], &elevation) || !ToIdent(f[4], ident, sizeof ident)) {
            bad_++;
            return;
        }
        std::string_view name = DatRest(file_, 5);
        if (name.substr(0, 3) == "[X]") return;  // closed: left out, not bad
        // "[H] ", "[S] ", "[G] " and the like before a name tell the kind: not shown.
        if (name.size() >= 3 && name[0] == '[' && name[2] == ']') name = Trim(name.substr(3));
        rows_++;
        airport_.open = true;
        airport_.kind = code;
        airport_.tower = f[2] == "1";
        airport_.wpt = NewWpt(ident, 0, 0, WPT_AIRPORT, CLASS_OTHER_AIRPORT);
        airport_.wpt.elevationFt = static_cast<int32_t>(elevation);
        ToScreenText(name, airport_.wpt.name, sizeof airport_.wpt.name);
        airport_.icao[0] = '\0';
    }

    // One runway end: designator, position; false when it does not read.
    bool End(size_t at, DbRunway *end, double *lat, double *lon)
    {
        const std::vector<std::string_view> &f = file_.fields;
        memset(end, 0, sizeof *end);
        char designator[8];
        if (!ToIdent(f[at], designator, sizeof designator) || !ReadPosition(f[at + 1], f[at + 2], lat, lon))
            return false;
        CopyField(end->designator, sizeof end->designator, designator);
        return true;
    }

    bool AddRunway(size_t first, size_t second, char surface)
    {
        DbRunway ends[2];
        double lat[2], lon[2];
        if (!End(first, &ends[0], &lat[0], &lon[0]) || !End(second, &ends[1], &lat[1], &lon[1])) return false;
        double nm = DistanceNm(lat[0], lon[0], lat[1], lon[1]);
        for (int e = 0; e < 2; e++) {
            ends[e].surface = surface;
            ends[e].lengthFt = static_cast<int32_t>(floor(nm * FeetPerNm + 0.5));
            ends[e].trueHeading = nm > 0.01 ? CourseDeg(lat[e], lon[e], lat[1 - e], lon[1 - e]) : NAN;
            airport_.runways.push_back(ends[e]);
            Extend(airport_, lat[e], lon[e]);
        }
        if ((surface == 'A' || surface == 'C') && nm * FeetPerNm > airport_.longestPavedFt)
            airport_.longestPavedFt = nm * FeetPerNm;
        return true;
    }

    // 100 width surface shoulder smoothness lights lights signs, then per end: designator lat
    // lon displaced blast markings approach-lights tdz reil.
    bool LandRunway()
    {
        long surface;
        if (file_.fields.size() < 20 || !ParseInt(file_.fields[2], &surface)) return false;
        return AddRunway(8, 17, SurfaceOfCode(surface));
    }

    // 101 width buoys, then per end: designator lat lon.
    bool WaterRunway()
    {
        if (file_.fields.size() < 9) return false;
        return AddRunway(3, 6, 'W');
    }

    // A helipad (102 designator lat lon ...): a place of the airport.
    bool Place(size_t designator)
    {
        double lat, lon;
        if (file_.fields.size() < designator + 2 ||
            !ReadPosition(file_.fields[designator], file_.fields[designator + 1], &lat, &lon))
            return false;
        Extend(airport_, lat, lon);
        return true;
    }

    bool View()
    {
        if (file_.fields.size() < 3 ||
            !ReadPosition(file_.fields[1], file_.fields[2], &airport_.viewLat, &airport_.viewLon))
            return false;
        airport_.hasView = true;
        return true;
    }

    bool Metadata()
    {
        const std::vector<std::string_view> &f = file_.fields;
        if (f.size() < 2) return false;
        std::string_view key = f[1], value = DatRest(file_, 2);
        DbWpt &w = airport_.wpt;
        double degrees;
        if (key == "icao_code") {
            if (!value.empty() && !ToIdent(value, airport_.icao, sizeof airport_.icao)) return false;
        } else if (key == "region_code") {
            char text[16];
            ToScreenText(value, text, sizeof text);
            CopyField(w.state, sizeof w.state, text);
        } else if (key == "city") {
            if (w.name[0] == '\0') ToScreenText(value, w.name, sizeof w.name);
        } else if (key == "datum_lat" || key == "datum_lon") {
            if (value.empty()) return true;
            bool lat = key == "datum_lat";
            if (!ParseDouble(value, &degrees) || fabs(degrees) > (lat ? 90 : 180)) return false;
            (lat ? airport_.datumLat : airport_.datumLon) = degrees;
            (lat ? airport_.hasLat : airport_.hasLon) = true;
        }
        return true;
    }

    bool Frequency(int code)
    {
        const std::vector<std::string_view> &f = file_.fields;
        double value;
        if (f.size() < 2 || !ParseDouble(f[1], &value)) return false;
        // 10 kHz units, from version 1130 also kHz (8.33 kHz spacing).
        double mhz = code >= 1050 ? value / 1000 : value / 100;
        if (mhz <= 0 || mhz > 1000) return false;
        bool atis = code == 50 || code == 1050;
        if (atis && airport_.wpt.frequency == 0) airport_.wpt.frequency = TenthsKhz(mhz, 10000);
        return true;
    }

    void Finish()
    {
        if (!airport_.open) return;
        AptAirport &a = airport_;
        DbWpt &w = a.wpt;
        a.open = false;
        if (a.hasLat && a.hasLon)
            w.lat = LatFromDeg(a.datumLat), w.lon = LonFromDeg(a.datumLon);
        else if (a.hasExtent)
            w.lat = (a.minLat + a.maxLat) / 2, w.lon = (a.minLon + a.maxLon) / 2;
        else if (a.hasView)
            w.lat = a.viewLat, w.lon = a.viewLon;
        else {
            bad_++;  // nothing places it
            return;
        }
        w.cosLat = detmath::Cos(w.lat);
        if (a.kind == AptLandAirport && !a.runways.empty()) {
            w.wclass = a.longestPavedFt >= LargeRunwayFt && a.tower ? CLASS_LARGE_AIRPORT
                       : a.longestPavedFt >= MediumRunwayFt         ? CLASS_MEDIUM_AIRPORT
                                                                    : CLASS_SMALL_AIRPORT;
        }
        if (w.name[0] == '\0') CopyField(w.name, sizeof w.name, w.ident);
        uint32_t index = static_cast<uint32_t>(d_.wpts.size());
        d_.idents.Add(w.ident, index, w);
        if (a.icao[0] != '\0' && strcmp(a.icao, w.ident) != 0) {
            CopyField(w.icaoCode, sizeof w.icaoCode, a.icao);
            d_.idents.Add(a.icao, index, w, true);
        }
        w.firstRunway = static_cast<uint32_t>(d_.runways.size());
        w.runwayCount = static_cast<uint32_t>(a.runways.size());
        d_.runways.insert(d_.runways.end(), a.runways.begin(), a.runways.end());
        d_.wpts.push_back(w);
    }

    Database &d_;
    DatFile &file_;
    long &rows_, &bad_;
    AptAirport airport_;
};

}  // namespace

bool LoadXplaneAirports(Database &d)
{
    return ReadXplaneFile(d, XpAirports, AptVersions, [&](DatFile &file, long *rows, long *bad) {
        AptReader(d, file, rows, bad).Read();
    });
}

}  // namespace loader
}  // namespace zelk
