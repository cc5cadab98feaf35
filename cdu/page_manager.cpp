// page_manager.cpp - EnterPage and the page state.
#include "cdu/page_manager.h"

#include <string.h>

#include "cdu/screen.h"

PageState Page;

namespace {

const PageEntry *EntryOf(int pageId)
{
    return pageId > PAGE_NONE && pageId < PAGE_COUNT ? &PageTable[pageId] : nullptr;
}

}  // namespace

void ResetPageState(void)
{
    Page.PageEntering = 0;
    CloseEntryField();
    Page.WptAccepted = 0;
    Page.CurrentPage = PAGE_NONE;
}

void EnterPage(int pageId)
{
    if (pageId == Page.CurrentPage) return;
    CloseEntryField();
    Page.PreviousPage = Page.CurrentPage;
    Page.CurrentPage = pageId;
    Page.PageEntering = 1;
    const PageEntry *entry = EntryOf(pageId);
    if (pageId >= PAGE_WPT_INFO && entry != nullptr && entry->key != nullptr) entry->key(-1);
    Page.PageEntering = 0;
}

void PageKey(int code)
{
    const PageEntry *entry = EntryOf(Page.CurrentPage);
    if (Page.CurrentPage >= PAGE_WPT_INFO && entry != nullptr && entry->key != nullptr) entry->key(code);
}

int32_t ScreenCount(int64_t items, int32_t perScreen)
{
    if (items <= 0 || perScreen <= 0) return 0;
    int64_t screens = (items + perScreen - 1) / perScreen;
    return screens < INT32_MAX ? (int32_t)screens : INT32_MAX;
}

int64_t FirstItemIndex(int32_t screen, int32_t perScreen)
{
    return (int64_t)perScreen * (screen - 1);
}

int32_t StepScreen(int32_t screen, int32_t last, int step)
{
    if (step > 0) return screen >= last ? 1 : screen + 1;
    return screen <= 1 ? last : screen - 1;
}
