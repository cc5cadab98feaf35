// init.h - the INIT page (PAGE_INIT): origin waypoint, date, time, present position.
//
// Every entry clears the flight plan and seeds waypoint 0 with the waypoint just accepted on
// the search or list pages, else with the database waypoint nearest to the aircraft. While the
// page is shown, every draw captures the departure fuel and the take-off time for the FUEL
// pages. L1 opens the origin identifier, ENTER searches it (or goes to FPL), LIST picks it from
// a list.
#ifndef PAGES_PERFORMANCE_INIT_H
#define PAGES_PERFORMANCE_INIT_H

void DrawInit(void);
void EnterInit(void);
void InitKey(int code);

#endif
