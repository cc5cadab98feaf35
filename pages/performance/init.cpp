// init.cpp - the INIT page (PAGE_INIT).
//
// Shows the simulator date and UTC time, the origin identifier (plan waypoint 0) and the
// present position. Keys: L1 opens or closes the origin field (line 4, columns 3..7), ENTER
// searches the typed identifier (PAGE_WPT_INFO) or, with no field open, goes to FPL; LIST with
// the field open goes to LIST MENU and comes back here. Reads AcftLat/AcftLon, SimHour/
// SimMinute, FuelOnBoard, CurFoundWpt, FoundWpts; writes DepartureFuel, TakeoffHour and
// TakeoffMinute on every draw; clears and seeds the library's flight plan on every entry.
#include "pages/performance/init.h"

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

const char UpdateAddress[] = "WWW.KAVRIN.EXAMPLE/NAVDB ";  // where the monthly database comes from

static_assert(sizeof UpdateAddress == 26, "line 9 is 25 characters");

// The origin field: line 4, columns 3..7, five characters.
const int OriginLine = 4, OriginFirst = 3, OriginLast = 7, OriginLength = 5;

enum { TextSize = 16 };  // the library's date, time and position texts

// Entry: the chosen waypoint, else the nearest one, becomes the only plan waypoint.
void SeedOrigin(void)
{
    WptRecord origin;  // copied before the library clears anything
    if (TakePickedWaypoint(&origin)) {
        NavLib.ZELK_FplClear();
        NavLib.ZELK_FplNewWpt(origin, 0);
        return;
    }
    NavLib.ZELK_FplClear();
    WptRecord nearest = NavLib.ZELK_GetNearestWpt(0, Nav->AcftLat, Nav->AcftLon);
    if (nearest.Ident[0] != '\0') NavLib.ZELK_FplNewWpt(nearest, 0);
}

// ENTER on the origin field: searches the typed identifier, followed by blanks.
void SearchOrigin(void)
{
    char ident[ENTRY_MAX_LENGTH + 1];
    EntryFieldPadded(OriginLength, ident);
    NavLib.ZELK_FindAllWpts(ident);
    if (Nav->FoundWpts != nullptr) PickFromSearch(PAGE_INIT);
}

}  // namespace

void EnterInit(void)
{
    SeedOrigin();
    ClearScreen();
    DrawInit();
}

void DrawInit(void)
{
    NavData &nav = *Nav;
    char date[TextSize] = "", time[TextSize] = "", lat[TextSize] = "", lon[TextSize] = "";

    WriteFittedLine(1, "        INIT 1/1         ");
    WriteFittedLine(2, "                     DATE");
    NavLib.ZELK_GetFSDateTime(date, time);
    date[TextSize - 1] = time[TextSize - 1] = '\0';
    WriteFittedLine(3, "INITIAL POS     %s", date);
    const WptRecord *origin = NavLib.ZELK_FplGetWpt(0);
    if (!EntryField.open) {  // while the pilot types, line 4 shows the typing
        if (origin != nullptr)
            WriteFittedLine(4, "ID %.5s              UTC", origin->Ident);
        else
            WriteFittedLine(4, "ID -----              UTC");
    }
    NavLib.ZELK_GetStringPos(nav.AcftLat, nav.AcftLon, lat, lon);
    lat[TextSize - 1] = lon[TextSize - 1] = '\0';
    WriteFittedLine(5, "%s           %s", lat, time);
    WriteFittedLine(6, "%s", lon);
    BlankLines(7, 7);
    WriteFittedLine(8, "MONTHLY UPDATED DATABASE ");
    WriteFittedLine(9, "%s", UpdateAddress);

    // Departure capture: frozen once the page is left.
    nav.DepartureFuel = nav.FuelOnBoard;
    nav.TakeoffHour = nav.SimHour;
    nav.TakeoffMinute = nav.SimMinute;
}

void InitKey(int code)
{
    switch (code) {
    case KEY_L1: {
        if (EntryField.open)
            CloseEntryField();  // nothing stored; the refresh redraws line 4
        else
            OpenEntryField(OriginLine, OriginFirst, OriginLast, OriginLength, ENTRY_ALPHA);
        break;
    }
    case KEY_ENTER: {
        if (EntryField.open)
            SearchOrigin();
        else
            EnterPage(PAGE_FPL);
        break;
    }
    case KEY_LIST: {
        if (EntryField.open) PickFromList(PAGE_INIT);
        break;
    }
    default: break;
    }
}
