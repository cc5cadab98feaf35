// The FlightGear connection against a stand-in for FlightGear's telnet property server (data
// mode, on 127.0.0.1 only): what a sample reads and how the aircraft takes it, what each key
// event becomes, the pause and the speed-up, a lost connection and the reconnection. Also the
// script commands and the speed-up keys that go with FlightGear, and the track's bound.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <png.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "panelsim/aircraft.h"
#include "panelsim/flightgear_link.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/keyboard.h"
#include "panelsim/realtime.h"
#include "panelsim/script.h"
#include "panelsim/terminal.h"
#include "panelsim/track.h"
#include "panelsim/track_file.h"
#include "platform/sim_ids.h"

namespace {

// Answers as FlightGear's telnet server does in data mode: "get" with the value and "\r\n" ("" for
// a property it lacks), "set" with nothing, a "nasal" block up to "##EOF##" with a bare "1".
class FakeFlightGear {
  public:
    // Binds to port 0 on the loopback address, so the system picks a free port and getsockname
    // reads it back; tests can run side by side without agreeing on a number. The socket already
    // listens when the thread starts, so a client that connects early waits in the backlog.
    FakeFlightGear()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve sees stop_ after at most one 20 ms wait. The listener is closed only after the join,
    // because Serve polls it until it returns.
    ~FakeFlightGear()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    int Port() const { return port_; }
    void Set(const std::string &path, const std::string &value)
    {
        std::lock_guard<std::mutex> guard(lock_);
        properties_[path] = value;
    }
    std::string Get(const std::string &path)
    {
        // The lock is shared with Serve, which reads and writes the properties on its own thread.
        // Asking for an unset path adds it with an empty value, which a client cannot tell from a
        // property that is lacking.
        std::lock_guard<std::mutex> guard(lock_);
        return properties_[path];
    }
    // The "set" lines and Nasal blocks received, in order, but the link's own marker.
    std::vector<std::string> Commands()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return commands_;
    }
    void ClearCommands()
    {
        std::lock_guard<std::mutex> guard(lock_);
        commands_.clear();
    }
    // Drops the connection and takes no new one until Accept(true).
    void Accept(bool accept) { accepting_ = accept; }

  private:
    // Runs on the fake's own thread and serves one client at a time. Bytes collect in `buffer`
    // across reads, since TCP may split a line or join several; complete lines are answered in
    // order and the replies go out together.
    void Serve()
    {
        int client = -1;
        std::string buffer, nasal;
        bool inNasal = false;
        while (!stop_) {
            // Accept only sets a flag; the closing happens here, so that this thread alone handles
            // the client's socket.
            if (!accepting_ && client >= 0) {
                close(client);
                client = -1;
            }
            pollfd waiting = {client >= 0 ? client : listener_, POLLIN, 0};
            // The timeout bounds how long a change of stop_ or accepting_ goes unnoticed while
            // nothing arrives.
            if (poll(&waiting, 1, 20) <= 0) continue;
            if (client < 0) {
                // While refusing, a connection is still taken and closed at once. Left in the
                // backlog, it would look established to the client and be served later.
                int accepted = accept(listener_, nullptr, nullptr);
                if (accepting_)
                    client = accepted;
                else
                    close(accepted);
                // Half a line left by the previous client would otherwise be joined to the first
                // line of the new one.
                buffer.clear();
                continue;
            }
            char chunk[4096];
            ssize_t got = recv(client, chunk, sizeof chunk, 0);
            // Zero means the client closed the connection, a negative value an error; either way
            // the loop goes back to waiting on the listener.
            if (got <= 0) {
                close(client);
                client = -1;
                continue;
            }
            buffer.append(chunk, (size_t)got);
            size_t end;
            std::string reply;
            while ((end = buffer.find('\n')) != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                std::lock_guard<std::mutex> guard(lock_);
                if (inNasal) {
                    // The block is recorded as one command, its lines joined without separators,
                    // so a test can compare it with a single string. The "1" has no line end: the
                    // answer to a following get comes directly behind it in the same stream.
                    if (line == "##EOF##") {
                        commands_.push_back("nasal " + nasal);
                        reply += "1";
                        inNasal = false;
                    } else {
                        nasal += line;
                    }
                } else if (line == "nasal") {
                    inNasal = true;
                    nasal.clear();
                } else if (line.rfind("get ", 0) == 0) {
                    auto found = properties_.find(line.substr(4));
                    reply += (found != properties_.end() ? found->second : "") + "\r\n";
                } else if (line.rfind("set ", 0) == 0) {
                    // The path ends at the first blank and the value is all that follows, further
                    // blanks included. For "set /sim/speed-up 8" that gives "/sim/speed-up" and
                    // "8". Without a blank the path runs to the line's end and the value is empty.
                    size_t blank = line.find(' ', 4);
                    std::string path = line.substr(4, blank - 4);
                    properties_[path] = blank == std::string::npos ? "" : line.substr(blank + 1);
                    // The marker is stored like other properties, so a get returns it, but it
                    // stays out of the list that tests compare.
                    if (path != "/sim/panelsim/exchange") commands_.push_back(line);
                }
            }
            // If the client has already gone, a plain send could raise SIGPIPE and end the whole
            // test program; with this flag it only returns an error.
            if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        if (client >= 0) close(client);
    }

    int listener_ = -1, port_ = 0;
    // Atomic because the test's thread writes them and Serve reads them without taking lock_.
    std::atomic<bool> stop_{false}, accepting_{true};
    std::mutex lock_;
    std::map<std::string, std::string> properties_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

// Waits up to five seconds for `done`.
template <class Done>
bool Within(Done done)
{
    // 250 tries 20 ms apart make the five seconds, plus the time `done` itself takes. Callers
    // often poll the link inside `done`, so it must bear being called many times.
    for (int i = 0; i < 250; i++) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Each test gets its own fake server on its own port. The properties are filled in before the link
// starts, so the first sample already finds them all; the tests' expected numbers derive from
// these values.
class FlightGearTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        AircraftReset();
        fake_.Set("/sim/aircraft", "c172p");
        fake_.Set("/sim/time/elapsed-sec", "12.5");
        fake_.Set("/sim/speed-up", "1");
        fake_.Set("/sim/freeze/master", "false");
        fake_.Set("/position/latitude-deg", "21.24");
        fake_.Set("/position/longitude-deg", "-158.0");
        fake_.Set("/position/altitude-ft", "3000");
        fake_.Set("/orientation/heading-deg", "95.5");
        fake_.Set("/environment/magnetic-variation-deg", "9.5");
        fake_.Set("/environment/wind-from-heading-deg", "175");
        fake_.Set("/environment/wind-speed-kt", "4.9");
        fake_.Set("/environment/temperature-degc", "12");
        fake_.Set("/fdm/jsbsim/velocities/vtrue-kts", "112.25");
        fake_.Set("/consumables/fuel/tank[0]/level-lbs", "120");
        fake_.Set("/consumables/fuel/tank[1]/level-lbs", "66.015");
        fake_.Set("/engines/engine[0]/running", "true");
        fake_.Set("/engines/engine[0]/fuel-flow_pph", "75.5");
        fake_.Set("/instrumentation/comm[0]/frequencies/selected-mhz", "118.3");
        fake_.Set("/instrumentation/nav[0]/frequencies/selected-mhz", "112");
        fake_.Set("/instrumentation/nav[1]/frequencies/selected-mhz", "110.5");
        fake_.Set("/instrumentation/adf[0]/frequencies/selected-khz", "200");
        fake_.Set("/instrumentation/transponder/id-code", "1200");
        fake_.Set("/sim/time/gmt", "2027-01-02T22:37:02");
        fake_.Set("/autopilot/KAP140/locks/roll-mode", "2");
        fake_.Set("/autopilot/KAP140/locks/pitch-mode", "2");
        fake_.Set("/autopilot/settings/heading-bug-deg", "90");
        std::string error;
        ASSERT_TRUE(FlownUseFlightGear("127.0.0.1:" + std::to_string(fake_.Port()), &error)) << error;
        ASSERT_TRUE(FlownWaitConnected(5));
    }
    // Runs before fake_ is destroyed, so the link is stopped while its server still exists.
    void TearDown() override { FlownStop(); }

    // Waits for a sample taken after now.
    bool FreshSample()
    {
        // Notes the serial of the sample at hand and then asks for the next one, so a sample taken
        // before the call does not count.
        FlightGearSample sample;
        FlightGearLinkTake(0, &sample);
        long seen = sample.serial;
        return Within([&] { return FlightGearLinkTake(seen + 1, &sample); });
    }
    // The commands the fake has received once the link has sent what is queued.
    std::vector<std::string> Sent()
    {
        // Waits twice, because the first new sample may already have been under way when the
        // command was queued. The results are not checked here: a timeout shows up as missing
        // commands in the caller's comparison.
        FreshSample();
        FreshSample();
        return fake_.Commands();
    }

    FakeFlightGear fake_;
};

TEST_F(FlightGearTest, ASampleBecomesTheAircraftInTheModelsTerms)
{
    FlownPoll(nullptr);
    EXPECT_DOUBLE_EQ(Acft.lat, 21.24);
    EXPECT_DOUBLE_EQ(Acft.lon, -158.0);
    EXPECT_DOUBLE_EQ(Acft.heading, 95.5);
    // The magnetic heading is the true one less the easterly variation: 95.5 - 9.5 = 86.0.
    EXPECT_DOUBLE_EQ(AircraftMagneticHeading(), 86.0);
    EXPECT_DOUBLE_EQ(Acft.trueAirspeed, 112.25);
    EXPECT_DOUBLE_EQ(Acft.windDir, 175);
    EXPECT_NEAR(AircraftOutsideAirTemperature(), 12, 1e-9);
    // The sum of both tanks: 120 + 66.015 = 186.015.
    EXPECT_NEAR(AircraftFuelPounds(), 186.015, 1e-9) << "the pounds FlightGear has";
    EXPECT_EQ(Acft.engineCount, 1);
    EXPECT_DOUBLE_EQ(Acft.engineFlow[0], 75.5);
    // Frequencies are held as BCD without the leading 1 of the hundreds: 118.30 becomes 0x1830 and
    // 110.50 becomes 0x1050. The ADF's 200 and the transponder's 1200 keep all their digits.
    EXPECT_EQ(Acft.com, 0x1830u);
    EXPECT_EQ(Acft.nav1, 0x1200u);
    EXPECT_EQ(Acft.nav2, 0x1050u);
    EXPECT_EQ(Acft.adf, 0x200u);
    EXPECT_EQ(Acft.transponder, 0x1200u);
    int month, day;
    AircraftDate(&month, &day);
    // Packs the date into one number, so a single comparison checks year, month and day.
    EXPECT_EQ(Acft.year * 10000 + month * 100 + day, 20270102);
    EXPECT_EQ(Acft.secondOfDay, 22 * 3600 + 37 * 60 + 2);
    // Roll mode 2 reads as heading hold and pitch mode 2 as altitude hold; with these on, the
    // master is on too.
    EXPECT_TRUE(Acft.apMaster && Acft.apHeadingHold && Acft.apAltitudeHold);
    EXPECT_DOUBLE_EQ(Acft.apHeading, 90);
    EXPECT_DOUBLE_EQ(FlownClock(), 12.5);

    fake_.Set("/position/latitude-deg", "21.3");
    // The comma operator polls first and then compares, so each try takes in the newest sample.
    // The exact comparison works because the text "21.3" parses to the same double as the literal.
    ASSERT_TRUE(Within([] { return FlownPoll(nullptr), Acft.lat == 21.3; })) << "sampled again";
    EXPECT_TRUE(Within([] { return FlightGearLinkRate() >= 5; })) << "at least five samples a second";
}

// The KAP140's buttons toggle: each is pressed in Nasal only when its mode is not on yet. The
// writes need no aircraft of their own.
TEST_F(FlightGearTest, KeyEventsBecomeFlightGearsWritesAndAutopilotCalls)
{
    // Values travel as unsigned 32-bit event parameters, so a negative one arrives wrapped and
    // must be read as signed: -3 degrees becomes 357. Radio values are BCD: 0x2275 gets its
    // leading 1 back and is sent as 122.75. The code 0x0042 keeps its leading zeros.
    struct Row {
        uint32_t id, value;
        const char *sent;
    } rows[] = {
        {KEY_HEADING_BUG_SET, (uint32_t)-3, "set /autopilot/settings/heading-bug-deg 357"},
        {KEY_COM_RADIO_SET, 0x2275, "set /instrumentation/comm[0]/frequencies/selected-mhz 122.75"},
        {KEY_NAV1_RADIO_SET, 0x1390, "set /instrumentation/nav[0]/frequencies/selected-mhz 113.90"},
        {KEY_NAV2_RADIO_SET, 0x0810, "set /instrumentation/nav[1]/frequencies/selected-mhz 108.10"},
        {KEY_ADF_SET, 0x0375, "set /instrumentation/adf[0]/frequencies/selected-khz 375"},
        {KEY_XPNDR_SET, 0x0042, "set /instrumentation/transponder/id-code 0042"},
        {KEY_AUTOCOORD_OFF, 0, "set /controls/flight/auto-coordination false"},
        {KEY_AUTOPILOT_ON, 0,
         "nasal if (getprop(\"/autopilot/KAP140/locks/roll-mode\") == 0 and "
         "getprop(\"/autopilot/KAP140/locks/pitch-mode\") == 0) kap140.apButton();"},
        {KEY_AP_HDG_HOLD_ON, 0,
         "nasal if (getprop(\"/autopilot/KAP140/locks/roll-mode\") != 2) kap140.hdgButton();"},
        {KEY_AP_ALT_HOLD_ON, 0,
         "nasal if (getprop(\"/autopilot/KAP140/locks/pitch-mode\") == 1) kap140.altButton();"},
    };
    FlownPoll(nullptr);
    for (const Row &row : rows) {
        // Cleared for each row, so that exactly one command can be demanded of each event.
        fake_.ClearCommands();
        FlownOnEvent(row.id, row.value);
        std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << row.sent;
        EXPECT_EQ(sent[0], row.sent);
        EXPECT_EQ(Acft.lastEventId, row.id) << "shown as the last event";
    }
    // A sample after the Nasal's bare answer still reads right.
    fake_.Set("/position/altitude-ft", "3100");
    // Were the bare "1" taken as part of the next answer, 3100 would read as 13100 and this wait
    // would time out.
    ASSERT_TRUE(Within([] { return FlownPoll(nullptr), Acft.altitude == 3100; }));

    // An aircraft without a KAP140 gets the generic autopilot's locks.
    fake_.Set("/autopilot/KAP140/locks/roll-mode", "");
    // An empty answer is also what the server gives for a property it lacks, so the emptied roll
    // mode stands for an aircraft without that autopilot. The new sample has to be taken in before
    // the events are given.
    ASSERT_TRUE(FreshSample());
    FlownPoll(nullptr);
    fake_.ClearCommands();
    FlownOnEvent(KEY_AP_HDG_HOLD_ON, 0);
    // Unlike the heading, the altitude is not wrapped into a range: -500 goes out as it is.
    FlownOnEvent(KEY_AP_ALT_VAR_SET_ENGLISH, (uint32_t)-500);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"set /autopilot/locks/heading dg-heading-hold",
                                                "set /autopilot/settings/target-altitude-ft -500"}));
}

TEST_F(FlightGearTest, ThePauseFreezesFlightGearAndTheSpeedUpIsItsOwn)
{
    FlownSetPaused(true);
    // True at once, before a sample could confirm the freeze.
    EXPECT_TRUE(FlownPaused());
    // 64 is above the range for FlightGear and goes out as 32.
    FlownSetSpeedUp(64);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"set /sim/freeze/master true", "set /sim/freeze/clock true",
                                                "set /sim/speed-up 32"}));
    fake_.ClearCommands();
    FlownSetPaused(false);
    FlownSetSpeedUp(8);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"set /sim/freeze/master false", "set /sim/freeze/clock false",
                                                "set /sim/speed-up 8"}));
    // The fake stores what a set writes, so the 8 comes back in a later sample; this checks the
    // way back as well as the command.
    ASSERT_TRUE(Within([] { return FlownPoll(nullptr), FlownSpeedUp() == 8; }));
    // Frozen in FlightGear itself, the panel pauses too.
    fake_.Set("/sim/freeze/master", "true");
    EXPECT_TRUE(Within([] { return FlownPoll(nullptr), FlownPaused(); }));
}

// A lost FlightGear is said once, the aircraft keeps its last state, and the link comes back by
// itself; commands given meanwhile are sent then.
TEST_F(FlightGearTest, ALostConnectionIsSaidKeepsTheStateAndReconnects)
{
    std::string message;
    // Takes in the first sample, so there is a state to keep, and uses up news of the first
    // connection, which would otherwise end the wait below too early.
    FlownPoll(&message);
    fake_.Accept(false);
    ASSERT_TRUE(Within([&] { return FlownPoll(&message); }));
    std::string address = "127.0.0.1:" + std::to_string(fake_.Port());
    // Only the start and the tail are compared, because the reason between them depends on how the
    // socket failed.
    EXPECT_EQ(message.rfind("lost FlightGear at " + address + ": ", 0), 0u) << message;
    EXPECT_NE(message.find("; reconnecting"), std::string::npos) << message;
    bool connected = true;
    FlownConnection(&connected);
    EXPECT_FALSE(connected);
    EXPECT_DOUBLE_EQ(Acft.lat, 21.24) << "the last state kept";

    fake_.ClearCommands();
    FlownOnEvent(KEY_HEADING_BUG_SET, 120);
    fake_.Set("/position/latitude-deg", "21.25");
    fake_.Accept(true);
    // The first message after the loss must be the new connection. A second report of the loss, or
    // one per failed attempt, would end this wait with the wrong text.
    ASSERT_TRUE(Within([&] { return FlownPoll(&message); }));
    EXPECT_EQ(message, "connected to FlightGear at " + address + " (c172p)");
    EXPECT_TRUE(Within([] { return FlownPoll(nullptr), Acft.lat == 21.25; }));
    // Read from the stored properties without a further wait: once a sample from the new
    // connection is in, the command given while it was down must have arrived.
    EXPECT_EQ(fake_.Get("/autopilot/settings/heading-bug-deg"), "120");
}

TEST(FlightGearAddress, BadAddressesAreRefused)
{
    // 0 and 65536 lie just outside the port range. The others have an empty host or port, a letter
    // after the digits, or a bracket that is not closed.
    for (const char *address : {"", "host:", "0", "65536", "127.0.0.1:54x", "[::1:5401", ":5401"}) {
        std::string error;
        EXPECT_FALSE(FlightGearLinkStart(address, &error)) << address;
        EXPECT_EQ(error,
                  "--flightgear takes [HOST:]PORT, the port of FlightGear's --telnet (e.g. 127.0.0.1:5401)")
            << address;
    }
}

// The program's options for FlightGear: what it refuses, with the message first.
TEST(FlightGearProgram, BadOptionsAreClearErrors)
{
    struct Row {
        const char *options;
        int status;
        const char *firstLine;
    } rows[] = {
        {"--flightgear", 2, "panelsim: --flightgear needs a value"},
        {"--flightgear 70000", 2,
         "panelsim: --flightgear takes [HOST:]PORT, the port of FlightGear's --telnet (e.g. 127.0.0.1:5401)"},
        {"--flightgear 5401 --speed 64 --no-library", 2,
         "panelsim: with --flightgear, --speed is FlightGear's speed-up, 1 to 32"},
        {"--flightgear 5401 --speed 8 --script - --no-library", 2,
         "panelsim: --speed is for the terminal panel; a script sets FlightGear's with set speedup"},
        {"--track", 2, "panelsim: --track needs a value"},
    };
    for (const Row &row : rows) {
        // The quotes keep a program path with blanks in one piece. Input comes from /dev/null, so
        // a program that starts after all does not wait for keys, and stderr is joined to stdout
        // because popen reads only the latter.
        std::string command = std::string("'" PANELSIM_PROGRAM "' ") + row.options + " </dev/null 2>&1";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[512] = "";
        if (fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
        // Reads the output to its end. Closing the pipe early could kill the program with SIGPIPE,
        // and the status would no longer be its own exit code.
        while (fgetc(pipe) != EOF) {
        }
        int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), row.status) << row.options;
        std::string first = line;
        if (!first.empty() && first.back() == '\n') first.pop_back();
        EXPECT_EQ(first, row.firstLine) << row.options;
    }
}

TEST(FlightGearScript, AgainstFlightGearSetTakesOnlyTheSpeedUp)
{
    // The switch holds for the whole process, so it is turned off again at the end; otherwise
    // later tests could not set the aircraft by script.
    ScriptAgainstFlightGear(true);
    struct Row {
        const char *line;
        const char *error;  // "" = accepted
    } rows[] = {
        {"set speedup 8", ""},
        {"set speedup 32", ""},
        {"set speedup 33", "set speedup: 33 is out of range (1 to 32)"},
        {"set speedup 0.5", "set speedup: 0.5 is out of range (1 to 32)"},
        {"set lat 21", "set lat: FlightGear flies the aircraft (with --flightgear only set speedup)"},
        {"set xpdr 7700", "set xpdr: FlightGear flies the aircraft (with --flightgear only set speedup)"},
        {"track flight.png", ""},
    };
    for (const Row &row : rows) {
        ScriptCommand command;
        std::string error;
        // The parser gives 1 for a command and -1 for an error. The text is compared in both
        // cases, so an accepted line must also leave it empty.
        EXPECT_EQ(ParseScriptLine(row.line, 1, &command, &error), row.error[0] == '\0' ? 1 : -1) << row.line;
        EXPECT_EQ(error, row.error) << row.line;
    }
    ScriptAgainstFlightGear(false);
}

TEST(FlightGearKeys, TheSpeedKeysStepFlightGearsSpeedUpByPowersOfTwo)
{
    EXPECT_EQ(TerminalKeyCode('\t'), ACTION_PAUSE);
    // 1 and 32 are the stops, and direction 0 goes back to 1. A value between powers of two is
    // first brought to one: 3 counts as 4, so a step up gives 8.
    struct Row {
        double from;
        int direction;
        double to;
    } rows[] = {{1, 1, 2}, {8, 1, 16}, {32, 1, 32}, {1, -1, 1}, {16, -1, 8}, {3, 1, 8}, {20, 0, 1}};
    for (const Row &row : rows) EXPECT_EQ(SpeedUpStep(row.from, row.direction), row.to) << row.from;
}

// A flight of any length keeps a bounded track: when full, every other point goes and points
// are kept half as often; the CSV has a row per point kept.
TEST(Track, ItsPointsAreBoundedAndWrittenAsRows)
{
    AircraftReset();
    TrackReset();
    for (int second = 0; second < TRACK_POINTS_KEPT + 5; second++) TrackRecord();
    const std::vector<TrackPoint> &points = TrackPoints();
    // With N = TRACK_POINTS_KEPT, seconds 0 to N-1 fill the track and halving leaves the N/2 even
    // ones. Of the five that follow, only N, N+2 and N+4 are kept, which gives N/2 + 3 points, two
    // seconds apart, ending at N+4.
    ASSERT_EQ(points.size(), (size_t)TRACK_POINTS_KEPT / 2 + 3);
    EXPECT_EQ(points[1].seconds - points[0].seconds, 2);
    EXPECT_EQ(points.back().seconds, TRACK_POINTS_KEPT + 4);

    std::string path = ::testing::TempDir() + "/track.csv", error;
    ASSERT_TRUE(TrackWrite(path, &error)) << error;
    FILE *in = fopen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char line[256];
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "seconds,lat,lon,to,to_dist,xtk,commanded,bug,heading,coupled,plan_ended\n");
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "0.0,47.449000,-122.309300,,0.000,0.000,0.0,344.0,344.0,0,0\n");
    // Starts at 1 because the first data row has been read above; the header is not counted.
    int rows = 1;
    while (fgets(line, sizeof line, in) != nullptr) rows++;
    fclose(in);
    EXPECT_EQ(rows, (int)points.size());
    EXPECT_FALSE(TrackWrite("/nonexistent/dir/track.csv", &error));
    EXPECT_EQ(error, "cannot write /nonexistent/dir/track.csv: No such file or directory");
    // The picture: the map above the cross-track graph, the track drawn (orange: not coupled).
    path = ::testing::TempDir() + "/track.png";
    ASSERT_TRUE(TrackWrite(path, &error)) << error;
    png_image image;
    // libpng's simplified interface wants the structure zeroed and its version set before reading
    // begins.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    // Must be set before the buffer is sized and the pixels are read: it makes each pixel three
    // bytes, the step of the scan below.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    // Checks both sides at once: 900 wide and 940 high give 900940.
    EXPECT_EQ(image.width * 1000 + image.height, 900u * 1000 + 940u);
    bool orange = false;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        orange |= rgb[i] == 255 && rgb[i + 1] == 160 && rgb[i + 2] == 60;
    EXPECT_TRUE(orange);
    // The device can be opened for writing, so this refusal has to come from a check of the file's
    // kind, not from a failed open.
    EXPECT_FALSE(TrackWrite("/dev/null", &error)) << "only a regular file";
    EXPECT_EQ(error, "cannot write /dev/null: not a regular file");
    // The track is shared by the whole process, so it is emptied for the tests that follow.
    TrackReset();
}

}  // namespace
