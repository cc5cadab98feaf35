// event_names.cpp - the key events of platform/sim_ids.h in words (event_names.h).
#include "panelsim/event_names.h"

#include <stdio.h>

#include "panelsim/aircraft.h"
#include "platform/sim_ids.h"

// Switches on the event: those that carry a value format it into a local buffer, plain on/off
// events return fixed words and ignore `value`, and an unknown id still gives a readable line.
std::string DescribeKeyEvent(uint32_t id, uint32_t value)
{
    char text[64];
    int32_t number = (int32_t)value;  // the autopilot values travel as signed integers
    switch (id) {
    case KEY_COM_RADIO_SET: snprintf(text, sizeof text, "COM %.2f", RadioBcdToMhz(value)); break;
    case KEY_NAV1_RADIO_SET: snprintf(text, sizeof text, "NAV1 %.2f", RadioBcdToMhz(value)); break;
    case KEY_NAV2_RADIO_SET: snprintf(text, sizeof text, "NAV2 %.2f", RadioBcdToMhz(value)); break;
    case KEY_ADF_SET: snprintf(text, sizeof text, "ADF %03d", RadioBcdToNumber(value)); break;
    // Zero-padded, since a transponder code is four digits: 21 shows as "XPDR 0021".
    case KEY_XPNDR_SET: snprintf(text, sizeof text, "XPDR %04d", RadioBcdToNumber(value)); break;
    case KEY_AUTOPILOT_ON: return "AUTOPILOT ON";
    case KEY_AP_HDG_HOLD_ON: return "HEADING HOLD ON";
    case KEY_AP_ALT_HOLD_ON: return "ALTITUDE HOLD ON";
    case KEY_AUTOCOORD_OFF: return "AUTO-COORDINATION OFF";
    case KEY_AUTOCOORD_ON: return "AUTO-COORDINATION ON";
    // Needs the signed `number`: a descent sent as 0xFFFFFE0C reads "-500 FPM", where the unsigned
    // value would read 4294966796.
    case KEY_AP_VS_VAR_SET_ENGLISH: snprintf(text, sizeof text, "AP VERTICAL SPEED %d FPM", number); break;
    case KEY_HEADING_BUG_SET: snprintf(text, sizeof text, "HEADING BUG %03d", number); break;
    case KEY_AP_ALT_VAR_SET_ENGLISH: snprintf(text, sizeof text, "AP ALTITUDE %d FT", number); break;
    default: snprintf(text, sizeof text, "EVENT %u 0x%X", id, value); break;
    }
    // Copied into the returned std::string, so the result outlives the local buffer.
    return text;
}
