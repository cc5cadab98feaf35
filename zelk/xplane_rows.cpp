// xplane_rows.cpp - the row parsers of xplane_rows.h.
#include "zelk/xplane_rows.h"

#include "zelk/text.h"

namespace zelk {

namespace {

// "ENRT" as "" (en route), else an airport identifier of up to 7 characters.
int ReadArea(std::string_view text, char area[8])
{
    // The empty area is what ParseNavRow tests to refuse a localizer that belongs to no airport.
    if (text == "ENRT") {
        area[0] = '\0';
        return 1;
    }
    return ToIdent(text, area, 8);
}

// A whole number, nothing after it.
int ReadWhole(std::string_view text, long *value)
{
    // Most are a few plain digits, read as they are; anything else as a decimal number.
    if (!text.empty() && text.size() <= 9) {
        long n = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) n = n * 10 + (text[i] - '0');
        if (i == text.size()) {
            *value = n;
            return 1;
        }
    }
    double v;
    if (!ParseDouble(text, &v) || v < -2e9 || v > 2e9 || v != static_cast<double>(static_cast<long>(v)))
        return 0;
    *value = static_cast<long>(v);
    return 1;
}

// The versions before X-Plane 11's: no region and terminal-area columns.
bool OlderLayout(const DatFile &file, int firstNew)
{
    return file.version > 0 && file.version < firstNew;
}

}  // namespace

int ParseFixRow(const DatFile &file, XpFixRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    if (OlderLayout(file, 1100)) {
        if (f.size() < 3 || !ReadPosition(f[0], f[1], &row->lat, &row->lon) ||
            !ToIdent(f[2], row->ident, sizeof row->ident))
            return 0;
        row->area[0] = row->region[0] = '\0';
        row->name = std::string_view();
        return 1;
    }
    if (f.size() < 5 || !ReadPosition(f[0], f[1], &row->lat, &row->lon) ||
        !ToIdent(f[2], row->ident, sizeof row->ident) || !ReadArea(f[3], row->area) ||
        !ToIdent(f[4], row->region, sizeof row->region))
        return 0;
    long type;
    if (f.size() >= 6 && !ReadWhole(f[5], &type)) return 0;
    row->name = DatRest(file, 6);
    return 1;
}

int ParseNavRow(const DatFile &file, XpNavRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    long code;
    if (!ReadWhole(f[0], &code)) return XpNavBad;
    if (code != XpNdb && code != XpVor && code != XpIls && code != XpLocalizer && code != XpDmeHidden &&
        code != XpDme)
        return XpNavOther;
    row->code = static_cast<int>(code);
    row->runway[0] = '\0';
    row->area[0] = row->region[0] = '\0';
    row->name = std::string_view();
    long elevation;
    bool older = OlderLayout(file, 1100);
    size_t tail = older ? 8 : 10;  // the first field after the identifier (and area, region)
    if (f.size() < tail || !ReadPosition(f[1], f[2], &row->lat, &row->lon) || !ReadWhole(f[3], &elevation) ||
        !ParseDouble(f[4], &row->frequency) || row->frequency < 0 || !ParseDouble(f[6], &row->value) ||
        !ToIdent(f[7], row->ident, sizeof row->ident) ||
        (!older && (!ReadArea(f[8], row->area) || !ToIdent(f[9], row->region, sizeof row->region))))
        return XpNavBad;
    row->elevationFt = static_cast<int32_t>(elevation);
    bool localizer = code == XpIls || code == XpLocalizer;
    // The older rows name the airport of a localizer, and of the DME of an ILS, before its runway.
    bool ilsDme = older && code == XpDmeHidden && f.size() >= tail + 3 && f.back() == "DME-ILS";
    if (older && (localizer || ilsDme)) {
        if (f.size() < tail + 2 || !ToIdent(f[tail], row->area, sizeof row->area)) return XpNavBad;
        tail++;
    }
    if (localizer) {
        // The runway, then the kind (ILS-cat-I, LOC, ...); a localizer belongs to an airport.
        if (f.size() < tail + 1 || row->area[0] == '\0' || !ToIdent(f[tail], row->runway, sizeof row->runway))
            return XpNavBad;
    } else if (!ilsDme) {
        row->name = DatRest(file, tail);
    }
    return XpNavTaken;
}

int ParseAwyRow(const DatFile &file, XpAwyRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    size_t at;  // the field of the level
    if (OlderLayout(file, 1100)) {
        if (f.size() < 10) return 0;
        for (int p = 0; p < 2; p++) {
            if (!ToIdent(f[3 * p], row->ident[p], sizeof row->ident[p]) ||
                !ReadPosition(f[3 * p + 1], f[3 * p + 2], &row->lat[p], &row->lon[p]))
                return 0;
            row->region[p][0] = '\0';
            row->type[p] = 0;
        }
        row->direction = 'N';
        at = 6;
    } else {
        if (f.size() < 11) return 0;
        for (int p = 0; p < 2; p++) {
            long type;
            if (!ToIdent(f[3 * p], row->ident[p], sizeof row->ident[p]) ||
                !ToIdent(f[3 * p + 1], row->region[p], sizeof row->region[p]) ||
                !ReadWhole(f[3 * p + 2], &type) || (type != XpAwyNdb && type != XpAwyVhf && type != XpAwyFix))
                return 0;
            row->type[p] = static_cast<int>(type);
        }
        if (f[6].size() != 1 || (f[6][0] != 'N' && f[6][0] != 'F' && f[6][0] != 'B')) return 0;
        row->direction = f[6][0];
        at = 7;
    }
    long level, base, top;
    if (!ReadWhole(f[at], &level) || (level != 1 && level != 2) || !ReadWhole(f[at + 1], &base) ||
        !ReadWhole(f[at + 2], &top))
        return 0;
    row->level = static_cast<int>(level);
    row->base = static_cast<int>(base);
    row->top = static_cast<int>(top);
    row->names = f[at + 3];
    return 1;
}

}  // namespace zelk
