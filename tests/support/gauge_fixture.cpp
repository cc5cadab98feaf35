// gauge_fixture.cpp - the in-process gauge fixture.
#include "tests/support/gauge_fixture.h"

#include <string.h>

#include "cdu/keypad.h"
#include "cdu/screen.h"
#include "module/kavrin.h"
#include "panelsim/host/panel_host.h"
#include "shell/host.h"
#include "shell/keypad_layout.h"

// Runs the real gauge module inside the test process on a simulated panel, with the fake
// navigation library behind it. SetUp attaches the module, Install starts the gauge, and tests
// then press keys, advance time and compare the text lines and highlights it leaves. Key presses
// become mouse clicks on the drawn face, so they pass through the gauge's own click handling.
// TearDown checks the line buffers and removes the gauge if it is still installed.
extern "C" const ModuleResource ModuleResources[];

long HeapAllocationsCount() __attribute__((weak));
long HeapAllocations()
{
    // The weak symbol is null when no allocation counter is linked in; -1 then tells "not
    // measured" from a count of zero.
    return HeapAllocationsCount != nullptr ? HeapAllocationsCount() : -1;
}

int KeyCodeNamed(const char *name)
{
    for (int code = 0; code < KEY_COUNT; code++)
        if (strcmp(KeyTable[code].name, name) == 0) return code;
    return -1;
}

void GaugeTest::SetUp()
{
    fake::Reset();
    panelhost::Reset();
    panelhost::Module module{&Linkage, &ImportTable, const_cast<ModuleResource *>(ModuleResources), nullptr};
    // On failure the assertion leaves SetUp at once, before the gauge header is read from Linkage.
    ASSERT_TRUE(panelhost::AttachModule(&module));
    gauge_ = Linkage.gauge_header_ptr[0];
}

void GaugeTest::TearDown()
{
    if (installed_) {
        // Checked before Kill, while the gauge is still installed.
        EXPECT_TRUE(panelhost::TextGuardsIntact()) << "a write went past the end of a line";
        Kill();
    }
    panelhost::Reset();
}

void GaugeTest::Install(bool powered, PanelSize size, int simVersion)
{
    // Power state and simulator version are set before InstallGauge, so the gauge already finds
    // them while it installs.
    nav().PowerOn = powered;
    nav().SimVersion = simVersion;
    panelhost::SetInstallSize(size);
    panelhost::SetAreaRelativeClicks(simVersion == 2000);
    panelhost::InstallGauge(gauge_, const_cast<ModuleResource *>(ModuleResources));
    installed_ = true;
}

void GaugeTest::Kill()
{
    panelhost::KillGauge(gauge_);
    // Lets a test kill the gauge itself without TearDown doing it a second time.
    installed_ = false;
}

void GaugeTest::PowerOn()
{
    Press(KEY_ONOFF);
    Tick(3);
}

bool GaugeTest::Press(int code)
{
    PanelSize face = panelhost::FaceSize(gauge_);
    // Comes before the KeyTable access, which needs a code in range, and before the divisions by
    // the face size.
    if (code < 0 || code >= KEY_COUNT || face.width <= 0) return false;
    // The key's rectangle as the gauge lays it out, and its centre.
    const KeyLayout &key = KeyTable[code];
    // Layout coordinates belong to a 382 by 420 face. On one 191 wide the divisor is 2, so x 100
    // becomes 50.
    int x = (int)(key.x / (382.0 / face.width)), y = (int)(key.y / (420.0 / face.height));
    int w = (int)(KEY_WIDTH / (382.0 / face.width)), h = (int)(KEY_HEIGHT / (420.0 / face.height));
    return ClickAt(x + w / 2, y + h / 2);
}

void GaugeTest::Press(std::initializer_list<int> codes)
{
    for (int code : codes) Press(code);
}

void GaugeTest::Type(const char *text)
{
    for (const char *c = text; *c != '\0'; c++) {
        if (*c >= 'A' && *c <= 'Z')
            Press(KEY_A + (*c - 'A'));
        else if (*c >= '0' && *c <= '9')
            Press(KEY_0 + (*c - '0'));
        else if (*c == '-')
            Press(KEY_PLUSMINUS);
        else
            ADD_FAILURE() << "no key types '" << *c << "'";
    }
}

bool GaugeTest::ClickAt(int x, int y)
{
    return panelhost::Click(gauge_, PixPoint{x, y});
}

void GaugeTest::Tick(int seconds)
{
    // Steps one second at a time instead of making one long jump.
    for (int i = 0; i < seconds; i++) panelhost::AdvanceTime(1000);
}

std::string GaugeTest::Line(int line) const
{
    const char *text = LineText(line);
    // Building a std::string from null is undefined, so a missing buffer gets a visible marker.
    return text != nullptr ? std::string(text) : std::string("<no buffer>");
}

std::pair<int, int> GaugeTest::Highlight(int line) const
{
    // Lines count from 1; -99 marks a line outside the screen.
    if (line < 1 || line > LINE_COUNT) return {-99, -99};
    return {LineElements[line - 1].sel_str, LineElements[line - 1].sel_end};
}

std::vector<std::string> GaugeTest::Screen() const
{
    std::vector<std::string> lines;
    for (int line = 1; line <= LINE_COUNT; line++) lines.push_back(Line(line));
    return lines;
}

std::string GaugeTest::ScreenDump() const
{
    std::string dump;
    for (int line = 1; line <= LINE_COUNT; line++) {
        std::pair<int, int> h = Highlight(line);
        char head[32];
        snprintf(head, sizeof head, "%02d %3d %3d |", line, h.first, h.second);
        dump += head + Line(line) + "|\n";
    }
    return dump;
}

void GaugeTest::ExpectScreen(const std::vector<std::string> &lines) const
{
    // Stops here on a wrong size, since the loop indexes lines up to LINE_COUNT.
    ASSERT_EQ(lines.size(), (size_t)LINE_COUNT) << "a screen has 11 lines";
    for (int line = 1; line <= LINE_COUNT; line++)
        EXPECT_EQ(Line(line), lines[line - 1]) << "line " << line << " of\n" << ScreenDump();
}
