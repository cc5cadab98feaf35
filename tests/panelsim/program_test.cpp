// The panelsim program as a user runs it: script errors and exit codes, the picture it
// writes, and the terminal panel driven through tmux (with browsers served beside it).
#include <dirent.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <png.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out, err;
};

std::string Slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/panelsim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + dir_ + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    }

    // Runs panelsim with `options` on `script` (given on standard input), in the test's directory.
    Result Run(const std::string &script, const std::string &options = "--script - --db " SCENARIO_DB)
    {
        std::ofstream(dir_ + "/script") << script;
        std::string command =
            "cd '" + dir_ + "' && '" PANELSIM_PROGRAM "' " + options + " <script >out 2>err";
        int status = system(command.c_str());
        return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir_ + "/out"),
                      Slurp(dir_ + "/err")};
    }

    std::string dir_;
};

TEST_F(ProgramTest, ABadScriptLineStopsEverythingWithItsNumberAndStatusTwo)
{
    Result result = Run("key ONOFF\ntick\nset lat 95\nscreen\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");  // checked before anything ran
    EXPECT_EQ(result.err, "panelsim: line 3: set lat: 95 is out of range (-90 to 90)\n");

    result = Run("echo before\ninstall\necho after\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "before\n");
    EXPECT_EQ(result.err, "panelsim: line 2: the CDU is already installed\n");

    result = Run("echo before\nwait 1\necho after\n");  // real timers are the Win32 build's
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "before\n");
    EXPECT_EQ(result.err,
              "panelsim: line 2: wait runs real timers: it needs the Win32 panelsim with --real-timers\n");

    result = Run("nav PowerOn\n", "--script - --no-library");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "panelsim: line 1: no navigation library is loaded\n");

    result = Run(std::string("key \xFF\x01\nscreen\n", 13));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "panelsim: line 1: unknown key name '\xFF\x01'\n");
}

TEST_F(ProgramTest, AScriptWithoutLineEndsIsRefusedNotReadWhole)
{
    Result result = Run("", "--script /dev/zero --db " SCENARIO_DB);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "panelsim: line 1: line too long\n");
}

// Interrupted or told to end while a long script runs, panelsim removes its simulator
// directory and ends as the signal ends a program.
TEST_F(ProgramTest, ASignalRemovesTheSimulatorDirectory)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::string temp = dir_ + "/temp" + std::to_string(signal);
        ASSERT_EQ(mkdir(temp.c_str(), 0755), 0);
        std::string script = dir_ + "/long.psim";
        std::ofstream(script) << "key ONOFF\ntick 864000\n";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("TMPDIR", temp.c_str(), 1);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(PANELSIM_PROGRAM, PANELSIM_PROGRAM, "--script", script.c_str(), "--db", SCENARIO_DB,
                  (char *)nullptr);
            _exit(127);
        }
        // Until the simulator directory is there and the script runs.
        bool started = false;
        for (int wait = 0; wait < 200 && !started; wait++) {
            usleep(20000);
            started = system(("ls '" + temp + "'/panelsim-*/GAUGES/velmora.so >/dev/null 2>&1").c_str()) == 0;
        }
        EXPECT_TRUE(started) << "no simulator directory appeared";
        usleep(200000);
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "signal " << signal << ", status " << status;
        EXPECT_EQ(system(("test -z \"$(ls -A '" + temp + "')\"").c_str()), 0) << "left behind in " << temp;
    }
}

TEST_F(ProgramTest, BadOptionsAndAMissingDatabaseAreClearErrors)
{
    struct Row {
        const char *options;
        int status;
        const char *firstLine;
    } rows[] = {
        {"--script - --bogus", 2, "panelsim: unknown option --bogus"},
        {"--script - --size 382", 2,
         "panelsim: --size takes WIDTHxHEIGHT in pixels, 40 to 4000 each (e.g. 382x420)"},
        {"--script - --simversion x", 2, "panelsim: --simversion takes a whole number"},
        {"--script - --speed 4", 2,
         "panelsim: --speed is for the terminal panel; scripts run in simulated time"},
        {"--script", 2, "panelsim: --script needs a value"},
        {"--script nothing-here", 2,
         "panelsim: cannot open the script nothing-here: No such file or directory"},
        {"--script - --db /nonexistent/navdb", 1, "panelsim: no database directory /nonexistent/navdb"},
        {"--web 65536", 2, "panelsim: --web takes a port number, 1 to 65535 (0 = any free port)"},
        {"--web", 2, "panelsim: --web needs a value"},
        {"--no-terminal", 2, "panelsim: --listen and --no-terminal go with --web PORT"},
        {"--listen 127.0.0.1", 2, "panelsim: --listen and --no-terminal go with --web PORT"},
        {"--script - --web 0", 2,
         "panelsim: --web is for the real-time panel; scripts run in simulated time"},
        {"--web 0 --no-terminal --listen 192.0.2.1 --db " SCENARIO_DB, 1,
         "panelsim: cannot listen on 192.0.2.1:0 (is the port in use, or the address not one of this "
         "machine's?)"},
        {"--script - --db " SCENARIO_DB " --xplane /nonexistent/xp", 1,
         "panelsim: no X-Plane data directory /nonexistent/xp"},
    };
    for (const Row &row : rows) {
        Result result = Run("screen\n", row.options);
        EXPECT_EQ(result.status, row.status) << row.options;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), row.firstLine) << row.options;
        EXPECT_EQ(result.out, "") << row.options;
    }
}

// --help says what every option of the usage line does; --version prints the version alone.
TEST_F(ProgramTest, HelpExplainsEveryOptionAndVersionPrintsTheVersion)
{
    Result help = Run("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    Result usage = Run("", "--bogus");
    for (const char *option : {"--db DIR", "--xplane DIR", "--routes DIR", "--size WxH", "--simversion N",
                               "--no-library", "--speed N", "--web PORT", "--listen ADDR", "--no-terminal",
                               "--flightgear [HOST:]PORT", "--track FILE", "--version", "--help"}) {
        SCOPED_TRACE(option);
        // A line of its own that starts with the option, followed by what it does.
        size_t at = help.out.find(std::string("\n  ") + option);
        ASSERT_NE(at, std::string::npos) << help.out;
        size_t end = help.out.find('\n', at + 1);
        std::string line = help.out.substr(at + 3, end - at - 3);
        std::string rest = help.out.substr(end + 1, help.out.find('\n', end + 1) - end - 1);
        EXPECT_TRUE(line.size() > strlen(option) + 8 || rest.rfind("       ", 0) == 0) << line;
        if (strcmp(option, "--version") != 0 && strcmp(option, "--help") != 0) {
            EXPECT_NE(usage.err.find(option), std::string::npos) << "not in the usage line";
        }
    }
    Result version = Run("", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("panelsim [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t *At(int x, int y) const { return &rgb[((size_t)y * width + x) * 3]; }
    // Whether some pixel of the box has exactly this colour.
    bool Has(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) const
    {
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                if (At(x, y)[0] == r && At(x, y)[1] == g && At(x, y)[2] == b) return true;
        return false;
    }
};

Picture ReadPicture(const std::string &path)
{
    Picture picture;
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return picture;
    picture.width = (int)image.width;
    picture.height = (int)image.height;
    return picture;
}

TEST_F(ProgramTest, ThePictureShowsTheFaceTheLinesInTheirColourAndTheHighlight)
{
    // POWER OFF: line 3 "COLOR->" in the line colour, line 11 "OFF->" highlighted.
    Result result = Run("key ONOFF\ntick 3\nkey ONOFF\npng green.png\nkey R1\npng bright.png\n");
    ASSERT_EQ(result.status, 0) << result.err;
    Picture green = ReadPicture(dir_ + "/green.png");
    ASSERT_EQ(green.width, 382 + 16 + 47);  // the CDU, a gap, the switch
    ASSERT_EQ(green.height, 420);
    // A blank line's text box is the screen's black; line 3 (y 62..76) has green text and
    // no yellow; line 11 (y 182..196) has the yellow highlight.
    EXPECT_FALSE(green.Has(57, 92, 260, 15, 0, 128, 0));
    const uint8_t *blank = green.At(57 + 130, 92 + 7);
    EXPECT_EQ(blank[0] + blank[1] + blank[2], 0);
    EXPECT_TRUE(green.Has(57, 62, 260, 15, 0, 128, 0));
    EXPECT_FALSE(green.Has(57, 62, 260, 15, 255, 255, 0));
    EXPECT_TRUE(green.Has(57 + 130, 182, 130, 15, 255, 255, 0));
    EXPECT_FALSE(green.Has(57, 182, 130, 15, 255, 255, 0));  // the highlight starts at column 19

    Picture bright = ReadPicture(dir_ + "/bright.png");
    ASSERT_EQ(bright.width, green.width);
    EXPECT_TRUE(bright.Has(57, 62, 260, 15, 0, 255, 0));  // colour 1 after COLOR->
    EXPECT_FALSE(bright.Has(57, 62, 260, 15, 0, 128, 0));
    // The switch gauge: its lever up after load (the same pixels in both pictures).
    EXPECT_EQ(memcmp(green.At(382 + 16 + 20, 30), bright.At(382 + 16 + 20, 30), 3), 0);
}

TEST_F(ProgramTest, APictureOfAFaceInstalledLargerIsThatLarge)
{
    Result result =
        Run("png big.png\nswitch\npng down.png\n", "--script - --db " SCENARIO_DB " --size 764x840");
    ASSERT_EQ(result.status, 0) << result.err;
    Picture big = ReadPicture(dir_ + "/big.png"), down = ReadPicture(dir_ + "/down.png");
    EXPECT_EQ(big.width, 764 + 16 + 47);
    EXPECT_EQ(big.height, 840);
    // The click flips the switch picture and changes nothing else.
    ASSERT_EQ(down.rgb.size(), big.rgb.size());
    int changedRows = 0;
    for (int y = 0; y < big.height; y++) {
        EXPECT_EQ(memcmp(big.At(0, y), down.At(0, y), 764 * 3), 0) << "row " << y;
        changedRows += memcmp(big.At(764 + 16, y), down.At(764 + 16, y), 47 * 3) != 0;
    }
    EXPECT_GT(changedRows, 10);
}

TEST_F(ProgramTest, APictureIsWrittenOnlyAsARegularFileAndNeverWaitsOnAFifo)
{
    // A file there already is replaced whole.
    std::ofstream(dir_ + "/old.png") << std::string(100000, 'x');
    Result result = Run("png new.png\npng old.png\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Slurp(dir_ + "/old.png"), Slurp(dir_ + "/new.png"));
    EXPECT_GT(ReadPicture(dir_ + "/old.png").width, 0);

    // A FIFO without a reader held panelsim until a signal; a FIFO, a device or a directory is
    // no picture file.
    ASSERT_EQ(mkfifo((dir_ + "/pipe.png").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir_ + "/folder.png").c_str(), 0755), 0);
    const struct {
        const char *file, *error;
    } cases[] = {
        {"pipe.png", "pipe.png: not a regular file"},
        {"/dev/null", "/dev/null: not a regular file"},
        {"folder.png", "folder.png: Is a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir_ + "/script") << "echo before\npng " << c.file << "\necho after\n";
        std::string command = "cd '" + dir_ +
                              "' && timeout 20 '" PANELSIM_PROGRAM "' --script - --db " SCENARIO_DB
                              " <script >out 2>err";
        int status = system(command.c_str());
        std::string err = Slurp(dir_ + "/err");
        EXPECT_EQ(WEXITSTATUS(status), 2) << "124: it waited until timeout stopped it";
        EXPECT_EQ(Slurp(dir_ + "/out"), "before\n");
        EXPECT_NE(err.find("line 2: cannot write "), std::string::npos) << err;
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

// The PNG files of a directory, by name.
std::vector<std::string> PngsIn(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *listing = opendir(dir.c_str())) {
        while (const dirent *entry = readdir(listing)) {
            std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
        }
        closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The pictures of docs/flying.md (and docs/panelsim.png) are what docs/flying/first_flight.psim
// makes now, pixel for pixel: a change that shows on the panel needs scripts/pictures.
TEST_F(ProgramTest, TheGuidesPicturesAreWhatItsScriptMakes)
{
    // Run from a copy of the repository's root, as the guide tells a user to run it.
    ASSERT_EQ(mkdir((dir_ + "/docs").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir_ + "/docs/flying").c_str(), 0755), 0);
    std::string command = "cd '" + dir_ +
                          "' && env -u PANELSIM_FONT '" PANELSIM_PROGRAM "' --script '" SOURCE_DIR
                          "/docs/flying/first_flight.psim' --db '" SOURCE_DIR "/data/navdb' >out 2>err";
    ASSERT_EQ(system(command.c_str()), 0) << Slurp(dir_ + "/err");
    const std::string docs = SOURCE_DIR "/docs", madeDocs = dir_ + "/docs";
    std::vector<std::string> made = PngsIn(madeDocs + "/flying"), kept = PngsIn(docs + "/flying");
    EXPECT_EQ(made, kept) << "docs/flying holds other pictures than the script makes: run scripts/pictures";
    ASSERT_FALSE(made.empty());
    std::vector<std::string> pictures{"panelsim.png"};
    for (const std::string &name : made) pictures.push_back("flying/" + name);
    for (const std::string &name : pictures) {
        Picture now = ReadPicture(madeDocs + "/" + name), doc = ReadPicture(docs + "/" + name);
        ASSERT_GT(now.width, 0) << name;
        bool same = now.width == doc.width && now.height == doc.height && now.rgb == doc.rgb;
        EXPECT_TRUE(same) << "docs/" << name << " is not what docs/flying/first_flight.psim makes now: run "
                          << "scripts/pictures and look at the difference";
    }
}

// tmux drives the terminal panel: it starts, draws, takes a key, quits on Ctrl-C and gives
// the terminal back.
class TerminalTest : public ProgramTest {
  protected:
    std::string Tmux(const std::string &arguments)
    {
        std::string command = "tmux -S '" + dir_ + "/tmux' " + arguments + " 2>/dev/null";
        std::string output;
        if (FILE *pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t got;
            while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
            pclose(pipe);
        }
        return output;
    }
    // Waits up to ten seconds for the pane to show `text`.
    bool Shows(const std::string &text)
    {
        for (int i = 0; i < 100; i++) {
            if (Tmux("capture-pane -p").find(text) != std::string::npos) return true;
            usleep(100 * 1000);
        }
        return false;
    }
    // Starts panelsim with `options` on the scenario database in a pane of width x height.
    void Start(const std::string &options, int width, int height)
    {
        std::string program = std::string("'" PANELSIM_PROGRAM "' ") + options +
                              " --db " SCENARIO_DB " --routes '" + dir_ +
                              "/routes'; echo panelsim exited with $?; sleep 30";
        Tmux("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " \"" +
             program + "\"");
    }
    // Presses keyboard keys (tmux key names) one at a time, a little apart as a user would.
    void Keys(std::initializer_list<const char *> keys)
    {
        for (const char *key : keys) {
            Tmux(std::string("send-keys '") + key + "'");
            usleep(150 * 1000);
        }
    }
};

// A terminal smaller than 80 x 24 shows only the request for a larger one, no half panel
// wrapped into itself; enlarged, it shows the panel whole.
TEST_F(TerminalTest, ASmallTerminalShowsOnlyTheRequestThenThePanelWhole)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    Start("", 60, 20);
    ASSERT_TRUE(Shows("this terminal has 60 x 20.")) << Tmux("capture-pane -p");
    std::string small = Tmux("capture-pane -p");
    const std::string request = "panelsim needs 80 x 24 characters;\n"
                                "this terminal has 60 x 20.\n"
                                "Make it larger (Ctrl-C quits).\n";
    EXPECT_EQ(small.rfind(request, 0), 0u) << small;
    for (const char *piece : {"KAVRIN", "AIRCRAFT", "+----", "ENTER"})
        EXPECT_EQ(small.find(piece), std::string::npos) << small;
    Tmux("resize-window -x 80 -y 24");
    ASSERT_TRUE(Shows("Ctrl-C quit")) << Tmux("capture-pane -p");
    std::string whole = Tmux("capture-pane -p");
    EXPECT_EQ(whole.rfind(" KAVRIN CDU - panelsim\n +-------------------------+     AIRCRAFT\n", 0), 0u)
        << whole;
    EXPECT_NE(whole.find(" +-------------------------+\n"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("Make it larger"), std::string::npos) << whole;
    Tmux("send-keys C-c");
    EXPECT_TRUE(Shows("panelsim exited with 0"));
    Tmux("kill-server");
}

// The speed keys change the simulation speed while it runs, shown in the status area, and
// the status says when the aircraft has passed the plan's last waypoint: a plan KSEA-NORTA
// built and activated on the pages as docs/flying.md tells, flown faster until NORTA is behind.
TEST_F(TerminalTest, SpeedKeysAndTheEndOfThePlanShowInTheStatusArea)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    Start("--speed 5", 100, 30);
    ASSERT_TRUE(Shows("TIME x5  (< > slower, faster; Space x1)")) << Tmux("capture-pane -p");
    Keys({">"});
    EXPECT_TRUE(Shows("TIME x10  ")) << Tmux("capture-pane -p");
    Keys({"<", "<"});
    EXPECT_TRUE(Shows("TIME x2  ")) << Tmux("capture-pane -p");
    Keys({"Space"});
    EXPECT_TRUE(Shows("TIME x1  ")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("PLAN EMPTY"));

    Keys({"="});  // power on; the credit page hands over to INIT
    ASSERT_TRUE(Shows("INIT 1/1")) << Tmux("capture-pane -p");
    Keys({"F1", "k", "s", "e", "a", "Enter", "Enter"});  // INIT: the origin KSEA, found and accepted
    Keys({"C-r", "F2", "n", "o", "r", "t", "a", "Enter", "Enter"});  // FPL: NORTA after KSEA
    ASSERT_TRUE(Shows("PLAN: 2 WAYPOINTS, NONE ACTIVE")) << Tmux("capture-pane -p");
    Keys({"F2", "F10"});  // NORTA selected, activated
    ASSERT_TRUE(Shows("PLAN TO NORTA (2 OF 2)")) << Tmux("capture-pane -p");
    // In real time the aircraft, flying north from KSEA, is still well before NORTA; at 100
    // simulated seconds a second it passes it in about two seconds.
    Keys({">", ">", ">", ">", ">", ">"});
    EXPECT_TRUE(Shows("TIME x100  ")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("PLAN ENDED: NORTA PASSED")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("NAV   1/2     MSG|")) << Tmux("capture-pane -p");  // the annunciator
    Tmux("send-keys C-c");
    EXPECT_TRUE(Shows("panelsim exited with 0"));
    Tmux("kill-server");
}

TEST_F(TerminalTest, ItStartsDrawsTakesAKeyAndQuitsCleanly)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    Start("--speed 2", 100, 30);
    ASSERT_TRUE(Shows("KAVRIN CDU - panelsim")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("AUTO-COORD SWITCH UP [ON]"));
    // ON/OFF DIM: the credit page for three ticks, then INIT, which stays (a loaded machine can
    // miss the credit page's second and a half).
    Tmux("send-keys =");
    EXPECT_TRUE(Shows("INIT 1/1")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("CDU ON"));
    Tmux("send-keys /");
    EXPECT_TRUE(Shows("AUTO-COORD SWITCH DOWN [OFF]")) << Tmux("capture-pane -p");
    Tmux("send-keys C-c");
    EXPECT_TRUE(Shows("panelsim exited with 0")) << Tmux("capture-pane -p");
    EXPECT_EQ(Tmux("capture-pane -p").find("KAVRIN CDU - panelsim"), std::string::npos);  // screen given back
    Tmux("kill-server");
}

// docs/flying.md as written, at the speed it recommends: the plan KSEA - OLM - KPDX built,
// activated and coupled, flown at x10, and paused with Tab while the pilot reads on (nothing
// moves, the keys still work); OLM is still ahead for the direct-to. The status area names the
// key events the CDU sends.
TEST_F(TerminalTest, TheGuidesFirstFlightPausesBeforeOlm)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    std::string program = std::string("'" PANELSIM_PROGRAM "' --db '" SOURCE_DIR "/data/navdb' --routes '") +
                          dir_ + "/routes'; echo panelsim exited with $?; sleep 30";
    Tmux("new-session -d -x 100 -y 30 \"" + program + "\"");
    ASSERT_TRUE(Shows("LAST EVENT none")) << Tmux("capture-pane -p");
    Keys({"="});
    ASSERT_TRUE(Shows("INIT 1/1")) << Tmux("capture-pane -p");
    Keys({"C-r", "F2", "o", "l", "m", "Enter", "Enter", "F3", "k", "p", "d", "x", "Enter", "Enter"});
    Keys({"F2", "F10"});
    ASSERT_TRUE(Shows("PLAN TO OLM (2 OF 3)")) << Tmux("capture-pane -p");
    Keys({"F8"});
    ASSERT_TRUE(Shows("CDU ON  COUPLED")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows("LAST EVENT HEADING BUG ")) << Tmux("capture-pane -p");
    Keys({">", ">", ">"});
    ASSERT_TRUE(Shows("TIME x10  ")) << Tmux("capture-pane -p");
    Keys({"Tab"});
    ASSERT_TRUE(Shows("** PAUSED **  (Tab resumes)")) << Tmux("capture-pane -p");
    usleep(300 * 1000);
    std::string paused = Tmux("capture-pane -p");
    usleep(1500 * 1000);  // 15 simulated seconds, were it running
    EXPECT_EQ(Tmux("capture-pane -p"), paused);
    Keys({"C-x"});  // the CDU's keys still work: NAV 2/2
    EXPECT_TRUE(Shows("NAV   2/2")) << Tmux("capture-pane -p");
    Keys({"Tab", "C-t"});
    EXPECT_TRUE(Shows("DIRECT OLM")) << Tmux("capture-pane -p");
    EXPECT_EQ(Tmux("capture-pane -p").find("PAUSED"), std::string::npos);
    Tmux("send-keys C-c");
    EXPECT_TRUE(Shows("panelsim exited with 0"));
    Tmux("kill-server");
}

// The library's warnings about the database show in the terminal panel while it runs, naming
// the folder the user gave (not panelsim's simulator directory), and are all on standard error
// once it ends.
TEST_F(TerminalTest, TheLibrarysWarningsShowWhileItRuns)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    const std::string db = dir_ + "/navdb";
    std::string copy =
        "cp -r " SCENARIO_DB " '" + db + "' && echo 'BADROW,north,east,US-WA' >> '" + db + "/fixes.csv'";
    ASSERT_EQ(system(copy.c_str()), 0);
    std::string program = std::string("'" PANELSIM_PROGRAM "' --db '") + db + "' --routes '" + dir_ +
                          "/routes'; echo panelsim exited with $?; sleep 30";
    Tmux("new-session -d -x 100 -y 30 \"" + program + "\"");
    ASSERT_TRUE(Shows("1 MESSAGE  (? shows them)")) << Tmux("capture-pane -p");
    Keys({"?"});
    const std::string warning = "ZELK: " + db + ": 1 bad rows skipped";
    ASSERT_TRUE(Shows("MESSAGES, the newest last   (? shows the keys again)")) << Tmux("capture-pane -p");
    EXPECT_TRUE(Shows(warning)) << Tmux("capture-pane -p");
    EXPECT_EQ(Tmux("capture-pane -p").find("Ctrl-C quit"), std::string::npos);  // in the legend's place
    Keys({"?"});
    EXPECT_TRUE(Shows("Ctrl-C quit")) << Tmux("capture-pane -p");
    Tmux("send-keys C-c");
    ASSERT_TRUE(Shows("panelsim exited with 0")) << Tmux("capture-pane -p");
    std::string after = Tmux("capture-pane -p");
    EXPECT_NE(after.find(warning), std::string::npos) << after;
    EXPECT_EQ(after.find("/MODULES/"), std::string::npos) << after;  // not the simulator directory
    Tmux("kill-server");
}

// With --web the terminal panel also serves browsers: a key sent by one is pressed between the
// terminal's ticks and shows in both.
TEST_F(TerminalTest, ItServesBrowsersAsWell)
{
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    std::string program = std::string("'" PANELSIM_PROGRAM "' --web 0 --db " SCENARIO_DB " --routes '") +
                          dir_ + "/routes' 2>'" + dir_ + "/err'; echo panelsim exited with $?; sleep 30";
    Tmux("new-session -d -x 100 -y 30 \"" + program + "\"");
    ASSERT_TRUE(Shows("KAVRIN CDU - panelsim")) << Tmux("capture-pane -p");
    std::string err = Slurp(dir_ + "/err");
    size_t at = err.find("http://127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << err;
    httplib::Client browser("127.0.0.1", atoi(err.c_str() + at + 17));
    httplib::Result sent =
        browser.Post("/key", "key=%3D", "application/x-www-form-urlencoded");  // ON/OFF DIM
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 202);
    EXPECT_TRUE(Shows("INIT 1/1")) << Tmux("capture-pane -p");  // after the credit page
    httplib::Result screen = browser.Get("/screen");
    ASSERT_TRUE(screen);
    EXPECT_NE(screen->body.find("|        INIT 1/1         |"), std::string::npos) << screen->body;
    Tmux("send-keys C-c");
    EXPECT_TRUE(Shows("panelsim exited with 0")) << Tmux("capture-pane -p");
    Tmux("kill-server");
}

}  // namespace
