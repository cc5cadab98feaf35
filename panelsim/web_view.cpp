// web_view.cpp - the copy of the panel the browsers are shown, and its JSON form.
#include "panelsim/web_view.h"

#include <stdio.h>
#include <string.h>

#include "panelsim/cp1252.h"
#include "panelsim/messages.h"
#include "panelsim/panel.h"
#include "panelsim/picture.h"

namespace {

// A Windows colour word (0x00BBGGRR) as CSS "#rrggbb".
std::string CssColor(uint32_t word)
{
    // Seven characters and the terminating NUL fill this buffer exactly.
    char text[8];
    // Red sits in the lowest byte, so the bytes are printed from the low end up: 0x0000FF80 gives
    // "#80ff00".
    snprintf(text, sizeof text, "#%02x%02x%02x", word & 0xFF, word >> 8 & 0xFF, word >> 16 & 0xFF);
    return text;
}

// Copies one line element by value, so the result holds no pointer into the panel. A null element
// gives a line with an empty box, no text and no highlight (-1, -1).
WebLine TakeLine(const StringElement *element)
{
    WebLine line{0, 0, 0, 0, "", -1, -1, 0, 0, 0, ""};
    if (element == nullptr) return line;
    PictureBox box = CduLineBox(element);
    line.x = box.x;
    line.y = box.y;
    line.width = box.width;
    line.height = box.height;
    // The text buffer holds max_string_length + 1 bytes. Bounding the scan by that size keeps the
    // read inside it even when no NUL is found.
    if (element->string != nullptr)
        line.text =
            Cp1252ToUtf8(element->string, strnlen(element->string, (size_t)element->max_string_length + 1));
    // Both columns are copied as stored: 0-based, the end inclusive, -1 for none. Columns 2 to 4
    // highlight three characters.
    line.highlightStart = element->sel_str;
    line.highlightEnd = element->sel_end;
    line.textColor = element->fg_color;
    line.backColor = element->bg_color;
    line.highlightColor = element->hilite_color;
    // A name that fills the whole array has no NUL, hence the bound.
    line.font = Cp1252ToUtf8(element->font_name, strnlen(element->font_name, sizeof element->font_name));
    return line;
}

}  // namespace

bool WebLine::operator==(const WebLine &other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           text == other.text && highlightStart == other.highlightStart &&
           highlightEnd == other.highlightEnd && textColor == other.textColor &&
           backColor == other.backColor && highlightColor == other.highlightColor && font == other.font;
}

// Decides whether a view counts as changed, so a field added to WebView or WebLine must be
// compared too, or a change in it alone goes unnoticed. switchImage matters here although the JSON
// omits it: a new icon image makes the views differ.
bool WebView::operator==(const WebView &other) const
{
    for (int n = 0; n < WEB_LINES; n++)
        if (!(lines[n] == other.lines[n])) return false;
    return cduInstalled == other.cduInstalled && faceWidth == other.faceWidth &&
           faceHeight == other.faceHeight && switchWidth == other.switchWidth &&
           switchHeight == other.switchHeight && switchImage == other.switchImage &&
           messageCount == other.messageCount && messages == other.messages;
}

WebView TakeWebView(void)
{
    WebView view;
    view.cduInstalled = PanelCduInstalled();
    // The face size is asked for only when the gauge is installed; otherwise it is 0 x 0.
    panelhost::PanelSize face = view.cduInstalled ? GaugeFaceSize(PanelCdu()) : panelhost::PanelSize{0, 0};
    view.faceWidth = face.width;
    view.faceHeight = face.height;
    for (int n = 0; n < WEB_LINES; n++) view.lines[n] = TakeLine(PanelLine(n + 1));
    panelhost::PanelSize coordSwitch =
        PanelSwitchInstalled() ? GaugeFaceSize(PanelSwitch()) : panelhost::PanelSize{0, 0};
    view.switchWidth = coordSwitch.width;
    view.switchHeight = coordSwitch.height;
    view.switchImage = PanelSwitchImage();
    view.messageCount = LibraryMessageCount();
    view.messages = NewestLibraryMessages(WEB_MESSAGES);
    return view;
}

std::string JsonString(const std::string &text)
{
    std::string out = "\"";
    // The bytes must be unsigned: as negative chars, UTF-8 bytes from 0x80 up would pass the c <
    // 0x20 test and be escaped one by one. They are copied unchanged instead.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += (char)c;
        }
    }
    return out + "\"";
}

std::string WebViewJson(const WebView &view, uint64_t version, uint64_t faceVersion, uint64_t switchVersion)
{
    // Only fixed text and numbers go through this buffer, which snprintf would cut at 255
    // characters. Text, font names and messages vary in length and are appended to the string
    // directly.
    char text[256];
    snprintf(text, sizeof text,
             "{\"version\":%llu,\"cdu\":{\"installed\":%s,\"width\":%d,\"height\":%d,\"image\":\"/"
             "face.png?v=%llu\"},"
             "\"switch\":{\"width\":%d,\"height\":%d,\"image\":\"/switch.png?v=%llu\"},\"lines\":[",
             (unsigned long long)version, view.cduInstalled ? "true" : "false", view.faceWidth,
             view.faceHeight, (unsigned long long)faceVersion, view.switchWidth, view.switchHeight,
             (unsigned long long)switchVersion);
    std::string json = text;
    for (int n = 0; n < WEB_LINES; n++) {
        const WebLine &line = view.lines[n];
        snprintf(text, sizeof text,
                 "%s{\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d,\"start\":%d,\"end\":%d,",
                 n == 0 ? "" : ",", line.x, line.y, line.width, line.height, line.highlightStart,
                 line.highlightEnd);
        json += text;
        json += "\"color\":\"" + CssColor(line.textColor) + "\",\"back\":\"" + CssColor(line.backColor) +
                "\",\"highlight\":\"" + CssColor(line.highlightColor) +
                "\",\"font\":" + JsonString(line.font) + ",\"text\":" + JsonString(line.text) + "}";
    }
    // Closes the lines array. The count is the running total, so it can exceed the number of
    // messages listed.
    snprintf(text, sizeof text, "],\"messages\":{\"count\":%llu,\"newest\":[",
             (unsigned long long)view.messageCount);
    json += text;
    for (size_t n = 0; n < view.messages.size(); n++)
        json += (n == 0 ? "" : ",") + JsonString(view.messages[n]);
    // Closes the newest array, the messages object and the whole object; with no messages the
    // array is simply empty.
    return json + "]}}";
}
