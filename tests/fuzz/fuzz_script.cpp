// fuzz_script.cpp - panelsim scripts: the parser, then the commands on the real panel.
//
// The panel is set up once (the built gauges and library from the build directory, the
// scenario tests' small database, routes in the panel's own temporary directory). Each input
// is parsed whole with ParseScript (a refusal must name its line); then every line that
// ParseScriptLine accepts on its own runs with RunScript, except pictures and tracks (they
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
#include "panelsim/sim_files.h"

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
        if (element == nullptr || element->string == nullptr)
            Fail("no text buffer for line", std::to_string(line));
        if (memchr(element->string, '\0', 26) == nullptr)
            Fail("line longer than 25 characters", std::to_string(line));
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
    // The fuzzer's own signal handlers are in place by now: the simulator directory goes
    // first, then they end the run.
    static bool cleanupInstalled = false;
    if (!cleanupInstalled) InstallInterruptCleanup();
    cleanupInstalled = true;
    if (size == 0) return 0;
    // The whole script as panelsim reads it: accepted, or refused with its line number.
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (in == nullptr) abort();
    std::vector<ScriptCommand> commands;
    std::string error;
    bool parsed = ParseScript(in, &commands, &error);
    fclose(in);
    if (!parsed && error.compare(0, 5, "line ") != 0) Fail("a refusal without its line number", error);

    // Every line it accepts on its own runs, so that a bad line does not hide the others.
    std::vector<ScriptCommand> run;
    long seconds = 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    for (int number = 1; start <= text.size() && run.size() < MaxCommands; number++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ScriptCommand command;
        std::string message;
        int accepted = ParseScriptLine(text.substr(start, end - start), number, &command, &message);
        start = end + 1;
        if (accepted < 0 && message.empty()) Fail("a refused line without a message", std::to_string(number));
        if (accepted <= 0 || command.kind == CMD_PNG || command.kind == CMD_TRACK) continue;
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
