// web_keys.cpp - browser key names to the terminal panel's keyboard keys.
#include "panelsim/web_keys.h"

#include <curses.h>
#include <stdlib.h>

#include "panelsim/terminal.h"

namespace {

// The named keys the terminal panel binds, as curses reports them.
struct NamedKey {
    const char *name;  // KeyboardEvent.key
    int key;           // curses
};

const NamedKey NamedKeys[] = {
    {"Enter", '\n'},
    {"Backspace", KEY_BACKSPACE},
    {"PageUp", KEY_PPAGE},
    {"PageDown", KEY_NPAGE},
};

// The curses key for a browser key, or -1.
int CursesKey(const std::string &key, bool ctrl)
{
    if (key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7F) {
        char c = key[0];
        if (!ctrl) return c;
        if (c >= 'a' && c <= 'z') return c & 0x1F;  // Ctrl-D and the other page keys
        if (c >= 'A' && c <= 'Z') return c & 0x1F;
        return -1;
    }
    if (ctrl) return -1;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        int number = atoi(key.c_str() + 1);
        if (key.size() == 3 && (key[2] < '0' || key[2] > '9')) return -1;
        return number >= 1 && number <= 12 ? KEY_F(number) : -1;
    }
    for (const NamedKey &named : NamedKeys)
        if (key == named.name) return named.key;
    return -1;
}

}  // namespace

int WebKeyAction(const std::string &key, bool ctrl)
{
    int cursesKey = CursesKey(key, ctrl);
    if (cursesKey < 0) return -1;
    int action = TerminalKeyCode(cursesKey);
    // The CDU's keys and the switch; the terminal's own keys (quitting, the speed) do nothing
    // from a browser.
    return action == TERMINAL_SWITCH || (action >= 0 && action < TERMINAL_SWITCH) ? action : -1;
}
