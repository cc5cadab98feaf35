// event_names.h - a key event a gauge sent, in words: its name and its value decoded
// ("HEADING BUG 163", "NAV1 113.40", "AUTOPILOT ON"), as the terminal panel shows the last one.
#ifndef PANELSIM_EVENT_NAMES_H
#define PANELSIM_EVENT_NAMES_H

#include <stdint.h>

#include <string>

// The event `id` with `value`; an event panelsim does not know is "EVENT <id> 0x<value>".
std::string DescribeKeyEvent(uint32_t id, uint32_t value);

#endif
