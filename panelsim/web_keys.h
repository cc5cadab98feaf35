// web_keys.h - the computer keyboard in a browser, mapped as the terminal panel maps it.
//
// A browser names a key by its KeyboardEvent.key ("a", "F1", "Enter", "PageUp") and says
// whether Ctrl was held. WebKeyAction turns that into the keyboard key the terminal panel
// reads from curses and asks the terminal panel's own map (TerminalKeyCode) what it does, so
// the two panels never disagree. Quitting and the speed keys are the terminal's alone: a
// browser can neither end the simulator nor change how fast it runs. Pure data; any thread.
#ifndef PANELSIM_WEB_KEYS_H
#define PANELSIM_WEB_KEYS_H

#include <string>

// The CDU key code (0..62) the browser key presses, TERMINAL_SWITCH for a click on the switch
// gauge, or -1 when it does nothing.
int WebKeyAction(const std::string &key, bool ctrl);

#endif
