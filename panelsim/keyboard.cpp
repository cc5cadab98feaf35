// keyboard.cpp - the one table of keyboard keys and what each does (keyboard.h).
#include "panelsim/keyboard.h"

#include "panelsim/panel.h"

namespace {

constexpr int Ctrl(char c)
{
    return c & 0x1F;
}

// ORDER KeyCode names; a row per keyboard key. The terminal's legend says the same.
struct KeyBinding {
    int key;
    const char *cduKey;
};

// clang-format off
const KeyBinding Bindings[] = {
    {'\n', "ENTER"}, {'\r', "ENTER"},
    {KEYBOARD_BACKSPACE, "BACK"}, {127, "BACK"}, {Ctrl('H'), "BACK"},
    {'-', "PM"}, {'=', "ONOFF"}, {'\\', "MSG"},
    // The line-select keys: F1 to F10, or the shifted digits.
    {KEYBOARD_F1, "L1"}, {KEYBOARD_F1 + 1, "L2"}, {KEYBOARD_F1 + 2, "L3"}, {KEYBOARD_F1 + 3, "L4"},
    {KEYBOARD_F1 + 4, "L5"}, {KEYBOARD_F1 + 5, "R1"}, {KEYBOARD_F1 + 6, "R2"}, {KEYBOARD_F1 + 7, "R3"},
    {KEYBOARD_F1 + 8, "R4"}, {KEYBOARD_F1 + 9, "R5"},
    {'!', "L1"}, {'@', "L2"}, {'#', "L3"}, {'$', "L4"}, {'%', "L5"},
    {'^', "R1"}, {'&', "R2"}, {'*', "R3"}, {'(', "R4"}, {')', "R5"},
    // The page keys: Ctrl with a letter, and Page Up and Page Down.
    {Ctrl('D'), "DATA"}, {Ctrl('N'), "NAV"}, {Ctrl('A'), "VNAV"}, {Ctrl('T'), "DTO"}, {Ctrl('L'), "LIST"},
    {Ctrl('P'), "PREV"}, {KEYBOARD_PAGE_UP, "PREV"}, {Ctrl('F'), "FUEL"}, {Ctrl('R'), "FPL"},
    {Ctrl('E'), "PERF"}, {Ctrl('U'), "TUNE"}, {Ctrl('W'), "MENU"},
    {Ctrl('X'), "NEXT"}, {KEYBOARD_PAGE_DOWN, "NEXT"},
};
// clang-format on

}  // namespace

int KeyboardAction(int key)
{
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        char name[2] = {(char)key, '\0'};
        return PanelKeyCode(name);
    }
    if (key == '/') return ACTION_SWITCH;
    if (key == Ctrl('C')) return ACTION_QUIT;
    if (key == '<' || key == ',') return ACTION_SLOWER;
    if (key == '>' || key == '.') return ACTION_FASTER;
    if (key == ' ') return ACTION_REAL_TIME;
    if (key == '\t' || key == KEYBOARD_F12) return ACTION_PAUSE;
    if (key == '?') return ACTION_MESSAGES;
    for (const KeyBinding &binding : Bindings)
        if (binding.key == key) return PanelKeyCode(binding.cduKey);
    return -1;
}
