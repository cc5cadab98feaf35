// fpl.cpp - the FPL page (PAGE_FPL).
//
// Reads the plan through ZELK_FplGetNWpts and ZELK_FplGetWpt (plan number = library index + 1)
// and changes it through ZELK_FplNewWpt, ZELK_FplDelWpt and ZELK_FplClear. NavData is written
// only by ACT->: the old ToWpt's FromPpos, ToWpt, VnavWpt and GuidanceMode. A waypoint chosen on
// the information or list pages (the page manager's hand-over) is inserted at the selected
// number, Page.SelectedPlanRow, on the return. Hands over to WPT INFO, RWY INFO, LOAD,
// FPL MENU, LIST MENU, DEFINE WPT and NAV.
#include "pages/flightplan/fpl.h"

#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

enum {
    ROW_COUNT = 5,         // rows on a page
    NUMBERS_PER_PAGE = 4,  // the last row of a page is repeated as the first of the next
    IDENT_LENGTH = 5,      // identifier characters shown and typed
    LABEL_COLUMN = 19,     // first column of a right-hand label
    LABEL_LENGTH = 6,
};

int RowLine(int row)
{
    return 2 * row + 1;
}

// The plan number shown on a row (1..5) of the current page.
int PlanNumberOf(int row)
{
    return NUMBERS_PER_PAGE * (Page.SubPage - 1) + row;
}

int32_t PlanCount(void)
{
    int32_t count = NavLib.ZELK_FplGetNWpts();
    return count > 0 ? count : 0;
}

// The record of a plan number, or null: no waypoint has a number below 1, and the library
// answers null past the end.
WptRecord *PlanWpt(int number)
{
    return number >= 1 ? NavLib.ZELK_FplGetWpt(number - 1) : nullptr;
}

// Keeps SubPage on one of the plan's pages (page 1 for an empty plan), so the title never
// counts past the last page after the plan shrank.
void KeepSubPageInPlan(void)
{
    if (Page.SubPage > Page.SubPageCount) Page.SubPage = Page.SubPageCount;
    if (Page.SubPage < 1) Page.SubPage = 1;
}

// Writes a 6-character label over columns 19..24 of a line; a shorter line is padded with
// blanks first, so the line then holds exactly 25 characters.
void PutLabel(int line, const char *label)
{
    char *text = LineText(line);
    if (text == nullptr) return;
    size_t length = strlen(text);
    for (size_t column = length; column < LABEL_COLUMN; column++) text[column] = ' ';
    memcpy(text + LABEL_COLUMN, label, LABEL_LENGTH);
    text[LINE_LENGTH] = '\0';
}

void PutHighlightedLabel(int line, const char *label)
{
    PutLabel(line, label);
    SetHighlight(line, LABEL_COLUMN + 1, LINE_LENGTH - 1);
}

// The selected waypoint's record while a selection is open on a waypoint; null without an
// open field or when the slot after the last waypoint is selected.
WptRecord *SelectedWpt(void)
{
    if (!EntryField.open) return nullptr;
    if (Page.SelectedPlanRow < 1 || Page.SelectedPlanRow > PlanCount()) return nullptr;
    return PlanWpt(Page.SelectedPlanRow);
}

// The waypoint chosen on the information or list pages goes in at the selected number: the
// one that had it and all after it move down, the slot after the last appends. Without a
// selection on this plan nothing goes in.
void InsertChosen(const WptRecord &chosen)
{
    if (Page.SelectedPlanRow < 1 || Page.SelectedPlanRow > PlanCount() + 1) return;
    NavLib.ZELK_FplNewWpt(chosen, Page.SelectedPlanRow - 1);
}

// L1..L5. A second line-select press cancels the selection instead of moving it.
void SelectRow(int row)
{
    if (EntryField.open) {
        CloseEntryField();
        DrawFpl();
        return;
    }
    int number = PlanNumberOf(row);
    int32_t count = PlanCount();
    if (number < 1 || number > count + 1) return;
    Page.SelectedPlanRow = number;
    if (number == count + 1) {
        WriteLine(RowLine(row), "%2d -----", number);
    } else {
        PutHighlightedLabel(3, " INF->");
        PutHighlightedLabel(7, " DEL->");
        if (number > 1) PutHighlightedLabel(11, " ACT->");
    }
    OpenEntryField(RowLine(row), 3, LINE_LENGTH - 1, IDENT_LENGTH, ENTRY_ALPHA);
}

// Deletes the waypoints from `number` to the end, the last one first.
void CutPlanFrom(int number)
{
    if (number < 1) return;
    for (int32_t index = PlanCount() - 1; index >= number - 1; index--) NavLib.ZELK_FplDelWpt(index);
}

// ENTER on the open field: "99" clears the plan, "98" cuts it from the selected number, any
// other text is looked up. Only the field's five characters are read: the entry buffer may
// still hold the tail of a longer field opened earlier. A field that names nothing (the
// untouched "-----" of the slot after the last waypoint, a field blanked with BACK) finds
// nothing, so DEFINE WPT opens for the row like for any unknown identifier.
void EnterIdentifier(void)
{
    char ident[ENTRY_MAX_LENGTH + 1];
    EntryFieldPadded(IDENT_LENGTH, ident);

    if (ident[0] == '9' && ident[1] == '9') {
        CloseEntryField();
        NavLib.ZELK_FplClear();
        DrawFpl();
        return;
    }
    if (ident[0] == '9' && ident[1] == '8') {
        CloseEntryField();
        CutPlanFrom(Page.SelectedPlanRow);
        DrawFpl();
        return;
    }
    NavLib.ZELK_FindAllWpts(ident);
    // The information page returns here with the match the pilot accepts; DEFINE WPT builds an
    // unknown identifier and inserts it at the selected number itself.
    if (Nav->FoundWpts != nullptr)
        PickFromSearch(PAGE_FPL);
    else
        EnterPage(PAGE_DEFINE_WPT);  // takes the unknown identifier from the entry buffer
}

void ShowInformation(void)
{
    WptRecord *wpt = SelectedWpt();
    if (wpt != nullptr && HasRunwayInfo(wpt->Class)) EnterPage(PAGE_RWY_INFO);
}

void DeleteOrLoad(void)
{
    if (SelectedWpt() != nullptr) {
        NavLib.ZELK_FplDelWpt(Page.SelectedPlanRow - 1);
        CloseEntryField();
        DrawFpl();
    } else if (Nav->ToWpt == nullptr) {
        EnterPage(PAGE_LOAD);
    }
}

// ACT->: the selected waypoint becomes the active one and the vertical path restarts there.
// It acts on waypoint 1 too, though the label is shown only from waypoint 2 on.
void Activate(void)
{
    WptRecord *wpt = SelectedWpt();
    if (wpt == nullptr) return;
    WptRecord *active = Nav->ToWpt;
    if (active != nullptr) active->FromPpos = 0;
    Nav->ToWpt = wpt;
    Nav->VnavWpt = wpt;
    Nav->GuidanceMode = GUIDANCE_FLIGHT_PLAN;
    EnterPage(PAGE_NAV);
}

}  // namespace

void EnterFpl(void)
{
    WptRecord chosen;
    if (TakePickedWaypoint(&chosen))
        InsertChosen(chosen);  // the page the pilot was on stays shown
    else
        Page.SubPage = 1;
    DrawFpl();
}

void DrawFpl(void)
{
    ClearScreen();
    int32_t count = PlanCount();
    Page.SubPageCount = ScreenCount(count, NUMBERS_PER_PAGE);
    KeepSubPageInPlan();
    WriteLine(1, "      FPL     %d/%d       ", Page.SubPage, Page.SubPageCount);

    const WptRecord *active = Nav->ToWpt;
    const WptRecord *above = nullptr;  // the row above's record
    for (int row = 1; row <= ROW_COUNT; row++) {
        int number = PlanNumberOf(row);
        const WptRecord *wpt = PlanWpt(number);
        if (wpt != nullptr) {
            // The leg that ends at this row's waypoint, between the two rows.
            if (above != nullptr) WriteLine(2 * row, "     %03.0f\xB0 %6.1fNM", wpt->Course, wpt->LegDist);
            WriteLine(RowLine(row), "%2d%s%.5s              ", number, wpt == active ? ">" : " ", wpt->Ident);
        }
        above = wpt;
    }
    if (active == nullptr && !EntryField.open) PutLabel(7, "LOAD->");
}

void FplKey(int code)
{
    switch (code) {
    case KEY_L1:
    case KEY_L2:
    case KEY_L3:
    case KEY_L4:
    case KEY_L5: SelectRow(code - KEY_L1 + 1); break;
    case KEY_R1: ShowInformation(); break;
    case KEY_R3: DeleteOrLoad(); break;
    case KEY_R5: Activate(); break;
    case KEY_ENTER:
        if (EntryField.open) EnterIdentifier();
        break;
    case KEY_PREV:  // an empty plan stays on its page 1
        Page.SubPage = StepScreen(Page.SubPage, AtLeastOne(Page.SubPageCount), -1);
        DrawFpl();
        break;
    case KEY_NEXT:
    case KEY_FPL:  // FPL does not re-enter the page shown: it turns the pages like NEXT
        Page.SubPage = StepScreen(Page.SubPage, Page.SubPageCount, +1);
        DrawFpl();
        break;
    case KEY_MENU: EnterPage(PAGE_FPL_MENU); break;
    case KEY_LIST:
        if (EntryField.open) PickFromList(PAGE_FPL);
        break;
    default: break;
    }
}
