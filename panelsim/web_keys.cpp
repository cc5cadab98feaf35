// web_keys.cpp - browser key names to the panel's keyboard keys (web_keys.h).
#include "panelsim/web_keys.h"

#include <stdlib.h>

namespace {

// The named keys the keyboard map binds, as a browser names them.
struct NamedKey {
    const char *name;  // KeyboardEvent.key
    int key;           // keyboard.h
};

const NamedKey NamedKeys[] = {
    {"Enter", '\n'},
    {"Backspace", KEYBOARD_BACKSPACE},
    {"PageUp", KEYBOARD_PAGE_UP},
    {"PageDown", KEYBOARD_PAGE_DOWN},
};

// The keyboard key for a browser key, or -1.
int KeyboardKey(const std::string &key, bool ctrl)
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
        return number >= 1 && number <= 12 ? KEYBOARD_F1 + number - 1 : -1;
    }
    for (const NamedKey &named : NamedKeys)
        if (key == named.name) return named.key;
    return -1;
}

}  // namespace

int WebKeyAction(const std::string &key, bool ctrl)
{
    int keyboardKey = KeyboardKey(key, ctrl);
    if (keyboardKey < 0) return -1;
    int action = KeyboardAction(keyboardKey);
    // The CDU's keys and the switch; the real-time loop's own keys (quitting, the speed, the
    // pause, the messages) do nothing from a browser.
    return action == ACTION_SWITCH || (action >= 0 && action < ACTION_SWITCH) ? action : -1;
}
