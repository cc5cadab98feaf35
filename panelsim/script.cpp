// script.cpp - panelsim's script commands: one table, Verbs, with a row per command that names
// its verb, reads its words and runs it (script.h), and the script read line by line.
//
// A command is added with a row: its CommandKind (script.h), the routine that checks its words
// and stores its values in the ScriptCommand, and the routine that runs it against the panel.
// A parse routine refuses with the message the user sees after "line N: "; the table's order is
// the order of the verbs in the message for an unknown one. The `set` variables are a table of
// their own, SetVariables, each with how its values are read and what it changes.
#include "panelsim/script.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "panelsim/aircraft.h"
#include "panelsim/cp1252.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/nav_fields.h"
#include "panelsim/nav_library.h"
#include "panelsim/panel.h"
#include "panelsim/screen_text.h"
#include "panelsim/track_file.h"

#if defined(_WIN32)
#include "panelsim/message_loop.h"
#else
#include <chrono>
#include <thread>

#include "panelsim/picture.h"
#include "panelsim/realtime_clock.h"
#endif

namespace {

// Turns script text into ScriptCommand records and then carries them out on the panel, in two
// separate passes. ParseScript splits the input into lines and ParseScriptLine checks verbs,
// counts, ranges and key names, so a bad line is reported without any command of the script being
// run by the parser. RunScript then passes the records in order to Run, which calls the panel or,
// for `set`, changes the shared aircraft Acft and publishes it. Run and ApplySet index the numbers
// without checks and so rely on the parser's counts. Both passes stop at the first error and put
// the script line number before its message.
const long TickLimit = 864000;   // ten simulated days in one command
const double WaitLimit = 60;     // real seconds in one wait
const size_t LineLimit = 65536;  // bytes of one script line, its end not counted

bool againstFlightGear;  // the script flies FlightGear's aircraft (ScriptAgainstFlightGear)

typedef std::vector<std::string> Words;

// ---- reading words -------------------------------------------------------------------------

Words SplitWords(const std::string &line)
{
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A decimal number (no hex, no inf or nan).
bool ParseNumber(const std::string &word, double *value)
{
    // The character list keeps out what strtod would otherwise take: leading white space, 0x10,
    // inf and nan.
    if (word.empty() || word.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    char *end = nullptr;
    double parsed = strtod(word.c_str(), &end);
    // Catches what the character list lets through: "1-2" stops strtod at the minus, "+" holds no
    // number, and "1e999" overflows to infinity. The caller's value is then left untouched.
    if (end == word.c_str() || *end != '\0' || !isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

// Any spelling of a whole number passes, so "5.0" and "1e3" give 5 and 1000. The range is tested
// on the double, before the cast to long could overflow.
bool ParseWhole(const std::string &word, long low, long high, long *value)
{
    double number;
    if (!ParseNumber(word, &number) || number != floor(number) || number < low || number > high) return false;
    *value = (long)number;
    return true;
}

// "HH:MM" or "YYYY-MM-DD": fixed-width digit fields separated by `separator`.
bool ParseFields(const std::string &word, char separator, const std::vector<int> &widths,
                 std::vector<int> *values)
{
    // With ':' and widths 2, 2, "07:45" gives 7 and 45, while "7:45" fails because its second
    // character is not a digit. Values are not range-checked here, and a failed parse may leave
    // some of them in the list.
    size_t at = 0;
    values->clear();
    for (size_t f = 0; f < widths.size(); f++) {
        if (f > 0) {
            if (at >= word.size() || word[at] != separator) return false;
            at++;
        }
        int value = 0;
        for (int d = 0; d < widths[f]; d++, at++) {
            if (at >= word.size() || word[at] < '0' || word[at] > '9') return false;
            value = value * 10 + (word[at] - '0');
        }
        values->push_back(value);
    }
    // Characters left after the last field make the word invalid, such as "07:45x".
    return at == word.size();
}

bool Fail(std::string *error, const std::string &message)
{
    *error = message;
    return false;
}

// ---- the set variables ---------------------------------------------------------------------

// How a variable's values are read.
enum SetValues {
    SET_NUMBERS,    // minValues..maxValues numbers from low to high (whole ones when `whole`)
    SET_FREQUENCY,  // one number, a radio frequency in MHz in steps of 0.01
    SET_TIME,       // HH:MM
    SET_DATE,       // YYYY-MM-DD, a date that exists
    SET_CODE,       // a transponder code, kept as its text
};

struct SetVariable {
    const char *name;
    SetValues values;
    int minValues, maxValues;
    double low, high;
    bool whole;                                   // integers only
    const char *flightGear;                       // what of FlightGear it sets; null: the aircraft
    void (*apply)(const ScriptCommand &command);  // the values into the aircraft, or FlightGear
};

const double WindSpeedLimit = 500;  // knots; the second value of `wind`

// The table's order is the order of the names in the message for an unknown one.
const SetVariable SetVariables[] = {
    {"lat", SET_NUMBERS, 1, 1, -90, 90, false, nullptr,
     [](const ScriptCommand &c) { Acft.lat = c.numbers[0]; }},
    {"lon", SET_NUMBERS, 1, 1, -180, 180, false, nullptr,
     [](const ScriptCommand &c) { Acft.lon = c.numbers[0]; }},
    {"alt", SET_NUMBERS, 1, 1, -2000, 100000, false, nullptr,
     [](const ScriptCommand &c) { Acft.altitude = c.numbers[0]; }},
    {"hdg", SET_NUMBERS, 1, 1, 0, 360, false, nullptr,
     [](const ScriptCommand &c) { AircraftSetMagneticHeading(c.numbers[0]); }},
    {"tas", SET_NUMBERS, 1, 1, 0, 2000, false, nullptr,
     [](const ScriptCommand &c) { Acft.trueAirspeed = c.numbers[0]; }},
    {"wind", SET_NUMBERS, 2, 2, 0, 360, false, nullptr,
     [](const ScriptCommand &c) {
         Acft.windDir = c.numbers[0];
         Acft.windSpeed = c.numbers[1];
     }},
    {"magvar", SET_NUMBERS, 1, 1, -180, 180, false, nullptr,
     [](const ScriptCommand &c) { Acft.magVar = c.numbers[0]; }},
    {"isa", SET_NUMBERS, 1, 1, -100, 100, false, nullptr,
     [](const ScriptCommand &c) { Acft.isaDeviation = c.numbers[0]; }},
    {"fuel", SET_NUMBERS, 1, 1, 0, 10000000, false, nullptr,
     [](const ScriptCommand &c) { AircraftSetFuel(c.numbers[0]); }},
    {"tanks", SET_NUMBERS, 3, 3, 0, 10000000, false, nullptr,
     [](const ScriptCommand &c) {
         for (int i = 0; i < TANK_COUNT; i++) Acft.tanks[i] = c.numbers[i];
     }},
    {"engines", SET_NUMBERS, 1, 1, 0, ENGINE_LIMIT, true, nullptr,
     [](const ScriptCommand &c) { Acft.engineCount = (int)c.numbers[0]; }},
    {"flow", SET_NUMBERS, 1, ENGINE_LIMIT, 0, 100000, false, nullptr,
     [](const ScriptCommand &c) {
         for (int i = 0; i < ENGINE_LIMIT; i++)
             Acft.engineFlow[i] = i < (int)c.numbers.size() ? c.numbers[i] : 0;
     }},
    {"time", SET_TIME, 1, 1, 0, 0, false, nullptr,
     [](const ScriptCommand &c) { Acft.secondOfDay = (int)c.numbers[0] * 3600 + (int)c.numbers[1] * 60; }},
    {"date", SET_DATE, 1, 1, 0, 0, false, nullptr,
     [](const ScriptCommand &c) {
         AircraftSetDate((int)c.numbers[0], (int)c.numbers[1], (int)c.numbers[2]);
     }},
    {"inhibit", SET_NUMBERS, 1, 1, 0, 1, true, nullptr,
     [](const ScriptCommand &c) { Acft.powerInhibit = (int)c.numbers[0]; }},
    {"com", SET_FREQUENCY, 1, 1, 100, 199.99, false, nullptr,
     [](const ScriptCommand &c) { RadioMhzToBcd(c.numbers[0], &Acft.com); }},
    {"nav1", SET_FREQUENCY, 1, 1, 100, 199.99, false, nullptr,
     [](const ScriptCommand &c) { RadioMhzToBcd(c.numbers[0], &Acft.nav1); }},
    {"nav2", SET_FREQUENCY, 1, 1, 100, 199.99, false, nullptr,
     [](const ScriptCommand &c) { RadioMhzToBcd(c.numbers[0], &Acft.nav2); }},
    {"adf", SET_NUMBERS, 1, 1, 0, 999, true, nullptr,
     [](const ScriptCommand &c) { RadioKhzToBcd(c.numbers[0], &Acft.adf); }},
    {"xpdr", SET_CODE, 1, 1, 0, 0, false, nullptr,
     [](const ScriptCommand &c) { TransponderToBcd(c.text.c_str(), &Acft.transponder); }},
    {"speedup", SET_NUMBERS, 1, 1, 1, FLOWN_SPEED_UP_LIMIT, false, "FlightGear's speed-up",
     [](const ScriptCommand &c) { FlownSetSpeedUp(c.numbers[0]); }},
};

const SetVariable *FindSetVariable(const std::string &name)
{
    for (const SetVariable &variable : SetVariables)
        if (name == variable.name) return &variable;
    return nullptr;
}

// One value of TIME, DATE or CODE into the command.
bool ParseSetText(const SetVariable &variable, const std::string &value, ScriptCommand *command,
                  std::string *error)
{
    std::vector<int> fields;
    if (variable.values == SET_TIME) {
        if (!ParseFields(value, ':', {2, 2}, &fields) || fields[0] > 23 || fields[1] > 59)
            return Fail(error, "bad time '" + value + "' (HH:MM, 00:00 to 23:59)");
        command->numbers = {(double)fields[0], (double)fields[1]};
    } else if (variable.values == SET_DATE) {
        if (!ParseFields(value, '-', {4, 2, 2}, &fields))
            return Fail(error, "bad date '" + value + "' (YYYY-MM-DD)");
        Aircraft saved = Acft;
        bool exists = AircraftSetDate(fields[0], fields[1], fields[2]);
        Acft = saved;
        if (!exists) return Fail(error, "no such date '" + value + "'");
        command->numbers = {(double)fields[0], (double)fields[1], (double)fields[2]};
    } else {
        uint32_t bcd;
        if (!TransponderToBcd(value.c_str(), &bcd))
            return Fail(error, "bad transponder code '" + value + "' (four digits 0 to 7)");
        command->text = value;
    }
    return true;
}

// The numbers of NUMBERS or FREQUENCY into the command.
bool ParseSetNumbers(const SetVariable &variable, const Words &words, ScriptCommand *command,
                     std::string *error)
{
    const std::string &name = words[1];
    size_t given = words.size() - 2;
    if ((int)given < variable.minValues || (int)given > variable.maxValues) {
        std::string count =
            variable.minValues == variable.maxValues
                ? std::to_string(variable.minValues)
                : std::to_string(variable.minValues) + " to " + std::to_string(variable.maxValues);
        return Fail(error,
                    "set " + name + " takes " + count + (variable.maxValues == 1 ? " value" : " values"));
    }
    for (size_t i = 0; i < given; i++) {
        const std::string &word = words[2 + i];
        double value;
        double high = name == "wind" && i == 1 ? WindSpeedLimit : variable.high;
        if (!ParseNumber(word, &value))
            return Fail(error, "set " + name + ": '" + word + "' is not a number");
        if (value < variable.low || value > high || (variable.whole && value != floor(value))) {
            char range[96];
            snprintf(range, sizeof range, "%s%g to %g", variable.whole ? "a whole number " : "", variable.low,
                     high);
            return Fail(error, "set " + name + ": " + word + " is out of range (" + range + ")");
        }
        command->numbers.push_back(value);
    }
    uint32_t bcd;
    if (variable.values == SET_FREQUENCY && !RadioMhzToBcd(command->numbers[0], &bcd))
        return Fail(error, "set " + name + ": " + words[2] + " is not a frequency in steps of 0.01 MHz");
    return true;
}

// ---- the commands: parse routines ----------------------------------------------------------
// Each gets the line's words (the verb first) and the line itself (for echo).

bool ParseNothing(const Words &words, const std::string &, ScriptCommand *, std::string *error)
{
    if (words.size() != 1) return Fail(error, words[0] + " takes no arguments");
    return true;
}

bool ParseKeys(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() == 1) return Fail(error, "key needs at least one key name");
    for (size_t i = 1; i < words.size(); i++) {
        int code = PanelKeyCode(words[i].c_str());
        if (code < 0) return Fail(error, "unknown key name '" + words[i] + "'");
        command->keys.push_back(code);
    }
    return true;
}

// The key of one character of `type`: A-Z, 0-9, - for the +/- key.
int KeyOfCharacter(char c)
{
    // A letter or digit is its own key name, so `type A1` yields the same codes as `key A 1`.
    // Lower-case letters have no key.
    char name[2] = {c, '\0'};
    if (c == '-') return PanelKeyCode("PM");
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return PanelKeyCode(name);
    return -1;
}

bool ParseType(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() != 2) return Fail(error, "type takes one word of A-Z, 0-9 and -");
    for (char c : words[1]) {
        int code = KeyOfCharacter(c);
        if (code < 0) {
            char shown[8];
            snprintf(shown, sizeof shown,
                     (unsigned char)c < 0x20 || (unsigned char)c >= 0x7F ? "\\x%02X" : "%c",
                     (unsigned char)c);
            return Fail(error, std::string("type: '") + shown + "' has no key (A-Z, 0-9, - for +/-)");
        }
        command->keys.push_back(code);
    }
    return true;
}

bool ParseClick(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    long x, y;
    if (words.size() != 3 || !ParseWhole(words[1], -100000, 100000, &x) ||
        !ParseWhole(words[2], -100000, 100000, &y))
        return Fail(error, "click takes two whole pixel numbers X Y");
    command->numbers = {(double)x, (double)y};
    return true;
}

bool ParseTick(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    long seconds = 1;
    if (words.size() > 2 || (words.size() == 2 && !ParseWhole(words[1], 0, TickLimit, &seconds)))
        return Fail(error, "tick takes one whole number of seconds, 0 to " + std::to_string(TickLimit));
    command->numbers = {(double)seconds};
    return true;
}

bool ParseWait(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    double seconds;
    if (words.size() != 2 || !ParseNumber(words[1], &seconds) || seconds < 0 || seconds > WaitLimit)
        return Fail(error, "wait takes a number of real seconds, 0 to 60");
    command->numbers = {seconds};
    return true;
}

bool ParseSet(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() < 2) return Fail(error, "set needs a variable and a value (e.g. set alt 5000)");
    const std::string &name = words[1];
    command->name = name;
    const SetVariable *variable = FindSetVariable(name);
    if (variable != nullptr && againstFlightGear && variable->flightGear == nullptr) {
        std::string names;
        for (const SetVariable &known : SetVariables)
            if (known.flightGear != nullptr) names += (names.empty() ? "" : " ") + std::string(known.name);
        return Fail(error, "set " + name + ": FlightGear flies the aircraft (with --flightgear only set " +
                               names + ")");
    }
    if (variable != nullptr && !againstFlightGear && variable->flightGear != nullptr)
        return Fail(error, "set " + name + " is " + variable->flightGear + ": it needs --flightgear");
    if (variable == nullptr) {
        std::string names;
        for (const SetVariable &known : SetVariables)
            names += (names.empty() ? "" : " ") + std::string(known.name);
        return Fail(error, "unknown set variable '" + name + "' (" + names + ")");
    }
    if (variable->values == SET_NUMBERS || variable->values == SET_FREQUENCY)
        return ParseSetNumbers(*variable, words, command, error);
    if (words.size() != 3) return Fail(error, "set " + name + " takes one value");
    return ParseSetText(*variable, words[2], command, error);
}

bool ParseNav(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() != 2) return Fail(error, "nav takes one field name (e.g. nav ToWpt.Ident)");
    if (!NavFieldValid(words[1], error)) return false;
    command->name = words[1];
    return true;
}

bool ParsePng(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() != 2) return Fail(error, "png takes one file name");
    command->text = words[1];
    return true;
}

bool ParseTrack(const Words &words, const std::string &, ScriptCommand *command, std::string *error)
{
    if (words.size() != 2)
        return Fail(error, "track takes one file name (FILE.png the picture, FILE.csv the points)");
    command->text = words[1];
    return true;
}

// The rest of the line after the verb and the one blank that follows it, blanks kept.
bool ParseEcho(const Words &, const std::string &line, ScriptCommand *command, std::string *)
{
    size_t at = line.find_first_not_of(" \t");
    at += 4;
    if (at < line.size()) at++;  // the one blank after the word
    command->text = at < line.size() ? line.substr(at) : std::string();
    return true;
}

// ---- the commands: run routines ------------------------------------------------------------

bool RunKeys(const ScriptCommand &command, FILE *, std::string *)
{
    for (int code : command.keys) PanelPressKey(code);
    return true;
}

bool RunClick(const ScriptCommand &command, FILE *, std::string *)
{
    PanelClickCdu((int)command.numbers[0], (int)command.numbers[1]);
    return true;
}

bool RunSwitch(const ScriptCommand &, FILE *, std::string *)
{
    PanelClickSwitch();
    return true;
}

#if !defined(_WIN32)

const double StillClockSeconds = 60;  // a tick gives up after this long without FlightGear's clock moving
const int WaitStepMs = 20;            // the rest between looks at FlightGear's clock
double nextSecond;                    // when the next real-time second of a tick is due, 0 = none yet

// A tick against FlightGear: the panel in real time (a second, then the library's update and a
// frame, once a real second; samples published as they come) until FlightGear's clock has
// advanced `seconds`. False with a message when the clock stands still for a minute
// (FlightGear paused or gone).
bool TickFlightGear(double seconds, std::string *error)
{
    std::string message;
    if (FlownPoll(&message)) fprintf(stderr, "panelsim: %s\n", message.c_str());
    double target = FlownClock() + seconds;
    double lastClock = FlownClock(), stillSince = MonotonicSeconds();
    while (FlownClock() < target) {
        double now = MonotonicSeconds();
        if (nextSecond == 0 || now > nextSecond + 1) nextSecond = now + 1;  // a first or a late second
        if (now >= nextSecond) {
            PanelTick();
            nextSecond += 1;
        }
        if (FlownClock() != lastClock) {
            lastClock = FlownClock();
            stillSince = now;
        } else if (now - stillSince > StillClockSeconds) {
            *error = "FlightGear's clock has not moved for a minute (" + FlownConnection(nullptr) + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(WaitStepMs));
        if (FlownPoll(&message)) fprintf(stderr, "panelsim: %s\n", message.c_str());
    }
    return true;
}

#endif

bool RunTick(const ScriptCommand &command, FILE *, std::string *error)
{
#if !defined(_WIN32)
    if (FlownIsFlightGear()) return TickFlightGear(command.numbers[0], error);
#else
    (void)error;
#endif
    for (long i = 0; i < (long)command.numbers[0]; i++) PanelTick();
    return true;
}

bool RunWait(const ScriptCommand &command, FILE *out, std::string *error)
{
#if defined(_WIN32)
    if (RealTimers()) {
        fflush(out);
        RunMessageLoop((uint32_t)(command.numbers[0] * 1000 + 0.5));
        return true;
    }
#else
    (void)command;
    (void)out;
#endif
    return Fail(error, "wait runs real timers: it needs the Win32 panelsim with --real-timers");
}

bool RunScreen(const ScriptCommand &, FILE *out, std::string *)
{
    std::string text = ScreenText();
    fwrite(text.data(), 1, text.size(), out);
    return true;
}

bool RunSet(const ScriptCommand &command, FILE *, std::string *)
{
    const SetVariable *variable = FindSetVariable(command.name);  // parsed: the variable exists
    variable->apply(command);
    if (variable->flightGear == nullptr) PanelServe();  // what FlightGear has is no aircraft variable
    return true;
}

bool RunEvents(const ScriptCommand &, FILE *out, std::string *)
{
    long dropped = 0;
    std::vector<panelhost::KeyEvent> events = PanelTakeEvents(&dropped);
    if (dropped > 0) fprintf(out, "EVENTS DROPPED %ld\n", dropped);
    for (const panelhost::KeyEvent &event : events) fprintf(out, "EVENT %u 0x%X\n", event.id, event.value);
    return true;
}

bool RunNav(const ScriptCommand &command, FILE *out, std::string *error)
{
    std::string value;
    if (!NavFieldRead(LibraryNavData(), command.name, &value, error)) return false;
    fprintf(out, "%s\n", value.c_str());
    return true;
}

bool RunPlan(const ScriptCommand &, FILE *out, std::string *error)
{
    if (LibraryNavData() == nullptr) return Fail(error, "no navigation library is loaded");
    int count = LibraryPlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord *wpt = LibraryPlanWpt(i);
        if (wpt == nullptr) continue;
        std::string ident = Cp1252FieldToUtf8(wpt->Ident, sizeof wpt->Ident);
        fprintf(out, "%2d %-5s %5.1f %6.1f\n", i + 1, ident.c_str(), wpt->Course + 0.0, wpt->LegDist + 0.0);
    }
    return true;
}

bool RunPng(const ScriptCommand &command, FILE *out, std::string *error)
{
#if defined(_WIN32)
    (void)command;
    (void)out;
    return Fail(error, "pictures are drawn by the Linux build of panelsim");
#else
    fflush(out);
    return PanelPicture(PanelUserPath(command.text), error);
#endif
}

bool RunTrack(const ScriptCommand &command, FILE *, std::string *error)
{
    return TrackWrite(PanelUserPath(command.text), error);
}

bool RunInstall(const ScriptCommand &, FILE *, std::string *error)
{
    return PanelInstallCdu() || Fail(error, "the CDU is already installed");
}

bool RunKill(const ScriptCommand &, FILE *, std::string *error)
{
    return PanelKillCdu() || Fail(error, "the CDU is not installed");
}

bool RunEcho(const ScriptCommand &command, FILE *out, std::string *)
{
    fprintf(out, "%s\n", command.text.c_str());
    return true;
}

// ---- the table -----------------------------------------------------------------------------

struct Verb {
    const char *name;
    CommandKind kind;
    // Checks the words and stores the values in the command (its kind and line already set);
    // false with a message.
    bool (*parse)(const Words &words, const std::string &line, ScriptCommand *command, std::string *error);
    // Runs the command against the started panel; false with a message.
    bool (*run)(const ScriptCommand &command, FILE *out, std::string *error);
};

const Verb Verbs[] = {
    {"key", CMD_KEY, ParseKeys, RunKeys},
    {"type", CMD_TYPE, ParseType, RunKeys},
    {"click", CMD_CLICK, ParseClick, RunClick},
    {"switch", CMD_SWITCH, ParseNothing, RunSwitch},
    {"tick", CMD_TICK, ParseTick, RunTick},
    {"wait", CMD_WAIT, ParseWait, RunWait},
    {"screen", CMD_SCREEN, ParseNothing, RunScreen},
    {"set", CMD_SET, ParseSet, RunSet},
    {"events", CMD_EVENTS, ParseNothing, RunEvents},
    {"nav", CMD_NAV, ParseNav, RunNav},
    {"plan", CMD_PLAN, ParseNothing, RunPlan},
    {"png", CMD_PNG, ParsePng, RunPng},
    {"track", CMD_TRACK, ParseTrack, RunTrack},
    {"install", CMD_INSTALL, ParseNothing, RunInstall},
    {"kill", CMD_KILL, ParseNothing, RunKill},
    {"echo", CMD_ECHO, ParseEcho, RunEcho},
};

}  // namespace

void ScriptAgainstFlightGear(bool flightGear)
{
    againstFlightGear = flightGear;
}

int ParseScriptLine(const std::string &raw, int lineNumber, ScriptCommand *command, std::string *error)
{
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Words words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') return 0;
    *command = ScriptCommand{};
    command->line = lineNumber;
    for (const Verb &verb : Verbs) {
        if (words[0] != verb.name) continue;
        command->kind = verb.kind;
        return verb.parse(words, line, command, error) ? 1 : -1;
    }
    std::string verbs;
    for (const Verb &verb : Verbs) verbs += (verbs.empty() ? "" : " ") + std::string(verb.name);
    *error = "unknown command '" + words[0] + "' (" + verbs + ")";
    return -1;
}

// Appends to *commands and gives up at the first bad line; the commands before it stay in the
// list, so the result counts only when true is returned.
bool ParseScript(FILE *in, std::vector<ScriptCommand> *commands, std::string *error)
{
    std::string line;
    int number = 0;
    for (;;) {
        // Kept as an int so that a byte 0xFF is not mistaken for EOF.
        int c = fgetc(in);
        if (c != EOF && c != '\n') {
            // Tested before the byte is added: a line of exactly LineLimit bytes is accepted and
            // the next byte is refused.
            if (line.size() == LineLimit) {  // never read on (a file with no line ends, /dev/zero)
                *error = "line " + std::to_string(number + 1) + ": line too long";
                return false;
            }
            line.push_back((char)c);
            continue;
        }
        // A last line without a newline is still parsed below, whereas a newline at the very end
        // does not add an empty line.
        if (c == EOF && line.empty()) break;
        number++;
        ScriptCommand command;
        std::string message;
        int parsed = ParseScriptLine(line, number, &command, &message);
        if (parsed < 0) {
            *error = "line " + std::to_string(number) + ": " + message;
            return false;
        }
        if (parsed > 0) commands->push_back(command);
        line.clear();
        if (c == EOF) break;
    }
    // fgetc returns EOF for a read error as well, so only this check tells a broken read from the
    // end of the script.
    if (ferror(in)) {
        *error = "cannot read the script";
        return false;
    }
    return true;
}

bool RunScript(const std::vector<ScriptCommand> &commands, FILE *out, std::string *error)
{
    for (const ScriptCommand &command : commands) {
        std::string message;
        const Verb *verb = nullptr;
        for (const Verb &candidate : Verbs)
            if (candidate.kind == command.kind) verb = &candidate;
        if (verb != nullptr && !verb->run(command, out, &message)) {
            *error = "line " + std::to_string(command.line) + ": " + message;
            return false;
        }
    }
    return true;
}
