// fpl_menu.h - FPL MENU (PAGE_FPL_MENU): the operations on the flight plan as a whole.
//
// L1 DEPART (DEPARTURE), R1 ARRIVE (ARRIVAL), L2 LOAD FPL (LOAD), R2 SAVE FPL (FPL SAVE), L3
// CLEAR FPL and L4 REVERSE FPL (ZELK_FplClear / ZELK_FplReverse, then FPL at once, no
// confirmation), R5 RETURN-> to FPL. Sets SubPage to 1 on entry; keeps nothing else.
#ifndef PAGES_FLIGHTPLAN_FPL_MENU_H
#define PAGES_FLIGHTPLAN_FPL_MENU_H

void DrawFplMenu(void);
void EnterFplMenu(void);
void FplMenuKey(int code);

#endif
