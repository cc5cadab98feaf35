// page_manager.h - which page is shown, how pages change, and the one-second timer.
//
// A page is a draw routine, an entry routine and a key handler, found by PageId in PageTable
// (defined in pages/page_table.cpp, the one file that knows every page). EnterPage makes a page
// current and runs its entry routine (the page's Enter... routine, in the page's file), which
// sets the page's state, clears the screen and draws; the key handler gets only key presses.
// The one-second timer that redraws the live pages is cdu/timer.h's.
#ifndef CDU_PAGE_MANAGER_H
#define CDU_PAGE_MANAGER_H

#include <stdint.h>

#include "shell/navdata.h"

// ORDER PageId: PageTable follows this order.
enum PageId {
    PAGE_NONE = 0,
    PAGE_CREDIT = 1,
    PAGE_WPT_INFO = 2,
    PAGE_INIT = 3,
    PAGE_MESSAGE = 4,
    PAGE_FPL = 5,
    PAGE_DATA = 6,
    PAGE_NAV = 7,
    PAGE_VNAV = 8,
    PAGE_DTO = 9,
    PAGE_TUNE = 10,
    PAGE_PERF = 11,
    PAGE_FUEL = 12,
    PAGE_MANEUVER = 13,
    PAGE_HDG = 14,
    PAGE_HOLDING = 15,
    PAGE_FPL_MENU = 16,
    PAGE_DEPARTURE = 17,
    PAGE_ARRIVAL = 18,
    PAGE_LOAD = 19,
    PAGE_FPL_SAVE = 20,
    PAGE_LIST_MENU = 21,
    PAGE_LIST_WPTS = 22,
    PAGE_AIRWAYS_VIA = 23,
    PAGE_AIRWAYS_TO = 24,
    PAGE_RWY_INFO = 25,
    PAGE_POWER_OFF = 26,
    PAGE_NAV_LEG = 27,
    PAGE_DEFINE_WPT = 28,
    PAGE_COUNT = 29,
};

// The page state the pages share; plain values, 0 at load. The page manager changes
// CurrentPage and PreviousPage, and for the waypoint hand-over WptAccepted and ListReturnPage;
// each page sets the rest as it needs.
struct PageState {
    int32_t CurrentPage;   // PageId shown; 0 = none
    int32_t PreviousPage;  // PageId shown before the last change
    int32_t SubPage;       // sub-page shown (first number of a title like 2/5)
    int32_t SubPageCount;  // FPL, DTO, NAV LEG, PATH VNAV: number of sub-pages
    int32_t ListPage;      // list screen shown, from 1, of the list-style pages
    int32_t ListPageCount;
    int32_t SelectedPlanRow;  // FPL's selected row, its plan number (from 1); 0 = none yet
    int32_t WptAccepted;      // 1 = a waypoint was chosen: NavData.CurFoundWpt holds it
    int32_t ListReturnPage;   // where the list pages go back to
};
// SelectedPlanRow is set by FPL's line-select keys and read by the pages that act on that row:
// RWY INFO shows its waypoint, AIRWAYS inserts before it (and moves it past what it inserted),
// DEFINE WPT inserts there. A page's own open field is no shared state: each page keeps it in
// its own file.

extern PageState Page;

typedef void (*PageDrawFn)(void);
typedef void (*PageEnterFn)(void);
typedef void (*PageKeyFn)(int code);

struct PageEntry {
    PageDrawFn draw;    // null = none yet
    PageEnterFn enter;  // run each time the page becomes current; null = nothing to set up
    PageKeyFn key;      // a key press on the page; null = the page takes no keys
    int32_t redrawEachSecond;
};

extern const PageEntry PageTable[PAGE_COUNT];  // ORDER PageId

// The table entry of a page, or null for PAGE_NONE and ids outside the table.
const PageEntry *PageEntryOf(int pageId);

// ---- paging: the pages with several sub-pages or list screens ----

// The screens that show `items` at `perScreen` each: 0 for none.
int32_t ScreenCount(int64_t items, int32_t perScreen);

// The index (from 0) of the first item on screen `screen` (from 1).
int64_t FirstItemIndex(int32_t screen, int32_t perScreen);

// The screen NEXT (step +1) or PREV (step -1) shows: after `last` comes 1, before 1 comes
// `last`. With no screens (last 0) NEXT gives 1 and PREV 0; a page that stays on screen 1
// instead passes AtLeastOne(count) as the last screen.
int32_t StepScreen(int32_t screen, int32_t last, int step);
inline int32_t AtLeastOne(int32_t count)
{
    return count > 0 ? count : 1;
}

// Makes pageId current (nothing happens if it already is): closes the entry field and runs the
// page's entry routine.
void EnterPage(int pageId);

// Makes pageId current like EnterPage, also when it is the page shown: its entry runs again.
// Power-on so restarts the credit page that a power-down left current.
void EnterPageAfresh(int pageId);

// Calls the current page's key handler with a key press (code 0..62), if it has one.
void PageKey(int code);

// Resets the page state at install: no page, no field, no accepted waypoint, no pick asked.
void ResetPageState(void);

// ---- the waypoint hand-over ----
// A page that takes a waypoint the pilot chooses, on the information page after a search or
// on the list pages, asks for it and is entered again when the pilot has chosen or declined.
// The choice travels in the shared page state: Page.WptAccepted and NavData.CurFoundWpt, and
// Page.ListReturnPage for the list pages.

// After ZELK_FindAllWpts found matches: the information page (PAGE_WPT_INFO) shows them and goes
// back to `askingPage`, the page shown now.
void PickFromSearch(int askingPage);

// LIST MENU (PAGE_LIST_MENU) and the list pages, which go back to `askingPage`.
void PickFromList(int askingPage);

// Whether the list pages were asked for from an FPL row (FPL's LIST with a row selected): only
// then does LIST MENU offer the airways before that row.
bool ListAskedFromPlanRow(void);

// The list pages and the airway pages reached from them: the page that asked (Page.ListReturnPage),
// or FPL (PAGE_FPL) when it names no page that could have asked (it is 0 until one does).
int ListPickReturnPage(void);

// The choosing pages: hands `chosen` back (null: the pilot declined) and enters `page`.
void HandBackWaypoint(WptRecord *chosen, int page);

// On the asking page's entry: whether it is the return from the choice it asked for (chosen
// or declined), not an entry afresh.
bool ReturnedFromPick(void);

// On the asking page's entry: true once when a waypoint was handed back (Page.WptAccepted),
// its 120-byte record copied into *chosen; clears Page.WptAccepted either way.
bool TakePickedWaypoint(WptRecord *chosen);

#endif
