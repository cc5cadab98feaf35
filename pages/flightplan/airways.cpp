// airways.cpp - AIRWAYS VIA (PAGE_AIRWAYS_VIA) and AIRWAYS TO (PAGE_AIRWAYS_TO).
//
// FROM is plan index Page.SelectedPlanRow - 2, the waypoint before the FPL row selected. VIA:
// ZELK_FindAirways lists the airways through FROM (NavData.NameList), twelve to a list page in
// two columns; a number and ENTER set NavData.SelName and enter AIRWAYS TO, R5 RETURN-> goes
// to FPL. TO: ZELK_LoadAirwayWpts lists the airway's waypoints (NavData.FoundWpts, ListIndex
// ascending along the airway); a number and ENTER insert the waypoints after FROM up to TO in
// flying order with ZELK_FplNewWpt and go back to Page.ListReturnPage; R5 RETURN-> to VIA.
// NEXT/PREV turn the list pages with wrap-around on both pages.
#include "pages/flightplan/airways.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

// Names and identifiers are shown as they are, not padded: the texts after them on a line
// move with their length (the entry field keeps its columns). A cell holds at most 9
// characters on AIRWAYS VIA (an airway name's first 6) and 19 on AIRWAYS TO, and a line is
// cut at 25. Library texts are read only within their record fields, which need not end in
// a NUL.
enum { CELLS_PER_PAGE = 12, ROWS = 6, VIA_CELL_SIZE = 10, TO_CELL_SIZE = 20, CELL_SIZE = TO_CELL_SIZE };
enum { FIELD_LINE = 2, FIELD_START = 16, FIELD_END = 17, FIELD_LENGTH = 2 };
enum { NAME_MATCH_LENGTH = 8 };  // FROM is found in the airway's list by this much of Name
enum { IDENT_SIZE = sizeof WptRecord::Ident, NAME_SIZE = sizeof NameRecord::Name };

const char EmptyCell[] = "        ";  // 8 spaces

// The FROM waypoint's plan record, or null when the selected row has no waypoint before it.
WptRecord *FromWpt(void)
{
    if (Page.SelectedPlanRow < 2) return nullptr;
    return NavLib.ZELK_FplGetWpt(Page.SelectedPlanRow - 2);
}

const char *IdentOf(const WptRecord *wpt)
{
    return wpt != nullptr ? wpt->Ident : "";
}

// The list index number k of the shown list page stands for, or -1 when k is no choice
// (outside 1..12, or beyond a list of `count`).
int32_t ChosenIndex(int32_t count)
{
    int32_t k = EntryFieldWholeNumber(FIELD_LENGTH);
    if (k < 1 || k > CELLS_PER_PAGE) return -1;
    int64_t index = FirstItemIndex(Page.ListPage, CELLS_PER_PAGE) + k - 1;
    return index >= 0 && index < count ? (int32_t)index : -1;
}

// Writes lines 4..9 from twelve cells: numbers 1..6 on the left, 7..12 on the right.
void WriteCells(char cells[CELLS_PER_PAGE][CELL_SIZE])
{
    for (int row = 0; row < ROWS; row++) WriteLine(4 + row, " %s    %s", cells[row], cells[row + ROWS]);
}

void OpenNumberField(void)
{
    OpenEntryField(FIELD_LINE, FIELD_START, FIELD_END, FIELD_LENGTH, ENTRY_NUMERIC);
}

// NEXT and PREV: the list pages wrap around; an empty list stays on page 1.
void TurnListPage(int code)
{
    if (code == KEY_NEXT)
        Page.ListPage = StepScreen(Page.ListPage, Page.ListPageCount, +1);
    else
        Page.ListPage = StepScreen(Page.ListPage, AtLeastOne(Page.ListPageCount), -1);
}

// ENTER on AIRWAYS VIA: the airway numbered on the shown list page.
void ChooseAirway(void)
{
    Nav->SelName = Nav->NameList;
    int32_t index = ChosenIndex(Nav->NameCount);
    if (index < 0) return;  // the field stays open
    NameRecord *airway = StepAlongNext(Nav->NameList, index);
    if (airway == nullptr) return;  // a list shorter than its count
    Nav->SelName = airway;
    EnterPage(PAGE_AIRWAYS_TO);
}

// 1 when walking Next from `from` reaches `to` within the list's length.
bool Reaches(WptRecord *from, WptRecord *to)
{
    WptRecord *wpt = from;
    for (int32_t steps = 0; wpt != nullptr && steps <= Nav->FoundCount; steps++, wpt = wpt->Next)
        if (wpt == to) return true;
    return false;
}

// ENTER on AIRWAYS TO: inserts the airway's waypoints after FROM up to TO, in the order they
// are flown, at the selected FPL row. A list that does not hold FROM, or in which FROM and TO
// are not linked in ListIndex order, inserts nothing and leaves the field open.
void InsertStretch(void)
{
    WptRecord *from = FromWpt();
    if (from == nullptr) return;
    WptRecord *a = Nav->FoundWpts;
    while (a != nullptr && strncmp(a->Name, from->Name, NAME_MATCH_LENGTH) != 0) a = a->Next;
    int32_t index = ChosenIndex(Nav->FoundCount);
    if (index < 0) return;
    WptRecord *b = StepAlongNext(Nav->FoundWpts, index);
    if (a == nullptr || b == nullptr) return;

    bool reversed = b->ListIndex < a->ListIndex;
    if (reversed) {
        WptRecord *to = a;
        a = b;
        b = to;
    }
    if (!Reaches(a, b)) return;
    if (reversed) {
        // TO first, then each waypoint before FROM in front of the one inserted before it:
        // the plan reads FROM, the airway backwards, TO.
        for (WptRecord *wpt = a; wpt != b; wpt = wpt->Next)
            NavLib.ZELK_FplNewWpt(*wpt, Page.SelectedPlanRow - 1);
    } else {
        for (WptRecord *wpt = a; wpt != b;) {
            wpt = wpt->Next;
            NavLib.ZELK_FplNewWpt(*wpt, Page.SelectedPlanRow - 1);
            Page.SelectedPlanRow++;  // the selection stays on the waypoint after the stretch
        }
    }
    EnterPage(ListPickReturnPage());
}

}  // namespace

void EnterAirwaysVia(void)
{
    WptRecord *from = FromWpt();
    if (from != nullptr) NavLib.ZELK_FindAirways(from);
    Page.ListPage = 1;
    DrawAirwaysVia();
}

void EnterAirwaysTo(void)
{
    Page.ListPage = 1;
    NavLib.ZELK_LoadAirwayWpts();
    DrawAirwaysTo();
}

void DrawAirwaysVia(void)
{
    ClearScreen();
    WptRecord *from = FromWpt();
    Page.ListPageCount = ScreenCount(Nav->NameCount, CELLS_PER_PAGE);
    if (from == nullptr || Nav->NameList == nullptr) {
        WriteLine(1, "      AIRWAYS  1/1      ");
        WriteLine(2, "FRM %.*s         ", IDENT_SIZE, IdentOf(from));
        WriteLine(6, "       NO AIRWAYS        ");
        WriteLine(11, "                 RETURN->");
        return;
    }
    char cells[CELLS_PER_PAGE][CELL_SIZE];
    NameRecord *name = StepAlongNext(Nav->NameList, FirstItemIndex(Page.ListPage, CELLS_PER_PAGE));
    for (int c = 0; c < CELLS_PER_PAGE; c++) {
        int64_t index = FirstItemIndex(Page.ListPage, CELLS_PER_PAGE) + c;
        if (name != nullptr && index >= 0 && index < Nav->NameCount) {
            FormatCut(cells[c], VIA_CELL_SIZE, "%2d %.*s", c + 1, NAME_SIZE, name->Name);
            name = name->Next;
        } else {
            snprintf(cells[c], CELL_SIZE, "%s", EmptyCell);
        }
    }
    WriteLine(1, "      AIRWAYS  %d/%d      ", Page.ListPage, Page.ListPageCount);
    WriteLine(2, "FRM %.*s   VIA __", IDENT_SIZE, from->Ident);
    WriteCells(cells);
    WriteLine(11, "                 RETURN->");
    OpenNumberField();
}

void AirwaysViaKey(int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) ChooseAirway();
        break;
    case KEY_NEXT:
    case KEY_PREV:
        TurnListPage(code);
        DrawAirwaysVia();
        break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    default: break;
    }
}

void DrawAirwaysTo(void)
{
    ClearScreen();
    WptRecord *from = FromWpt();
    Page.ListPageCount = ScreenCount(Nav->FoundCount, CELLS_PER_PAGE);
    char cells[CELLS_PER_PAGE][CELL_SIZE];
    WptRecord *wpt = StepAlongNext(Nav->FoundWpts, FirstItemIndex(Page.ListPage, CELLS_PER_PAGE));
    for (int c = 0; c < CELLS_PER_PAGE; c++) {
        int64_t index = FirstItemIndex(Page.ListPage, CELLS_PER_PAGE) + c;
        if (wpt != nullptr && index >= 0 && index < Nav->FoundCount) {
            FormatCut(cells[c], TO_CELL_SIZE, "%2d %.*s", c + 1, IDENT_SIZE, wpt->Ident);
            wpt = wpt->Next;
        } else {
            snprintf(cells[c], CELL_SIZE, "%s", EmptyCell);
        }
    }
    const NameRecord *airway = Nav->SelName;
    WriteLine(1, "      AIRWAYS  %d/%d      ", Page.ListPage, Page.ListPageCount);
    WriteLine(2, "FRM %.*s    TO __       ", IDENT_SIZE, IdentOf(from));
    WriteLine(3, "VIA %.*s", NAME_SIZE, airway != nullptr ? airway->Name : "");
    WriteCells(cells);
    WriteLine(11, "                 RETURN->");
    OpenNumberField();
}

void AirwaysToKey(int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) InsertStretch();
        break;
    case KEY_NEXT:
    case KEY_PREV:
        TurnListPage(code);
        DrawAirwaysTo();
        break;
    case KEY_R5: EnterPage(PAGE_AIRWAYS_VIA); break;
    default: break;
    }
}
