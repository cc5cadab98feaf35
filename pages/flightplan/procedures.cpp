// procedures.cpp - DEPARTURE (PAGE_DEPARTURE) and ARRIVAL (PAGE_ARRIVAL).
//
// Shows eight numbered list cells beside the choices so far; Page.SubPage is the mode
// (ProcedureMode): MODE_RUNWAY the runway list, MODE_PROCEDURE the procedure list (SIDs or
// STARs), MODE_TRANSITION the transitions of the chosen procedure, MODE_FAF the FAF distance
// (ARRIVAL; the runway list is shown). Keys: a number and ENTER chooses, R2 runways, R3
// procedures, R4 FAF (ARRIVAL), PREV/NEXT the first two list pages, L5 <-FPL hands the choices to
// the library and shows FPL, R5 RETURN-> to FPL MENU. Writes NavData.DepRwy, DepSid, DepTrans,
// ArrRwy, ArrStar, ArrTrans, FafDist, SelRwy, SelName; reads RwyList and NameList.
#include "pages/flightplan/procedures.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum ProcedureMode { MODE_RUNWAY = 1, MODE_PROCEDURE = 2, MODE_TRANSITION = 3, MODE_FAF = 4 };

// A chosen name is stored cut to the width of its NavData field (its first characters). On
// screen names are shown as they are: a cell is cut at 14 characters, and a line at 25, but a
// shorter name is not padded, so the texts after it on the line move left with it (the entry
// fields keep their columns). Library texts are read only within their record fields, which
// need not end in a NUL.
enum { RWY_WIDTH = 3, PROC_WIDTH = 10, TRANS_WIDTH = 5 };
enum { CELL_COUNT = 8, CELL_SIZE = 15 };  // eight cells of at most 14 characters
enum { DESIGNATOR_SIZE = sizeof RwyRecord::Designator, NAME_SIZE = sizeof NameRecord::Name };
enum { IDENT_SIZE = sizeof WptRecord::Ident };
enum { LIST_FIELD_LENGTH = 2, FAF_FIELD_LENGTH = 3 };

static_assert(sizeof NavData::DepRwy == RWY_WIDTH + 1 && sizeof NavData::ArrRwy == RWY_WIDTH + 1 &&
                  sizeof NavData::DepSid == PROC_WIDTH + 1 && sizeof NavData::ArrStar == PROC_WIDTH + 1 &&
                  sizeof NavData::DepTrans == TRANS_WIDTH + 1 && sizeof NavData::ArrTrans == TRANS_WIDTH + 1,
              "procedure fields");

const char BlankCell[] = "             ";  // 13 spaces

// Copies text `from` (a field of fromSize bytes, maybe unterminated) into `to`, cut to
// toSize - 1 characters and terminated.
void CopyCut(char *to, int toSize, const char *from, int fromSize)
{
    int n = 0;
    while (n < toSize - 1 && n < fromSize && from[n] != '\0') {
        to[n] = from[n];
        n++;
    }
    to[n] = '\0';
}

// The airport of the page: plan waypoint 1 on DEPARTURE, the last on ARRIVAL; null when the
// plan is empty.
WptRecord *Airport(bool arrival)
{
    if (!arrival) return Nav->DepartureApt.get();
    int32_t count = NavLib.ZELK_FplGetNWpts();
    return count > 0 ? NavLib.ZELK_FplGetWpt(count - 1) : nullptr;
}

char *RunwayText(bool arrival)
{
    return arrival ? Nav->ArrRwy : Nav->DepRwy;
}
char *ProcedureText(bool arrival)
{
    return arrival ? Nav->ArrStar : Nav->DepSid;
}
char *TransitionText(bool arrival)
{
    return arrival ? Nav->ArrTrans : Nav->DepTrans;
}
const char *ProcedureKind(bool arrival)
{
    return arrival ? "STAR" : "SID";
}

bool ShowsNames(int mode)
{
    return mode == MODE_PROCEDURE || mode == MODE_TRANSITION;
}

const char *SelLabel(bool arrival, int mode)
{
    switch (mode) {
    case MODE_PROCEDURE: return arrival ? "STAR  " : "SID   ";
    case MODE_TRANSITION: return "TRANS ";
    default: return "RUNWAY";
    }
}

// The record `steps` along a library list, or null when the list ends first.
RwyRecord *RunwayAt(int steps)
{
    return StepAlongNext(Nav->RwyList.get(), steps);
}

NameRecord *NameAt(int steps)
{
    return StepAlongNext(Nav->NameList.get(), steps);
}

// The list index that number k of the shown list page stands for, or -1 when k is no choice
// (outside 1..8 or beyond a list of `count`).
int ListIndexOf(int32_t k, int32_t count)
{
    if (k < 1 || k > CELL_COUNT) return -1;
    int index = (Page.ListPage - 1) * CELL_COUNT + k - 1;
    return index >= 0 && index < count ? index : -1;
}

// Builds the cells of list page Page.ListPage for the mode, asking the library for the
// procedure or transition list; returns the list's length. Without an airport the list is empty.
int BuildCells(bool arrival, WptRecord *airport, char cells[CELL_COUNT][CELL_SIZE])
{
    int mode = Page.SubPage;
    int count = 0;
    RwyRecord *runway = nullptr;
    NameRecord *name = nullptr;
    int skip = (int)FirstItemIndex(Page.ListPage, CELL_COUNT);
    if (airport != nullptr) {
        if (mode == MODE_PROCEDURE) NavLib.ZELK_FindNames(airport, ProcedureKind(arrival));
        if (mode == MODE_TRANSITION)
            NavLib.ZELK_FindTrans(airport, ProcedureKind(arrival), ProcedureText(arrival));
        if (ShowsNames(mode)) {
            count = Nav->NameCount;
            name = NameAt(skip);
        } else {
            count = Nav->RwyCount;
            runway = RunwayAt(skip);
        }
    }
    for (int c = 0; c < CELL_COUNT; c++) {
        int number = c + 1;
        bool inList = skip + c < count;
        if (inList && runway != nullptr) {
            FormatCut(cells[c], CELL_SIZE, "%2d %.*s       ", number, DESIGNATOR_SIZE, runway->Designator);
            runway = runway->Next;
        } else if (inList && name != nullptr && mode == MODE_PROCEDURE) {
            FormatCut(cells[c], CELL_SIZE, "%2d %.*s", number, NAME_SIZE, name->Name);
            name = name->Next;
        } else if (inList && name != nullptr) {
            FormatCut(cells[c], CELL_SIZE, "%2d %.*s     ", number, NAME_SIZE, name->Name);
            name = name->Next;
        } else {
            snprintf(cells[c], CELL_SIZE, "%s", BlankCell);
        }
    }
    return count > 0 ? count : 0;
}

void DrawProcedurePage(bool arrival)
{
    WptRecord *airport = Airport(arrival);
    char cells[CELL_COUNT][CELL_SIZE];
    int count = BuildCells(arrival, airport, cells);
    Page.ListPageCount = ScreenCount(count, CELL_COUNT);
    int mode = Page.SubPage;
    const char *ident = airport != nullptr ? airport->Ident : "";

    if (arrival)
        WriteLine(1, "       ARRIVAL %d/%d      ", Page.ListPage, Page.ListPageCount);
    else
        WriteLine(1, "     DEPARTURE %d/%d      ", Page.ListPage, Page.ListPageCount);
    WriteLine(2, arrival ? "SEL %s         ARRIVE" : "SEL %s         DEPART", SelLabel(arrival, mode));
    WriteLine(3, "%s       %.*s", cells[0], IDENT_SIZE, ident);
    WriteLine(4, "%s      RUNWAY", cells[1]);
    if (EntryField.open && mode == MODE_RUNWAY)
        WriteLine(5, "%s        # --", cells[2]);
    else
        WriteLine(5, "%s         %.*s", cells[2], RWY_WIDTH, RunwayText(arrival));
    WriteLine(6, arrival ? "%s        STAR" : "%s         SID", cells[3]);
    // At most the procedure's first 6 characters, a point, the transition.
    if (EntryField.open && ShowsNames(mode))
        WriteLine(7, "%s        # --", cells[4]);
    else
        WriteLine(7, "%s%.6s.%.*s", cells[4], ProcedureText(arrival), TRANS_WIDTH, TransitionText(arrival));
    if (arrival) {
        WriteLine(8, "%s        APPR", cells[5]);
        WriteLine(9, "%s   FAF %3.0fNM", cells[6], Nav->FafDist);
    } else {
        WriteLine(8, "%s            ", cells[5]);
        WriteLine(9, "%s            ", cells[6]);
    }
    WriteLine(10, "%s            ", cells[7]);
    WriteLine(11, "<-FPL            RETURN->");
}

// The list-number field over "--" on line 5 (runways) or 7 (procedures, transitions).
void OpenListField(int line)
{
    OpenEntryField(line, 23, 24, LIST_FIELD_LENGTH, ENTRY_NUMERIC);
}

void EnterProcedurePage(bool arrival)
{
    WptRecord *airport = Airport(arrival);
    if (airport != nullptr) NavLib.ZELK_FindRwys(airport);
    Page.SubPage = MODE_RUNWAY;
    Page.ListPage = 1;
    ClearScreen();
    CopyCut(RunwayText(arrival), RWY_WIDTH + 1, "   ", 3);
    CopyCut(ProcedureText(arrival), PROC_WIDTH + 1, "      ", 6);
    CopyCut(TransitionText(arrival), TRANS_WIDTH + 1, "     ", 5);
    OpenListField(5);
    DrawProcedurePage(arrival);
}

// Shows a mode from its first list page: R2, R3 and R4.
void ShowMode(bool arrival, int mode)
{
    Page.SubPage = mode;
    Page.ListPage = 1;
    ClearScreen();
    if (mode == MODE_FAF)
        OpenEntryField(9, 20, 22, FAF_FIELD_LENGTH, ENTRY_NUMERIC);
    else
        OpenListField(mode == MODE_RUNWAY ? 5 : 7);
    DrawProcedurePage(arrival);
}

// ENTER with a field open: acts on the typed number by mode.
void Choose(bool arrival)
{
    int mode = Page.SubPage;
    int32_t k = EntryFieldWholeNumber(LIST_FIELD_LENGTH);
    double faf = EntryFieldDecimal(FAF_FIELD_LENGTH);
    CloseEntryField();
    bool haveList = Airport(arrival) != nullptr;  // lists of an empty plan are not the page's
    switch (mode) {
    case MODE_RUNWAY: {
        int index = haveList ? ListIndexOf(k, Nav->RwyCount) : -1;
        RwyRecord *runway = index >= 0 ? RunwayAt(index) : nullptr;
        if (runway != nullptr) {
            Nav->SelRwy = runway;
            CopyCut(RunwayText(arrival), RWY_WIDTH + 1, runway->Designator, sizeof runway->Designator);
            ClearScreen();
        }
        Page.ListPage = 1;
        DrawProcedurePage(arrival);
        break;
    }
    case MODE_PROCEDURE: {
        int index = haveList ? ListIndexOf(k, Nav->NameCount) : -1;
        NameRecord *name = index >= 0 ? NameAt(index) : nullptr;
        if (name != nullptr) {
            Page.SubPage = MODE_TRANSITION;
            Nav->SelName = name;
            CopyCut(ProcedureText(arrival), PROC_WIDTH + 1, name->Name, sizeof name->Name);
            ClearScreen();
            OpenListField(7);
        } else {
            Page.SubPage = MODE_RUNWAY;
        }
        Page.ListPage = 1;
        DrawProcedurePage(arrival);
        break;
    }
    case MODE_TRANSITION: {
        CopyCut(TransitionText(arrival), TRANS_WIDTH + 1, "     ", 5);
        int index = haveList ? ListIndexOf(k, Nav->NameCount) : -1;
        NameRecord *name = index >= 0 ? NameAt(index) : nullptr;
        if (name != nullptr) {
            Nav->SelName = name;
            CopyCut(TransitionText(arrival), TRANS_WIDTH + 1, name->Name, sizeof name->Name);
        }
        Page.SubPage = MODE_RUNWAY;
        ClearScreen();
        Page.ListPage = 1;
        DrawProcedurePage(arrival);
        break;
    }
    case MODE_FAF:
        Page.SubPage = MODE_RUNWAY;
        Nav->FafDist = faf;  // 0 when the field holds no number; no range check
        ClearScreen();
        Page.ListPage = 1;
        DrawProcedurePage(arrival);
        break;
    default: break;
    }
}

// <-FPL: the library adds the chosen procedures; nothing happens with an empty plan.
void AddToPlan(bool arrival)
{
    WptRecord *airport = Airport(arrival);
    if (airport == nullptr) return;
    if (arrival) {
        NavLib.ZELK_FplAddStar(airport);
        airport = Airport(true);  // the STAR moved the last waypoint along
        if (airport != nullptr) NavLib.ZELK_FplAddApp(airport);
    } else {
        NavLib.ZELK_FplAddSid(airport);
    }
    EnterPage(PAGE_FPL);
}

void ProcedureKey(bool arrival, int code)
{
    switch (code) {
    case KEY_ENTER:
        if (EntryField.open) Choose(arrival);
        break;
    case KEY_R2: ShowMode(arrival, MODE_RUNWAY); break;
    case KEY_R3: ShowMode(arrival, MODE_PROCEDURE); break;
    case KEY_R4:
        if (arrival) ShowMode(arrival, MODE_FAF);
        break;
    case KEY_PREV:
    case KEY_NEXT:
        // Only the first two list pages can be shown: PREV and NEXT change between them.
        if (Page.ListPageCount > 1) {
            Page.ListPage = StepScreen(Page.ListPage, 2, +1);
            DrawProcedurePage(arrival);
        }
        break;
    case KEY_L5: AddToPlan(arrival); break;
    case KEY_R5: EnterPage(PAGE_FPL_MENU); break;
    default: break;
    }
}

}  // namespace

void DrawDeparture(void)
{
    DrawProcedurePage(false);
}

void EnterDeparture(void)
{
    EnterProcedurePage(false);
}

void DepartureKey(int code)
{
    ProcedureKey(false, code);
}

void DrawArrival(void)
{
    DrawProcedurePage(true);
}

void EnterArrival(void)
{
    EnterProcedurePage(true);
}

void ArrivalKey(int code)
{
    ProcedureKey(true, code);
}
