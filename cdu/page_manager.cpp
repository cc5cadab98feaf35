// page_manager.cpp - EnterPage and the page state.
#include "cdu/page_manager.h"

#include <string.h>

#include "cdu/key_codes.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

// Switches pages and carries a chosen waypoint back to the page that asked for it. PickFromSearch
// and PickFromList note the asker in pickingFor, then show a choosing page; HandBackWaypoint
// stores the outcome and enters the asker. That entry runs inside EnterPageAfresh, the only time
// ReturnedFromPick can be true, and collects the record with TakePickedWaypoint.
PageState Page;

namespace {

int pickingFor;      // the page that asked for a waypoint and has not been entered again; 0 = none
bool pickReturning;  // while a page's entry runs: it is the return from its own pick

bool IsChoosingPage(int pageId)
{
    return pageId == PAGE_WPT_INFO || pageId == PAGE_LIST_MENU || pageId == PAGE_LIST_WPTS;
}

}  // namespace

const PageEntry *PageEntryOf(int pageId)
{
    return pageId > PAGE_NONE && pageId < PAGE_COUNT ? &PageTable[pageId] : nullptr;
}

void ResetPageState(void)
{
    CloseEntryField();
    Page.WptAccepted = 0;
    Page.CurrentPage = PAGE_NONE;
    pickingFor = PAGE_NONE;
}

void EnterPage(int pageId)
{
    if (pageId != Page.CurrentPage) EnterPageAfresh(pageId);
}

void EnterPageAfresh(int pageId)
{
    CloseEntryField();
    Page.PreviousPage = Page.CurrentPage;
    Page.CurrentPage = pageId;
    // The asking page's entry after its choice: from one of the choosing pages.
    bool outer = pickReturning;
    // Must be worked out before the next line clears pickingFor. Reaching the asker through some
    // other page, say NAV, is no return, yet still ends the pick.
    pickReturning = pageId == pickingFor && IsChoosingPage(Page.PreviousPage);
    if (pageId == pickingFor) pickingFor = PAGE_NONE;
    const PageEntry *entry = PageEntryOf(pageId);
    if (entry != nullptr && entry->enter != nullptr) entry->enter();
    // An entry routine may itself enter a page; restoring the value gives the outer entry its own
    // answer back.
    pickReturning = outer;
}

void PageKey(int code)
{
    const PageEntry *entry = PageEntryOf(Page.CurrentPage);
    if (code >= 0 && code < KEY_COUNT && entry != nullptr && entry->key != nullptr) entry->key(code);
}

int32_t ScreenCount(int64_t items, int32_t perScreen)
{
    if (items <= 0 || perScreen <= 0) return 0;
    // Rounds up: 11 items at 5 a screen give 15 / 5 = 3.
    int64_t screens = (items + perScreen - 1) / perScreen;
    return screens < INT32_MAX ? (int32_t)screens : INT32_MAX;
}

int64_t FirstItemIndex(int32_t screen, int32_t perScreen)
{
    // Screen 3 at 5 a screen starts at 10; screen 0 gives a negative index.
    return (int64_t)perScreen * (screen - 1);
}

int32_t StepScreen(int32_t screen, int32_t last, int step)
{
    if (step > 0) return screen >= last ? 1 : screen + 1;
    return screen <= 1 ? last : screen - 1;
}

void PickFromSearch(int askingPage)
{
    pickingFor = askingPage;
    EnterPage(PAGE_WPT_INFO);
}

void PickFromList(int askingPage)
{
    pickingFor = askingPage;
    Page.ListReturnPage = askingPage;
    EnterPage(PAGE_LIST_MENU);
}

bool ListAskedFromPlanRow(void)
{
    return Page.ListReturnPage == PAGE_FPL;
}

int ListPickReturnPage(void)
{
    int page = Page.ListReturnPage;
    // Choosing and airway pages are refused, so a pick cannot lead back into the lists.
    bool asker = page >= PAGE_WPT_INFO && page < PAGE_COUNT && page != PAGE_LIST_MENU &&
                 page != PAGE_LIST_WPTS && page != PAGE_AIRWAYS_VIA && page != PAGE_AIRWAYS_TO;
    return asker ? page : PAGE_FPL;
}

void HandBackWaypoint(WptRecord *chosen, int page)
{
    // Stored before EnterPage, whose entry routine reads both; declining leaves CurFoundWpt
    // untouched.
    if (chosen != nullptr) Nav->CurFoundWpt = chosen;
    Page.WptAccepted = chosen != nullptr ? 1 : 0;
    EnterPage(page);
}

bool ReturnedFromPick(void)
{
    return pickReturning;
}

bool TakePickedWaypoint(WptRecord *chosen)
{
    bool accepted = Page.WptAccepted != 0 && Nav->CurFoundWpt != nullptr;
    if (accepted) *chosen = *Nav->CurFoundWpt;
    Page.WptAccepted = 0;
    return accepted;
}
