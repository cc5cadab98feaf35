// vnav.h - the PATH VNAV page (PAGE_VNAV, redrawn each second): target vertical speed and the
// figure and altitude of each waypoint of the vertical path.
#ifndef PAGES_GUIDANCE_VNAV_H
#define PAGES_GUIDANCE_VNAV_H

void DrawVnav(void);
void EnterVnav(void);
void VnavKey(int code);

#endif
