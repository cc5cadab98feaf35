// terminal.h - panelsim's terminal panel: the CDU's 11 lines in their colour with highlights
// and the MSG annunciator, the key legend, the switch gauge, the key click as a flash and the
// aircraft's live values with where the flight plan stands, ticking in real time (or `speed`
// simulated seconds per second, changed with < > and Space while it runs; with FlightGear
// those keys set its speed-up and the panel keeps real time; Tab pauses), and what the library
// and panelsim wrote to standard error meanwhile (their count beside the title; ? shows the
// newest in the legend's place). Keys of the
// keyboard press the CDU's keys (docs/panelsim.md has the map). A terminal smaller than
// 80 x 24 shows only a request for a larger one. The terminal is restored on exit, on Ctrl-C
// and on SIGTERM or SIGHUP.
#ifndef PANELSIM_TERMINAL_H
#define PANELSIM_TERMINAL_H

#include <string>

enum {
    TERMINAL_SWITCH = 100,
    TERMINAL_QUIT = 101,
    TERMINAL_SLOWER = 102,
    TERMINAL_FASTER = 103,
    TERMINAL_REAL_TIME = 104,
    TERMINAL_PAUSE = 105,
    TERMINAL_MESSAGES = 106,
};

// What a keyboard key (a curses key code) does: the CDU key code it presses (0..62),
// TERMINAL_SWITCH (click the switch gauge), TERMINAL_QUIT, TERMINAL_SLOWER, TERMINAL_FASTER,
// TERMINAL_REAL_TIME (the simulation speed), TERMINAL_PAUSE (Tab, F12), TERMINAL_MESSAGES (?:
// the messages view in the legend's place and back), or -1 for nothing.
int TerminalKeyCode(int key);

// The simulation speed after a speed key: the next step of 0.01, 0.02, 0.05, 0.1 ... 10000
// simulated seconds per second below `speed` (direction -1) or above it (+1), at most the
// last step either way; 1 (real time) for direction 0.
double TerminalSpeedStep(double speed, int direction);

// FlightGear's speed-up after a speed key: doubled (+1) or halved (-1) on the powers of two
// from 1 to 32, or 1 for direction 0.
double TerminalSpeedUpStep(double factor, int direction);

// Runs the panel until the user quits. Returns false with a message when no terminal can be
// used.
bool RunTerminal(double speed, std::string *error);

#endif
