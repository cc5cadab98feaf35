// screen_text.cpp - the CDU's lines as `screen` prints them (screen_text.h).
#include "panelsim/screen_text.h"

#include <stdio.h>
#include <string.h>

#include "panelsim/cp1252.h"
#include "panelsim/panel.h"

std::string ScreenText(void)
{
    std::string screen;
    for (int n = 1; n <= 11; n++) {
        const StringElement *line = PanelLine(n);
        int start = -1, end = -1;
        std::string text;
        if (line != nullptr && line->string != nullptr) {
            start = line->sel_str;
            end = line->sel_end;
            // The length ends at the first NUL or at max_string_length + 1 bytes, whichever comes
            // first.
            text = Cp1252ToUtf8(line->string, strnlen(line->string, (size_t)line->max_string_length + 1));
        }
        // Holds the longest head: 2 digits, two ints of up to 11 characters, 4 for blanks and bar,
        // and the NUL make 29.
        char head[32];
        snprintf(head, sizeof head, "%02d %d %d |", n, start, end);
        screen += head + text + "|\n";
    }
    return screen;
}
