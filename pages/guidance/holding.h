// holding.h - the pages that leave and resume the plain flight-plan guidance: MANEUVER
// (PAGE_MANEUVER), HDG 1/1 (PAGE_HDG) and HOLDING 1/1 (PAGE_HOLDING, redrawn each second).
//
// Each page is a draw routine, an entry routine and a key handler; the pages set the holding and
// heading fields of NavData and switch NavData.GuidanceMode (GUIDANCE_FLIGHT_PLAN,
// GUIDANCE_HOLDING, GUIDANCE_HEADING).
#ifndef PAGES_GUIDANCE_HOLDING_H
#define PAGES_GUIDANCE_HOLDING_H

void DrawManeuver(void);
void EnterManeuver(void);
void ManeuverKey(int code);
void DrawHdg(void);
void EnterHdg(void);
void HdgKey(int code);
void DrawHolding(void);
void EnterHolding(void);
void HoldingKey(int code);

#endif
