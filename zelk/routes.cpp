// routes.cpp - stored routes: ZELK_FplHDSave, ZELK_FplHDLoad, ZELK_FplHDFindRte.
//
// A route never reaches the disk half-written: a save writes <NAME>.TMP in the routes
// directory, flushes it to the disk and renames it over <NAME>.RTE, so a crash or a full disk
// leaves the old route as it was (zelk/route_files.h); the save then exports the plan for
// other tools. A load reads and checks the whole file before it touches the plan: a damaged,
// truncated or foreign file is refused with a message and the plan stays exactly as it was.
// A name that is no stored route may be another tool's file listed under it (route_list.h),
// read and built by route_import.h. Route names are checked before any path is made from
// them, so no name reaches outside the routes directory; and only regular files there are
// routes: a link is never followed, and a FIFO or device of a route's name is opened without
// waiting and refused, so nothing in the directory can hold the gauge. Lines, words and
// numbers are the text toolkit's (text.h): written and read without the C locale (a host may
// have set a decimal comma).
#include "zelk/routes.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/lists.h"
#include "zelk/plan.h"
#include "zelk/route_build.h"
#include "zelk/route_export.h"
#include "zelk/route_files.h"
#include "zelk/route_import.h"
#include "zelk/route_list.h"
#include "zelk/route_name.h"
#include "zelk/text.h"
#include "zelk/zelk.h"

namespace zelk {
namespace {

const char VersionLine[] = "ZELK ROUTE 1";
const char FileSuffix[] = ".RTE";
const char TempSuffix[] = ".TMP";
enum { MaxFileBytes = 64 * 1024 };
const double RadToDeg = 57.29577951308232;  // 180 / pi

RouteSaveFault saveFault = RouteSaveNoFault;

// ---- numbers: the format's plain decimals (FormatFixed writes them), read by ReadDecimal

// A number of the format: an optional sign, then digits with an optional point (at least one
// digit, at most 18), nothing else: no blanks, no exponent. 0 when it is anything else.
int ReadPlainDecimal(const std::string &text, double *value)
{
    size_t digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits++;
        else if (c == 'e' || c == 'E')
            return 0;
    }
    return digits >= 1 && digits <= 18 && ReadDecimal(text, value) == text.size();
}

int ParseInteger(const std::string &text, long lowest, long highest, int32_t *value)
{
    double number;
    if (!ReadPlainDecimal(text, &number) || number != floor(number) || number < lowest || number > highest)
        return 0;
    *value = (int32_t)number;
    return 1;
}

// ---- identifiers: printable characters as they are; blanks, '%' and others as %XX

std::string EncodeIdent(const char *ident, size_t size)
{
    std::string text;
    size_t length = strnlen(ident, size);
    if (length == 0) return "%00";
    for (size_t i = 0; i < length; i++) {
        unsigned char c = (unsigned char)ident[i];
        if (c > ' ' && c < 0x7F && c != '%') {
            text += (char)c;
        } else {
            char escape[4];
            snprintf(escape, sizeof escape, "%%%02X", c);
            text += escape;
        }
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes into `ident` (size bytes, NUL-terminated); 0 when malformed or too long, when it
// holds a raw byte the writer always escapes (a blank, a control or a non-ASCII byte), or when
// it stands for a control byte, which no route file may bring into the plan.
int DecodeIdent(const std::string &text, char *ident, size_t size)
{
    if (text == "%00") {
        memset(ident, 0, size);
        return 1;
    }
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = (unsigned char)text[i];
        if (c != '%') {
            if (c <= ' ' || c >= 0x7F) return 0;
            out += (char)c;
            continue;
        }
        if (i + 2 >= text.size()) return 0;
        int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return 0;  // %00, a control byte, is refused below
        out += (char)(high * 16 + low);
        i += 2;
    }
    if (out.size() >= size || HasControlByte(out)) return 0;
    memset(ident, 0, size);
    memcpy(ident, out.data(), out.size());
    return 1;
}

// ---- the file

std::string RouteText()
{
    std::string text = std::string(VersionLine) + "\n";
    int count = PlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord &w = *PlanAt(i);
        text += EncodeIdent(w.Ident, sizeof w.Ident) + " " + std::to_string(w.Type) + " " +
                std::to_string(w.Class) + " " + FormatFixed(w.Lat * RadToDeg, 8) + " " +
                FormatFixed(-w.Lon * RadToDeg, 8) + " " + FormatFixed(w.MagVar, 2) + " " +
                std::to_string(w.AltConstraint) + "\n";
    }
    text += "END " + std::to_string(count) + "\n";
    return text;
}

// One waypoint line into `w`; 0 when any field is missing, extra or out of range.
int ParseWaypoint(const std::string &line, WptRecord *w)
{
    std::vector<std::string> f = SplitWords(line);
    double lat, lonEast, magVar;
    memset(w, 0, sizeof *w);
    if (f.size() != 7 || !DecodeIdent(f[0], w->Ident, sizeof w->Ident) ||
        !ParseInteger(f[1], 0, 3, &w->Type) || !ParseInteger(f[2], 0, 99, &w->Class) ||
        !ReadPlainDecimal(f[3], &lat) || !ReadPlainDecimal(f[4], &lonEast) ||
        !ReadPlainDecimal(f[5], &magVar) || !ParseInteger(f[6], -2000, 99999, &w->AltConstraint))
        return 0;
    if (fabs(lat) > 90 || fabs(lonEast) > 180 || fabs(magVar) > 180) return 0;
    w->Lat = lat / RadToDeg;
    w->Lon = -lonEast / RadToDeg;
    w->MagVar = magVar;
    return 1;
}

// The database record a stored waypoint stands for fills in what the file does not keep
// (its name, its link to the database); a pilot-defined or unknown point is kept as stored.
void CompleteFromDatabase(WptRecord *w)
{
    memcpy(w->Name, w->Ident, sizeof w->Name - 1);
    if (w->Class == CLASS_PILOT_DEFINED) return;
    int32_t index = ResolveRecord(*w);
    if (index < 0) return;
    WptRecord stored = *w;
    FillFromDatabase((uint32_t)index, w);
    w->Class = stored.Class;
    w->AltConstraint = stored.AltConstraint;
}

// The format's text is printable lines, each ended by LF (or CR LF): 1 when `text` is no more,
// so that its lines and words are the toolkit's (SplitLines, SplitWords). A byte-order mark, a
// CR alone, a tab or any other control byte makes the file none of the format's.
bool PlainLines(const std::string &text)
{
    if (text.empty() || text.back() != '\n' || text.compare(0, 3, "\xEF\xBB\xBF") == 0) return false;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\n' || (c == '\r' && text[i + 1] == '\n')) continue;
        if (HasControlByte(std::string_view(&text[i], 1))) return false;
    }
    return true;
}

// The waypoints of a whole route file; 0 when it is not one, in any part.
int ParseRoute(const std::string &text, std::vector<WptRecord> *out)
{
    if (!PlainLines(text)) return 0;  // truncated, empty or not text of the format
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2 || lines.front() != VersionLine) return 0;
    int32_t count;
    std::vector<std::string> last = SplitWords(lines.back());
    if (last.size() != 2 || last[0] != "END" || !ParseInteger(last[1], 0, PlanCapacity, &count) ||
        (size_t)count != lines.size() - 2)
        return 0;
    out->clear();
    for (size_t i = 1; i + 1 < lines.size(); i++) {
        WptRecord w;
        if (!ParseWaypoint(lines[i], &w)) return 0;
        out->push_back(w);
    }
    return 1;
}

}  // namespace

void SetRouteSaveFault(RouteSaveFault fault)
{
    saveFault = fault;
}

}  // namespace zelk

using namespace zelk;

// Stores the current plan under `name`, and beside it as EXPORT/<name>.fms for other tools;
// the routes directory is made on the first save.
void ZELK_FplHDSave(const char *name)
{
    char route[RouteNameMax + 1];
    if (!ParseRouteName(name, route)) {
        ZELK_AddMessage("INVALID ROUTE NAME");
        return;
    }
    std::string dir = RoutesDir();
    if (!MakeDirectory(dir) ||
        !SaveAtomically(dir, std::string(route) + FileSuffix, std::string(route) + TempSuffix, RouteText(),
                        saveFault == RouteSaveFailBeforeRename)) {
        ZELK_AddMessage("ROUTE NOT SAVED");
        return;
    }
    NameRoute(route);
    if (!ExportRoute(route)) ZELK_AddMessage("ROUTE NOT EXPORTED");
}

// Replaces the plan with the route listed as `name` (the library's own <NAME>.RTE, else the
// file of another tool listed under that name), or leaves it untouched with a message.
void ZELK_FplHDLoad(const char *name)
{
    char route[RouteNameMax + 1];
    if (!ParseRouteName(name, route)) {
        ZELK_AddMessage("INVALID ROUTE NAME");
        return;
    }
    std::string text;
    std::vector<WptRecord> records;
    RouteReport report;
    ReadResult read = ReadRegularFile(RoutesDir() + "/" + route + FileSuffix, MaxFileBytes, &text);
    if (read == ReadMissing) {
        const ListedRoute *listed = nullptr;
        std::vector<ListedRoute> routes = ListRoutes();
        for (const ListedRoute &r : routes)
            if (r.name == route && r.format != RouteFileOwn) listed = &r;
        if (listed == nullptr) {
            ZELK_AddMessage("ROUTE NOT FOUND");
            return;
        }
        if (!ImportRoute(RoutesDir() + "/" + listed->file, listed->format, &records, &report)) {
            ZELK_AddMessage("ROUTE FILE DAMAGED");
            return;
        }
    } else {
        if (read != ReadDone || text.size() > MaxFileBytes || !ParseRoute(text, &records)) {
            ZELK_AddMessage("ROUTE FILE DAMAGED");
            return;
        }
        for (WptRecord &w : records) CompleteFromDatabase(&w);
    }
    if (!PlanReplace(records.data(), (int)records.size())) {
        ZELK_AddMessage("FLIGHT PLAN FULL");
        return;
    }
    NameRoute(route);
    ReportRoute(report);
}

// The routes' names into NavData.NameList, in alphabetical order; returns their count.
int32_t ZELK_FplHDFindRte(void)
{
    std::vector<ListedRoute> routes = ListRoutes();
    NameRecord *record = NewList<NameRecord>((int)routes.size());
    for (size_t i = 0; record != nullptr; i++, record = record->Next) {
        CopyField(record->Name, sizeof record->Name, routes[i].name);
        SetNameTag(record, (uint32_t)i + 1, NamesRoutes);
    }
    return Nav()->NameCount;
}
