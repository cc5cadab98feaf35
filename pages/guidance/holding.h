// holding.h - the pages that leave and resume the plain flight-plan guidance: MANEUVER
// (PageId 13), HDG 1/1 (PageId 14) and HOLDING 1/1 (PageId 15, redrawn each second).
//
// Each page is a draw routine and a key handler; the pages set the holding and heading fields
// of NavData and switch NavData.GuidanceMode (1 flight plan, 2 holding, 4 heading).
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
