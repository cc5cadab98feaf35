// route_pln_ini.cpp - the reader of the older .PLN flight plans: INI text with one section
// [flightplan] and key=value lines (docs/routes.md).
//
// Only the waypoint.N keys make the route: in the order of N as a number (gaps and any order
// in the file allowed; of a number given twice the last), each either the long layout
// "region, ident, , name, type, lat, lon, altitude, airway" or the short one "ident, type,
// lat, lon, altitude, airway", told apart by where the single type letter stands (A airport,
// V VOR, N NDB, I intersection, U and others a pilot's point). Positions are "N47* 26.94'"
// style (degrees and decimal minutes, or with seconds, '*' or a real degree sign). Section and
// keys in any case, blanks around '='. The altitude of an airport is its elevation.
#include "zelk/route_pln_ini.h"

#include <math.h>

#include <map>
#include <string>
#include <vector>

#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace {

int KindOfLetter(const std::string &letter)
{
    if (letter == "A") return DraftAirport;
    if (letter == "V") return DraftVor;
    if (letter == "N") return DraftNdb;
    if (letter == "I") return DraftFix;
    return DraftUser;
}

bool IsTypeLetter(const std::string &field)
{
    return field.size() == 1 &&
           ((field[0] >= 'A' && field[0] <= 'Z') || (field[0] >= 'a' && field[0] <= 'z'));
}

// The value of one waypoint.N key; 0 when it is neither layout or its position does not read.
int ReadWaypoint(const std::string &value, DraftPoint *point)
{
    std::vector<std::string> f = SplitTrimmed(value, ',');
    size_t ident, type;  // the fields of the identifier and of the type letter
    if (f.size() >= 7 && IsTypeLetter(f[4])) {
        ident = 1;
        type = 4;
    } else if (f.size() >= 4 && IsTypeLetter(f[1])) {
        ident = 0;
        type = 1;
    } else {
        return 0;
    }
    double lat, lon;
    int32_t altitude = 0;
    if (!ReadHemisphereAngle(f[type + 1], 'N', 'S', 90, &lat) ||
        !ReadHemisphereAngle(f[type + 2], 'E', 'W', 180, &lon))
        return 0;
    if (f.size() > type + 3 && !f[type + 3].empty() && !ReadAltitudeFeet(f[type + 3], &altitude)) return 0;
    point->ident = UpperCase(f[ident]);
    point->kind = KindOfLetter(UpperCase(f[type]));
    point->placed = true;
    point->lat = LatFromDeg(lat);
    point->lon = LonFromDeg(lon);
    point->altitudeFt = altitude;
    point->airway = f.size() > type + 4 ? UpperCase(f[type + 4]) : std::string();
    return 1;
}

// N of a "waypoint.N" key (any case); -1 for another key.
long WaypointNumber(const std::string &key)
{
    const char prefix[] = "WAYPOINT.";
    if (key.size() <= sizeof prefix - 1 || key.compare(0, sizeof prefix - 1, prefix) != 0) return -1;
    long number = 0;
    for (size_t i = sizeof prefix - 1; i < key.size(); i++) {
        if (key[i] < '0' || key[i] > '9' || number > 100000) return -1;
        number = number * 10 + (key[i] - '0');
    }
    return number;
}

}  // namespace

int ReadIniPlnRoute(const std::string &text, RouteDraft *draft)
{
    bool inPlan = false, sawPlan = false;
    std::map<long, std::string> waypoints;  // by number
    for (const std::string &raw : SplitLines(text)) {
        std::string line(Trim(raw));
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inPlan = UpperCase(line) == "[FLIGHTPLAN]";
            sawPlan = sawPlan || inPlan;
            continue;
        }
        size_t equals = line.find('=');
        if (!inPlan || equals == std::string::npos) continue;
        long number = WaypointNumber(UpperCase(Trim(std::string_view(line).substr(0, equals))));
        if (number >= 0) waypoints[number] = line.substr(equals + 1);
    }
    if (!sawPlan) return 0;
    *draft = RouteDraft{};
    for (const auto &entry : waypoints) {
        DraftPoint point;
        if (!ReadWaypoint(entry.second, &point)) return 0;
        draft->points.push_back(point);
    }
    return !draft->points.empty();
}

}  // namespace zelk
