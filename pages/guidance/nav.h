// nav.h - the NAV progress page (PageId 7): NAV 1/2 guidance and coupling, NAV 2/2 position.
//
// NavKey is the page's key handler, DrawNav its draw routine and one-second refresh; the three
// bodies write lines 2 to 11 of NAV 1/2 in flight-plan or heading guidance (DrawNavFpl), in
// holding (DrawNavHolding), and of NAV 2/2 (DrawNavPosition).
#ifndef PAGES_GUIDANCE_NAV_H
#define PAGES_GUIDANCE_NAV_H

void NavKey(int code);
void DrawNav(void);
void EnterNav(void);
void DrawNavFpl(void);
void DrawNavHolding(void);
void DrawNavPosition(void);

#endif
