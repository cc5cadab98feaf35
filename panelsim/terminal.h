// terminal.h - panelsim's terminal panel: the CDU's 11 lines in their colour with highlights
// and the MSG annunciator, the key legend, the switch gauge, the key click as a flash and the
// aircraft's live values, ticking in real time (or `speed` simulated seconds per second).
// Keys of the keyboard press the CDU's keys (docs/panelsim.md has the map). The terminal is
// restored on exit, on Ctrl-C and on SIGTERM or SIGHUP.
#ifndef PANELSIM_TERMINAL_H
#define PANELSIM_TERMINAL_H

#include <string>

enum { TERMINAL_SWITCH = 100, TERMINAL_QUIT = 101 };

// What a keyboard key (a curses key code) does: the CDU key code it presses (0..62),
// TERMINAL_SWITCH (click the switch gauge), TERMINAL_QUIT, or -1 for nothing.
int TerminalKeyCode(int key);

// Runs the panel until the user quits. Returns false with a message when no terminal can be
// used.
bool RunTerminal(double speed, std::string *error);

#endif
