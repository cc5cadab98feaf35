// route_fms.cpp - the reader of .fms flight plans, versions 1100 and 3 (docs/routes.md).
//
// Line 1 is a single letter (I or A), line 2 "<version> Version" in any case; then, in
// version 1100, header lines (ADEP, DEP, DEPRWY, SID, SIDTRANS, ADES, DES, DESRWY, STAR,
// STARTRANS, APP, APPTRANS; others such as CYCLE and NUMENR are not needed, unknown ones
// are ignored, the order is not relied on) and waypoint rows "<type> <ident> <via> <altitude>
// <lat> <lon>"; in version 3 two lines of single numbers and rows without the via column.
// Either kind of row is told from the other by whether its third field is a number, so a
// file of one version with the other's rows still reads. Type 0 rows (padding) are skipped,
// type 28 and unknown types are pilot's points; extra fields are ignored; the rows are
// trusted over NUMENR. The altitude of an airport row is its elevation, not a constraint.
#include "zelk/route_fms.h"

#include <math.h>

#include <string>
#include <vector>

#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace {

// A runway as the header writes it ("RW16L" or "16L") without its prefix.
std::string Runway(const std::string &text)
{
    return text.size() > 2 && text.compare(0, 2, "RW") == 0 ? text.substr(2) : text;
}

int KindOfType(long type)
{
    switch (type) {
    case 1: return DraftAirport;
    case 2: return DraftNdb;
    case 3: return DraftVor;
    case 11: return DraftFix;
    default: return DraftUser;  // 28 and codes not meant for plans
    }
}

// One waypoint row into `point`; 0 when it is no row (too few fields, numbers that do not
// read, a position off the globe). *padding = a type 0 row.
int ReadRow(const std::vector<std::string> &f, const DraftProcedures &named, DraftPoint *point, bool *padding)
{
    double type, number, lat, lon;
    int32_t altitude;
    if (f.size() < 5 || !ReadRouteNumber(f[0], &type) || type != floor(type) || type < 0 || type > 999)
        return 0;
    bool withVia = !ReadRouteNumber(f[2], &number);
    size_t at = withVia ? 3 : 2;
    if (f.size() < at + 3 || !ReadAltitudeFeet(f[at], &altitude) || !ReadRouteNumber(f[at + 1], &lat) ||
        !ReadRouteNumber(f[at + 2], &lon) || fabs(lat) > 90 || fabs(lon) > 180)
        return 0;
    *padding = type == 0;
    point->ident = UpperCase(f[1]);
    point->kind = KindOfType((long)type);
    point->placed = true;
    point->lat = LatFromDeg(lat);
    point->lon = LonFromDeg(lon);
    point->altitudeFt = altitude;
    std::string via = withVia ? UpperCase(f[2]) : std::string();
    if (via == "ADEP" || via == "ADES" || via == "DRCT" || via == "DCT" || via == named.sid ||
        via == named.star || via == named.approach)
        via.clear();  // direct; a procedure's name in the via column counts as direct too
    point->airway = via;
    return 1;
}

// A departure or destination named in the header that the rows do not begin (or end) with:
// looked up by its identifier beside the first (last) row; ADEP and ADES name airports.
DraftPoint HeaderPoint(const std::string &ident, bool airport)
{
    DraftPoint point;
    point.ident = ident;
    point.kind = airport ? DraftAirport : DraftAny;
    return point;
}

}  // namespace

int ReadFmsRoute(const std::string &text, RouteDraft *draft)
{
    std::vector<std::vector<std::string>> lines;
    for (const std::string &line : SplitLines(text)) {
        std::vector<std::string> words = SplitWords(line);
        if (!words.empty()) lines.push_back(words);
    }
    double version;
    if (lines.size() < 2 || lines[0].size() != 1 ||
        (UpperCase(lines[0][0]) != "I" && UpperCase(lines[0][0]) != "A") || lines[1].size() != 2 ||
        UpperCase(lines[1][1]) != "VERSION" || !ReadRouteNumber(lines[1][0], &version))
        return 0;

    *draft = RouteDraft{};
    DraftProcedures &named = draft->procedures;
    std::string departure, destination;  // ADEP or DEP, ADES or DES
    bool departureAirport = false, destinationAirport = false;
    for (size_t i = 2; i < lines.size(); i++) {  // the header first: the rows need its names
        const std::vector<std::string> &w = lines[i];
        if (w.size() != 2) continue;
        std::string key = UpperCase(w[0]), value = UpperCase(w[1]);
        if (key == "ADEP" || key == "DEP") {
            departure = value;
            departureAirport = key == "ADEP";
        } else if (key == "ADES" || key == "DES") {
            destination = value;
            destinationAirport = key == "ADES";
        } else if (key == "DEPRWY")
            named.depRunway = Runway(value);
        else if (key == "SID")
            named.sid = value;
        else if (key == "SIDTRANS")
            named.sidTransition = value;
        else if (key == "DESRWY")
            named.arrRunway = Runway(value);
        else if (key == "STAR")
            named.star = value;
        else if (key == "STARTRANS")
            named.starTransition = value;
        else if (key == "APP")
            named.approach = value;
        else if (key == "APPTRANS")
            named.approachTransition = value;
    }
    for (size_t i = 2; i < lines.size(); i++) {
        const std::vector<std::string> &w = lines[i];
        double number;
        if (!ReadRouteNumber(w[0], &number)) continue;  // a header line
        if (w.size() == 1) continue;                    // version 3's two numbers
        DraftPoint point;
        bool padding = false;
        if (!ReadRow(w, named, &point, &padding)) return 0;
        if (!padding) draft->points.push_back(point);
    }
    if (draft->points.empty()) return 0;
    if (!departure.empty() && draft->points.front().ident != departure)
        draft->points.insert(draft->points.begin(), HeaderPoint(departure, departureAirport));
    if (!destination.empty() && draft->points.back().ident != destination)
        draft->points.push_back(HeaderPoint(destination, destinationAirport));
    return 1;
}

}  // namespace zelk
