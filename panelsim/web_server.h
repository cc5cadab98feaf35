// web_server.h - the web panel: the CDU and the switch gauge served to browsers.
//
// WebStart listens on one address (127.0.0.1 unless told otherwise) and serves one page that
// draws the CDU's face bitmap with its 11 lines over it and the switch gauge beside it, kept
// up to date by server-sent events, and sends back clicks, touches and keyboard keys. Any
// number of browsers may watch (up to WEB_WATCHER_LIMIT at once).
//
// Threads: the HTTP threads never call into the gauges. They read the view the simulator
// thread last published and queue what the browsers ask for; WebExchange, called by the
// real-time loop between ticks, does the queued clicks and keys in order on the simulator
// thread and publishes the view again when anything shown has changed, which wakes every
// watching browser at once. Requests and answers (docs/web.md):
//   GET  /              the page             GET  /events   the view, then every change (SSE)
//   GET  /face.png      the CDU's face       GET  /view     the view as JSON
//   GET  /switch.png    the switch gauge     GET  /screen   the lines as `screen` prints them
//   POST /click/cdu, /click/switch   x=X&y=Y, pixels of the gauge as installed: 202
//   POST /key    key=KeyboardEvent.key&ctrl=0|1: 202, or 204 for a key that presses nothing
// Bad requests get 400 (malformed or out of range), 403 (from another site's page, or for a
// host name that is no address of this machine), 404 (unknown path), 409 (the gauge is not
// installed), 413 (a body over 1 KiB) or 503 (too many queued inputs or watchers), and change
// nothing. Linux only, like the terminal panel.
#ifndef PANELSIM_WEB_SERVER_H
#define PANELSIM_WEB_SERVER_H

#include <string>

enum { WEB_WATCHER_LIMIT = 32, WEB_INPUT_LIMIT = 64, WEB_BODY_LIMIT = 1024 };

struct WebConfig {
    std::string address = "127.0.0.1";
    int port = 0;  // 0 = any free port
};

// Starts serving the started panel. Simulator thread. Returns false with a message.
bool WebStart(const WebConfig &config, std::string *error);

// The port listened on, 0 when not serving.
int WebPort(void);

// Does the queued clicks and keys, then publishes the view if it changed. Simulator thread,
// between ticks; does nothing when not serving.
void WebExchange(void);

// Waits until an input is queued or `seconds` have passed (the headless loop's rest).
// Returns whether an input is waiting.
bool WebWaitForInput(double seconds);

// Stops serving: closes every connection and joins the HTTP threads.
void WebStop(void);

#endif
