// route_pln_xml.cpp - the reader of the newer .PLN flight plans: XML, read with pugixml
// (docs/routes.md).
//
// The root SimBase.Document holds FlightPlan.FlightPlan; its ATCWaypoint elements are the
// route, in document order: the identifier from ICAO/ICAOIdent (else the id attribute), the
// kind from ATCWaypointType (Airport, VOR, NDB, Intersection, User, any case), the position
// from WorldPosition ("N47° 26' 56.40\",W122° 18' 33.84\",+000433.00", or decimal degrees)
// when there is one, the airway flown into it from ATCAirway. Procedures come from the
// points' DepartureFP, ArrivalFP and ApproachTypeFP with their runway tags, or from the
// DepartureDetails, ArrivalDetails and ApproachDetails containers; a departure or destination
// airport (DepartureID, DestinationID) that the waypoints do not begin or end with is added
// at DepartureLLA / DestinationLLA, or looked up by its identifier. Unknown elements and
// comments are passed over.
//
// A build without pugixml (ZELK_XML_PLANS not defined) reads no XML plan: ReadXmlPlnRoute
// refuses every file there. Both the Linux and the Win32 build have it (zelk/CMakeLists.txt).
#include "zelk/route_pln_xml.h"

#if defined(ZELK_XML_PLANS)

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "zelk/database_records.h"
#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace {

std::string Text(const pugi::xml_node &node, const char *child)
{
    return std::string(Trim(node.child(child).text().get()));
}

// A position string split at its commas: "N47° 26' 56.40\",W122° 18' 33.84\",+000433.00"
// (the altitude part optional) or decimal degrees "47.449,-122.3094,433". 1 with the place
// in radians.
int ReadPlace(const std::vector<std::string> &parts, double *lat, double *lon)
{
    if (parts.size() < 2 || parts.size() > 3) return 0;
    double north, east;
    if (!(ReadHemisphereAngle(parts[0], 'N', 'S', 90, &north) &&
          ReadHemisphereAngle(parts[1], 'E', 'W', 180, &east)) &&
        !(ReadRouteNumber(parts[0], &north) && ReadRouteNumber(parts[1], &east) && fabs(north) <= 90 &&
          fabs(east) <= 180))
        return 0;
    *lat = LatFromDeg(north);
    *lon = LonFromDeg(east);
    return 1;
}

int KindOfType(const std::string &type, bool placed)
{
    std::string upper = UpperCase(type);
    if (upper == "AIRPORT") return DraftAirport;
    if (upper == "VOR") return DraftVor;
    if (upper == "NDB") return DraftNdb;
    if (upper == "INTERSECTION") return DraftFix;
    if (upper == "USER") return DraftUser;
    return placed ? DraftUser : DraftAny;
}

// "16" and "LEFT" as "16L"; compass words of water runways and helipads as "N", "SW", ...
std::string Runway(const pugi::xml_node &node)
{
    std::string number = UpperCase(Text(node, "RunwayNumberFP")),
                designator = UpperCase(Text(node, "RunwayDesignatorFP"));
    if (number.empty()) return std::string();
    static const char *const Compass[][2] = {{"NORTH", "N"},      {"SOUTH", "S"},      {"EAST", "E"},
                                             {"WEST", "W"},       {"NORTHEAST", "NE"}, {"NORTHWEST", "NW"},
                                             {"SOUTHEAST", "SE"}, {"SOUTHWEST", "SW"}};
    for (const auto &word : Compass)
        if (number == word[0]) return word[1];
    if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') number = "0" + number;
    if (designator == "LEFT") return number + "L";
    if (designator == "RIGHT") return number + "R";
    if (designator == "CENTER") return number + "C";
    return number;
}

// The approach's name as the database names approaches: the type's letter, the runway and a
// multiple-approach suffix ("ILS", 10R -> "I10R"; "RNAV", 35, Y -> "R35-Y").
std::string ApproachName(const std::string &type, const std::string &runway, const std::string &suffix)
{
    static const char *const Letters[][2] = {
        {"ILS", "I"},    {"LOCALIZER", "L"}, {"LOCALIZER_BACKCOURSE", "B"},
        {"RNAV", "R"},   {"GPS", "P"},       {"VOR", "V"},
        {"VORDME", "D"}, {"NDB", "N"},       {"NDBDME", "Q"},
        {"LDA", "X"},    {"SDF", "U"},       {"TACAN", "T"}};
    std::string upper = UpperCase(type);
    for (const auto &entry : Letters) {
        if (upper == entry[0]) return entry[1] + runway + (suffix.empty() ? "" : "-" + UpperCase(suffix));
    }
    return upper.empty() ? std::string() : upper + runway;
}

// The place of a whole position string (DepartureLLA, DestinationLLA: its altitude is not read).
int ReadPosition(const std::string &text, double *lat, double *lon)
{
    return ReadPlace(SplitTrimmed(text, ','), lat, lon);
}

// An ATCWaypoint into *out, its WorldPosition split once; 0 when the altitude of the position
// (its third part) does not read or lies beyond what any plan holds, which makes the file
// damaged, as in the other formats. A position without an altitude leaves none.
int ReadWaypoint(const pugi::xml_node &node, size_t number, DraftProcedures *named, DraftPoint *out)
{
    DraftPoint &point = *out;
    std::string ident = Text(node.child("ICAO"), "ICAOIdent");
    if (ident.empty()) ident = std::string(Trim(node.attribute("id").value()));
    point.ident = UpperCase(ident);
    std::vector<std::string> position = SplitTrimmed(Text(node, "WorldPosition"), ',');
    point.placed = ReadPlace(position, &point.lat, &point.lon);
    point.kind = KindOfType(Text(node, "ATCWaypointType"), point.placed);
    point.airway = UpperCase(Text(node, "ATCAirway"));
    std::string sid = UpperCase(Text(node, "DepartureFP")), star = UpperCase(Text(node, "ArrivalFP"));
    std::string approach = Text(node, "ApproachTypeFP");
    if (!sid.empty()) {
        point.procedure = ProcSid;
        named->sid = sid;
        named->sidTransition = point.ident;  // the last point of the SID is its exit
        if (named->depRunway.empty()) named->depRunway = Runway(node);
    } else if (!star.empty()) {
        point.procedure = ProcStar;
        if (named->star.empty()) named->starTransition = point.ident;  // the first is its entry
        named->star = star;
        if (named->arrRunway.empty()) named->arrRunway = Runway(node);
    } else if (!approach.empty()) {
        point.procedure = ProcApproach;
        std::string runway = Runway(node);
        named->approach = ApproachName(approach, runway, Text(node, "SuffixFP"));
        if (named->arrRunway.empty()) named->arrRunway = runway;
    } else if (point.kind == DraftAirport && named->depRunway.empty() && number == 0) {
        named->depRunway = Runway(node);  // a departure airport row may carry its runway
    }
    return position.size() != 3 || position[2].empty() || ReadAltitudeFeet(position[2], &point.altitudeFt);
}

}  // namespace

int ReadXmlPlnRoute(const std::string &text, RouteDraft *draft)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default)) return 0;
    pugi::xml_node plan = document.child("SimBase.Document").child("FlightPlan.FlightPlan");
    if (!plan) return 0;
    *draft = RouteDraft{};
    DraftProcedures &named = draft->procedures;
    for (pugi::xml_node node = plan.first_child(); node; node = node.next_sibling()) {
        const char *name = node.name();
        if (strcmp(name, "ATCWaypoint") == 0) {
            DraftPoint point;
            if (!ReadWaypoint(node, draft->points.size(), &named, &point)) return 0;
            draft->points.push_back(point);
        } else if (strcmp(name, "DepartureDetails") == 0) {
            named.depRunway = Runway(node);
            named.sid = UpperCase(Text(node, "DepartureFP"));
            named.sidTransition = UpperCase(Text(node, "TransitionFP"));
        } else if (strcmp(name, "ArrivalDetails") == 0) {
            named.arrRunway = Runway(node);
            named.star = UpperCase(Text(node, "ArrivalFP"));
            named.starTransition = UpperCase(Text(node, "TransitionFP"));
        } else if (strcmp(name, "ApproachDetails") == 0) {
            std::string runway = Runway(node);
            named.approach = ApproachName(Text(node, "ApproachTypeFP"), runway, Text(node, "SuffixFP"));
            named.approachTransition = UpperCase(Text(node, "TransitionFP"));
            if (named.arrRunway.empty()) named.arrRunway = runway;
        }
    }
    // The airports of the header, where the waypoints do not hold them (the newer planner's
    // plans list only the points between).
    std::string departure = UpperCase(Text(plan, "DepartureID")),
                destination = UpperCase(Text(plan, "DestinationID"));
    if (!departure.empty() && (draft->points.empty() || draft->points.front().ident != departure)) {
        DraftPoint airport;
        airport.ident = departure;
        airport.kind = DraftAirport;
        airport.placed = ReadPosition(Text(plan, "DepartureLLA"), &airport.lat, &airport.lon);
        draft->points.insert(draft->points.begin(), airport);
    }
    if (!destination.empty() && (draft->points.size() < 2 || draft->points.back().ident != destination)) {
        DraftPoint airport;
        airport.ident = destination;
        airport.kind = DraftAirport;
        airport.placed = ReadPosition(Text(plan, "DestinationLLA"), &airport.lat, &airport.lon);
        draft->points.push_back(airport);
    }
    return !draft->points.empty();
}

}  // namespace zelk

#else

namespace zelk {

int ReadXmlPlnRoute(const std::string &, RouteDraft *)
{
    return 0;
}

}  // namespace zelk

#endif
