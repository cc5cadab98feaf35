// sim_ids.h - the simulator's variable tokens and key events that the gauges and the panel
// system stand-in exchange, under the simulator's own names.
//
// A gauge reads a variable by putting its token into a module-variable record and calling
// lookup_var; it acts on the simulator by sending a key event with trigger_key_event. The
// numbers are the simulator's and never change. Both gauges and panelsim include this one
// header, so the two sides cannot drift apart.
#ifndef PLATFORM_SIM_IDS_H
#define PLATFORM_SIM_IDS_H

#include <stdint.h>

// Variable tokens (the id of a module-variable record), with the units the simulator serves.
// clang-format off
enum SimVarToken : uint32_t {
    ZULU_HOUR = 6,                          // UTC hour
    ZULU_MINUTE = 7,                        // UTC minute
    ZULU_DAY = 8,                           // UTC day of the year, 1..366
    ZULU_YEAR = 9,                          // UTC year
    ADF_FREQUENCY = 16,                     // ADF frequency, BCD kHz (0x0350 = 350 kHz)
    COM_FREQUENCY = 23,                     // COM1 frequency, BCD: the digits after the leading 1 (0x1830 = 118.30)
    NAV1_FREQUENCY = 24,                    // NAV1 frequency, BCD as COM
    NAV2_FREQUENCY = 27,                    // NAV2 frequency, BCD as COM
    TRANSPONDER_CODE = 38,                  // transponder code, one octal digit per nibble (0x1200)
    PLANE_LATITUDE = 71,                    // latitude, 10001750 units = 90 degrees, + North
    PLANE_LONGITUDE = 72,                   // longitude, 2^48 units = 360 degrees, + East
    PLANE_ALTITUDE = 73,                    // altitude, metres
    PLANE_HEADING_DEGREES_MAGNETIC = 81,    // magnetic heading, degrees
    MAGNETIC_VAR = 82,                      // magnetic variation, degrees 0..360 (east as is, west as 360 - west)
    ENGINE1_FF_PPH = 138,                   // engine 1 fuel flow, lb/h
    ENGINE2_FF_PPH = 173,
    ENGINE3_FF_PPH = 208,
    ENGINE4_FF_PPH = 243,
    NUMBER_OF_ENGINES = 267,                // engine count
    PP_ELECT = 279,                         // panel power failure: nonzero = no electricity on the panel
    FUEL_QUANTITY_RIGHT = 303,              // fuel quantities, gallons
    FUEL_QUANTITY_LEFT = 304,
    FUEL_QUANTITY_CENTER = 305,
    AMBIENT_TEMP_DEGREES_C = 341,           // outside air temperature, degrees C
    AMBIENT_WIND_VEL = 343,                 // wind speed, knots
    AMBIENT_WIND_DIR = 344,                 // direction the wind blows from, degrees true
};

// Key events (trigger_key_event), with the value each carries.
enum SimKeyEvent : uint32_t {
    KEY_COM_RADIO_SET = 0x100AB,            // 65707: COM1 frequency, BCD as COM_FREQUENCY
    KEY_NAV1_RADIO_SET = 0x100AC,           // 65708: NAV1 frequency, BCD
    KEY_NAV2_RADIO_SET = 0x100AD,           // 65709: NAV2 frequency, BCD
    KEY_ADF_SET = 0x100B2,                  // 65714: ADF frequency, BCD kHz
    KEY_XPNDR_SET = 0x100B3,                // 65715: transponder code, BCD
    KEY_AUTOPILOT_ON = 0x10100,             // 65792: autopilot master on (value 0)
    KEY_AP_HDG_HOLD_ON = 0x1010F,           // 65807: heading hold on (value 0)
    KEY_AP_ALT_HOLD_ON = 0x10110,           // 65808: altitude hold on (value 0)
    KEY_AUTOCOORD_OFF = 0x101A0,            // 65952: auto-coordination off (value 0)
    KEY_AUTOCOORD_ON = 0x101A1,             // 65953: auto-coordination on (value 0)
    KEY_AP_VS_VAR_SET_ENGLISH = 0x101F4,    // 66036: autopilot vertical speed, ft/min (signed)
    KEY_HEADING_BUG_SET = 0x101FA,          // 66042: heading bug, degrees magnetic (signed)
    KEY_AP_ALT_VAR_SET_ENGLISH = 0x1024C,   // 66124: autopilot altitude, feet (signed)
};
// clang-format on

#endif
