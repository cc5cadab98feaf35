// screen.h - the 11 screen lines and the one in-line entry field.
//
// Lines are numbered 1 (title) to 11, columns 0 to 24. A page writes a line whole with
// WriteLine (printf-style, cut at 25 characters, so nothing ever lands past column 24) and
// marks columns with a highlight. An entry field edits columns of one line in place: the
// dispatcher types keys into it with EntryFieldKey, latitudes and longitudes get their fixed
// layout as they are typed, and the page reads the text from EntryBuffer when the pilot
// presses ENTER.
#ifndef CDU_SCREEN_H
#define CDU_SCREEN_H

#include <stdarg.h>
#include <stdint.h>

#include "shell/elements.h"

#if defined(__GNUC__)
#define PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define PRINTF_LIKE(fmt, args)
#endif

// The text of line n (1..11): the host's 26-byte buffer, or null before install.
char *LineText(int line);

// Formats a whole line; the result is cut at 25 characters.
void WriteLine(int line, const char *format, ...) PRINTF_LIKE(2, 3);
void WriteLineV(int line, const char *format, va_list args) PRINTF_LIKE(2, 0);

// Writes a whole line like WriteLine. When the text comes out longer than 25 characters (a
// value wider than its field), its trailing blanks go first, then one blank at a time from
// the widest run of blanks, so labels and values keep their order and stay whole; only a
// line with no blank left to give is cut at 25. The performance pages write their lines so.
void WriteFittedLine(int line, const char *format, ...) PRINTF_LIKE(2, 3);

// Formats into `size` bytes, cutting the text at size - 1 characters on purpose: a piece of a
// line (a list cell) that is cut as the line itself would be.
void FormatCut(char *out, int size, const char *format, ...) PRINTF_LIKE(3, 4);

// Lines first..last (1..11) blank: 25 spaces each. Their highlights stay.
void BlankLines(int first, int last);

// Columns start..end (inclusive, 0-based) of line n drawn highlighted; -1, -1 = none.
void SetHighlight(int line, int start, int end);

// Every line 25 spaces, every highlight -1, -1. An open entry field stays open.
void ClearScreen(void);

enum EntryType { ENTRY_ALPHA = 0, ENTRY_NUMERIC = 1, ENTRY_LATITUDE = 2, ENTRY_LONGITUDE = 3 };

enum { ENTRY_MAX_LENGTH = 15 };

struct EntryFieldState {
    int32_t open;         // a field is open
    int32_t line;         // the line it edits, 1..11
    int32_t startColumn;  // shown highlighted while open
    int32_t endColumn;
    int32_t length;  // 1..15, start + length <= 25
    int32_t type;    // EntryType
    int32_t cursor;  // next position to type at, 0..length
    int32_t fresh;   // set at opening, cleared by the first accepted key
};

extern EntryFieldState EntryField;
extern char EntryBuffer[ENTRY_MAX_LENGTH + 1];  // the typed text, read by the pages

// Opens a field over columns start..end of a line, length characters of the given type;
// the entry buffer starts with the text the line shows there.
void OpenEntryField(int line, int start, int end, int length, int type);

// Closes the open field and removes its highlight: returns -1; returns 0 when none was open.
int CloseEntryField(void);

// Whether the open field takes key code `code`: 1 or 0.
int EntryFieldAccepts(int code);

// Types key `code` into the open field: returns 1 when taken, 0 when refused.
int EntryFieldKey(int code);

#endif
