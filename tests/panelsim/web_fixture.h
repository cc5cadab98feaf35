// web_fixture.h - the web panel's tests' fixture: the real panel served on a free loopback
// port, an HTTP client for ordinary requests, and a raw socket for what no HTTP library sends
// (a trickled or pipelined request, a malformed one, a client that goes without a word).
#ifndef TESTS_PANELSIM_WEB_FIXTURE_H
#define TESTS_PANELSIM_WEB_FIXTURE_H

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "panelsim/panel.h"
#include "panelsim/realtime_clock.h"
#include "panelsim/web_server.h"

class WebServerTest : public ::testing::Test {
  protected:
    void Start(panelhost::PanelSize size = {382, 420}, const WebConfig &web = WebConfig{})
    {
        PanelConfig config;
        config.moduleDir = PANELSIM_MODULE_DIR;
        config.dbDir = SCENARIO_DB;
        config.size = size;
        std::string error;
        ASSERT_TRUE(PanelStart(config, &error)) << error;
        ASSERT_EQ(WebStart(web, &error), WEB_STARTED) << error;
        ASSERT_GT(WebPort(), 0);
    }
    void TearDown() override
    {
        WebStop();
        PanelStop();
    }

    httplib::Client Client()
    {
        httplib::Client client("127.0.0.1", WebPort());
        client.set_read_timeout(10, 0);
        return client;
    }
    int Post(const std::string &path, const std::string &body)
    {
        httplib::Result result = Client().Post(path.c_str(), body, "application/x-www-form-urlencoded");
        return result ? result->status : -1;
    }
    std::string Get(const std::string &path)
    {
        httplib::Result result = Client().Get(path.c_str());
        return result && result->status == 200 ? result->body : "(failed)";
    }
};

// A TCP connection to 127.0.0.1:port that sends and reads bytes as they are given.
class RawClient {
  public:
    explicit RawClient(int port)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons((uint16_t)port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && connect(fd_, (sockaddr *)&address, sizeof address) != 0) Close();
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool Connected() const { return fd_ >= 0; }
    bool Send(const std::string &data)
    {
        return fd_ >= 0 && send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == (ssize_t)data.size();
    }
    void Close()
    {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    // Reads until what came holds `text`, the server closes, or `seconds` pass; returns all
    // that came so far.
    const std::string &ReadUntil(const std::string &text, double seconds)
    {
        double end = MonotonicSeconds() + seconds;
        while (!closed_ && received_.find(text) == std::string::npos && MonotonicSeconds() < end)
            ReadSome(end);
        return received_;
    }
    // Whether the server closes the connection within `seconds` (what it sends first is kept).
    bool ClosedWithin(double seconds)
    {
        double end = MonotonicSeconds() + seconds;
        while (!closed_ && MonotonicSeconds() < end) ReadSome(end);
        return closed_;
    }
    const std::string &Received() const { return received_; }

  private:
    void ReadSome(double end)
    {
        pollfd poll_fd{fd_, POLLIN, 0};
        int wait = (int)((end - MonotonicSeconds()) * 1000) + 1;
        if (fd_ < 0 || poll(&poll_fd, 1, wait) <= 0) return;
        char data[65536];
        ssize_t got = recv(fd_, data, sizeof data, 0);
        if (got > 0)
            received_.append(data, (size_t)got);
        else
            closed_ = true;  // an end or a reset
    }

    int fd_ = -1;
    bool closed_ = false;
    std::string received_;
};

#endif
