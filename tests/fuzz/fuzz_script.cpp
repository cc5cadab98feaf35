// fuzz_script.cpp - panelsim scripts: the parser, then the commands on the real panel.
//
// The panel is set up once (the built gauges and library from the build directory, the
// scenario tests' small database, routes in the panel's own temporary directory). Each input
// is parsed with ParseScript; a script it accepts runs with RunScript, except pictures (they
// would write files) and with at most 120 simulated seconds, so one input stays quick. The
// panel keeps what one script did for the next, as a long session would. After a script the
// CDU is installed again if the script killed it, and every line must hold at most 25
// characters.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "panelsim/panel.h"
#include "panelsim/script.h"

namespace {

enum { MaxCommands = 2000, MaxSeconds = 120 };

FILE *devNull;

[[noreturn]] void Fail(const char *what, const std::string &detail)
{
    fprintf(stderr, "fuzz_script: %s: %s\n", what, detail.c_str());
    abort();
}

void CheckScreen()
{
    if (!PanelCduInstalled()) return;
    for (int line = 1; line <= 11; line++) {
        const StringElement *element = PanelLine(line);
        if (element == nullptr || element->text == nullptr) Fail("no text buffer for line", std::to_string(line));
        if (memchr(element->text, '\0', 26) == nullptr) Fail("line longer than 25 characters", std::to_string(line));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    PanelConfig config;
    config.moduleDir = FUZZ_MODULE_DIR;
    config.dbDir = FUZZ_DB;
    std::string error;
    if (!PanelStart(config, &error)) Fail("the panel cannot be set up", error);
    atexit(PanelStop);
    devNull = fopen("/dev/null", "w");
    if (devNull == nullptr) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (in == nullptr) abort();
    std::vector<ScriptCommand> commands;
    std::string error;
    bool parsed = ParseScript(in, &commands, &error);
    fclose(in);
    if (!parsed) {
        if (error.compare(0, 5, "line ") != 0) Fail("a refusal without its line number", error);
        return 0;
    }

    std::vector<ScriptCommand> run;
    long seconds = 0;
    for (const ScriptCommand &command : commands) {
        if (command.kind == CMD_PNG || run.size() == MaxCommands) continue;
        if (command.kind == CMD_TICK) {
            if (seconds + (long)command.numbers[0] > MaxSeconds) continue;
            seconds += (long)command.numbers[0];
        }
        run.push_back(command);
    }
    RunScript(run, devNull, &error);
    if (!PanelCduInstalled()) PanelInstallCdu();
    CheckScreen();
    return 0;
}
