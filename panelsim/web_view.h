// web_view.h - what the browsers are shown, taken from the panel on the simulator thread.
//
// A WebView is a copy of everything the page draws: the CDU's face size as installed, each of
// its 11 line elements (the text box on the installed face, the text in UTF-8 exactly as
// stored, the first and last highlighted column, the text, background and highlight colours,
// the font), the switch gauge's size and the image its icon shows, and the newest messages the
// library wrote to standard error (its warnings about the database; messages.h). The web server publishes
// one whenever it differs from the last, and sends it to the browsers in its JSON form.
#ifndef PANELSIM_WEB_VIEW_H
#define PANELSIM_WEB_VIEW_H

#include <stdint.h>

#include <string>
#include <vector>

enum { WEB_LINES = 11, WEB_MESSAGES = 5 };

struct WebLine {
    int x, y, width, height;  // the text box on the installed face, pixels
    std::string text;         // UTF-8
    int highlightStart, highlightEnd;
    uint32_t textColor, backColor, highlightColor;  // Windows colour words 0x00BBGGRR
    std::string font;

    bool operator==(const WebLine &other) const;
};

struct WebView {
    bool cduInstalled;
    int faceWidth, faceHeight;  // the CDU's face as installed; 0 x 0 when not installed
    WebLine lines[WEB_LINES];
    int switchWidth, switchHeight;
    int switchImage;                    // the image the switch's icon shows, -1 when not installed
    uint64_t messageCount;              // the library's lines on standard error since the panel started
    std::vector<std::string> messages;  // the newest of them (WEB_MESSAGES), oldest first

    bool operator==(const WebView &other) const;
    bool operator!=(const WebView &other) const { return !(*this == other); }
};

// The panel as it is now. Simulator thread only.
WebView TakeWebView(void);

// The view as one JSON object for the page: version (of the view), the face image and the
// switch image (their URLs carry their own versions), sizes, lines and messages; see
// web_page.html.
std::string WebViewJson(const WebView &view, uint64_t version, uint64_t faceVersion, uint64_t switchVersion);

// A JSON string literal of UTF-8 text: quotes, backslash and control characters escaped.
std::string JsonString(const std::string &text);

#endif
