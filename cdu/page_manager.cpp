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
