// realtime.h - the real-time loop: panelsim's live panel, for the terminal panel, the web panel
// or both.
//
// It ticks the panel in real time (or `speed` simulated seconds per second; with FlightGear the
// panel keeps real time and the speed keys set FlightGear's speed-up) and, between ticks, does
// what the browsers asked for (web_server.h, WebExchange). With the terminal panel it draws the
// terminal every pass and does the keys typed there (keyboard.h): a CDU key, the switch, the
// speed (< > and Space), the pause (Tab) and Ctrl-C; without it, it rests on the web panel's
// input queue, so a click is done as soon as it arrives. It ends on Ctrl-C, SIGTERM or SIGHUP,
// in order.
#ifndef PANELSIM_REALTIME_H
#define PANELSIM_REALTIME_H

#include <string>

// Runs the started panel until the user quits. Returns false with a message when the terminal
// panel was asked for and no terminal can be used.
bool RunRealTime(double speed, bool withTerminal, std::string *error);

// The simulation speed after a speed key: the next step of 0.01, 0.02, 0.05, 0.1 ... 10000
// simulated seconds per second below `speed` (direction -1) or above it (+1), at most the
// last step either way; 1 (real time) for direction 0.
double SpeedStep(double speed, int direction);

// FlightGear's speed-up after a speed key: doubled (+1) or halved (-1) on the powers of two
// from 1 to 32, or 1 for direction 0.
double SpeedUpStep(double factor, int direction);

#endif
