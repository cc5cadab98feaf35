// define_wpt.cpp - DEFINE WPT (PAGE_DEFINE_WPT): the reference, RADIAL and DISTANCE on the left,
// the new waypoint's name and position on the right (ZELK_GetStringPos texts). Keys: L1 REF WPT
// (searched, chosen on the information page), L2 the reference latitude then longitude, L3
// RADIAL, L4 DISTANCE, R2 the new latitude then longitude, R3 GPS POS-> (NavData
// AcftLat/AcftLon), LIST from an open field (PAGE_LIST_MENU), ENTER by the field last opened, L5
// ACCEPT (ZELK_FplNewWpt before FPL's selected row) and R5 RETURN->, both to FPL. The FPL page
// enters it for its selected row with the unknown identifier in the entry buffer; a reference
// chosen on the information or list pages comes back through the page manager's hand-over. The
// page writes no NavData.
#include "pages/navdata/define_wpt.h"

#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

WptRecord NewWpt;  // the waypoint being defined: Ident, Lat, Lon
WptRecord RefWpt;  // the reference (empty Ident = none); Course = RADIAL, LegDist = DISTANCE

enum { IDENT_SHOWN = 5 };  // characters of an identifier the page takes and shows

// The fields of the page; openTarget is the one last opened.
enum DefineTarget {
    TARGET_NONE = 0,
    TARGET_REF_IDENT = 1,
    TARGET_REF_LAT = 2,
    TARGET_REF_LON = 3,
    TARGET_RADIAL = 4,
    TARGET_DISTANCE = 5,
    TARGET_NEW_LAT = 6,
    TARGET_NEW_LON = 7,
    TARGET_COUNT = 8,
};

int openTarget;  // DefineTarget

struct FieldPlace {
    int line, start, end, length, type;
};

// ORDER DefineTarget: where each target's entry field opens.
const FieldPlace FieldPlaces[TARGET_COUNT] = {
    {0, 0, 0, 0, 0},                  // none
    {3, 0, 4, 5, ENTRY_ALPHA},        // REF WPT
    {4, 0, 8, 9, ENTRY_LATITUDE},     // reference latitude
    {5, 0, 8, 9, ENTRY_LONGITUDE},    // reference longitude
    {7, 0, 4, 5, ENTRY_NUMERIC},      // RADIAL, degrees
    {9, 0, 4, 5, ENTRY_NUMERIC},      // DISTANCE, tenths of NM
    {4, 16, 24, 9, ENTRY_LATITUDE},   // new latitude
    {5, 16, 24, 9, ENTRY_LONGITUDE},  // new longitude
};

void OpenTargetField(int target)
{
    const FieldPlace &place = FieldPlaces[target];
    openTarget = target;
    OpenEntryField(place.line, place.start, place.end, place.length, place.type);
}

// Copies at most n characters of a text, stopping at its end; `to` holds n + 1 bytes.
void CopyText(char *to, const char *from, int n)
{
    int i = 0;
    for (; i < n && from[i] != '\0'; i++) to[i] = from[i];
    to[i] = '\0';
}

// The new position at RADIAL and DISTANCE from the reference.
void PositionFromReference(void)
{
    double lat = NewWpt.Lat, lon = NewWpt.Lon;
    NavLib.ZELK_CalcDefWpt(RefWpt.Lat, RefWpt.Lon, RefWpt.Course, RefWpt.LegDist, &lat, &lon);
    NewWpt.Lat = lat;
    NewWpt.Lon = lon;
}

// Arrival from the flight-plan page: the identifier it could not find becomes the name, the
// aircraft's position the position; no field is open yet.
void StartDefinition(void)
{
    NewWpt = WptRecord{};
    RefWpt = WptRecord{};
    openTarget = TARGET_NONE;
    NewWpt.Lat = Nav->AcftLat;
    NewWpt.Lon = Nav->AcftLon;
    CopyText(NewWpt.Ident, EntryBuffer, IDENT_SHOWN);
}

// The reference the pilot chose on the information or list pages; RADIAL and DISTANCE restart.
void TakeReference(const WptRecord &chosen)
{
    RefWpt = chosen;
    RefWpt.Course = 0;
    RefWpt.LegDist = 0;
    NewWpt.Lat = RefWpt.Lat;
    NewWpt.Lon = RefWpt.Lon;
}

void EnterByTarget(void)
{
    switch (openTarget) {
    case TARGET_REF_IDENT: {
        char ident[ENTRY_MAX_LENGTH + 1];
        EntryFieldPadded(EntryField.length, ident);
        NavLib.ZELK_FindAllWpts(ident);
        if (Nav->FoundWpts != nullptr) PickFromSearch(PAGE_DEFINE_WPT);
        break;
    }
    case TARGET_REF_LAT:
        RefWpt.Lat = NavLib.ZELK_WptToDouble(EntryBuffer);
        DrawDefineWpt();
        OpenTargetField(TARGET_REF_LON);
        break;
    case TARGET_REF_LON:
        RefWpt.Lon = NavLib.ZELK_WptToDouble(EntryBuffer);
        DrawDefineWpt();
        break;
    case TARGET_RADIAL:
        RefWpt.Course = EntryFieldWholeNumber(EntryField.length);
        PositionFromReference();
        DrawDefineWpt();
        break;
    case TARGET_DISTANCE:
        // Typed in tenths: "125" is 12.5 NM. Untyped, the field holds the value as shown ("12.5"),
        // which read so would be a tenth of it: DISTANCE stays.
        if (!EntryField.fresh) RefWpt.LegDist = EntryFieldWholeNumber(EntryField.length) * 0.1;
        PositionFromReference();
        DrawDefineWpt();
        break;
    case TARGET_NEW_LAT:
        NewWpt.Lat = NavLib.ZELK_WptToDouble(EntryBuffer);
        DrawDefineWpt();
        RefWpt = WptRecord{};  // shown gone at the next draw
        OpenTargetField(TARGET_NEW_LON);
        break;
    case TARGET_NEW_LON:
        NewWpt.Lon = NavLib.ZELK_WptToDouble(EntryBuffer);
        RefWpt = WptRecord{};
        DrawDefineWpt();
        break;
    default: break;
    }
}

void Accept(void)
{
    memset(NewWpt.Name, 0, sizeof NewWpt.Name);
    CopyText(NewWpt.Name, NewWpt.Ident, IDENT_SHOWN);
    NewWpt.Class = CLASS_PILOT_DEFINED;
    NewWpt.MagVar = NavLib.ZELK_FindMagVar(NewWpt.Lat, NewWpt.Lon);
    NewWpt.AltConstraint = 0;
    int row = Page.SelectedPlanRow;  // FPL's, which the waypoint was defined for
    NavLib.ZELK_FplNewWpt(NewWpt, row > 1 ? row - 1 : 0);
    EnterPage(PAGE_FPL);
}

}  // namespace

void EnterDefineWpt(void)
{
    // Back from the search or list pages the definition goes on, with the reference the
    // pilot chose, if any; from anywhere else (the flight-plan page) a new one starts.
    WptRecord chosen;
    if (!ReturnedFromPick()) StartDefinition();
    if (TakePickedWaypoint(&chosen)) TakeReference(chosen);
    ClearScreen();
    DrawDefineWpt();
}

void DrawDefineWpt(void)
{
    char newLat[16] = "", newLon[16] = "", refLat[16] = "", refLon[16] = "";
    NavLib.ZELK_GetStringPos(NewWpt.Lat, NewWpt.Lon, newLat, newLon);
    NavLib.ZELK_GetStringPos(RefWpt.Lat, RefWpt.Lon, refLat, refLon);
    newLat[15] = newLon[15] = refLat[15] = refLon[15] = '\0';

    // "%.12s" prints an Ident as "%s" does and never reads past its 12 bytes.
    WriteLine(1, "       DEFINE WPT        ");
    WriteLine(2, "REF WPT               WPT");
    if (RefWpt.Ident[0] != '\0')
        WriteLine(3, "%.12s               %.12s", RefWpt.Ident, NewWpt.Ident);
    else
        WriteLine(3, "-----               %.12s", NewWpt.Ident);
    // A reference coordinate of 0 or less (south, east) shows the placeholder; it is still used.
    if (RefWpt.Lat > 0)
        WriteLine(4, "%s       %s", refLat, newLat);
    else
        WriteLine(4, "N -- --.-       %s", newLat);
    if (RefWpt.Lon > 0)
        WriteLine(5, "%s       %s", refLon, newLon);
    else
        WriteLine(5, "W--- --.-       %s", newLon);
    WriteLine(6, "RADIAL                   ");
    if (RefWpt.Course > 0)
        WriteLine(7, "%03.0f             GPS POS->", RefWpt.Course);
    else
        WriteLine(7, "---             GPS POS->");
    WriteLine(8, "DISTANCE                 ");
    if (RefWpt.LegDist > 0)
        WriteLine(9, "%.1f                    ", RefWpt.LegDist);  // "%0.1f"
    else
        WriteLine(9, "---.-                    ");
    BlankLines(10, 10);
    WriteLine(11, "<-ACCEPT         RETURN->");
}

void DefineWptKey(int code)
{
    switch (code) {
    case KEY_L1: OpenTargetField(TARGET_REF_IDENT); break;
    case KEY_L2:
        CloseEntryField();
        OpenTargetField(openTarget == TARGET_REF_LAT ? TARGET_REF_LON : TARGET_REF_LAT);
        break;
    case KEY_L3: OpenTargetField(TARGET_RADIAL); break;
    case KEY_L4: OpenTargetField(TARGET_DISTANCE); break;
    case KEY_R2:
        CloseEntryField();
        OpenTargetField(openTarget == TARGET_NEW_LAT ? TARGET_NEW_LON : TARGET_NEW_LAT);
        break;
    case KEY_R3:
        NewWpt.Lat = Nav->AcftLat;
        NewWpt.Lon = Nav->AcftLon;
        RefWpt = WptRecord{};
        DrawDefineWpt();
        break;
    case KEY_L5: Accept(); break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    case KEY_LIST:
        if (EntryField.open) PickFromList(PAGE_DEFINE_WPT);
        break;
    case KEY_ENTER:
        CloseEntryField();
        EnterByTarget();
        break;
    default: break;
    }
}
