// The flown track with the real gauges and library in-process: each point keeps the waypoint
// that was active when it was recorded, also after the plan is edited in flight.
#include <gtest/gtest.h>
#include <stdio.h>

#include <sstream>
#include <string>
#include <vector>

#include "panelsim/panel.h"
#include "panelsim/script.h"
#include "panelsim/track_file.h"

namespace {

bool RunLines(const std::vector<std::string> &lines, std::string *error)
{
    std::vector<ScriptCommand> commands;
    for (size_t i = 0; i < lines.size(); i++) {
        ScriptCommand command;
        if (ParseScriptLine(lines[i], (int)i + 1, &command, error) != 1) return false;
        commands.push_back(command);
    }
    FILE *out = fopen("/dev/null", "w");
    bool ran = RunScript(commands, out, error);
    fclose(out);
    return ran;
}

// The `to` column of the CSV rows, the header left out.
std::vector<std::string> ToColumn(const std::string &path)
{
    std::vector<std::string> column;
    FILE *in = fopen(path.c_str(), "r");
    if (in == nullptr) return column;
    char line[256];
    for (bool header = true; fgets(line, sizeof line, in) != nullptr; header = false) {
        if (header) continue;
        std::stringstream row(line);
        std::string cell;
        for (int i = 0; i < 4; i++) std::getline(row, cell, ',');
        column.push_back(cell);
    }
    fclose(in);
    return column;
}

TEST(Track, APointKeepsTheWaypointActiveWhenRecordedThoughThePlanChangesLater)
{
    PanelConfig config;
    config.moduleDir = PANELSIM_MODULE_DIR;
    config.dbDir = SCENARIO_DB;
    std::string error;
    ASSERT_TRUE(PanelStart(config, &error)) << error;
    // KSEA NORTA ELWHA, NORTA active for two seconds; then ZELKO goes in before NORTA, which
    // moves NORTA to the plan's third place (and the library sequences on to ELWHA).
    ASSERT_TRUE(
        RunLines({"set wind 0 0", "set lat 47.47", "set lon -122.22", "set magvar 17.4", "key ONOFF",
                  "tick 3", "key FPL L2", "type NORTA", "key ENTER ENTER L3", "type ELWHA", "key ENTER ENTER",
                  "key L2 R5", "tick 2", "key FPL L2", "type ZELKO", "key ENTER ENTER", "tick 2"},
                 &error))
        << error;
    std::string path = ::testing::TempDir() + "/edited_track.csv";
    ASSERT_TRUE(TrackWriteCsv(path, &error)) << error;
    EXPECT_EQ(ToColumn(path), (std::vector<std::string>{"", "", "", "NORTA", "NORTA", "ELWHA", "ELWHA"}));
    PanelStop();
}

}  // namespace
