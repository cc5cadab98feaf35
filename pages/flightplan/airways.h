// airways.h - AIRWAYS VIA (PAGE_AIRWAYS_VIA) and AIRWAYS TO (PAGE_AIRWAYS_TO).
//
// Insert a stretch of airway into the flight plan at the FPL row Page.SelectedPlanRow: the first
// page lists the airways through the FROM waypoint (the plan waypoint before that row) and
// takes the number of one; the second lists that airway's waypoints and takes the number of
// the TO waypoint, then inserts the waypoints after FROM up to TO in flying order.
#ifndef PAGES_FLIGHTPLAN_AIRWAYS_H
#define PAGES_FLIGHTPLAN_AIRWAYS_H

void DrawAirwaysVia(void);
void EnterAirwaysVia(void);
void AirwaysViaKey(int code);
void DrawAirwaysTo(void);
void EnterAirwaysTo(void);
void AirwaysToKey(int code);

#endif
