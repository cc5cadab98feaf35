// key_codes.h - the 63 key codes the pages take, and the characters the keys type.
//
// Codes 0..62 in the order of the keypad table (shell/keypad_layout.h): ON/OFF DIM, ENTER, MSG,
// BACK, the +/- key, the digits, the letters, the twelve page keys, the ten line-select keys.
// -1 is no key (a click between keys: it reaches no page). Pages include this header only;
// the hit test and the dispatch are the keypad's (cdu/keypad.h).
#ifndef CDU_KEY_CODES_H
#define CDU_KEY_CODES_H

#include "shell/keypad_layout.h"

// ORDER KeyCode (shell/keypad_layout.h)
// clang-format off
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
// clang-format on

static_assert(KEY_Z == KEY_A + 25 && KEY_9 == KEY_0 + 9 && KEY_R5 == KEY_COUNT - 1, "ORDER KeyCode");

// The character a key types: "-", "0".."9", "A".."Z"; 0 for every other key.
char KeyCharacter(int code);

// The digit 0..9 of a digit key, or -1.
int KeyDigit(int code);

#endif
