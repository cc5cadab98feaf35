// xplane_rows.cpp - the row parsers of xplane_rows.h.
#include "zelk/xplane_rows.h"

#include "zelk/csv.h"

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
    double v;
    // The range is tested before the cast, because converting a double that does not fit a long is
    // undefined, and 2e9 fits even a 32-bit long. The last test refuses fractions such as 2.5.
    if (!ParseDouble(text, &v) || v < -2e9 || v > 2e9 || v != static_cast<double>(static_cast<long>(v)))
        return 0;
    *value = static_cast<long>(v);
    return 1;
}

}  // namespace

// Needs position, ident, area and region. On 0 the row may be partly filled and must not be used.
int ParseFixRow(const DatFile &file, XpFixRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    if (f.size() < 5 || !ReadPosition(f[0], f[1], &row->lat, &row->lon) ||
        !ToIdent(f[2], row->ident, sizeof row->ident) || !ReadArea(f[3], row->area) ||
        !ToIdent(f[4], row->region, sizeof row->region))
        return 0;
    long type;
    // The sixth field may be missing, but if present it must be a whole number. Its value is
    // checked and dropped.
    if (f.size() >= 6 && !ReadWhole(f[5], &type)) return 0;
    row->name = DatRest(file, 6);
    return 1;
}

// Call it only after DatNextRow returned 1, which promises the one field read before the size is
// tested. XpNavOther leaves *row untouched; XpNavBad may leave it partly filled.
int ParseNavRow(const DatFile &file, XpNavRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    long code;
    if (!ReadWhole(f[0], &code)) return XpNavBad;
    if (code != XpNdb && code != XpVor && code != XpIls && code != XpLocalizer && code != XpDmeHidden &&
        code != XpDme)
        return XpNavOther;
    row->code = static_cast<int>(code);
    long elevation;
    // The size test comes first, so the indexes up to 9 exist. f[5] is neither read nor checked.
    if (f.size() < 10 || !ReadPosition(f[1], f[2], &row->lat, &row->lon) || !ReadWhole(f[3], &elevation) ||
        !ParseDouble(f[4], &row->frequency) || row->frequency < 0 || !ParseDouble(f[6], &row->value) ||
        !ToIdent(f[7], row->ident, sizeof row->ident) || !ReadArea(f[8], row->area) ||
        !ToIdent(f[9], row->region, sizeof row->region))
        return XpNavBad;
    // ReadWhole allows no more than 2e9 either way, so the value fits an int32_t.
    row->elevationFt = static_cast<int32_t>(elevation);
    row->runway[0] = '\0';
    row->name = std::string_view();
    if (code == XpIls || code == XpLocalizer) {
        // The runway, then the kind (ILS-cat-I, LOC, ...); a localizer belongs to an airport.
        if (f.size() < 11 || row->area[0] == '\0' || !ToIdent(f[10], row->runway, sizeof row->runway))
            return XpNavBad;
    } else {
        // The other kinds have no runway: what follows the region is the name, which may hold
        // blanks or be missing.
        row->name = DatRest(file, 10);
    }
    return XpNavTaken;
}

int ParseAwyRow(const DatFile &file, XpAwyRow *row)
{
    const std::vector<std::string_view> &f = file.fields;
    // Covers the indexes used below, up to f[10].
    if (f.size() < 11) return 0;
    // Each end of the segment takes three fields: p = 0 reads fields 0 to 2, p = 1 reads 3 to 5,
    // in the order ident, region, type.
    for (int p = 0; p < 2; p++) {
        long type;
        if (!ToIdent(f[3 * p], row->ident[p], sizeof row->ident[p]) ||
            !ToIdent(f[3 * p + 1], row->region[p], sizeof row->region[p]) ||
            !ReadWhole(f[3 * p + 2], &type) || (type != XpAwyNdb && type != XpAwyVhf && type != XpAwyFix))
            return 0;
        row->type[p] = static_cast<int>(type);
    }
    long level, base, top;
    // The direction must be exactly one of the three letters and the level 1 or 2, while base and
    // top may be any whole number; their order is not compared.
    if (f[6].size() != 1 || (f[6][0] != 'N' && f[6][0] != 'F' && f[6][0] != 'B') ||
        !ReadWhole(f[7], &level) || (level != 1 && level != 2) || !ReadWhole(f[8], &base) ||
        !ReadWhole(f[9], &top))
        return 0;
    row->direction = f[6][0];
    row->level = static_cast<int>(level);
    row->base = static_cast<int>(base);
    row->top = static_cast<int>(top);
    // The airway names are taken as one field, unsplit.
    row->names = f[10];
    return 1;
}

}  // namespace zelk
