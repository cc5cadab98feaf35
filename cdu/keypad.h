// keypad.h - key codes, the laid-out keypad and the dispatch of one click.
//
// A click on one of the five keypad areas becomes a KeyCode by a hit test over the key
// rectangles scaled to the installed face (strict inequalities: a key's border hits
// nothing). The code then goes to the power logic, to the open entry field, to the current
// page's key handler and last to the global page keys.
#ifndef CDU_KEYPAD_H
#define CDU_KEYPAD_H

#include "platform/panel_api.h"
#include "shell/keypad_layout.h"

// ORDER KeyCode (shell/keypad_layout.h)
enum KeyCode {
    KEY_NONE = -1,
    KEY_ONOFF = 0,
    KEY_ENTER = 1,
    KEY_MSG = 2,
    KEY_BACK = 3,
    KEY_PLUSMINUS = 4,  // types "-"
    KEY_0 = 5,          // KEY_0 + d is digit d
    KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_A = 15,         // KEY_A + n is the n-th letter
    KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y,
    KEY_Z = 40,
    KEY_DATA = 41,
    KEY_NAV,
    KEY_VNAV,
    KEY_DTO,
    KEY_LIST,
    KEY_PREV,
    KEY_FUEL,
    KEY_FPL,
    KEY_PERF,
    KEY_TUNE,
    KEY_MENU,
    KEY_NEXT = 52,
    KEY_L1 = 53,        // left line-select keys, lines 3, 5, 7, 9, 11
    KEY_L2, KEY_L3, KEY_L4, KEY_L5,
    KEY_R1 = 58,        // right line-select keys
    KEY_R2, KEY_R3, KEY_R4, KEY_R5,
};

static_assert(KEY_Z == KEY_A + 25 && KEY_9 == KEY_0 + 9 && KEY_R5 == KEY_COUNT - 1, "ORDER KeyCode");

// The character a key types: "-", "0".."9", "A".."Z"; 0 for every other key.
char KeyCharacter(int code);

// The digit 0..9 of a digit key, or -1.
int KeyDigit(int code);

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
