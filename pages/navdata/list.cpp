// list.cpp - LIST MENU (PAGE_LIST_MENU) and LIST WAYPOINTS (PAGE_LIST_WPTS).
//
// LIST MENU: L1 AIRPORTS, L2 VOR, R1 NDB, R2 INT have ZELK_FindRegionWpts list that class and
// enter LIST WAYPOINTS; L3 AIRWAYS, offered when the list was asked for from an FPL row
// (ListAskedFromPlanRow), enters the airway page (PAGE_AIRWAYS_VIA) for a row after the first; R5
// RETURN-> goes back to ListReturnPage. LIST WAYPOINTS: NavData.FoundWpts (FoundCount records)
// eight rows a sub-page, ListPage of ListPageCount, NEXT/PREV wrapping; a row number typed into
// the SELECT field and ENTER set NavData.CurFoundWpt and WptAccepted = 1 and go back to
// ListReturnPage; R5 CANCEL-> to FPL.
#include "pages/navdata/list.h"

#include <stdint.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum { ROWS_PER_SUB_PAGE = 8 };

// The region list of one kind of waypoint.
void ShowRegion(WptType type)
{
    NavLib.ZELK_FindRegionWpts(type);
    EnterPage(PAGE_LIST_WPTS);
}

// ENTER on LIST WAYPOINTS: the row typed into the SELECT field, counted on this sub-page.
// A number outside 1..8, or a row the list does not have, is ignored and the field stays open.
void SelectRow(void)
{
    Nav->CurFoundWpt = Nav->FoundWpts;
    int32_t row = EntryFieldWholeNumber(EntryField.length);
    if (row < 1 || row > ROWS_PER_SUB_PAGE) return;
    int64_t index = FirstItemIndex(Page.ListPage, ROWS_PER_SUB_PAGE) + row - 1;  // in the whole list
    if (index < 0 || index >= Nav->FoundCount) return;  // index < 0: the empty list's sub-page 0
    WptRecord *chosen = StepAlongNext(Nav->FoundWpts, index);
    if (chosen == nullptr) return;  // a list shorter than its count
    HandBackWaypoint(chosen, ListPickReturnPage());
}

}  // namespace

void EnterListMenu(void)
{
    DrawListMenu();
}

void EnterListWpts(void)
{
    Page.ListPage = 1;
    DrawListWpts();
}

void DrawListMenu(void)
{
    ClearScreen();
    WriteLine(1, "        LIST MENU        ");
    WriteLine(3, "<-AIRPORTS          NDB->");
    WriteLine(5, "<-VOR               INT->");
    if (ListAskedFromPlanRow()) WriteLine(7, "<-AIRWAYS");
    WriteLine(11, "                 RETURN->");
}

void ListMenuKey(int code)
{
    switch (code) {
    case KEY_L1: ShowRegion(WPT_AIRPORT); break;
    case KEY_L2: ShowRegion(WPT_VOR); break;
    case KEY_R1: ShowRegion(WPT_NDB); break;
    case KEY_R2: ShowRegion(WPT_INTERSECTION); break;
    case KEY_L3:  // the airways start at the waypoint before the row: none before row 1
        if (ListAskedFromPlanRow() && Page.SelectedPlanRow > 1) EnterPage(PAGE_AIRWAYS_VIA);
        break;
    case KEY_R5: EnterPage(ListPickReturnPage()); break;
    default: break;
    }
}

void DrawListWpts(void)
{
    ClearScreen();
    int32_t count = Nav->FoundCount > 0 ? Nav->FoundCount : 0;
    Page.ListPageCount = ScreenCount(count, ROWS_PER_SUB_PAGE);
    WptRecord *wpt = StepAlongNext(Nav->FoundWpts, FirstItemIndex(Page.ListPage, ROWS_PER_SUB_PAGE));
    WriteLine(1, "   LIST WAYPOINTS %d/%d   ", Page.ListPage, Page.ListPageCount);
    WriteLine(2, "             SELECT -");
    for (int row = 1; row <= ROWS_PER_SUB_PAGE; row++) {
        if (wpt != nullptr) {
            WriteLine(2 + row, "%2d %.5s   %.0f", row, wpt->Ident, wpt->LegDist);  // "%2d %0.5s   %0.0f"
            wpt = wpt->Next;
        } else {
            WriteLine(2 + row, "      ");
        }
    }
    WriteLine(11, "                 CANCEL->");
    OpenEntryField(2, 20, 20, 1, ENTRY_NUMERIC);
}

void ListWptsKey(int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) SelectRow();
        break;
    case KEY_NEXT:
    case KEY_PREV:  // an empty list: NEXT to its page 1, PREV to page 0
        Page.ListPage = StepScreen(Page.ListPage, Page.ListPageCount, code == KEY_NEXT ? +1 : -1);
        DrawListWpts();
        break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    default: break;
    }
}
