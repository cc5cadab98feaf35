// web_server.cpp - the web panel's requests (on the HTTP thread, web_http.h) and its exchange
// with the simulator thread: the queue of inputs one way, the published view the other.
#include "panelsim/web_server.h"

#include <stdio.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "panelsim/panel.h"
#include "panelsim/picture.h"
#include "panelsim/screen_text.h"
#include "panelsim/web_access.h"
#include "panelsim/web_keys.h"
#include "panelsim/web_view.h"

// The page, compiled in from web_page.html.
extern const char WebPageHtml[];
extern const size_t WebPageSize;

namespace {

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

typedef std::vector<std::pair<std::string, std::string>> Params;

// Shared by the HTTP thread and the simulator thread, under `lock`.
std::mutex lock;
std::condition_variable inputQueued;  // the headless loop rests on it
std::deque<WebInput> inputs;
Published published;

// Set before the HTTP thread starts; read-only while it runs.
std::string accessToken;  // "" when none is asked for
std::string tokenCookie;  // the cookie's name, with the port: two panelsims on one machine keep theirs
bool tokenForEveryClient;

// The simulator thread's own.
bool serving;
WebView lastView;
uint64_t faceVersion, switchVersion;

// ---- requests ------------------------------------------------------------------------------

void Answer(HttpResponse *res, int status, const std::string &text)
{
    res->status = status;
    res->contentType = "text/plain; charset=utf-8";
    res->body = text + "\n";
}

int HexDigit(char c)
{
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// `text` decoded from application/x-www-form-urlencoded: '+' is a space, %XX a byte (a '%'
// not followed by two hex digits stands for itself).
std::string FormDecode(const std::string &text)
{
    std::string out;
    for (size_t n = 0; n < text.size(); n++) {
        if (text[n] == '+') {
            out += ' ';
        } else if (text[n] == '%' && n + 2 < text.size() && HexDigit(text[n + 1]) >= 0 &&
                   HexDigit(text[n + 2]) >= 0) {
            out += (char)(HexDigit(text[n + 1]) * 16 + HexDigit(text[n + 2]));
            n += 2;
        } else {
            out += text[n];
        }
    }
    return out;
}

// The fields of a query or form body, NAME=VALUE joined by '&', in order; `token` left out
// when `withoutToken` (the access token is no field of any request).
void ParseForm(const std::string &text, bool withoutToken, Params *params)
{
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        std::string field = text.substr(at, end - at);
        at = end + 1;
        if (field.empty()) continue;
        size_t equals = field.find('=');
        std::string name = FormDecode(field.substr(0, equals));
        if (withoutToken && name == "token") continue;
        params->emplace_back(name, equals == std::string::npos ? "" : FormDecode(field.substr(equals + 1)));
    }
}

// The one value of field `name`; false when it is missing or given twice.
bool OneParam(const Params &params, const char *name, std::string *value)
{
    int count = 0;
    for (const auto &param : params)
        if (param.first == name) {
            *value = param.second;
            count++;
        }
    return count == 1;
}

int ParamCount(const Params &params, const char *name)
{
    int count = 0;
    for (const auto &param : params) count += param.first == name;
    return count;
}

// Whether there are no fields but `allowed`.
bool OnlyParams(const Params &params, std::initializer_list<const char *> allowed)
{
    for (const auto &param : params) {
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

// Queues an input for the simulator thread, or answers 503 when the queue is full.
void Queue(HttpResponse *res, const WebInput &input)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if ((int)inputs.size() >= WEB_INPUT_LIMIT) {
            Answer(res, 503, "too many inputs waiting; try again");
            return;
        }
        inputs.push_back(input);
    }
    inputQueued.notify_one();
    Answer(res, 202, "queued");
}

void OnClick(const Params &params, HttpResponse *res, WebInput::Kind kind)
{
    std::string xText, yText;
    int x, y;
    if (!OnlyParams(params, {"x", "y"}) || !OneParam(params, "x", &xText) || !OneParam(params, "y", &yText) ||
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
    Queue(res, WebInput{kind, x, y, -1});
}

void OnKey(const Params &params, HttpResponse *res)
{
    std::string key, ctrl = "0";
    int ctrlCount = ParamCount(params, "ctrl");
    if (ctrlCount == 1) OneParam(params, "ctrl", &ctrl);
    if (!OnlyParams(params, {"key", "ctrl"}) || !OneParam(params, "key", &key) || key.empty() ||
        key.size() > 32 || ctrlCount > 1 || (ctrl != "0" && ctrl != "1")) {
        Answer(res, 400, "a key takes key=NAME (as the browser names it) and ctrl=0 or 1");
        return;
    }
    int action = WebKeyAction(key, ctrl == "1");
    if (action < 0) {
        res->status = 204;  // a keyboard key the CDU does not use
        return;
    }
    Queue(res, WebInput{WebInput::KEY, 0, 0, action});
}

// Sends the published PNG, or 409 when the gauge is not installed.
void OnImage(HttpResponse *res, std::shared_ptr<const std::string> Published::*which)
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
    res->headers.emplace_back("Cache-Control",
                              "no-store");  // a panelsim started again may install another size
    res->contentType = "image/png";
    res->body = *png;
}

// Opens an event stream: the view published now, then each newer one (web_http.h sends them).
void OnEvents(HttpResponse *res)
{
    if (HttpStreams() >= WEB_WATCHER_LIMIT) {
        Answer(res, 503, "too many browsers are watching");
        return;
    }
    res->headers.emplace_back("Cache-Control", "no-store");
    res->stream = true;
}

// Lets a request in when no token is asked of it or it shows the right one; a token in the
// URL also sets the cookie that shows it from then on. Answers 403 otherwise.
bool Admitted(const HttpRequest &req, const std::string &shown, bool inUrl, HttpResponse *res)
{
    if (accessToken.empty() || (!inUrl && !tokenForEveryClient && IsLoopback(req.peer))) return true;
    if (!SameToken(inUrl ? shown : CookieValue(req.Header("cookie"), tokenCookie), accessToken)) {
        Answer(res, 403,
               "the access token is missing or wrong: open the address panelsim printed, with its ?token=");
        return false;
    }
    if (inUrl)
        res->headers.emplace_back("Set-Cookie",
                                  tokenCookie + "=" + accessToken + "; Path=/; HttpOnly; SameSite=Strict");
    return true;
}

void AnswerRequest(const HttpRequest &req, HttpResponse *res)
{
    Params query;
    ParseForm(req.query, false, &query);
    std::string token;
    bool tokenInUrl = !accessToken.empty() && ParamCount(query, "token") > 0;
    if (tokenInUrl && !OneParam(query, "token", &token)) token.clear();
    if (!Admitted(req, token, tokenInUrl, res)) return;
    bool get = req.method == "GET" || req.method == "HEAD", post = req.method == "POST";
    std::string host = req.Header("host");
    bool fromAnotherSite =
        (!host.empty() && !IsAddressOrLocalhost(host)) ||
        ((post || (get && req.path == "/events")) &&
         FromAnotherSite(host, req.HasHeader("origin"), req.Header("origin"), req.Header("sec-fetch-site")));
    if (fromAnotherSite) {
        Answer(res, 403, "requests from another site or host name are refused");
        return;
    }
    if (get && req.path == "/") {
        res->headers.emplace_back("Cache-Control", "no-store");
        if (tokenInUrl) {  // the cookie is set: the page again, without the token in the address bar
            res->status = 303;
            res->headers.emplace_back("Location", "/");
            return;
        }
        res->contentType = "text/html; charset=utf-8";
        res->body.assign(WebPageHtml, WebPageSize);
    } else if (get && req.path == "/face.png") {
        OnImage(res, &Published::facePng);
    } else if (get && req.path == "/switch.png") {
        OnImage(res, &Published::switchPng);
    } else if (get && req.path == "/events") {
        OnEvents(res);
    } else if (get && (req.path == "/view" || req.path == "/screen")) {
        std::lock_guard<std::mutex> guard(lock);
        res->headers.emplace_back("Cache-Control", "no-store");
        if (req.path == "/view") {
            res->contentType = "application/json";
            res->body = published.json;
        } else {
            res->headers.emplace_back("X-View-Version", std::to_string(published.version));
            res->contentType = "text/plain; charset=utf-8";
            res->body = published.screen;
        }
    } else if (post && (req.path == "/click/cdu" || req.path == "/click/switch" || req.path == "/key")) {
        Params params;
        ParseForm(req.query, true, &params);
        if (req.Header("content-type").compare(0, 33, "application/x-www-form-urlencoded") == 0)
            ParseForm(req.body, false, &params);
        if (req.path == "/key")
            OnKey(params, res);
        else
            OnClick(params, res, req.path == "/click/cdu" ? WebInput::CDU_CLICK : WebInput::SWITCH_CLICK);
    } else {
        Answer(res, 404, "no such page");
    }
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
    std::string event;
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
        event = "data: " + published.json + "\n\n";
    }
    HttpPublish(event);
}

void Do(const WebInput &input)
{
    switch (input.kind) {
    case WebInput::CDU_CLICK: PanelClickCdu(input.x, input.y); break;
    case WebInput::SWITCH_CLICK: panelhost::Click(PanelSwitch(), PixPoint{input.x, input.y}); break;
    case WebInput::KEY:
        if (input.action == ACTION_SWITCH)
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

// Forgets the inputs, the view and the token. The HTTP thread is not running.
void Reset(void)
{
    std::lock_guard<std::mutex> guard(lock);
    inputs.clear();
    published = Published{};
    accessToken.clear();
}

}  // namespace

WebStartResult WebStart(const WebConfig &config, std::string *error)
{
    if (serving) {
        *error = "the web panel is already serving";
        return WEB_NOT_STARTED;
    }
    Reset();
    faceVersion = switchVersion = 0;
    Publish(TakeWebView(), true);  // before the first request can come
    std::string why;
    HttpListenResult listening = HttpListen(config.address, config.port, &why);
    if (listening != HTTP_LISTENING) {
        Reset();
        if (listening == HTTP_PORT_IN_USE) {
            *error = "port " + std::to_string(config.port) + " is in use";
            return WEB_PORT_IN_USE;
        }
        *error = "cannot listen on " + UrlHost(config.address) + ":" + std::to_string(config.port) +
                 " (is the port in use, or the address not one of this machine's?)";
        return WEB_NOT_STARTED;
    }
    // Decided before the first request is read: listening beyond loopback asks for the token.
    tokenForEveryClient = config.tokenForEveryClient;
    tokenCookie = "panelsim_token_" + std::to_string(HttpPort());
    if ((config.tokenForEveryClient || !IsLoopback(HttpBoundAddress())) && !NewAccessToken(&accessToken)) {
        HttpStop();
        Reset();
        *error = "no random source for the access token (getrandom failed)";
        return WEB_NOT_STARTED;
    }
    HttpServe(config.deadlines, AnswerRequest);
    serving = true;
    // The one place the token is written: the address the user opens.
    fprintf(stderr, "panelsim: the CDU is served on http://%s:%d/%s%s\n", UrlHost(config.address).c_str(),
            HttpPort(), accessToken.empty() ? "" : "?token=", accessToken.c_str());
    return WEB_STARTED;
}

int WebPort(void)
{
    return serving ? HttpPort() : 0;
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
    HttpStop();
    serving = false;
    Reset();
}
