// keypad_layout.h - where the 63 keys of the kavrin face are and what they are called.
//
// One row per key code 0..62 (ORDER KeyCode): the name used by scripts and the terminal
// panel, the label painted on the face, the mouse area whose handler delivers the key, and
// the top-left corner of its 34 x 28 rectangle in design units of the 382 x 420 face. The
// gauge lays its keypad out from this table, the face program paints it, the panel system
// stand-in clicks it; it is data only.
#ifndef SHELL_KEYPAD_LAYOUT_H
#define SHELL_KEYPAD_LAYOUT_H

struct KeyLayout {
    const char *name;   // script name: ONOFF, ENTER, ..., A..Z, DATA, ..., L1..R5
    const char *label;  // painted label; "" for the line-select keys
    int area;           // mouse area 1..5
    int x, y;           // design units
};

enum { KEY_COUNT = 63, KEY_WIDTH = 34, KEY_HEIGHT = 28 };

// ORDER KeyCode
static const KeyLayout KeyTable[KEY_COUNT] = {
    {"ONOFF", "ON/OFF DIM", 5, 254, 345},
    {"ENTER", "ENTER", 5, 288, 377},
    {"MSG", "MSG", 5, 332, 313},
    {"BACK", "BACK", 5, 254, 313},
    {"PM", "+/-", 5, 293, 345},
    {"0", "0", 5, 293, 313},
    {"1", "1", 5, 254, 211},
    {"2", "2", 5, 293, 211},
    {"3", "3", 5, 332, 211},
    {"4", "4", 5, 254, 245},
    {"5", "5", 5, 293, 245},
    {"6", "6", 5, 332, 245},
    {"7", "7", 5, 254, 279},
    {"8", "8", 5, 293, 279},
    {"9", "9", 5, 332, 279},
    {"A", "A", 4, 11, 284},
    {"B", "B", 4, 44, 284},
    {"C", "C", 4, 78, 284},
    {"D", "D", 4, 111, 284},
    {"E", "E", 4, 144, 284},
    {"F", "F", 4, 178, 284},
    {"G", "G", 4, 212, 284},
    {"H", "H", 4, 11, 317},
    {"I", "I", 4, 44, 317},
    {"J", "J", 4, 78, 317},
    {"K", "K", 4, 111, 317},
    {"L", "L", 4, 144, 317},
    {"M", "M", 4, 178, 317},
    {"N", "N", 4, 212, 317},
    {"O", "O", 4, 44, 350},
    {"P", "P", 4, 78, 350},
    {"Q", "Q", 4, 111, 350},
    {"R", "R", 4, 144, 350},
    {"S", "S", 4, 178, 350},
    {"T", "T", 4, 212, 350},
    {"U", "U", 4, 44, 383},
    {"V", "V", 4, 78, 383},
    {"W", "W", 4, 111, 383},
    {"X", "X", 4, 144, 383},
    {"Y", "Y", 4, 178, 383},
    {"Z", "Z", 4, 212, 383},
    {"DATA", "DATA", 3, 11, 211},
    {"NAV", "NAV", 3, 50, 211},
    {"VNAV", "VNAV", 3, 89, 211},
    {"DTO", "DTO", 3, 128, 211},
    {"LIST", "LIST", 3, 167, 211},
    {"PREV", "PREV", 3, 206, 211},
    {"FUEL", "FUEL", 3, 11, 245},
    {"FPL", "FPL", 3, 50, 245},
    {"PERF", "PERF", 3, 89, 245},
    {"TUNE", "TUNE", 3, 128, 245},
    {"MENU", "MENU", 3, 167, 245},
    {"NEXT", "NEXT", 3, 206, 245},
    {"L1", "", 1, 10, 61},
    {"L2", "", 1, 10, 93},
    {"L3", "", 1, 10, 123},
    {"L4", "", 1, 10, 153},
    {"L5", "", 1, 10, 183},
    {"R1", "", 2, 342, 61},
    {"R2", "", 2, 342, 93},
    {"R3", "", 2, 342, 123},
    {"R4", "", 2, 342, 153},
    {"R5", "", 2, 342, 183},
};

// The five keypad mouse areas (index 1..5) in design units, and the key codes each delivers.
struct KeypadAreaLayout {
    int x, y, width, height;
    int firstCode, lastCode;
};

static const KeypadAreaLayout KeypadAreaTable[6] = {
    {0, 0, 0, 0, -1, -1},         // the parent area
    {10, 61, 23, 143, 53, 57},    // left line-select keys
    {342, 61, 23, 143, 58, 62},   // right line-select keys
    {11, 211, 230, 62, 41, 52},   // page keys
    {11, 284, 230, 127, 15, 40},  // letters
    {254, 211, 112, 194, 0, 14},  // digits and control keys
};

#endif
