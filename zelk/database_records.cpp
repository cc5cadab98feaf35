// database_records.cpp - what a record of the database tells of itself
// (zelk/database_records.h).
#include "zelk/database_records.h"

#include <string.h>

#include <string_view>

#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {

int ProcedureServesRunway(const DbProcedure &part, const char *runway)
{
    // A null runway becomes an empty view here, so it counts as blank and every part serves it.
    // Only the outer blanks are trimmed: the comparisons below are exact, so "16" does not match
    // "16L".
    std::string_view wanted = Trim(runway != nullptr ? std::string_view(runway) : std::string_view());
    if (wanted.empty()) return 1;
    // exceptRunways is read only for a part that serves ALL; a part that lists its runways ignores
    // it.
    if (part.runways.empty()) {
        for (const std::string &r : part.exceptRunways) {
            if (wanted == r) return 0;
        }
        return 1;
    }
    for (const std::string &r : part.runways) {
        if (wanted == r) return 1;
    }
    return 0;
}

int ParseProcKind(const char *text)
{
    if (text == nullptr) return -1;
    char word[16];
    ToScreenText(text, word, sizeof word);
    if (strcmp(word, "SID") == 0) return ProcSid;
    if (strcmp(word, "STAR") == 0) return ProcStar;
    if (strcmp(word, "APPROACH") == 0 || strcmp(word, "APP") == 0) return ProcApproach;
    return -1;
}

int AirwayPointIndex(const DbAirway &airway, const char *ident, double lat, double lon, double maxNm)
{
    for (size_t k = 0; k < airway.points.size(); k++) {
        const DbProcPoint &p = airway.points[k];
        if (strcmp(p.ident, ident) == 0 && DistanceNm(lat, lon, p.lat, p.lon) <= maxNm) return (int)k;
    }
    return -1;
}

int AirwayLegFlyable(const DbAirway &airway, size_t from, size_t to)
{
    size_t n = airway.points.size();
    // The range test comes first, and adjacency is tested by adding, because from - 1 would wrap
    // at point 0.
    if (from >= n || to >= n || (from + 1 != to && to + 1 != from)) return 0;
    // A leg is stored under its lower point, so flying 3 to 2 reads legDirection[2], just as 2 to
    // 3 does.
    size_t leg = from < to ? from : to;
    int direction = leg < airway.legDirection.size() ? airway.legDirection[leg] : int(AirwayBothWays);
    if (direction == AirwayForwardOnly) return from < to;
    if (direction == AirwayBackwardOnly) return from > to;
    return 1;
}

// Each end moves outwards until a leg bars that direction. With four points and leg 1 forward
// only, point 1 reaches 0..3 but point 2 only 2..3.
void AirwayReachable(const DbAirway &airway, size_t at, size_t *first, size_t *last)
{
    *first = *last = at;
    if (at >= airway.points.size()) return;
    while (*last + 1 < airway.points.size() && AirwayLegFlyable(airway, *last, *last + 1)) ++*last;
    while (*first > 0 && AirwayLegFlyable(airway, *first, *first - 1)) --*first;
}

}  // namespace zelk
