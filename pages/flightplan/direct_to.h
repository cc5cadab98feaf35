// direct_to.h - DTO (PAGE_DTO) and NAV LEG (PAGE_NAV_LEG).
//
// DTO sets up a direct-to: the target (the active waypoint, a plan waypoint by its number on
// the page, or any database waypoint found by identifier) and the desired track; ACCEPT goes
// direct at once when the target is in the plan, and otherwise asks on NAV LEG which plan
// waypoint is to follow it, inserts it there and goes direct. Both end on the NAV page.
#ifndef PAGES_FLIGHTPLAN_DIRECT_TO_H
#define PAGES_FLIGHTPLAN_DIRECT_TO_H

void DrawDto(void);
void EnterDto(void);
void DtoKey(int code);
void DrawNavLeg(void);
void EnterNavLeg(void);
void NavLegKey(int code);

#endif
