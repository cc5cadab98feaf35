// gauge_fixture.h - the test fixture that drives the real kavrin gauge in-process.
//
// The gauge's code is linked into the test with the panel host runtime and the fake library:
// Install() runs the gauge's own install routine through the host, Press() clicks the centre
// of a key as installed through the registered mouse areas (the real dispatch path), Tick()
// advances simulated time so the gauge's timer runs. Lines and highlights are read from the
// host's string elements and compared whole.
#ifndef TESTS_SUPPORT_GAUGE_FIXTURE_H
#define TESTS_SUPPORT_GAUGE_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "panelsim/host/panel_host.h"
#include "platform/panel_api.h"
#include "shell/navdata.h"
#include "tests/support/fake_zelk.h"

using panelhost::PanelSize;

// Radians in one degree: NavData's latitudes, longitudes and courses are in radians.
constexpr double DegToRad = 3.14159265358979323846 / 180;

class GaugeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the gauge: powered or not, the face at `size` pixels ({0, 0} = 382 x 420),
    // NavData.SimVersion = simVersion (2000 also makes the host report area-relative clicks).
    void Install(bool powered = true, PanelSize size = {0, 0}, int simVersion = 0);
    void Kill();

    // Powers on with ON/OFF DIM and ticks past the credit page (INIT is current).
    void PowerOn();

    // Clicks the centre of key `code`; returns whether an area's handler received the click.
    bool Press(int code);
    void Press(std::initializer_list<int> codes);
    // One key per character: A-Z, 0-9, '-' for the +/- key.
    void Type(const char *text);
    bool ClickAt(int x, int y);

    void Tick(int seconds = 1);

    NavData &nav() { return fake::Data(); }
    GaugeHeader *gauge() const { return gauge_; }

    std::string Line(int line) const;               // text as stored, up to its NUL
    std::pair<int, int> Highlight(int line) const;  // start, end; -1, -1 = none
    std::vector<std::string> Screen() const;        // lines 1..11
    std::string ScreenDump() const;                 // for failure messages

    // Compares all 11 lines exactly (the text up to its NUL).
    void ExpectScreen(const std::vector<std::string> &lines) const;

    bool installed_ = false;

  private:
    GaugeHeader *gauge_ = nullptr;
};

// The key code of a script name ("ENTER", "L1", "A", ...), or -1.
int KeyCodeNamed(const char *name);

// Number of heap allocations so far (operator new and malloc), when the counting allocator
// is linked (tests/support/counting_allocator.cpp); -1 otherwise.
long HeapAllocations();

#endif
