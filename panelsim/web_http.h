// web_http.h - the web panel's HTTP/1.1 server: one thread, one poll() loop, no blocking socket.
//
// HttpListen binds one address and HttpServe runs the loop on its own thread. Every
// connection's bytes are read and written without blocking, so a client that trickles its
// request or reads its answer slowly holds only its buffers, never a thread, and cannot delay
// anyone else. Each
// connection has deadlines that count from the start, not from the last byte: a request's
// head and body must arrive within `request` seconds of its first byte (else 408 and the
// connection closes), an answer must be taken within `send` seconds, and a connection kept
// alive closes after `idle` seconds without a request. At HTTP_CONNECTION_LIMIT connections a
// new one closes the oldest that is not an event stream. Pipelined requests are answered one
// by one, in order. An answer may open a server-sent event stream: it then gets the event
// HttpPublish gave last, at once, and each newer one (of several given between two passes of
// the loop, the last), with a comment line after `heartbeat` seconds without any; a stream
// whose client has gone is closed as soon as its socket says so.
// HttpStop closes every connection at once and joins the thread.
//
// The answering callback runs on the server thread; HttpPublish, HttpListen, HttpServe and
// HttpStop are for one other thread (the simulator's). Linux only.
#ifndef PANELSIM_WEB_HTTP_H
#define PANELSIM_WEB_HTTP_H

#include <sys/socket.h>

#include <string>
#include <utility>
#include <vector>

enum {
    HTTP_CONNECTION_LIMIT = 128,
    HTTP_HEAD_LIMIT = 8192,  // request line and headers, bytes
    HTTP_BODY_LIMIT = 1024,  // a request's body, bytes
};

struct HttpDeadlines {
    double request = 10;    // the head and body of a request, from its first byte
    double send = 10;       // an answer or event, from when it was queued until the client has it all
    double idle = 5;        // a kept-alive connection between requests
    double heartbeat = 15;  // an event stream that had nothing to send this long gets a comment line
};

struct HttpRequest {
    std::string method;  // as sent: "GET", "POST"; HEAD is answered as GET without the body
    std::string path;    // the target before any '?'
    std::string query;   // after the '?', still encoded
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    sockaddr_storage peer;  // the client's address

    // The value of header `name` (lower case), "" when it is missing.
    std::string Header(const char *name) const;
    bool HasHeader(const char *name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;  // "" for none
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool stream = false;  // status 200: the connection becomes an event stream (body and length unused)
};

// Answers one request; `response` starts as 200 with nothing. Runs on the server thread and
// must not block.
typedef void (*HttpAnswer)(const HttpRequest &request, HttpResponse *response);

enum HttpListenResult { HTTP_LISTENING, HTTP_PORT_IN_USE, HTTP_CANNOT_LISTEN };

// Binds `address` (a numeric address or a name; 0.0.0.0 or :: for all of this machine's) on
// `port` (0: any free one) and listens; clients wait until HttpServe. The port is never
// shared with another server. On failure returns why, with the system's message in `error`.
HttpListenResult HttpListen(const std::string &address, int port, std::string *error);

// Starts the server thread, which answers with `answer`.
void HttpServe(const HttpDeadlines &deadlines, HttpAnswer answer);

// The port listened on and the address bound (0 and all zero when not serving).
int HttpPort(void);
sockaddr_storage HttpBoundAddress(void);

// Sends `data` (one whole event, "data: ...\n\n") to every open stream and to each stream opened
// later, until the next one. Any thread.
void HttpPublish(const std::string &data);

// The event streams open now. Server thread (the answering callback).
int HttpStreams(void);

// Closes the listening socket and every connection at once; returns when the thread has ended.
void HttpStop(void);

#endif
