// The code page conversion and the terminal's keyboard map.
#include <curses.h>
#include <gtest/gtest.h>

#include "panelsim/cp1252.h"
#include "panelsim/event_names.h"
#include "panelsim/keyboard.h"
#include "panelsim/panel.h"
#include "panelsim/realtime.h"
#include "panelsim/terminal.h"
#include "platform/sim_ids.h"

namespace {

// The length is passed separately, so a zero byte inside the text is converted like the others and
// does not end it.
TEST(Cp1252, BytesBecomeUtf8)
{
    EXPECT_EQ(Cp1252ToUtf8("N 47\xB0", 5), "N 47\xC2\xB0");
    // 0x80 is the euro sign, three bytes in UTF-8. 0x81 has no character in the code page and
    // becomes U+FFFD, the replacement character.
    EXPECT_EQ(Cp1252ToUtf8("\x80\x81\x9F\xFF", 4), "\xE2\x82\xAC\xEF\xBF\xBD\xC5\xB8\xC3\xBF");
    EXPECT_EQ(Cp1252ToUtf8("A\0B", 3), std::string("A\0B", 3));
}

// The status area's last key event: its name and its value decoded.
TEST(EventNames, EachEventSaysWhatItSets)
{
    // Radio values are BCD without the leading 1 of the frequency: 0x1340 reads as 13.40 and shows
    // as 113.40. The heading is a plain integer, 0xA3 = 163, padded to three digits. Vertical
    // speed travels as unsigned but is read back as signed. An unlisted id falls back to its
    // number and the value in hex.
    struct Row {
        uint32_t id, value;
        const char *text;
    } rows[] = {
        {KEY_HEADING_BUG_SET, 0xA3, "HEADING BUG 163"},
        {KEY_HEADING_BUG_SET, 7, "HEADING BUG 007"},
        {KEY_NAV1_RADIO_SET, 0x1340, "NAV1 113.40"},
        {KEY_NAV2_RADIO_SET, 0x0850, "NAV2 108.50"},
        {KEY_COM_RADIO_SET, 0x1830, "COM 118.30"},
        {KEY_ADF_SET, 0x0350, "ADF 350"},
        {KEY_XPNDR_SET, 0x1200, "XPDR 1200"},
        {KEY_AP_ALT_VAR_SET_ENGLISH, 9000, "AP ALTITUDE 9000 FT"},
        {KEY_AP_VS_VAR_SET_ENGLISH, (uint32_t)-1500, "AP VERTICAL SPEED -1500 FPM"},
        {KEY_AUTOPILOT_ON, 0, "AUTOPILOT ON"},
        {KEY_AP_HDG_HOLD_ON, 0, "HEADING HOLD ON"},
        {KEY_AP_ALT_HOLD_ON, 0, "ALTITUDE HOLD ON"},
        {KEY_AUTOCOORD_ON, 0, "AUTO-COORDINATION ON"},
        {KEY_AUTOCOORD_OFF, 0, "AUTO-COORDINATION OFF"},
        {66000, 0x2A, "EVENT 66000 0x2A"},
    };
    for (const Row &row : rows) EXPECT_EQ(DescribeKeyEvent(row.id, row.value), row.text);
}

TEST(TerminalKeys, EveryCduKeyHasAKeyboardKey)
{
    // The small numbers are control characters, counted by letter: 4 is Ctrl-D, 14 is Ctrl-N.
    struct Row {
        int key;
        const char *cduKey;
    } rows[] = {
        {'a', "A"},    {'Z', "Z"},       {'7', "7"},     {'\n', "ENTER"},     {KEY_BACKSPACE, "BACK"},
        {127, "BACK"}, {'-', "PM"},      {'=', "ONOFF"}, {'\\', "MSG"},       {KEY_F(1), "L1"},
        {'%', "L5"},   {KEY_F(6), "R1"}, {')', "R5"},    {4, "DATA"},         {14, "NAV"},
        {1, "VNAV"},   {20, "DTO"},      {12, "LIST"},   {KEY_PPAGE, "PREV"}, {6, "FUEL"},
        {18, "FPL"},   {5, "PERF"},      {21, "TUNE"},   {23, "MENU"},        {KEY_NPAGE, "NEXT"},
    };
    for (const Row &row : rows) EXPECT_EQ(TerminalKeyCode(row.key), PanelKeyCode(row.cduKey)) << row.cduKey;
    EXPECT_EQ(TerminalKeyCode('/'), ACTION_SWITCH);
    EXPECT_EQ(TerminalKeyCode(3), ACTION_QUIT);
    // -1 means that the key has no use.
    EXPECT_EQ(TerminalKeyCode('~'), -1);
    EXPECT_EQ(TerminalKeyCode('<'), ACTION_SLOWER);
    EXPECT_EQ(TerminalKeyCode(','), ACTION_SLOWER);
    EXPECT_EQ(TerminalKeyCode('>'), ACTION_FASTER);
    EXPECT_EQ(TerminalKeyCode('.'), ACTION_FASTER);
    EXPECT_EQ(TerminalKeyCode(' '), ACTION_REAL_TIME);

    bool reached[63] = {};
    for (int key = 0; key < KEY_MAX; key++) {
        int code = TerminalKeyCode(key);
        // The range check comes before the indexing, because -1 and any code from 63 up would fall
        // outside the array.
        if (code >= 0 && code < 63) reached[code] = true;
    }
    // Checked only after the whole sweep, since several keys may share a code, as 127 and
    // KEY_BACKSPACE do.
    for (int code = 0; code < 63; code++) EXPECT_TRUE(reached[code]) << "key code " << code;
}

TEST(TerminalKeys, TheSpeedKeysStepThroughTheSpeeds)
{
    // Speeds climb in steps of 1, 2, 5, 10. A speed between two steps moves to its neighbour: 3
    // goes up to 5 or down to 2. The ends, 0.01 and 10000, hold, and direction 0 returns to 1 from
    // anywhere.
    struct Row {
        double speed;
        int direction;
        double expected;
    } rows[] = {
        {1, 1, 2},         {2, 1, 5},   {5, 1, 10},    {10, -1, 5},       {1, -1, 0.5},
        {0.5, -1, 0.2},    {3, 1, 5},   {3, -1, 2},    {10000, 1, 10000}, {0.01, -1, 0.01},
        {0.015, -1, 0.01}, {250, 0, 1}, {0.1, 1, 0.2},
    };
    // The comparison is exact, so SpeedStep must return the same double as the literal, without
    // rounding error.
    for (const Row &row : rows)
        EXPECT_EQ(SpeedStep(row.speed, row.direction), row.expected) << row.speed << " " << row.direction;
}

}  // namespace
