// The web panel's server in one process with the real gauges and library: bad requests are
// refused and change nothing; a click waits in the queue until the simulator thread does it,
// and every watching browser then gets the new view as an event; the page, the face at its
// installed size and the switch as it shows now are served; browser keys map as the
// terminal panel's keys do. Slow, hostile and pipelining clients, the deadlines, the stop, the
// watchers' slots, the access token and the port are in web_clients_test.cpp.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "panelsim/keyboard.h"
#include "panelsim/nav_library.h"
#include "panelsim/panel.h"
#include "panelsim/web_keys.h"
#include "panelsim/web_server.h"
#include "tests/panelsim/web_fixture.h"

namespace {

// Reads the event stream until an event holds `text` (or the stream ends); returns what came.
// Counts itself in `watching` when the first event has come.
std::string WatchFor(int port, const std::string &text, std::atomic<int> *watching)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    std::string received;
    client.Get("/events", [&](const char *data, size_t length) {
        if (received.empty()) ++*watching;
        received.append(data, length);
        return received.find(text) == std::string::npos;
    });
    return received;
}

TEST_F(WebServerTest, BadRequestsGetAnErrorAndChangeNothing)
{
    Start();
    std::string screen = Get("/screen");
    int clicks = LibraryClickCount();
    struct Row {
        const char *path, *body;
        int status;
    } rows[] = {
        {"/nothing", "x=1&y=1", 404},
        {"/click/cdu", "", 400},
        {"/click/cdu", "x=12", 400},
        {"/click/cdu", "x=a&y=1", 400},
        {"/click/cdu", "x=-1&y=5", 400},
        {"/click/cdu", "x=1.5&y=5", 400},
        {"/click/cdu", "x=270&y=358&z=1", 400},
        {"/click/cdu", "x=270&x=271&y=358", 400},
        {"/click/cdu", "x=100000&y=358", 400},
        {"/click/cdu", "x=382&y=358", 400},  // one past the face
        {"/click/cdu", "x=270&y=420", 400},
        {"/click/switch", "x=47&y=1", 400},
        {"/key", "", 400},
        {"/key", "key=", 400},
        {"/key", "key=a&ctrl=2", 400},
        {"/key", "key=a&ctrl=1&ctrl=0", 400},
        {"/key", "key=Shift", 204},     // a keyboard key the CDU does not use
        {"/key", "key=c&ctrl=1", 204},  // Ctrl-C quits the terminal panel, never from a browser
        {"/key", "key=%3E", 204},       // nor do its speed keys work from one: > < . , and space
        {"/key", "key=%2C", 204},
        {"/key", "key=+", 204},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Post(row.path, row.body), row.status) << row.path << " " << row.body;
    EXPECT_EQ(Post("/key", "key=a&pad=" + std::string(WEB_BODY_LIMIT, 'x')), 413);
    // Another site's page, or a name that is no address of this machine: refused.
    const std::string here = "127.0.0.1:" + std::to_string(WebPort());
    struct Sender {
        const char *method, *path;
        httplib::Headers headers;
        int status;
    } senders[] = {
        {"POST", "/key", {{"Origin", "http://elsewhere.example"}}, 403},
        {"POST", "/key", {{"Origin", "null"}}, 403},
        {"POST", "/key", {{"Sec-Fetch-Site", "cross-site"}}, 403},
        {"POST", "/key", {{"Host", "elsewhere.example:" + std::to_string(WebPort())}}, 403},
        {"GET", "/screen", {{"Host", "elsewhere.example"}}, 403},
        // The event stream, which holds one of the watchers' slots, by the same rules.
        {"GET", "/events", {{"Origin", "http://127.0.0.1:1"}}, 403},
        {"GET", "/events", {{"Sec-Fetch-Site", "same-site"}}, 403},  // another port of this machine
        {"POST",
         "/key",
         {{"Origin", "http://" + here}, {"Sec-Fetch-Site", "same-origin"}},
         204},  // the page's own
    };
    for (const Sender &sender : senders) {
        httplib::Client client = Client();
        httplib::Result result =
            sender.method[0] == 'G'
                ? client.Get(sender.path, sender.headers)
                : client.Post(sender.path, sender.headers, "key=Shift", "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, sender.status)
            << sender.method << " " << sender.path << " " << sender.headers.begin()->second;
    }
    httplib::Result get = Client().Get("/click/cdu");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);

    WebExchange();
    EXPECT_EQ(LibraryClickCount(), clicks);
    EXPECT_EQ(Get("/screen"), screen);
    EXPECT_NE(Get("/view").find("\"version\":1,"), std::string::npos);  // nothing published since
}

TEST_F(WebServerTest, AClickWaitsForTheSimulatorThreadAndEveryWatcherSeesWhatItDid)
{
    Start();
    std::string first, second;
    std::atomic<int> watching{0};
    std::thread one([&] { first = WatchFor(WebPort(), "SELF TEST OK", &watching); });
    std::thread two([&] { second = WatchFor(WebPort(), "SELF TEST OK", &watching); });
    for (int wait = 0; wait < 1000 && watching < 2; wait++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(watching, 2);
    int clicks = LibraryClickCount();
    EXPECT_EQ(Post("/click/cdu", "x=271&y=359"), 202);  // the centre of ON/OFF DIM
    EXPECT_EQ(LibraryClickCount(), clicks);             // queued, not done by the HTTP thread
    WebExchange();
    EXPECT_EQ(LibraryClickCount(), clicks + 1);
    PanelTick();  // the credit page draws on the unit's first second
    WebExchange();
    one.join();
    two.join();
    for (const std::string &events : {first, second}) {
        // The view at connection, then the credit page.
        ASSERT_EQ(events.find("data: {\"version\":1,"), 0u) << events;
        EXPECT_NE(events.find("data: {\"version\":2,"), std::string::npos) << events;
    }
    EXPECT_NE(Get("/screen").find("10 -1 -1 |      SELF TEST OK       |\n"), std::string::npos);
}

TEST_F(WebServerTest, InputsQueueInOrderUpToTheLimit)
{
    Start();
    // ON/OFF DIM by its key, then a full queue of clicks on the frame that hit no key.
    ASSERT_EQ(Post("/key", "key=%3D"), 202);
    for (int i = 1; i < WEB_INPUT_LIMIT; i++) ASSERT_EQ(Post("/click/cdu", "x=1&y=1"), 202) << i;
    EXPECT_EQ(Post("/click/cdu", "x=1&y=1"), 503);
    WebExchange();
    ASSERT_NE(LibraryNavData(), nullptr);
    EXPECT_EQ(LibraryNavData()->PowerOn, 1);
    EXPECT_EQ(Post("/click/cdu", "x=1&y=1"), 202);  // room again
}

TEST_F(WebServerTest, ThePageTheFaceAtItsInstalledSizeAndTheSwitchAsItShowsAreServed)
{
    Start(panelhost::PanelSize{191, 210});
    EXPECT_NE(Get("/").find("new EventSource(\"/events\")"), std::string::npos);
    std::string face = Get("/face.png");
    ASSERT_GT(face.size(), 24u);
    EXPECT_EQ(face.substr(1, 3), "PNG");
    auto be32 = [](const std::string &bytes, size_t at) {
        return (uint8_t)bytes[at] << 24 | (uint8_t)bytes[at + 1] << 16 | (uint8_t)bytes[at + 2] << 8 |
               (uint8_t)bytes[at + 3];
    };
    EXPECT_EQ(be32(face, 16), 191);  // the header's width and height
    EXPECT_EQ(be32(face, 20), 210);
    // Line 1's text box scaled with the face: 57, 32, 260 x 15 at half size.
    std::string view = Get("/view");
    EXPECT_NE(view.find("\"lines\":[{\"x\":28,\"y\":16,\"width\":130,\"height\":7,"), std::string::npos)
        << view;
    EXPECT_NE(view.find("\"image\":\"/switch.png?v=1\""), std::string::npos) << view;

    std::string up = Get("/switch.png");
    ASSERT_EQ(Post("/click/switch", "x=20&y=30"), 202);
    WebExchange();
    EXPECT_NE(Get("/switch.png"), up);
    EXPECT_NE(Get("/view").find("\"image\":\"/switch.png?v=2\""), std::string::npos);
}

TEST(WebKeys, BrowserKeysPressWhatTheTerminalPanelsKeysPress)
{
    struct Row {
        const char *key;
        bool ctrl;
        const char *cduKey;  // null: nothing
    } rows[] = {
        {"a", false, "A"},
        {"Z", false, "Z"},
        {"7", false, "7"},
        {"Enter", false, "ENTER"},
        {"Backspace", false, "BACK"},
        {"-", false, "PM"},
        {"=", false, "ONOFF"},
        {"\\", false, "MSG"},
        {"F1", false, "L1"},
        {"F10", false, "R5"},
        {"!", false, "L1"},
        {")", false, "R5"},
        {"d", true, "DATA"},
        {"R", true, "FPL"},
        {"PageUp", false, "PREV"},
        {"PageDown", false, "NEXT"},
        {"F11", false, nullptr},
        {"F1x", false, nullptr},
        {"F0", false, nullptr},
        {"1", true, nullptr},
        {"c", true, nullptr},
        {"Shift", false, nullptr},
        {"Enter", true, nullptr},
        {"<", false, nullptr},  // the terminal panel's speed keys
        {">", false, nullptr},
        {",", false, nullptr},
        {".", false, nullptr},
        {" ", false, nullptr},
        {"\xC3\xA9", false, nullptr},
    };
    for (const Row &row : rows)
        EXPECT_EQ(WebKeyAction(row.key, row.ctrl), row.cduKey ? PanelKeyCode(row.cduKey) : -1)
            << row.key << (row.ctrl ? " with Ctrl" : "");
    EXPECT_EQ(WebKeyAction("/", false), ACTION_SWITCH);
}

}  // namespace
