// keypad.h - the laid-out keypad and the dispatch of one click (the key codes are key_codes.h's).
//
// A click on one of the five keypad areas becomes a KeyCode by a hit test over the key
// rectangles scaled to the installed face (strict inequalities: a key's border hits
// nothing). The code then goes to the power logic, to the open entry field, to the current
// page's key handler and last to the global page keys.
#ifndef CDU_KEYPAD_H
#define CDU_KEYPAD_H

#include "cdu/key_codes.h"
#include "platform/panel_api.h"

// Lays the 63 keys out for a face installed at faceWidth x faceHeight pixels; simVersion 2000
// makes each corner relative to its mouse area, as that simulator reports clicks.
void LayoutKeypad(int faceWidth, int faceHeight, int simVersion);

// The code of the key under the point among first..last, or -1. A hit clicks (library sound)
// and asks the host to redraw.
int HitTestKey(PixPoint point, int first, int last);

// The whole handling of one click on an area delivering codes first..last.
void DispatchKey(PixPoint point, int first, int last);

// The laid-out pixel corner and key size, for tests.
struct KeyPixelSize {
    int32_t width, height;
};
PixPoint KeyCorner(int code);
KeyPixelSize KeySize(void);

#endif
