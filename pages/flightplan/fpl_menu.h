// fpl_menu.h - FPL MENU (PageId 16): the operations on the flight plan as a whole.
//
// L1 DEPART (17), R1 ARRIVE (18), L2 LOAD FPL (19), R2 SAVE FPL (20), L3 CLEAR FPL and
// L4 REVERSE FPL (ZELK_FplClear / ZELK_FplReverse, then FPL at once, no confirmation),
// R5 RETURN-> to FPL. Sets SubPage to 1 on entry; keeps nothing else.
#ifndef PAGES_FLIGHTPLAN_FPL_MENU_H
#define PAGES_FLIGHTPLAN_FPL_MENU_H

void DrawFplMenu(void);
void EnterFplMenu(void);
void FplMenuKey(int code);

#endif
