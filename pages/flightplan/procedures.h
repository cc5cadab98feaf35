// procedures.h - DEPARTURE (PAGE_DEPARTURE) and ARRIVAL (PAGE_ARRIVAL).
//
// The pilot picks a runway, a procedure (SID or STAR) and one of its transitions from numbered
// lists the library builds for the departure airport (plan waypoint 1) or the destination (the
// last plan waypoint); ARRIVAL also takes the final approach fix distance. <-FPL hands the
// choices to the library and shows the FPL page; RETURN-> goes back to FPL MENU.
#ifndef PAGES_FLIGHTPLAN_PROCEDURES_H
#define PAGES_FLIGHTPLAN_PROCEDURES_H

void DrawDeparture(void);
void EnterDeparture(void);
void DepartureKey(int code);
void DrawArrival(void);
void EnterArrival(void);
void ArrivalKey(int code);

#endif
