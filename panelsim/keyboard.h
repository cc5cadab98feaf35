// keyboard.h - the computer keyboard's map onto the panel, one map for the terminal panel and
// the web panel, so that a key does the same in both.
//
// A keyboard key is a character (0x00..0x7F: a printable one as typed, a control character for
// Ctrl with a letter, '\n' for Enter, '\t' for Tab, 127 for Delete) or one of the named keys
// below. Each panel turns what it reads into one (the terminal a curses key, terminal.h; a
// browser its KeyboardEvent.key, web_keys.h) and KeyboardAction says what it does: a CDU key,
// or one of the actions of the real-time loop. docs/panelsim.md has the map. Pure data; any
// thread.
#ifndef PANELSIM_KEYBOARD_H
#define PANELSIM_KEYBOARD_H

// The named keys, past the characters.
enum {
    KEYBOARD_BACKSPACE = 0x100,
    KEYBOARD_PAGE_UP,
    KEYBOARD_PAGE_DOWN,
    KEYBOARD_F1,  // F1..F12 follow in order: KEYBOARD_F1 + n - 1
    KEYBOARD_F12 = KEYBOARD_F1 + 11,
};

// What a key does besides pressing a CDU key (0..62).
enum {
    ACTION_SWITCH = 100,  // a click on the switch gauge
    ACTION_QUIT,
    ACTION_SLOWER,     // the simulation speed, or FlightGear's speed-up, a step down
    ACTION_FASTER,     // a step up
    ACTION_REAL_TIME,  // back to real time (x1)
    ACTION_PAUSE,
    ACTION_MESSAGES,  // the terminal's messages view in the legend's place, and back
};

// The CDU key code (0..62) the keyboard key presses, an ACTION_ value, or -1 for nothing.
int KeyboardAction(int key);

#endif
