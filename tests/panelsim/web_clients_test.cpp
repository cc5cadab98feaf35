// The web panel's server against clients that are slow, hostile or unusual, in one process
// with the real gauges and library: pipelined requests are each answered; malformed ones get
// an error and the connection closes; slow clients neither starve the others nor outlive their
// deadlines, and a stop closes every connection at once; a watcher that goes frees its slot
// at once; listening beyond loopback asks for the access token. The program itself: a second
// panelsim on a port in use fails, and on every address the token is printed (in a private
// network namespace).
#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "panelsim/nav_library.h"
#include "panelsim/web_access.h"
#include "tests/panelsim/web_fixture.h"

namespace {

const char EventsRequest[] = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// The status codes of the answers in `text`, in order.
std::vector<int> Statuses(const std::string &text)
{
    std::vector<int> statuses;
    for (size_t at = text.find("HTTP/1.1 "); at != std::string::npos; at = text.find("HTTP/1.1 ", at + 1))
        statuses.push_back(atoi(text.c_str() + at + 9));
    return statuses;
}

// Opens `count` event streams, each with its first event come.
std::vector<std::unique_ptr<RawClient>> Watch(int count)
{
    std::vector<std::unique_ptr<RawClient>> watchers;
    for (int n = 0; n < count; n++) {
        watchers.push_back(std::make_unique<RawClient>(WebPort()));
        watchers.back()->Send(EventsRequest);
        EXPECT_NE(watchers.back()->ReadUntil("data: ", 10).find("data: {\"version\":"), std::string::npos)
            << n;
    }
    return watchers;
}

TEST_F(WebServerTest, PipelinedRequestsAreEachAnsweredInOrder)
{
    Start();
    int clicks = LibraryClickCount();
    std::string requests;
    for (int n = 0; n < 5; n++)
        requests +=
            "POST /click/cdu HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\nContent-Length: 11\r\n\r\nx=271&y=359";  // ON/OFF DIM
    requests += "GET /screen HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    requests += "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    RawClient client(WebPort());
    ASSERT_TRUE(client.Send(requests));
    ASSERT_TRUE(client.ClosedWithin(10));
    EXPECT_EQ(Statuses(client.Received()), (std::vector<int>{202, 202, 202, 202, 202, 200, 404}))
        << client.Received();
    EXPECT_NE(client.Received().find("\r\n\r\n01 -1 -1 |"), std::string::npos);  // the screen's own answer
    WebExchange();
    EXPECT_EQ(LibraryClickCount(), clicks + 5);
}

TEST_F(WebServerTest, MalformedRequestsGetAnErrorAndTheConnectionCloses)
{
    Start();
    struct Row {
        std::string request;
        int status;
    } rows[] = {
        {"GARBAGE\r\n\r\n", 400},
        {"GET /screen HTTP/2.0\r\n\r\n", 400},
        {"GET screen HTTP/1.1\r\n\r\n", 400},
        {"GET /screen HTTP/1.1\r\nno colon here\r\n\r\n", 400},
        {"GET /screen HTTP/1.1\r\nX-Long: " + std::string(HTTP_HEAD_LIMIT, 'a') + "\r\n\r\n", 431},
        {"GET /screen HTTP/1.1\r\nX-Long: " + std::string(HTTP_HEAD_LIMIT, 'a'), 431},  // not even ended
        {"POST /key HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"POST /key HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", 413},
        {"POST /key HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nkey", 400},
        {"POST /key HTTP/1.1\r\nContent-Length: -3\r\n\r\n", 400},
        {"GET /screen HTTP/1.0\r\n\r\n", 200},  // answered, then closed: HTTP/1.0 without keep-alive
    };
    for (const Row &row : rows) {
        RawClient client(WebPort());
        ASSERT_TRUE(client.Send(row.request));
        EXPECT_TRUE(client.ClosedWithin(10)) << row.request.substr(0, 40);
        EXPECT_EQ(Statuses(client.Received()), std::vector<int>{row.status}) << row.request.substr(0, 40);
    }
}

TEST_F(WebServerTest, SlowClientsAndEveryWatcherSlotTakenStarveNoOneAndAStopClosesThemAtOnce)
{
    Start();  // the deadlines as panelsim has them: the slow clients below outlast the test
    auto watchers = Watch(WEB_WATCHER_LIMIT);
    // More clients that send half a request and wait than there are connections.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int n = 0; n < HTTP_CONNECTION_LIMIT; n++) {
        slow.push_back(std::make_unique<RawClient>(WebPort()));
        ASSERT_TRUE(slow.back()->Send("GET /screen HTTP/1.1\r\nHo")) << n;
    }
    for (int n = 0; n < 3; n++) {
        EXPECT_NE(Get("/screen"), "(failed)") << n;
        EXPECT_EQ(Post("/key", "key=Shift"), 204) << n;
        EXPECT_EQ(Post("/click/cdu", "x=1&y=1"), 202) << n;
    }
    EXPECT_TRUE(slow.front()->ClosedWithin(5));  // the one that waited longest made room
    EXPECT_EQ(slow.front()->Received(), "");

    double before = MonotonicSeconds();
    WebStop();
    EXPECT_LT(MonotonicSeconds() - before, 2.0);
    for (auto *clients : {&watchers, &slow})
        for (size_t n = 0; n < clients->size(); n++) EXPECT_TRUE((*clients)[n]->ClosedWithin(2)) << n;
}

TEST_F(WebServerTest, ARequestTricklingInGetsA408AtItsDeadlineAndAnIdleConnectionCloses)
{
    WebConfig config;
    config.deadlines.request = 0.3;
    config.deadlines.idle = 0.3;
    Start({382, 420}, config);
    RawClient idle(WebPort());
    RawClient trickle(WebPort());
    ASSERT_TRUE(trickle.Send("GET /screen HTTP/1.1\r\n"));
    double before = MonotonicSeconds();
    // A byte every 50 ms, each well within any timeout between bytes, for at most 10 s.
    while (!trickle.ClosedWithin(0.05) && MonotonicSeconds() - before < 10) trickle.Send("X");
    EXPECT_EQ(trickle.Received().substr(0, 30), "HTTP/1.1 408 Request Timeout\r\n");
    EXPECT_LT(MonotonicSeconds() - before, 10);
    EXPECT_TRUE(idle.ClosedWithin(10));
    EXPECT_EQ(idle.Received(), "");
    EXPECT_NE(Get("/screen"), "(failed)");
}

TEST_F(WebServerTest, AWatcherThatGoesFreesItsSlotAtOnce)
{
    Start();  // heartbeats 15 s apart: the slot is freed by the socket's end, not by a failed write
    auto watchers = Watch(WEB_WATCHER_LIMIT);
    RawClient refused(WebPort());
    refused.Send(EventsRequest);
    EXPECT_EQ(Statuses(refused.ReadUntil("watching\n", 10)), std::vector<int>{503});

    watchers[7]->Close();
    bool admitted = false;
    for (double before = MonotonicSeconds(); !admitted && MonotonicSeconds() - before < 5;) {
        RawClient again(WebPort());
        again.Send(EventsRequest);
        admitted = again.ReadUntil("\r\n\r\n", 5).compare(0, 15, "HTTP/1.1 200 OK") == 0;
        if (!admitted) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(admitted);
}

TEST_F(WebServerTest, WithATokenEveryRequestShowsItInTheUrlOrTheCookieTheFirstVisitSets)
{
    WebConfig config;
    config.tokenForEveryClient = true;  // as a client at another address would be asked
    testing::internal::CaptureStderr();
    Start({382, 420}, config);
    std::string printed = testing::internal::GetCapturedStderr();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(printed, match,
                                 std::regex("panelsim: the CDU is served on http://127\\.0\\.0\\.1:(\\d+)/"
                                            "\\?token=([0-9a-f]{32})\n")))
        << printed;
    ASSERT_EQ(atoi(match[1].str().c_str()), WebPort());
    const std::string token = match[2], cookie = "panelsim_token_" + match[1].str();
    std::string wrong = token;
    wrong[5] = wrong[5] == '0' ? '1' : '0';

    httplib::Result first = Client().Get(("/?token=" + token).c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 303);  // to the page without the token in the address bar
    EXPECT_EQ(first->get_header_value("Location"), "/");
    EXPECT_EQ(first->get_header_value("Set-Cookie"),
              cookie + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
    struct Row {
        const char *method, *path;
        std::string cookies;
        int status;
    } rows[] = {
        {"GET", "/", "", 403},
        {"GET", "/screen", "", 403},
        {"GET", "/events", "", 403},
        {"POST", "/key", "", 403},
        {"GET", "/screen", cookie + "=" + wrong, 403},
        {"GET", "/screen", cookie + "=" + token.substr(0, 31), 403},
        {"GET", "/screen", "panelsim_token_1=" + token, 403},  // another port's
        {"GET", "/screen", "a=b; " + cookie + "=" + token + "; c=d", 200},
        {"GET", "/", cookie + "=" + token, 200},
        {"POST", "/key", cookie + "=" + token, 204},
    };
    for (const Row &row : rows) {
        httplib::Headers headers;
        if (!row.cookies.empty()) headers.emplace("Cookie", row.cookies);
        httplib::Client client = Client();
        client.set_read_timeout(1, 0);  // an event stream sends its first event and stays open
        httplib::Result result = row.method[0] == 'G' ? client.Get(row.path, headers)
                                                      : client.Post(row.path, headers, "key=Shift",
                                                                    "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << row.path << " " << row.cookies;
        EXPECT_EQ(result->status, row.status) << row.path << " " << row.cookies;
        if (row.status == 403) {
            EXPECT_EQ(result->body.find(token), std::string::npos);  // never shown but where printed
        }
    }
    const std::string badQueries[] = {"?token=" + wrong, "?token=" + token + "&token=" + token, "?token="};
    for (const std::string &query : badQueries) {
        httplib::Result result = Client().Get(("/screen" + query).c_str());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << query;
    }
    httplib::Result screen = Client().Get(("/screen?token=" + token).c_str());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->status, 200);
    EXPECT_EQ(Post("/key?token=" + token, "key=Shift"), 204);  // the token is no field of the key
}

TEST(WebAccess, LoopbackAddressesTokensAndCookies)
{
    struct Address {
        const char *text;
        bool loopback;
    } addresses[] = {
        {"127.0.0.1", true},  {"127.45.6.7", true},   {"::1", true}, {"::ffff:127.0.0.1", true},
        {"192.0.2.1", false}, {"0.0.0.0", false},     {"::", false}, {"::ffff:192.0.2.1", false},
        {"128.0.0.1", false}, {"2001:db8::1", false},
    };
    for (const Address &row : addresses) {
        sockaddr_storage address{};
        if (strchr(row.text, ':') != nullptr) {
            address.ss_family = AF_INET6;
            ASSERT_EQ(inet_pton(AF_INET6, row.text, &((sockaddr_in6 *)&address)->sin6_addr), 1);
        } else {
            address.ss_family = AF_INET;
            ASSERT_EQ(inet_pton(AF_INET, row.text, &((sockaddr_in *)&address)->sin_addr), 1);
        }
        EXPECT_EQ(IsLoopback(address), row.loopback) << row.text;
    }
    std::string one, two;
    ASSERT_TRUE(NewAccessToken(&one));
    ASSERT_TRUE(NewAccessToken(&two));
    EXPECT_TRUE(std::regex_match(one, std::regex("[0-9a-f]{32}"))) << one;
    EXPECT_NE(one, two);
    EXPECT_TRUE(SameToken(one, one));
    EXPECT_FALSE(SameToken(two, one));
    EXPECT_FALSE(SameToken(one + "0", one));
    EXPECT_FALSE(SameToken("", ""));  // no token is never the right one
    EXPECT_EQ(CookieValue("a=1; t=2; tt=3", "t"), "2");
    EXPECT_EQ(CookieValue("tt=3;t=4", "t"), "4");
    EXPECT_EQ(CookieValue("at=1; t", "t"), "");
}

// panelsim run as a user runs it, its standard error in a file.
class WebProgramTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/panelsim-web-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Told to end as a user would, so that it removes its simulator directory; killed only
        // if it does not end.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            bool ended = false;
            for (int wait = 0; wait < 100 && !ended; wait++) {
                ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        std::string command = "rm -rf '" + dir_ + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    }

    std::string Options(const std::string &web)
    {
        return web + " --no-terminal --db " SCENARIO_DB " --routes '" + dir_ + "/routes'";
    }
    // Starts panelsim in the background; returns its port once it serves, 0 if it never does.
    int Serve(const std::string &options)
    {
        std::string command = "exec '" PANELSIM_PROGRAM "' " + options + " 2>'" + dir_ + "/err1'";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), (char *)nullptr);
            _exit(127);
        }
        for (int wait = 0; wait < 300; wait++) {
            std::string err = Slurp(dir_ + "/err1");
            size_t at = err.find("served on http://127.0.0.1:");
            if (at != std::string::npos) return atoi(err.c_str() + at + 27);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    // Runs a shell command; returns its exit status.
    int Run(const std::string &command)
    {
        int status = system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Slurp(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir_;
    pid_t pid_ = -1;
};

TEST_F(WebProgramTest, ASecondPanelsimOnAPortInUseFailsWithStatusTwo)
{
    int port = Serve(Options("--web 0"));
    ASSERT_GT(port, 0) << Slurp(dir_ + "/err1");
    std::string second =
        "'" PANELSIM_PROGRAM "' " + Options("--web " + std::to_string(port)) + " 2>'" + dir_ + "/err2'";
    EXPECT_EQ(Run(second), 2);
    EXPECT_EQ(Slurp(dir_ + "/err2"), "panelsim: port " + std::to_string(port) + " is in use\n");
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    httplib::Result still = client.Get("/view");  // the first one serves on
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200);
    kill(pid_, SIGTERM);
    int status;
    ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// What the library wrote to standard error while the panel started (the database's warnings,
// naming the folder the user gave) reaches the page in the view, and goes on to standard error
// at once, which no terminal panel covers here.
TEST_F(WebProgramTest, TheLibrarysWarningsAreInTheView)
{
    const std::string db = dir_ + "/navdb";
    ASSERT_EQ(
        Run("cp -r " SCENARIO_DB " '" + db + "' && echo 'BADROW,north,east,US-WA' >> '" + db + "/fixes.csv'"),
        0);
    int port = Serve("--web 0 --no-terminal --db '" + db + "' --routes '" + dir_ + "/routes'");
    ASSERT_GT(port, 0) << Slurp(dir_ + "/err1");
    const std::string warning = "ZELK: " + db + ": 1 bad rows skipped (fixes.csv 1)";
    const std::string served =
        "panelsim: the CDU is served on http://127.0.0.1:" + std::to_string(port) + "/";
    EXPECT_EQ(Slurp(dir_ + "/err1"), warning + "\n" + served + "\n");
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    const std::string expected =
        "\"messages\":{\"count\":1,\"newest\":[\"" + warning + "\"]}}";  // the library's alone
    std::string view;
    for (int wait = 0; wait < 100 && view.find(expected) == std::string::npos; wait++) {
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        httplib::Result got = client.Get("/view");
        ASSERT_TRUE(got);
        view = got->body;
    }
    EXPECT_NE(view.find(expected), std::string::npos) << view;
}

// Listening on every address runs only in a network namespace of its own (loopback alone):
// the address printed has the token, and a client on loopback needs none.
TEST_F(WebProgramTest, OnEveryAddressTheTokenIsPrintedAndLoopbackNeedsNone)
{
    if (Run("unshare --net true 2>/dev/null") != 0) GTEST_SKIP() << "no network namespace can be made here";
    std::string script =
        "ip link set lo up || exit 9\n"
        "\"$1\" " +
        Options("--web 0 --listen 0.0.0.0") + " 2>'" + dir_ +
        "/err1' & pid=$!\n"
        "for i in $(seq 300); do grep -q 'served on' '" +
        dir_ +
        "/err1' && break; sleep 0.05; done\n"
        "port=$(sed -n 's|.*http://0\\.0\\.0\\.0:\\([0-9]*\\)/.*|\\1|p' '" +
        dir_ +
        "/err1')\n"
        "exec 3<>/dev/tcp/127.0.0.1/$port && printf 'GET /screen HTTP/1.0\\r\\n\\r\\n' >&3 &&\n"
        "  head -n 1 <&3 >'" +
        dir_ +
        "/status'\n"
        "kill $pid; wait $pid\n";
    std::ofstream(dir_ + "/script") << script;
    EXPECT_EQ(Run("unshare --net bash '" + dir_ + "/script' '" PANELSIM_PROGRAM "'"), 0);
    std::string printed = Slurp(dir_ + "/err1");
    EXPECT_TRUE(
        std::regex_match(printed, std::regex("panelsim: the CDU is served on http://0\\.0\\.0\\.0:\\d+/"
                                             "\\?token=[0-9a-f]{32}\n")))
        << printed;
    EXPECT_EQ(Slurp(dir_ + "/status"), "HTTP/1.1 200 OK\r\n");
}

}  // namespace
