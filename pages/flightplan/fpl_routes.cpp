// fpl_routes.cpp - LOAD (PAGE_LOAD) and FPL SAVE (PAGE_FPL_SAVE).
//
// Both read NavData (NameList, NameCount, RteName) and write none of it; the routes themselves
// are stored and read back by the library under names of up to 8 characters without blanks.
#include "pages/flightplan/fpl_routes.h"

#include <stdio.h>
#include <stdlib.h>

#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum {
    ROUTES_PER_PAGE = 12,
    ROWS_PER_COLUMN = 6,
    CELL_SIZE = 32,        // "%2d %s" and its blank tail; the lines show 11 characters of it
    NUMBER_LENGTH = 2,     // the "#--" field
    SAVE_NAME_LENGTH = 8,  // the FPL SAVE field
    STORED_NAME_LENGTH = (int)sizeof(NameRecord{}.Name),
};

int32_t RouteCount(void)
{
    return Nav->NameCount > 0 ? Nav->NameCount : 0;
}

// Copies a name up to its first blank or its end, at most `length` characters; `to` holds
// length + 1 bytes. Returns the number of characters copied.
int CopyName(char *to, const char *from, int length)
{
    int n = 0;
    while (n < length && from[n] != '\0' && from[n] != ' ') {
        to[n] = from[n];
        n++;
    }
    to[n] = '\0';
    return n;
}

// ENTER on LOAD: the route numbered in the field on this page. A number outside 1..12 or
// beyond the list, or a stored name that is blank, is ignored and the field stays open.
void LoadChosenRoute(void)
{
    char digits[NUMBER_LENGTH + 1] = {EntryBuffer[0], EntryBuffer[1], '\0'};  // the field alone
    long number = strtol(digits, nullptr, 10);
    if (number < 1 || number > ROUTES_PER_PAGE) return;
    int64_t index = (int64_t)(Page.ListPage - 1) * ROUTES_PER_PAGE + number - 1;
    if (index < 0 || index >= RouteCount()) return;
    const NameRecord *route = StepAlongNext(Nav->NameList, index);
    if (route == nullptr) return;  // a list shorter than its count
    char name[STORED_NAME_LENGTH + 1];
    if (CopyName(name, route->Name, STORED_NAME_LENGTH) == 0) return;
    CloseEntryField();
    NavLib.ZELK_FplHDLoad(name);
    EnterPage(PAGE_FPL);
}

// ENTER on FPL SAVE: the field's characters up to the first blank; an empty name saves
// nothing and the field stays open.
void SaveUnderTypedName(void)
{
    char name[SAVE_NAME_LENGTH + 1];
    if (CopyName(name, EntryBuffer, SAVE_NAME_LENGTH) == 0) return;
    CloseEntryField();
    NavLib.ZELK_FplHDSave(name);
    EnterPage(PAGE_FPL_MENU);
}

}  // namespace

void EnterLoad(void)
{
    Page.ListPageCount = 1;
    Page.ListPage = 1;
    NavLib.ZELK_FplHDFindRte();
    ClearScreen();
    DrawLoad();
    OpenEntryField(2, 23, 24, NUMBER_LENGTH, ENTRY_NUMERIC);
}

void EnterFplSave(void)
{
    DrawFplSave();
    OpenEntryField(3, 11, 18, SAVE_NAME_LENGTH, ENTRY_ALPHA);
}

void DrawLoad(void)
{
    int32_t count = RouteCount();
    Page.ListPageCount = ScreenCount(count, ROUTES_PER_PAGE);
    WriteLine(1, "       LOAD  %d/%d", Page.ListPage, Page.ListPageCount);
    if (!EntryField.open) WriteLine(2, "LOAD ROUTE            #--");  // keeps the digits typed
    BlankLines(3, 3);

    int64_t first = FirstItemIndex(Page.ListPage, ROUTES_PER_PAGE);
    const NameRecord *route = first >= 0 ? StepAlongNext(Nav->NameList, first) : nullptr;
    char cells[ROUTES_PER_PAGE][CELL_SIZE];
    for (int i = 0; i < ROUTES_PER_PAGE; i++) {
        if (route != nullptr && first + i < count) {
            snprintf(cells[i], CELL_SIZE, "%2d %.14s         ", i + 1, route->Name);
            route = route->Next;
        } else {
            snprintf(cells[i], CELL_SIZE, "%12s", "");
        }
    }
    for (int row = 0; row < ROWS_PER_COLUMN; row++)
        WriteLine(4 + row, "%.11s %.11s", cells[row], cells[row + ROWS_PER_COLUMN]);
    BlankLines(10, 10);
    WriteLine(11, "                 RETURN->");
}

void LoadKey(int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) LoadChosenRoute();
        break;
    case KEY_NEXT:
        Page.ListPage = StepScreen(Page.ListPage, Page.ListPageCount, +1);
        DrawLoad();
        break;
    case KEY_PREV:  // with no stored routes there is only page 1
        Page.ListPage = StepScreen(Page.ListPage, AtLeastOne(Page.ListPageCount), -1);
        DrawLoad();
        break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    default: break;
    }
}

void DrawFplSave(void)
{
    ClearScreen();
    WriteLine(1, "      FPL SAVE 1/1       ");
    WriteLine(3, "ROUTE NAME %.16s", Nav->RteName);
    WriteLine(11, "                 RETURN->");
}

void FplSaveKey(int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) SaveUnderTypedName();
        break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    default: break;
    }
}
