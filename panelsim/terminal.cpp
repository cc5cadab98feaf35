// terminal.cpp - the curses panel (terminal.h): the frame drawn from the panel's state, and the
// curses keys as the keyboard map's keys (keyboard.h).
//
// Every frame is drawn whole from the panel's state. A terminal smaller than the panel needs
// shows only the request for a larger one; the panel comes back whole once it is large
// enough. What a key does is the real-time loop's (realtime.cpp), but for the messages view,
// which is the terminal's own.
#include "panelsim/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "panelsim/aircraft.h"
#include "panelsim/cp1252.h"
#include "panelsim/event_names.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/keyboard.h"
#include "panelsim/messages.h"
#include "panelsim/nav_library.h"
#include "panelsim/panel.h"

namespace {

bool utf8;  // the terminal takes UTF-8

const int PanelColumns = 80, PanelRows = 24;  // the terminal size the panel needs
const int ScreenTop = 2, ScreenLeft = 2;      // the first CDU line's row and column
const int ValuesLeft = 33;                    // the live values' column
const int LegendTop = 19;                     // below the screen and the values
const double FlashSeconds = 0.15;             // how long the key click shows

const char *const Legend[] = {
    "A-Z 0-9 letters, digits   Enter ENTER   Backspace BACK   - +/-",
    "= ON/OFF DIM   \\ MSG   L1-L5: F1-F5 or ! @ # $ %   R1-R5: F6-F10 or ^ & * ( )",
    "^D DATA  ^N NAV  ^A VNAV  ^T DTO  ^L LIST  ^P/PgUp PREV",
    "^F FUEL  ^R FPL  ^E PERF  ^U TUNE  ^W MENU  ^X/PgDn NEXT",
    "/ the switch  < > slower, faster  Space x1  Tab pause  ? messages  Ctrl-C quit",
};
const int LegendRows = (int)(sizeof Legend / sizeof Legend[0]);

// The messages view, in the legend's place while `?` shows it: the newest lines of what the
// library and panelsim wrote to standard error (the database's warnings first).
bool showingMessages;
uint64_t messagesSeen;  // how many of them the view has shown

// The key click, shown as a flash of the screen's frame.
int clicks;         // the library's count of the CDU's clicks when last drawn
double flashUntil;  // monotonic seconds

int lines, columns;  // the terminal's size when last drawn

// A curses colour and boldness close to a Windows colour word (0x00BBGGRR).
void NearestColor(uint32_t word, short *color, bool *bright)
{
    int r = word & 0xFF, g = word >> 8 & 0xFF, b = word >> 16 & 0xFF;
    int bits = (r >= 0x60 ? 1 : 0) | (g >= 0x60 ? 2 : 0) | (b >= 0x60 ? 4 : 0);
    static const short curses[8] = {COLOR_BLACK, COLOR_RED,     COLOR_GREEN, COLOR_YELLOW,
                                    COLOR_BLUE,  COLOR_MAGENTA, COLOR_CYAN,  COLOR_WHITE};
    *color = curses[bits];
    *bright = r >= 0xC0 || g >= 0xC0 || b >= 0xC0;
}

attr_t ColorAttr(uint32_t word)
{
    short color;
    bool bright;
    NearestColor(word, &color, &bright);
    return (has_colors() ? COLOR_PAIR(color + 1) : 0) | (bright ? A_BOLD : 0);
}

// One character of a line, as the terminal can show it.
std::string Glyph(char byte)
{
    uint8_t value = (uint8_t)byte;
    if (value < 0x20 || value == 0x7F) return "?";
    if (value < 0x80) return std::string(1, byte);
    if (!utf8) return value == 0xB0 ? "o" : "?";
    std::string out;
    AppendUtf8(&out, Cp1252ToCodepoint(value));
    return out;
}

void DrawScreen(bool flash)
{
    attr_t frame = flash ? A_REVERSE | A_BOLD : A_NORMAL;
    attron(frame);
    mvaddstr(ScreenTop - 1, ScreenLeft - 1, "+-------------------------+");
    mvaddstr(ScreenTop + 11, ScreenLeft - 1, "+-------------------------+");
    for (int n = 0; n < 11; n++) {
        mvaddch(ScreenTop + n, ScreenLeft - 1, '|');
        mvaddch(ScreenTop + n, ScreenLeft + 25, '|');
    }
    if (flash) mvaddstr(ScreenTop - 1, ScreenLeft + 9, " CLICK ");
    attroff(frame);
    for (int n = 1; n <= 11; n++) {
        move(ScreenTop + n - 1, ScreenLeft);
        for (int i = 0; i < 25; i++) addch(' ');
        const StringElement *line = PanelLine(n);
        if (line == nullptr || line->string == nullptr) continue;
        int length = (int)strnlen(line->string, 25);
        int offset = (25 - length) / 2;  // a shorter line is drawn centred
        for (int column = 0; column < length; column++) {
            bool lit = column >= line->sel_str && column <= line->sel_end;
            attr_t attr = ColorAttr(lit ? line->hilite_color : line->fg_color);
            attron(attr);
            mvaddstr(ScreenTop + n - 1, ScreenLeft + offset + column, Glyph(line->string[column]).c_str());
            attroff(attr);
        }
    }
    if (!PanelCduInstalled()) mvaddstr(ScreenTop + 5, ScreenLeft + 4, "(CDU not installed)");
}

std::string Degrees(double value, char positive, char negative, int width)
{
    char text[48];
    double size = fabs(value);
    int whole = (int)size;
    double minutes = (size - whole) * 60;
    if (minutes >= 59.95) {
        whole++;
        minutes = 0;
    }
    snprintf(text, sizeof text, "%c%0*d%s%04.1f'", value >= 0 ? positive : negative, width, whole,
             utf8 ? "\xC2\xB0" : " ", minutes);
    return text;
}

// Writes one row of the live values and moves to the next.
void ValueRow(int *row, const char *format, ...) __attribute__((format(printf, 2, 3)));
void ValueRow(int *row, const char *format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    move((*row)++, ValuesLeft);
    clrtoeol();
    addstr(text);
}

// Where the flight plan stands: its size and active waypoint, or its end once passed.
void DrawPlanState(int *row, const NavData *nav)
{
    int count = LibraryPlanCount();
    const WptRecord *last = count > 0 ? LibraryPlanWpt(count - 1) : nullptr;
    int active = 0;  // the active waypoint's number, 0 = none
    for (int i = 0; i < count && active == 0; i++)
        if (nav->ToWpt.get() != nullptr && LibraryPlanWpt(i) == nav->ToWpt.get()) active = i + 1;
    if (count == 0)
        ValueRow(row, "PLAN EMPTY");
    else if (LibraryPlanEnded() && last != nullptr)
        ValueRow(row, "PLAN ENDED: %.12s PASSED", last->Ident);
    else if (active > 0)
        ValueRow(row, "PLAN TO %.12s (%d OF %d)", nav->ToWpt->Ident, active, count);
    else
        ValueRow(row, "PLAN: %d WAYPOINT%s, NONE ACTIVE", count, count == 1 ? "" : "S");
}

// The title of the aircraft's values: which aircraft, and for FlightGear how the connection
// stands.
void DrawAircraftTitle(int *row)
{
    if (!FlownIsFlightGear()) {
        ValueRow(row, "AIRCRAFT%s", FlownPaused() ? "   ** PAUSED **  (Tab resumes)" : "");
        return;
    }
    bool connected;
    std::string text = FlownConnection(&connected);
    int columns = COLS - ValuesLeft - 1;
    if (connected && FlownPaused())
        ValueRow(row, "FLIGHTGEAR ** PAUSED **  (Tab resumes)");
    else if (connected)
        ValueRow(row, "FLIGHTGEAR CONNECTED  %.0f SAMPLES/S", FlownSampleRate());
    else
        ValueRow(row, "%.*s", columns > 0 ? columns : 0, ("FLIGHTGEAR: " + text).c_str());
}

void DrawValues(double speed)
{
    int row = ScreenTop - 1;
    double groundSpeed, track;
    AircraftGroundVector(&groundSpeed, &track);
    const char *deg = utf8 ? "\xC2\xB0" : "";
    int month, day;
    AircraftDate(&month, &day);
    DrawAircraftTitle(&row);
    ValueRow(&row, "POS  %s %s", Degrees(Acft.lat, 'N', 'S', 2).c_str(),
             Degrees(Acft.lon, 'E', 'W', 3).c_str());
    ValueRow(&row, "HDG  %03.0f%sT   TRK %03.0f%sT   VAR %.0f%s%c", Acft.heading, deg, track, deg,
             fabs(Acft.magVar), deg, Acft.magVar >= 0 ? 'E' : 'W');
    ValueRow(&row, "ALT  %.0f FT   TAS %.0f KT   GS %.0f KT", Acft.altitude, Acft.trueAirspeed, groundSpeed);
    ValueRow(&row, "WIND %03.0f%s/%.0f KT   ISA %+.0f C", Acft.windDir, deg, Acft.windSpeed,
             Acft.isaDeviation);
    ValueRow(&row, "FUEL %.0f LB   FLOW %.0f LB/H (%d ENG)", floor(AircraftFuelPounds()), AircraftFuelFlow(),
             Acft.engineCount);
    ValueRow(&row, "UTC  %02d:%02d:%02d  %04d-%02d-%02d", Acft.secondOfDay / 3600, Acft.secondOfDay / 60 % 60,
             Acft.secondOfDay % 60, Acft.year, month, day);
    row++;
    ValueRow(&row, "AUTOPILOT %s", Acft.apMaster ? "ON" : "OFF");
    ValueRow(&row, "HDG %s %03.0f%sM  ALT %s %.0f FT   VS %.0f FPM", Acft.apHeadingHold ? "HOLD" : "----",
             Acft.apHeading, deg, Acft.apAltitudeHold ? "HOLD" : "----", Acft.apAltitude,
             Acft.apVerticalSpeed);
    const NavData *nav = LibraryNavData();
    ValueRow(&row, "CDU %s  %s",
             nav == nullptr ? "NO LIBRARY"
             : nav->PowerOn ? "ON"
                            : "OFF",
             nav != nullptr && nav->ApCoupled ? "COUPLED" : "");
    if (nav != nullptr) DrawPlanState(&row, nav);
    row++;
    ValueRow(&row, "COM %.2f  NAV1 %.2f  NAV2 %.2f", RadioBcdToMhz(Acft.com), RadioBcdToMhz(Acft.nav1),
             RadioBcdToMhz(Acft.nav2));
    ValueRow(&row, "ADF %03d  XPDR %04d", RadioBcdToNumber(Acft.adf), RadioBcdToNumber(Acft.transponder));
    int image = PanelSwitchImage();
    ValueRow(&row, "AUTO-COORD SWITCH %s  (/ clicks it)",
             image < 0    ? "--"
             : image == 1 ? "UP [ON]"
                          : "DOWN [OFF]");
    if (Acft.lastEventId != 0)
        ValueRow(&row, "LAST EVENT %s", DescribeKeyEvent(Acft.lastEventId, Acft.lastEventValue).c_str());
    else
        ValueRow(&row, "LAST EVENT none");
    if (FlownIsFlightGear())
        ValueRow(&row, "SPEED-UP x%g  (< > slower, faster; Space x1)", FlownSpeedUp());
    else
        ValueRow(&row, "TIME x%g  (< > slower, faster; Space x1)", speed);
}

void DrawLegend(void)
{
    int row = LegendTop;
    for (const char *text : Legend) mvaddnstr(row++, 1, text, COLS > 2 ? COLS - 2 : 0);
}

void DrawMessages(void)
{
    int width = COLS > 2 ? COLS - 2 : 0;
    std::vector<std::string> newest = NewestMessages((size_t)(LegendRows - 1));
    mvaddnstr(LegendTop, 1, "MESSAGES, the newest last   (? shows the keys again)", width);
    if (newest.empty()) mvaddnstr(LegendTop + 1, 1, "none", width);
    for (size_t i = 0; i < newest.size(); i++) mvaddnstr(LegendTop + 1 + (int)i, 1, newest[i].c_str(), width);
    messagesSeen = MessageCount();
}

// Beside the title: how many messages there are, brighter while some are unseen.
void DrawMessageCount(void)
{
    uint64_t count = MessageCount();
    if (count == 0 || showingMessages) return;
    char text[64];
    snprintf(text, sizeof text, "%llu MESSAGE%s  (? shows them)", (unsigned long long)count,
             count == 1 ? "" : "S");
    attr_t attr = count > messagesSeen ? A_BOLD | A_REVERSE : A_NORMAL;
    attron(attr);
    mvaddstr(0, ValuesLeft, text);
    attroff(attr);
}

bool TooSmall(void)
{
    return LINES < PanelRows || COLS < PanelColumns;
}

// Only the request for a larger terminal: a panel drawn into a smaller one would wrap into
// itself. Each line is cut to the width.
void DrawTooSmall(void)
{
    char lines[3][80];
    snprintf(lines[0], sizeof lines[0], "panelsim needs %d x %d characters;", PanelColumns, PanelRows);
    snprintf(lines[1], sizeof lines[1], "this terminal has %d x %d.", COLS, LINES);
    snprintf(lines[2], sizeof lines[2], "Make it larger (Ctrl-C quits).");
    for (int i = 0; i < 3 && i < LINES && COLS > 1; i++) mvaddnstr(i, 0, lines[i], COLS - 1);
}

void Draw(double speed, bool flash)
{
    erase();
    if (TooSmall()) {
        DrawTooSmall();
    } else {
        mvaddstr(0, 1, "KAVRIN CDU - panelsim");
        DrawMessageCount();
        DrawScreen(flash);
        DrawValues(speed);
        if (showingMessages)
            DrawMessages();
        else
            DrawLegend();
    }
    refresh();
}

// The keyboard key (keyboard.h) of a curses key code, or -1 for a key the map has no name for.
int KeyboardKey(int key)
{
    if (key >= 0 && key < 0x80) return key;
    if (key == KEY_ENTER) return '\n';
    if (key == KEY_BACKSPACE) return KEYBOARD_BACKSPACE;
    if (key == KEY_PPAGE) return KEYBOARD_PAGE_UP;
    if (key == KEY_NPAGE) return KEYBOARD_PAGE_DOWN;
    for (int n = 1; n <= 12; n++)
        if (key == KEY_F(n)) return KEYBOARD_F1 + n - 1;
    return -1;
}

void StartColors(void)
{
    if (!has_colors()) return;
    start_color();
    use_default_colors();
    for (short color = 0; color < 8; color++) init_pair(color + 1, color, COLOR_BLACK);
}

}  // namespace

int TerminalKeyCode(int key)
{
    int keyboardKey = KeyboardKey(key);
    return keyboardKey >= 0 ? KeyboardAction(keyboardKey) : -1;
}

bool TerminalStart(std::string *error)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        *error = "the terminal panel needs a terminal (run a script with --script FILE)";
        return false;
    }
    setlocale(LC_CTYPE, "");  // UTF-8 for the terminal; numbers keep the decimal point the gauges print
    utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    if (newterm(nullptr, stdout, stdin) == nullptr) {
        *error = "cannot start the terminal (is TERM set?)";
        return false;
    }
    cbreak();  // Ctrl-C still raises SIGINT, which the real-time loop catches
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    timeout(40);
    StartColors();
    clicks = LibraryClickCount();
    flashUntil = 0;
    lines = LINES;
    columns = COLS;
    return true;
}

void TerminalDraw(double now, double speed)
{
    if (LINES != lines || COLS != columns) {
        lines = LINES;
        columns = COLS;
        clearok(curscr, TRUE);  // a resized terminal may keep pieces of the old frame: repaint it whole
    }
    int count = LibraryClickCount();
    if (count != clicks) {
        clicks = count;
        flashUntil = now + FlashSeconds;
    }
    Draw(speed, now < flashUntil);
}

int TerminalReadKey(void)
{
    int key = getch();
    if (key == ERR || key == KEY_RESIZE) return -1;
    int action = TerminalKeyCode(key);
    if (action != ACTION_MESSAGES) return action;
    showingMessages = !showingMessages;  // the terminal's own view
    return -1;
}

void TerminalEnd(void)
{
    endwin();
}
