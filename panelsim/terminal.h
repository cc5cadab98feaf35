// terminal.h - panelsim's terminal panel: the CDU's 11 lines in their colour with highlights
// and the MSG annunciator, the key legend, the switch gauge, the key click as a flash and the
// aircraft's live values with where the flight plan stands, and what the library and panelsim
// wrote to standard error meanwhile (their count beside the title; ? shows the newest in the
// legend's place). A terminal smaller than 80 x 24 shows only a request for a larger one.
//
// The real-time loop (realtime.h) runs it: it draws a frame whenever the loop asks and hands
// back the keys typed, as the keyboard map (keyboard.h) has them; docs/panelsim.md has the
// map. The terminal is restored on exit, on Ctrl-C and on SIGTERM or SIGHUP.
#ifndef PANELSIM_TERMINAL_H
#define PANELSIM_TERMINAL_H

#include <string>

// What a curses key does: KeyboardAction (keyboard.h) of the keyboard key it is, or -1 for
// nothing.
int TerminalKeyCode(int key);

// Takes the terminal (curses); the stop signals are to be caught before it (CatchStopSignals).
// Returns false with a message when no terminal can be used.
bool TerminalStart(std::string *error);

// Draws the panel as it is now, with the simulation speed (simulated seconds per second) the
// loop runs at; `now` is the loop's monotonic clock, for the key click's flash.
void TerminalDraw(double now, double speed);

// Waits a little (40 ms) for a key and returns what it does (TerminalKeyCode), or -1 for no
// key. The messages key is the terminal's own: it switches the view and returns -1.
int TerminalReadKey(void);

// Gives the terminal back as it was.
void TerminalEnd(void);

#endif
