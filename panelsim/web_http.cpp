// web_http.cpp - the web panel's HTTP server: the poll() loop, the connections with their
// buffers and deadlines, the request parser, the answers and the event streams.
#include "panelsim/web_http.h"

#include <errno.h>
#include <math.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "panelsim/quiet_thread.h"
#include "panelsim/realtime_clock.h"

namespace {

enum {
    READ_CHUNK = 16384,
    IN_LIMIT = HTTP_HEAD_LIMIT + HTTP_BODY_LIMIT + 1024,  // requests read ahead; the rest waits in the socket
    OUT_PAUSE = 65536,                                    // answers not yet taken: read no more requests
    STREAM_BACKLOG = 1 << 20,                             // events not yet taken: the stream is closed
};

const double LingerSeconds = 1;         // a closing connection's unread input is drained this long, so
                                        // that its last answer is not lost to a reset
const double AcceptPauseSeconds = 0.1;  // out of file descriptors: the next try to accept

struct Connection {
    int fd = -1;
    sockaddr_storage peer;
    std::string in;           // received, not yet a whole request
    std::string out;          // queued, not yet sent
    double since = 0;         // when the request in `in` began, or the connection went idle
    double outSince = 0;      // when `out` last went from empty to not
    bool peerClosed = false;  // the client has sent all it will
    bool closing = false;     // no more requests: close once `out` is sent
    bool lingering = false;   // `out` sent and our side shut: reading what is left until the client closes
    double lingerUntil = 0;
    bool stream = false;       // an event stream
    uint64_t streamEvent = 0;  // the last event queued on it
    double streamLast = 0;     // when it was last sent anything
    bool dead = false;
};

// The server thread's own.
std::vector<std::unique_ptr<Connection>> connections;
int streams;
double acceptPausedUntil;

// Set before the thread starts; read-only while it runs.
std::thread server;
int listenFd = -1, wakeFd = -1;
HttpDeadlines deadlines;
HttpAnswer answer;
int boundPort;
sockaddr_storage boundAddress;
std::atomic<bool> stopping;

// The event published last, under `eventLock`.
std::mutex eventLock;
std::shared_ptr<const std::string> event;
uint64_t eventNumber;

void Wake(void)
{
    uint64_t one = 1;
    ssize_t written = wakeFd >= 0 ? write(wakeFd, &one, sizeof one) : 0;
    (void)written;  // a full counter wakes the loop as well
}

const char *Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

// ---- requests -------------------------------------------------------------------------------

enum ParseResult { PARSE_MORE, PARSE_DONE, PARSE_BAD };

// Where the head that begins at `start` ends (just past its empty line), or npos.
size_t HeadEnd(const std::string &in, size_t start)
{
    for (size_t at = in.find('\n', start); at != std::string::npos; at = in.find('\n', at + 1)) {
        size_t next = at + 1;
        if (next < in.size() && in[next] == '\n') return next + 1;
        if (next + 1 < in.size() && in[next] == '\r' && in[next + 1] == '\n') return next + 2;
    }
    return std::string::npos;
}

bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Whether `list` (a header's comma-separated words) holds `word`, in any case.
bool HasWord(const std::string &list, const char *word)
{
    size_t length = strlen(word);
    for (size_t at = 0; at <= list.size();) {
        size_t comma = std::min(list.find(',', at), list.size());
        size_t first = list.find_first_not_of(" \t", at), last = list.find_last_not_of(" \t", comma - 1);
        if (first < comma && last != std::string::npos && last >= first && last - first + 1 == length &&
            strncasecmp(list.c_str() + first, word, length) == 0)
            return true;
        at = comma + 1;
    }
    return false;
}

// Takes the first whole request off `in`. PARSE_BAD sets the answer's status and text; the
// connection then closes, as what follows cannot be trusted to start a request.
ParseResult Parse(const std::string &in, HttpRequest *request, bool *keepAlive, size_t *used, int *status,
                  const char **text)
{
    size_t start = in.find_first_not_of("\r\n");  // empty lines may stand before a request
    if (start == std::string::npos) return PARSE_MORE;
    size_t end = HeadEnd(in, start);
    if (end == std::string::npos ? in.size() - start > HTTP_HEAD_LIMIT : end - start > HTTP_HEAD_LIMIT) {
        *status = 431;
        *text = "the request's head is too large";
        return PARSE_BAD;
    }
    if (end == std::string::npos) return PARSE_MORE;
    *status = 400;
    *text = "bad request";
    std::vector<std::string> lines;
    for (size_t at = start; at < end;) {
        size_t newline = in.find('\n', at);
        size_t stop = newline > at && in[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back(in.substr(at, stop - at));
        at = newline + 1;
    }
    lines.pop_back();  // the empty line
    // METHOD SP /target SP HTTP/1.x
    const std::string &first = lines[0];
    size_t space = first.find(' '), space2 = first.find(' ', space + 1);
    if (space == std::string::npos || space == 0 || space2 == std::string::npos ||
        first.find(' ', space2 + 1) != std::string::npos)
        return PARSE_BAD;
    request->method = first.substr(0, space);
    std::string target = first.substr(space + 1, space2 - space - 1), version = first.substr(space2 + 1);
    for (char c : request->method)
        if (!IsTokenChar(c)) return PARSE_BAD;
    if (target.empty() || target[0] != '/' || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return PARSE_BAD;
    for (char c : target)
        if ((unsigned char)c <= 0x20 || c == 0x7F) return PARSE_BAD;
    size_t question = target.find('?');
    request->path = target.substr(0, question);
    request->query = question == std::string::npos ? "" : target.substr(question + 1);
    // Name: value
    request->headers.clear();
    for (size_t n = 1; n < lines.size(); n++) {
        const std::string &line = lines[n];
        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) return PARSE_BAD;  // also a folded line
        std::string name = line.substr(0, colon);
        for (char &c : name) {
            if (!IsTokenChar(c)) return PARSE_BAD;
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        }
        size_t valueStart = line.find_first_not_of(" \t", colon + 1);
        size_t valueEnd = line.find_last_not_of(" \t");
        request->headers.emplace_back(name, valueStart == std::string::npos || valueEnd < valueStart
                                                ? ""
                                                : line.substr(valueStart, valueEnd - valueStart + 1));
    }
    if (request->HasHeader("transfer-encoding")) {
        *status = 501;
        *text = "a request body needs a Content-Length";
        return PARSE_BAD;
    }
    size_t length = 0;
    bool lengthGiven = false;
    for (const auto &header : request->headers) {
        if (header.first != "content-length") continue;
        if (header.second.empty() || header.second.size() > 9 ||
            header.second.find_first_not_of("0123456789") != std::string::npos)
            return PARSE_BAD;
        size_t value = (size_t)atol(header.second.c_str());
        if (lengthGiven && value != length) return PARSE_BAD;
        length = value;
        lengthGiven = true;
    }
    if (length > HTTP_BODY_LIMIT) {
        *status = 413;
        *text = "the request is too large";
        return PARSE_BAD;
    }
    if (in.size() - end < length) return PARSE_MORE;
    request->body = in.substr(end, length);
    std::string connection = request->Header("connection");
    *keepAlive = version == "HTTP/1.1" ? !HasWord(connection, "close") : HasWord(connection, "keep-alive");
    *used = end + length;
    return PARSE_DONE;
}

// ---- answers --------------------------------------------------------------------------------

void Queue(Connection *c, const std::string &data, double now)
{
    if (c->out.empty()) c->outSince = now;
    c->out += data;
}

std::string Head(int status, const std::string &contentType,
                 const std::vector<std::pair<std::string, std::string>> &headers)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
    for (const auto &header : headers) head += header.first + ": " + header.second + "\r\n";
    return head;
}

// Queues an answer; `close` ends the connection after it.
void QueueAnswer(Connection *c, const HttpResponse &response, bool withBody, bool close, double now)
{
    std::string text = Head(response.status, response.contentType, response.headers);
    bool hasBody = response.status != 204;
    if (hasBody) text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (close) text += "Connection: close\r\n";
    text += "\r\n";
    if (hasBody && withBody) text += response.body;
    Queue(c, text, now);
    if (close) c->closing = true;
}

void QueueError(Connection *c, int status, const char *text, double now)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = std::string(text) + "\n";
    QueueAnswer(c, response, true, true, now);
}

// Queues the last event on a stream that has not had it.
void FeedStream(Connection *c, double now)
{
    std::shared_ptr<const std::string> data;
    uint64_t number;
    {
        std::lock_guard<std::mutex> guard(eventLock);
        data = event;
        number = eventNumber;
    }
    if (data == nullptr || number == c->streamEvent) return;
    c->streamEvent = number;
    Queue(c, *data, now);
    if (c->out.size() > STREAM_BACKLOG) c->dead = true;  // a client that takes nothing
}

void Respond(Connection *c, const HttpRequest &request, bool keepAlive, double now)
{
    HttpResponse response;
    answer(request, &response);
    bool head = request.method == "HEAD";
    if (response.stream && response.status == 200 && !head) {
        Queue(c, Head(200, "text/event-stream", response.headers) + "Connection: close\r\n\r\n", now);
        c->stream = true;
        c->closing = true;  // nothing it sends from now on is read as a request
        c->in.clear();
        c->streamLast = now;
        streams++;
        FeedStream(c, now);
        return;
    }
    QueueAnswer(c, response, !head, !keepAlive || response.stream, now);
}

// Answers the whole requests received, in order, while the client takes the answers.
void Process(Connection *c, double now)
{
    while (!c->closing && c->out.size() < OUT_PAUSE) {
        HttpRequest request;
        bool keepAlive = false;
        size_t used = 0;
        int status = 0;
        const char *text = "";
        ParseResult result = Parse(c->in, &request, &keepAlive, &used, &status, &text);
        if (result == PARSE_MORE) break;
        if (result == PARSE_BAD) {
            c->in.clear();
            QueueError(c, status, text, now);
            break;
        }
        c->in.erase(0, used);
        request.peer = c->peer;
        Respond(c, request, keepAlive, now);
        c->since = now;
    }
    if (c->peerClosed && !c->stream) {  // what is left is no whole request
        c->closing = true;
        if (c->out.empty()) c->dead = true;
    }
}

// ---- the connections ------------------------------------------------------------------------

// Whether a request has begun to arrive (empty lines before one do not count: the connection
// is idle until then, and its idle deadline is not put off by them).
bool RequestBegun(const Connection &c)
{
    return c.in.find_first_not_of("\r\n") != std::string::npos;
}

void Receive(Connection *c, double now)
{
    char data[READ_CHUNK];
    ssize_t got = recv(c->fd, data, sizeof data, 0);
    if (got > 0) {
        if (c->stream || c->lingering || c->peerClosed) return;  // no more requests are read
        bool begun = RequestBegun(*c);
        c->in.append(data, (size_t)got);
        if (!begun && RequestBegun(*c)) c->since = now;  // the request's deadline counts from here
    } else if (got == 0) {
        // A stream's client has gone: its slot is free at once.
        if (c->stream || c->lingering || (c->in.empty() && c->out.empty())) c->dead = true;
        c->peerClosed = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        c->dead = true;
    }
}

void Send(Connection *c, double now)
{
    while (!c->out.empty()) {
        ssize_t sent = send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c->dead = true;
            return;
        }
        c->out.erase(0, (size_t)sent);
        if (c->stream) c->streamLast = now;
    }
    if (c->closing && !c->stream && !c->lingering) {
        if (c->peerClosed) {
            c->dead = true;
        } else {
            shutdown(c->fd, SHUT_WR);
            c->lingering = true;
            c->lingerUntil = now + LingerSeconds;
        }
    }
}

// When the connection next needs a look if nothing arrives.
double NextLook(const Connection &c)
{
    if (c.dead) return 0;
    if (c.lingering) return c.lingerUntil;
    if (!c.out.empty()) return c.outSince + deadlines.send;
    if (c.stream) return c.streamLast + deadlines.heartbeat;
    return c.since + (RequestBegun(c) ? deadlines.request : deadlines.idle);
}

void Expire(Connection *c, double now)
{
    if (c->dead) return;
    if ((c->lingering && now >= c->lingerUntil) || (!c->out.empty() && now >= c->outSince + deadlines.send)) {
        c->dead = true;
    } else if (c->stream) {
        if (c->out.empty() && now >= c->streamLast + deadlines.heartbeat) Queue(c, ": still here\n\n", now);
    } else if (!c->closing && c->out.empty()) {
        if (RequestBegun(*c) && now >= c->since + deadlines.request) {
            c->in.clear();
            QueueError(c, 408, "the request took too long to arrive", now);
        } else if (!RequestBegun(*c) && now >= c->since + deadlines.idle) {
            c->dead = true;
        }
    }
    if (!c->dead && !c->out.empty()) Send(c, now);
}

void Close(Connection *c)
{
    close(c->fd);
    if (c->stream) streams--;
}

void RemoveDead(void)
{
    auto alive = std::partition(connections.begin(), connections.end(),
                                [](const std::unique_ptr<Connection> &c) { return !c->dead; });
    for (auto it = alive; it != connections.end(); ++it) Close(it->get());
    connections.erase(alive, connections.end());
}

// Makes room for a new connection: closes the one, not a stream, that has waited longest for
// its request (a slow or idle client), so that many of those cannot lock the others out.
bool MakeRoom(void)
{
    Connection *oldest = nullptr;
    for (const auto &c : connections)
        if (!c->stream && (oldest == nullptr || c->since < oldest->since)) oldest = c.get();
    if (oldest == nullptr) return false;
    oldest->dead = true;
    RemoveDead();
    return true;
}

void Accept(double now)
{
    for (;;) {
        auto c = std::make_unique<Connection>();
        socklen_t length = sizeof c->peer;
        c->fd = accept4(listenFd, (sockaddr *)&c->peer, &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c->fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE) acceptPausedUntil = now + AcceptPauseSeconds;
            return;  // EAGAIN: none is waiting
        }
        if ((int)connections.size() >= HTTP_CONNECTION_LIMIT && !MakeRoom()) {
            close(c->fd);
            continue;
        }
        int one = 1;
        setsockopt(c->fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // answers are written whole
        c->since = now;
        connections.push_back(std::move(c));
    }
}

void Serve(void)
{
    std::vector<pollfd> polls;
    while (!stopping) {
        double now = MonotonicSeconds(), look = now + 60;
        polls.clear();
        polls.push_back(pollfd{wakeFd, POLLIN, 0});
        polls.push_back(pollfd{listenFd, (short)(now >= acceptPausedUntil ? POLLIN : 0), 0});
        if (now < acceptPausedUntil) look = acceptPausedUntil;
        for (const auto &c : connections) {
            bool reading = c->stream || c->lingering ||
                           (!c->closing && c->in.size() < IN_LIMIT && c->out.size() < OUT_PAUSE);
            polls.push_back(
                pollfd{c->fd, (short)((reading ? POLLIN : 0) | (c->out.empty() ? 0 : POLLOUT)), 0});
            look = std::min(look, NextLook(*c));
        }
        int wait = look <= now ? 0 : (int)ceil((look - now) * 1000);
        if (poll(polls.data(), polls.size(), wait) < 0 && errno != EINTR) break;
        if (stopping) break;
        now = MonotonicSeconds();
        if (polls[0].revents & POLLIN) {
            uint64_t count;
            ssize_t got = read(wakeFd, &count, sizeof count);
            (void)got;  // the count does not matter: every stream is looked at
        }
        for (size_t n = 0; n < connections.size(); n++) {
            Connection *c = connections[n].get();
            short revents = polls[n + 2].revents;
            if (revents & (POLLIN | POLLHUP | POLLERR)) Receive(c, now);
            if (revents != 0 && !c->dead && !c->stream && !c->lingering) Process(c, now);
            if (!c->dead && c->stream) FeedStream(c, now);
            if (!c->dead && !c->out.empty()) Send(c, now);
            if (revents & (POLLHUP | POLLERR) && !(revents & POLLIN)) c->dead = true;
            Expire(c, now);
        }
        RemoveDead();
        if (polls[1].revents & POLLIN) Accept(now);
    }
}

}  // namespace

std::string HttpRequest::Header(const char *name) const
{
    for (const auto &header : headers)
        if (header.first == name) return header.second;
    return "";
}

bool HttpRequest::HasHeader(const char *name) const
{
    for (const auto &header : headers)
        if (header.first == name) return true;
    return false;
}

HttpListenResult HttpListen(const std::string &address, int port, std::string *error)
{
    if (listenFd >= 0) {
        *error = "already serving";
        return HTTP_CANNOT_LISTEN;
    }
    addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    int failed = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (failed != 0) {
        *error = gai_strerror(failed);
        return HTTP_CANNOT_LISTEN;
    }
    int lastError = EADDRNOTAVAIL;
    for (addrinfo *at = found; at != nullptr && listenFd < 0; at = at->ai_next) {
        int fd = socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // A restart may bind while the last run's connections wait out their time; a second
        // listener on the same port is still refused (no SO_REUSEPORT).
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(fd, at->ai_addr, at->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
            listenFd = fd;
        } else {
            lastError = errno;
            close(fd);
        }
    }
    freeaddrinfo(found);
    if (listenFd < 0) {
        *error = strerror(lastError);
        return lastError == EADDRINUSE ? HTTP_PORT_IN_USE : HTTP_CANNOT_LISTEN;
    }
    socklen_t length = sizeof boundAddress;
    getsockname(listenFd, (sockaddr *)&boundAddress, &length);
    boundPort = ntohs(boundAddress.ss_family == AF_INET6 ? ((sockaddr_in6 *)&boundAddress)->sin6_port
                                                         : ((sockaddr_in *)&boundAddress)->sin_port);
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        *error = strerror(errno);
        close(listenFd);
        listenFd = -1;
        return HTTP_CANNOT_LISTEN;
    }
    return HTTP_LISTENING;
}

void HttpServe(const HttpDeadlines &limits, HttpAnswer answering)
{
    deadlines = limits;
    answer = answering;
    stopping = false;
    streams = 0;
    acceptPausedUntil = 0;
    server = StartQuietThread(Serve);  // Ctrl-C and SIGTERM reach the simulator thread, which stops in order
}

int HttpPort(void)
{
    return listenFd >= 0 ? boundPort : 0;
}

sockaddr_storage HttpBoundAddress(void)
{
    sockaddr_storage none;
    memset(&none, 0, sizeof none);
    return listenFd >= 0 ? boundAddress : none;
}

void HttpPublish(const std::string &data)
{
    {
        std::lock_guard<std::mutex> guard(eventLock);
        event = std::make_shared<const std::string>(data);
        eventNumber++;
    }
    Wake();
}

int HttpStreams(void)
{
    return streams;
}

void HttpStop(void)
{
    if (listenFd < 0) return;
    stopping = true;
    Wake();
    if (server.joinable()) server.join();
    for (const auto &c : connections) Close(c.get());
    connections.clear();
    close(listenFd);
    close(wakeFd);
    listenFd = wakeFd = -1;
    boundPort = 0;
    std::lock_guard<std::mutex> guard(eventLock);
    event = nullptr;
}
