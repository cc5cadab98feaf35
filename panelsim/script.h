// script.h - panelsim's script mode: commands that press keys, click, tick simulated time, set
// the aircraft's state and print the screen, the key events and the library's data.
//
// One command per line; words are separated by blanks; a line that is empty or starts with #
// is skipped. The whole script is checked before anything runs, so a bad command or key name
// stops it with "panelsim: line N: ..." on stderr and nothing done; a command that fails while
// running (a picture that cannot be written, installing an installed gauge) stops it the same
// way. Output goes to `out` only from the commands that print. docs/panelsim.md lists them.
// Against FlightGear, `tick N` waits until FlightGear's clock has advanced N seconds, the
// panel running in real time meanwhile (docs/flightgear.md).
#ifndef PANELSIM_SCRIPT_H
#define PANELSIM_SCRIPT_H

#include <stdio.h>

#include <string>
#include <vector>

enum CommandKind {
    CMD_KEY,
    CMD_TYPE,
    CMD_CLICK,
    CMD_SWITCH,
    CMD_TICK,
    CMD_SCREEN,
    CMD_SET,
    CMD_EVENTS,
    CMD_NAV,
    CMD_PLAN,
    CMD_PNG,
    CMD_INSTALL,
    CMD_KILL,
    CMD_ECHO,
    CMD_WAIT,
    CMD_TRACK,
};

struct ScriptCommand {
    int line;  // 1-based line of the script
    CommandKind kind;
    std::vector<int> keys;        // key and type: key codes in order
    std::vector<double> numbers;  // click X Y, tick N, wait S, set values
    std::string name;             // set: the variable; nav: the field path
    std::string text;             // echo: the text; png, track: the file; set xpdr: the code
};

// Whether the scripts parsed from now on fly FlightGear's aircraft (--flightgear): then `set`
// takes only `speedup`, which panelsim's own aircraft does not take.
void ScriptAgainstFlightGear(bool flightGear);

// Parses one line. Returns 1 for a command, 0 for a blank or comment line, -1 with a message.
int ParseScriptLine(const std::string &line, int lineNumber, ScriptCommand *command, std::string *error);

// Parses every line of `in`. Returns false with "line N: message" in error; a line longer
// than 64 KiB is an error, read no further.
bool ParseScript(FILE *in, std::vector<ScriptCommand> *commands, std::string *error);

// The 11 lines of the CDU as `screen` prints them: "NN HS HE |text|" and a line end each.
std::string ScreenText(void);

// Runs the commands against the started panel. Returns false with "line N: message".
bool RunScript(const std::vector<ScriptCommand> &commands, FILE *out, std::string *error);

#endif
