// The script parser: what each command accepts, and the message for what it refuses.
#include <gtest/gtest.h>

#include "panelsim/event_log.h"
#include "panelsim/script.h"

namespace {

// ParseScriptLine has three outcomes: 1 for a parsed command, 0 for a line with nothing to run, -1
// for a refused line. One command object serves all the calls here, so each parse has to replace
// what the one before left in it.
TEST(ScriptParse, CommandsAndTheirValues)
{
    ScriptCommand command;
    std::string error;
    EXPECT_EQ(ParseScriptLine("", 1, &command, &error), 0);
    EXPECT_EQ(ParseScriptLine("   # a comment", 1, &command, &error), 0);

    // The trailing \r is what a file with CRLF line ends leaves on a line; it must not become part
    // of the last key name, or NEXT would be unknown.
    ASSERT_EQ(ParseScriptLine("key ONOFF L1 R5 PM 0 Z NEXT\r", 7, &command, &error), 1) << error;
    EXPECT_EQ(command.kind, CMD_KEY);
    EXPECT_EQ(command.line, 7);
    // Codes keep the order of the names. Those of the digits run upward from 5 for 0, those of the
    // letters up to 40 for Z.
    EXPECT_EQ(command.keys, (std::vector<int>{0, 53, 62, 4, 5, 40, 52}));

    ASSERT_EQ(ParseScriptLine("type K-9", 1, &command, &error), 1) << error;
    // K stands 15 letters before Z, so 40 - 15 = 25; the minus sign gives the code of PM, 4; 9
    // gives 5 + 9 = 14. Exactly three codes also shows that the seven of the key line are gone.
    EXPECT_EQ(command.keys, (std::vector<int>{25, 4, 14}));

    ASSERT_EQ(ParseScriptLine("tick", 1, &command, &error), 1);
    // Without a number tick means one second.
    EXPECT_EQ(command.numbers, std::vector<double>{1});
    ASSERT_EQ(ParseScriptLine("set wind 270 25.5", 1, &command, &error), 1) << error;
    EXPECT_EQ(command.numbers, (std::vector<double>{270, 25.5}));
    ASSERT_EQ(ParseScriptLine("set time 09:30", 1, &command, &error), 1) << error;
    // The time is split at the colon into two numbers, hours first.
    EXPECT_EQ(command.numbers, (std::vector<double>{9, 30}));
    ASSERT_EQ(ParseScriptLine("set flow 1500 1400 1300", 1, &command, &error), 1) << error;
    ASSERT_EQ(ParseScriptLine("set xpdr 7700", 1, &command, &error), 1) << error;
    // The transponder code is handed on as text, not in numbers.
    EXPECT_EQ(command.text, "7700");

    ASSERT_EQ(ParseScriptLine("echo  two  blanks kept ", 1, &command, &error), 1);
    // Only the single blank after the command word is removed, so the second of the two blanks and
    // the one at the end stay.
    EXPECT_EQ(command.text, " two  blanks kept ");
    ASSERT_EQ(ParseScriptLine("echo", 1, &command, &error), 1);
    // A bare echo is valid and has to clear the text of the echo before it.
    EXPECT_EQ(command.text, "");
    ASSERT_EQ(ParseScriptLine("nav ToWpt.Next.Ident", 1, &command, &error), 1) << error;
    ASSERT_EQ(ParseScriptLine("nav Radios[29]", 1, &command, &error), 1) << error;
}

TEST(ScriptParse, BadLinesAreRefusedWithAClearMessage)
{
    // Messages are compared whole, so a new command or set variable also changes the lists in the
    // rows for 'press' and 'speed'. Some rows guard values a plain strtod would accept, such as
    // nan and 0x10. Others are well formed but impossible: 1999 is no leap year, and 118.305 lies
    // half a step between 118.30 and 118.31.
    struct Row {
        const char *line;
        const char *message;
    } rows[] = {
        {"press A",
         "unknown command 'press' (key type click switch tick wait screen set events nav plan png track "
         "install kill echo)"},
        {"key", "key needs at least one key name"},
        {"key ONOFF ON", "unknown key name 'ON'"},
        {"key a", "unknown key name 'a'"},
        {"type KSEA1 2", "type takes one word of A-Z, 0-9 and -"},
        {"type ksea", "type: 'k' has no key (A-Z, 0-9, - for +/-)"},
        {"type AB\x01", "type: '\\x01' has no key (A-Z, 0-9, - for +/-)"},
        {"click 10", "click takes two whole pixel numbers X Y"},
        {"click 10.5 20", "click takes two whole pixel numbers X Y"},
        {"tick -1", "tick takes one whole number of seconds, 0 to 864000"},
        {"tick 1e9", "tick takes one whole number of seconds, 0 to 864000"},
        {"tick 2 3", "tick takes one whole number of seconds, 0 to 864000"},
        {"wait", "wait takes a number of real seconds, 0 to 60"},
        {"wait 61", "wait takes a number of real seconds, 0 to 60"},
        {"screen now", "screen takes no arguments"},
        {"set", "set needs a variable and a value (e.g. set alt 5000)"},
        {"set speed 200",
         "unknown set variable 'speed' (lat lon alt hdg tas wind magvar isa fuel tanks engines "
         "flow time date inhibit com nav1 nav2 adf xpdr speedup)"},
        {"set speedup 8", "set speedup is FlightGear's speed-up: it needs --flightgear"},
        {"track", "track takes one file name (FILE.png the picture, FILE.csv the points)"},
        {"set lat 91", "set lat: 91 is out of range (-90 to 90)"},
        {"set lat nan", "set lat: 'nan' is not a number"},
        {"set lat 0x10", "set lat: '0x10' is not a number"},
        {"set wind 270", "set wind takes 2 values"},
        {"set wind 270 900", "set wind: 900 is out of range (0 to 500)"},
        {"set tanks 1 2", "set tanks takes 3 values"},
        {"set flow 1 2 3 4 5", "set flow takes 1 to 4 values"},
        {"set engines 2.5", "set engines: 2.5 is out of range (a whole number 0 to 4)"},
        {"set inhibit 2", "set inhibit: 2 is out of range (a whole number 0 to 1)"},
        {"set time 24:00", "bad time '24:00' (HH:MM, 00:00 to 23:59)"},
        {"set time 9:30", "bad time '9:30' (HH:MM, 00:00 to 23:59)"},
        {"set date 1999-02-29", "no such date '1999-02-29'"},
        {"set date 1999/02/28", "bad date '1999/02/28' (YYYY-MM-DD)"},
        {"set com 118.305", "set com: 118.305 is not a frequency in steps of 0.01 MHz"},
        {"set adf 350.5", "set adf: 350.5 is out of range (a whole number 0 to 999)"},
        {"set xpdr 7800", "bad transponder code '7800' (four digits 0 to 7)"},
        {"nav", "nav takes one field name (e.g. nav ToWpt.Ident)"},
        {"nav Bogus", "no field 'Bogus' in NavData"},
        {"nav png", "no field 'png' in NavData"},
        {"png", "png takes one file name"},
        {"kill it", "kill takes no arguments"},
    };
    for (const Row &row : rows) {
        // A fresh error string for each row keeps a message left by the previous row from passing
        // for this one.
        ScriptCommand command;
        std::string error;
        EXPECT_EQ(ParseScriptLine(row.line, 1, &command, &error), -1) << row.line;
        EXPECT_EQ(error, row.message) << row.line;
    }
}

TEST(ScriptParse, AScriptStopsAtItsFirstBadLineWithTheLineNumber)
{
    const char text[] = "key ONOFF\n\n# comment\ntick 3\nkey MSG FOO\nscreen\n";
    // The size leaves out the terminating NUL, which would otherwise be read as one more byte of
    // script.
    FILE *in = fmemopen(const_cast<char *>(text), sizeof text - 1, "r");
    ASSERT_NE(in, nullptr);
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ParseScript(in, &commands, &error));
    fclose(in);
    EXPECT_EQ(error, "line 5: unknown key name 'FOO'");

    const char good[] = "key ONOFF\n\ntick 3\nscreen";  // no newline at the end
    in = fmemopen(const_cast<char *>(good), sizeof good - 1, "r");
    // Emptied first, so that the count of 3 below can come from this script alone.
    commands.clear();
    EXPECT_TRUE(ParseScript(in, &commands, &error)) << error;
    fclose(in);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2].line, 4);
    EXPECT_EQ(commands[2].kind, CMD_SCREEN);
}

// A line without an end is read no further than its bound: a file of no line ends (such as
// /dev/zero) is refused instead of read into memory.
TEST(ScriptParse, ALineOverTheBoundIsAnErrorAndReadingStops)
{
    // The 5 characters of "echo " and 65531 x make a line of exactly 65536 bytes, the longest
    // accepted; the newline is not counted.
    std::string script = "screen\necho " + std::string(65536 - 5, 'x') + "\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    // The stream works directly on the string's buffer, so script may be reassigned only after
    // fclose.
    FILE *in = fmemopen(&script[0], script.size(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(ParseScript(in, &commands, &error))
        << "65536 bytes are still a line: " << error.substr(0, 60);
    fclose(in);

    // One byte over the bound, followed by a good line that must never be reached.
    script = "screen\n" + std::string(65537, 'x') + "\nscreen\n";
    commands.clear();
    in = fmemopen(&script[0], script.size(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(ParseScript(in, &commands, &error));
    // The cut keeps a failure from printing a huge line. The expected text is shorter than 60
    // characters, so it still has to be the whole error.
    EXPECT_EQ(error.substr(0, 60), "line 2: line too long");
    // 7 bytes of "screen\n", the 65536 allowed, and the one byte that proves the line too long.
    EXPECT_EQ(ftell(in), 7 + 65536 + 1) << "nothing read past the bound";
    fclose(in);
}

// The key events a script has not printed: the newest kept, the older ones counted.
TEST(EventLogTest, KeepsTheNewestAndCountsTheDropped)
{
    // Room for three events. Of the five added below, 1 and 2 are pushed out, so Take returns 2
    // and hands over 3, 4 and 5 with the values 30, 40 and 50.
    EventLog log(3);
    std::vector<panelhost::KeyEvent> taken;
    EXPECT_EQ(log.Take(&taken), 0);
    EXPECT_TRUE(taken.empty());
    for (uint32_t id = 1; id <= 5; id++) log.Add({id, id * 10});
    EXPECT_EQ(log.Take(&taken), 2);
    ASSERT_EQ(taken.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(taken[i].id, (uint32_t)(3 + i)) << "oldest kept first";
        EXPECT_EQ(taken[i].value, (uint32_t)(30 + 10 * i));
    }
    log.Add({9, 90});
    EXPECT_EQ(log.Take(&taken), 0) << "the count starts again";
    // taken still held three events before this call, so Take replaces the contents of the vector
    // instead of appending.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].id, 9u);
}

}  // namespace
