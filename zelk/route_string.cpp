// route_string.cpp - the reader of ICAO route strings ("KSEA PUGTA2 OLM V902 BTG KPDX"), as a
// .txt file holds one (docs/routes.md).
//
// The words (blanks and line ends alike, any case) are taken one by one. Left out: DCT,
// SID and STAR, IFR and VFR, a lone T, speed/level groups (N0250A100, M082F370). A leading '-'
// is stripped; dots split the US forms (SUMMA1.OLM, KSEA..SEA); "point/N0250A080" and
// "C/point/..." are the point; "KSEA/16L" is an airport and its runway. The first and last
// words are the departure and destination when they are airports the database knows. Then
// each word is, in this order: a latitude/longitude (46N122W, 4620N12200W, and the 5-character
// names such as 46N22 that the database does not hold), a place/bearing/distance off a known
// navaid (SEA180040), the departure's SID right after it (a known one, or a word shaped like
// a procedure name that is nothing else), the destination's STAR right before it, an airway
// between two points (a known one, or an airway-shaped word that is no identifier), else a
// point looked up by identifier. The SID's transition is the point after it, the STAR's the
// point before it. Which waypoint of an identifier is meant is decided when the route is
// built: the one nearest to the point before it.
#include "zelk/route_string.h"

#include <string>
#include <vector>

#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace {

struct Word {
    std::string text;
    std::string runway;  // of "KSEA/16L"
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool AllDigits(const std::string &text, size_t from, size_t count)
{
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; i++)
        if (!IsDigit(text[i])) return false;
    return true;
}

long Number(const std::string &text, size_t from, size_t count)
{
    long value = 0;
    for (size_t i = from; i < from + count; i++) value = value * 10 + (text[i] - '0');
    return value;
}

// N0250A050, M082F370, K0830S1130, N0110VFR: a cruise speed and level, no point.
bool IsSpeedLevel(const std::string &w)
{
    size_t speed = w.empty() ? 0 : w[0] == 'N' || w[0] == 'K' ? 4 : w[0] == 'M' ? 3 : 0;
    if (speed == 0 || !AllDigits(w, 1, speed)) return false;
    std::string level = w.substr(1 + speed);
    if (level == "VFR") return true;
    if (level.empty()) return false;
    size_t digits = level[0] == 'F' || level[0] == 'A' ? 3 : level[0] == 'S' || level[0] == 'M' ? 4 : 0;
    return digits != 0 && level.size() == 1 + digits && AllDigits(level, 1, digits);
}

// Letters then one to three digits, optionally a letter: V27, J5, UL612, T257, Y113.
bool HasAirwayShape(const std::string &w)
{
    size_t letters = 0;
    while (letters < w.size() && IsLetter(w[letters])) letters++;
    size_t digits = 0;
    while (letters + digits < w.size() && IsDigit(w[letters + digits])) digits++;
    size_t rest = w.size() - letters - digits;
    return letters >= 1 && letters <= 3 && digits >= 1 && digits <= 3 && rest <= 1 &&
           (rest == 0 || IsLetter(w.back()));
}

// Two to six letters, one digit, optionally a letter: SUMMA1, XAMPL2A, BERGI3S.
bool HasProcedureShape(const std::string &w)
{
    size_t letters = 0;
    while (letters < w.size() && IsLetter(w[letters])) letters++;
    size_t rest = w.size() - letters;
    return letters >= 2 && letters <= 6 && rest >= 1 && rest <= 2 && IsDigit(w[letters]) &&
           (rest == 1 || IsLetter(w.back()));
}

// The latitude/longitude forms: 46N122W, 4620N12200W, and the 5-character ARINC names
// (5020N = 50N 20W, 46N22 = 46N 122W; the letter N, E, S or W for the quadrant).
bool ReadLatLon(const std::string &w, double *north, double *east)
{
    double lat, lon;
    if (w.size() == 7 && AllDigits(w, 0, 2) && (w[2] == 'N' || w[2] == 'S') && AllDigits(w, 3, 3) &&
        (w[6] == 'E' || w[6] == 'W')) {
        lat = (double)Number(w, 0, 2);
        lon = (double)Number(w, 3, 3);
        lat = w[2] == 'S' ? -lat : lat;
        lon = w[6] == 'W' ? -lon : lon;
    } else if (w.size() == 11 && AllDigits(w, 0, 4) && (w[4] == 'N' || w[4] == 'S') && AllDigits(w, 5, 5) &&
               (w[10] == 'E' || w[10] == 'W')) {
        if (Number(w, 2, 2) >= 60 || Number(w, 8, 2) >= 60) return false;
        lat = (double)Number(w, 0, 2) + (double)Number(w, 2, 2) / 60;
        lon = (double)Number(w, 5, 3) + (double)Number(w, 8, 2) / 60;
        lat = w[4] == 'S' ? -lat : lat;
        lon = w[10] == 'W' ? -lon : lon;
    } else if (w.size() == 5 && AllDigits(w, 0, 2) &&
               ((AllDigits(w, 2, 2) && IsLetter(w[4])) || (IsLetter(w[2]) && AllDigits(w, 3, 2)))) {
        char quadrant = IsLetter(w[4]) ? w[4] : w[2];
        lat = (double)Number(w, 0, 2);
        lon = (double)Number(w, IsLetter(w[4]) ? 2 : 3, 2) + (IsLetter(w[4]) ? 0 : 100);
        switch (quadrant) {
        case 'N': lon = -lon; break;
        case 'E': break;
        case 'S': lat = -lat; break;
        case 'W': lat = -lat, lon = -lon; break;
        default: return false;
        }
    } else {
        return false;
    }
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return false;
    *north = lat;
    *east = lon;
    return true;
}

bool KnownIdent(const std::string &ident, int type)
{
    if (ident.empty() || ident.size() >= sizeof(DbWpt::ident)) return false;
    std::vector<uint32_t> found;
    FindIdent(ident.c_str(), &found);
    for (uint32_t index : found)
        if (type < 0 || Waypoints()[index].type == type) return true;
    return false;
}

bool KnownNavaid(const std::string &ident)
{
    return KnownIdent(ident, WPT_VOR) || KnownIdent(ident, WPT_NDB);
}

// A known navaid's identifier, a magnetic radial 000..359 and a distance 000..999 NM:
// SEA180040.
bool IsPlaceBearingDistance(const std::string &w)
{
    return w.size() >= 8 && w.size() <= 11 && AllDigits(w, w.size() - 6, 6) &&
           Number(w, w.size() - 6, 3) < 360 && KnownNavaid(w.substr(0, w.size() - 6));
}

bool KnownAirway(const std::string &name)
{
    if (name.size() >= sizeof DbAirway::name) return false;
    std::vector<uint32_t> named;
    FindAirwaysNamed(name.c_str(), sizeof DbAirway::name, &named);
    return !named.empty();
}

// The database identifier of the airport `ident` names ("" when it names none).
std::string AirportIdent(const std::string &ident)
{
    if (ident.empty() || ident.size() >= sizeof(DbWpt::ident)) return std::string();
    std::vector<uint32_t> found;
    FindIdent(ident.c_str(), &found);
    for (uint32_t index : found)
        if (Waypoints()[index].type == WPT_AIRPORT) return Waypoints()[index].ident;
    return std::string();
}

bool KnownProcedure(const std::string &airport, int kind, const std::string &name)
{
    if (airport.empty()) return false;
    std::vector<const DbProcedure *> parts;
    FindProcedures(airport.c_str(), kind, &parts);
    for (const DbProcedure *part : parts)
        if (std::string(part->procedure).substr(0, 10) == name.substr(0, 10)) return true;
    return false;
}

// The words of the string that may name something, in order.
std::vector<Word> Words(const std::string &text)
{
    std::vector<Word> words;
    std::vector<std::string> raw = SplitWords(UpperCase(text));
    for (size_t i = 0; i < raw.size(); i++) {
        std::string w = raw[i];
        if (i == 0 && !w.empty() && w[0] == '-') w.erase(0, 1);  // a pasted ICAO message
        for (const std::string &piece : SplitTrimmed(w, '.')) {
            if (piece.empty()) continue;
            Word word;
            size_t slash = piece.find('/');
            if (piece.compare(0, 2, "C/") == 0) {  // cruise climb: C/point/speed levels
                word.text = SplitTrimmed(piece, '/')[1];
            } else if (slash != std::string::npos) {
                word.text = piece.substr(0, slash);
                std::string after = piece.substr(slash + 1);
                if (!IsSpeedLevel(after)) word.runway = after;
            } else {
                word.text = piece;
            }
            const std::string &t = word.text;
            if (t.empty() || t == "DCT" || t == "SID" || t == "STAR" || t == "IFR" || t == "VFR" ||
                t == "T" || IsSpeedLevel(t))
                continue;
            words.push_back(word);
        }
    }
    return words;
}

}  // namespace

int LooksLikeRouteString(const std::string &text)
{
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool any = false;
    for (size_t i = start; i < text.size(); i++) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (!(IsLetter(c) || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '/' || c == '.' || c == '-'))
            return 0;
        any = true;
    }
    return any;
}

int ReadRouteString(const std::string &text, RouteDraft *draft)
{
    if (!LooksLikeRouteString(text)) return 0;
    std::vector<Word> words = Words(text);
    *draft = RouteDraft{};
    DraftProcedures &named = draft->procedures;
    size_t first = 0, end = words.size();
    std::string departure, destination;  // their database identifiers
    if (!words.empty()) departure = AirportIdent(words.front().text);
    if (words.size() > 1) destination = AirportIdent(words.back().text);
    if (!departure.empty()) first = 1;
    if (!destination.empty()) end--;

    auto addPoint = [&](const std::string &ident, int kind, std::string *airway) {
        DraftPoint point;
        point.ident = ident;
        point.kind = kind;
        if (airway != nullptr) point.airway.swap(*airway);
        draft->points.push_back(point);
    };
    if (!departure.empty()) {
        addPoint(words.front().text, DraftAirport, nullptr);
        named.depRunway = words.front().runway;
    }
    std::string airway;  // the airway flown into the next point
    for (size_t i = first; i < end; i++) {
        const std::string &w = words[i].text;
        double north, east;
        bool known = KnownIdent(w, -1);
        if (!known && ReadLatLon(w, &north, &east)) {
            addPoint(w, DraftUser, &airway);
            draft->points.back().placed = true;
            draft->points.back().lat = LatFromDeg(north);
            draft->points.back().lon = LonFromDeg(east);
        } else if (!known && IsPlaceBearingDistance(w)) {
            addPoint(w, DraftUser, &airway);
            draft->points.back().base = w.substr(0, w.size() - 6);
            draft->points.back().radialDeg = (double)Number(w, w.size() - 6, 3);
            draft->points.back().distanceNm = (double)Number(w, w.size() - 3, 3);
        } else if (!departure.empty() && draft->points.size() == 1 && named.sid.empty() && airway.empty() &&
                   (KnownProcedure(departure, ProcSid, w) ||
                    (!known && HasProcedureShape(w) && !KnownAirway(w)))) {
            named.sid = w;
            if (i + 1 < end) named.sidTransition = words[i + 1].text;
        } else if (!destination.empty() && i + 1 == end && named.star.empty() && airway.empty() &&
                   draft->points.size() > (departure.empty() ? 0u : 1u) &&
                   (KnownProcedure(destination, ProcStar, w) ||
                    (!known && HasProcedureShape(w) && !KnownAirway(w)))) {
            named.star = w;
            named.starTransition = draft->points.back().ident;
        } else if (!draft->points.empty() && i + 1 < words.size() && airway.empty() &&
                   (KnownAirway(w) || (!known && HasAirwayShape(w)))) {
            airway = w;
        } else {
            addPoint(w, DraftAny, &airway);
        }
    }
    if (!destination.empty()) {
        addPoint(words.back().text, DraftAirport, &airway);
        named.arrRunway = words.back().runway;
    }
    if (!airway.empty()) draft->unplaced.Add(airway);  // an airway with no point after it
    return !draft->points.empty();
}

}  // namespace zelk
