// flightgear_link.cpp - the reader thread that talks to FlightGear's telnet property server.
//
// A thread, not a non-blocking exchange on the panel's thread: one round trip costs 33 to 100 ms
// (FlightGear answers between its frames) and a lost or stalled FlightGear can hold a read for
// seconds, while the panel's loop must keep drawing, taking keys and running the library's
// timer. The thread does plain blocking I/O with timeouts and hands over whole samples under a
// mutex, so the panel never sees half a sample and never waits on the network.
//
// One exchange: the queued commands, then a marker ("set" and "get" of
// /sim/panelsim/exchange with a new number each time), then a "get" per property. In data mode
// FlightGear answers each "get" with its value on a line ("" for a property it lacks), a "set"
// with nothing, and a "nasal" block with a bare 0 or 1 before the next answer: the reader skips
// everything up to the line that ends in the marker's number, then reads the values.
#include "panelsim/flightgear_link.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "panelsim/quiet_thread.h"
#include "panelsim/realtime_clock.h"

namespace {

const int ConnectTimeoutMs = 2000;
const int ExchangeTimeoutMs = 5000;  // a FlightGear that takes longer is taken as gone
const int ExchangePeriodMs = 100;    // at most ten exchanges a second
const int RetryPeriodMs = 1000;      // between attempts to connect
const int MarkerLinesLimit = 8;      // lines read while looking for the marker's answer
const size_t QueueLimit = 1000;      // commands kept while FlightGear is away (the oldest go)

// ORDER Prop: the properties of one exchange, in the order of PropPaths.
enum Prop {
    P_SIM_SECONDS,
    P_SPEED_UP,
    P_FROZEN,
    P_AIRCRAFT,
    P_LAT,
    P_LON,
    P_ALTITUDE,
    P_HEADING,
    P_MAGVAR,
    P_WIND_FROM,
    P_WIND_SPEED,
    P_TEMPERATURE,
    P_TAS_JSBSIM,
    P_TAS,
    P_TANK0,
    P_TANK1,
    P_TANK2,
    P_RUNNING0,
    P_RUNNING1,
    P_RUNNING2,
    P_RUNNING3,
    P_FLOW0,
    P_FLOW1,
    P_FLOW2,
    P_FLOW3,
    P_COM,
    P_NAV1,
    P_NAV2,
    P_ADF,
    P_TRANSPONDER,
    P_GMT,
    P_KAP_ROLL_MODE,
    P_KAP_PITCH_MODE,
    P_KAP_TARGET_ALT,
    P_KAP_PRESSURE_RATE,
    P_LOCK_HEADING,
    P_LOCK_ALTITUDE,
    P_HEADING_BUG,
    P_TARGET_ALT,
    P_VERTICAL_SPEED,
    P_AUTO_COORDINATION,
    PROP_COUNT
};

// ORDER Prop
const char *const PropPaths[PROP_COUNT] = {
    "/sim/time/elapsed-sec",
    "/sim/speed-up",
    "/sim/freeze/master",
    "/sim/aircraft",
    "/position/latitude-deg",
    "/position/longitude-deg",
    "/position/altitude-ft",
    "/orientation/heading-deg",
    "/environment/magnetic-variation-deg",
    "/environment/wind-from-heading-deg",
    "/environment/wind-speed-kt",
    "/environment/temperature-degc",
    "/fdm/jsbsim/velocities/vtrue-kts",
    "/velocities/airspeed-kt",
    "/consumables/fuel/tank[0]/level-lbs",
    "/consumables/fuel/tank[1]/level-lbs",
    "/consumables/fuel/tank[2]/level-lbs",
    "/engines/engine[0]/running",
    "/engines/engine[1]/running",
    "/engines/engine[2]/running",
    "/engines/engine[3]/running",
    "/engines/engine[0]/fuel-flow_pph",
    "/engines/engine[1]/fuel-flow_pph",
    "/engines/engine[2]/fuel-flow_pph",
    "/engines/engine[3]/fuel-flow_pph",
    "/instrumentation/comm[0]/frequencies/selected-mhz",
    "/instrumentation/nav[0]/frequencies/selected-mhz",
    "/instrumentation/nav[1]/frequencies/selected-mhz",
    "/instrumentation/adf[0]/frequencies/selected-khz",
    "/instrumentation/transponder/id-code",
    "/sim/time/gmt",
    "/autopilot/KAP140/locks/roll-mode",
    "/autopilot/KAP140/locks/pitch-mode",
    "/autopilot/KAP140/settings/target-alt-ft",
    "/autopilot/KAP140/settings/target-pressure-rate",
    "/autopilot/locks/heading",
    "/autopilot/locks/altitude",
    "/autopilot/settings/heading-bug-deg",
    "/autopilot/settings/target-altitude-ft",
    "/autopilot/settings/vertical-speed-fpm",
    "/controls/flight/auto-coordination",
};

const char MarkerPath[] = "/sim/panelsim/exchange";

// The KAP140's pressure rate per ft/min (+ = down).
const double Kap140PressureRatePerFpm = -1.0 / KAP140_FPM_PER_PRESSURE_RATE;

struct Command {
    std::string path;  // a write; "" for Nasal
    std::string text;  // the value, or the Nasal code
};

// Shared between the panel's thread and the reader, under `lock`.
std::mutex lock;
std::condition_variable wake;
bool stopping;
std::deque<Command> queue;
FlightGearSample newest;
FlightGearLinkStatus status = FG_CONNECTING;
std::string statusText;
std::deque<double> sampleTimes;  // monotonic seconds of the last second's samples

std::thread reader;
std::string host, port, shownAddress;

void SetStatus(FlightGearLinkStatus value, const std::string &text)
{
    std::lock_guard<std::mutex> guard(lock);
    status = value;
    statusText = text;
}

// Sleeps up to `ms`; true when asked to stop.
bool RestOrStop(int ms)
{
    std::unique_lock<std::mutex> guard(lock);
    return wake.wait_for(guard, std::chrono::milliseconds(ms), [] { return stopping; });
}

bool Stopping(void)
{
    std::lock_guard<std::mutex> guard(lock);
    return stopping;
}

// A TCP connection to host:port within ConnectTimeoutMs, or -1 with a reason.
int Connect(std::string *reason)
{
    addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    int code = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (code != 0) {
        *reason = gai_strerror(code);
        return -1;
    }
    int fd = -1;
    *reason = "no address";
    for (addrinfo *at = found; at != nullptr && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (fd < 0) {
            *reason = strerror(errno);
            continue;
        }
        int result = connect(fd, at->ai_addr, at->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS) {
            pollfd waiting = {fd, POLLOUT, 0};
            int error = ETIMEDOUT;
            socklen_t size = sizeof error;
            if (poll(&waiting, 1, ConnectTimeoutMs) == 1) getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            result = error == 0 ? 0 : -1;
            errno = error;
        }
        if (result != 0) {
            *reason = strerror(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

bool SendAll(int fd, const std::string &text, std::string *reason)
{
    size_t sent = 0;
    double deadline = MonotonicSeconds() + ExchangeTimeoutMs / 1000.0;
    while (sent < text.size()) {
        ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count > 0) {
            sent += (size_t)count;
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            *reason = strerror(errno);
            return false;
        }
        int left = (int)((deadline - MonotonicSeconds()) * 1000);
        pollfd waiting = {fd, POLLOUT, 0};
        if (left <= 0 || poll(&waiting, 1, left) <= 0) {
            *reason = "FlightGear takes no more commands";
            return false;
        }
    }
    return true;
}

// Reads lines from a connection, their "\r\n" or "\n" taken off.
struct LineReader {
    int fd;
    std::string buffer;

    bool Next(double deadline, std::string *line, std::string *reason)
    {
        for (;;) {
            size_t end = buffer.find('\n');
            if (end != std::string::npos) {
                *line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (!line->empty() && line->back() == '\r') line->pop_back();
                return true;
            }
            int left = (int)((deadline - MonotonicSeconds()) * 1000);
            pollfd waiting = {fd, POLLIN, 0};
            if (left <= 0 || poll(&waiting, 1, left) <= 0) {
                *reason = "no answer for " + std::to_string(ExchangeTimeoutMs / 1000) + " s";
                return false;
            }
            char chunk[4096];
            ssize_t count = recv(fd, chunk, sizeof chunk, 0);
            if (count == 0) {
                *reason = "FlightGear closed the connection";
                return false;
            }
            if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                *reason = strerror(errno);
                return false;
            }
            if (count > 0) buffer.append(chunk, (size_t)count);
        }
    }
};

double Number(const std::string &text, double otherwise = 0)
{
    char *end = nullptr;
    double value = strtod(text.c_str(), &end);
    return end != text.c_str() ? value : otherwise;
}

bool True(const std::string &text)
{
    return text == "true" || text == "1";
}

// "2027-01-02T22:37:02" into the sample's date and time; unchanged when it does not parse.
void ParseGmt(const std::string &text, FlightGearSample *sample)
{
    int year, month, day, hour, minute, second;
    if (sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6) return;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return;
    sample->year = year;
    sample->month = month;
    sample->day = day;
    sample->secondOfDay = hour * 3600 + minute * 60 + (second > 59 ? 59 : second);
}

void FillSample(const std::vector<std::string> &v, FlightGearSample *s)
{
    s->simSeconds = Number(v[P_SIM_SECONDS]);
    s->speedUp = Number(v[P_SPEED_UP], 1);
    s->frozen = True(v[P_FROZEN]);
    s->aircraft = v[P_AIRCRAFT];
    s->lat = Number(v[P_LAT]);
    s->lon = Number(v[P_LON]);
    s->altitudeFt = Number(v[P_ALTITUDE]);
    s->headingTrue = Number(v[P_HEADING]);
    s->magVar = Number(v[P_MAGVAR]);
    s->windFrom = Number(v[P_WIND_FROM]);
    s->windKt = Number(v[P_WIND_SPEED]);
    s->temperatureC = Number(v[P_TEMPERATURE], 15);
    s->trueAirspeedKt = v[P_TAS_JSBSIM].empty() ? Number(v[P_TAS]) : Number(v[P_TAS_JSBSIM]);
    for (int i = 0; i < FG_TANKS; i++) s->tankLbs[i] = Number(v[P_TANK0 + i]);
    s->engineCount = 1;
    for (int i = 0; i < FG_ENGINES; i++) {
        if (True(v[P_RUNNING0 + i])) s->engineCount = i + 1;
        s->fuelFlowPph[i] = Number(v[P_FLOW0 + i]);
    }
    s->comMhz = Number(v[P_COM]);
    s->nav1Mhz = Number(v[P_NAV1]);
    s->nav2Mhz = Number(v[P_NAV2]);
    s->adfKhz = Number(v[P_ADF]);
    s->transponder = (int)Number(v[P_TRANSPONDER]);
    ParseGmt(v[P_GMT], s);
    // The KAP140's mode properties exist only in an aircraft that carries one.
    s->autopilot = v[P_KAP_ROLL_MODE].empty() ? FG_AUTOPILOT_GENERIC : FG_AUTOPILOT_KAP140;
    if (s->autopilot == FG_AUTOPILOT_KAP140) {
        int roll = (int)Number(v[P_KAP_ROLL_MODE]), pitch = (int)Number(v[P_KAP_PITCH_MODE]);
        s->apMaster = roll != KAP140_OFF || pitch != KAP140_OFF;
        s->apHeadingHold = roll == KAP140_ROLL_HEADING;
        s->apAltitudeHold = pitch == KAP140_PITCH_ALTITUDE;
        s->apAltitudeFt = Number(v[P_KAP_TARGET_ALT]);
        s->apVerticalSpeedFpm = Number(v[P_KAP_PRESSURE_RATE]) / Kap140PressureRatePerFpm;
    } else {
        s->apMaster = !v[P_LOCK_HEADING].empty() || !v[P_LOCK_ALTITUDE].empty();
        s->apHeadingHold = v[P_LOCK_HEADING] == "dg-heading-hold" || v[P_LOCK_HEADING] == "true-heading-hold";
        s->apAltitudeHold = v[P_LOCK_ALTITUDE] == "altitude-hold";
        s->apAltitudeFt = Number(v[P_TARGET_ALT]);
        s->apVerticalSpeedFpm = Number(v[P_VERTICAL_SPEED]);
    }
    s->headingBug = Number(v[P_HEADING_BUG]);
    s->autoCoordination = True(v[P_AUTO_COORDINATION]);
}

// The commands queued so far as telnet lines, the queue emptied.
std::string TakeCommands(void)
{
    std::lock_guard<std::mutex> guard(lock);
    std::string text;
    for (const Command &command : queue) {
        if (command.path.empty())
            text += "nasal\r\n" + command.text + "\r\n##EOF##\r\n";
        else
            text += "set " + command.path + " " + command.text + "\r\n";
    }
    queue.clear();
    return text;
}

// One exchange on a connected socket. False with a reason when the connection is no good.
bool Exchange(LineReader *reader, long marker, std::string *reason)
{
    std::string request = TakeCommands();
    std::string token = std::to_string(marker);
    request += "set " + std::string(MarkerPath) + " " + token + "\r\nget " + MarkerPath + "\r\n";
    for (const char *path : PropPaths) request += std::string("get ") + path + "\r\n";
    if (!SendAll(reader->fd, request, reason)) return false;

    double deadline = MonotonicSeconds() + ExchangeTimeoutMs / 1000.0;
    std::string line;
    for (int lines = 0;; lines++) {
        if (lines == MarkerLinesLimit) {
            *reason = "FlightGear's answers do not follow the telnet data mode";
            return false;
        }
        if (!reader->Next(deadline, &line, reason)) return false;
        if (line.size() >= token.size() && line.compare(line.size() - token.size(), token.size(), token) == 0)
            break;
    }
    std::vector<std::string> values(PROP_COUNT);
    for (std::string &value : values)
        if (!reader->Next(deadline, &value, reason)) return false;

    std::lock_guard<std::mutex> guard(lock);
    long serial = newest.serial + 1;
    FillSample(values, &newest);
    newest.serial = serial;
    double now = MonotonicSeconds();
    sampleTimes.push_back(now);
    while (!sampleTimes.empty() && sampleTimes.front() < now - 1) sampleTimes.pop_front();
    return true;
}

// No connection now: before the first one FlightGear is waited for, after it lost.
void SetAway(bool everConnected, const std::string &reason)
{
    SetStatus(everConnected ? FG_LOST : FG_CONNECTING, std::string(everConnected ? "lost" : "waiting for") +
                                                           " FlightGear at " + shownAddress + ": " + reason +
                                                           (everConnected ? "; reconnecting" : "; retrying"));
}

void Run(void)
{
    long marker = 0;
    bool everConnected = false;
    while (!Stopping()) {
        std::string reason;
        int fd = Connect(&reason);
        if (fd < 0) {
            SetAway(everConnected, reason);
            if (RestOrStop(RetryPeriodMs)) break;
            continue;
        }
        LineReader reader{fd, std::string()};
        bool ok = SendAll(fd, "data\r\n", &reason), connected = false;
        while (ok) {
            double started = MonotonicSeconds();
            ok = Exchange(&reader, ++marker, &reason);
            if (!ok) break;
            if (!connected) {
                std::string aircraft;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    aircraft = newest.aircraft;
                }
                SetStatus(FG_CONNECTED, "connected to FlightGear at " + shownAddress + " (" + aircraft + ")");
                everConnected = connected = true;
            }
            int rest = ExchangePeriodMs - (int)((MonotonicSeconds() - started) * 1000);
            if (RestOrStop(rest > 0 ? rest : 0)) {
                SendAll(fd, TakeCommands(), &reason);  // the last commands (a pause, a speed) still go
                break;
            }
        }
        close(fd);
        if (!ok) {
            SetAway(everConnected, reason);
            if (RestOrStop(RetryPeriodMs)) break;
        }
    }
}

// "PORT", "HOST:PORT" or "[HOST]:PORT" into host and port.
bool ParseAddress(const std::string &address, std::string *error)
{
    size_t colon = address.rfind(':');
    std::string hostPart = colon == std::string::npos ? "127.0.0.1" : address.substr(0, colon);
    std::string portPart = colon == std::string::npos ? address : address.substr(colon + 1);
    if (hostPart.size() >= 2 && hostPart.front() == '[' && hostPart.back() == ']')
        hostPart = hostPart.substr(1, hostPart.size() - 2);
    char *end = nullptr;
    long number = strtol(portPart.c_str(), &end, 10);
    if (portPart.empty() || *end != '\0' || number < 1 || number > 65535 || hostPart.empty() ||
        hostPart.find_first_of("[] \t") != std::string::npos) {
        *error = "--flightgear takes [HOST:]PORT, the port of FlightGear's --telnet (e.g. 127.0.0.1:5401)";
        return false;
    }
    host = hostPart;
    port = std::to_string(number);
    shownAddress = (hostPart.find(':') != std::string::npos ? "[" + hostPart + "]" : hostPart) + ":" + port;
    return true;
}

}  // namespace

bool FlightGearLinkStart(const std::string &address, std::string *error)
{
    if (!ParseAddress(address, error)) return false;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = false;
        queue.clear();
        newest = FlightGearSample{};
        status = FG_CONNECTING;
        statusText = "connecting to FlightGear at " + shownAddress;
    }
    reader = StartQuietThread(Run);
    return true;
}

void FlightGearLinkStop(void)
{
    if (!reader.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    wake.notify_all();
    reader.join();
}

bool FlightGearLinkTake(long serial, FlightGearSample *sample)
{
    std::lock_guard<std::mutex> guard(lock);
    if (newest.serial <= serial) return false;
    *sample = newest;
    return true;
}

FlightGearLinkStatus FlightGearLinkState(std::string *message)
{
    std::lock_guard<std::mutex> guard(lock);
    if (message != nullptr) *message = statusText;
    return status;
}

void FlightGearLinkSet(const std::string &path, const std::string &value)
{
    std::lock_guard<std::mutex> guard(lock);
    for (auto at = queue.rbegin(); at != queue.rend() && !at->path.empty(); ++at) {  // not past Nasal
        if (at->path == path) {
            at->text = value;
            return;
        }
    }
    if (queue.size() == QueueLimit) queue.pop_front();
    queue.push_back(Command{path, value});
}

void FlightGearLinkNasal(const std::string &code)
{
    std::lock_guard<std::mutex> guard(lock);
    if (queue.size() == QueueLimit) queue.pop_front();
    queue.push_back(Command{"", code});
}

double FlightGearLinkRate(void)
{
    std::lock_guard<std::mutex> guard(lock);
    double now = MonotonicSeconds();
    int count = 0;
    for (double at : sampleTimes) count += at >= now - 1;
    return count;
}
