// xplane_world.cpp - the made-up full-size X-Plane files of xplane_world.h.
//
// Every figure comes from one repeatable pseudo-random sequence, so each run writes the same
// files. Points are kept as they are written, so that airways and procedures name points the
// files really have (en-route ones by identifier and region, terminal ones by airport).
#include "xplane_world.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "zelk/database.h"
#include "zelk/geo.h"

namespace {

const int TerminalFixes = 20, LargeTerminalFixes = 80;  // per airport
const int EnrouteFixes = 20;                            // near each airport
const int FarFixes = 30000;                             // anywhere between 60 S and 70 N
const int FarVors = 1500;
const long AirwaySegments = 160000;
const int ProcedureFiles = 15000;

// A linear congruential sequence modulo 2^32, the modulus coming from unsigned wrap-around. The
// multiplier is one more than a multiple of 4 and the increment is odd, so the seed passes through
// all 2^32 values before repeating. Every draw moves the shared state: one extra or missing draw
// changes everything written after it.
struct Random {
    uint32_t seed = 20240105;
    uint32_t Next()
    {
        // The low bits of such a sequence repeat after short periods, so the lowest 8 are dropped.
        // The 24 bits left divide by 2^24 in Unit(), which therefore stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
    double Unit() { return Next() / 16777216.0; }                   // 0 .. 1
    double Spread(double half) { return (Unit() * 2 - 1) * half; }  // -half .. half
    bool Chance(double p) { return Unit() < p; }
};

struct Point {
    char ident[8];
    char region[3];
    // Read only when airway rows are written; the ILS points leave it unset because they never
    // join the en-route list.
    int type;  // earth_awy.dat point type: 11 fix, 2 NDB, 3 VHF
    double north, east;
};

// `length` letters for the number n.
void Letters(uint32_t n, int length, char *out)
{
    // Base 26 with the last letter least significant; higher digits that do not fit are dropped,
    // so numbers 26^length apart give the same text. 27 in three letters is "ABB". `out` needs
    // length + 1 characters.
    for (int i = length - 1; i >= 0; i--) {
        out[i] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    out[length] = '\0';
}

// A two-character region from the position (10 x 20 degree tiles).
void RegionAt(double north, double east, char region[3])
{
    // 47.5 N 8.5 E gives band 13 and column 9, so "N9". The 18 columns share ten digits, so tiles
    // 200 degrees apart in the same band get the same region. Positions must not lie below -90 or
    // -180, or the remainders turn negative.
    int band = static_cast<int>(floor((north + 90) / 10)),
        column = static_cast<int>(floor((east + 180) / 20));
    region[0] = static_cast<char>('A' + band % 18);
    region[1] = static_cast<char>('0' + column % 10);
    region[2] = '\0';
}

void Clamp(double *north, double *east)
{
    *north = std::max(-89.0, std::min(89.0, *north));
    // One wrap only, by 359.98 so that the result stays inside the limits: 180.5 becomes -179.48.
    // Enough for points a few degrees off an airport.
    if (*east > 179.99) *east -= 359.98;
    if (*east < -179.99) *east += 359.98;
}

// A VOR's slaved variation, east positive: a smooth field over the globe.
double VariationAt(double north, double east)
{
    // Stays within 26 degrees either way; on the equator at longitude 0 it is 8. The localizers'
    // magnetic courses use this same function, so they agree with the variations the VOR rows
    // carry.
    return 18 * sin(east * 3.14159265358979 / 180) + 8 * cos(north * 3.14159265358979 / 90);
}

// The rows' fprintf results are not looked at; after Open, Close is the only place where ok can
// turn false. It clears the pointer, so a second Close does not close the file twice.
struct Writer {
    FILE *file = nullptr;
    bool ok = true;
    bool Open(const std::string &path)
    {
        file = fopen(path.c_str(), "wb");
        ok = file != nullptr;
        return ok;
    }
    bool Close()
    {
        if (file != nullptr && fclose(file) != 0) ok = false;
        file = nullptr;
        return ok;
    }
};

// The points a procedure of one airport may name.
struct AirportPoints {
    // Copies of the points as generated. WriteProcedures indexes both lists modulo their size, so
    // neither may be empty: the scale of the shape must be at least 1 when procedure files are
    // written. `vor` holds a value only when hasVor is set.
    std::vector<Point> terminal, enroute;
    bool hasVor = false;
    Point vor;
};

// One leg in the 38 fields of the files.
void WriteLeg(FILE *f, const char *row, int sequence, char routeType, const std::string &procedure,
              const char *transition, const Point *fix, char section, char subsection,
              const char *description, const char *path, const char *altitude, const char *course)
{
    // The altitude text carries its own comma and fills two fields ("+,05000"), and the course is
    // printed before it although it is passed after it. Nothing is padded here, so callers pass
    // descriptions and courses at their full four characters. Without a fix, its identifier,
    // region and section fields are blank.
    fprintf(f,
            "%s:%03d,%c,%s,%s,%s,%s,%c,%c,%s, ,   ,%s, , , , , ,      ,    ,    ,%s,    ,%s,     ,     , ,   "
            ",    ,   , , , , , , , , ;\n",
            row, sequence, routeType, procedure.c_str(), transition, fix ? fix->ident : " ",
            fix ? fix->region : " ", fix ? section : ' ', fix ? subsection : ' ', description, path, course,
            altitude);
}

// A procedure file: `scale` SIDs and STARs, scale / 2 + 2 approaches, each with `transitions`
// runway and en-route transitions. Returns the legs written.
long WriteProcedures(FILE *f, const XplaneAirport &airport, const AirportPoints &points, int scale,
                     int transitions, Random &random)
{
    // The count depends on scale and transitions alone: a SID has 7 x transitions + 3 legs, a STAR
    // 6 x transitions + 3, an approach 8. Scale 5 with 2 transitions gives 5 x 32 + 4 x 8 = 192;
    // scale 64 with 5 gives 64 x 71 + 34 x 8 = 4816.
    long legs = 0;
    // Returns a pointer into the airport's own list, not a copy; the section test in the leg loop
    // relies on that address.
    auto terminal = [&](int k) { return &points.terminal[static_cast<size_t>(k) % points.terminal.size()]; };
    auto enroute = [&](int k) { return &points.enroute[static_cast<size_t>(k) % points.enroute.size()]; };
    // Writes two fields joined by a comma: a first draw with remainder 33 gives 5300 feet, a
    // second with remainder 1 gives the sign '-', so the text is "-,05300".
    auto altitude = [&](char *text, size_t size) {
        int feet = 2000 + static_cast<int>(random.Next() % 150) * 100;
        if (feet >= 18000)
            snprintf(text, size, "+,FL%03d", feet / 100);
        else
            snprintf(text, size, "%c,%05d", "+- B"[random.Next() % 4], feet);
    };
    char alt[16];
    const int runways[] = {16, 34, 9, 27, 4, 22};
    for (int kindIndex = 0; kindIndex < 2; kindIndex++) {
        const char *row = kindIndex == 0 ? "SID" : "STAR";
        for (int p = 0; p < scale; p++) {
            char name[8];
            Letters(random.Next(), 4, name);
            std::string procedure = std::string(name) + static_cast<char>('1' + p % 9);
            // SID: runway transitions (5), common (5), en-route (6); STAR: en-route (1),
            // common (2), runway transitions (3).
            for (int part = 0; part < 3; part++) {
                // The common part is written once; the other two parts once per transition.
                int groups = part == 1 ? 1 : transitions;
                for (int g = 0; g < groups; g++) {
                    bool runwayPart = kindIndex == 0 ? part == 0 : part == 2;
                    char routeType = kindIndex == 0 ? "565"[part] : "123"[part];
                    if (runwayPart) routeType = kindIndex == 0 ? '4' : '3';
                    char transition[8] = " ";
                    const Point *first = terminal(p * 7 + g);
                    if (runwayPart) {
                        snprintf(transition, sizeof transition, "RW%02d%c", runways[g % 6], "LRB"[g % 3]);
                    } else if (part != 1) {
                        // The name and the first leg's fix must use the same index, so that an
                        // en-route transition is named after the point it begins with.
                        snprintf(transition, sizeof transition, "%s", enroute(p * 5 + g)->ident);
                        first = enroute(p * 5 + g);
                    }
                    int sequence = 10;
                    // A SID's runway transition opens with a heading-to-altitude leg that has no
                    // fix, so its three fixes are numbered 20, 30 and 40 instead of 10, 20 and 30.
                    if (runwayPart && kindIndex == 0) {
                        WriteLeg(f, row, sequence, routeType, procedure, transition, nullptr, ' ', ' ',
                                 "    ", "VA", "+,01000", "1630");
                        sequence += 10, legs++;
                    }
                    for (int k = 0; k < 3; k++) {
                        const Point *fix =
                            k == 0 ? first : (k == 1 ? terminal(p * 3 + g + 1) : enroute(p + g + k));
                        // Tells terminal from en-route fixes by address: a pointer into the
                        // terminal list is written with section P and subsection C, anything else
                        // with E and A.
                        bool own =
                            fix >= &points.terminal[0] && fix < &points.terminal[0] + points.terminal.size();
                        altitude(alt, sizeof alt);
                        WriteLeg(f, row, sequence, routeType, procedure, transition, fix, own ? 'P' : 'E',
                                 own ? 'C' : 'A', k == 2 ? "EE  " : "E   ", k == 0 ? "IF" : "TF", alt,
                                 "    ");
                        sequence += 10, legs++;
                    }
                }
            }
        }
    }
    // Approaches: one transition from a VOR or an en-route fix, and the final approach with
    // its FAF, runway and missed approach.
    for (int a = 0; a < scale / 2 + 2; a++) {
        char procedure[8];
        int runway = runways[a % 6];
        // Later rows take this text apart: character 0 is the route type of the final approach and
        // character 3 the runway's side. a = 0 gives "I16L", a = 1 "R34R".
        snprintf(procedure, sizeof procedure, "%c%02d%c", "IRLV"[a % 4], runway, "LRC"[a % 3]);
        // The same point begins the transition and ends the missed approach, where legs 50 and 60
        // return to it and hold.
        const Point *start = points.hasVor ? &points.vor : enroute(a);
        char section = points.hasVor ? 'D' : 'E', subsection = points.hasVor ? ' ' : 'A';
        altitude(alt, sizeof alt);
        WriteLeg(f, "APPCH", 10, 'A', procedure, start->ident, start, section, subsection, "V  A", "IF", alt,
                 "    ");
        // The transition ends at terminal(a), the point where the final approach starts, so the
        // two join.
        WriteLeg(f, "APPCH", 20, 'A', procedure, start->ident, terminal(a), 'P', 'C', "EE B", "TF", " ,04000",
                 "    ");
        const char *steps[][3] = {{"E  I", "IF", "J,04000"}, {"E  F", "CF", "H,02900"}};
        for (int k = 0; k < 2; k++)
            WriteLeg(f, "APPCH", 10 + 10 * k, procedure[0], procedure, " ", terminal(a + k), 'P', 'C',
                     steps[k][0], steps[k][1], steps[k][2], "1640");
        // Written out here because this leg fills fields that WriteLeg always leaves blank. The
        // region can come from any terminal fix, since all of them carry their airport's.
        fprintf(f,
                "APPCH:030,%c,%s, ,RW%02d%c,%s,P,G,GY M, ,   ,CF, , , , , ,      ,    ,    ,1640,0090, "
                ",00480,     ,"
                "     , ,   ,-300,   , , , , , , ,D,S;\n",
                procedure[0], procedure, runway, procedure[3], terminal(0)->region);
        WriteLeg(f, "APPCH", 40, procedure[0], procedure, " ", nullptr, ' ', ' ', "  M ", "CA", "+,01000",
                 "1640");
        WriteLeg(f, "APPCH", 50, procedure[0], procedure, " ", start, section, subsection, "V   ", "DF",
                 "+,05000", "    ");
        WriteLeg(f, "APPCH", 60, procedure[0], procedure, " ", start, section, subsection, "VE H", "HM",
                 "+,05000", "0300");
        // Two transition legs, two approach fixes, the runway and three missed approach legs; keep
        // this in step with the calls above.
        legs += 8;
    }
    // Twelve runway rows, not counted as legs: six steps of 0.002 degrees in latitude, each with a
    // left and a right threshold 0.003 degrees west and east of the airport.
    for (int r = 0; r < 6; r++) {
        for (char side : {'L', 'R'}) {
            double north = airport.north + (r - 3) * 0.002,
                   east = airport.east + (side == 'L' ? -0.003 : 0.003);
            double an = fabs(north), ae = fabs(east);
            // Degrees, minutes and hundredths of a second, each truncated, so no part can round up
            // to 60 and need a carry. 47.4375 N gives 47, 26 and 1500, written N47261500. The sign
            // was taken off first and returns as the hemisphere letter.
            int nd = static_cast<int>(an), nm = static_cast<int>((an - nd) * 60);
            int ed = static_cast<int>(ae), em = static_cast<int>((ae - ed) * 60);
            int ns = static_cast<int>(((an - nd) * 60 - nm) * 6000),
                es = static_cast<int>(((ae - ed) * 60 - em) * 6000);
            fprintf(f, "RWY:RW%02d%c,     ,      ,00430, ,    ,0,   ;%c%02d%02d%04d,%c%03d%02d%04d,0000;\n",
                    runways[r], side, north < 0 ? 'S' : 'N', nd, nm, ns, east < 0 ? 'W' : 'E', ed, em, es);
        }
    }
    return legs;
}

}  // namespace

XplaneWorld WriteXplaneWorld(const std::vector<XplaneAirport> &airports, const std::string &outDir,
                             const XplaneWorldShape &shape)
{
    XplaneWorld world;
    Random random;
    // One entry per given airport. With a scale above 1 the later passes add to the same entry.
    std::vector<AirportPoints> byAirport(airports.size());
    std::vector<Point> enroute;  // every en-route point, for the airways
    Writer fixes, navs;
    if (!fixes.Open(outDir + "/earth_fix.dat") || !navs.Open(outDir + "/earth_nav.dat")) return XplaneWorld();
    fputs(
        "I\n1200 Version - data cycle 2401, build 20240105, metadata FixXP1200. Made up for a benchmark.\n\n",
        fixes.file);
    fputs(
        "I\n1200 Version - data cycle 2401, build 20240105, metadata NavXP1200. Made up for a benchmark.\n\n",
        navs.file);
    uint32_t fixNumber = 0;
    auto writeFix = [&](Point &p, const char *area) {
        // The southern world squeezes every fix's latitude into 90 S .. 70 S.
        double north = shape.south ? -90 + (p.north + 90) / 9 : p.north;
        fprintf(fixes.file, "%13.8f %14.8f  %s %s %s 2105431 %s\n", north, p.east, p.ident, area, p.region,
                p.ident);
        world.fixes++;
    };
    // `value` is text because its meaning and format depend on the row code. Each row also takes
    // one draw, so adding a row shifts the rest of the sequence.
    auto writeNav = [&](int code, const Point &p, int frequency, const char *value, const char *area,
                        const char *tail) {
        fprintf(navs.file, "%2d %13.8f %14.8f %8d %8d %5d %10s %5s %s %s %s\n", code, p.north, p.east,
                static_cast<int>(random.Next() % 3000), frequency, code == 2 ? 50 : 130, value, p.ident, area,
                p.region, tail);
        world.navRows++;
    };
    // Goes round the airport list `scale` times. With an empty list the body never runs, so the
    // remainder by its size is never taken.
    for (size_t a = 0; a < airports.size() * static_cast<size_t>(shape.scale); a++) {
        const XplaneAirport &airport = airports[a % airports.size()];
        AirportPoints &points = byAirport[a % airports.size()];
        char region[3];
        RegionAt(airport.north, airport.east, region);
        int terminalCount = airport.large ? LargeTerminalFixes : TerminalFixes;
        for (int k = 0; k < terminalCount; k++) {
            Point p;
            // Terminal identifiers come from a smaller pool: many airports share some.
            Letters(random.Next() % 200000, 5, p.ident);
            snprintf(p.region, sizeof p.region, "%s", region);
            p.type = 11;
            p.north = airport.north + random.Spread(0.3);
            p.east = airport.east + random.Spread(0.3);
            Clamp(&p.north, &p.east);
            writeFix(p, airport.ident.c_str());
            points.terminal.push_back(p);
        }
        for (int k = 0; k < EnrouteFixes; k++) {
            Point p;
            // Multiplying by an odd constant modulo 2^32 scatters consecutive numbers without
            // merging them; the remainder by 26^5 then fits five letters and may repeat. Number 0
            // gives "AAAAA", number 1 gives "KSEDD". The far fixes continue the same counter.
            Letters((fixNumber++ * 2654435761u) % 11881376u, 5, p.ident);
            p.type = 11;
            p.north = airport.north + random.Spread(3);
            p.east = airport.east + random.Spread(3);
            Clamp(&p.north, &p.east);
            RegionAt(p.north, p.east, p.region);
            writeFix(p, "ENRT");
            points.enroute.push_back(p);
            enroute.push_back(p);
        }
        // Navaids: a VOR with its DME at most airports, an NDB at each, an ILS at some.
        char value[16], tail[64];
        if (random.Chance(0.6)) {
            Point v;
            Letters(random.Next(), 3, v.ident);
            v.type = 3;
            v.north = airport.north + random.Spread(0.2);
            v.east = airport.east + random.Spread(0.2);
            Clamp(&v.north, &v.east);
            RegionAt(v.north, v.east, v.region);
            // 108.00 to 117.95 MHz in steps of 0.05, in hundredths. The VOR and its DME row share
            // frequency and identifier.
            int mhz100 = 10800 + static_cast<int>(random.Next() % 200) * 5;
            snprintf(value, sizeof value, "%.3f", VariationAt(v.north, v.east));
            snprintf(tail, sizeof tail, "%s VORTAC", v.ident);
            writeNav(3, v, mhz100, value, "ENRT", tail);
            writeNav(12, v, mhz100, "0.000", "ENRT", tail);
            // Never reset: on a scaled world a later pass may replace the VOR, and the procedures
            // use the last one.
            points.hasVor = true;
            points.vor = v;
            enroute.push_back(v);
        }
        Point n;
        Letters(random.Next(), 2 + static_cast<int>(random.Next() % 2), n.ident);
        n.type = 2;
        n.north = airport.north + random.Spread(0.4);
        n.east = airport.east + random.Spread(0.4);
        Clamp(&n.north, &n.east);
        RegionAt(n.north, n.east, n.region);
        snprintf(tail, sizeof tail, "%s NDB", n.ident);
        bool terminalNdb = random.Chance(0.3);
        writeNav(2, n, 200 + static_cast<int>(random.Next() % 1500), "0.000",
                 terminalNdb ? airport.ident.c_str() : "ENRT", tail);
        // A terminal NDB is listed under its airport and stays out of the airways.
        if (!terminalNdb) enroute.push_back(n);
        if (random.Chance(0.35)) {
            for (int end = 0; end < 2; end++) {
                Point l;
                char letters[4];
                Letters(random.Next(), 3, letters);
                snprintf(l.ident, sizeof l.ident, "I%s", letters);
                snprintf(l.region, sizeof l.region, "%s", region);
                l.north = airport.north + (end ? 0.02 : -0.02);
                l.east = airport.east;
                Clamp(&l.north, &l.east);
                int mhz100 = 10810 + static_cast<int>(random.Next() % 40) * 20;
                // 1200: the magnetic course in whole degrees x 360 + the true bearing.
                double bearing = end ? 180.3 : 0.3;
                // Adding 360.5 before floor rounds to the nearest degree and keeps the number
                // positive. With bearing 0.3 and variation 8, the floor of 352.8 is 352, and the
                // value is 352 x 360 + 0.3 = 126720.300; dividing by 360 gives back both parts.
                double magnetic = fmod(floor(bearing - VariationAt(l.north, l.east) + 360.5), 360);
                snprintf(value, sizeof value, "%.3f", magnetic * 360 + bearing);
                writeNav(4, l, mhz100, value, airport.ident.c_str(), end ? "16L ILS-cat-I" : "34R ILS-cat-I");
                snprintf(value, sizeof value, "%.3f", 300000 + bearing);
                writeNav(6, l, mhz100, value, airport.ident.c_str(), end ? "16L GS" : "34R GS");
                // Only the 16L end gets a marker; its text repeats that end's bearing of 180.3, so
                // change the two together.
                if (end) writeNav(7, l, 0, "180.300", airport.ident.c_str(), "16L OM");
                writeNav(12, l, mhz100, "0.000", airport.ident.c_str(), "DME-ILS");
            }
        }
    }
    for (int k = 0; k < FarFixes * shape.scale; k++) {
        Point p;
        Letters((fixNumber++ * 2654435761u) % 11881376u, 5, p.ident);
        p.type = 11;
        p.north = -60 + random.Unit() * 130;
        p.east = -180 + random.Unit() * 360;
        // Latitudes here are already in range; this only wraps longitudes from -180 to just short
        // of -179.99 over to the eastern side.
        Clamp(&p.north, &p.east);
        RegionAt(p.north, p.east, p.region);
        writeFix(p, "ENRT");
        enroute.push_back(p);
    }
    for (int k = 0; k < FarVors * shape.scale; k++) {
        Point v;
        Letters(random.Next(), 3, v.ident);
        v.type = 3;
        v.north = -60 + random.Unit() * 130;
        v.east = -180 + random.Unit() * 360;
        Clamp(&v.north, &v.east);
        RegionAt(v.north, v.east, v.region);
        char value[16], tail[32];
        snprintf(value, sizeof value, "%.3f", VariationAt(v.north, v.east));
        snprintf(tail, sizeof tail, "%s VOR/DME", v.ident);
        writeNav(3, v, 10800 + static_cast<int>(random.Next() % 200) * 5, value, "ENRT", tail);
        writeNav(12, v, 10800, "0.000", "ENRT", tail);
        // Now and then a standalone DME and an approach path pair beside it.
        if (k % 2 == 0) {
            // Half a degree north of the VOR, under the same identifier and region; the region is
            // not worked out again for the new position.
            Point d = v;
            d.north += 0.5;
            Clamp(&d.north, &d.east);
            writeNav(13, d, 11500, "0.000", "ENRT", "DME");
            writeNav(14, d, 56789, "180.343", "ENRT", "16L LPV");
            writeNav(16, d, 56789, "300180.343", "ENRT", "16L W16A");
        }
    }
    fputs("99\n", fixes.file);
    fputs("99\n", navs.file);
    if (!fixes.Close() || !navs.Close()) return XplaneWorld();

    // Airways: runs of 20 segments along the en-route points sorted by latitude band and
    // longitude, so that a segment joins nearby points.
    std::sort(enroute.begin(), enroute.end(), [](const Point &a, const Point &b) {
        // floor, not truncation, so that 0.5 S and 0.5 N fall in different one-degree bands.
        // Within a band the points run from west to east.
        int ba = static_cast<int>(floor(a.north)), bb = static_cast<int>(floor(b.north));
        return ba != bb ? ba < bb : a.east < b.east;
    });
    Writer awy;
    if (!awy.Open(outDir + "/earth_awy.dat")) return XplaneWorld();
    fputs(
        "I\n1100 Version - data cycle 2401, build 20240105, metadata AwyXP1100. Made up for a benchmark.\n\n",
        awy.file);
    const long segments = AirwaySegments * shape.scale;
    // Needs more than 21 points: the remainder is then never by zero, and a run of 20 segments
    // ends inside the list. With 100 points a run starts at 78 at the latest and its last point is
    // 98.
    for (int airway = 0; world.segments < segments && enroute.size() > 21; airway++) {
        size_t start = random.Next() % (enroute.size() - 21);
        for (size_t s = start; s < start + 20 && world.segments < segments; s++) {
            const Point &a = enroute[s], &b = enroute[s + 1];
            char names[32];
            if (random.Chance(0.1))
                snprintf(names, sizeof names, "%c%d-%c%d", "VJ"[airway % 2], airway, "VJ"[(airway + 1) % 2],
                         airway + 1);
            else
                snprintf(names, sizeof names, "%c%d", "VJ"[airway % 2], airway);
            // The second draw is made only when the first fails, so about 1.9 percent of the
            // segments get 'B'.
            char direction = random.Chance(0.03) ? 'F' : random.Chance(0.02) ? 'B' : 'N';
            int levels = random.Chance(0.15) ? 2 : 1;
            // A segment on both levels counts twice. The limit is checked only between segments,
            // so the total can end one above it.
            for (int level = 1; level <= levels; level++) {
                fprintf(awy.file, "%5s %2s %2d %5s %2s %2d %c %d %3d %3d %s\n", a.ident, a.region, a.type,
                        b.ident, b.region, b.type, direction, level, level == 1 ? 40 : 180,
                        level == 1 ? 179 : 450, names);
                world.segments++;
            }
        }
    }
    fputs("99\n", awy.file);
    if (!awy.Close()) return XplaneWorld();

    // Procedure files: the given airports', then small ones for airports the database lacks.
    std::string cifp = outDir + "/CIFP";
    // The result is not checked because the folder may exist already; with procedures wanted, a
    // real failure shows when the first file cannot be opened.
    mkdir(cifp.c_str(), 0755);
    if (!shape.procedures) return world;
    for (size_t a = 0; a < airports.size() && world.procedureFiles < ProcedureFiles; a++) {
        Writer file;
        if (!file.Open(cifp + "/" + airports[a].ident + ".dat")) return XplaneWorld();
        bool large = airports[a].large;
        long legs =
            WriteProcedures(file.file, airports[a], byAirport[a], large ? 64 : 5, large ? 5 : 2, random);
        if (!file.Close()) return XplaneWorld();
        world.procedureFiles++;
        world.legs += legs;
        (large ? world.largest : world.typical).push_back(airports[a].ident);
        (large ? world.largestLegs : world.typicalLegs) = legs;
    }
    // Fills up to the fixed number of files with 35-leg ones that borrow a given airport's
    // position and points. Three letters allow 17576 names, so no two of these share one; k = 27
    // gives "QABB". The test for an empty list prevents a remainder by zero.
    for (uint32_t k = 0; world.procedureFiles < ProcedureFiles && !airports.empty(); k++) {
        XplaneAirport other = airports[k % airports.size()];
        char letters[8];
        Letters(k, 3, letters);
        other.ident = std::string("Q") + letters;
        Writer file;
        if (!file.Open(cifp + "/" + other.ident + ".dat")) return XplaneWorld();
        world.legs += WriteProcedures(file.file, other, byAirport[k % airports.size()], 1, 1, random);
        if (!file.Close()) return XplaneWorld();
        world.procedureFiles++;
    }
    return world;
}

std::vector<XplaneAirport> LoadedAirports()
{
    std::vector<XplaneAirport> airports;
    for (const zelk::DbWpt &w : zelk::Waypoints()) {
        // The database holds radians with west longitude positive, hence the sign change: a
        // longitude of 1.2 becomes about -68.75 degrees east. Class 0 airports are the ones that
        // get large files.
        if (w.type == WPT_AIRPORT && w.wclass < CLASS_OTHER_AIRPORT)
            airports.push_back({w.ident, w.lat * zelk::DegPerRad, -w.lon * zelk::DegPerRad, w.wclass == 0});
    }
    return airports;
}

bool MakeBundledLinks(const std::string &bundledDir, const char *pattern, std::string *dir)
{
    std::string made = pattern;
    // mkdtemp overwrites the X's at the end of its argument, so it works on a copy of the pattern.
    if (mkdtemp(&made[0]) == nullptr) return false;
    *dir = made;
    // *dir is set before linking, so after a failed link the caller still knows which directory
    // was made.
    for (int f = 0; f < zelk::DbFileCount; f++) {
        std::string from = bundledDir + "/" + zelk::DbFileNames[f], to = made + "/" + zelk::DbFileNames[f];
        // A relative target would be resolved from the new directory, so bundledDir should be an
        // absolute path.
        if (symlink(from.c_str(), to.c_str()) != 0) return false;
    }
    return true;
}

bool MakeShapedWorld(const std::string &bundledDir, const char *pattern, const XplaneWorldShape &shape,
                     std::string *dir)
{
    if (!MakeBundledLinks(bundledDir, pattern, dir)) return false;
    std::string folder = *dir + "/xplane";
    // The database must be loaded before this call, since the airports come from it. A failed
    // write returns an empty world, so a fix count of zero means failure.
    return mkdir(folder.c_str(), 0755) == 0 && WriteXplaneWorld(LoadedAirports(), folder, shape).fixes > 0;
}
