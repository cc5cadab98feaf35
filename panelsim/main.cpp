// main.cpp - the panelsim program: options, then the terminal panel or a script.
//
//   panelsim [--speed N] [options]          the CDU and the switch in this terminal
//   panelsim --script FILE|- [options]      runs a script with simulated time
// Options: --db DIR, --routes DIR, --size WxH, --simversion N, --no-library.
// Exit status: 0 success; 1 the panel could not be set up; 2 a bad option or script line.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "panelsim/panel.h"
#include "panelsim/script.h"
#include "panelsim/terminal.h"

namespace {

const char Usage[] =
    "usage: panelsim [--speed N] [options]        the CDU in this terminal\n"
    "       panelsim --script FILE|- [options]    run a script (docs/panelsim.md)\n"
    "options: --db DIR  --routes DIR  --size WxH  --simversion N  --no-library\n";

struct Options {
    std::string script;  // "" = the terminal panel
    bool scripted = false;
    double speed = 1;
    bool speedGiven = false;
    PanelConfig panel;
};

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

// Makes a directory and its missing parents.
bool MakeDirs(const std::string &path)
{
    for (size_t at = 1; at <= path.size(); at++) {
        if (at < path.size() && path[at] != '/') continue;
        std::string prefix = path.substr(0, at);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The absolute, real path of an existing directory, or "" with a message.
std::string RealDir(const std::string &path, const char *what, std::string *error)
{
    char *real = realpath(path.c_str(), nullptr);
    struct stat info;
    if (real == nullptr || stat(real, &info) != 0 || !S_ISDIR(info.st_mode)) {
        free(real);
        *error = std::string("no ") + what + " directory " + path;
        return "";
    }
    std::string result = real;
    free(real);
    return result;
}

// Returns -1 when the options are good, otherwise the exit status.
int ParseOptions(int argc, char **argv, Options *options)
{
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            fputs(Usage, stdout);
            return 0;
        }
        if (option == "--no-library") {
            options->panel.noLibrary = true;
            continue;
        }
        if (option != "--script" && option != "--db" && option != "--routes" && option != "--size" &&
            option != "--simversion" && option != "--speed")
            return UsageError("unknown option " + option);
        if (!hasValue) return UsageError(option + " needs a value");
        const char *value = argv[++i];
        if (option == "--script") {
            options->script = value;
            options->scripted = true;
        } else if (option == "--db") {
            options->panel.dbDir = value;
        } else if (option == "--routes") {
            options->panel.routesDir = value;
        } else if (option == "--size") {
            long width, height;
            std::string text = value;
            size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(text.substr(0, x).c_str(), 40, 4000, &width) ||
                !ParseInt(text.substr(x + 1).c_str(), 40, 4000, &height))
                return UsageError("--size takes WIDTHxHEIGHT in pixels, 40 to 4000 each (e.g. 382x420)");
            options->panel.size = PanelSize{(int32_t)width, (int32_t)height};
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
        return UsageError("--speed is for the terminal panel; scripts run in simulated time");
    return -1;
}

// Fills in the directories: the modules beside this build, the database (--db, ZELK_DB, the
// bundled one), the routes (--routes; the terminal panel keeps them in the user's data
// directory, a script in the temporary simulator directory).
bool ResolveDirs(Options *options, std::string *error)
{
    const char *modules = getenv("PANELSIM_MODULES");
    options->panel.moduleDir = modules != nullptr && modules[0] != '\0' ? modules : PANELSIM_MODULE_DIR;
    std::string db = options->panel.dbDir;
    if (db.empty()) {
        const char *env = getenv("ZELK_DB");
        db = env != nullptr && env[0] != '\0' ? env : PANELSIM_DEFAULT_DB;
    }
    if (!options->panel.noLibrary) {
        options->panel.dbDir = RealDir(db, "database", error);
        if (options->panel.dbDir.empty()) return false;
    } else {
        options->panel.dbDir.clear();
    }
    std::string routes = options->panel.routesDir;
    if (routes.empty() && !options->scripted) {
        const char *home = getenv("HOME");
        const char *data = getenv("XDG_DATA_HOME");
        if (data != nullptr && data[0] == '/') routes = std::string(data) + "/panelsim/routes";
        else if (home != nullptr && home[0] == '/') routes = std::string(home) + "/.local/share/panelsim/routes";
    }
    if (!routes.empty()) {
        if (!MakeDirs(routes)) {
            *error = "cannot create the routes directory " + routes + ": " + strerror(errno);
            return false;
        }
        options->panel.routesDir = RealDir(routes, "routes", error);
        if (options->panel.routesDir.empty()) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    int status = ParseOptions(argc, argv, &options);
    if (status >= 0) return status;

    std::vector<ScriptCommand> commands;
    std::string error;
    if (options.scripted) {
        // Read and checked before the panel starts: a bad script changes nothing.
        FILE *in = options.script == "-" ? stdin : fopen(options.script.c_str(), "r");
        if (in == nullptr) {
            fprintf(stderr, "panelsim: cannot open the script %s: %s\n", options.script.c_str(), strerror(errno));
            return 2;
        }
        bool parsed = ParseScript(in, &commands, &error);
        if (in != stdin) fclose(in);
        if (!parsed) {
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            return 2;
        }
    }
    if (!ResolveDirs(&options, &error)) {
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        return 1;
    }
    if (!PanelStart(options.panel, &error)) {
        PanelStop();
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        return 1;
    }
    status = 0;
    if (options.scripted) {
        if (!RunScript(commands, stdout, &error)) {
            fflush(stdout);
            fprintf(stderr, "panelsim: %s\n", error.c_str());
            status = 2;
        }
    } else if (!RunTerminal(options.speed, &error)) {
        fprintf(stderr, "panelsim: %s\n", error.c_str());
        status = 1;
    }
    fflush(stdout);
    PanelStop();
    return status;
}
