// main.cpp - the panelsim program: options, then a script or the live panel (realtime.h).
//
//   panelsim [--speed N] [options]          the CDU and the switch in this terminal
//   panelsim --script FILE|- [options]      runs a script with simulated time
//   panelsim --web PORT [--listen ADDR] [--no-terminal] [options]
//                                           also serves the CDU to browsers (docs/web.md)
//   panelsim --flightgear [HOST:]PORT [...]  flies FlightGear's aircraft (docs/flightgear.md)
// Options: --db DIR, --xplane DIR, --routes DIR, --size WxH, --simversion N, --no-library,
// --track FILE (the flown track at the end: FILE.png the picture, FILE.csv the points); on Win32 also
// --real-timers (the modules keep the system's timers; the script's `wait` runs them).
// Exit status: 0 success; 1 the panel could not be set up (or FlightGear did not answer a script
// within a minute); 2 a bad option or script line, or the port of --web in use.
// The Win32 build has the script mode only.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <float.h>
#include <io.h>

#include "panelsim/message_loop.h"
#endif

#include "panelsim/flown_aircraft.h"
#include "panelsim/host/panel_host.h"
#include "panelsim/panel.h"
#include "panelsim/script.h"
#include "panelsim/sim_files.h"
#include "panelsim/track_file.h"

#if !defined(_WIN32)
#include <unistd.h>

#include "panelsim/messages.h"
#include "panelsim/realtime.h"
#include "panelsim/web_server.h"
#endif

namespace {

#if defined(_WIN32)
const char Usage[] = "usage: panelsim --script FILE|- [options]    run a script (docs/panelsim.md)\n"
                     "options: --db DIR  --xplane DIR  --routes DIR  --size WxH  --simversion N  "
                     "--no-library  --real-timers\n"
                     "panelsim --help says what each does\n";
#else
const char Usage[] =
    "usage: panelsim [--speed N] [options]        the CDU in this terminal\n"
    "       panelsim --script FILE|- [options]    run a script (docs/panelsim.md)\n"
    "options: --db DIR  --xplane DIR  --routes DIR  --size WxH  --simversion N  --no-library\n"
    "         --web PORT  --listen ADDR  --no-terminal    the CDU in a browser (docs/web.md)\n"
    "         --flightgear [HOST:]PORT    FlightGear's aircraft (docs/flightgear.md)  --track FILE\n"
    "panelsim --help says what each does\n";
#endif

// --help: every option and what it does (docs/panelsim.md has the whole of it).
const char Help[] =
    "panelsim " PANELSIM_VERSION ": the panel system the kavrin CDU and the velmora switch run in,\n"
    "with an aircraft that flies what the CDU commands.\n"
    "\n"
#if defined(_WIN32)
    "usage: panelsim --script FILE|- [options]  run a script in simulated time (- = standard input)\n"
#else
    "usage: panelsim [options]                  the CDU in this terminal, in real time\n"
    "       panelsim --script FILE|- [options]  run a script in simulated time (- = standard input)\n"
#endif
    "\n"
    "  --db DIR          the navigation database (default: $ZELK_DB, else the bundled data/navdb)\n"
    "  --xplane DIR      X-Plane or FlightGear navigation data over it (docs/navdb.md)\n"
    "  --routes DIR      the stored routes (default: ~/.local/share/panelsim/routes for the panel;\n"
    "                    a script's are removed at its end)\n"
    "  --size WxH        the CDU's face as installed, in pixels (default 382x420)\n"
    "  --simversion N    the simulator version the library reports (default 98)\n"
    "  --no-library      without the navigation library: the CDU shows its face, takes no key\n"
#if defined(_WIN32)
    "  --real-timers     the modules keep the system's timers; a script's `wait` delivers them\n"
#else
    "  --speed N         simulated seconds per real second (0.01 to 10000; < and > change it);\n"
    "                    with --flightgear, FlightGear's speed-up (1 to 32)\n"
    "  --web PORT        also serve the CDU to browsers on PORT, 0 for any free one (docs/web.md)\n"
    "  --listen ADDR     the address --web listens on (default 127.0.0.1; from another machine a\n"
    "                    browser needs the token of the address printed)\n"
    "  --no-terminal     with --web: the browsers alone, no terminal panel\n"
    "  --flightgear [HOST:]PORT\n"
    "                    fly FlightGear's aircraft, through its telnet server (docs/flightgear.md)\n"
    "  --track FILE      at the end, the flown track: FILE.png a picture, FILE.csv its points\n"
#endif
    "  --version         panelsim's version\n"
    "  --help            this help\n"
    "\n"
    "Exit status: 0 done; 1 the panel could not be set up; 2 a bad option or script line.\n";

struct Options {
    std::string script;  // "" = the terminal panel
    bool scripted = false;
    double speed = 1;
    bool speedGiven = false;
    bool realTimers = false;
    bool web = false;  // --web: serve the CDU to browsers
    bool listenGiven = false;
    bool noTerminal = false;
#if !defined(_WIN32)
    WebConfig webConfig;
#endif
    PanelConfig panel;
    std::string flightGear;  // --flightgear [HOST:]PORT, "" = panelsim's own aircraft
    std::string track;       // --track FILE, written at the end; "" = none
};

const double FirstSampleSeconds = 60;  // a script waits this long for FlightGear at the start

// Standard error as it was, the messages kept meanwhile written to it.
void EndMessages(void)
{
#if !defined(_WIN32)
    EndMessageCapture();
#endif
}

int UsageError(const std::string &message)
{
    fprintf(stderr, "panelsim: %s\n%s", message.c_str(), Usage);
    return 2;
}

bool ParseInt(const char *text, long low, long high, long *value)
{
    char *end = nullptr;
    errno = 0;
    long parsed = strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

// Sets an environment variable of this process, which the modules it loads read too.
void SetEnvironment(const char *name, const std::string &value)
{
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The absolute, real path of an existing directory, or "" with a message.
std::string ExistingDir(const std::string &path, const char *what, std::string *error)
{
    std::string real = RealDir(path);
    if (real.empty()) *error = std::string("no ") + what + " directory " + path;
    return real;
}

// Returns -1 when the options are good, otherwise the exit status.
int ParseOptions(int argc, char **argv, Options *options)
{
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            fputs(Help, stdout);
            return 0;
        }
        if (option == "--version") {
            fputs("panelsim " PANELSIM_VERSION "\n", stdout);
            return 0;
        }
        if (option == "--no-library") {
            options->panel.noLibrary = true;
            continue;
        }
#if defined(_WIN32)
        if (option == "--real-timers") {
            options->realTimers = true;
            continue;
        }
#else
        if (option == "--no-terminal") {
            options->noTerminal = true;
            continue;
        }
        if (option == "--web" || option == "--listen") {
            if (!hasValue) return UsageError(option + " needs a value");
            const char *value = argv[++i];
            long port;
            if (option == "--listen") {
                if (value[0] == '\0') return UsageError("--listen takes an address of this machine");
                options->webConfig.address = value;
                options->listenGiven = true;
            } else if (!ParseInt(value, 0, 65535, &port)) {
                return UsageError("--web takes a port number, 1 to 65535 (0 = any free port)");
            } else {
                options->webConfig.port = (int)port;
                options->web = true;
            }
            continue;
        }
#endif
        if (option == "--flightgear" || option == "--track") {
            if (!hasValue || argv[i + 1][0] == '\0') return UsageError(option + " needs a value");
            (option == "--track" ? options->track : options->flightGear) = argv[++i];
            continue;
        }
        if (option != "--script" && option != "--db" && option != "--xplane" && option != "--routes" &&
            option != "--size" && option != "--simversion" && option != "--speed")
            return UsageError("unknown option " + option);
        if (!hasValue) return UsageError(option + " needs a value");
        const char *value = argv[++i];
        if (option == "--script") {
            options->script = value;
            options->scripted = true;
        } else if (option == "--db") {
            options->panel.dbDir = value;
        } else if (option == "--xplane") {
            options->panel.xplaneDir = value;
        } else if (option == "--routes") {
            options->panel.routesDir = value;
        } else if (option == "--size") {
            long width, height;
            std::string text = value;
            size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(text.substr(0, x).c_str(), 40, 4000, &width) ||
                !ParseInt(text.substr(x + 1).c_str(), 40, 4000, &height))
                return UsageError("--size takes WIDTHxHEIGHT in pixels, 40 to 4000 each (e.g. 382x420)");
            options->panel.size = panelhost::PanelSize{(int32_t)width, (int32_t)height};
        } else if (option == "--simversion") {
            long version;
            if (!ParseInt(value, 0, 99999, &version)) return UsageError("--simversion takes a whole number");
            options->panel.simVersion = (int)version;
        } else {
            char *end = nullptr;
            double speed = strtod(value, &end);
            if (end == value || *end != '\0' || !(speed >= 0.01 && speed <= 10000))
                return UsageError("--speed takes a number of simulated seconds per second, 0.01 to 10000");
            options->speed = speed;
            options->speedGiven = true;
        }
    }
    if (options->scripted && options->speedGiven)
        return UsageError(
            options->flightGear.empty()
                ? "--speed is for the terminal panel; scripts run in simulated time"
                : "--speed is for the terminal panel; a script sets FlightGear's with set speedup");
    if (!options->flightGear.empty() && options->speedGiven &&
        !(options->speed >= 1 && options->speed <= FLOWN_SPEED_UP_LIMIT))
        return UsageError("with --flightgear, --speed is FlightGear's speed-up, 1 to 32");
    if (options->scripted && options->web)
        return UsageError("--web is for the real-time panel; scripts run in simulated time");
    if (!options->web && (options->listenGiven || options->noTerminal))
        return UsageError("--listen and --no-terminal go with --web PORT");
#if defined(_WIN32)
    if (!options->scripted) return UsageError("this build runs scripts only (--script FILE)");
#endif
    return -1;
}

// Fills in the directories: the modules beside this build, the database (--db, ZELK_DB, the
// bundled one) and the X-Plane data to use with it (--xplane), the routes (--routes; the terminal panel keeps
// them in the user's data directory, a script in the temporary simulator directory).
bool ResolveDirs(Options *options, std::string *error)
{
    const char *modules = getenv("PANELSIM_MODULES");
#if defined(_WIN32)
    // The modules are built beside the program.
    options->panel.moduleDir = modules != nullptr && modules[0] != '\0' ? std::string(modules) : ProgramDir();
#else
    options->panel.moduleDir = modules != nullptr && modules[0] != '\0' ? modules : PANELSIM_MODULE_DIR;
#endif
    std::string db = options->panel.dbDir;
    if (db.empty()) {
        const char *env = getenv("ZELK_DB");
        db = env != nullptr && env[0] != '\0' ? env : PANELSIM_DEFAULT_DB;
    }
    if (!options->panel.noLibrary) {
        options->panel.dbDir = ExistingDir(db, "database", error);
        if (options->panel.dbDir.empty()) return false;
        // The library reads them where the simulator directory has them; its messages name
        // them as the user gave them (docs/navdb.md).
        SetEnvironment("ZELK_DB_SHOWN", db);
        if (!options->panel.xplaneDir.empty()) {
            SetEnvironment("ZELK_XPLANE_SHOWN", options->panel.xplaneDir);
            options->panel.xplaneDir = ExistingDir(options->panel.xplaneDir, "X-Plane data", error);
            if (options->panel.xplaneDir.empty()) return false;
        }
    } else {
        options->panel.dbDir.clear();
        options->panel.xplaneDir.clear();
    }
    std::string routes = options->panel.routesDir;
    if (routes.empty() && !options->scripted) {
        const char *home = getenv("HOME");
        const char *data = getenv("XDG_DATA_HOME");
        if (data != nullptr && data[0] == '/')
            routes = std::string(data) + "/panelsim/routes";
        else if (home != nullptr && home[0] == '/')
            routes = std::string(home) + "/.local/share/panelsim/routes";
    }
    if (!routes.empty()) {
        if (!MakeDirs(routes)) {
            *error = "cannot create the routes directory " + routes + ": " + strerror(errno);
            return false;
        }
        options->panel.routesDir = ExistingDir(routes, "routes", error);
        if (options->panel.routesDir.empty()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
#if defined(_WIN32)
    // The same bytes as on Linux: no line-end translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The x87 rounds to doubles (53 bits), as in every Windows program but those started by
    // this runtime, which sets 64 bits: the gauges' arithmetic then equals the x86_64 build's.
    _controlfp(_PC_53, _MCW_PC);
#endif
    Options options;
    int status = ParseOptions(argc, argv, &options);
    if (status >= 0) return status;

    std::vector<ScriptCommand> commands;
    std::string error;
    ScriptAgainstFlightGear(!options.flightGear.empty());
    if (options.scripted) {
        // Read and checked before the panel starts: a bad script changes nothing.
        FILE *in = options.script == "-" ? stdin : fopen(options.script.c_str(), "r");
        if (in == nullptr) {
            fprintf(stderr, "panelsim: cannot open the script %s: %s\n", options.script.c_str(),
                    strerror(errno));
            return 2;
        }
        bool parsed = ParseScript(in, &commands, &error);
        if (in != stdin) fclose(in);
        if (!parsed) {
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            return 2;
        }
    }
    InstallInterruptCleanup();  // the live panel's loop catches them itself and stops in order
    panelhost::InterceptTimers(!options.realTimers);
#if defined(_WIN32)
    SetRealTimers(options.realTimers);
#endif
    if (!ResolveDirs(&options, &error)) {
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        return 1;
    }
    if (!options.flightGear.empty() && !FlownUseFlightGear(options.flightGear, &error)) {
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        return 2;
    }
#if !defined(_WIN32)
    // A live panel shows what is written to standard error meanwhile (the library's warnings
    // about the database come first); it goes on at once where the terminal is not covered.
    if (!options.scripted) CaptureMessages(options.noTerminal || !isatty(2));
#endif
    if (!PanelStart(options.panel, &error)) {
        PanelStop();
        FlownStop();
        EndMessages();
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        return 1;
    }
    status = 0;
    if (FlownIsFlightGear() && options.scripted) {
        fprintf(stderr, "panelsim: waiting for FlightGear at %s\n", options.flightGear.c_str());
        if (!FlownWaitConnected(FirstSampleSeconds)) {
            fprintf(stderr, "panelsim: no answer from FlightGear in %.0f s: %s\n", FirstSampleSeconds,
                    FlownConnection(nullptr).c_str());
            PanelStop();
            FlownStop();
            return 1;
        }
        std::string connected;
        FlownPoll(&connected);  // the state is shown once
        fprintf(stderr, "panelsim: %s\n", FlownConnection(nullptr).c_str());
    }
    if (FlownIsFlightGear() && options.speedGiven) FlownSetSpeedUp(options.speed);
    if (options.scripted) {
        if (!RunScript(commands, stdout, &error)) {
            fflush(stdout);
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            status = 2;
        }
    } else {
#if !defined(_WIN32)
        WebStartResult web = options.web ? WebStart(options.webConfig, &error) : WEB_STARTED;
        if (web != WEB_STARTED) {
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            status = web == WEB_PORT_IN_USE ? 2 : 1;  // another program has the port given
        } else if (!RunRealTime(options.speed, !options.noTerminal, &error)) {
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            status = 1;
        }
        WebStop();
#endif
    }
    EndMessages();
    fflush(stdout);
    if (FlownIsFlightGear() && options.scripted)
        fprintf(stderr, "panelsim: %s\n", FlownSampleSummary().c_str());
    if (!options.track.empty() && !TrackWrite(PanelUserPath(options.track), &error)) {
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        if (status == 0) status = 1;
    }
    PanelStop();
    FlownStop();
    return status;
}
