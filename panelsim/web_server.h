// web_server.h - the web panel: the CDU and the switch gauge served to browsers.
//
// WebStart listens on one address (127.0.0.1 unless told otherwise) and serves one page that
// draws the CDU's face bitmap with its 11 lines over it and the switch gauge beside it, kept
// up to date by server-sent events, and sends back clicks, touches and keyboard keys. Any
// number of browsers may watch (up to WEB_WATCHER_LIMIT at once).
//
// Threads: the HTTP server (web_http.h: one thread, no blocking socket, a deadline on every
// request) never calls into the gauges. It reads the view the simulator thread last published
// and queues what the browsers ask for; WebExchange, called by the real-time loop between
// ticks, does the queued clicks and keys in order on the simulator thread and publishes the
// view again when anything shown has changed, which wakes every watching browser at once.
// Requests and answers (docs/web.md):
//   GET  /              the page             GET  /events   the view, then every change (SSE)
//   GET  /face.png      the CDU's face       GET  /view     the view as JSON
//   GET  /switch.png    the switch gauge     GET  /screen   the lines as `screen` prints them
//   POST /click/cdu, /click/switch   x=X&y=Y, pixels of the gauge as installed: 202
//   POST /key    key=KeyboardEvent.key&ctrl=0|1: 202, or 204 for a key that presses nothing
// Bad requests get 400 (malformed or out of range), 403 (from another site's page, for a
// host name that is no address of this machine, or without the access token), 404 (unknown
// path), 408 (not all there in time), 409 (the gauge is not installed), 413 (a body over
// 1 KiB) or 503 (too many queued inputs or watchers), and change nothing. Listening beyond
// loopback, every client at another address needs the access token (web_access.h). Linux
// only, like the terminal panel.
#ifndef PANELSIM_WEB_SERVER_H
#define PANELSIM_WEB_SERVER_H

#include <string>

#include "panelsim/web_http.h"

enum { WEB_WATCHER_LIMIT = 32, WEB_INPUT_LIMIT = 64, WEB_BODY_LIMIT = HTTP_BODY_LIMIT };

struct WebConfig {
    std::string address = "127.0.0.1";
    int port = 0;  // 0 = any free port
    HttpDeadlines deadlines;
    // Ask the access token of loopback clients too, and make one whatever the address (the
    // tests, which reach the server over loopback only).
    bool tokenForEveryClient = false;
};

enum WebStartResult { WEB_STARTED, WEB_PORT_IN_USE, WEB_NOT_STARTED };

// Starts serving the started panel and prints the address to open on standard error (with
// the access token, when one is needed). Simulator thread. On failure returns why, with a
// message.
WebStartResult WebStart(const WebConfig &config, std::string *error);

// The port listened on, 0 when not serving.
int WebPort(void);

// Does the queued clicks and keys, then publishes the view if it changed. Simulator thread,
// between ticks; does nothing when not serving.
void WebExchange(void);

// Waits until an input is queued or `seconds` have passed (the headless loop's rest).
// Returns whether an input is waiting.
bool WebWaitForInput(double seconds);

// Stops serving: closes every connection at once and joins the HTTP thread.
void WebStop(void);

#endif
