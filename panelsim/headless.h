// headless.h - panelsim without a terminal: the real-time loop alone, for the web panel.
//
// Ticks in real time (or `speed` simulated seconds per second) and, between ticks, does what
// the browsers asked for at once (WebExchange): it rests on the web panel's input queue, so a
// click is done as soon as it arrives. Ends on Ctrl-C, SIGTERM or SIGHUP, in order.
#ifndef PANELSIM_HEADLESS_H
#define PANELSIM_HEADLESS_H

void RunHeadless(double speed);

#endif
