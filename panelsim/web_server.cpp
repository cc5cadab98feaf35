// web_server.cpp - the HTTP side of the web panel (cpp-httplib) and its exchange with the
// simulator thread: the queue of inputs one way, the published view the other.
#include "panelsim/web_server.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "panelsim/panel.h"
#include "panelsim/picture.h"
#include "panelsim/script.h"
#include "panelsim/terminal.h"
#include "panelsim/web_keys.h"
#include "panelsim/web_view.h"

// The page, compiled in from web_page.html.
extern const char WebPageHtml[];
extern const size_t WebPageSize;

namespace {

enum {
    CONNECTION_THREADS = WEB_WATCHER_LIMIT + 16,  // a watcher holds one; the rest answer requests
    KEEP_ALIVE_SECONDS = 2,                       // an idle connection gives its thread back soon
    HEARTBEAT_SECONDS = 15,                       // a watcher that has gone is noticed by then
};

struct WebInput {
    enum Kind { CDU_CLICK, SWITCH_CLICK, KEY } kind;
    int x, y;    // clicks: pixels of the gauge as installed
    int action;  // keys: what WebKeyAction gave
};

// What the simulator thread last published; copied out under the lock.
struct Published {
    uint64_t version = 0;
    std::string json, screen;
    std::shared_ptr<const std::string> facePng, switchPng;  // null when not installed
    bool cduInstalled = false;
    int faceWidth = 0, faceHeight = 0, switchWidth = 0, switchHeight = 0;
};

// Shared by the HTTP threads and the simulator thread, under `lock`.
std::mutex lock;
std::condition_variable viewChanged;  // watchers wait for a newer version
std::condition_variable inputQueued;  // the headless loop rests on it
std::deque<WebInput> inputs;
Published published;
int watchers;
bool stopping;

// The simulator thread's own.
std::unique_ptr<httplib::Server> server;
std::thread listener;
int boundPort;
bool serving;
WebView lastView;
uint64_t faceVersion, switchVersion;

// ---- requests ------------------------------------------------------------------------------

void Answer(httplib::Response &res, int status, const std::string &text)
{
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

// The one value of parameter `name`; false when it is missing or given twice.
bool OneParam(const httplib::Request &req, const char *name, std::string *value)
{
    if (req.get_param_value_count(name) != 1) return false;
    *value = req.get_param_value(name);
    return true;
}

// Whether the request has no parameters but `allowed`.
bool OnlyParams(const httplib::Request &req, std::initializer_list<const char *> allowed)
{
    for (const auto &param : req.params) {
        bool known = false;
        for (const char *name : allowed) known = known || param.first == name;
        if (!known) return false;
    }
    return true;
}

// A whole number of 1 to 5 decimal digits.
bool ParseCoordinate(const std::string &text, int *value)
{
    if (text.empty() || text.size() > 5) return false;
    int parsed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + (c - '0');
    }
    *value = parsed;
    return true;
}

// Queues an input for the simulator thread. Returns false when the queue is full.
bool Queue(const WebInput &input)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if ((int)inputs.size() >= WEB_INPUT_LIMIT) return false;
        inputs.push_back(input);
    }
    inputQueued.notify_one();
    return true;
}

void QueueOrRefuse(httplib::Response &res, const WebInput &input)
{
    if (Queue(input))
        Answer(res, 202, "queued");
    else
        Answer(res, 503, "too many inputs waiting; try again");
}

void OnClick(const httplib::Request &req, httplib::Response &res, WebInput::Kind kind)
{
    std::string xText, yText;
    int x, y;
    if (!OnlyParams(req, {"x", "y"}) || !OneParam(req, "x", &xText) || !OneParam(req, "y", &yText) ||
        !ParseCoordinate(xText, &x) || !ParseCoordinate(yText, &y)) {
        Answer(res, 400, "a click takes x=X&y=Y: whole pixels of the gauge as installed");
        return;
    }
    int width, height;
    {
        std::lock_guard<std::mutex> guard(lock);
        bool cdu = kind == WebInput::CDU_CLICK;
        bool installed = cdu ? published.cduInstalled : published.switchPng != nullptr;
        width = !installed ? 0 : cdu ? published.faceWidth : published.switchWidth;
        height = !installed ? 0 : cdu ? published.faceHeight : published.switchHeight;
    }
    if (width <= 0 || height <= 0) {
        Answer(res, 409, "the gauge is not installed");
        return;
    }
    if (x >= width || y >= height) {
        Answer(res, 400,
               "the click is outside the gauge (" + std::to_string(width) + " x " + std::to_string(height) +
                   ")");
        return;
    }
    QueueOrRefuse(res, WebInput{kind, x, y, -1});
}

void OnKey(const httplib::Request &req, httplib::Response &res)
{
    std::string key, ctrl = "0";
    if (!OnlyParams(req, {"key", "ctrl"}) || !OneParam(req, "key", &key) || key.empty() || key.size() > 32 ||
        req.get_param_value_count("ctrl") > 1 || (req.has_param("ctrl") && !OneParam(req, "ctrl", &ctrl)) ||
        (ctrl != "0" && ctrl != "1")) {
        Answer(res, 400, "a key takes key=NAME (as the browser names it) and ctrl=0 or 1");
        return;
    }
    int action = WebKeyAction(key, ctrl == "1");
    if (action < 0) {
        res.status = 204;  // a keyboard key the CDU does not use
        return;
    }
    QueueOrRefuse(res, WebInput{WebInput::KEY, 0, 0, action});
}

// Sends the published PNG, or 409 when the gauge is not installed.
void OnImage(httplib::Response &res, std::shared_ptr<const std::string> Published::*which)
{
    std::shared_ptr<const std::string> png;
    {
        std::lock_guard<std::mutex> guard(lock);
        png = published.*which;
    }
    if (png == nullptr) {
        Answer(res, 409, "the gauge is not installed");
        return;
    }
    res.set_header("Cache-Control", "no-store");  // a panelsim started again may install another size
    res.set_content(*png, "image/png");
}

// The view to a watcher: the one published now, then each newer one as it is published; a
// comment line at least every HEARTBEAT_SECONDS, whose failed write tells that the browser
// has gone. Runs on the watcher's HTTP thread until then or until the server stops.
void OnEvents(httplib::Response &res)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (watchers >= WEB_WATCHER_LIMIT) {
            Answer(res, 503, "too many browsers are watching");
            return;
        }
        watchers++;
    }
    res.set_header("Cache-Control", "no-store");
    auto sent = std::make_shared<uint64_t>(0);
    res.set_chunked_content_provider(
        "text/event-stream",
        [sent](size_t, httplib::DataSink &sink) {
            std::string event;
            {
                std::unique_lock<std::mutex> guard(lock);
                viewChanged.wait_for(guard, std::chrono::seconds(HEARTBEAT_SECONDS),
                                     [&] { return stopping || published.version != *sent; });
                if (stopping) return false;
                if (published.version != *sent) {
                    *sent = published.version;
                    event = "data: " + published.json + "\n\n";
                }
            }
            if (event.empty()) event = ": still here\n\n";
            return sink.write(event.data(), event.size());
        },
        [](bool) {
            std::lock_guard<std::mutex> guard(lock);
            watchers--;
        });
}

// Whether `host` (a Host header: name or address, and a port) names this machine by an address
// or as localhost. Any other name is refused: a site whose name its owner points at this
// machine would otherwise read the unit and press its keys from a browser here.
bool IsAddressOrLocalhost(const std::string &host)
{
    std::string name = host;
    if (!name.empty() && name[0] == '[') return name.find(']') != std::string::npos;  // an IPv6 address
    size_t colon = name.rfind(':');
    if (colon != std::string::npos) name = name.substr(0, colon);
    if (name == "localhost") return true;
    int dots = 0, digits = 0;
    for (char c : name) {
        if (c == '.') {
            if (digits == 0) return false;
            dots++;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            digits++;
        } else {
            return false;
        }
    }
    return dots == 3 && digits > 0;
}

// Refuses a request another site's page makes: a Host that is no address of this machine, or
// a click or key whose Origin is not the page's own (another open page could otherwise press
// the unit's keys). Browsers always send Origin with such requests; other clients need none.
httplib::Server::HandlerResponse CheckSender(const httplib::Request &req, httplib::Response &res)
{
    std::string host = req.get_header_value("Host");
    bool refused = !host.empty() && !IsAddressOrLocalhost(host);
    if (!refused && req.method == "POST") {
        std::string origin = req.get_header_value("Origin"), site = req.get_header_value("Sec-Fetch-Site");
        refused = (req.has_header("Origin") && origin != "http://" + host) ||
                  (!site.empty() && site != "same-origin" && site != "none");
    }
    if (!refused) return httplib::Server::HandlerResponse::Unhandled;
    Answer(res, 403, "requests from another site or host name are refused");
    return httplib::Server::HandlerResponse::Handled;
}

void Route(httplib::Server *http)
{
    http->set_pre_routing_handler(CheckSender);
    http->Get("/", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(WebPageHtml, WebPageSize, "text/html; charset=utf-8");
    });
    http->Get("/face.png",
              [](const httplib::Request &, httplib::Response &res) { OnImage(res, &Published::facePng); });
    http->Get("/switch.png",
              [](const httplib::Request &, httplib::Response &res) { OnImage(res, &Published::switchPng); });
    http->Get("/events", [](const httplib::Request &, httplib::Response &res) { OnEvents(res); });
    http->Get("/view", [](const httplib::Request &, httplib::Response &res) {
        std::lock_guard<std::mutex> guard(lock);
        res.set_header("Cache-Control", "no-store");
        res.set_content(published.json, "application/json");
    });
    http->Get("/screen", [](const httplib::Request &, httplib::Response &res) {
        std::lock_guard<std::mutex> guard(lock);
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-View-Version", std::to_string(published.version));
        res.set_content(published.screen, "text/plain; charset=utf-8");
    });
    http->Post("/click/cdu", [](const httplib::Request &req, httplib::Response &res) {
        OnClick(req, res, WebInput::CDU_CLICK);
    });
    http->Post("/click/switch", [](const httplib::Request &req, httplib::Response &res) {
        OnClick(req, res, WebInput::SWITCH_CLICK);
    });
    http->Post("/key", [](const httplib::Request &req, httplib::Response &res) { OnKey(req, res); });
    // The library's own answers get a line of text too.
    http->set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (!res.body.empty()) return;
        const char *text = res.status == 404   ? "no such page"
                           : res.status == 413 ? "the request is too large"
                                               : "bad request";
        Answer(res, res.status, text);
    });
}

// ---- the simulator thread ------------------------------------------------------------------

// Publishes `view` as the next version, with the gauges' pictures made again when what they
// show has changed.
void Publish(const WebView &view, bool first)
{
    std::shared_ptr<const std::string> facePng, switchPng;
    bool faceChanged = first || view.cduInstalled != lastView.cduInstalled ||
                       view.faceWidth != lastView.faceWidth || view.faceHeight != lastView.faceHeight;
    bool switchChanged = first || view.switchImage != lastView.switchImage ||
                         view.switchWidth != lastView.switchWidth ||
                         view.switchHeight != lastView.switchHeight;
    if (faceChanged) {
        auto png = std::make_shared<std::string>();
        if (CduFacePng(png.get())) facePng = png;
        faceVersion++;
    }
    if (switchChanged) {
        auto png = std::make_shared<std::string>();
        if (SwitchPng(png.get())) switchPng = png;
        switchVersion++;
    }
    lastView = view;
    {
        std::lock_guard<std::mutex> guard(lock);
        published.version++;
        published.json = WebViewJson(view, published.version, faceVersion, switchVersion);
        published.screen = ScreenText();  // the lines of `view`, as a script's `screen` prints them
        published.cduInstalled = view.cduInstalled;
        published.faceWidth = view.faceWidth;
        published.faceHeight = view.faceHeight;
        published.switchWidth = view.switchWidth;
        published.switchHeight = view.switchHeight;
        if (faceChanged) published.facePng = facePng;
        if (switchChanged) published.switchPng = switchPng;
    }
    viewChanged.notify_all();
}

void Do(const WebInput &input)
{
    switch (input.kind) {
    case WebInput::CDU_CLICK: PanelClickCdu(input.x, input.y); break;
    case WebInput::SWITCH_CLICK: panelhost::Click(PanelSwitch(), PixPoint{input.x, input.y}); break;
    case WebInput::KEY:
        if (input.action == TERMINAL_SWITCH)
            PanelClickSwitch();
        else
            PanelPressKey(input.action);
        break;
    }
}

std::string UrlHost(const std::string &address)
{
    return address.find(':') != std::string::npos ? "[" + address + "]" : address;
}

}  // namespace

bool WebStart(const WebConfig &config, std::string *error)
{
    if (serving) {
        *error = "the web panel is already serving";
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        inputs.clear();
        published = Published{};
        watchers = 0;
        stopping = false;
    }
    server.reset(new httplib::Server);
    server->new_task_queue = [] { return new httplib::ThreadPool(CONNECTION_THREADS); };
    server->set_payload_max_length(WEB_BODY_LIMIT);
    server->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    Route(server.get());
    int port = config.port;
    bool bound = port == 0 ? (port = server->bind_to_any_port(config.address)) > 0
                           : server->bind_to_port(config.address, port);
    if (!bound) {
        server.reset();
        *error = "cannot listen on " + UrlHost(config.address) + ":" + std::to_string(config.port) +
                 " (is the port in use, or the address not one of this machine's?)";
        return false;
    }
    boundPort = port;
    faceVersion = switchVersion = 0;
    Publish(TakeWebView(), true);
    // The HTTP threads take no signals: Ctrl-C and SIGTERM reach the simulator thread, which
    // stops in order.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&blocked, sig);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    httplib::Server *http = server.get();
    listener = std::thread([http] { http->listen_after_bind(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // Until it listens: a stop before that would not reach it.
    for (int wait = 0; wait < 5000 && !http->is_running(); wait++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    serving = true;
    fprintf(stderr, "panelsim: the CDU is served on http://%s:%d/\n", UrlHost(config.address).c_str(), port);
    return true;
}

int WebPort(void)
{
    return serving ? boundPort : 0;
}

void WebExchange(void)
{
    if (!serving) return;
    std::deque<WebInput> taken;
    {
        std::lock_guard<std::mutex> guard(lock);
        taken.swap(inputs);
    }
    for (const WebInput &input : taken) Do(input);
    if (!taken.empty()) PanelFrame();  // the frame that shows what the clicks did
    WebView view = TakeWebView();
    if (view != lastView) Publish(view, false);
}

bool WebWaitForInput(double seconds)
{
    std::unique_lock<std::mutex> guard(lock);
    if (!serving || seconds <= 0) return !inputs.empty();
    return inputQueued.wait_for(guard, std::chrono::duration<double>(seconds),
                                [] { return !inputs.empty(); });
}

void WebStop(void)
{
    if (!serving) return;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    viewChanged.notify_all();
    server->stop();
    listener.join();
    server.reset();
    serving = false;
    boundPort = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        inputs.clear();
        published = Published{};
    }
}
