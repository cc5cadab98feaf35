// web_keys.h - the computer keyboard in a browser, mapped as the terminal panel maps it.
//
// A browser names a key by its KeyboardEvent.key ("a", "F1", "Enter", "PageUp") and says
// whether Ctrl was held. WebKeyAction turns that into a keyboard key and asks the panel's one
// keyboard map (keyboard.h) what it does, so the two panels never disagree. Quitting, the
// speed, the pause and the messages view are the terminal's alone: a browser can neither end
// the simulator nor change how it runs. Pure data; any thread.
#ifndef PANELSIM_WEB_KEYS_H
#define PANELSIM_WEB_KEYS_H

#include <string>

#include "panelsim/keyboard.h"

// The CDU key code (0..62) the browser key presses, ACTION_SWITCH for a click on the switch
// gauge, or -1 when it does nothing.
int WebKeyAction(const std::string &key, bool ctrl);

#endif
