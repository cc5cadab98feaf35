// route_export.cpp - the plan as an .fms flight plan (version 1100), written on every save as
// <routes>/EXPORT/<NAME>.fms so that a plan made on the unit can be flown in other tools
// (docs/routes.md). The folder is not listed on the LOAD page.
//
// The header names the first and last waypoints (ADEP/ADES for airports, DEP/DES otherwise);
// the plan's procedure points are ordinary rows, so no procedure names are written. A row's
// type is the waypoint's (1 airport, 2 NDB, 3 VOR, 11 intersection), 28 for a point the
// database does not hold; an airport row carries its elevation, any other its altitude
// constraint. Identifiers have '_' for a blank. The database carries no AIRAC cycle, so the
// cycle line says 0000.
#include "zelk/route_export.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/plan.h"
#include "zelk/route_files.h"
#include "zelk/text.h"

namespace zelk {
namespace {

const char ExportFolder[] = "EXPORT";

std::string RowIdent(const WptRecord &w, int position)
{
    std::string ident;
    for (size_t i = 0; i < sizeof w.Ident && w.Ident[i] != '\0'; i++) {
        unsigned char c = (unsigned char)w.Ident[i];
        ident += c > ' ' && c < 0x7F ? (char)c : '_';
    }
    if (ident.empty()) ident = "WPT" + std::to_string(position + 1);
    return ident;
}

}  // namespace

std::string FmsPlanText()
{
    int count = PlanCount();
    std::string text = "I\n1100 Version\nCYCLE 0000\n";
    if (count > 0) {
        const WptRecord &first = *PlanAt(0), &last = *PlanAt(count - 1);
        text += (first.Type == WPT_AIRPORT ? "ADEP " : "DEP ") + RowIdent(first, 0) + "\n";
        if (count > 1)
            text += (last.Type == WPT_AIRPORT ? "ADES " : "DES ") + RowIdent(last, count - 1) + "\n";
    }
    text += "NUMENR " + std::to_string(count) + "\n";
    for (int i = 0; i < count; i++) {
        const WptRecord &w = *PlanAt(i);
        int32_t index = ResolveRecord(w);
        int type = w.Type == WPT_AIRPORT ? 1
                   : index < 0           ? 28
                   : w.Type == WPT_NDB   ? 2
                   : w.Type == WPT_VOR   ? 3
                                         : 11;
        const char *via = i == 0 && type == 1                    ? "ADEP"
                          : i == count - 1 && i > 0 && type == 1 ? "ADES"
                                                                 : "DRCT";
        double altitude = w.AltConstraint;
        if (type == 1) {
            int32_t elevation = index >= 0 ? Waypoints()[(size_t)index].elevationFt : NoElevation;
            altitude = elevation != NoElevation ? elevation : 0;
        }
        text += std::to_string(type) + " " + RowIdent(w, i) + " " + via + " " + FormatFixed(altitude, 6) +
                " " + FormatFixed(w.Lat * DegPerRad, 6) + " " + FormatFixed(-w.Lon * DegPerRad, 6) + "\n";
    }
    return text;
}

int ExportRoute(const char *name)
{
    std::string folder = RoutesDir() + "/" + ExportFolder;
    return MakeDirectory(folder) && IsPlainDirectory(folder) &&
           SaveAtomically(folder, std::string(name) + ".fms", std::string(name) + ".TMP", FmsPlanText(),
                          false);
}

}  // namespace zelk
