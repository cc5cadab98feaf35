// xplane_cifp.cpp - ParseCifp and BuildCifpProcedures of xplane_cifp.h.
#include "zelk/xplane_cifp.h"

#include <string.h>

#include <algorithm>
#include <map>
#include <string>

#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {

namespace {

// ---- reading the lines ------------------------------------------------------------------

// Splits `body` at `separator` into `fields` (views into body).
void Split(std::string_view body, char separator, std::vector<std::string_view> *fields)
{
    // Cleared first because ParseCifp passes the same vector for one line after another. Empty
    // fields are kept, so positions hold: "a,,b" gives "a", "", "b", a separator at the end adds a
    // last "", and an empty body gives one "".
    fields->clear();
    size_t start = 0;
    for (;;) {
        size_t end = body.find(separator, start);
        if (end == std::string_view::npos) {
            fields->push_back(body.substr(start));
            return;
        }
        fields->push_back(body.substr(start, end - start));
        start = end + 1;
    }
}

// Field n (1-based) of a row, "" past its end.
std::string_view Field(const std::vector<std::string_view> &fields, size_t n)
{
    // Numbers start at 1 to match the field numbers noted in CifpLeg. A short row reads as blank
    // past its end, so ReadLeg can ask for fields 23 to 25 of a row with 12 fields.
    return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string_view();
}

// An optional identifier field: blank gives "", else letters, digits and '-'.
int ReadOptionalIdent(std::string_view text, char *out, size_t size)
{
    text = Trim(text);
    if (text.empty()) {
        out[0] = '\0';
        return 1;
    }
    return ToIdent(text, out, size);
}

// A one-character code field: blank gives ' '.
int ReadCode(std::string_view text, char *code)
{
    text = Trim(text);
    // The length is tested after trimming, so " B " is the code B while "AB" fails, and with it
    // the row.
    if (text.size() > 1) return 0;
    *code = text.empty() ? ' ' : text[0];
    return 1;
}

// An altitude: blank, feet ("05000", "-0011") or a flight level ("FL180"), -2000 to 100000 ft
// once a flight level is in feet.
int ReadAltitude(std::string_view text, int32_t *feet)
{
    text = Trim(text);
    *feet = CifpNoAltitude;
    if (text.empty()) return 1;
    int scale = 1;
    if (text.size() > 2 && text[0] == 'F' && text[1] == 'L') {
        text.remove_prefix(2);
        scale = 100;
    }
    double value;
    if (!ParseDouble(text, &value) || value * scale < -2000 || value * scale > 100000) return 0;
    *feet = static_cast<int32_t>(value) * scale;
    return 1;
}

// Turns the split fields of a SID, STAR or APPCH row into *leg. On 0 the leg may be partly filled,
// so the caller must drop it.
int ReadLeg(const std::vector<std::string_view> &f, int kind, long line, CifpLeg *leg)
{
    // The zeroes also end the strings: description and pathTerminator are filled character by
    // character below, and their last byte stays '\0' from here.
    memset(leg, 0, sizeof *leg);
    leg->kind = kind;
    leg->line = line;
    std::string_view routeType = Trim(Field(f, 2)), path = Trim(Field(f, 12));
    // Fields 1 to 12 must be there, while 23 to 25 may be missing and then read as blank. The size
    // test can follow the Field calls above because Field accepts a number past the end.
    if (f.size() < 12 || !ParseDouble(Field(f, 1), &leg->sequence) || routeType.size() != 1 ||
        !ToIdent(Field(f, 3), leg->procedure, sizeof leg->procedure) ||
        !ReadOptionalIdent(Field(f, 4), leg->transition, sizeof leg->transition) ||
        !ReadOptionalIdent(Field(f, 5), leg->fix, sizeof leg->fix) ||
        !ReadOptionalIdent(Field(f, 6), leg->region, sizeof leg->region) ||
        !ReadCode(Field(f, 7), &leg->section) || !ReadCode(Field(f, 8), &leg->subsection) ||
        path.size() != 2 || !ReadCode(Field(f, 23), &leg->altitudeCode) ||
        !ReadAltitude(Field(f, 24), &leg->altitude1) || !ReadAltitude(Field(f, 25), &leg->altitude2))
        return 0;
    leg->routeType = routeType[0];
    // The description by position: "E  A" is not "EA".
    std::string_view description = Field(f, 9);
    // The field is not trimmed and a short one is padded with blanks, since PointsOf looks for 'M'
    // at index 2 and 'F' at index 3.
    for (size_t i = 0; i < 4; i++) leg->description[i] = i < description.size() ? description[i] : ' ';
    leg->pathTerminator[0] = path[0];
    leg->pathTerminator[1] = path[1];
    return 1;
}

// "N47275000" (DDMMSSss) or "W122182800" (DDDMMSSss) as degrees north or east.
int ReadDms(std::string_view text, bool latitude, double *degrees)
{
    text = Trim(text);
    // The width counts the digits after the hemisphere letter. Longitude has one degree digit
    // more, so minutes and seconds are found relative to degreeDigits.
    size_t width = latitude ? 8 : 9, degreeDigits = latitude ? 2 : 3;
    if (text.size() != width + 1) return 0;
    char hemisphere = text[0];
    bool negative = latitude ? hemisphere == 'S' : hemisphere == 'W';
    if (latitude ? (hemisphere != 'N' && hemisphere != 'S') : (hemisphere != 'E' && hemisphere != 'W'))
        return 0;
    long digits[9];
    for (size_t i = 0; i < width; i++) {
        char c = text[i + 1];
        if (c < '0' || c > '9') return 0;
        digits[i] = c - '0';
    }
    long whole = 0;
    for (size_t i = 0; i < degreeDigits; i++) whole = whole * 10 + digits[i];
    long minutes = digits[degreeDigits] * 10 + digits[degreeDigits + 1];
    // The last two digits are hundredths of a second. N47275000 is 47 + 27/60 + 50.00/3600 =
    // 47.46389, and W122182800 is 122 + 18/60 + 28.00/3600 = 122.30778, negated below.
    double seconds = digits[degreeDigits + 2] * 10 + digits[degreeDigits + 3] +
                     (digits[degreeDigits + 4] * 10 + digits[degreeDigits + 5]) / 100.0;
    double value = whole + minutes / 60.0 + seconds / 3600.0;
    // Minutes or seconds of 60 and more are refused, not carried over. Exactly 90 or 180 degrees
    // passes, but one hundredth of a second more does not.
    if (minutes >= 60 || seconds >= 60 || value > (latitude ? 90 : 180)) return 0;
    *degrees = negative ? -value : value;
    return 1;
}

// RWY:RW16L,...;N47275000,W122182800,0000;
int ReadRunway(std::string_view body, CifpRunway *runway)
{
    std::vector<std::string_view> groups, first, second;
    Split(body, ';', &groups);
    // The ident is in the group before the first ';' and the coordinates in the one after it, so a
    // row without that separator has no position to read.
    if (groups.size() < 2) return 0;
    Split(groups[0], ',', &first);
    Split(groups[1], ',', &second);
    std::string_view ident = Trim(Field(first, 1));
    double north, east;
    // At least three characters, so that something is left for the designator once "RW" is cut
    // off.
    if (ident.size() < 3 || ident.substr(0, 2) != "RW" ||
        !ToIdent(ident.substr(2), runway->designator, sizeof runway->designator) ||
        !ReadDms(Field(second, 1), true, &north) || !ReadDms(Field(second, 2), false, &east))
        return 0;
    // ReadDms gives degrees with north and east positive, but CifpRunway keeps radians with west
    // positive. Go through these conversions and do not scale by hand.
    runway->lat = LatFromDeg(north);
    runway->lon = LonFromDeg(east);
    return 1;
}

// ---- turning legs into parts ------------------------------------------------------------

// The segments of a procedure, by the route type (ARINC 424 field 5.7).
enum Segment { SegRunway, SegCommon, SegEnroute, SegApproachTransition, SegFinal, SegSkipped };

// The same character means different segments by kind: '1' is a runway transition in a SID but an
// en-route transition in a STAR, and '3' the reverse. Within one kind the three lists share no
// character, so the order of the tests does not matter.
Segment SegmentOf(int kind, char routeType)
{
    if (kind == ProcApproach) {
        if (routeType == 'A') return SegApproachTransition;
        return routeType >= 'B' && routeType <= 'Y' ? SegFinal : SegSkipped;
    }
    const char *runway = kind == ProcSid ? "14FT" : "369S";
    const char *common = kind == ProcSid ? "25M" : "258M";
    const char *enroute = kind == ProcSid ? "36SV" : "147F";
    if (strchr(runway, routeType) != nullptr) return SegRunway;
    if (strchr(common, routeType) != nullptr) return SegCommon;
    if (strchr(enroute, routeType) != nullptr) return SegEnroute;
    return SegSkipped;  // engine-out SIDs, profile descents of other codes, unknown types
}

// The order the segments are flown in.
int SegmentRank(int kind, Segment segment)
{
    // Only the order of the numbers counts, for the sort in BuildCifpProcedures. SID and STAR
    // mirror each other around the common route. The final approach takes the default 1 and so
    // follows its transitions at 0; skipped groups are removed before the sort.
    switch (segment) {
    case SegRunway: return kind == ProcSid ? 0 : 2;
    case SegCommon: return 1;
    case SegEnroute: return kind == ProcSid ? 2 : 0;
    case SegApproachTransition: return 0;
    default: return 1;
    }
}

// What a runway transition or common route's transition field says: one runway ("16L"), the
// runways of a number ("16" for RW16B), or all (ALL, blank or anything else).
enum RunwayScope { ScopeAll, ScopeOne, ScopeNumber };

// *runway is written for ScopeOne and ScopeNumber only; with ScopeAll it keeps what the caller had
// in it.
RunwayScope ScopeOf(const char *transition, std::string *runway)
{
    size_t n = strlen(transition);
    // The length test comes first so that indexes 2 and 3 are inside the string. "ALL" and "" both
    // stop here.
    if (n < 4 || strncmp(transition, "RW", 2) != 0 || transition[2] < '0' || transition[2] > '9' ||
        transition[3] < '0' || transition[3] > '9')
        return ScopeAll;
    // "RW16B" gives "16" with ScopeNumber. "RW16L" gives "16L" and "RW16" gives "16", both with
    // ScopeOne.
    if (n == 5 && transition[4] == 'B') {
        *runway = std::string(transition + 2, 2);
        return ScopeNumber;
    }
    *runway = transition + 2;
    return ScopeOne;
}

// The runway of an approach ident: I16L gives 16L, R34RY 34R, R02-Y 02; "" for a circling
// approach (VOR-A).
std::string ApproachRunway(const char *ident)
{
    // The first character is not looked at; the two after it must be digits. VOR-A has 'O' there
    // and gives "".
    if (strlen(ident) < 3 || ident[1] < '0' || ident[1] > '9' || ident[2] < '0' || ident[2] > '9') return "";
    std::string runway(ident + 1, 2);
    // With at least three characters, ident[3] is at worst the ending '\0', so a plain
    // three-character ident needs no test of its own.
    if (ident[3] == 'L' || ident[3] == 'C' || ident[3] == 'R') runway += ident[3];
    return runway;
}

// Whether the leg's path terminator is in `kinds`, a list that must end in nullptr because the
// loop has no other stop.
bool IsLeg(const CifpLeg &leg, const char *const *kinds)
{
    for (; *kinds != nullptr; kinds++) {
        if (leg.pathTerminator[0] == (*kinds)[0] && leg.pathTerminator[1] == (*kinds)[1]) return true;
    }
    return false;
}

// Legs that give their fix together with the altitude constraint. Legs in neither this list nor
// the next give no point and are not counted as unresolved.
const char *const EndsAtFix[] = {"IF", "TF", "CF", "DF", "RF", "AF", nullptr};
// Legs that give their fix without an altitude. Adding a code to one list or the other decides
// whether its constraint reaches the point.
const char *const StartsAtFix[] = {"FA", "FC", "FD", "FM", "PI", "HA", "HF", "HM", nullptr};

// The altitude a point carries (0 = none): the first altitude of the constraint, the second
// for "at or above altitude 2" (C). A window (B: at or below 1, at or above 2) keeps its upper
// limit, which lies inside it like every other figure chosen here.
int32_t ConstraintOf(const CifpLeg &leg)
{
    int32_t feet = leg.altitudeCode == 'C' ? leg.altitude2 : leg.altitude1;
    return feet == CifpNoAltitude ? 0 : feet;
}

// The legs of one kind, procedure, route type and transition; each group that is kept becomes one
// DbProcedure. The legs are pointers into CifpFile::legs, so that vector must not change while
// groups are in use.
struct Group {
    int kind;
    std::string procedure, transition;
    size_t procedureNumber;  // in the order the file first names the procedures
    Segment segment;
    std::vector<const CifpLeg *> legs;
};

// The points of one group's legs.
void PointsOf(const Group &group, const CifpFile &file, const CifpFixFinder &find,
              std::vector<DbProcPoint> *points, long *unresolved)
{
    size_t stop = group.legs.size();
    if (group.segment == SegFinal) {
        size_t faf = stop, missed = stop;
        // Running backwards leaves the earliest match in each variable, so the first F leg and the
        // first M leg count when there are several.
        for (size_t i = group.legs.size(); i-- > 0;) {
            if (group.legs[i]->description[3] == 'F') faf = i;
            if (group.legs[i]->description[2] == 'M') missed = i;
        }
        // With the F leg at index 3 stop is 4, which keeps that leg. Without one, a first M leg at
        // index 5 gives stop 5, which leaves it out. With neither, missed still equals the leg
        // count and the legs are all used.
        stop = faf < stop ? faf + 1 : missed;
    }
    for (size_t i = 0; i < stop; i++) {
        const CifpLeg &leg = *group.legs[i];
        bool endsAtFix = IsLeg(leg, EndsAtFix);
        if (!endsAtFix && !IsLeg(leg, StartsAtFix)) continue;  // ends at an altitude, in vectors, ...
        DbProcPoint point;
        memset(&point, 0, sizeof point);
        CopyField(point.ident, sizeof point.ident, leg.fix);
        // Runway thresholds come from the file and have no database waypoint, so they keep -1; for
        // other fixes `find` sets the number.
        point.waypoint = -1;
        bool found = false;
        // Runway fixes are looked up in the RWY rows alone. One that matches no row counts as
        // unresolved and is not passed on to `find`.
        if (leg.fix[0] != '\0' && leg.section == 'P' && leg.subsection == 'G') {
            for (const CifpRunway &r : file.runways) {
                if (strncmp(leg.fix, "RW", 2) == 0 && strcmp(r.designator, leg.fix + 2) == 0) {
                    point.lat = r.lat;
                    point.lon = r.lon;
                    found = true;
                    break;
                }
            }
        } else if (leg.fix[0] != '\0') {
            found = find(leg, &point) != 0;
        }
        if (!found) {
            // A leg whose type should give a fix but whose fix field is blank counts here too. The
            // counter is only added to, here and in BuildCifpProcedures, so the caller must set
            // its starting value.
            ++*unresolved;
            continue;
        }
        point.altitudeFt = endsAtFix ? ConstraintOf(leg) : 0;
        // Only the last point kept is compared, so a fix that returns after another one gets a
        // second point. A leg that gave no point in between does not separate the two.
        if (!points->empty() && strcmp(points->back().ident, point.ident) == 0) {
            // The same fix again (a hold at it, a leg from it): one point, the first
            // constraint kept.
            if (points->back().altitudeFt == 0) points->back().altitudeFt = point.altitudeFt;
            continue;
        }
        points->push_back(point);
    }
}

}  // namespace

// Adds to `file` without clearing it, so legs, runways and both counters build up if it is called
// twice on the same object.
void ParseCifp(std::string_view text, CifpFile *file)
{
    std::vector<std::string_view> fields;
    size_t pos = 0;
    long lineNumber = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') end++;
        std::string_view line = Trim(text.substr(pos, end - pos));
        // Steps onto the LF of a CR LF pair, so the pair ends one line and lineNumber goes up by
        // one.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') end++;
        pos = end + 1;
        // Counted before blank lines are skipped, so CifpLeg::line matches the line's place in the
        // file.
        lineNumber++;
        if (line.empty()) continue;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            file->bad++;
            continue;
        }
        std::string_view code = Trim(line.substr(0, colon)), body = line.substr(colon + 1);
        // Without this the last field would carry the ';', and a runway row would split into an
        // extra empty group. The line is already trimmed, so blanks after the ';' do not hide it.
        if (!body.empty() && body.back() == ';') body.remove_suffix(1);
        if (code == "RWY") {
            CifpRunway runway;
            if (ReadRunway(body, &runway)) {
                file->runways.push_back(runway);
                file->rows++;
            } else {
                file->bad++;
            }
            continue;
        }
        int kind = code == "SID" ? ProcSid : code == "STAR" ? ProcStar : code == "APPCH" ? ProcApproach : -1;
        // These rows raise neither rows nor bad, unlike a line without a colon, which counts as
        // bad.
        if (kind < 0) continue;  // PRDAT and row codes this reader has no use for
        Split(body, ',', &fields);
        CifpLeg leg;
        if (ReadLeg(fields, kind, lineNumber, &leg)) {
            file->legs.push_back(leg);
            file->rows++;
        } else {
            file->bad++;
        }
    }
}

// Works in three steps: collect the legs into groups, sort the groups of each procedure into
// flying order, then turn each into a part appended to *out. Parts already in *out are left alone.
void BuildCifpProcedures(const CifpFile &file, const char *airport, const CifpFixFinder &find,
                         std::vector<DbProcedure> *out, long *unresolved)
{
    // Groups by (kind, procedure, route type, transition) in the order first met, their legs
    // by sequence number.
    std::vector<Group> groups;
    std::map<std::string, size_t> groupIndex, procedureIndex;  // procedures by "<kind><name>"
    for (const CifpLeg &leg : file.legs) {
        // The kind digit in front keeps a SID and a STAR of the same name apart as two procedures.
        std::string procedure = std::string(1, static_cast<char>('0' + leg.kind)) + leg.procedure;
        std::string key = procedure + '\x1f' + leg.routeType + '\x1f' + leg.transition;
        auto it = groupIndex.find(key);
        if (it == groupIndex.end()) {
            // emplace leaves a known procedure's number as it is and gives a new one the current
            // map size, so the numbers run 0, 1, 2 in file order and can index byProcedure.
            size_t number = procedureIndex.emplace(procedure, procedureIndex.size()).first->second;
            it = groupIndex.emplace(key, groups.size()).first;
            groups.push_back(Group{
                leg.kind, leg.procedure, leg.transition, number, SegmentOf(leg.kind, leg.routeType), {}});
        }
        groups[it->second].legs.push_back(&leg);
    }
    for (Group &g : groups) {
        std::stable_sort(g.legs.begin(), g.legs.end(), [](const CifpLeg *a, const CifpLeg *b) {
            // Equal sequence numbers fall back to the line number, so such legs keep the order of
            // the file.
            return a->sequence != b->sequence ? a->sequence < b->sequence : a->line < b->line;
        });
    }

    // Holds pointers into `groups`, so nothing may be added to `groups` from here on.
    std::vector<std::vector<const Group *>> byProcedure(procedureIndex.size());
    for (const Group &g : groups) {
        bool named = g.segment == SegEnroute || g.segment == SegApproachTransition;
        // Unknown route types are dropped, and so are en-route and approach transitions with a
        // blank name. A procedure left with no group has an empty list and gives no part.
        if (g.segment != SegSkipped && !(named && g.transition.empty()))
            byProcedure[g.procedureNumber].push_back(&g);
    }
    for (std::vector<const Group *> &parts : byProcedure) {
        // Stable, so groups of equal rank, such as several en-route transitions, stay in the order
        // the file first names them.
        std::stable_sort(parts.begin(), parts.end(), [](const Group *a, const Group *b) {
            return SegmentRank(a->kind, a->segment) < SegmentRank(b->kind, b->segment);
        });
        // The runways each runway-transition and common segment serves specifically.
        std::map<int, std::vector<std::string>> exact, specific;  // by segment
        // A pass of its own, since the row for RW16L may come after the one for RW16B, and the
        // expansion of RW16B below must already know of it.
        for (const Group *g : parts) {
            std::string runway;
            RunwayScope scope = ScopeAll;
            if (g->segment == SegRunway || g->segment == SegCommon)
                scope = ScopeOf(g->transition.c_str(), &runway);
            if (scope == ScopeOne) exact[g->segment].push_back(runway);
        }
        // *out may hold earlier procedures. From here, part firstPart + i belongs to parts[i],
        // which the last loop relies on.
        size_t firstPart = out->size();
        for (const Group *g : parts) {
            DbProcedure part;
            memset(part.airport, 0, sizeof part.airport);
            CopyField(part.airport, sizeof part.airport, airport);
            part.kind = g->kind;
            CopyField(part.procedure, sizeof part.procedure, g->procedure);
            bool named = g->segment == SegEnroute || g->segment == SegApproachTransition;
            CopyField(part.transition, sizeof part.transition, named ? g->transition : std::string());
            std::string runway;
            if (g->segment == SegFinal) {
                runway = ApproachRunway(g->procedure.c_str());
                // A circling approach has no runway in its ident, so its runway list stays empty.
                if (!runway.empty()) part.runways.push_back(runway);
            } else if (!named) {
                std::vector<std::string> &same = exact[g->segment];
                switch (ScopeOf(g->transition.c_str(), &runway)) {
                case ScopeOne: part.runways.push_back(runway); break;
                case ScopeNumber:
                    // RW16B beside a part for RW16L gives 16C, 16R and plain 16; the "" entry
                    // stands for a runway without a side letter.
                    for (const char *side : {"L", "C", "R", ""}) {
                        std::string r = runway + side;
                        if (std::find(same.begin(), same.end(), r) == same.end()) part.runways.push_back(r);
                    }
                    break;
                case ScopeAll: break;
                }
                // Gathers the runways of both the single and the by-number parts, kept by segment:
                // a runway transition for 16L takes nothing away from a common route for ALL.
                specific[g->segment].insert(specific[g->segment].end(), part.runways.begin(),
                                            part.runways.end());
            }
            PointsOf(*g, file, find, &part.points, unresolved);
            // Pushed even when it has no points; skipping it would shift the pairing of parts[i]
            // with *out.
            out->push_back(part);
        }
        // A part for ALL leaves out the runways the segment has a part of its own for.
        for (size_t i = 0; i < parts.size(); i++) {
            // Needs a loop of its own, because a part for ALL may stand before the specific ones
            // in file order and `specific` is complete only now.
            DbProcedure &p = (*out)[firstPart + i];
            if ((parts[i]->segment == SegRunway || parts[i]->segment == SegCommon) && p.runways.empty())
                p.exceptRunways = specific[parts[i]->segment];
        }
    }
}

}  // namespace zelk
