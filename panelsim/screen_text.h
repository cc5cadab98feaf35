// screen_text.h - the CDU's 11 lines as text: what a script's `screen` prints and what the web
// panel serves as /screen, so that the two say the same to the byte.
#ifndef PANELSIM_SCREEN_TEXT_H
#define PANELSIM_SCREEN_TEXT_H

#include <string>

// The 11 lines of the CDU: "NN HS HE |text|" and a line end each (NN the line, HS and HE its
// first and last highlighted column, -1 -1 and no text for a CDU not installed), the text in
// UTF-8.
std::string ScreenText(void);

#endif
