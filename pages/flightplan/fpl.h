// fpl.h - the FPL page (PAGE_FPL): the flight plan five rows at a time, and its editing.
//
// Page p shows plan numbers 4p-3..4p+1 with the course and distance of each leg, ">" on the
// active waypoint (NavData.ToWpt). L1..L5 select a row (Page.SelectedPlanRow = its plan number)
// and open a 5-character identifier field; ENTER inserts the typed waypoint there (through the
// information page, or DEFINE WPT when the database lacks it), "99" clears the plan and "98" cuts
// it from the row. R1 INF->, R3 DEL-> (LOAD-> without a selection), R5 ACT->, PREV and NEXT/FPL
// turn the pages, MENU, LIST. The plan is the library's; the page keeps no copy.
#ifndef PAGES_FLIGHTPLAN_FPL_H
#define PAGES_FLIGHTPLAN_FPL_H

void DrawFpl(void);
void EnterFpl(void);
void FplKey(int code);

#endif
