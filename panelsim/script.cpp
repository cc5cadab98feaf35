// script.cpp - parsing and running panelsim scripts.
#include "panelsim/script.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "panelsim/aircraft.h"
#include "panelsim/cp1252.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/nav_fields.h"
#include "panelsim/panel.h"
#include "panelsim/picture.h"
#include "panelsim/track.h"

#if defined(_WIN32)
#include "panelsim/message_loop.h"
#endif

namespace {

const long TickLimit = 864000;   // ten simulated days in one command
const double WaitLimit = 60;     // real seconds in one wait
const size_t LineLimit = 65536;  // bytes of one script line, its end not counted

bool againstFlightGear;  // the script flies FlightGear's aircraft (ScriptAgainstFlightGear)

// The numeric `set` variables: how many values and their range.
struct SetRule {
    const char *name;
    int minValues, maxValues;
    double low, high;
    bool whole;  // integers only
};

// clang-format off
const SetRule SetRules[] = {
    {"lat", 1, 1, -90, 90, false},       {"lon", 1, 1, -180, 180, false},
    {"alt", 1, 1, -2000, 100000, false}, {"hdg", 1, 1, 0, 360, false},
    {"tas", 1, 1, 0, 2000, false},       {"wind", 2, 2, 0, 360, false},
    {"magvar", 1, 1, -180, 180, false},  {"isa", 1, 1, -100, 100, false},
    {"fuel", 1, 1, 0, 10000000, false},  {"tanks", 3, 3, 0, 10000000, false},
    {"engines", 1, 1, 0, ENGINE_LIMIT, true}, {"flow", 1, ENGINE_LIMIT, 0, 100000, false},
    {"inhibit", 1, 1, 0, 1, true},       {"com", 1, 1, 100, 199.99, false},
    {"nav1", 1, 1, 100, 199.99, false},  {"nav2", 1, 1, 100, 199.99, false},
    {"adf", 1, 1, 0, 999, true},         {"speedup", 1, 1, 1, FLOWN_SPEED_UP_LIMIT, false},
};
// clang-format on

const double WindSpeedLimit = 500;  // knots; the second value of `wind`

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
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
    if (word.empty() || word.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    char *end = nullptr;
    double parsed = strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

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
    return at == word.size();
}

int Fail(std::string *error, const std::string &message)
{
    *error = message;
    return -1;
}

int ParseSet(const std::vector<std::string> &words, ScriptCommand *command, std::string *error)
{
    if (words.size() < 2) return Fail(error, "set needs a variable and a value (e.g. set alt 5000)");
    const std::string &name = words[1];
    command->name = name;
    size_t given = words.size() - 2;
    bool known = name == "time" || name == "date" || name == "xpdr";
    for (const SetRule &candidate : SetRules) known = known || name == candidate.name;
    if (known && againstFlightGear && name != "speedup")
        return Fail(error,
                    "set " + name + ": FlightGear flies the aircraft (with --flightgear only set speedup)");
    if (name == "speedup" && !againstFlightGear)
        return Fail(error, "set speedup is FlightGear's speed-up: it needs --flightgear");
    if (name == "time" || name == "date" || name == "xpdr") {
        if (given != 1) return Fail(error, "set " + name + " takes one value");
        const std::string &value = words[2];
        std::vector<int> fields;
        if (name == "time") {
            if (!ParseFields(value, ':', {2, 2}, &fields) || fields[0] > 23 || fields[1] > 59)
                return Fail(error, "bad time '" + value + "' (HH:MM, 00:00 to 23:59)");
            command->numbers = {(double)fields[0], (double)fields[1]};
        } else if (name == "date") {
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
        return 1;
    }
    const SetRule *rule = nullptr;
    for (const SetRule &candidate : SetRules)
        if (name == candidate.name) rule = &candidate;
    if (rule == nullptr)
        return Fail(error, "unknown set variable '" + name +
                               "' (lat lon alt hdg tas wind magvar isa fuel tanks engines flow time date "
                               "inhibit com nav1 nav2 adf xpdr speedup)");
    if ((int)given < rule->minValues || (int)given > rule->maxValues) {
        std::string count = rule->minValues == rule->maxValues
                                ? std::to_string(rule->minValues)
                                : std::to_string(rule->minValues) + " to " + std::to_string(rule->maxValues);
        return Fail(error, "set " + name + " takes " + count + (rule->maxValues == 1 ? " value" : " values"));
    }
    for (size_t i = 0; i < given; i++) {
        const std::string &word = words[2 + i];
        double value;
        double high = name == "wind" && i == 1 ? WindSpeedLimit : rule->high;
        if (!ParseNumber(word, &value))
            return Fail(error, "set " + name + ": '" + word + "' is not a number");
        if (value < rule->low || value > high || (rule->whole && value != floor(value))) {
            char range[96];
            snprintf(range, sizeof range, "%s%g to %g", rule->whole ? "a whole number " : "", rule->low,
                     high);
            return Fail(error, "set " + name + ": " + word + " is out of range (" + range + ")");
        }
        command->numbers.push_back(value);
    }
    uint32_t bcd;
    if ((name == "com" || name == "nav1" || name == "nav2") && !RadioMhzToBcd(command->numbers[0], &bcd))
        return Fail(error, "set " + name + ": " + words[2] + " is not a frequency in steps of 0.01 MHz");
    return 1;
}

int ParseKeyName(const std::string &name, std::string *error)
{
    int code = PanelKeyCode(name.c_str());
    if (code < 0) *error = "unknown key name '" + name + "'";
    return code;
}

// The key of one character of `type`: A-Z, 0-9, - for the +/- key.
int KeyOfCharacter(char c)
{
    char name[2] = {c, '\0'};
    if (c == '-') return PanelKeyCode("PM");
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return PanelKeyCode(name);
    return -1;
}

}  // namespace

int ParseScriptLine(const std::string &raw, int lineNumber, ScriptCommand *command, std::string *error)
{
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') return 0;
    *command = ScriptCommand{};
    command->line = lineNumber;
    const std::string &verb = words[0];
    size_t given = words.size() - 1;
    if (verb == "key") {
        command->kind = CMD_KEY;
        if (given == 0) return Fail(error, "key needs at least one key name");
        for (size_t i = 1; i < words.size(); i++) {
            int code = ParseKeyName(words[i], error);
            if (code < 0) return -1;
            command->keys.push_back(code);
        }
        return 1;
    }
    if (verb == "type") {
        command->kind = CMD_TYPE;
        if (given != 1) return Fail(error, "type takes one word of A-Z, 0-9 and -");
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
        return 1;
    }
    if (verb == "click") {
        command->kind = CMD_CLICK;
        long x, y;
        if (given != 2 || !ParseWhole(words[1], -100000, 100000, &x) ||
            !ParseWhole(words[2], -100000, 100000, &y))
            return Fail(error, "click takes two whole pixel numbers X Y");
        command->numbers = {(double)x, (double)y};
        return 1;
    }
    if (verb == "tick") {
        command->kind = CMD_TICK;
        long seconds = 1;
        if (given > 1 || (given == 1 && !ParseWhole(words[1], 0, TickLimit, &seconds)))
            return Fail(error, "tick takes one whole number of seconds, 0 to " + std::to_string(TickLimit));
        command->numbers = {(double)seconds};
        return 1;
    }
    if (verb == "wait") {
        command->kind = CMD_WAIT;
        double seconds;
        if (given != 1 || !ParseNumber(words[1], &seconds) || seconds < 0 || seconds > WaitLimit)
            return Fail(error, "wait takes a number of real seconds, 0 to 60");
        command->numbers = {seconds};
        return 1;
    }
    if (verb == "set") {
        command->kind = CMD_SET;
        return ParseSet(words, command, error);
    }
    if (verb == "nav") {
        command->kind = CMD_NAV;
        if (given != 1) return Fail(error, "nav takes one field name (e.g. nav ToWpt.Ident)");
        if (!NavFieldValid(words[1], error)) return -1;
        command->name = words[1];
        return 1;
    }
    if (verb == "png") {
        command->kind = CMD_PNG;
        if (given != 1) return Fail(error, "png takes one file name");
        command->text = words[1];
        return 1;
    }
    if (verb == "track") {
        command->kind = CMD_TRACK;
        if (given != 1)
            return Fail(error, "track takes one file name (FILE.png the picture, FILE.csv the points)");
        command->text = words[1];
        return 1;
    }
    if (verb == "echo") {
        command->kind = CMD_ECHO;
        size_t at = line.find_first_not_of(" \t");
        at += 4;
        if (at < line.size()) at++;  // the one blank after the word
        command->text = at < line.size() ? line.substr(at) : std::string();
        return 1;
    }
    struct Plain {
        const char *verb;
        CommandKind kind;
    };
    static const Plain plain[] = {{"switch", CMD_SWITCH}, {"screen", CMD_SCREEN},   {"events", CMD_EVENTS},
                                  {"plan", CMD_PLAN},     {"install", CMD_INSTALL}, {"kill", CMD_KILL}};
    for (const Plain &p : plain) {
        if (verb != p.verb) continue;
        if (given != 0) return Fail(error, verb + " takes no arguments");
        command->kind = p.kind;
        return 1;
    }
    return Fail(
        error,
        "unknown command '" + verb +
            "' (key type click switch tick wait screen set events nav plan png track install kill echo)");
}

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
            text = Cp1252ToUtf8(line->string, strnlen(line->string, (size_t)line->max_string_length + 1));
        }
        char head[32];
        snprintf(head, sizeof head, "%02d %d %d |", n, start, end);
        screen += head + text + "|\n";
    }
    return screen;
}

bool ParseScript(FILE *in, std::vector<ScriptCommand> *commands, std::string *error)
{
    std::string line;
    int number = 0;
    for (;;) {
        int c = fgetc(in);
        if (c != EOF && c != '\n') {
            if (line.size() == LineLimit) {  // never read on (a file with no line ends, /dev/zero)
                *error = "line " + std::to_string(number + 1) + ": line too long";
                return false;
            }
            line.push_back((char)c);
            continue;
        }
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
    if (ferror(in)) {
        *error = "cannot read the script";
        return false;
    }
    return true;
}

namespace {

void ApplySet(const ScriptCommand &command)
{
    const std::string &name = command.name;
    const std::vector<double> &v = command.numbers;
    if (name == "speedup") {
        FlownSetSpeedUp(v[0]);
        return;
    }
    if (name == "lat")
        Acft.lat = v[0];
    else if (name == "lon")
        Acft.lon = v[0];
    else if (name == "alt")
        Acft.altitude = v[0];
    else if (name == "hdg")
        AircraftSetMagneticHeading(v[0]);
    else if (name == "tas")
        Acft.trueAirspeed = v[0];
    else if (name == "wind") {
        Acft.windDir = v[0];
        Acft.windSpeed = v[1];
    } else if (name == "magvar")
        Acft.magVar = v[0];
    else if (name == "isa")
        Acft.isaDeviation = v[0];
    else if (name == "fuel")
        AircraftSetFuel(v[0]);
    else if (name == "tanks") {
        for (int i = 0; i < TANK_COUNT; i++) Acft.tanks[i] = v[i];
    } else if (name == "engines")
        Acft.engineCount = (int)v[0];
    else if (name == "flow") {
        for (int i = 0; i < ENGINE_LIMIT; i++) Acft.engineFlow[i] = i < (int)v.size() ? v[i] : 0;
    } else if (name == "time")
        Acft.secondOfDay = (int)v[0] * 3600 + (int)v[1] * 60;
    else if (name == "date")
        AircraftSetDate((int)v[0], (int)v[1], (int)v[2]);
    else if (name == "inhibit")
        Acft.powerInhibit = (int)v[0];
    else if (name == "com")
        RadioMhzToBcd(v[0], &Acft.com);
    else if (name == "nav1")
        RadioMhzToBcd(v[0], &Acft.nav1);
    else if (name == "nav2")
        RadioMhzToBcd(v[0], &Acft.nav2);
    else if (name == "adf")
        RadioKhzToBcd(v[0], &Acft.adf);
    else if (name == "xpdr")
        TransponderToBcd(command.text.c_str(), &Acft.transponder);
    PanelServe();
}

void PrintScreen(FILE *out)
{
    std::string text = ScreenText();
    fwrite(text.data(), 1, text.size(), out);
}

void PrintPlan(FILE *out)
{
    int count = PanelPlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord *wpt = PanelPlanWpt(i);
        if (wpt == nullptr) continue;
        std::string ident = Cp1252ToUtf8(wpt->Ident, strnlen(wpt->Ident, sizeof wpt->Ident));
        fprintf(out, "%2d %-5s %5.1f %6.1f\n", i + 1, ident.c_str(), wpt->Course + 0.0, wpt->LegDist + 0.0);
    }
}

bool Run(const ScriptCommand &command, FILE *out, std::string *error)
{
    switch (command.kind) {
    case CMD_KEY:
    case CMD_TYPE:
        for (int code : command.keys) PanelPressKey(code);
        return true;
    case CMD_CLICK: PanelClickCdu((int)command.numbers[0], (int)command.numbers[1]); return true;
    case CMD_SWITCH: PanelClickSwitch(); return true;
    case CMD_TICK:
        if (FlownIsFlightGear()) return FlownWaitClock(command.numbers[0], error);
        for (long i = 0; i < (long)command.numbers[0]; i++) PanelTick();
        return true;
    case CMD_SCREEN: PrintScreen(out); return true;
    case CMD_SET: ApplySet(command); return true;
    case CMD_EVENTS: {
        long dropped = 0;
        std::vector<panelhost::KeyEvent> events = PanelTakeEvents(&dropped);
        if (dropped > 0) fprintf(out, "EVENTS DROPPED %ld\n", dropped);
        for (const panelhost::KeyEvent &event : events)
            fprintf(out, "EVENT %u 0x%X\n", event.id, event.value);
        return true;
    }
    case CMD_NAV: {
        std::string value;
        if (!NavFieldRead(PanelNavData(), command.name, &value, error)) return false;
        fprintf(out, "%s\n", value.c_str());
        return true;
    }
    case CMD_PLAN:
        if (PanelNavData() == nullptr) {
            *error = "no navigation library is loaded";
            return false;
        }
        PrintPlan(out);
        return true;
    case CMD_PNG: {
#if defined(_WIN32)
        *error = "pictures are drawn by the Linux build of panelsim";
        return false;
#else
        std::string path = command.text;
        if (path[0] != '/') path = PanelStartDir() + "/" + path;
        fflush(out);
        return PanelPicture(path, error);
#endif
    }
    case CMD_TRACK: {
        std::string path = command.text;
        if (path[0] != '/') path = PanelStartDir() + "/" + path;
        return TrackWrite(path, error);
    }
    case CMD_WAIT:
#if defined(_WIN32)
        if (RealTimers()) {
            fflush(out);
            RunMessageLoop((uint32_t)(command.numbers[0] * 1000 + 0.5));
            return true;
        }
#endif
        *error = "wait runs real timers: it needs the Win32 panelsim with --real-timers";
        return false;
    case CMD_INSTALL:
        if (!PanelInstallCdu()) {
            *error = "the CDU is already installed";
            return false;
        }
        return true;
    case CMD_KILL:
        if (!PanelKillCdu()) {
            *error = "the CDU is not installed";
            return false;
        }
        return true;
    case CMD_ECHO: fprintf(out, "%s\n", command.text.c_str()); return true;
    }
    return true;
}

}  // namespace

void ScriptAgainstFlightGear(bool flightGear)
{
    againstFlightGear = flightGear;
}

bool RunScript(const std::vector<ScriptCommand> &commands, FILE *out, std::string *error)
{
    for (const ScriptCommand &command : commands) {
        std::string message;
        if (!Run(command, out, &message)) {
            *error = "line " + std::to_string(command.line) + ": " + message;
            return false;
        }
    }
    return true;
}
