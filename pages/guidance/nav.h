// nav.h - the NAV progress page (PAGE_NAV): NAV 1/2 guidance and coupling, NAV 2/2 position.
//
// NavKey is the page's key handler, EnterNav its entry and DrawNav its draw routine and
// one-second refresh, which writes NAV 1/2 for flight-plan, heading or holding guidance or NAV
// 2/2 (nav.cpp).
#ifndef PAGES_GUIDANCE_NAV_H
#define PAGES_GUIDANCE_NAV_H

void NavKey(int code);
void DrawNav(void);
void EnterNav(void);

#endif
