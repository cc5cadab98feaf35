// screen.cpp - line writing, highlights and the entry field.
#include "cdu/screen.h"

#include <stdio.h>
#include <string.h>

#include "cdu/key_codes.h"

EntryFieldState EntryField;
char EntryBuffer[ENTRY_MAX_LENGTH + 1];

namespace {

StringElement *LineElement(int line)
{
    return line >= 1 && line <= LINE_COUNT ? &LineElements[line - 1] : nullptr;
}

// Removes the blanks a line longer than 25 characters can give up: trailing ones first, then
// one at a time from the widest run of two or more.
void FitToLine(char *text)
{
    size_t length = strlen(text);
    while (length > LINE_LENGTH && text[length - 1] == ' ') text[--length] = '\0';
    while (length > LINE_LENGTH) {
        size_t widest = 0, widestLength = 0;
        for (size_t i = 0; i < length;) {
            if (text[i] != ' ') {
                i++;
                continue;
            }
            size_t end = i;
            while (end < length && text[end] == ' ') end++;
            if (end - i > widestLength) {
                widest = i;
                widestLength = end - i;
            }
            i = end;
        }
        if (widestLength < 2) return;
        memmove(text + widest, text + widest + 1, length - widest);  // with the NUL
        length--;
    }
}

bool IsPositionType(int type)
{
    return type == ENTRY_LATITUDE || type == ENTRY_LONGITUDE;
}

}  // namespace

char *LineText(int line)
{
    StringElement *element = LineElement(line);
    return element != nullptr ? element->string : nullptr;
}

void WriteLineV(int line, const char *format, va_list args)
{
    char *text = LineText(line);
    if (text == nullptr) return;
    vsnprintf(text, LINE_LENGTH + 1, format, args);
}

void WriteLine(int line, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    WriteLineV(line, format, args);
    va_end(args);
}

void WriteFittedLine(int line, const char *format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    FitToLine(text);
    WriteLine(line, "%s", text);
}

void FormatCut(char *out, int size, const char *format, ...)
{
    if (out == nullptr || size <= 0) return;
    va_list args;
    va_start(args, format);
    vsnprintf(out, (size_t)size, format, args);
    va_end(args);
}

void BlankLines(int first, int last)
{
    for (int line = first; line <= last; line++) {
        char *text = LineText(line);
        if (text == nullptr) continue;
        memset(text, ' ', LINE_LENGTH);
        text[LINE_LENGTH] = '\0';
    }
}

void SetHighlight(int line, int start, int end)
{
    StringElement *element = LineElement(line);
    if (element == nullptr) return;
    element->sel_str = (int16_t)start;
    element->sel_end = (int16_t)end;
}

void ClearScreen(void)
{
    BlankLines(1, LINE_COUNT);
    for (int line = 1; line <= LINE_COUNT; line++) SetHighlight(line, -1, -1);
}

void OpenEntryField(int line, int start, int end, int length, int type)
{
    CloseEntryField();
    char *text = LineText(line);
    if (text == nullptr || start < 0 || start >= LINE_LENGTH) return;
    if (length > ENTRY_MAX_LENGTH) length = ENTRY_MAX_LENGTH;
    if (start + length > LINE_LENGTH) length = LINE_LENGTH - start;
    if (length < 1) return;
    EntryField.cursor = 0;
    EntryField.line = line;
    EntryField.startColumn = start;
    EntryField.endColumn = end;
    SetHighlight(line, start, end);
    EntryField.length = length;
    EntryField.type = type;
    EntryField.fresh = 1;
    // The text under the field, blanks where the line ends before it; the rest of the buffer
    // keeps its text.
    int shown = (int)strnlen(text, LINE_LENGTH);
    for (int i = 0; i < length; i++) EntryBuffer[i] = start + i < shown ? text[start + i] : ' ';
    EntryField.open = 1;
}

int CloseEntryField(void)
{
    if (!EntryField.open) return 0;
    EntryField.open = 0;
    SetHighlight(EntryField.line, -1, -1);
    return -1;
}

int EntryFieldAccepts(int code)
{
    if (!EntryField.open) return 0;
    bool first = EntryField.cursor == 0;
    switch (EntryField.type) {
    case ENTRY_ALPHA: return code >= KEY_BACK && code <= KEY_Z;    // BACK, +/-, digits, letters
    case ENTRY_NUMERIC: return code >= KEY_BACK && code <= KEY_9;  // BACK, +/-, digits
    case ENTRY_LATITUDE: return first ? code == KEY_N || code == KEY_S : code >= KEY_BACK && code <= KEY_9;
    case ENTRY_LONGITUDE: return first ? code == KEY_W || code == KEY_E : code >= KEY_BACK && code <= KEY_9;
    default: return 0;
    }
}

int EntryFieldKey(int code)
{
    if (!EntryFieldAccepts(code)) return 0;
    EntryFieldState &f = EntryField;
    if (f.fresh) {
        memset(EntryBuffer, ' ', ENTRY_MAX_LENGTH);
        EntryBuffer[ENTRY_MAX_LENGTH] = '\0';
        f.cursor = 0;
        f.fresh = 0;
    }
    if (code == KEY_BACK) {
        if (f.cursor > 0) f.cursor--;
        if (IsPositionType(f.type)) {
            EntryBuffer[7] = '.';
            if (f.type == ENTRY_LATITUDE && f.cursor == 1) f.cursor = 0;
            if (f.cursor == 4) f.cursor = 3;
            if (f.cursor == 7) f.cursor = 6;
        }
        EntryBuffer[f.cursor] = ' ';
    } else {
        if (f.cursor >= f.length) f.cursor = f.length - 1;
        EntryBuffer[f.cursor] = KeyCharacter(code);
        f.cursor++;
        if (IsPositionType(f.type)) {
            EntryBuffer[7] = '.';
            if (f.type == ENTRY_LATITUDE && f.cursor == 1) f.cursor = 2;
            if (f.cursor == 4) f.cursor = 5;
            if (f.cursor == 7) f.cursor = 8;
        }
    }
    char *text = LineText(f.line);
    if (text != nullptr) {
        // No NUL follows the field's characters: the line keeps the length that the bytes of its
        // buffer give it (25 after ClearScreen), so a centred line does not move as it is typed.
        // A line that ends before the field's end gets blanks up to the field, so that what is
        // typed shows, and after it up to the buffer's next NUL: what a longer text left there
        // earlier was no part of the line and does not come back.
        int shown = (int)strnlen(text, LINE_LENGTH), end = f.startColumn + f.length;
        for (int column = shown; column < f.startColumn; column++) text[column] = ' ';
        for (int column = end; shown < end && column < LINE_LENGTH && text[column] != '\0'; column++)
            text[column] = ' ';
        memcpy(text + f.startColumn, EntryBuffer, (size_t)f.length);
    }
    return 1;
}
